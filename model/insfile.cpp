/*
 * Turns a workspace into a numbered project text and back, moving its contour and engraving side
 * data along with it. Each kind has one map template that lists its record's fields by position.
 * Three visitors walk these maps: Flatten copies record fields into an InsTable, Apply copies them
 * back with clamping, and MarkUsed records which positions exist. Import runs in this order:
 * parseInsText splits the text into the table and the CNTR_/STR_ sections, checkProject collects
 * warnings, and then the sections go either to side files written in one group with the state
 * file, or into SideData in memory. Export flattens the workspace, writes the value lines and
 * appends each scheduled object's sections.
 */
#include "model/insfile.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>

#include "model/atomicfile.h"
#include "model/numfmt.h"
#include "model/sidefiles.h"

namespace pralvex {

// A number outside the table is dropped without a word. Setting the `has` bit lets get and
// checkProject tell a value that was written as 0 from one that never came.
void InsTable::set(int insNumber, double v) {
    if (insNumber < 0 || insNumber >= kInsTableSize) return;
    value_[static_cast<std::size_t>(insNumber)] = v;
    has.set(static_cast<std::size_t>(insNumber));
}

// A number that was never set reads as 0.0, the same as a stored 0. Callers that must tell the two
// apart test `has` themselves.
double InsTable::get(int insNumber) const {
    if (insNumber < 0 || insNumber >= kInsTableSize) return 0.0;
    if (!has.test(static_cast<std::size_t>(insNumber))) return 0.0;
    return value_[static_cast<std::size_t>(insNumber)];
}

// Gives the kind's first number and its count of positions. A kind outside 0..kKindCount-1 gets a
// default InsBlock, and insNumber and insPositionUsed refuse it by its count.
InsBlock insBlock(InsKind kind) {
    // Indexed by kind, so the entries must stay in InsKind order. Each count must be larger than
    // the highest position its kind's map visits: Flatten adds positions to the first number
    // without checking, so a position beyond the count would write into a neighbouring block.
    static constexpr InsBlock blocks[kKindCount] = {
        {190, 9},  {500, 18}, {518, 22}, {540, 18}, {747, 21}, {861, 18}, {558, 24},
        {582, 19}, {879, 23}, {902, 18}, {645, 16}, {661, 17}, {678, 18}, {791, 18},
        {935, 14}, {696, 16}, {712, 17}, {729, 18}, {809, 18}, {949, 14}, {601, 24},
        {625, 20}, {768, 23}, {827, 20}, {847, 14}, {920, 15}};
    if (kind < 0 || kind >= kKindCount) return {};
    return blocks[kind];
}

// Non-material numbers step 1000 per object. A block based at 500 with object 2 and position 3
// gives 2503. The result is -1 for a position outside the block, an unknown kind, or an object
// number outside 1..kObjectsPerKind.
int insNumber(InsKind kind, int objNo, int pos) {
    InsBlock b = insBlock(kind);
    if (b.count == 0 || pos < 0 || pos >= b.count) return -1;
    // The material has a single record, so objNo is ignored here.
    if (kind == kMaterial) return b.base + pos;
    if (objNo < 1 || objNo > kObjectsPerKind) return -1;
    return b.base + 1000 * objNo + pos;
}

// ---- field maps ----------------------------------------------------------
// One function per kind lists the record's fields by their position in the
// kind's block, with the conversion each needs. The same list drives both
// directions, so writing and reading cannot drift apart.

namespace {

// The shape flag is written as 0 or 1, and the eight positions after it are plain reals.
template <class R, class V> void mapMaterial(R& r, V& v) {
    v.shape(0, r.Shape);
    v.real(1, r.Width);
    v.real(2, r.Length);
    v.real(3, r.Height);
    v.real(4, r.Radius);
    v.real(5, r.OffsetX);
    v.real(6, r.OffsetY);
    v.real(7, r.OffsetZ);
    v.real(8, r.ProbeR);
}

// Face milling keeps its cutting values on the record itself. The pocket, island and side kinds
// keep them in `mfg`.
template <class R, class V> void mapFM(R& r, V& v) {
    v.real(0, r.CenterX);
    v.real(1, r.CenterY);
    v.real(2, r.StartZ);
    v.real(3, r.Width);
    v.real(4, r.Length);
    v.real(5, r.Depth);
    v.real(6, r.UpZ);
    // Tools go through v.tool, so on reading an absent or out-of-range tool becomes tool 1.
    v.tool(7, r.ToolNumber);
    v.integer(8, r.SpindleRPM);
    v.real(9, r.ZDirFeed);
    v.real(10, r.Feedrate);
    v.spindle(11, r.SpindleDir);
    v.enumeration(12, r.FaceMode);
    v.real(13, r.StepDepth);
    v.integer(14, r.StepWid);
    v.real(15, r.FineDepth);
    v.real(16, r.FineFeed);
}

// StepWid sits at 20, after Chamfer, Fillet and Rotate, not beside the other `mfg` fields. Moving
// any line here renumbers the file, and older files would then be read into the wrong fields.
template <class R, class V> void mapRP(R& r, V& v) {
    v.real(0, r.CenterX);
    v.real(1, r.CenterY);
    v.real(2, r.StartZ);
    v.real(3, r.Width);
    v.real(4, r.Length);
    v.real(5, r.Depth);
    v.real(6, r.mfg.UpZ);
    v.tool(7, r.mfg.ToolNumber);
    v.integer(8, r.mfg.SpindleRPM);
    v.real(9, r.mfg.ZDirFeed);
    v.real(10, r.mfg.StepDepth);
    v.real(11, r.mfg.FineDepth);
    v.real(12, r.mfg.FineWidth);
    v.real(13, r.mfg.FineFeed);
    v.real(14, r.mfg.Feedrate);
    v.enumeration(15, r.mfg.CutDir);
    v.spindle(16, r.mfg.SpindleDir);
    v.real(17, r.Chamfer);
    v.real(18, r.Fillet);
    v.real(19, r.Rotate);
    v.integer(20, r.mfg.StepWid);
}

// Round pocket: a radius takes the place of width and length, so every later position is one lower
// than in the rectangle map.
template <class R, class V> void mapOP(R& r, V& v) {
    v.real(0, r.CenterX);
    v.real(1, r.CenterY);
    v.real(2, r.StartZ);
    v.real(3, r.Radius);
    v.real(4, r.Depth);
    v.real(5, r.mfg.UpZ);
    v.tool(6, r.mfg.ToolNumber);
    v.integer(7, r.mfg.SpindleRPM);
    v.real(8, r.mfg.ZDirFeed);
    v.real(9, r.mfg.StepDepth);
    v.real(10, r.mfg.FineDepth);
    v.real(11, r.mfg.FineWidth);
    v.real(12, r.mfg.FineFeed);
    v.real(13, r.mfg.Feedrate);
    v.enumeration(14, r.mfg.CutDir);
    v.spindle(15, r.mfg.SpindleDir);
    v.integer(16, r.mfg.StepWid);
}

// Polygon pocket: NSided is read back as a saturated integer, and Circle as an enumeration that
// keeps any 32-bit code.
template <class R, class V> void mapPP(R& r, V& v) {
    v.real(0, r.CenterX);
    v.real(1, r.CenterY);
    v.real(2, r.StartZ);
    v.integer(3, r.NSided);
    v.enumeration(4, r.Circle);
    v.real(5, r.Radius);
    v.real(6, r.Depth);
    v.real(7, r.Rotate);
    v.tool(8, r.mfg.ToolNumber);
    v.integer(9, r.mfg.SpindleRPM);
    v.spindle(10, r.mfg.SpindleDir);
    v.real(11, r.mfg.UpZ);
    v.enumeration(12, r.mfg.CutDir);
    v.real(13, r.mfg.StepDepth);
    v.real(14, r.mfg.FineWidth);
    v.real(15, r.mfg.FineDepth);
    v.real(16, r.mfg.Feedrate);
    v.real(17, r.mfg.ZDirFeed);
    v.real(18, r.mfg.FineFeed);
    v.integer(19, r.mfg.StepWid);
}

// Contour Pocket and Contour Island share their positions.
template <class R, class V> void mapContourMill(R& r, V& v) {
    // Holds no width, length or radius position; it carries only placement, depth, rotation and
    // cutting values.
    v.real(0, r.CenterX);
    v.real(1, r.CenterY);
    v.real(2, r.StartZ);
    v.real(3, r.Depth);
    v.real(4, r.Rotate);
    v.tool(5, r.mfg.ToolNumber);
    v.integer(6, r.mfg.SpindleRPM);
    v.spindle(7, r.mfg.SpindleDir);
    v.real(8, r.mfg.UpZ);
    v.enumeration(9, r.mfg.CutDir);
    v.real(10, r.mfg.StepDepth);
    v.real(11, r.mfg.FineWidth);
    v.real(12, r.mfg.FineDepth);
    v.real(13, r.mfg.Feedrate);
    v.real(14, r.mfg.ZDirFeed);
    v.real(15, r.mfg.FineFeed);
    v.integer(16, r.mfg.StepWid);
}

// An island has an inner and an outer size, so positions 3..4 and 6..7 are both pairs of width and
// length.
template <class R, class V> void mapRD(R& r, V& v) {
    v.real(0, r.CenterX);
    v.real(1, r.CenterY);
    v.real(2, r.StartZ);
    v.real(3, r.InWidth);
    v.real(4, r.InLength);
    v.real(5, r.Depth);
    v.real(6, r.OutWidth);
    v.real(7, r.OutLength);
    v.real(8, r.mfg.UpZ);
    v.tool(9, r.mfg.ToolNumber);
    v.integer(10, r.mfg.SpindleRPM);
    v.real(11, r.mfg.ZDirFeed);
    v.real(12, r.mfg.StepDepth);
    v.real(13, r.mfg.FineDepth);
    v.real(14, r.mfg.FineWidth);
    v.real(15, r.mfg.FineFeed);
    v.real(16, r.mfg.Feedrate);
    v.enumeration(17, r.mfg.CutDir);
    v.spindle(18, r.mfg.SpindleDir);
    v.real(19, r.Chamfer);
    v.real(20, r.Fillet);
    v.real(21, r.Rotate);
    v.integer(22, r.mfg.StepWid);
}

// Round island: outer radius before inner radius. Swapping the two lines would swap them in every
// existing file.
template <class R, class V> void mapOD(R& r, V& v) {
    v.real(0, r.CenterX);
    v.real(1, r.CenterY);
    v.real(2, r.StartZ);
    v.real(3, r.OutRadius);
    v.real(4, r.InRadius);
    v.real(5, r.Depth);
    v.real(6, r.mfg.UpZ);
    v.tool(7, r.mfg.ToolNumber);
    v.integer(8, r.mfg.SpindleRPM);
    v.real(9, r.mfg.ZDirFeed);
    v.real(10, r.mfg.StepDepth);
    v.real(11, r.mfg.FineDepth);
    v.real(12, r.mfg.FineWidth);
    v.real(13, r.mfg.FineFeed);
    v.real(14, r.mfg.Feedrate);
    v.enumeration(15, r.mfg.CutDir);
    v.spindle(16, r.mfg.SpindleDir);
    v.integer(17, r.mfg.StepWid);
}

// Polygon island: the polygon's NSided, Circle and Radius, followed by the outer rectangle's width
// and length.
template <class R, class V> void mapPD(R& r, V& v) {
    v.real(0, r.CenterX);
    v.real(1, r.CenterY);
    v.real(2, r.StartZ);
    v.integer(3, r.NSided);
    v.enumeration(4, r.Circle);
    v.real(5, r.Radius);
    v.real(6, r.OutWidth);
    v.real(7, r.OutLength);
    v.real(8, r.Depth);
    v.real(9, r.Rotate);
    v.tool(10, r.mfg.ToolNumber);
    v.integer(11, r.mfg.SpindleRPM);
    v.spindle(12, r.mfg.SpindleDir);
    v.real(13, r.mfg.UpZ);
    v.enumeration(14, r.mfg.CutDir);
    v.real(15, r.mfg.StepDepth);
    v.real(16, r.mfg.FineWidth);
    v.real(17, r.mfg.FineDepth);
    v.real(18, r.mfg.Feedrate);
    v.real(19, r.mfg.ZDirFeed);
    v.real(20, r.mfg.FineFeed);
    v.integer(21, r.mfg.StepWid);
}

// Hole kinds. Drilling carries SpindleDir + 3, ZDirFeed and HoleMode 0..2;
// tapping carries Pitch and HoleMode 3..6 as two flags. What a family does
// not carry is set on reading (see finishHole).
template <class R, class V> void mapLDr(R& r, V& v) {
    // Line drilling starts from an origin, not a centre. Position 14, StartZ, is last, after the
    // mode.
    v.real(0, r.OriginX);
    v.real(1, r.OriginY);
    v.real(2, r.Depth);
    v.real(3, r.UpZ);
    v.tool(4, r.ToolNumber);
    v.integer(5, r.SpindleRPM);
    v.real(6, r.ZDirFeed);
    v.real(7, r.StepDepth);
    v.integer(8, r.PauseSec);
    v.integer(9, r.Count);
    v.real(10, r.DeltaY);
    v.real(11, r.DeltaX);
    // Written as SpindleDir + 3. Apply accepts only 3 and 4 back.
    v.spindle(12, r.SpindleDir);
    // Reading keeps only kHoleSimple..kHoleRetract and turns any other code into kHoleSimple.
    v.drillMode(13, r.HoleMode);
    v.real(14, r.StartZ);
}

template <class R, class V> void mapADr(R& r, V& v) {
    v.real(0, r.CenterX);
    v.real(1, r.CenterY);
    v.real(2, r.Depth);
    v.real(3, r.UpZ);
    v.tool(4, r.ToolNumber);
    v.integer(5, r.SpindleRPM);
    v.real(6, r.ZDirFeed);
    v.real(7, r.StepDepth);
    v.integer(8, r.PauseSec);
    v.integer(9, r.Count);
    v.real(10, r.DeltaAng);
    v.real(11, r.Radius);
    v.real(12, r.StartAng);
    v.spindle(13, r.SpindleDir);
    v.drillMode(14, r.HoleMode);
    v.real(15, r.StartZ);
}

template <class R, class V> void mapMDr(R& r, V& v) {
    v.real(0, r.OriginX);
    v.real(1, r.OriginY);
    v.real(2, r.Depth);
    v.real(3, r.UpZ);
    v.tool(4, r.ToolNumber);
    v.integer(5, r.SpindleRPM);
    v.real(6, r.ZDirFeed);
    v.real(7, r.StepDepth);
    v.integer(8, r.PauseSec);
    v.integer(9, r.CountX);
    v.real(10, r.DeltaX);
    v.integer(11, r.CountY);
    v.real(12, r.DeltaY);
    v.spindle(13, r.SpindleDir);
    v.drillMode(14, r.HoleMode);
    v.real(15, r.Rotate);
    v.real(16, r.StartZ);
}

template <class R, class V> void mapCDr(R& r, V& v) {
    v.real(0, r.CenterX);
    v.real(1, r.CenterY);
    v.real(2, r.StartZ);
    v.real(3, r.Depth);
    v.real(4, r.StartR);
    v.real(5, r.DeltaR);
    v.integer(6, r.Count);
    v.integer(7, r.NParts);
    v.real(8, r.Rotate);
    v.tool(9, r.ToolNumber);
    v.integer(10, r.SpindleRPM);
    v.spindle(11, r.SpindleDir);
    v.real(12, r.UpZ);
    v.drillMode(13, r.HoleMode);
    v.real(14, r.StepDepth);
    v.integer(15, r.PauseSec);
    v.real(16, r.ZDirFeed);
}

template <class R, class V> void mapIDr(R& r, V& v) {
    v.real(0, r.CenterX);
    v.real(1, r.CenterY);
    v.real(2, r.StartZ);
    v.real(3, r.Depth);
    v.real(4, r.Rotate);
    v.tool(5, r.ToolNumber);
    v.integer(6, r.SpindleRPM);
    v.spindle(7, r.SpindleDir);
    v.real(8, r.UpZ);
    v.drillMode(9, r.HoleMode);
    v.real(10, r.StepDepth);
    v.integer(11, r.PauseSec);
    v.real(12, r.ZDirFeed);
}

// Tapping maps carry Pitch where drilling carries ZDirFeed, and they have no spindle position.
template <class R, class V> void mapLTp(R& r, V& v) {
    v.real(0, r.OriginX);
    v.real(1, r.OriginY);
    v.real(2, r.Depth);
    v.real(3, r.UpZ);
    v.tool(4, r.ToolNumber);
    v.integer(5, r.SpindleRPM);
    v.real(6, r.Pitch);
    v.real(7, r.StepDepth);
    v.integer(8, r.PauseSec);
    v.integer(9, r.Count);
    v.real(10, r.DeltaY);
    v.real(11, r.DeltaX);
    // tapMode fills two positions, 12 and 13.
    v.tapMode(12, r.HoleMode);
    // The position after the two mode flags. Using 13 here would overwrite the second flag.
    v.real(14, r.StartZ);
}

template <class R, class V> void mapATp(R& r, V& v) {
    v.real(0, r.CenterX);
    v.real(1, r.CenterY);
    v.real(2, r.Depth);
    v.real(3, r.UpZ);
    v.tool(4, r.ToolNumber);
    v.integer(5, r.SpindleRPM);
    v.real(6, r.Pitch);
    v.real(7, r.StepDepth);
    v.integer(8, r.PauseSec);
    v.integer(9, r.Count);
    v.real(10, r.DeltaAng);
    v.real(11, r.Radius);
    v.real(12, r.StartAng);
    // The mode takes 13 and 14, so StartZ moves to 15.
    v.tapMode(13, r.HoleMode);
    v.real(15, r.StartZ);
}

template <class R, class V> void mapMTp(R& r, V& v) {
    v.real(0, r.OriginX);
    v.real(1, r.OriginY);
    v.real(2, r.Depth);
    v.real(3, r.UpZ);
    v.tool(4, r.ToolNumber);
    v.integer(5, r.SpindleRPM);
    v.real(6, r.Pitch);
    v.real(7, r.StepDepth);
    v.integer(8, r.PauseSec);
    v.integer(9, r.CountX);
    v.real(10, r.DeltaX);
    v.integer(11, r.CountY);
    v.real(12, r.DeltaY);
    // The mode takes 13 and 14; Rotate and StartZ follow at 15 and 16.
    v.tapMode(13, r.HoleMode);
    v.real(15, r.Rotate);
    v.real(16, r.StartZ);
}

template <class R, class V> void mapCTp(R& r, V& v) {
    v.real(0, r.CenterX);
    v.real(1, r.CenterY);
    v.real(2, r.StartZ);
    v.real(3, r.Depth);
    v.real(4, r.StartR);
    v.real(5, r.DeltaR);
    v.integer(6, r.Count);
    v.integer(7, r.NParts);
    v.real(8, r.Rotate);
    v.tool(9, r.ToolNumber);
    v.integer(10, r.SpindleRPM);
    v.real(11, r.UpZ);
    // The mode takes 12 and 13, so Pitch comes at 14.
    v.tapMode(12, r.HoleMode);
    v.real(14, r.Pitch);
    v.real(15, r.StepDepth);
    v.integer(16, r.PauseSec);
}

template <class R, class V> void mapITp(R& r, V& v) {
    v.real(0, r.CenterX);
    v.real(1, r.CenterY);
    v.real(2, r.StartZ);
    v.real(3, r.Depth);
    v.real(4, r.Rotate);
    v.tool(5, r.ToolNumber);
    v.integer(6, r.SpindleRPM);
    v.real(7, r.UpZ);
    // The mode takes 8 and 9, so Pitch comes at 10.
    v.tapMode(8, r.HoleMode);
    v.real(10, r.Pitch);
    v.real(11, r.StepDepth);
    v.integer(12, r.PauseSec);
}

// Side-milling kinds add RemovalW and SideMode to the usual cutting values.
template <class R, class V> void mapRS(R& r, V& v) {
    v.real(0, r.CenterX);
    v.real(1, r.CenterY);
    v.real(2, r.StartZ);
    v.real(3, r.Width);
    v.real(4, r.Length);
    v.real(5, r.Depth);
    v.real(6, r.mfg.UpZ);
    v.real(7, r.mfg.RemovalW);
    v.real(8, r.mfg.StepDepth);
    v.tool(9, r.mfg.ToolNumber);
    v.integer(10, r.mfg.SpindleRPM);
    v.real(11, r.mfg.ZDirFeed);
    v.real(12, r.mfg.Feedrate);
    v.enumeration(13, r.mfg.CutDir);
    v.enumeration(14, r.mfg.SideMode);
    v.real(15, r.Chamfer);
    v.real(16, r.Fillet);
    v.real(17, r.Rotate);
    v.spindle(18, r.mfg.SpindleDir);
    v.real(19, r.mfg.FineWidth);
    v.real(20, r.mfg.FineDepth);
    v.real(21, r.mfg.FineFeed);
    v.integer(22, r.mfg.StepWid);
}

template <class R, class V> void mapOS(R& r, V& v) {
    v.real(0, r.CenterX);
    v.real(1, r.CenterY);
    v.real(2, r.StartZ);
    v.real(3, r.Radius);
    v.real(4, r.Depth);
    v.real(5, r.mfg.UpZ);
    v.tool(6, r.mfg.ToolNumber);
    v.integer(7, r.mfg.SpindleRPM);
    v.real(8, r.mfg.ZDirFeed);
    v.real(9, r.mfg.Feedrate);
    v.enumeration(10, r.mfg.CutDir);
    v.enumeration(11, r.mfg.SideMode);
    v.spindle(12, r.mfg.SpindleDir);
    v.real(13, r.mfg.RemovalW);
    v.real(14, r.mfg.StepDepth);
    v.real(15, r.mfg.FineWidth);
    v.real(16, r.mfg.FineDepth);
    v.real(17, r.mfg.FineFeed);
    v.integer(18, r.mfg.StepWid);
}

template <class R, class V> void mapPS(R& r, V& v) {
    v.real(0, r.CenterX);
    v.real(1, r.CenterY);
    v.real(2, r.StartZ);
    v.integer(3, r.NSided);
    v.enumeration(4, r.Circle);
    v.real(5, r.Radius);
    v.real(6, r.Depth);
    v.real(7, r.Rotate);
    v.tool(8, r.mfg.ToolNumber);
    v.integer(9, r.mfg.SpindleRPM);
    v.spindle(10, r.mfg.SpindleDir);
    v.real(11, r.mfg.UpZ);
    v.enumeration(12, r.mfg.CutDir);
    v.enumeration(13, r.mfg.SideMode);
    v.real(14, r.mfg.Feedrate);
    v.real(15, r.mfg.ZDirFeed);
    v.real(16, r.mfg.RemovalW);
    v.real(17, r.mfg.StepDepth);
    v.real(18, r.mfg.FineWidth);
    v.real(19, r.mfg.FineDepth);
    v.real(20, r.mfg.FineFeed);
    v.integer(21, r.mfg.StepWid);
}

template <class R, class V> void mapCS(R& r, V& v) {
    v.real(0, r.CenterX);
    v.real(1, r.CenterY);
    v.real(2, r.StartZ);
    v.real(3, r.Depth);
    v.real(4, r.Rotate);
    v.tool(5, r.mfg.ToolNumber);
    v.integer(6, r.mfg.SpindleRPM);
    v.spindle(7, r.mfg.SpindleDir);
    v.real(8, r.mfg.UpZ);
    v.enumeration(9, r.mfg.CutDir);
    v.enumeration(10, r.mfg.SideMode);
    v.real(11, r.mfg.Feedrate);
    v.real(12, r.mfg.ZDirFeed);
    v.real(13, r.mfg.RemovalW);
    v.real(14, r.mfg.StepDepth);
    v.real(15, r.mfg.FineWidth);
    v.real(16, r.mfg.FineDepth);
    v.real(17, r.mfg.FineFeed);
    v.integer(18, r.mfg.StepWid);
}

// Contour engraving has its cutting values on the record and adds the compensation direction,
// which goes through compDir's remapping.
template <class R, class V> void mapCC(R& r, V& v) {
    v.real(0, r.CenterX);
    v.real(1, r.CenterY);
    v.real(2, r.StartZ);
    v.real(3, r.Depth);
    v.real(4, r.Rotate);
    v.tool(5, r.ToolNumber);
    v.integer(6, r.SpindleRPM);
    v.spindle(7, r.SpindleDir);
    v.real(8, r.UpZ);
    v.compDir(9, r.CompDir);
    v.real(10, r.Feedrate);
    v.real(11, r.ZDirFeed);
}

// Text engraving: on reading, the font height is forced positive and the alignment is limited to
// codes 0..4.
template <class R, class V> void mapSC(R& r, V& v) {
    v.real(0, r.CenterX);
    v.real(1, r.CenterY);
    v.real(2, r.StartZ);
    v.fntHeight(3, r.FntHeight);
    v.real(4, r.Depth);
    v.real(5, r.Rotate);
    v.tool(6, r.ToolNumber);
    v.integer(7, r.SpindleRPM);
    v.spindle(8, r.SpindleDir);
    v.real(9, r.UpZ);
    v.real(10, r.Feedrate);
    v.real(11, r.ZDirFeed);
    v.alignment(12, r.Alignment);
}

// Calls the kind's map on record (kind, objNo) of `ws` (const or not).
// Returns false for a kind or number that names no record.
template <class W, class V> bool mapObject(W& ws, InsKind kind, int objNo, V& v) {
    // The material is always ws.mtrl, whatever objNo is.
    if (kind == kMaterial) {
        mapMaterial(ws.mtrl, v);
        return true;
    }
    // This range check is what keeps the array index below in bounds. Every caller relies on it.
    if (!isMachiningKind(kind) || objNo < 1 || objNo > kObjectsPerKind) return false;
    // Object numbers count from 1 and arrays from 0.
    const std::size_t i = static_cast<std::size_t>(objNo - 1);
    switch (kind) {
    case kFaceMilling:
        mapFM(ws.fm[i], v);
        break;
    case kRectPocket:
        mapRP(ws.rp[i], v);
        break;
    case kRoundPocket:
        mapOP(ws.op[i], v);
        break;
    case kPolygonPocket:
        mapPP(ws.pp[i], v);
        break;
    case kContourPocket:
        mapContourMill(ws.cp[i], v);
        break;
    case kRectIsland:
        mapRD(ws.rd[i], v);
        break;
    case kRoundIsland:
        mapOD(ws.od[i], v);
        break;
    case kPolygonIsland:
        mapPD(ws.pd[i], v);
        break;
    case kContourIsland:
        mapContourMill(ws.cd[i], v);
        break;
    case kLineDrilling:
        mapLDr(ws.ldr[i], v);
        break;
    case kArcDrilling:
        mapADr(ws.adr[i], v);
        break;
    case kMatrixDrilling:
        mapMDr(ws.mdr[i], v);
        break;
    case kCircularDrilling:
        mapCDr(ws.cdr[i], v);
        break;
    case kIrregularDrilling:
        mapIDr(ws.idr[i], v);
        break;
    case kLineTapping:
        mapLTp(ws.ltp[i], v);
        break;
    case kArcTapping:
        mapATp(ws.atp[i], v);
        break;
    case kMatrixTapping:
        mapMTp(ws.mtp[i], v);
        break;
    case kCircularTapping:
        mapCTp(ws.ctp[i], v);
        break;
    case kIrregularTapping:
        mapITp(ws.itp[i], v);
        break;
    case kRectSide:
        mapRS(ws.rs[i], v);
        break;
    case kRoundSide:
        mapOS(ws.os[i], v);
        break;
    case kPolygonSide:
        mapPS(ws.ps[i], v);
        break;
    case kContourSide:
        mapCS(ws.cs[i], v);
        break;
    case kContourEngraving:
        mapCC(ws.cc[i], v);
        break;
    case kTextEngraving:
        mapSC(ws.sc[i], v);
        break;
    // A kind that isMachiningKind accepts but that has no case here visits nothing and is refused.
    default:
        return false;
    }
    return true;
}

// Record -> table.
struct Flatten {
    // Held by reference; the table lives with the caller.
    InsTable& t;
    int first; // number of position 0

