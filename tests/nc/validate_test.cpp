// Parameter validation: the messages of each kind in their order, the
// island gap proposals, the estimates and the NC lines of a valid object.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/sanitize.h"
#include "nc/validate.h"
#include "path/tolerance.h"
#include "testutil.h"

namespace pralvex {
namespace {

using Lines = std::vector<std::string>;

// Tool table of the fixtures (mm): tool 1 radius 3, tool 2 radius 0.5,
// tool 3 radius 0 (no tool), tool 4 radius 5.
class ValidateTest : public ::testing::Test {
  protected:
    // Checks checkObject for each kind: the message lines and their order, whether they are
    // errors, the hint paired with each message, gap proposals, path estimates, the polygon island
    // outlines stored in SideData, contour faults and the NC lines a valid object carries. It also
    // covers formatMinOuter directly. The tool table holds radii in thousandths, so 3000 is radius
    // 3. check() runs sanitizeRecord on record 1 before checkObject, so a setup writes raw fields
    // and lets sanitizing settle them. Table-driven tests share one fixture and call SetUp by hand
    // between rows.
    void SetUp() override {
        clearWorkspace(*ws);
        ws->toolRadii[0] = 3000;
        ws->toolRadii[1] = 500;
        ws->toolRadii[2] = 0;
        ws->toolRadii[3] = 5000;
    }
    // Sanitizing first matches what the tests that call checkObject directly do by hand with
    // sanitizeRecord.
    CheckResult check(InsKind kind, CheckMode mode = kSingleObject) {
        sanitizeRecord(*ws, kind, 1);
        return checkObject(kind, 1, *ws, *sd, mode);
    }
    std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
    std::unique_ptr<SideData> sd = std::make_unique<SideData>();
};

// A valid rect pocket 40 × 30, depth 10 in levels of 2, tool 1.
void baseRP(RPRec& r) {
    r.Width = 40;
    r.Length = 30;
    r.Depth = 10;
    r.mfg.ToolNumber = 1;
    r.mfg.UpZ = 5;
    r.mfg.StepDepth = 2;
    r.mfg.StepWid = 50;
}

// A valid rect island: a 20 × 20 inner block inside a 60 × 60 boundary, cut in one level of 5. A
// gap of 20 on each side leaves room for tool 1.
void baseRD(RDRec& r) {
    r.InWidth = 20;
    r.InLength = 20;
    r.OutWidth = 60;
    r.OutLength = 60;
    r.Depth = 5;
    r.mfg.ToolNumber = 1;
    r.mfg.UpZ = 5;
    r.mfg.StepDepth = 5;
    r.mfg.StepWid = 50;
}

// A valid round island: inner radius 10 inside outer radius 40, a ring of 30 for tool 1's diameter
// of 6.
void baseOD(ODRec& r) {
    r.InRadius = 10;
    r.OutRadius = 40;
    r.Depth = 5;
    r.mfg.ToolNumber = 1;
    r.mfg.UpZ = 5;
    r.mfg.StepDepth = 5;
    r.mfg.StepWid = 50;
}

// Shared by drilling and tapping records; Pitch is set even where only tapping uses it.
template <class R> void baseHoles(R& r) {
    r.Depth = 5;
    r.ToolNumber = 1;
    r.UpZ = 5;
    r.ZDirFeed = 200;
    r.Pitch = 1.5;
}

// One table row: setup writes into the cleared workspace, messages is the exact list expected in
// order, and hasErrors says whether they block the program.
struct Case {
    const char* name;
    InsKind kind;
    std::function<void(Workspace&)> setup;
    Lines messages;
    bool hasErrors;
};

TEST_F(ValidateTest, MessagesByCase) {
    const Case cases[] = {
        {"rect pocket valid",
         kRectPocket,
         [](Workspace& w) { baseRP(w.rec<kRectPocket>(1)); },
         {},
         false},
        {"rect pocket width and length zero",
         kRectPocket,
         [](Workspace& w) {
             // Width and length 0 each bring their own message, and then both tool checks fail as
             // well, since a 6 wide tool fits in neither.
             baseRP(w.rec<kRectPocket>(1));
             w.rec<kRectPocket>(1).Width = 0;
             w.rec<kRectPocket>(1).Length = 0;
         },
         {" Width", " Length", " Tool > Width", " Tool > Length"},
         true},
        {"fillet and chamfer both set",
         kRectPocket,
         [](Workspace& w) {
             // Fillet and chamfer exclude each other: both set gives a single " Corner type"
             // message.
             baseRP(w.rec<kRectPocket>(1));
             w.rec<kRectPocket>(1).Fillet = 2;
             w.rec<kRectPocket>(1).Chamfer = 1;
         },
         {" Corner type"},
         true},
        {"fillet below the tool radius",
         kRectPocket,
         [](Workspace& w) {
             // A fillet of 1 is below tool 1's radius of 3.
             baseRP(w.rec<kRectPocket>(1));
             w.rec<kRectPocket>(1).Fillet = 1;
         },
         {" Fillet < Tool Radius"},
         true},
        {"chamfer above half the length",
         kRectPocket,
         [](Workspace& w) {
             // Chamfer 16 exceeds half the length, 30 / 2 = 15.
             baseRP(w.rec<kRectPocket>(1));
             w.rec<kRectPocket>(1).Chamfer = 16;
         },
         {" Chamfer"},
         true},
        {"tool radius 0",
         kRectPocket,
         [](Workspace& w) {
             // Tool 3 has radius 0; the message is only " Tool Radius", with no fit checks after
             // it.
             baseRP(w.rec<kRectPocket>(1));
             w.rec<kRectPocket>(1).mfg.ToolNumber = 3;
         },
         {" Tool Radius"},
         true},
        {"rotate 360 passes",
         kRectPocket,
         [](Workspace& w) {
             // The rotation range is inclusive at ±360, so -360 passes, while 360.5 and NaN both
             // fail.
             baseRP(w.rec<kRectPocket>(1));
             w.rec<kRectPocket>(1).Rotate = -360;
         },
         {},
         false},
        {"rotate 360.5",
         kRectPocket,
         [](Workspace& w) {
             baseRP(w.rec<kRectPocket>(1));
             w.rec<kRectPocket>(1).Rotate = 360.5;
         },
         {" Rotate"},
         true},
        {"rotate not a number",
         kRectPocket,
         [](Workspace& w) {
             baseRP(w.rec<kRectPocket>(1));
             w.rec<kRectPocket>(1).Rotate = std::numeric_limits<double>::quiet_NaN();
         },
         {" Rotate"},
         true},
        {"no room for the fine width",
         kRectPocket,
         [](Workspace& w) {
             // Width 8 minus the tool's 6 leaves 1 on each side; a fine width of 1 equals that and
             // is refused.
             baseRP(w.rec<kRectPocket>(1));
             w.rec<kRectPocket>(1).Width = 8;
             w.rec<kRectPocket>(1).mfg.FineWidth = 1;
         },
         {" No Space for Fine Width"},
         true},
        {"path count limit",
         kRectPocket,
         [](Workspace& w) {
             // Tool 2 (radius 0.5) at a 5% step and 0.1 deep levels over a 2000 square gives about
             // ten million path elements (worked out in EstimatesFollowTheKindFormulas).
             RPRec& r = w.rec<kRectPocket>(1);
             baseRP(r);
             r.Width = r.Length = 2000;
             r.mfg.ToolNumber = 2;
             r.mfg.StepWid = 5;
             r.mfg.StepDepth = 0.1;
         },
         {" Path Counts exceed limit"},
         true},
        {"face milling depth 0",
         kFaceMilling,
         [](Workspace& w) {
             // Face milling with only a size and a tool leaves depth, UpZ and StepDepth at 0, and
             // each is reported.
             FMRec& r = w.rec<kFaceMilling>(1);
             r.Width = 10;
             r.Length = 10;
             r.ToolNumber = 1;
         },
         {" Depth", " Z Upper", " StepDepth"},
         true},
        {"round pocket tool larger than the radius",
         kRoundPocket,
         [](Workspace& w) {
             // Radius 2 is smaller than tool 1's radius of 3.
             OPRec& r = w.rec<kRoundPocket>(1);
             r.Radius = 2;
             r.Depth = 1;
             r.mfg.ToolNumber = 1;
             r.mfg.UpZ = 1;
         },
         {" Tool > Radius"},
         true},
        {"polygon pocket inner radius decides the fit",
         kPolygonPocket,
         [](Workspace& w) {
             PPRec& r = w.rec<kPolygonPocket>(1);
             r.NSided = 4;
             r.Circle = 1; // Radius 4 is the circumradius: inner radius 2.83 < 3
             r.Radius = 4;
             r.Depth = 1;
             r.mfg.ToolNumber = 1;
             r.mfg.UpZ = 1;
         },
         {" Tool > Radius"},
         true},
        {"round island gap",
         kRoundIsland,
         [](Workspace& w) {
             // Outer radius 12 leaves a ring of 2 around inner radius 10. The proposal on its own
             // line is 10 + 4 · 3 = 22, room for the tool on both sides.
             baseOD(w.rec<kRoundIsland>(1));
             w.rec<kRoundIsland>(1).OutRadius = 12;
         },
         {" Tool > R Dir Gap", "(minOutRadius:22)"},
         true},
        {"round island without a tool skips the gap test",
         kRoundIsland,
         [](Workspace& w) {
             // With the radius-0 tool only " Tool Radius" is reported; there is no gap message and
             // no proposal.
             baseOD(w.rec<kRoundIsland>(1));
             w.rec<kRoundIsland>(1).OutRadius = 12;
             w.rec<kRoundIsland>(1).mfg.ToolNumber = 3;
         },
         {" Tool Radius"},
         true},
        {"rect island X gap",
         kRectIsland,
         [](Workspace& w) {
             // Inner 46.5 + 4 · 3 = 58.5 exceeds outer width 50. The length of 60 still fits, so
             // only X is reported.
             baseRD(w.rec<kRectIsland>(1));
             w.rec<kRectIsland>(1).InWidth = 46.5;
             w.rec<kRectIsland>(1).OutWidth = 50;
         },
         {" Tool > X Dir Gap", "(minOutWidth:58.5)"},
         true},
        {"rect island both gaps and corner",
         kRectIsland,
         [](Workspace& w) {
             // Both gaps fail around the 20 × 20 inner block and each proposes 20 + 12 = 32; the
             // fillet message comes before the gap messages.
             RDRec& r = w.rec<kRectIsland>(1);
             baseRD(r);
             r.OutWidth = 22;
             r.OutLength = 21;
             r.Fillet = 11; // above half the island
         },
         {" Fillet", " Tool > X Dir Gap", "(minOutWidth:32)", " Tool > Y Dir Gap",
          "(minOutLength:32)"},
         true},
        {"rect island boundary beyond the largest size",
         kRectIsland,
         [](Workspace& w) {
             // At these sizes the only message is " Inner > Outer", with no gap message or
             // proposal.
             baseRD(w.rec<kRectIsland>(1));
             w.rec<kRectIsland>(1).InWidth = 99990;
             w.rec<kRectIsland>(1).OutWidth = 99995;
         },
         {" Inner > Outer"},
         true},
        {"rect side removal width",
         kRectSide,
         [](Workspace& w) {
             // In SideMode 1 a removal width of 5 is refused on this 40 × 10 side.
             RSRec& r = w.rec<kRectSide>(1);
             r.Width = 40;
             r.Length = 10;
             r.Depth = 2;
             r.mfg.ToolNumber = 1;
             r.mfg.UpZ = 2;
             r.mfg.SideMode = 1;
             r.mfg.RemovalW = 5;
             r.mfg.StepWid = 50;
         },
         {" Removal Width"},
         true},
        {"round side removal width zero",
         kRoundSide,
         [](Workspace& w) {
             // RemovalW is left at 0 and refused.
             OSRec& r = w.rec<kRoundSide>(1);
             r.Radius = 20;
             r.Depth = 2;
             r.mfg.ToolNumber = 1;
             r.mfg.UpZ = 2;
         },
         {" Removal Width"},
         true},
        {"line drilling holes on one spot",
         kLineDrilling,
         [](Workspace& w) {
             // Three holes with DeltaX and DeltaY both 0 land on one spot.
             baseHoles(w.rec<kLineDrilling>(1));
             w.rec<kLineDrilling>(1).Count = 3;
         },
         {" Delta XY"},
         true},
        {"line drilling single hole needs no spacing",
         kLineDrilling,
         [](Workspace& w) { baseHoles(w.rec<kLineDrilling>(1)); },
         {},
         false},
        {"matrix 25 x 21 holes",
         kMatrixDrilling,
         [](Workspace& w) {
             // 25 × 21 = 525 holes exceed the limit of 500; the next case, 25 × 20 = 500, passes,
             // so the limit is inclusive.
             MDrRec& r = w.rec<kMatrixDrilling>(1);
             baseHoles(r);
             r.CountX = 25;
             r.CountY = 21;
             r.DeltaX = r.DeltaY = 5;
         },
         {" Hole Counts exceed limit"},
         true},
        {"matrix 25 x 20 holes",
         kMatrixDrilling,
         [](Workspace& w) {
             MDrRec& r = w.rec<kMatrixDrilling>(1);
             baseHoles(r);
             r.CountX = 25;
             r.CountY = 20;
             r.DeltaX = r.DeltaY = 5;
         },
         {},
         false},
        {"matrix counts whose product overflows 32 bits",
         kMatrixDrilling,
         [](Workspace& w) {
             // 65536 × 65536 is 2^32, which a 32-bit product would wrap to 0; the count is still
             // refused.
             MDrRec& r = w.rec<kMatrixDrilling>(1);
             baseHoles(r);
             r.CountX = r.CountY = 65536;
             r.DeltaX = r.DeltaY = 5;
         },
         {" Hole Counts exceed limit"},
         true},
        {"simple drilling depth 0",
         kLineDrilling,
         [](Workspace& w) {
             // In simple mode a zero depth gives one message; the peck case below adds StepDepth.
             baseHoles(w.rec<kLineDrilling>(1));
             w.rec<kLineDrilling>(1).Depth = 0;
         },
         {" Depth"},
         true},
        {"peck drilling depth 0",
         kLineDrilling,
         [](Workspace& w) {
             baseHoles(w.rec<kLineDrilling>(1));
             w.rec<kLineDrilling>(1).Depth = 0;
             w.rec<kLineDrilling>(1).HoleMode = kHolePeck;
         },
         {" Depth", " StepDepth"},
         true},
        {"drilling plunge feed below 1",
         kLineDrilling,
         [](Workspace& w) {
             // A plunge feed of 0.5 is under the minimum of 1.
             baseHoles(w.rec<kLineDrilling>(1));
             w.rec<kLineDrilling>(1).ZDirFeed = 0.5;
         },
         {" Z Feed < 1"},
         true},
        {"tapping pitch 0 (feed not checked)",
         kLineTapping,
         [](Workspace& w) {
             // Tapping ignores ZDirFeed, so the 0.5 feed that drilling refuses brings no message;
             // only the zero pitch is reported.
             baseHoles(w.rec<kLineTapping>(1));
             w.rec<kLineTapping>(1).Pitch = 0;
             w.rec<kLineTapping>(1).ZDirFeed = 0.5;
             w.rec<kLineTapping>(1).HoleMode = kTapSimpleR;
         },
         {" Pitch"},
         true},
        {"fresh tapping record keeps a drilling code",
         kMatrixTapping,
         [](Workspace& w) {
             // The hole mode has to match the record: a drilling code on a tapping record and a
             // tapping code on a drilling record are both refused.
             MTpRec& r = w.rec<kMatrixTapping>(1);
             baseHoles(r);
             r.Pitch = 1.5;
             r.HoleMode = kHoleSimple;
         },
         {" Hole Mode"},
         true},
        {"drilling record with a tapping code",
         kLineDrilling,
         [](Workspace& w) {
             baseHoles(w.rec<kLineDrilling>(1));
             w.rec<kLineDrilling>(1).HoleMode = kTapSimpleR;
         },
         {" Hole Mode"},
         true},
        {"arc angles beyond a turn",
         kArcDrilling,
         [](Workspace& w) {
             // StartAng 361 and DeltaAng -400 each pass one turn and each get a message.
             ADrRec& r = w.rec<kArcDrilling>(1);
             baseHoles(r);
             r.Radius = 10;
             r.StartAng = 361;
             r.DeltaAng = -400;
         },
         {" Start Angle", " Delta Angle"},
         true},
        {"circular pattern with zero ring step",
         kCircularTapping,
         [](Workspace& w) {
             // Start R 0 and the uncleared Delta R of 0 are refused, and Count 2 with NParts 300
             // is over the hole limit too.
             CTpRec& r = w.rec<kCircularTapping>(1);
             baseHoles(r);
             r.HoleMode = kTapPeckL;
             r.StartR = 0;
             r.Count = 2;
             r.NParts = 300;
         },
         {" Start R", " Delta R", " Hole Counts exceed limit"},
         true},
        {"irregular drilling with an empty list",
         kIrregularDrilling,
         [](Workspace& w) { baseHoles(w.rec<kIrregularDrilling>(1)); },
         {},
         false},
        {"contour engraving without points",
         kContourEngraving,
         [](Workspace& w) {
             // With no points, only the point count is reported.
             CCRec& r = w.rec<kContourEngraving>(1);
             r.Depth = 0.2;
             r.UpZ = 2;
             r.ToolNumber = 2;
         },
         {" Too few contour points"},
         true},
        {"text engraving checks",
         kTextEngraving,
         [](Workspace& w) {
             // With depth and UpZ left at 0, tool 3 of radius 0 and rotation 720, four messages
             // come in this order: Depth, Rotate, Tool Radius, Z Upper.
             SCRec& r = w.rec<kTextEngraving>(1);
             r.ToolNumber = 3;
             r.Rotate = 720;
         },
         {" Depth", " Rotate", " Tool Radius", " Z Upper"},
         true},
    };
    // SetUp is called again for each row so every case starts from a cleared workspace and the
    // fixed tool table.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.setup(*ws);
        const CheckResult res = check(c.kind);
        EXPECT_EQ(res.messages, c.messages);
        EXPECT_EQ(res.hasErrors, c.hasErrors);
        // Errors never come with a program; a valid object always has one.
        EXPECT_EQ(res.ncLines.empty(), c.hasErrors);
    }
}

// The hint under a message names the value that would pass: set to it, the
// message goes; one step of the last decimal further, it comes back. Only
// messages a computed limit refused have one, and it follows the unit.
TEST_F(ValidateTest, HintsNameTheValueThatPasses) {
    using Set = std::function<void(Workspace&, double)>;
    // Each row names the message and the hint it should carry, a setter for the value the hint is
    // about, the value that passes and the value one step beyond it that is refused again.
    const struct {
        const char* name;
        InsKind kind;
        bool inch;
        std::function<void(Workspace&)> setup;
        const char* message;
        const char* hint;
        Set set;        // changes the value the hint is about
        double passing; // the value the hint names
        double refused; // one step of the last decimal beyond it
    } rows[] = {
        {"fillet above half the length", kRectPocket, false,
         [](Workspace& w) { baseRP(w.rec<kRectPocket>(1)), w.rec<kRectPocket>(1).Fillet = 20; },
         " Fillet", "   largest: 15",
         [](Workspace& w, double v) { w.rec<kRectPocket>(1).Fillet = v; }, 15, 15.001},
        {"fillet below the tool radius", kRectPocket, false,
         [](Workspace& w) { baseRP(w.rec<kRectPocket>(1)), w.rec<kRectPocket>(1).Fillet = 1; },
         " Fillet < Tool Radius", "   smallest: 3, or 0",
         [](Workspace& w, double v) { w.rec<kRectPocket>(1).Fillet = v; }, 3, 2.999},
        {"chamfer in inch", kRectPocket, true,
         [](Workspace& w) {
             w.toolRadii[0] = 1000; // 0.1 in
             RPRec& r = w.rec<kRectPocket>(1);
             baseRP(r);
             r.Width = 1.0;
             r.Length = 0.75;
             r.Depth = 0.2;
             r.mfg.StepDepth = 0.1;
             r.mfg.UpZ = 0.2;
             r.Chamfer = 0.5;
         },
         " Chamfer", "   largest: 0.375",
         [](Workspace& w, double v) { w.rec<kRectPocket>(1).Chamfer = v; }, 0.375, 0.3751},
        {"tool wider than the pocket", kRectPocket, false,
         [](Workspace& w) { baseRP(w.rec<kRectPocket>(1)), w.rec<kRectPocket>(1).Width = 5; },
         " Tool > Width", "   smallest for this tool: 6; largest tool radius: 2.5",
         [](Workspace& w, double v) { w.rec<kRectPocket>(1).Width = v; }, 6, 5.999},
        {"the same, the tool's side", kRectPocket, false,
         [](Workspace& w) { baseRP(w.rec<kRectPocket>(1)), w.rec<kRectPocket>(1).Width = 5; },
         " Tool > Width", "   smallest for this tool: 6; largest tool radius: 2.5",
         [](Workspace& w, double v) {
             // The setter converts a radius in mm to the table's thousandths, 2.5 → 2500. That is
             // half the width of 5, so 2.5 passes and 2.501 does not.
             w.toolRadii[0] = static_cast<std::int32_t>(std::lround(v * 1000));
         },
         2.5, 2.501},
        {"no room for the finishing allowance", kRectPocket, false,
         [](Workspace& w) {
             // Length 12 minus tool 6 leaves 3 on each side, and the fine width must stay below
             // that: 2.999 passes and 3 is refused.
             baseRP(w.rec<kRectPocket>(1));
             w.rec<kRectPocket>(1).Length = 12; // 6 wide for the tool, 3 on each side
             w.rec<kRectPocket>(1).mfg.FineWidth = 3;
         },
         " No Space for Fine Width", "   largest Fine Width: 2.999",
         [](Workspace& w, double v) { w.rec<kRectPocket>(1).mfg.FineWidth = v; }, 2.999, 3},
        {"polygon circumradius too small for the tool", kPolygonPocket, false,
         [](Workspace& w) {
             // A square with circumradius 4 has inner radius 4 · cos 45° ≈ 2.828, the largest tool
             // radius the hint names. Tool radius 3 needs circumradius 3 / cos 45° ≈ 4.2426,
             // printed as 4.243.
             PPRec& r = w.rec<kPolygonPocket>(1);
             r.NSided = 4;
             r.Circle = 1;
             r.Radius = 4;
             r.Depth = 5;
             r.mfg.ToolNumber = 1;
             r.mfg.UpZ = 5;
             r.mfg.StepDepth = 5;
             r.mfg.StepWid = 50;
         },
         " Tool > Radius", "   smallest for this tool: 4.243; largest tool radius: 2.828",
         [](Workspace& w, double v) { w.rec<kPolygonPocket>(1).Radius = v; }, 4.243, 4.242},
        {"rotation beyond a turn", kRectPocket, false,
         [](Workspace& w) { baseRP(w.rec<kRectPocket>(1)), w.rec<kRectPocket>(1).Rotate = 400; },
         " Rotate", "   allowed: -360 to 360",
         [](Workspace& w, double v) { w.rec<kRectPocket>(1).Rotate = v; }, 360, 360.001},
        {"band as wide as the round side's radius", kRoundSide, false,
         [](Workspace& w) {
             // The band must be narrower than the radius 10: 9.999 passes and 10 is refused.
             OSRec& r = w.rec<kRoundSide>(1);
             r.Radius = 10;
             r.Depth = 5;
             r.mfg.ToolNumber = 2;
             r.mfg.UpZ = 5;
             r.mfg.StepDepth = 5;
             r.mfg.StepWid = 50;
             r.mfg.SideMode = 1;
             r.mfg.RemovalW = 12;
         },
         " Removal Width", "   largest: 9.999",
         [](Workspace& w, double v) { w.rec<kRoundSide>(1).mfg.RemovalW = v; }, 9.999, 10},
        {"tapping pitch that prints as zero", kLineTapping, false,
         [](Workspace& w) {
             // 0.0004 prints as 0.000 with three decimals and is refused; 0.001 is the smallest
             // value that passes.
             baseHoles(w.rec<kLineTapping>(1));
             w.rec<kLineTapping>(1).Pitch = 0;
             w.rec<kLineTapping>(1).HoleMode = kTapSimpleR;
         },
         " Pitch", "   smallest: 0.001",
         [](Workspace& w, double v) { w.rec<kLineTapping>(1).Pitch = v; }, 0.001, 0.0004},
        {"too many holes", kLineDrilling, false,
         [](Workspace& w) {
             // The hint gives both the limit and the current count; 500 holes pass and 501 do not.
             baseHoles(w.rec<kLineDrilling>(1));
             w.rec<kLineDrilling>(1).Count = 600;
             w.rec<kLineDrilling>(1).DeltaX = 1;
         },
         " Hole Counts exceed limit", "   at most 500 holes, now 600",
         [](Workspace& w, double v) {
             w.rec<kLineDrilling>(1).Count = static_cast<std::int32_t>(v);
         },
         500, 501},
    };
    // Each row runs from a cleared workspace in its unit. After finding the hint, it sets the
    // passing value and the refused value in turn; check re-sanitizes the record each time.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        ws->unitInch = r.inch ? 1 : 0;
        r.setup(*ws);
        const auto found = [&](const CheckResult& res) {
            return std::find(res.messages.begin(), res.messages.end(), r.message) !=
                   res.messages.end();
        };
        const CheckResult res = check(r.kind);
        // Hints run parallel to messages, one entry per message, with an empty string where there
        // is none.
        ASSERT_EQ(res.hints.size(), res.messages.size());
        const auto at = std::find(res.messages.begin(), res.messages.end(), r.message);
        ASSERT_NE(at, res.messages.end());
        EXPECT_EQ(res.hints[static_cast<std::size_t>(at - res.messages.begin())], r.hint);

        r.set(*ws, r.passing);
        EXPECT_FALSE(found(check(r.kind))) << "at " << r.passing;
        r.set(*ws, r.refused);
        EXPECT_TRUE(found(check(r.kind))) << "at " << r.refused;
    }
}

