// The contour editor's check: fault lists with their separators, the tool
// radius stop, the island's in-out tests and the reporters.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "nc/contourcheck.h"
#include "testutil.h"

namespace pralvex {
namespace {

using Lines = std::vector<std::string>;

using testutil::square;
using testutil::squareWithArc;

// Fixture for runContourCheck on a contour pocket (cp) or island (cd) record with tool 1. Its
// radius of 3000 reads as 3 in the workspace's metric units. The empty list fills the list slots a
// kind does not use.
class ContourCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clearWorkspace(*ws);
        ws->toolRadii[0] = 3000;
        cp.Depth = 2;
        cp.mfg.ToolNumber = 1;
        cp.mfg.StepDepth = 2;
        cp.mfg.StepWid = 50;
        // CenterX and Rotate are set so the end of the first test can show the check leaves the
        // caller's placement unchanged.
        cp.CenterX = 40;
        cp.Rotate = 30;
        cd.Depth = 2;
        cd.mfg.ToolNumber = 1;
        cd.mfg.StepDepth = 2;
        cd.mfg.StepWid = 50;
    }
    ContourCheckResult pocket(const PntList& l) {
        // A pocket's list goes in the first slot; the outer and inner slots stay empty.
        return runContourCheck(kContourPocket, &cp, l, empty, empty, *ws);
    }
    ContourCheckResult island(const PntList& outer, const PntList& inner) {
        // An island's lists go in the outer and inner slots; the first slot stays empty.
        return runContourCheck(kContourIsland, &cd, empty, outer, inner, *ws);
    }
    std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
    CPRec cp{};
    CDRec cd{};
    PntList empty;
};

