// Object programs: headers by kind, the end by the schedule flag, and whole
// programs of hole objects as golden text.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/sanitize.h"
#include "nc/program.h"

namespace pralvex {
namespace {

using Items = std::vector<std::string>;

// Checks the NC text the program builder emits for single objects: the header picked by object
// kind, the program end picked by the schedule flag, and whole item lists for configured hole
// objects, compared as golden text. The ProgramTest fixture gives each test a cleared Workspace
// and an empty SideData. Each test fills a record through ws->rec<K>(n), sanitizes it and calls
// buildObjectProgram, whose items run from the header to the end item. The helpers setUpTap and
// spindleAndCycle let one table drive every tapping pattern and compare only the spindle word and
// the cycle code.
TEST(ProgramHeader, Milling) {
    EXPECT_EQ(millingHeader({3, 12000, 0}),
              "G90 \nG94 \nM6,H3 \nS12000 \nM166\nT3 \nD3 \nH3 \nM3\n");
    EXPECT_EQ(millingHeader({10, 800, 1}),
              "G90 \nG94 \nM6,H10 \nS800 \nM166\nT10 \nD10 \nH10 \nM4\n");
}

// The speed word prints with six significant digits, so 1234567 becomes 1.23457e+06 while 999999
// still prints whole. The first 24 characters reach exactly to the end of "S999999": 5 + 5 + 7 +
// 7.
TEST(ProgramHeader, SixSignificantDigits) {
    EXPECT_EQ(millingHeader({1, 1234567, 0}),
              "G90 \nG94 \nM6,H1 \nS1.23457e+06 \nM166\nT1 \nD1 \nH1 \nM3\n");
    EXPECT_EQ(millingHeader({1, 999999, 0}).substr(0, 24), "G90 \nG94 \nM6,H1 \nS999999");
}

// Drilling and tapping headers both add G98 and differ only in G94 against G95. The loop checks
// every kind from 1 to 25 against the header its kind predicates select, so headerFor has to agree
// with isDrillingKind and isTappingKind for all of them.
TEST(ProgramHeader, FeedModeByKind) {
    const ToolCall tc{2, 1500, 0};
    const std::string drill = "G90 \nG98 \nG94 \nM6,H2 \nS1500 \nM166\nT2 \nD2 \nH2 \nM3\n";
    const std::string tap = "G90 \nG98 \nG95 \nM6,H2 \nS1500 \nM166\nT2 \nD2 \nH2 \nM3\n";
    EXPECT_EQ(holeHeader(tc, true), drill);
    EXPECT_EQ(holeHeader(tc, false), tap);
    for (InsKind k = 1; k <= 25; ++k) {
        SCOPED_TRACE(k);
        const std::string want = isDrillingKind(k)  ? drill
                                 : isTappingKind(k) ? tap
                                                    : millingHeader(tc);
        EXPECT_EQ(headerFor(k, tc), want);
    }
}

// Under a schedule the object ends with M05 alone; a single object also gets a blank line and M30.
TEST(ProgramEnd, BySchedule) {
    EXPECT_EQ(programEnd(true), "M05");
    EXPECT_EQ(programEnd(false), "\nM05 \nM30");
}

// SetUp runs clearWorkspace on the freshly made workspace before each test; side data starts
// empty.
class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override { clearWorkspace(*ws); }
    std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
    std::unique_ptr<SideData> sd = std::make_unique<SideData>();
};

// Two holes from X10, 10 apart: one item positions at the first hole, the G82 cycle line carries
// depth -5 and feed 100, then each hole follows as its own item with a lowercase x (10, then 10 +
// 10 = 20), and G00 Z5 lifts back to UpZ.
TEST_F(ProgramTest, LineDrillingGolden) {
    LDrRec& r = ws->rec<kLineDrilling>(2);
    r.OriginX = 10;
    r.DeltaX = 10;
    r.Count = 2;
    r.HoleMode = kHoleSimple;
    r.UpZ = 5;
    r.Depth = 5;
    r.ZDirFeed = 100;
    r.ToolNumber = 2;
    r.SpindleRPM = 1500;
    sanitize(r, *ws, kLineDrilling);
    const Items want = {
        "G90 \nG98 \nG94 \nM6,H2 \nS1500 \nM166\nT2 \nD2 \nH2 \nM3\n",
        "G00 Z5.000 ",
        "X10.000 Y0.000 ",
        "G82 Z-5.000 R0.000 P0.000 K0 F100",
        "x10.000 Y0.000",
        "x20.000 Y0.000",
        "G00 Z5.000 ",
        "\nM05 \nM30",
    };
    EXPECT_EQ(buildObjectProgram(kLineDrilling, 2, *ws, *sd, false), want);
}

// With InitialHeight set, the approach item is the G49 / G53 Z0 / G43 block instead of a G00 Z
// move. The peck right-hand mode prints G84 with Q4 from StepDepth, and F1.250 is the pitch. The 2
// × 2 matrix runs (5,5), (15,5), then the second row backwards: (15,15), (5,15).
TEST_F(ProgramTest, MatrixTappingGolden) {
    ws->InitialHeight = 1;
    MTpRec& r = ws->rec<kMatrixTapping>(1);
    r.OriginX = 5;
    r.OriginY = 5;
    r.DeltaX = 10;
    r.DeltaY = 10;
    r.CountX = 2;
    r.CountY = 2;
    r.UpZ = 10;
    r.Depth = 12;
    r.StepDepth = 4;
    r.HoleMode = kTapPeckR;
    r.Pitch = 1.25;
    r.ToolNumber = 4;
    r.SpindleRPM = 300;
    sanitize(r, *ws, kMatrixTapping);
    const Items want = {
        "G90 \nG98 \nG95 \nM6,H4 \nS300 \nM166\nT4 \nD4 \nH4 \nM3\n",
        "G49\nG53 Z0.000\nG43",
        "G00 X5.000 Y5.000 ",
        "G84 Z-12.000 R0.000 P0.000 Q4.000 K0 F1.250",
        "x5.000 Y5.000",
        "x15.000 Y5.000",
        "x15.000 Y15.000",
        "x5.000 Y15.000",
        "G00 Z10.000 ",
        "M05",
    };
    EXPECT_EQ(buildObjectProgram(kMatrixTapping, 1, *ws, *sd, true), want);
}

// Inch units print four decimals, so the cycle reads Z-0.5000 and F0.0500 from the pitch. The
// seven items are: header, approach, positioning, cycle, the single hole, retract and end.
TEST_F(ProgramTest, InchTappingPitch) {
    ws->unitInch = 1;
    LTpRec& r = ws->rec<kLineTapping>(3);
    r.Count = 1;
    r.UpZ = 0.2;
    r.Depth = 0.5;
    r.HoleMode = kTapSimpleL;
    r.Pitch = 0.05; // 20 threads per inch
    r.SpindleDir = 1;
    sanitize(r, *ws, kLineTapping);
    const Items got = buildObjectProgram(kLineTapping, 3, *ws, *sd, true);
    ASSERT_EQ(got.size(), 7u);
    // The header's last four characters hold its spindle word, so this checks M4 for the left-hand
    // simple tap.
    EXPECT_EQ(got[0].substr(got[0].size() - 4), "\nM4\n");
    EXPECT_EQ(got[3], "G74 Z-0.5000 R0.0000 P0.0000 K0 F0.0500");
}

// A tapping record of any pattern with one hole at the origin.
template <InsKind K>
void setUpTap(Workspace& ws, SideData& sd, std::int32_t mode, std::int32_t storedDir) {
    auto& r = ws.rec<K>(1);
    r.UpZ = 5;
    r.Depth = 8;
    r.StepDepth = 2;
    r.Pitch = 1.25;
    r.HoleMode = mode;
    r.SpindleDir = storedDir;
    // if constexpr lets one template name fields such as Radius, StartR or the point list only in
    // the instantiation whose kind owns them.
    if constexpr (K == kArcTapping) r.Radius = 10;
    if constexpr (K == kCircularTapping) r.StartR = 10;
    if constexpr (K == kIrregularTapping) sd.list(K, 1).assign(1, CntrPnt{});
    // The direction is written back after sanitizeRecord, so the builder sees the stored value
    // whatever sanitizing made of it.
    sanitizeRecord(ws, K, 1);
    r.SpindleDir = storedDir; // an old file may hold either value
}

// The spindle word the header ends with and the cycle's motion word.
std::pair<std::string, std::string> spindleAndCycle(const Items& prog) {
    std::string spindle, cycle;
    if (!prog.empty()) {
        const std::string& h = prog.front();
        // The header ends "\nM3\n" or "\nM4\n"; rfind finds that last "\nM" and the substr drops
        // both newlines, e.g. "...H2 \nM3\n" gives "M3". An empty program leaves spindle empty.
        const std::size_t m = h.rfind("\nM");
        if (m != std::string::npos) spindle = h.substr(m + 1, h.size() - m - 2);
    }
    // Any line starting with "G74 " or "G84 " sets the cycle to its first three characters; a
    // program with neither leaves it empty, and the comparison then fails.
    for (const std::string& l : prog)
        if (l.rfind("G74 ", 0) == 0 || l.rfind("G84 ", 0) == 0) cycle = l.substr(0, 3);
    return {spindle, cycle};
}

// Each row pairs a tapping mode with a stored SpindleDir of 0 or 1. The expected spindle word
// follows the cycle's hand, not the stored value: left-hand modes give M4 with G74, right-hand
// modes give M3 with G84. Every row runs over all five tapping patterns and both schedule
// settings.
TEST_F(ProgramTest, TappingSpindleTurnsTheWayTheCycleTaps) {
    const struct {
        const char* name;
        std::int32_t mode, storedDir;
        const char *spindle, *cycle;
    } rows[] = {
        {"SimpleL, stored CW", kTapSimpleL, 0, "M4", "G74"},
        {"SimpleL, stored CCW", kTapSimpleL, 1, "M4", "G74"},
        {"PeckL, stored CW", kTapPeckL, 0, "M4", "G74"},
        {"SimpleR, stored CW", kTapSimpleR, 0, "M3", "G84"},
        {"SimpleR, stored CCW", kTapSimpleR, 1, "M3", "G84"},
        {"PeckR, stored CCW", kTapPeckR, 1, "M3", "G84"},
    };
    using Setup = void (*)(Workspace&, SideData&, std::int32_t, std::int32_t);
    const std::pair<InsKind, Setup> kinds[] = {
        {kLineTapping, setUpTap<kLineTapping>},
        {kArcTapping, setUpTap<kArcTapping>},
        {kMatrixTapping, setUpTap<kMatrixTapping>},
        {kCircularTapping, setUpTap<kCircularTapping>},
        {kIrregularTapping, setUpTap<kIrregularTapping>},
    };
    for (const auto& row : rows) {
        for (const auto& [kind, setUp] : kinds) {
            SCOPED_TRACE(testing::Message() << row.name << ", kind " << kind);
            // Record 1 of the kind is rewritten on every pass, so each row starts from its own
            // mode and direction.
            setUp(*ws, *sd, row.mode, row.storedDir);
            for (bool schedule : {false, true}) {
                const auto [spindle, cycle] =
                    spindleAndCycle(buildObjectProgram(kind, 1, *ws, *sd, schedule));
                EXPECT_EQ(cycle, row.cycle);
                EXPECT_EQ(spindle, row.spindle);
            }
        }
    }
    // Drilling and milling keep the record's direction.
    ws->rec<kLineDrilling>(1).SpindleDir = 1;
    EXPECT_EQ(toolCallOf(kLineDrilling, ws->record(kLineDrilling, 1)).dir, 1);
    // Pocket records keep the direction inside their mfg block, and toolCallOf reads it from
    // there.
    ws->rec<kRectPocket>(1).mfg.SpindleDir = 1;
    EXPECT_EQ(toolCallOf(kRectPocket, ws->record(kRectPocket, 1)).dir, 1);
}

// With an empty list the program has just four items: header, approach, a bare Z item and end,
// with no cycle and no hole lines. With two points it has eight: header, approach, positioning at
// the first point, cycle, one x item per point, retract and end.
TEST_F(ProgramTest, IrregularUsesTheObjectsListAndSurvivesAnEmptyOne) {
    IDrRec& r = ws->rec<kIrregularDrilling>(4);
    r.UpZ = 2;
    r.Depth = 1;
    sanitize(r, *ws, kIrregularDrilling);
    const Items none = buildObjectProgram(kIrregularDrilling, 4, *ws, *sd, true);
    ASSERT_EQ(none.size(), 4u);
    EXPECT_EQ(none[1], "G00 Z2.000 ");
    EXPECT_EQ(none[2], "Z2.000 ");
    EXPECT_EQ(none[3], "M05");

    // The list is keyed by kind and object number 4, the same key buildObjectProgram is called
    // with.
    PntList& l = sd->list(kIrregularDrilling, 4);
    l.resize(2);
    l[0].posX = 1;
    l[1].posX = 2;
    l[1].posY = 3;
    const Items two = buildObjectProgram(kIrregularDrilling, 4, *ws, *sd, true);
    ASSERT_EQ(two.size(), 8u);
    EXPECT_EQ(two[2], "X1.000 Y0.000 ");
    EXPECT_EQ(two[4], "x1.000 Y0.000");
    EXPECT_EQ(two[5], "x2.000 Y3.000");
}

// The job's fields are compared as addresses, so they point into ws and sd rather than at copies.
// Kinds without a point list get nullptr.
TEST_F(ProgramTest, JobCarriesTheObjectsSideData) {
    ws->unitInch = 1;
    const PathJob island = makeObjectJob(kContourIsland, 2, *ws, *sd);
    EXPECT_EQ(island.params, ws->record(kContourIsland, 2));
    EXPECT_EQ(island.points, &sd->list(kContourIsland, 2));
    EXPECT_EQ(island.innerPoints, &sd->inner(2));
    EXPECT_EQ(island.inch, 1);
    const PathJob poly = makeObjectJob(kPolygonIsland, 3, *ws, *sd);
    // Polygon island object 3 uses pdOutline[2], so outline slots count from zero while object
    // numbers start at 1; slot [0] holds the polygon and slot [1] the rectangle.
    EXPECT_EQ(poly.outlinePoly, &sd->pdOutline[2][0]);
    EXPECT_EQ(poly.outlineRect, &sd->pdOutline[2][1]);
    EXPECT_EQ(poly.points, nullptr);
    EXPECT_EQ(makeObjectJob(kTextEngraving, 4, *ws, *sd).text, &sd->text(4));
    EXPECT_EQ(makeObjectJob(kContourSide, 1, *ws, *sd).points, &sd->list(kContourSide, 1));
    EXPECT_EQ(makeObjectJob(kRectPocket, 1, *ws, *sd).points, nullptr);
    // Irregular holes: the list follows the cycle the record asks for.
    ws->rec<kIrregularTapping>(1).HoleMode = kTapSimpleR;
    // After a tapping mode is set on the tapping record, or a peck mode on the drilling one, the
    // job still points at that object's own list.
    EXPECT_EQ(makeObjectJob(kIrregularTapping, 1, *ws, *sd).points,
              &sd->list(kIrregularTapping, 1));
    ws->rec<kIrregularDrilling>(1).HoleMode = kHolePeck;
    EXPECT_EQ(makeObjectJob(kIrregularDrilling, 1, *ws, *sd).points,
              &sd->list(kIrregularDrilling, 1));
}

// A material kind, object 0, object 5 of a cleared workspace and kind 26, just past the range the
// header test loops over, all give an empty item list.
TEST_F(ProgramTest, NoObjectNoProgram) {
    EXPECT_TRUE(buildObjectProgram(kMaterial, 1, *ws, *sd, false).empty());
    EXPECT_TRUE(buildObjectProgram(kLineDrilling, 0, *ws, *sd, false).empty());
    EXPECT_TRUE(buildObjectProgram(kLineDrilling, 5, *ws, *sd, false).empty());
    EXPECT_TRUE(buildObjectProgram(26, 1, *ws, *sd, false).empty());
}

} // namespace
} // namespace pralvex
