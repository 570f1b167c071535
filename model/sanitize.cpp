/*
 * Forces each record into its ranges and defaults in place. Small helpers clamp a coordinate to
 * ±kMaxCoord or a size to 0..kMaxCoord, or replace a non-positive or out-of-range field with a
 * default, and each sanitize overload applies them field by field. The milling pocket, island and
 * side kinds share millBlock, and the hole kinds share holeBlock. sanitizeRecord picks the
 * overload from the record's type through visitRecord. storeRecord first makes feeds whole and
 * repairs a tapping HoleMode, then sanitises, so a feed that truncates to zero still gets its
 * default.
 */
#include "model/sanitize.h"

#include <cmath>

#include "model/recordaccess.h"
#include "model/stepwidth.h"

namespace pralvex {

bool clampReal(double& v, double lo, double hi) {
    const double old = v;
    if (!(v >= lo)) v = lo; // NaN compares false: it takes the lower bound
    if (v > hi) v = hi;
    // A NaN input always reports a change, since it never equals the bound it became.
    return !(old == v);
}

bool clampInt(std::int32_t& v, std::int32_t lo, std::int32_t hi) {
    const std::int32_t old = v;
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return old != v;
}

namespace {

void coord(double& v) {
    clampReal(v, -kMaxCoord, kMaxCoord);
}
void size(double& v) {
    clampReal(v, 0.0, kMaxCoord);
}
// "x <= 0 becomes d", with NaN counted as not positive.
void positiveOr(double& v, double d) {
    if (!(v > 0)) v = d;
}
void positiveOr(std::int32_t& v, std::int32_t d) {
    if (v <= 0) v = d;
}
void inRangeOr(std::int32_t& v, std::int32_t lo, std::int32_t hi, std::int32_t d) {
    if (v < lo || v > hi) v = d;
}
void stepDepthRule(double& step, double depth) {
    // A step that is missing, NaN, negative or deeper than the cut becomes the whole depth, as a
    // single pass: depth 5 with step 8 gives 5, while step 2 stays 2.
    if (!(step > 0) || step > depth) step = depth;
}

// Steps 2 to 14 of the milling block. `blk` is MillBlock or SideBlock.
template <class Block> void millBlock(Block& b, double depth, const Workspace& ws) {
    // Order matters here: StepWid and StepDepth are settled before they bound FineWidth and
    // FineDepth, and Feedrate is settled before the two feeds that default to half of it.
    inRangeOr(b.ToolNumber, 1, kToolCount, 1);
    inRangeOr(b.SpindleDir, 0, 1, 0);
    inRangeOr(b.CutDir, 0, 1, 0);
    positiveOr(b.SpindleRPM, 500);
    size(b.UpZ);
    clampInt(b.StepWid, 5, 100);
    stepDepthRule(b.StepDepth, depth);
    // The fine width may not exceed the step width derived from the chosen tool's radius and
    // StepWid, which is why ToolNumber is forced into 1..kToolCount before the radius is looked
    // up.
    clampReal(b.FineWidth, 0.0, stepWidth(ws.toolRadius(b.ToolNumber), b.StepWid));
    clampReal(b.FineDepth, 0.0, b.StepDepth);
    positiveOr(b.Feedrate, 1000.0);
    // Feedrate is already positive here, so a Feedrate of 0 becomes 1000 and a ZDirFeed of 0 then
    // becomes 500.
    positiveOr(b.ZDirFeed, 0.5 * b.Feedrate);
    positiveOr(b.FineFeed, 0.5 * b.Feedrate);
    // With no finishing allowance there is no finishing pass, so its feed is zeroed even after the
    // default above has set it.
    if (b.FineDepth == 0 && b.FineWidth == 0) b.FineFeed = 0;
}

template <class R> void centre(R& r) {
    coord(r.CenterX);
    coord(r.CenterY);
    coord(r.StartZ);
}

void nSided(std::int32_t& n) {
    // A side count outside 3..8 falls back to 3, not to the nearer bound: 9 becomes 3.
    inRangeOr(n, 3, 8, 3);
}

enum class PitchRule { None, NonNegative, Clamp };

// The kind decides whether Pitch is checked (tapping) and whether ZDirFeed gets a default
// (drilling), and pitch chooses how far Pitch is bounded.
template <class R> void holeBlock(R& r, const Workspace&, InsKind kind, PitchRule pitch) {
    inRangeOr(r.ToolNumber, 1, kToolCount, 1);
    inRangeOr(r.SpindleDir, 0, 1, 0);
    positiveOr(r.SpindleRPM, 500);
    size(r.UpZ);
    if (isTappingKind(kind)) {
        if (pitch == PitchRule::NonNegative) {
            // NonNegative only lifts a negative or NaN pitch to 0 and leaves large values as they
            // are; Clamp also caps it at kMaxCoord.
            if (!(r.Pitch >= 0)) r.Pitch = 0;
        } else {
            size(r.Pitch);
        }
    }
    // StepDepth is measured against the record's own Depth, which each caller has already passed
    // through size.
    stepDepthRule(r.StepDepth, r.Depth);
    if (r.PauseSec < 0) r.PauseSec = 0;
    if (isDrillingKind(kind)) positiveOr(r.ZDirFeed, 1000.0);
}

} // namespace

void sanitize(MtrlRec& r, const Workspace&) {
    size(r.Width);
    size(r.Length);
    size(r.Height);
    size(r.Radius);
    coord(r.OffsetX);
    coord(r.OffsetY);
    coord(r.OffsetZ);
    size(r.ProbeR);
}

// Face milling keeps its machining fields in the record itself, not in an mfg block. It repeats
// millBlock's rules without a fine width, so FineFeed is zeroed on FineDepth alone.
void sanitize(FMRec& r, const Workspace&) {
    centre(r);
    size(r.Width);
    size(r.Length);
    size(r.Depth);
    inRangeOr(r.ToolNumber, 1, kToolCount, 1);
    inRangeOr(r.SpindleDir, 0, 1, 0);
    inRangeOr(r.FaceMode, 0, 3, 0);
    positiveOr(r.SpindleRPM, 500);
    size(r.UpZ);
    clampInt(r.StepWid, 5, 100);
    stepDepthRule(r.StepDepth, r.Depth);
    clampReal(r.FineDepth, 0.0, r.StepDepth);
    positiveOr(r.Feedrate, 1000.0);
    positiveOr(r.ZDirFeed, 0.5 * r.Feedrate);
    positiveOr(r.FineFeed, 0.5 * r.Feedrate);
    if (r.FineDepth == 0) r.FineFeed = 0;
}

void sanitize(RPRec& r, const Workspace& ws) {
    centre(r);
    size(r.Width);
    size(r.Length);
    size(r.Depth);
    size(r.Fillet);
    size(r.Chamfer);
    millBlock(r.mfg, r.Depth, ws);
}
void sanitize(OPRec& r, const Workspace& ws) {
    centre(r);
    size(r.Radius);
    size(r.Depth);
    millBlock(r.mfg, r.Depth, ws);
}
void sanitize(PPRec& r, const Workspace& ws) {
    centre(r);
    nSided(r.NSided);
    size(r.Radius);
    size(r.Depth);
    millBlock(r.mfg, r.Depth, ws);
}
void sanitize(CPRec& r, const Workspace& ws) {
    centre(r);
    size(r.Depth);
    millBlock(r.mfg, r.Depth, ws);
}
void sanitize(RDRec& r, const Workspace& ws) {
    centre(r);
    // The island's Depth is deliberately not clamped.
    size(r.InWidth);
    size(r.InLength);
    size(r.OutWidth);
    size(r.OutLength);
    size(r.Fillet);
    size(r.Chamfer);
    millBlock(r.mfg, r.Depth, ws);
}
void sanitize(ODRec& r, const Workspace& ws) {
    centre(r);
    size(r.InRadius);
    size(r.Depth);
    size(r.OutRadius);
    millBlock(r.mfg, r.Depth, ws);
}
void sanitize(PDRec& r, const Workspace& ws) {
    centre(r);
    nSided(r.NSided);
    size(r.Radius);
    size(r.OutWidth);
    size(r.OutLength);
    size(r.Depth);
    millBlock(r.mfg, r.Depth, ws);
}
void sanitize(CDRec& r, const Workspace& ws) {
    centre(r);
    size(r.Depth);
    millBlock(r.mfg, r.Depth, ws);
}
void sanitize(RSRec& r, const Workspace& ws) {
    centre(r);
    size(r.Width);
    size(r.Length);
    size(r.Depth);
    size(r.Fillet);
    size(r.Chamfer);
    millBlock(r.mfg, r.Depth, ws);
}
void sanitize(OSRec& r, const Workspace& ws) {
    centre(r);
    size(r.Radius);
    size(r.Depth);
    millBlock(r.mfg, r.Depth, ws);
}
void sanitize(PSRec& r, const Workspace& ws) {
    centre(r);
    nSided(r.NSided);
    size(r.Radius);
    size(r.Depth);
    millBlock(r.mfg, r.Depth, ws);
}
void sanitize(CSRec& r, const Workspace& ws) {
    centre(r);
    size(r.Depth);
    millBlock(r.mfg, r.Depth, ws);
}

void sanitize(CCRec& r, const Workspace&) {
    centre(r);
    size(r.Depth);
    inRangeOr(r.ToolNumber, 1, kToolCount, 1);
    inRangeOr(r.SpindleDir, 0, 1, 0);
    inRangeOr(r.CompDir, 0, 2, 0);
    positiveOr(r.SpindleRPM, 500);
    size(r.UpZ);
    positiveOr(r.Feedrate, 1000.0);
    positiveOr(r.ZDirFeed, 0.5 * r.Feedrate);
}

void sanitize(SCRec& r, const Workspace&) {
    centre(r);
    // A missing, NaN or non-positive height becomes 1 before the upper clamp; size alone would
    // leave 0, or turn NaN into 0.
    positiveOr(r.FntHeight, 1.0);
    size(r.FntHeight);
    size(r.Depth);
    inRangeOr(r.ToolNumber, 1, kToolCount, 1);
    inRangeOr(r.SpindleDir, 0, 1, 0);
    positiveOr(r.SpindleRPM, 500);
    size(r.UpZ);
    positiveOr(r.Feedrate, 1000.0);
    positiveOr(r.ZDirFeed, 0.5 * r.Feedrate);
}

void sanitize(LDrRec& r, const Workspace& ws, InsKind kind) {
    coord(r.OriginX);
    coord(r.OriginY);
    coord(r.StartZ);
    size(r.Depth);
    // A count of 0 or less becomes 1, so the pattern has at least one hole.
    positiveOr(r.Count, 1);
    coord(r.DeltaX);
    coord(r.DeltaY);
    // The line pattern lets Pitch be any non-negative value, while the other hole kinds cap it at
    // kMaxCoord.
    holeBlock(r, ws, kind, PitchRule::NonNegative);
}
void sanitize(ADrRec& r, const Workspace& ws, InsKind kind) {
    centre(r);
    size(r.Depth);
    size(r.Radius);
    positiveOr(r.Count, 1);
    holeBlock(r, ws, kind, PitchRule::Clamp);
}
void sanitize(MDrRec& r, const Workspace& ws, InsKind kind) {
    coord(r.OriginX);
    coord(r.OriginY);
    coord(r.StartZ);
    size(r.Depth);
    positiveOr(r.CountX, 1);
    positiveOr(r.CountY, 1);
    coord(r.DeltaX);
    coord(r.DeltaY);
    holeBlock(r, ws, kind, PitchRule::Clamp);
}
void sanitize(CDrRec& r, const Workspace& ws, InsKind kind) {
    centre(r);
    size(r.Depth);
    size(r.StartR);
    positiveOr(r.Count, 1);
    positiveOr(r.NParts, 1);
    coord(r.DeltaR); // signed: rings may step inwards
    holeBlock(r, ws, kind, PitchRule::Clamp);
}
void sanitize(IDrRec& r, const Workspace& ws, InsKind kind) {
    centre(r);
    size(r.Depth);
    holeBlock(r, ws, kind, PitchRule::Clamp);
}

void sanitizeRecord(Workspace& ws, InsKind kind, int objNo) {
    void* rec = ws.record(kind, objNo);
    if (!rec) return;
    // The lambda is instantiated once per record type, so the requires-expression is decided at
    // compile time.
    visitRecord(kind, rec, [&](auto& r) {
        // Hole records serve a drilling and a tapping kind: their rules ask
        // which one.
        if constexpr (requires { sanitize(r, ws, kind); })
            sanitize(r, ws, kind);
        else
            sanitize(r, ws);
    });
}

double wholeFeed(double v) {
    // Adding 0.0 turns a negative zero into positive zero: trunc(-0.4) is -0.0, which becomes 0.0.
    // A value of 1234.9 gives 1234.0, and infinity gives 0.
    return std::isfinite(v) ? std::trunc(v) + 0.0 : 0.0;
}

namespace {

template <class R> void storeFeeds(R& r) {
    // Milling kinds keep their feeds in the mfg block, so the call recurses into it. Other records
    // are rounded field by field, skipping any feed they lack.
    if constexpr (requires { r.mfg; }) {
        storeFeeds(r.mfg);
    } else {
        if constexpr (requires { r.Feedrate; }) r.Feedrate = wholeFeed(r.Feedrate);
        if constexpr (requires { r.ZDirFeed; }) r.ZDirFeed = wholeFeed(r.ZDirFeed);
        if constexpr (requires { r.FineFeed; }) r.FineFeed = wholeFeed(r.FineFeed);
    }
}

template <class R> void storeKind(R& r, InsKind kind) {
    // A tapping page has no plunge feed row: it feeds by the pitch.
    if (!isTappingKind(kind)) storeFeeds(r);
    if constexpr (requires { r.HoleMode; }) {
        // A drilling HoleMode is left alone; only for tapping kinds is it checked against
        // kTapSimpleL..kTapPeckR.
        if (isTappingKind(kind) && (r.HoleMode < kTapSimpleL || r.HoleMode > kTapPeckR))
            r.HoleMode = kTapSimpleR;
    }
}

} // namespace

void storeRecord(Workspace& ws, InsKind kind, int objNo) {
    // A kind outside the machining kinds is neither rounded nor sanitised here.
    void* rec = isMachiningKind(kind) ? ws.record(kind, objNo) : nullptr;
    if (!rec) return;
    visitMachiningRecord(kind, rec, [kind](auto& r) { storeKind(r, kind); });
    // Sanitising runs after the rounding, so a Feedrate of 0.7 truncates to 0 and then takes the
    // default 1000.
    sanitizeRecord(ws, kind, objNo);
}

} // namespace pralvex
