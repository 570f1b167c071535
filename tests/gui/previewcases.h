/*
 * Builds one sample object of each kind as a raw record image, together with whatever contour,
 * point list or text that kind keeps in its side data. Each Case carries a label, the kind and a
 * make function; make writes the side data of object 1 into the SideData it is given and returns
 * the record's bytes. Records start from zero(), blank() adds the clearance height, and bytes()
 * copies the finished record out. Only the cases with side data touch the SideData argument, so it
 * has to be passed in before the returned bytes describe the whole object.
 */
#pragma once
// One object of every kind with the workpiece of tests/gui fixtures (a
// 100 x 80 x 30 cuboid, tool 1 of radius 3 mm, tool 2 of radius 1 mm): the
// golden previews and the window's screenshots draw the same scenes.

#include <cstring>
#include <functional>
#include <vector>

#include "model/cntrpnt.h"
#include "model/kinds.h"
#include "model/records.h"
#include "model/workspace.h"

namespace pralvex::test {

// Copies all sizeof(R) bytes of the record in memory order, padding included, so a case can be
// handed around without knowing its record type.
template <class R> inline std::vector<unsigned char> bytes(const R& r) {
    std::vector<unsigned char> b(sizeof(R));
    std::memcpy(b.data(), &r, sizeof(R));
    return b;
}

// memset instead of member initialisers makes every field and every padding byte start at zero, so
// any field a case leaves unset reads as 0.
template <class R> inline R zero() {
    R r;
    std::memset(&r, 0, sizeof(R));
    return r;
}

// A zero record with a clearance height of 5 above the object, which the
// object checks ask for; everything else is set by each case.
template <class R> inline R blank() {
    R r = zero<R>();
    // Decided at compile time: a record with a top-level UpZ gets it directly; every other record
    // must hold it in its mfg block, otherwise blank<R> does not compile.
    if constexpr (requires { r.UpZ; })
        r.UpZ = 5;
    else
        r.mfg.UpZ = 5;
    return r;
}

// The label names the scene for the golden previews and screenshots; make returns the record bytes
// that go with kind.
struct Case {
    const char* name;
    InsKind kind;
    std::function<std::vector<unsigned char>(SideData&)> make;
};

// A fresh vector is built on every call, holding 25 cases in a fixed order, one per push_back
// below; every side-data case writes to object number 1.
inline std::vector<Case> cases() {
    std::vector<Case> c;
    // The face covers the whole 100 x 80 top of the workpiece with tool 1.
    c.push_back({"face_milling", kFaceMilling, [](SideData&) {
                     auto r = blank<FMRec>();
                     r.Width = 100, r.Length = 80, r.Depth = 2, r.ToolNumber = 1, r.StepWid = 70;
                     return bytes(r);
                 }});
    // The pocket's centre is off the origin and it is turned 15 degrees, so a preview also shows
    // the rotation and the rounded corners.
    c.push_back({"rect_pocket", kRectPocket, [](SideData&) {
                     auto r = blank<RPRec>();
                     r.CenterX = 10, r.CenterY = 5, r.Width = 50, r.Length = 30, r.Depth = 10,
                     r.Fillet = 5, r.Rotate = 15;
                     r.mfg.ToolNumber = 1;
                     return bytes(r);
                 }});
    c.push_back({"round_pocket", kRoundPocket, [](SideData&) {
                     auto r = blank<OPRec>();
                     r.CenterX = -10, r.CenterY = 5, r.Radius = 20, r.Depth = 12,
                     r.mfg.ToolNumber = 1;
                     return bytes(r);
                 }});
    c.push_back({"polygon_pocket", kPolygonPocket, [](SideData&) {
                     auto r = blank<PPRec>();
                     r.NSided = 6, r.Circle = 1, r.Radius = 25, r.Depth = 8, r.Rotate = 10,
                     r.mfg.ToolNumber = 1;
                     return bytes(r);
                 }});
    // The contour begins with a kPntInit point and returns to its start (-30, -20), which closes
    // the pocket outline; the fourth point is the only one marked kPntCCW.
    c.push_back({"contour_pocket", kContourPocket, [](SideData& s) {
                     s.list(kContourPocket, 1) = {cntrPnt(-30, -20, kPntInit), cntrPnt(30, -20),
                                                  cntrPnt(30, 10), cntrPnt(-30, 10, kPntCCW, 30),
                                                  cntrPnt(-30, -20)};
                     // The pocket's shape comes only from the side-data list; the record supplies
                     // just the depth and the tool.
                     auto r = blank<CPRec>();
                     r.Depth = 10, r.mfg.ToolNumber = 1;
                     return bytes(r);
                 }});
    c.push_back({"rect_island", kRectIsland, [](SideData&) {
                     auto r = blank<RDRec>();
                     r.InWidth = 30, r.InLength = 20, r.OutWidth = 70, r.OutLength = 50,
                     r.Depth = 10, r.Fillet = 3;
                     r.mfg.ToolNumber = 1;
                     return bytes(r);
                 }});
    c.push_back({"round_island", kRoundIsland, [](SideData&) {
                     auto r = blank<ODRec>();
                     r.InRadius = 10, r.OutRadius = 30, r.Depth = 10, r.mfg.ToolNumber = 1;
                     return bytes(r);
                 }});
    c.push_back({"polygon_island", kPolygonIsland, [](SideData&) {
                     auto r = blank<PDRec>();
                     r.NSided = 5, r.Circle = 1, r.Radius = 15, r.OutWidth = 70, r.OutLength = 50,
                     r.Depth = 10;
                     r.mfg.ToolNumber = 1;
                     return bytes(r);
                 }});
    // The outer boundary and the island inside it, stored with s.inner(1), are both closed by
    // repeating their first point.
    c.push_back({"contour_island", kContourIsland, [](SideData& s) {
                     s.list(kContourIsland, 1) = {cntrPnt(-35, -25, kPntInit), cntrPnt(35, -25),
                                                  cntrPnt(35, 25), cntrPnt(-35, 25),
                                                  cntrPnt(-35, -25)};
                     s.inner(1) = {cntrPnt(-10, -10, kPntInit), cntrPnt(15, -5), cntrPnt(0, 12),
                                   cntrPnt(-10, -10)};
                     // As with the contour pocket, the record holds no geometry, only depth and
                     // tool.
                     auto r = blank<CDRec>();
                     r.Depth = 10, r.mfg.ToolNumber = 1;
                     return bytes(r);
                 }});
    // With Count 5 and steps of 15 and 5, the holes run from (-30, 0) to (30, 20).
    c.push_back({"line_drilling", kLineDrilling, [](SideData&) {
                     auto r = blank<LDrRec>();
                     r.OriginX = -30, r.Depth = 15, r.DeltaX = 15, r.DeltaY = 5, r.Count = 5,
                     r.ToolNumber = 1;
                     return bytes(r);
                 }});
    c.push_back({"arc_drilling", kArcDrilling, [](SideData&) {
                     auto r = blank<ADrRec>();
                     r.Radius = 30, r.DeltaAng = 45, r.Count = 6, r.Depth = 15, r.ToolNumber = 1;
                     return bytes(r);
                 }});
    c.push_back({"matrix_drilling", kMatrixDrilling, [](SideData&) {
                     auto r = blank<MDrRec>();
                     r.OriginX = -30, r.OriginY = -20, r.DeltaX = 15, r.DeltaY = 13, r.CountX = 5,
                     r.CountY = 4;
                     r.Depth = 10, r.ToolNumber = 1;
                     return bytes(r);
                 }});
    c.push_back({"circular_drilling", kCircularDrilling, [](SideData&) {
                     auto r = blank<CDrRec>();
                     r.StartR = 10, r.DeltaR = 12, r.Count = 3, r.NParts = 6, r.Depth = 10,
                     r.ToolNumber = 1;
                     return bytes(r);
                 }});
    // With tool 1 of radius 3 (diameter 6), the first two centres lie sqrt(4*4 + 2*2) ≈ 4.5 apart,
    // which is less than 6.
    c.push_back({"irregular_drilling", kIrregularDrilling, [](SideData& s) {
                     // The first two holes overlap and make one opening.
                     s.list(kIrregularDrilling, 1) = {cntrPnt(-20, -10, kPntInit), cntrPnt(-16, -8),
                                                      cntrPnt(20, 15)};
                     auto r = blank<IDrRec>();
                     r.Depth = 12, r.ToolNumber = 1;
                     return bytes(r);
                 }});
    // Each tapping case sets a Pitch along with the tool; the cases use pitches of 1, 1.25 and
    // 1.5.
    c.push_back({"matrix_tapping", kMatrixTapping, [](SideData&) {
                     auto r = blank<MTpRec>();
                     r.OriginX = -20, r.OriginY = -10, r.DeltaX = 20, r.DeltaY = 20, r.CountX = 3,
                     r.CountY = 2;
                     r.Rotate = 20, r.Depth = 10, r.ToolNumber = 1, r.Pitch = 1;
                     return bytes(r);
                 }});
    c.push_back({"line_tapping", kLineTapping, [](SideData&) {
                     auto r = blank<LTpRec>();
                     r.OriginX = -25, r.OriginY = -10, r.Depth = 12, r.DeltaX = 12, r.DeltaY = 6,
                     r.Count = 4;
                     r.ToolNumber = 1, r.Pitch = 1.25;
                     return bytes(r);
                 }});
    c.push_back({"arc_tapping", kArcTapping, [](SideData&) {
                     auto r = blank<ATpRec>();
                     r.Radius = 25, r.StartAng = 30, r.DeltaAng = 60, r.Count = 4, r.Depth = 12;
                     r.ToolNumber = 1, r.Pitch = 1;
                     return bytes(r);
                 }});
    c.push_back({"circular_tapping", kCircularTapping, [](SideData&) {
                     auto r = blank<CTpRec>();
                     r.StartR = 12, r.DeltaR = 14, r.Count = 2, r.NParts = 5, r.Rotate = 18,
                     r.Depth = 10;
                     r.ToolNumber = 1, r.Pitch = 1;
                     return bytes(r);
                 }});
    // Four taps are given, and unlike the contour lists this one does not repeat its first point.
    c.push_back({"irregular_tapping", kIrregularTapping, [](SideData& s) {
                     s.list(kIrregularTapping, 1) = {cntrPnt(-25, -15, kPntInit), cntrPnt(0, 10),
                                                     cntrPnt(25, -5), cntrPnt(10, -20)};
                     auto r = blank<ITpRec>();
                     r.Depth = 10, r.ToolNumber = 1, r.Pitch = 1.5;
                     return bytes(r);
                 }});
    // Side cases set mfg.RemovalW in addition to the tool; only round_side also sets mfg.SideMode.
    c.push_back({"rect_side", kRectSide, [](SideData&) {
                     auto r = blank<RSRec>();
                     r.Width = 40, r.Length = 30, r.Depth = 10, r.Chamfer = 4, r.mfg.ToolNumber = 1,
                     r.mfg.RemovalW = 5;
                     return bytes(r);
                 }});
    c.push_back({"round_side", kRoundSide, [](SideData&) {
                     auto r = blank<OSRec>();
                     r.Radius = 25, r.Depth = 10, r.mfg.ToolNumber = 1, r.mfg.SideMode = 1,
                     r.mfg.RemovalW = 4;
                     return bytes(r);
                 }});
    c.push_back({"polygon_side", kPolygonSide, [](SideData&) {
                     auto r = blank<PSRec>();
                     r.NSided = 6, r.Radius = 15, r.Depth = 10, r.mfg.ToolNumber = 1,
                     r.mfg.RemovalW = 5;
                     return bytes(r);
                 }});
    c.push_back({"contour_side", kContourSide, [](SideData& s) {
                     s.list(kContourSide, 1) = {cntrPnt(-20, -15, kPntInit), cntrPnt(20, -15),
                                                cntrPnt(20, 15, kPntCCW, 15), cntrPnt(-20, 15),
                                                cntrPnt(-20, -15)};
                     auto r = blank<CSRec>();
                     r.Depth = 10, r.mfg.ToolNumber = 1, r.mfg.RemovalW = 4;
                     return bytes(r);
                 }});
    // The path is open: it ends at (30, -20), not back at (-30, -20), and its last segment is
    // marked kPntCW.
    c.push_back({"contour_engraving", kContourEngraving, [](SideData& s) {
                     s.list(kContourEngraving, 1) = {cntrPnt(-30, -20, kPntInit), cntrPnt(0, 20),
                                                     cntrPnt(30, -20, kPntCW, 40)};
                     // Engraving uses the thinner tool 2 (radius 1) and a shallow depth.
                     auto r = blank<CCRec>();
                     r.Depth = 2, r.ToolNumber = 2;
                     return bytes(r);
                 }});
    // The string goes into the text side data of object 1; the record holds only font height,
    // depth, alignment and tool.
    c.push_back({"text_engraving", kTextEngraving, [](SideData& s) {
                     s.text(1) = "PRALVEX 25";
                     auto r = blank<SCRec>();
                     r.FntHeight = 12, r.Depth = 1, r.Alignment = 3, r.ToolNumber = 2;
                     return bytes(r);
                 }});
    // The order of this vector is the order the kinds were pushed, from face milling to text
    // engraving.
    return c;
}

} // namespace pralvex::test
