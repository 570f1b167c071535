// The stages of a contour's offset, each on its own, on small fixtures: a
// 10 × 10 square, and a 40 × 20 rectangle with a slot 4 wide and 10 high
// rising from the middle of its top side (too narrow for a tool of
// radius 3):
//
//   y 30                  +----+
//                         |    |
//   y 20 +----------------+    +----------------+
//        |                                      |
//   y  0 +--------------------------------------+
//        x 0             18    22               40

#include "path/offsetstages.h"

#include <gtest/gtest.h>

#include <cmath>

#include "path/cuts.h"
#include "path/tolerance.h"
#include "testutil.h"

namespace pralvex {
namespace {

using testutil::lineList;
using testutil::rectList;

PntList slotted() {
    return lineList(
        {{0, 0}, {40, 0}, {40, 20}, {22, 20}, {22, 30}, {18, 30}, {18, 20}, {0, 20}, {0, 0}});
}

double distanceToContour(const PntList& c, double x, double y) {
    double best = 1e300;
    for (std::size_t k = 1; k < c.size(); ++k)
        best = std::min(best, pointSegDistance(makeSeg(c[k - 1], c[k]), x, y));
    return best;
}

TEST(OffsetStages, SourceMergesLinesOnOneLineButNotAcrossTheStart) {
    // (10, 0) splits the bottom side and is repeated: one segment remains.
    const std::vector<NumSeg> src = offsetSource(
        lineList({{0, 0}, {10, 0}, {10, 0}, {20, 0}, {20, 10}, {0, 10}, {0, 0}}), true);
    ASSERT_EQ(src.size(), 4u);
    EXPECT_EQ(src[0].s.x0, 0);
    EXPECT_EQ(src[0].s.x1, 20);
    EXPECT_EQ(src[0].no, 3); // the merged line keeps the number of its last point
    // Started in the middle of a side, the two halves stay apart.
    const std::vector<NumSeg> mid =
        offsetSource(lineList({{10, 0}, {20, 0}, {20, 10}, {0, 10}, {0, 0}, {10, 0}}), true);
    EXPECT_EQ(mid.size(), 5u);
    // Closed asks for the missing segment back to the start.
    EXPECT_EQ(offsetSource(lineList({{0, 0}, {20, 0}, {20, 10}}), true).size(), 3u);
    EXPECT_EQ(offsetSource(lineList({{0, 0}, {20, 0}, {20, 10}}), false).size(), 2u);
    EXPECT_EQ(offsetSense(src), 1.0);
    EXPECT_EQ(offsetSense(offsetSource(reversedContour(rectList(0, 0, 20, 10)), true)), -1.0);
}

TEST(OffsetStages, RawOffsetJoinsConvexCornersAndTrimsConcaveOnes) {
    const std::vector<NumSeg> src = offsetSource(rectList(0, 0, 10, 10), true);
    // Outside (right of a counter-clockwise square): sides and corner arcs
    // of radius 1 about the corners, counter-clockwise.
    const std::vector<RawSeg> out = rawOffset(src, true, 1, 1);
    ASSERT_EQ(out.size(), 8u);
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].orig, i);
        EXPECT_EQ(out[i].src, src[i / 2].no);
        EXPECT_EQ(out[i].mark, 0);
        if (i % 2 == 0) {
            EXPECT_FALSE(out[i].s.isArc()) << i;
            continue;
        }
        EXPECT_EQ(out[i].s.type, kPntCCW) << i;
        EXPECT_EQ(out[i].s.radius, 1) << i;
        EXPECT_NEAR(std::hypot(out[i].s.cx - src[i / 2].s.x1, out[i].s.cy - src[i / 2].s.y1), 0,
                    1e-12)
            << i;
    }
    EXPECT_NEAR(out[0].s.y0, -1, 1e-12);
    // Inside: the moved sides end where they meet.
    const std::vector<RawSeg> in = rawOffset(src, true, 0, 1);
    ASSERT_EQ(in.size(), 4u);
    EXPECT_NEAR(in[0].s.x0, 1, 1e-12);
    EXPECT_NEAR(in[0].s.y0, 1, 1e-12);
    EXPECT_NEAR(in[0].s.x1, 9, 1e-12);
    EXPECT_NEAR(in[0].s.y1, 1, 1e-12);
    // Distance 0 gives the segments themselves.
    const std::vector<RawSeg> same = rawOffset(src, true, 0, 0);
    ASSERT_EQ(same.size(), 4u);
    EXPECT_EQ(same[2].s.x0, 10);
    EXPECT_EQ(same[2].s.y0, 10);
}

