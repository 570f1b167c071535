// The contour checks shared by the validation and the contour editor: the
// faults of the lists, the path made only from usable lists, and the two
// message styles of one result.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "nc/contourlists.h"
#include "testutil.h"

namespace pralvex {
namespace {

using Lines = std::vector<std::string>;
using Points = std::vector<std::int32_t>;
using testutil::square;

// A square with an arc that turns with the contour and is tighter than a tool of radius 3,
// reported at point 2.
PntList squareWithTightArc() {
    return testutil::squareWithArc(kPntCCW);
}

// An island's inner contour with a notch 4 wide (points 4..6) that a tool of
// radius 3 cannot enter, inside an outer contour 60 × 40.
PntList notchedInner() {
    // Segments 4, 5 and 6 are the notch's right wall, floor and left wall, between x 28 and 32 and
    // down to y 22.
    return testutil::lineList(
        {{20, 10}, {40, 10}, {40, 30}, {32, 30}, {32, 22}, {28, 22}, {28, 30}, {20, 30}, {20, 10}});
}
PntList wideOuter() {
    // Raises the third and fourth points to y 40, making the outer contour 60 by 40.
    PntList l = square(0, 0, 60);
    l[2].posY = l[3].posY = 40;
    return l;
}

// Fixture that runs both steps as the validation does. checkContourLists checks the lists against
// a tool radius of 3, then generateContourPath builds the path from a PathJob that names the
// record and the lists. The pocket's Depth of 4 with StepDepth 2 gives two depth levels.
class ContourLists : public ::testing::Test {
  protected:
    void SetUp() override {
        clearWorkspace(*ws);
        ws->toolRadii[0] = 3000;
        cp.Depth = 4;
        cp.mfg.ToolNumber = 1;
        cp.mfg.StepDepth = 2;
        cp.mfg.StepWid = 50;
        cp.mfg.Feedrate = 1000;
        cd.Depth = 2;
        cd.mfg.ToolNumber = 1;
        cd.mfg.StepDepth = 2;
        cd.mfg.StepWid = 50;
    }
    // Both steps on a pocket's list.
    ContourListsResult pocket(const PntList& l, ContourPass pass) {
        // The path step takes the check's result and fills in its path fields; the job keeps only
        // a pointer to l.
        ContourListsResult c = checkContourLists(kContourPocket, l, {}, 3, false);
        PathJob job(*ws, kContourPocket, &cp);
        job.points = &l;
        generateContourPath(c, job, *ws, pass);
        return c;
    }
    ContourListsResult island(const PntList& outer, const PntList& inner) {
        ContourListsResult c = checkContourLists(kContourIsland, outer, inner, 3, false);
        PathJob job(*ws, kContourIsland, &cd);
        // The outer list is the job's main points and the inner list goes in innerPoints.
        job.points = &outer;
        job.innerPoints = &inner;
        generateContourPath(c, job, *ws, ContourPass::Program);
        return c;
    }
    std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
    CPRec cp{};
    CDRec cd{};
};

TEST_F(ContourLists, FaultsOfOneList) {
    PntList open = square(0, 0, 10);
    open.back().posY = 1;
    PntList eight = square(0, 0, 10);
    std::swap(eight[2], eight[3]);
    PntList twoPoints = square(0, 0, 10);
    twoPoints.resize(2);
    const struct {
        const char* name;
        InsKind kind;
        PntList list;
        bool tooFew, notClosed, selfCrossing;
        Points smallRadius;
    } cases[] = {
        {"pocket of one point", kContourPocket, {CntrPnt{}}, true, false, false, {}},
        {"open pocket", kContourPocket, open, false, true, false, {}},
        {"figure-eight side", kContourSide, eight, false, false, true, {}},
        {"arc tighter than the tool",
         kContourPocket,
         squareWithTightArc(),
         false,
         false,
         false,
         {2}},
        {"engraving of one point", kContourEngraving, {CntrPnt{}}, true, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ContourListsResult r = checkContourLists(c.kind, c.list, {}, 3, false);
        // Each faulty single list gives exactly one fault record with role Single. The record
        // carries the flags and the points of arcs tighter than the tool, and any such fault makes
        // the lists unusable.
        ASSERT_EQ(r.faults.size(), 1u);
        const ContourListFault& f = r.faults[0];
        EXPECT_EQ(f.role, ContourRole::Single);
        EXPECT_EQ(f.tooFew, c.tooFew);
        EXPECT_EQ(f.notClosed, c.notClosed);
        EXPECT_EQ(f.selfCrossing, c.selfCrossing);
        EXPECT_EQ(f.smallRadiusPoints, c.smallRadius);
        EXPECT_FALSE(r.listsUsable());
    }
    // An engraving follows any line of two points or more, open or not.
    EXPECT_TRUE(checkContourLists(kContourEngraving, twoPoints, {}, 3, false).listsUsable());
    EXPECT_TRUE(checkContourLists(kContourEngraving, open, {}, 3, false).listsUsable());
    // The pocket's orientation comes from its contour.
    PntList reversed = square(0, 0, 10);
    std::reverse(reversed.begin(), reversed.end());
    // Reversing the point order flips counterClockwise.
    EXPECT_NE(checkContourLists(kContourPocket, square(0, 0, 10), {}, 3, false).counterClockwise,
              checkContourLists(kContourPocket, reversed, {}, 3, false).counterClockwise);
}

TEST_F(ContourLists, IslandContoursAndTheirMeeting) {
    // Both contours faulty: the inner first; its tight arc is not looked for.
    PntList inner = squareWithTightArc();
    inner.back().posY = 1;
    PntList outer = square(0, 0, 20);
    outer.resize(2);
    ContourListsResult r = checkContourLists(kContourIsland, outer, inner, 3, false);
    // Two fault records, inner first and then outer, although the outer list is passed first.
    ASSERT_EQ(r.faults.size(), 2u);
    EXPECT_EQ(r.faults[0].role, ContourRole::Inner);
    EXPECT_TRUE(r.faults[0].notClosed);
    EXPECT_TRUE(r.faults[0].smallRadiusPoints.empty());
    EXPECT_EQ(r.faults[1].role, ContourRole::Outer);
    EXPECT_TRUE(r.faults[1].tooFew);

    // Contours that meet are named by their segments; then no point is
    // called outside.
    r = checkContourLists(kContourIsland, square(0, 0, 20), square(15, 5, 10), 3, false);
    EXPECT_TRUE(r.faults.empty());
    // Inner segments 1 and 3 both cross outer segment 2.
    EXPECT_EQ(r.crossPairs, (SegmentPairs{{1, 2}, {3, 2}}));
    EXPECT_TRUE(r.outsidePoints.empty());
    EXPECT_FALSE(r.listsUsable());

    r = checkContourLists(kContourIsland, square(0, 0, 20), square(30, 30, 5), 3, false);
    EXPECT_TRUE(r.crossPairs.empty());
    // A disjoint inner contour has no crossings, but every point is outside; either fault leaves
    // the lists unusable.
    EXPECT_EQ(r.outsidePoints, (Points{0, 1, 2, 3, 4}));
    EXPECT_FALSE(r.listsUsable());

    EXPECT_TRUE(checkContourLists(kContourIsland, square(0, 0, 20), square(8, 8, 4), 3, false)
                    .listsUsable());
}

TEST_F(ContourLists, PathOnlyFromUsableLists) {
    PntList open = square(0, 0, 30);
    open.back().posY = 1;
    const ContourListsResult refused = pocket(open, ContourPass::Program);
    // Unusable lists stop the path step: nothing is generated and the path stays empty.
    EXPECT_FALSE(refused.generated);
    EXPECT_TRUE(refused.path.empty());
    EXPECT_FALSE(refused.pathUsable());

    // Two depth levels in the program, one in the check.
    const ContourListsResult program = pocket(square(0, 0, 30), ContourPass::Program);
    const ContourListsResult first = pocket(square(0, 0, 30), ContourPass::FirstLevel);
    ASSERT_TRUE(program.pathUsable());
    ASSERT_TRUE(first.pathUsable());
    EXPECT_FALSE(first.path.empty());
    // FirstLevel stops after the first depth step, so its path is shorter and its lowest z is -2,
    // one StepDepth. The program pass goes on toward the Depth of 4.
    EXPECT_GT(program.path.size(), first.path.size());
    double lowest = 0;
    for (const PathElem& e : first.path)
        lowest = std::min(lowest, e.z);
    EXPECT_DOUBLE_EQ(lowest, -2);

    // Gaps of 5 leave no room for a tool of diameter 6: the wall paths
    // cross, and that is the fault reported.
    const ContourListsResult crossing = island(square(0, 0, 20), square(5, 5, 5));
    // Here the lists pass and a path is made, but the path's own crossing pairs make it unusable.
    EXPECT_TRUE(crossing.generated);
    EXPECT_FALSE(crossing.pathCrossPairs.empty());
    EXPECT_FALSE(crossing.pathUsable());

    // A notch narrower than the tool: usable, with the notch's points.
    const ContourListsResult notched = island(wideOuter(), notchedInner());
    EXPECT_TRUE(notched.pathUsable());
    // The notch is kept in innerSlotPoints as inner segments; slotPoints, used for the outer or
    // single contour, stays empty.
    EXPECT_EQ(notched.innerSlotPoints, (Points{4, 5, 6}));
    EXPECT_TRUE(notched.slotPoints.empty());
}

TEST_F(ContourLists, PathLimitIsThePathCountFault) {
    // A StepDepth of 0.00001 against a Depth of 4 asks for 400000 levels, past the path limit. The
    // path step still runs (generated is true), but the path is left empty and pathFault is
    // PathCount.
    cp.mfg.StepDepth = 0.00001; // a level per hundredth of a micron
    const ContourListsResult c = pocket(square(0, 0, 30), ContourPass::Program);
    EXPECT_TRUE(c.generated);
    EXPECT_EQ(c.pathFault, ContourPathFault::PathCount);
    EXPECT_TRUE(c.path.empty());
    Lines m;
    reportContourFaults(m, c, ContourReportStyle::Validation);
    // In validation style the PathCount fault is a single line.
    EXPECT_EQ(m, Lines{" Path Counts exceed limit"});
}

// One result, two readings: the validation's list sits among the object's
// other messages, the editor's stands alone.
TEST_F(ContourLists, TwoStylesOfOneResult) {
    // Results are built by hand, so each part of the report can be set without running a real
    // contour.
    ContourListsResult lists;
    lists.kind = kContourIsland;
    ContourListFault inner;
    inner.role = ContourRole::Inner;
    inner.notClosed = true;
    ContourListFault outer;
    outer.role = ContourRole::Outer;
    outer.selfCrossing = true;
    outer.smallRadiusPoints = {7};
    lists.faults = {inner, outer};
    lists.outsidePoints = {2};

    ContourListsResult path;
    path.kind = kContourIsland;
    path.generated = true;
    path.pathFault = ContourPathFault::GenerateError;
    // When crossing pairs are present, only the pairs are reported, and both styles print the same
    // lines.
    path.pathCrossPairs = {{3, 4}}; // the crossing is what the operator mends

    ContourListsResult slots;
    slots.kind = kContourIsland;
    slots.generated = true;
    slots.innerSlotPoints = {4};
    slots.slotPoints = {9};
    ContourListsResult sideSlots;
    sideSlots.kind = kContourSide;
    sideSlots.generated = true;
    sideSlots.slotPoints = {5};

    // Each helper takes an optional starting list, so the report can be checked after lines that
    // are already there, as " Depth" shows.
    const auto faults = [](const ContourListsResult& c, ContourReportStyle style, Lines m = {}) {
        reportContourFaults(m, c, style);
        return m;
    };
    const auto slotLines = [](const ContourListsResult& c, ContourReportStyle style, Lines m = {}) {
        reportContourSlots(m, c, style);
        return m;
    };
    constexpr auto V = ContourReportStyle::Validation;
    constexpr auto E = ContourReportStyle::Editor;

    // Validation style puts no empty lines between groups; editor style, below, adds one after
    // each contour's group.
    EXPECT_EQ(faults(lists, V, {" Depth"}),
              (Lines{" Depth", " Inner Contour:", " Contour is not closed",
                     " Outer Contour:", " Self-crossing contour", " Tool > Cntr MinRadius #7",
                     " In-Out Cntr Crossed At:", "(Inner:P2)"}));
    EXPECT_EQ(faults(lists, E),
              (Lines{" Inner Contour:", " Contour is not closed", "",
                     " Outer Contour:", " Self-crossing contour", " Tool > Cntr MinRadius #7", "",
                     " In-Out Cntr Crossed At:", "(Inner:P2)"}));
    EXPECT_EQ(faults(path, V), (Lines{" In-Out Path Crossed At:", "(Inner:P3, Outer:P4)"}));
    EXPECT_EQ(faults(path, E), faults(path, V));

    // For slots, validation style starts each contour heading with a newline and indents point
    // names by three blanks. Editor style uses plain headings, unindented names and an empty line
    // between groups.
    EXPECT_EQ(slotLines(slots, V),
              (Lines{"\n Inner Contour:", " ToolR > Cntr Slot At:", "   (P4)",
                     "\n Outer Contour:", " ToolR > Cntr Slot At:", "   (P9)"}));
    EXPECT_EQ(slotLines(slots, E), (Lines{" Inner Contour:", " ToolR > Cntr Slot At:", "(P4)", "",
                                          " Outer Contour:", " ToolR > Cntr Slot At:", "(P9)"}));
    // A contour side has a single list, so its slots come without a contour heading in either
    // style.
    EXPECT_EQ(slotLines(sideSlots, V), (Lines{" ToolR > Cntr Slot At:", "   (P5)"}));
    EXPECT_EQ(slotLines(sideSlots, E), (Lines{" ToolR > Cntr Slot At:", "(P5)"}));
}

} // namespace
} // namespace pralvex