    // set drops a number outside the table, and a position beyond the block lands in the next one.
    void put(int pos, double v) { t.set(first + pos, v); }
    // Any nonzero shape becomes 1.0, so 7 reads back as 1.
    void shape(int pos, const std::uint8_t& f) { put(pos, f != 0 ? 1.0 : 0.0); }
    void real(int pos, const double& f) { put(pos, f); }
    void fntHeight(int pos, const double& f) { put(pos, f); }
    // Every i32 fits a double exactly, so integers make the round trip unchanged.
    void integer(int pos, const i32& f) { put(pos, f); }
    void tool(int pos, const i32& f) { put(pos, f); }
    // Enumerations travel as unsigned 32-bit values.
    void enumeration(int pos, const i32& f) { put(pos, static_cast<std::uint32_t>(f)); }
    // Drilling modes, compensation and alignment are written like any enumeration. Only Apply
    // treats them differently.
    void drillMode(int pos, const i32& f) { enumeration(pos, f); }
    void compDir(int pos, const i32& f) { enumeration(pos, f); }
    void alignment(int pos, const i32& f) { enumeration(pos, f); }
    // Adds 3, so directions 0 and 1 are written as 3 and 4.
    void spindle(int pos, const i32& f) { put(pos, static_cast<double>(f) + 3.0); }
    // 3 -> 0,0; 4 -> 1,0; 5 -> 0,1; 6 -> 1,1; anything else -> 1,1.
    void tapMode(int pos, const i32& h) {
        // Both positions are always set, so the map entry after tapMode must start at pos + 2.
        put(pos, (h == kTapSimpleL || h == kTapPeckL) ? 0.0 : 1.0);
        put(pos + 1, (h == kTapSimpleL || h == kTapSimpleR) ? 0.0 : 1.0);
    }
};

// A value truncated toward zero, or false when it is not finite or does not
// fit [lo, hi]; converting such a double to an integer would be undefined.
bool truncIn(double v, double lo, double hi, long long& out) {
    // NaN and infinities are refused before trunc, because casting them to an integer would be
    // undefined.
    if (!std::isfinite(v)) return false;
    double t = std::trunc(v);
    // The bounds apply to the truncated value. With lo 0 and hi 1, 1.9 gives 1 and -0.5 gives 0,
    // but 2.0 is refused.
    if (t < lo || t > hi) return false;
    out = static_cast<long long>(t);
    return true;
}

// The 32-bit limits are held as doubles so they can be compared with table values. All three are
// exact in a double.
constexpr double kI32Min = std::numeric_limits<i32>::min();
constexpr double kI32Max = std::numeric_limits<i32>::max();
constexpr double kU32Max = std::numeric_limits<std::uint32_t>::max();

// Table -> record.
struct Apply {
    const InsTable& t;
    int first;