// A message that only asks for a value above 0 has no hint; the island gap
// keeps its proposal line and gains none. The dialog lines put every hint
// under its message.
TEST_F(ValidateTest, HintsOnlyWhereALimitRefused) {
    // Width 0 only asks for a value above 0 and gets an empty hint. Fillet 20 gets largest 0, half
    // of the zero width. The tool message names only the smallest width, with no largest tool
    // radius.
    RPRec& rp = ws->rec<kRectPocket>(1);
    baseRP(rp);
    rp.Width = 0;
    rp.Fillet = 20;
    const CheckResult res = check(kRectPocket);
    ASSERT_EQ(res.messages, (Lines{" Width", " Fillet", " Tool > Width"}));
    EXPECT_EQ(res.hints, (Lines{"", "   largest: 0", "   smallest for this tool: 6"}));
    // withHints puts each non-empty hint right after its message and drops the empty ones.
    EXPECT_EQ(withHints(res.messages, res.hints),
              (Lines{" Width", " Fillet", "   largest: 0", " Tool > Width",
                     "   smallest for this tool: 6"}));

    // The gap message and its proposal line both carry empty hints.
    ODRec& od = ws->rec<kRoundIsland>(1);
    baseOD(od);
    od.OutRadius = 12;
    const CheckResult gap = check(kRoundIsland);
    EXPECT_EQ(gap.messages, (Lines{" Tool > R Dir Gap", "(minOutRadius:22)"}));
    EXPECT_EQ(gap.hints, (Lines{"", ""}));

    // The lookup reaches the hint templates as well.
    rp.Width = 40;
    // Width 40 leaves only the fillet fault; the lookup wraps the hint text as well as the
    // message.
    sanitizeRecord(*ws, kRectPocket, 1);
    const CheckResult marked =
        checkObject(kRectPocket, 1, *ws, *sd, kSingleObject,
                    [](const char* s) { return "<" + std::string(s) + ">"; });
    EXPECT_EQ(marked.messages, Lines{"< Fillet>"});
    EXPECT_EQ(marked.hints, Lines{"<   largest: 15>"});
}