TEST_F(ContourCheckTest, SingleContourFaults) {
    PntList open = square(0, 0, 10);
    open.back().posY = 1;
    PntList nearlyClosed = square(0, 0, 10);
    // An end 0.000009 from the start is within the closing tolerance; below, a gap of 0.00001
    // already counts as open.
    nearlyClosed.back().posX = 0.000009;
    PntList eight = square(0, 0, 10);
    // Swapping the third and fourth points makes two edges cross.
    std::swap(eight[2], eight[3]);
    const struct {
        const char* name;
        PntList list;
        Lines messages;
        bool hasErrors;
    } cases[] = {
        {"one point", {CntrPnt{}}, {" Too few contour points"}, true},
        {"closed within the tolerance", nearlyClosed, {}, false},
        {"open", open, {" Contour is not closed"}, true},
        {"figure eight", eight, {" Self-crossing contour"}, true},
        {"tight arc in the contour's direction",
         squareWithArc(kPntCCW),
         {" Tool > Cntr MinRadius #2"},
         true},
        {"tight arc against it", squareWithArc(kPntCW), {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ContourCheckResult res = pocket(c.list);
        EXPECT_EQ(res.messages, c.messages);
        EXPECT_EQ(res.hasErrors, c.hasErrors);
        EXPECT_DOUBLE_EQ(res.toolR, 3);
        // A path is made exactly when the check reports no error.
        EXPECT_EQ(res.pathMade, !c.hasErrors);
    }
    // Open by exactly the tolerance: not closed (the ends then touch, which
    // the analysis may also call a crossing).
    PntList justOpen = square(0, 0, 10);
    justOpen.back().posX = 0.00001;
    const ContourCheckResult res = pocket(justOpen);
    ASSERT_FALSE(res.messages.empty());
    EXPECT_EQ(res.messages[0], " Contour is not closed");

    // The caller's record keeps its placement.
    EXPECT_EQ(cp.CenterX, 40);
    EXPECT_EQ(cp.Rotate, 30);
}

TEST_F(ContourCheckTest, NoToolStopsTheCheck) {
    cp.mfg.ToolNumber = 0;
    // The last argument is the editor's own radius, used only when the record has no tool number.
    // A value of 0 stops the check at " Tool Radius" before the list is looked at, so the empty
    // list raises nothing more.
    ContourCheckResult res = runContourCheck(kContourPocket, &cp, PntList{}, empty, empty, *ws, 0);
    EXPECT_EQ(res.messages, Lines{" Tool Radius"});
    EXPECT_TRUE(res.hasErrors);
    // Without a tool number the editor's radius is used.
    res = runContourCheck(kContourPocket, &cp, square(0, 0, 10), empty, empty, *ws, 2.5);
    EXPECT_TRUE(res.messages.empty());
    EXPECT_DOUBLE_EQ(res.toolR, 2.5);
    // A tool number whose table entry is 0 stops the check the same way.
    ws->toolRadii[0] = 0;
    cp.mfg.ToolNumber = 1;
    EXPECT_EQ(pocket(square(0, 0, 10)).messages, Lines{" Tool Radius"});
}

TEST_F(ContourCheckTest, IslandInOutTests) {
    // An inner square that sticks out past the outer one crosses it; each pair names the inner
    // segment, then the outer segment.
    ContourCheckResult res = island(square(0, 0, 20), square(15, 5, 10));
    EXPECT_EQ(res.messages,
              (Lines{" In-Out Cntr Crossed At:", "(Inner:P1, Outer:P2)", "(Inner:P3, Outer:P2)"}));
    EXPECT_TRUE(res.hasErrors);

    // An inner contour lying wholly outside lists every one of its five points, the closing point
    // included.
    res = island(square(0, 0, 20), square(30, 30, 5));
    EXPECT_EQ(res.messages, (Lines{" In-Out Cntr Crossed At:", "(Inner:P0)", "(Inner:P1)",
                                   "(Inner:P2)", "(Inner:P3)", "(Inner:P4)"}));

    // Both contours faulty: each under its heading, an empty line between.
    PntList inner = square(5, 5, 5);
    inner.pop_back();
    PntList outer = square(0, 0, 20);
    outer.resize(2);
    res = island(outer, inner);
    ASSERT_GE(res.messages.size(), 6u);
    EXPECT_EQ((Lines(res.messages.begin(), res.messages.begin() + 6)),
              (Lines{" Inner Contour:", " Contour is not closed", "",
                     " Outer Contour:", " Too few contour points", " Contour is not closed"}));

    // Gaps of 5 leave no room for a tool of diameter 6: the wall paths cross.
    res = island(square(0, 0, 20), square(5, 5, 5));
    ASSERT_FALSE(res.messages.empty());
    EXPECT_EQ(res.messages[0], " In-Out Path Crossed At:");
    EXPECT_TRUE(res.hasErrors);

    // An inner square with room for the tool all round passes and yields a path.
    res = island(square(0, 0, 20), square(8, 8, 4));
    EXPECT_TRUE(res.messages.empty()) << ::testing::PrintToString(res.messages);
    EXPECT_FALSE(res.hasErrors);
    EXPECT_TRUE(res.pathMade);
}

TEST_F(ContourCheckTest, IslandSlotWarningMarksTheInnerList) {
    PntList outer = square(0, 0, 60);
    outer[2].posY = outer[3].posY = 40;
    const PntList inner = testutil::lineList(
        {{20, 10}, {40, 10}, {40, 30}, {32, 30}, {32, 22}, {28, 22}, {28, 30}, {20, 30}, {20, 10}});
    const ContourCheckResult res = island(outer, inner);
    // A slot narrower than the tool is only a warning. Its segments are listed under the inner
    // heading, but hasErrors stays false and the path is still made.
    EXPECT_EQ(res.messages,
              (Lines{" Inner Contour:", " ToolR > Cntr Slot At:", "(P4)", "(P5)", "(P6)"}));
    EXPECT_FALSE(res.hasErrors);
    EXPECT_TRUE(res.pathMade);
    EXPECT_FALSE(res.chkPath.empty());
    // Each reported segment adds two marks, its start and end point, so three segments give six.
    ASSERT_EQ(res.markPnts.size(), 6u);
    EXPECT_EQ(res.markPnts[0].posX, 32); // segment 4 runs from (32, 30) ...
    EXPECT_EQ(res.markPnts[1].posY, 22); // ... to (32, 22)
}

TEST(ContourReporters, SlotLinesAndMarks) {
    Lines m;
    // Code 2 prints the " Outer Contour:" heading. Code 0 prints no heading, and its group is set
    // off from the lines before it by an empty line.
    reportSlotPoints(m, 2, {4, 9});
    EXPECT_EQ(m, (Lines{" Outer Contour:", " ToolR > Cntr Slot At:", "(P4)", "(P9)"}));
    reportSlotPoints(m, 0, {1});
    EXPECT_EQ((Lines(m.begin() + 4, m.end())), (Lines{"", " ToolR > Cntr Slot At:", "(P1)"}));

    const PntList l = square(0, 0, 10);
    PntList marks;
    // Segment n runs from point n-1 to point n. In a five-point list, segments 0 and 5 name
    // nothing and are skipped; the others keep the order given.
    markSegments(marks, l, {0, 2, 5, 4});
    ASSERT_EQ(marks.size(), 4u);  // 0 and 5 name no segment
    EXPECT_EQ(marks[0].posX, 10); // segment 2 runs from point 1 ...
    EXPECT_EQ(marks[1].posY, 10); // ... to point 2
    EXPECT_EQ(marks[3].posY, 0);  // segment 4 ends at point 4
}

} // namespace
} // namespace pralvex