TEST(OffsetStages, CleaningCutsOutTheSlotTheToolDoesNotFit) {
    const PntList contour = slotted();
    const std::vector<NumSeg> src = offsetSource(contour, true);
    const std::vector<RawSeg> raw = rawOffset(src, true, 0, 3);
    // Uncleaned, the offsets of the slot's sides cross each other and the
    // top side's.
    std::vector<RawSeg> marked = raw;
    markStillCrossing(marked, true);
    int crossing = 0;
    for (const RawSeg& r : marked)
        crossing += r.mark == 2;
    EXPECT_GE(crossing, 2);

    OffsetStarts starts(src, raw, 3);
    bool found = false;
    const std::size_t start = starts.startAmong(std::vector<std::uint8_t>(raw.size(), 0), found);
    ASSERT_TRUE(found);
    EXPECT_TRUE(starts.keepsDistance(raw[start].s));
    EXPECT_FALSE(starts.crossed(start));
    const std::size_t none = starts.startAmong(std::vector<std::uint8_t>(raw.size(), 1), found);
    EXPECT_FALSE(found);
    EXPECT_EQ(none, 0u);

    const std::vector<RawSeg> kept = cleanOffset(raw, true, start, false, offsetSense(src));
    ASSERT_FALSE(kept.empty());
    EXPECT_LT(kept.size(), raw.size());
    int cutOut = 0;
    for (const RawSeg& r : kept) {
        EXPECT_NE(r.mark, 2); // nothing crosses any more
        cutOut += r.mark == 1;
    }
    EXPECT_GE(cutOut, 1); // a junction where the slot was cut out

    const PntList ring = offsetPoints(kept, src, contour, true);
    ASSERT_EQ(ring.size(), kept.size() + 1);
    EXPECT_EQ(ring.front().pntType, kPntInit);
    EXPECT_EQ(ring.back().posX, ring.front().posX);
    EXPECT_EQ(ring.back().posY, ring.front().posY);
    // The ring keeps the distance everywhere and passes under the slot: it
    // rises no higher than where the arcs about the slot's two lower corners
    // meet, at x 20, 20 − sqrt(3² − 2²).
    for (const CntrPnt& p : ring) {
        EXPECT_GE(distanceToContour(contour, p.posX, p.posY), 3 - kTol) << p.posX << ", " << p.posY;
        EXPECT_LE(p.posY, 20 - std::sqrt(5.0) + kTol) << p.posX;
    }
    EXPECT_GT(contourArea(ring), 0);
    // The stages together are the offset.
    const PntList whole = offsetContour(contour, true, 0, 3);
    ASSERT_EQ(whole.size(), ring.size());
    for (std::size_t i = 0; i < ring.size(); ++i) {
        EXPECT_EQ(whole[i].posX, ring[i].posX) << i;
        EXPECT_EQ(whole[i].posY, ring[i].posY) << i;
        EXPECT_EQ(whole[i].mark, ring[i].mark) << i;
        EXPECT_EQ(whole[i].srcNo, ring[i].srcNo) << i;
    }
}

TEST(OffsetStages, PointsOfAnOpenOffset) {
    // An open corner offset to its left (inside the turn): the two moved
    // lines meet at (9, 1); the first point carries the contour's start.
    const PntList contour = lineList({{0, 0}, {0, 0}, {10, 0}, {10, 10}});
    const std::vector<NumSeg> src = offsetSource(contour, false);
    const std::vector<RawSeg> kept = cleanOffset(rawOffset(src, false, 0, 1), false, 0, false, 1);
    const PntList l = offsetPoints(kept, src, contour, false);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].pntType, kPntInit);
    EXPECT_EQ(l[0].srcNo, 0);
    EXPECT_NEAR(l[0].posX, 0, 1e-12);
    EXPECT_NEAR(l[0].posY, 1, 1e-12);
    EXPECT_NEAR(l[1].posX, 9, 1e-12);
    EXPECT_NEAR(l[1].posY, 1, 1e-12);
    EXPECT_EQ(l[1].srcNo, 2);
    EXPECT_NEAR(l[2].posX, 9, 1e-12);
    EXPECT_NEAR(l[2].posY, 10, 1e-12);
    EXPECT_EQ(l[2].srcNo, 3);
    // A piece that is not finite spoils the list.
    std::vector<RawSeg> bad = kept;
    bad[0].s.x1 = std::nan("");
    EXPECT_TRUE(offsetPoints(bad, src, contour, false).empty());
}

} // namespace
} // namespace pralvex