// The tap's feed word is its pitch with the unit's decimals: a pitch that
// would print as zero is refused, and every accepted one prints above zero.
TEST_F(ValidateTest, TappingFeedThatPrintsAsZeroIsRefused) {
    // The pitch rounds to three decimals in mm and four in inch: 0.0004 and 0.00049 print 0.000
    // and are refused, 0.0006 prints 0.001 and passes; in inch the cut lies between 0.00004 and
    // 0.00006.
    const struct {
        const char* name;
        bool inch;
        double pitch;
        bool refused;
    } rows[] = {
        {"mm 0.0004 prints F0.000", false, 0.0004, true},
        {"mm 0.00049 prints F0.000", false, 0.00049, true},
        {"mm 0.0006 prints F0.001", false, 0.0006, false},
        {"mm 0.001", false, 0.001, false},
        {"inch 0.00004 prints F0.0000", true, 0.00004, true},
        {"inch 0.00006 prints F0.0001", true, 0.00006, false},
        {"inch 0.0004: fine in inch", true, 0.0004, false},
        {"mm 1.5", false, 1.5, false},
    };
    for (const auto& row : rows) {
        for (InsKind kind : {kLineTapping, kMatrixTapping}) {
            SCOPED_TRACE(testing::Message() << row.name << ", kind " << kind);
            SetUp();
            ws->unitInch = row.inch ? 1 : 0;
            // A generic lambda serves both record types. The line record uses simple right-hand
            // and the matrix record peck left-hand, so both G84 and G74 lines are read.
            auto setUpTap = [&](auto& r, std::int32_t mode) {
                baseHoles(r);
                r.Pitch = row.pitch;
                r.HoleMode = mode;
            };
            if (kind == kLineTapping)
                setUpTap(ws->rec<kLineTapping>(1), kTapSimpleR);
            else
                setUpTap(ws->rec<kMatrixTapping>(1), kTapPeckL);
            const CheckResult res = check(kind);
            if (row.refused) {
                EXPECT_EQ(res.messages, Lines{" Pitch"});
                EXPECT_TRUE(res.hasErrors);
                EXPECT_TRUE(res.ncLines.empty());
                continue;
            }
            EXPECT_TRUE(res.messages.empty());
            // The cycle definition's F word, read back as a number.
            double feed = -1;
            // The feed is the number after " F" on the cycle definition line, which stod reads up
            // to its end.
            for (const std::string& l : res.ncLines)
                if ((l.rfind("G74 ", 0) == 0 || l.rfind("G84 ", 0) == 0) &&
                    l.find(" F") != std::string::npos)
                    feed = std::stod(l.substr(l.find(" F") + 2));
            EXPECT_GT(feed, 0);
        }
    }
}