    // An absent number reads 0 through get, and a stored non-finite value also reads 0, so no
    // converter below sees NaN.
    double at(int pos) const {
        double v = t.get(first + pos);
        return std::isfinite(v) ? v : 0.0;
    }
    // A signed integer field, truncated toward zero. A value beyond the 32-bit
    // range saturates: a count or speed far too large must stay far too large,
    // so the check refuses it or sanitising clamps it (read as 0 it would
    // silently become a default, such as one hole or 500 rpm).
    i32 asInt(int pos) const {
        // -1.7 gives -1 and 3e10 gives the i32 maximum, never 0.
        const double t = std::trunc(at(pos));
        if (t <= kI32Min) return std::numeric_limits<i32>::min();
        if (t >= kI32Max) return std::numeric_limits<i32>::max();
        return static_cast<i32>(t);
    }
    // An enumeration was written unsigned: read it back into the same 32 bits
    // so a negative code survives the round trip.
    i32 asEnum(int pos) const {
        // Accepts the signed and the unsigned view of 32 bits. 4294967295 becomes -1, while 5e9
        // fits neither view and becomes 0.
        long long n = 0;
        if (!truncIn(at(pos), kI32Min, kU32Max, n)) return 0;
        return static_cast<i32>(static_cast<std::uint32_t>(n));
    }

