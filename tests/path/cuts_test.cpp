/*
 * Checks contourToCuts, which turns a contour point list into feed cuts, read forwards or
 * backwards. Read backwards, each point takes the segment that ended at the point after it in the
 * forward list, with the arc direction swapped, and the first point becomes the start point.
 */
#include <gtest/gtest.h>

#include "path/cuts.h"

namespace pralvex {
namespace {

TEST(ContourToCuts, ForwardsKeepsEveryPoint) {
    const PntList l = {cntrPnt(0, 0, kPntInit), cntrPnt(10, 0, kPntLine),
                       cntrPnt(10, 10, kPntCW, 5)};
    const Path p = contourToCuts(l, true, 120);
    ASSERT_EQ(p.size(), 3u);
    for (std::size_t i = 0; i < l.size(); ++i) {
        EXPECT_EQ(p[i].pnt.posX, l[i].posX);
        EXPECT_EQ(p[i].pnt.posY, l[i].posY);
        EXPECT_EQ(p[i].pnt.pntType, l[i].pntType);
        EXPECT_EQ(p[i].pnt.radius, l[i].radius);
        EXPECT_EQ(p[i].feed, 120);
        EXPECT_EQ(p[i].rapid, 0);
        EXPECT_EQ(p[i].words, kWordXY);
    }
}

TEST(ContourToCuts, ReversedTakesTheSegmentBehind) {
    // (0,0) -> line (10,0) -> CW arc r5 to (10,10), read backwards.
    const PntList l = {cntrPnt(0, 0, kPntInit), cntrPnt(10, 0, kPntLine),
                       cntrPnt(10, 10, kPntCW, 5)};
    const Path p = contourToCuts(l, false, 80);
    // Reversed, (10,10) starts. (10,0) is reached by the r5 arc that ran forwards from (10,0) to
    // (10,10), now CCW. (0,0) is reached by the line.
    const struct {
        double x, y;
        int type;
        double r;
    } want[] = {{10, 10, kPntInit, 0}, {10, 0, kPntCCW, 5}, {0, 0, kPntLine, 0}};
    ASSERT_EQ(p.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(p[i].pnt.posX, want[i].x) << i;
        EXPECT_EQ(p[i].pnt.posY, want[i].y) << i;
        EXPECT_EQ(p[i].pnt.pntType, want[i].type) << i;
        EXPECT_EQ(p[i].pnt.radius, want[i].r) << i;
        EXPECT_EQ(p[i].feed, 80);
    }
}

TEST(ContourToCuts, EmptyAndSingle) {
    EXPECT_TRUE(contourToCuts({}, false, 1).empty());
    const Path one = contourToCuts({cntrPnt(3, 4, kPntLine)}, false, 1);
    ASSERT_EQ(one.size(), 1u);
    // A lone point has no segment behind it, so even a Line point comes out as the start point.
    EXPECT_EQ(one[0].pnt.pntType, kPntInit);
}

} // namespace
} // namespace pralvex