TEST_F(ValidateTest, EstimatesFollowTheKindFormulas) {
    RPRec& rp = ws->rec<kRectPocket>(1);
    baseRP(rp);
    rp.Width = rp.Length = 2000;
    rp.mfg.ToolNumber = 2;
    rp.mfg.StepWid = 5;
    rp.mfg.StepDepth = 0.1;
    const CheckResult big = check(kRectPocket);
    // Tool 2 has diameter 1, so a 5% step is 0.05. (1000 − 0.5) / 0.05 passes across the half
    // width, times 5 elements with sharp corners, times 100 levels of 0.1 in depth 10, gives about
    // 9.995 million.
    EXPECT_NEAR(big.pathEstimate, (1000 - 0.5) / 0.05 * 5 * 100, 1e-3);

    rp.Fillet = 5; // rounded corners: factor 9
    rp.mfg.StepDepth = 10;
    rp.mfg.ToolNumber = 1;
    rp.mfg.StepWid = 50;
    sanitizeRecord(*ws, kRectPocket, 1);
    // Tool 1 at 50% steps 3: (1000 − 3) / 3 ≈ 332.3 passes, times 9 for rounded corners, times one
    // level of 10.
    EXPECT_NEAR(estimatePaths(kRectPocket, 1, &rp, *ws, *sd), (1000 - 3) / 3.0 * 9 * 1, 1e-6);

    OPRec& op = ws->rec<kRoundPocket>(1);
    op.Radius = 20;
    op.Depth = 6;
    op.mfg.ToolNumber = 1;
    op.mfg.StepWid = 50;
    op.mfg.StepDepth = 2;
    // Radius 20 with tool radius 3 gives the 14, divided by the step of 3, times 3 elements, times
    // 6 / 2 = 3 levels: 42.
    EXPECT_NEAR(estimatePaths(kRoundPocket, 1, &op, *ws, *sd), 14 / 3.0 * 3 * 3, 1e-9);
    op.mfg.StepDepth = 0; // no levels: no estimate rather than a division by zero
    EXPECT_EQ(estimatePaths(kRoundPocket, 1, &op, *ws, *sd), 0);
    // A step of nanometres is millions of levels, not none.
    op.mfg.StepDepth = 0.000009;
    // 6 / 0.000009 ≈ 666,667 levels gives about 9.33 million elements, at or over kPathCountLimit,
    // so a tiny step is still refused by the count.
    EXPECT_NEAR(estimatePaths(kRoundPocket, 1, &op, *ws, *sd), 14 / 3.0 * 3 * (op.Depth / 0.000009),
                1e-3);
    EXPECT_GE(estimatePaths(kRoundPocket, 1, &op, *ws, *sd), kPathCountLimit);

    FMRec& fm = ws->rec<kFaceMilling>(1);
    fm.Width = 90;
    fm.Length = 30;
    fm.Depth = 1;
    fm.StepDepth = 0.5;
    fm.ToolNumber = 1;
    fm.StepWid = 50;
    fm.FaceMode = kBiDirY; // odd mode runs across the width
    // Width 90 with a 3 step gives 30 passes, times 2 levels of 0.5; the single X mode uses the
    // length of 30 instead: 10 × 2.
    EXPECT_NEAR(estimatePaths(kFaceMilling, 1, &fm, *ws, *sd), 90 / 3.0 * 2, 1e-9);
    fm.FaceMode = kSglDirX;
    EXPECT_NEAR(estimatePaths(kFaceMilling, 1, &fm, *ws, *sd), 30 / 3.0 * 2, 1e-9);

    // Contour Pocket: scan lines per Y step, rounded up segment by segment,
    // ten elements each.
    CPRec& cp = ws->rec<kContourPocket>(1);
    cp.Depth = 4;
    cp.mfg.StepDepth = 2;
    cp.mfg.ToolNumber = 1;
    cp.mfg.StepWid = 50;
    PntList& l = sd->list(kContourPocket, 1);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}, {0.0, 0.0}}) {
        CntrPnt p;
        p.posX = x;
        p.posY = y;
        l.push_back(p);
    }
    // With a step of 3, each vertical side of the 10 square rises 10 and counts ceil(10 / 3) = 4
    // lines, so 8 lines × 10 elements × 2 levels = 160.
    EXPECT_NEAR(estimatePaths(kContourPocket, 1, &cp, *ws, *sd), 10 * (4 + 4) * 2, 1e-9);
    // Segments that each rise less than a step count one line each: a side
    // drawn as ten short pieces cannot vanish from the estimate.
    l.clear();
    for (int k = 0; k <= 10; ++k)
        l.push_back(cntrPnt(10, k));
    l.push_back(cntrPnt(0, 10));
    l.push_back(cntrPnt(0, 0));
    // The right side as ten rises of 1 counts 10 lines, plus 4 for the left side: 14 × 10 × 2 =
    // 280.
    EXPECT_NEAR(estimatePaths(kContourPocket, 1, &cp, *ws, *sd), 10 * (10 + 4) * 2, 1e-9);

    // Hole kinds have no estimate.
    EXPECT_EQ(estimatePaths(kLineDrilling, 1, &ws->rec<kLineDrilling>(1), *ws, *sd), 0);
}