    // Any nonzero value means 1, matching how Flatten writes the shape.
    void shape(int pos, std::uint8_t& f) { f = at(pos) != 0.0 ? 1 : 0; }
    void real(int pos, double& f) { f = at(pos); }
    // Zero, including an absent value, and negative heights become 1.0.
    void fntHeight(int pos, double& f) {
        f = at(pos);
        if (f <= 0.0) f = 1.0;
    }
    void integer(int pos, i32& f) { f = asInt(pos); }
    // Tools outside 1..kToolCount become tool 1. An absent value reads 0 and so also gives tool 1.
    void tool(int pos, i32& f) {
        i32 n = asInt(pos);
        f = (n >= 1 && n <= kToolCount) ? n : 1;
    }
    void enumeration(int pos, i32& f) { f = asEnum(pos); }
    // Codes outside kHoleSimple..kHoleRetract fall back to kHoleSimple.
    void drillMode(int pos, i32& f) {
        i32 n = asEnum(pos);
        f = (n >= kHoleSimple && n <= kHoleRetract) ? n : kHoleSimple;
    }
    // Only code 3 is remapped, to kCompNone. Every other code, even an unknown one, is kept.
    void compDir(int pos, i32& f) {
        i32 n = asEnum(pos);
        f = n == 3 ? kCompNone : n;
    }
    // Codes 0..4 are kept as the file has them; the page reports a 4.
    void alignment(int pos, i32& f) {
        // Codes outside 0..4 become kLowerRgt.
        i32 n = asEnum(pos);
        f = (n >= 0 && n <= 4) ? n : kLowerRgt;
    }
    // Subtracting the 3 that Flatten added: 3.x gives 0 and 4.x gives 1. An absent value gives -3,
    // which fails, so it becomes kSpindleCW.
    void spindle(int pos, i32& f) {
        long long n = 0;
        f = (truncIn(at(pos) - 3.0, 0, 1, n)) ? static_cast<i32>(n) : kSpindleCW;
    }
    // Rebuilds the mode from the two flags as 3 + first + 2 × second, so flags 1 and 1 give 6.
    // Flags beyond 0/1, such as 2 and 2, give 9. That is outside kTapSimpleL..kTapPeckR and falls
    // back to kTapSimpleL.
    void tapMode(int pos, i32& f) {
        long long n = 0;
        double h = 3.0 + at(pos) + 2.0 * at(pos + 1);
        f = truncIn(h, kTapSimpleL, kTapPeckR, n) ? static_cast<i32>(n) : kTapSimpleL;
    }
};

// Fields a hole family does not carry in the file.
void finishHole(Workspace& ws, InsKind kind, int objNo) {
    // Apply writes only the fields a map visits, so without this the fields a family leaves out
    // would keep the values the workspace held before the import.
    auto clear = [&](auto& r) {
        if (isDrillingKind(kind)) {
            r.Pitch = 0.0;
        } else {
            r.SpindleDir = 0;
            r.ZDirFeed = 0.0;
        }
    };
    // objNo comes from a schedule entry that schedFromTable has checked to lie in
    // 1..kObjectsPerKind, so the index is in range.
    const std::size_t i = static_cast<std::size_t>(objNo - 1);
    switch (kind) {
    case kLineDrilling:
        clear(ws.ldr[i]);
        break;
    case kArcDrilling:
        clear(ws.adr[i]);
        break;
    case kMatrixDrilling:
        clear(ws.mdr[i]);
        break;
    case kCircularDrilling:
        clear(ws.cdr[i]);
        break;
    case kIrregularDrilling:
        clear(ws.idr[i]);
        break;
    case kLineTapping:
        clear(ws.ltp[i]);
        break;
    case kArcTapping:
        clear(ws.atp[i]);
        break;
    case kMatrixTapping:
        clear(ws.mtp[i]);
        break;
    case kCircularTapping:
        clear(ws.ctp[i]);
        break;
    case kIrregularTapping:
        clear(ws.itp[i]);
        break;
    // Kinds that are not holes have nothing to clear.
    default:
        break;
    }
}

// Collects which positions a kind's map visits.
struct MarkUsed {
    // Every block count in insBlock is at most 24, so 32 bits hold any position. bitset::set
    // throws std::out_of_range for position 32 or more.
    std::bitset<32> used;
    template <class T> void shape(int pos, T&) { used.set(static_cast<std::size_t>(pos)); }
    template <class T> void real(int pos, T&) { used.set(static_cast<std::size_t>(pos)); }
    template <class T> void fntHeight(int pos, T&) { used.set(static_cast<std::size_t>(pos)); }
    template <class T> void integer(int pos, T&) { used.set(static_cast<std::size_t>(pos)); }
    template <class T> void tool(int pos, T&) { used.set(static_cast<std::size_t>(pos)); }
    template <class T> void enumeration(int pos, T&) { used.set(static_cast<std::size_t>(pos)); }
    template <class T> void drillMode(int pos, T&) { used.set(static_cast<std::size_t>(pos)); }
    template <class T> void compDir(int pos, T&) { used.set(static_cast<std::size_t>(pos)); }
    template <class T> void alignment(int pos, T&) { used.set(static_cast<std::size_t>(pos)); }
    template <class T> void spindle(int pos, T&) { used.set(static_cast<std::size_t>(pos)); }
    // Marks both positions, so the second flag also counts as used.
    template <class T> void tapMode(int pos, T&) {
        used.set(static_cast<std::size_t>(pos));
        used.set(static_cast<std::size_t>(pos + 1));
    }
};

// Schedule position p (0-based) of the table as a code; 0 when it names no
// object.
SchedEntry schedFromTable(const InsTable& t, int p) {
    // Both numbers must be finite and, once truncated, lie in 0..1000 before they are cast to an
    // integer.
    long long kind = 0, objNo = 0;
    bool okKind = truncIn(t.get(kInsSchedBase + p), 0, 1000, kind);
    bool okObj = truncIn(t.get(kInsSchedObjBase + p), 0, 1000, objNo);
    // An empty position reads 0 and 0, and object number 0 fails here, so it becomes entry 0. Kind
    // 3.7 with object 2 is taken as kind 3, if 3 is a machining kind.
    if (!okKind || !okObj || !isMachiningKind(static_cast<InsKind>(kind)) || objNo < 1 ||
        objNo > kObjectsPerKind)
        return 0;
    return schedCode(static_cast<InsKind>(kind), static_cast<int>(objNo));
}

} // namespace

// Tells whether a position inside the kind's block is visited by its map. Positions that no map
// visits are written as 0 by flattenWorkspace but are never needed on reading.
bool insPositionUsed(InsKind kind, int pos) {
    InsBlock b = insBlock(kind);
    if (b.count == 0 || pos < 0 || pos >= b.count) return false;
    // Built once, on the first call, and thread-safe under C++11 static initialisation.
    static const std::array<std::bitset<32>, kKindCount> used = [] {
        std::array<std::bitset<32>, kKindCount> u{};
        // The workspace only offers records for the maps to visit. MarkUsed never reads their
        // values.
        auto ws = std::make_unique<Workspace>();
        for (InsKind k = 0; k < kKindCount; ++k) {
            MarkUsed m;
            // Object 1 stands for every object, because the maps do not depend on the number. A
            // kind that mapObject refuses keeps an empty set.
            mapObject(*ws, k, 1, m);
            u[static_cast<std::size_t>(k)] = m.used;
        }
        return u;
    }();
    return used[static_cast<std::size_t>(kind)].test(static_cast<std::size_t>(pos));
}

// The material is always written. Every schedule position writes its kind and object number, 0 and
// 0 when it is empty, so all kSchedSize entries appear.
void flattenWorkspace(const Workspace& ws, InsTable& t) {
    Flatten mat{t, insBlock(kMaterial).base};
    mapObject(ws, kMaterial, 1, mat);
    for (int p = 0; p < kSchedSize; ++p) {
        SchedEntry e = ws.sched[p];
        bool named = schedNamesObject(e);
        t.set(kInsSchedBase + p, named ? schedKind(e) : 0);
        t.set(kInsSchedObjBase + p, named ? schedObjNo(e) : 0);
        if (!named) continue;
        InsKind kind = schedKind(e);
        int objNo = schedObjNo(e);
        InsBlock b = insBlock(kind);
        // The whole block is zeroed first, so buildInsText, which writes every position of the
        // block, finds a value even at positions no map visits.
        for (int j = 0; j < b.count; ++j)
            t.set(insNumber(kind, objNo, j), 0.0); // reserved
        // Offset by the object's first number. An object scheduled twice is simply written twice
        // with the same values.
        Flatten f{t, insNumber(kind, objNo, 0)};
        mapObject(ws, kind, objNo, f);
    }
}

// Objects that no schedule entry names keep whatever values the workspace already held.
void applyInsTable(const InsTable& t, Workspace& ws) {
    Apply mat{t, insBlock(kMaterial).base};
    mapObject(ws, kMaterial, 1, mat);
    // The whole schedule is replaced before any record is read. An entry that does not check out
    // becomes 0, meaning empty.
    for (int p = 0; p < kSchedSize; ++p)
        ws.sched[p] = schedFromTable(t, p);
    for (int p = 0; p < kSchedSize; ++p) {
        SchedEntry e = ws.sched[p];
        if (!schedNamesObject(e)) continue;
        InsKind kind = schedKind(e);
        int objNo = schedObjNo(e);
        Apply a{t, insNumber(kind, objNo, 0)};
        mapObject(ws, kind, objNo, a);
        // Hole kinds also get the fields their family does not carry cleared.
        if (isHoleKind(kind)) finishHole(ws, kind, objNo);
    }
}

// Four digits with leading zeros, a space, then the value to four decimals. Number 503 starts the
// line as "0503 ".
std::string formatInsLine(int number, double value) {
    std::string s;
    s.reserve(24);
    // An out-of-range number is written as 0000 instead of producing non-digit characters.
    if (number < 0 || number >= kInsTableSize) number = 0;
    char digits[5] = {
        static_cast<char>('0' + number / 1000), static_cast<char>('0' + number / 100 % 10),
        static_cast<char>('0' + number / 10 % 10), static_cast<char>('0' + number % 10), ' '};
    s.append(digits, 5);
    // A record field that is not a number (only a damaged state file holds
    // one) travels as 0, which is what reading "nan" would give anyway.
    if (!appendFixed(s, value, 4)) s += "0.0000";
    return s;
}

bool parseInsLine(std::string_view line, int& number, double& value) {
    // The line needs at least four digits, a separator and one character of value.
    if (line.size() < 6) return false;
    int n = 0;
    // Only the first four characters must be digits. The fifth is skipped without being checked.
    for (std::size_t i = 0; i < 4; ++i) {
        char c = line[i];
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    number = n;
    // The value is read as far as a number goes. parseInsText separately checks whether the whole
    // field was a plain number.
    value = lenientReal(line.substr(5));
    return true;
}

// ---- sections --------------------------------------------------------------

std::string insSectionHeader(InsKind kind, int objNo, bool inner) {
    // Kinds and objects without a side file get an empty header, and no section is written for
    // them.
    if (sideFileBase(kind, objNo, inner).empty()) return {};
    int number = schedCode(kind, objNo);
    // Contour islands carry two lists: the inner list adds 1000 and the outer list adds 2000.
    // insSectionTarget undoes this through the thousands digit.
    if (kind == kContourIsland) number += inner ? 1000 : 2000;
    return (kind == kTextEngraving ? "STR_" : "CNTR_") + std::to_string(number);
}

InsSectionTarget insSectionTarget(long long number) {
    InsSectionTarget t;
    // A negative number names nothing. The target stays at its defaults, with `valid` not set
    // here.
    if (number < 0) return t;
    // Only the low three digits name the object. For 1123 the low part is 123, giving kind 12 and
    // object 3, and the thousands digit 1 marks the inner list when kind 12 is the contour island.
    long long low = number % 1000;
    t.kind = static_cast<InsKind>(low / 10);
    t.objNo = static_cast<int>(low % 10);
    t.inner = t.kind == kContourIsland && number / 1000 == 1;
    t.isText = t.kind == kTextEngraving;
    // Whether the target is valid rests only on sideFileBase. The kind taken from the digits may
    // lie outside InsKind, such as 99.
    t.valid = !sideFileBase(t.kind, t.objNo, t.inner).empty();
    return t;
}

namespace {

// Length of the "CNTR_" / "STR_" prefix plus digits at the start of `line`,
// or 0 when the line does not start that way.
std::size_t headerLength(std::string_view line) {
    // The prefix check is case-sensitive and allows no leading blanks.
    std::size_t prefix = 0;
    if (line.starts_with("CNTR_"))
        prefix = 5;
    else if (line.starts_with("STR_"))
        prefix = 4;
    else
        return 0;
    std::size_t i = prefix;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9')
        ++i;
    // At least one digit must follow, so "CNTR_" alone or "STR_x" is not a header.
    return i > prefix ? i : 0;
}

// A header once its leading blanks are taken away.
bool isHeaderAfterBlanks(std::string_view line) {
    // A line of nothing but blanks has no start, so it is never a header.
    std::size_t start = line.find_first_not_of(' ');
    return start != std::string_view::npos && headerLength(line.substr(start)) != 0;
}

// The message `format` in the operator's language with %1 and %2 filled in.
std::string say(InsLookup tr, const char* format, const std::string& a1 = {},
                const std::string& a2 = {}) {
    // Without a lookup, the English format is used as it is.
    std::string s = tr ? tr(format) : std::string(format);
    // Only the first occurrence of each mark is filled in, and %1 is filled in before %2 is
    // searched for.
    for (const auto& [mark, arg] : {std::pair{"%1", &a1}, std::pair{"%2", &a2}}) {
        std::size_t at = s.find(mark);
        if (at != std::string::npos) s.replace(at, 2, *arg);
    }
    return s;
}

// Calls `f` with every line of `text`: LF, CR LF and a lone CR end a line; a
// last line without a break counts; an empty text has no lines.
template <class F> void forEachLine(std::string_view text, F&& f) {
    // Each line break ends a line, so blank lines between breaks are passed on as empty lines.
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            f(text.substr(start));
            return;
        }
        f(text.substr(start, end - start));
        start = end + 1;
        // CR followed by LF counts as one break. "a\r\n\r\nb" gives "a", "" and "b".
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
}

} // namespace

// Unlike isHeaderAfterBlanks, a leading blank disqualifies the line. That is what lets
// escapeSideLine hide header-like side lines.
bool isInsHeaderLine(std::string_view line) {
    return headerLength(line) != 0;
}

std::string escapeSideLine(std::string_view line) {
    // A side line that would look like a header, even after blanks, gets one more leading blank.
    // "CNTR_5" becomes " CNTR_5", which isInsHeaderLine no longer matches, so reading cannot take
    // it for a new section.
    if (!isHeaderAfterBlanks(line)) return std::string(line);
    return " " + std::string(line);
}

std::string unescapeSideLine(std::string_view line) {
    // Drops exactly the one blank that escapeSideLine added. A blank-led line that is not
    // header-like keeps its blank, so escaping and unescaping always return the original line.
    if (line.starts_with(' ') && isHeaderAfterBlanks(line)) line.remove_prefix(1);
    return std::string(line);
}

// ---- reading ---------------------------------------------------------------

InsResult parseInsText(std::string_view text, InsProject& out, InsLookup tr) {
    // The table and the sections are emptied even when the text is then refused, so `out` never
    // mixes two files.
    InsResult res;
    out.table.clear();
    out.sections.clear();
    // The size is checked before any scanning.
    if (text.size() > kMaxInsBytes) {
        res.status = InsStatus::TooLarge;
        res.message = "The project file is larger than " + std::to_string(kMaxInsBytes >> 20) +
                      " MB; it is not a project file.";
        return res;
    }
    // A NUL byte marks the file as binary. No line is parsed.
    if (text.find('\0') != std::string_view::npos) {
        res.status = InsStatus::Binary;
        res.message = "The project file holds binary data; it is not a project file.";
        return res;
    }

    // Counted across the whole text, so each kind of problem gives one warning with its count, not
    // one warning per line.
    std::size_t valueLines = 0, ignored = 0, duplicates = 0, unreadable = 0;
    // Once the first section starts, every later line that is not a header belongs to the last
    // section. Value lines after that point are kept as section lines.
    bool inSections = false;
    forEachLine(text, [&](std::string_view line) {
        const bool header = isInsHeaderLine(line);
        // Before the first section nothing lawful holds the header words: a
        // line that does but is no header is a damaged header, and the point
        // lines under it must not be taken for values.
        const bool damaged = !header && !inSections &&
                             (line.find("CNTR_") != std::string_view::npos ||
                              line.find("STR_") != std::string_view::npos);
        // A damaged header still opens a section, with `recognised` false, so checkProject reports
        // it and the import skips it and its lines.
        if (damaged) {
            inSections = true;
            InsSection sec;
            sec.recognised = false;
            sec.header = std::string(line);
            out.sections.push_back(std::move(sec));
            return;
        }
        // A header takes its number from its leading digits; any text after them stays only in
        // `header`.
        if (header) {
            inSections = true;
            InsSection sec;
            sec.header = std::string(line);
            // Headers start with CNTR_ or STR_, so the first character tells the two apart.
            sec.isText = line.front() == 'S';
            const std::size_t prefix = sec.isText ? 4 : 5;
            std::string_view digits = line.substr(prefix, headerLength(line) - prefix);
            // Nine digits always fit; a longer number names nothing anyway.
            std::size_t lead = digits.find_first_not_of('0');
            // Leading zeros are dropped, and an all-zero number counts as 0, so "CNTR_0000" is
            // number 0.
            digits = lead == std::string_view::npos ? std::string_view("0") : digits.substr(lead);
            // More than nine significant digits leave `number` as InsSection sets it by default,
            // and the section then names no side file.
            if (digits.size() <= 9) {
                long long n = 0;
                for (char c : digits)
                    n = n * 10 + (c - '0');
                sec.number = n;
            }
            out.sections.push_back(std::move(sec));
            return;
        }
        // inSections is only set after a section is pushed, so back() always exists here.
        if (inSections) {
            out.sections.back().lines.push_back(unescapeSideLine(line));
            return;
        }
        // Only lines before the first section can be value lines.
        int number = 0;
        double value = 0.0;
        if (!parseInsLine(line, number, value)) {
            // Empty lines are not counted as ignored.
            if (!line.empty()) ++ignored;
            return;
        }
        // The value is read as far as it goes, but a line cut inside its
        // number ("1659 -") or carrying anything else is worth a word: it
        // silently became 0 or a shorter number.
        double whole = 0.0;
        // parseReal must accept the whole field. lenientReal has already stored whatever prefix it
        // could read.
        if (!parseReal(line.substr(5), whole)) ++unreadable;
        // An object scheduled twice is written twice with the same values;
        // only a number that comes back with another value is worth a word.
        if (out.table.has.test(static_cast<std::size_t>(number)) && out.table.get(number) != value)
            ++duplicates;
        // The last occurrence of a number wins.
        out.table.set(number, value);
        ++valueLines;
    });

    // Sections alone do not make a project; a text must hold at least one value line.
    if (valueLines == 0) {
        res.status = InsStatus::NoValues;
        res.message = "The project file holds no numbered value line; it is not a project file.";
        return res;
    }
    if (ignored)
        res.warnings.push_back(say(tr,
                                   ignored == 1 ? "%1 line is not a value line and was ignored."
                                                : "%1 lines are not a value line and was ignored.",
                                   std::to_string(ignored)));
    if (unreadable)
        res.warnings.push_back(say(
            tr,
            unreadable == 1
                ? "%1 value is not a plain number; read as far as a number goes (0 when none does)."
                : "%1 values are not a plain number; read as far as a number goes (0 when none "
                  "does).",
            std::to_string(unreadable)));
    if (duplicates)
        res.warnings.push_back(say(
            tr,
            duplicates == 1
                ? "%1 number appears more than once with different values; the last one counts."
                : "%1 numbers appear more than once with different values; the last one counts.",
            std::to_string(duplicates)));
    // Reaching this point means the text was accepted, though warnings may still have been added.
    return res;
}

namespace {

// What the parsed project will do that the operator may want to know: values
// it lacks, schedule entries and sections that name nothing.
void checkProject(const InsProject& prj, InsResult& res, InsLookup tr) {
    // Counts every number the import will read that the file did not hold. Each such value is read
    // as 0 by Apply.
    const InsTable& t = prj.table;
    std::size_t missing = 0;
    // The material block is counted first, then the schedule numbers from kInsSchedBase on.
    for (int j = 0; j < insBlock(kMaterial).count; ++j)
        if (!t.has.test(static_cast<std::size_t>(insNumber(kMaterial, 1, j)))) ++missing;
    for (int j = 0; j < kInsSchedCount; ++j)
        if (!t.has.test(static_cast<std::size_t>(kInsSchedBase + j))) ++missing;
    for (int p = 0; p < kSchedSize; ++p) {
        SchedEntry e = schedFromTable(t, p);
        // Both schedule numbers read 0, whether written as 0 or absent. An entry that is empty
        // this way is not reported.
        bool empty = t.get(kInsSchedBase + p) == 0.0 && t.get(kInsSchedObjBase + p) == 0.0;
        if (e == 0) {
            if (!empty)
                res.warnings.push_back(
                    say(tr, "Schedule position %1 names no object and is taken as empty.",
                        std::to_string(p + 1)));
            continue;
        }
        InsKind kind = schedKind(e);
        int objNo = schedObjNo(e);
        // Positions that no map visits are left out, because flattenWorkspace writes them as 0
        // only to fill the block.
        for (int j = 0; j < insBlock(kind).count; ++j)
            if (insPositionUsed(kind, j) &&
                !t.has.test(static_cast<std::size_t>(insNumber(kind, objNo, j))))
                ++missing;
    }
    if (missing)
        res.warnings.push_back(
            say(tr,
                missing == 1 ? "%1 value is missing from the project file and read as 0."
                             : "%1 values are missing from the project file and read as 0.",
                std::to_string(missing)));
    // Unrecognised headers are reported with their line as written. Recognised sections that name
    // no side file are reported by number, with "..." when no number was read.
    for (const InsSection& s : prj.sections) {
        if (!s.recognised) {
            res.warnings.push_back(say(tr,
                                       "The line \"%1\" is no section header (CNTR_ or STR_ and a "
                                       "number); it and the lines under it were skipped.",
                                       s.header));
            continue;
        }
        // Valid sections need no warning.
        if (insSectionTarget(s.number).valid) continue;
        res.warnings.push_back(
            say(tr, "A section %1 names no side file and was skipped.",
                std::string(s.isText ? "STR_" : "CNTR_") +
                    (s.number >= 0 ? std::to_string(s.number) : std::string("..."))));
    }
}

// The same name fromFiles reads on export, so import and export meet on one file per target.
std::string sideFileName(const InsSectionTarget& t) {
    return sideFileBase(t.kind, t.objNo, t.inner) + (t.isText ? ".STR" : ".CNTR");
}

InsResult readProjectFile(const std::filesystem::path& file, std::string& bytes) {
    InsResult res;
    // Reading one byte past kMaxInsBytes lets parseInsText report TooLarge, instead of a cut-off
    // file being read as if it were whole.
    if (!readFile(file, bytes, res.error, kMaxInsBytes + 1)) {
        res.status = InsStatus::CannotOpen;
        res.file = file;
        res.message =
            "The project file " + file.string() + " cannot be opened: " + res.error.message() + ".";
    }
    return res;
}

} // namespace

InsResult importInsText(std::string_view text, Workspace& ws, const std::filesystem::path& sideDir,
                        InsLookup tr) {
    InsProject prj;
    InsResult res = parseInsText(text, prj, tr);
    // A refused text changes neither the workspace nor any file.
    if (!res.ok()) return res;
    checkProject(prj, res, tr);
    // A later section for the same file replaces an earlier one, so only the
    // last is written: a file of a million repeated headers must not become
    // a million file replacements.
    std::map<std::string, const InsSection*> last;
    for (const InsSection& s : prj.sections) {
        InsSectionTarget t = insSectionTarget(s.number);
        // The pointers stay valid because prj.sections is not changed after parsing.
        if (t.valid) last[sideFileName(t)] = &s;
    }
    std::vector<FileWrite> files;
    for (const auto& [name, s] : last) {
        std::string bytes;
        // Every line, the last one too, ends with CR LF. A section with no lines gives an empty
        // side file.
        for (const std::string& line : s->lines) {
            bytes += line;
            bytes += "\r\n";
        }
        files.push_back({sideDir / name, std::move(bytes)});
    }
    // The records go to the state file together with the side files: a
    // station must never hold the new contours beside the old schedule, nor
    // lose the imported project when it is closed before the next save.
    auto next = std::make_unique<Workspace>(ws);
    applyInsTable(prj.table, *next);
    // The state file goes into the same group as the side files. If any write fails, they are all
    // taken back together.
    files.push_back({sideDir / kStateFileName, std::string(stateFileBytes(*next))});
    std::filesystem::path failed;
    if (!writeFilesAtomic(files, res.error, failed)) {
        res.status = InsStatus::CannotWrite;
        res.file = failed;
        res.message = "The file " + failed.string() + " cannot be written: " + res.error.message() +
                      "; the project was not loaded.";
        return res;
    }
    // Only now is the caller's workspace replaced.
    ws = *next;
    return res;
}

InsResult importInsFile(const std::filesystem::path& file, Workspace& ws,
                        const std::filesystem::path& sideDir, InsLookup tr) {
    // The file is read whole, up to the size limit, before anything is parsed.
    std::string bytes;
    InsResult res = readProjectFile(file, bytes);
    if (!res.ok()) return res;
    return importInsText(bytes, ws, sideDir, tr);
}

InsResult importInsTextToMemory(std::string_view text, Workspace& ws, SideData& side) {
    InsProject prj;
    // There is no lookup here, so the warnings stay in English.
    InsResult res = parseInsText(text, prj);
    if (!res.ok()) return res;
    checkProject(prj, res, nullptr);
    // Sections are taken in file order, so a later section for the same target replaces an earlier
    // one.
    for (const InsSection& s : prj.sections) {
        InsSectionTarget t = insSectionTarget(s.number);
        if (!t.valid) continue;
        if (t.isText) {
            std::string joined;
            // The section's lines are joined with no separator between them before
            // engravingTextFromFile gets them.
            for (const std::string& line : s.lines)
                joined += line;
            side.text(t.objNo) = engravingTextFromFile(joined);
            continue;
        }
        // The contour island's inner list has a slot of its own; every other list is found by kind
        // and object.
        PntList& list = t.inner ? side.inner(t.objNo) : side.list(t.kind, t.objNo);
        list.clear();
        list.reserve(s.lines.size());
        for (const std::string& line : s.lines)
            list.push_back(lineToCntrPnt(line));
    }
    // The workspace is updated in place. Nothing is written to disk, so the import cannot fail at
    // this stage.
    applyInsTable(prj.table, ws);
    return res;
}

InsResult importInsFileToMemory(const std::filesystem::path& file, Workspace& ws, SideData& side) {
    std::string bytes;
    InsResult res = readProjectFile(file, bytes);
    if (!res.ok()) return res;
    return importInsTextToMemory(bytes, ws, side);
}

// ---- writing ---------------------------------------------------------------

namespace {

// Lines of one side file, or false when it contributes nothing.
using SideSource = bool (*)(const void* ctx, const InsSectionTarget& t,
                            std::vector<std::string>& lines);

// Value lines come in a fixed order: the material, the schedule, then each scheduled object's
// whole block. Sections follow after all value lines, because parsing treats every later line as
// section content.
std::string buildInsText(const Workspace& ws, const void* ctx, SideSource source) {
    InsTable t;
    flattenWorkspace(ws, t);
    std::string out;
    // Numbers that flattenWorkspace did not set are written as 0.
    auto line = [&](int number) {
        out += formatInsLine(number, t.get(number));
        out += "\r\n";
    };
    for (int j = 0; j < insBlock(kMaterial).count; ++j)
        line(insNumber(kMaterial, 1, j));
    for (int j = 0; j < kInsSchedCount; ++j)
        line(kInsSchedBase + j);
    // An object scheduled twice has its block written twice with the same values. parseInsText
    // does not report such a repeat.
    for (int p = 0; p < kSchedSize; ++p) {
        SchedEntry e = ws.sched[p];
        if (!schedNamesObject(e)) continue;
        for (int j = 0; j < insBlock(schedKind(e)).count; ++j)
            line(insNumber(schedKind(e), schedObjNo(e), j));
    }
    std::vector<std::string> lines;
    // Builds the target from the same number insSectionHeader uses, so the header that is written
    // and the file that is read name the same side file.
    auto section = [&](InsKind kind, int objNo, bool inner) {
        InsSectionTarget target = insSectionTarget(
            schedCode(kind, objNo) + (kind == kContourIsland ? (inner ? 1000 : 2000) : 0));
        lines.clear();
        // When the source has nothing for a target, neither the header nor any line is written.
        if (!source(ctx, target, lines)) return;
        out += insSectionHeader(kind, objNo, inner);
        out += "\r\n";
        for (const std::string& l : lines) {
            out += escapeSideLine(l);
            out += "\r\n";
        }
    };
    // The inner list of a contour island is written before the outer one. Kinds without a side
    // list get no section.
    for (int p = 0; p < kSchedSize; ++p) {
        SchedEntry e = ws.sched[p];
        if (!schedNamesObject(e)) continue;
        InsKind kind = schedKind(e);
        int objNo = schedObjNo(e);
        if (kind == kContourIsland) {
            section(kind, objNo, true);
            section(kind, objNo, false);
        } else if (hasPointList(kind) || kind == kTextEngraving) {
            section(kind, objNo, false);
        }
    }
    return out;
}

bool fromFiles(const void* ctx, const InsSectionTarget& t, std::vector<std::string>& lines) {
    // ctx must point to the side-file directory passed to exportInsText.
    const auto& dir = *static_cast<const std::filesystem::path*>(ctx);
    std::string bytes;
    // A side file that is missing or cannot be read adds no section, and no warning.
    if (!readFile(dir / sideFileName(t), bytes)) return false;
    lines = splitLines(bytes);
    return true;
}

// ctx must point to the SideData passed to exportInsText.
bool fromMemory(const void* ctx, const InsSectionTarget& t, std::vector<std::string>& lines) {
    const auto& side = *static_cast<const SideData*>(ctx);
    if (t.isText) {
        const std::string& text = side.text(t.objNo);
        // An empty engraving text adds no section.
        if (text.empty()) return false;
        // The text is converted to Latin-1 before it is split into lines.
        lines = splitLines(utf8ToLatin1(text));
        return true;
    }
    const PntList& list = t.inner ? side.inner(t.objNo) : side.list(t.kind, t.objNo);
    // An empty point list adds no section.
    if (list.empty()) return false;
    for (const CntrPnt& p : list)
        lines.push_back(cntrPntToLine(p));
    return true;
}

InsResult writeProject(const std::filesystem::path& file, const std::string& text) {
    InsResult res;
    // The project text is built whole first, then written atomically, so a failed write leaves the
    // old project file as it was.
    if (!writeFileAtomic(file, text, res.error)) {
        res.status = InsStatus::CannotWrite;
        res.file = file;
        res.message = "The project file " + file.string() +
                      " cannot be written: " + res.error.message() + ".";
    }
    return res;
}

} // namespace

// Side sections are read from the files under `sideDir`.
std::string exportInsText(const Workspace& ws, const std::filesystem::path& sideDir) {
    return buildInsText(ws, &sideDir, fromFiles);
}

// Side sections come from the lists and texts held in memory.
std::string exportInsText(const Workspace& ws, const SideData& side) {
    return buildInsText(ws, &side, fromMemory);
}

InsResult exportInsFile(const std::filesystem::path& file, const Workspace& ws,
                        const std::filesystem::path& sideDir) {
    // Failure comes back as CannotWrite, with the file and the system's reason.
    return writeProject(file, exportInsText(ws, sideDir));
}

InsResult exportInsFile(const std::filesystem::path& file, const Workspace& ws,
                        const SideData& side) {
    return writeProject(file, exportInsText(ws, side));
}

} // namespace pralvex