// The proposal is rounded up to the unit's decimals (3 in mm, 4 in inch) with trailing zeros
// dropped, never in significant-digit form. A binary excess such as 0.1 + 0.2 or 3.0 · 4.1 does
// not push it up a step.
TEST(MinOuterFormat, UnitDecimalsRoundedUp) {
    const struct {
        double v;
        bool inch;
        const char* text;
    } cases[] = {
        {58.5, false, "58.5"},           {22, false, "22"},
        {45.12349, false, "45.124"},     // never below what fits
        {12345.678, false, "12345.678"}, // six significant digits would lose a place
        {1.23456, true, "1.2346"},       {0.1 + 0.2, false, "0.3"},
        {3.0 * 4.1, false, "12.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(formatMinOuter(c.v, c.inch), c.text);
    }
}

// Inch units print the proposal with four decimals.
TEST_F(ValidateTest, GapProposalInInch) {
    // 1.03 + 4 · 0.125 = 1.53, printed with trailing zeros dropped.
    ws->unitInch = 1;
    ws->toolRadii[0] = 1250; // 0.125 in
    ODRec& r = ws->rec<kRoundIsland>(1);
    r.InRadius = 1.03;
    r.OutRadius = 1.2;
    r.Depth = 0.2;
    r.mfg.ToolNumber = 1;
    r.mfg.UpZ = 0.1;
    const CheckResult res = check(kRoundIsland);
    EXPECT_EQ(res.messages, (Lines{" Tool > R Dir Gap", "(minOutRadius:1.53)"}));
}

TEST_F(ValidateTest, PolygonIslandGapsAndOutlines) {
    PDRec& r = ws->rec<kPolygonIsland>(1);
    r.NSided = 4;
    r.Circle = 1;
    // The failing width leaves the outline slots unfilled, as the assertion below checks.
    r.Radius = 10; // square with corners on the axes
    r.OutWidth = 30;
    r.OutLength = 40;
    r.Depth = 2;
    r.mfg.ToolNumber = 1;
    r.mfg.UpZ = 2;
    r.mfg.StepWid = 50;
    const CheckResult res = check(kPolygonIsland);
    // X: 4r + 2 * 10 = 32 > 30; Y: 32 fits in 40.
    EXPECT_EQ(res.messages, (Lines{" Tool > X Dir Gap", "(minOutWidth:32.001)"}));
    EXPECT_TRUE(sd->pdOutline[0][0].empty()); // not rebuilt when the checks fail

    // With a 40 wide boundary both directions fit and check rebuilds the outlines. The polygon is
    // five points, the first kPntInit, then lines starting at (0,10), closing back on the first.
    // The 40 × 40 rectangle is centred on the origin from (−20,−20) and also closes with a line.
    r.OutWidth = 40;
    check(kPolygonIsland);
    const PntList& poly = sd->pdOutline[0][0];
    const PntList& rect = sd->pdOutline[0][1];
    ASSERT_EQ(poly.size(), 5u);
    EXPECT_EQ(poly[0].pntType, kPntInit);
    EXPECT_EQ(poly[1].pntType, kPntLine);
    EXPECT_NEAR(poly[1].posX, 0, 1e-12);
    EXPECT_NEAR(poly[1].posY, 10, 1e-12);
    EXPECT_EQ(poly[4].posX, poly[0].posX);
    EXPECT_EQ(poly[4].posY, poly[0].posY);
    ASSERT_EQ(rect.size(), 5u);
    EXPECT_EQ(rect[0].posX, -20);
    EXPECT_EQ(rect[0].posY, -20);
    EXPECT_EQ(rect[2].posX, 20);
    EXPECT_EQ(rect[2].posY, 20);
    EXPECT_EQ(rect[4].posX, -20);
    EXPECT_EQ(rect[4].pntType, kPntLine);
}

// Where a computed size meets its limit the checks compare within the
// tolerance: a value at the limit only by rounding is at the limit, one past
// it by more than the tolerance is past it. Tool 1 has radius 3 (6 across).
TEST_F(ValidateTest, SizesMeetingTheirLimits) {
    // A square island standing on its corner (apothem 1.1, turned 45°) spans
    // 2.2 along X and Y; with the tool on both sides the boundary needs
    // 4 · 3 + 2.2 = 14.2, which the trigonometry gives as 14.200000000000001.
    auto squareIsland = [](double outWidth) {
        // OutLength is fixed at 14.2, which the Y check also meets only by rounding, so the width
        // alone decides each case.
        return [outWidth](Workspace& w) {
            PDRec& r = w.rec<kPolygonIsland>(1);
            r.NSided = 4;
            r.Circle = kCircleIn;
            r.Radius = 1.1;
            r.Rotate = 45;
            r.OutWidth = outWidth;
            r.OutLength = 14.2;
            r.Depth = 2;
            r.mfg.ToolNumber = 1;
            r.mfg.UpZ = 2;
            r.mfg.StepDepth = 2;
            r.mfg.StepWid = 50;
        };
    };
    auto rectPocketWidth = [](double width) {
        return [width](Workspace& w) {
            baseRP(w.rec<kRectPocket>(1));
            w.rec<kRectPocket>(1).Width = width;
        };
    };
    // Round Pocket of tool 1 with a finishing width of 2: the tool must stay
    // below Radius − 2.
    auto roundPocketRadius = [](double radius) {
        return [radius](Workspace& w) {
            OPRec& r = w.rec<kRoundPocket>(1);
            r.Radius = radius;
            r.Depth = 2;
            r.mfg.ToolNumber = 1;
            r.mfg.UpZ = 2;
            r.mfg.StepDepth = 2;
            r.mfg.StepWid = 50;
            r.mfg.FineWidth = 2;
            r.mfg.FineFeed = 100;
        };
    };
    // A value within the tolerance of its limit counts as at the limit, and one 2 · kTol past it
    // counts as past. The fine width test is strict: radius 5 − 2 = 3 equals the tool radius and
    // is refused, 5 + kTol / 2 is still refused, and 5 + 2 · kTol passes.
    const Case cases[] = {
        {"island gap at the limit by rounding", kPolygonIsland, squareIsland(14.2), {}, false},
        {"island gap past the limit",
         kPolygonIsland,
         squareIsland(14.2 - 2 * kTol),
         {" Tool > X Dir Gap", "(minOutWidth:14.201)"},
         true},
        {"tool as wide as the pocket", kRectPocket, rectPocketWidth(6), {}, false},
        {"tool wider than the pocket",
         kRectPocket,
         rectPocketWidth(6 - 2 * kTol),
         {" Tool > Width"},
         true},
        {"finishing reaches the tool",
         kRoundPocket,
         roundPocketRadius(5),
         {" No Space for Fine Width"},
         true},
        {"finishing within rounding of the tool",
         kRoundPocket,
         roundPocketRadius(5 + kTol / 2),
         {" No Space for Fine Width"},
         true},
        {"finishing leaves room", kRoundPocket, roundPocketRadius(5 + 2 * kTol), {}, false},
    };
    // Same loop as MessagesByCase: a fresh workspace per row, and errors come exactly when there
    // are no NC lines.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.setup(*ws);
        const CheckResult res = check(c.kind);
        EXPECT_EQ(res.messages, c.messages);
        EXPECT_EQ(res.hasErrors, c.hasErrors);
        EXPECT_EQ(res.ncLines.empty(), c.hasErrors);
    }
}

using testutil::square;

class ContourValidateTest : public ValidateTest {
  protected:
    // Runs the base setup, then readies object 1 of the contour pocket and the contour island;
    // each test supplies only the point lists.
    void SetUp() override {
        ValidateTest::SetUp();
        CPRec& cp = ws->rec<kContourPocket>(1);
        cp.Depth = 2;
        cp.mfg.ToolNumber = 1;
        cp.mfg.UpZ = 2;
        cp.mfg.StepWid = 50;
        CDRec& cd = ws->rec<kContourIsland>(1);
        cd.Depth = 2;
        cd.mfg.ToolNumber = 1;
        cd.mfg.UpZ = 2;
        cd.mfg.StepWid = 50;
    }
};

TEST_F(ContourValidateTest, SingleListFaults) {
    PntList& l = sd->list(kContourPocket, 1);
    l = square(0, 0, 10);
    // Cut to two points, the contour gets both the count message and the not-closed message.
    l.resize(2);
    CheckResult res = check(kContourPocket);
    EXPECT_EQ(res.messages, (Lines{" Too few contour points", " Contour is not closed"}));
    EXPECT_TRUE(res.hasErrors);

    // A figure eight crosses itself.
    l = square(0, 0, 10);
    std::swap(l[2], l[3]);
    // Both moved points become straight lines, so the crossing lies between line segments.
    l[2].pntType = l[3].pntType = kPntLine;
    res = check(kContourPocket);
    EXPECT_EQ(res.messages, (Lines{" Self-crossing contour"}));

    // A tight counter-clockwise arc at point 2 of a counter-clockwise contour.
    l = square(0, 0, 10);
    l[2].posX = 10;
    l[2].posY = 4;
    l[2].pntType = kPntCCW;
    l[2].radius = 2;
    // A copy of point 2 is inserted and moved to y = 10 as a line, so the contour still reaches
    // the corner. The counter-clockwise arc of radius 2 at point 2 is below tool radius 3 and is
    // reported with its index.
    l.insert(l.begin() + 3, l[2]);
    l[3].posY = 10;
    l[3].pntType = kPntLine;
    l[3].radius = 0;
    res = check(kContourPocket);
    EXPECT_EQ(res.messages, (Lines{" Tool > Cntr MinRadius #2"}));

    // Parameter errors come first and the contour steps still add theirs.
    ws->rec<kContourPocket>(1).Depth = 0;
    // Depth 0 adds Depth and StepDepth; the one-point list then adds only the count message, not
    // the closing one.
    l.resize(1);
    res = check(kContourPocket);
    EXPECT_EQ(res.messages, (Lines{" Depth", " StepDepth", " Too few contour points"}));
}

TEST_F(ContourValidateTest, ContourIslandInOutTests) {
    // Inner square pokes through the outer one.
    sd->list(kContourIsland, 1) = square(0, 0, 20);
    sd->inner(1) = square(15, 5, 10);
    CheckResult res = check(kContourIsland);
    ASSERT_FALSE(res.messages.empty());
    EXPECT_EQ(res.messages[0], " In-Out Cntr Crossed At:");
    // Inner segment 1 (y = 5, x 15..25) crosses outer segment 2 (x = 20).
    EXPECT_EQ(res.messages[1], "(Inner:P1, Outer:P2)");
    EXPECT_TRUE(res.hasErrors);

    // Inner square wholly outside: one line per inner point.
    sd->inner(1) = square(30, 30, 5);
    // All five inner points, the closing one included, are listed one per line.
    res = check(kContourIsland);
    EXPECT_EQ(res.messages, (Lines{" In-Out Cntr Crossed At:", "(Inner:P0)", "(Inner:P1)",
                                   "(Inner:P2)", "(Inner:P3)", "(Inner:P4)"}));

    // Faulty contours get their headings; the inner small radii are not listed.
    sd->inner(1) = square(5, 5, 5);
    // The open inner list and the two-point outer list each get a heading, inner first.
    sd->inner(1).pop_back();
    sd->list(kContourIsland, 1).resize(2);
    res = check(kContourIsland);
    ASSERT_GE(res.messages.size(), 5u);
    EXPECT_EQ((Lines(res.messages.begin(), res.messages.begin() + 5)),
              (Lines{" Inner Contour:", " Contour is not closed",
                     " Outer Contour:", " Too few contour points", " Contour is not closed"}));
}

// Single and schedule mode differ only in the end item; the item count stays the same.
TEST_F(ValidateTest, ProgramEndFollowsTheMode) {
    baseHoles(ws->rec<kLineDrilling>(1));
    const CheckResult single = check(kLineDrilling, kSingleObject);
    const CheckResult sched = check(kLineDrilling, kScheduleObject);
    ASSERT_FALSE(single.ncLines.empty());
    ASSERT_FALSE(sched.ncLines.empty());
    EXPECT_EQ(single.ncLines.front().substr(0, 15), "G90 \nG98 \nG94 \n");
    EXPECT_EQ(single.ncLines.back(), "\nM05 \nM30");
    EXPECT_EQ(sched.ncLines.back(), "M05");
    EXPECT_EQ(single.ncLines.size(), sched.ncLines.size());
}

TEST_F(ValidateTest, LookupAppliesToEverySourceText) {
    baseOD(ws->rec<kRoundIsland>(1));
    ws->rec<kRoundIsland>(1).OutRadius = 12;
    sanitizeRecord(*ws, kRoundIsland, 1);
    // A MsgLookup passed to checkObject maps every message text, the proposal line included.
    const MsgLookup upper = [](const char* s) {
        std::string t(s);
        for (char& c : t)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return t;
    };
    const CheckResult res = checkObject(kRoundIsland, 1, *ws, *sd, kSingleObject, upper);
    EXPECT_EQ(res.messages, (Lines{" TOOL > R DIR GAP", "(MINOUTRADIUS:22)"}));
}

// An island with a notch narrower than the tool: the notch points are a
// warning, the program is still made.
TEST_F(ContourValidateTest, IslandSlotPointsAreWarnings) {
    // The inner notch is 4 wide (x 28 to 32) and drops from y 30 to y 22, narrower than tool 1's
    // diameter of 6. Its points P4 to P6 are reported as a warning. In schedule mode the heading
    // starts with a newline, hasErrors stays false, and the milling header starts the lines.
    sd->list(kContourIsland, 1) = square(0, 0, 60);
    sd->list(kContourIsland, 1)[2].posY = sd->list(kContourIsland, 1)[3].posY = 40;
    PntList& in = sd->inner(1);
    in = testutil::lineList(
        {{20, 10}, {40, 10}, {40, 30}, {32, 30}, {32, 22}, {28, 22}, {28, 30}, {20, 30}, {20, 10}});
    const CheckResult res = check(kContourIsland, kScheduleObject);
    EXPECT_EQ(res.messages, (Lines{"\n Inner Contour:", " ToolR > Cntr Slot At:", "   (P4)",
                                   "   (P5)", "   (P6)"}));
    EXPECT_FALSE(res.hasErrors);
    ASSERT_FALSE(res.ncLines.empty());
    EXPECT_EQ(res.ncLines.front().substr(0, 10), "G90 \nG94 \n");
    EXPECT_EQ(res.ncLines.back(), "M05");
}

// A side whose contour has a notch narrower than the tool: a warning with
// the notch's points, and the program.
TEST_F(ContourValidateTest, SideSlotPointsAreWarnings) {
    // The side's notch runs from x 20 to 24, down to y 30, 4 wide against a tool 6 wide; points P4
    // to P6 are listed, and the warning does not stop the program.
    CSRec& r = ws->rec<kContourSide>(1);
    r.Depth = 2;
    r.mfg.ToolNumber = 1;
    r.mfg.UpZ = 2;
    r.mfg.StepWid = 50;
    r.mfg.RemovalW = 5;
    PntList& l = sd->list(kContourSide, 1);
    l = testutil::lineList(
        {{0, 0}, {40, 0}, {40, 40}, {24, 40}, {24, 30}, {20, 30}, {20, 40}, {0, 40}, {0, 0}});
    const CheckResult res = check(kContourSide);
    EXPECT_EQ(res.messages, (Lines{" ToolR > Cntr Slot At:", "   (P4)", "   (P5)", "   (P6)"}));
    EXPECT_FALSE(res.hasErrors);
    EXPECT_FALSE(res.ncLines.empty());
}

} // namespace
} // namespace pralvex
