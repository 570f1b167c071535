// The stages of the scan-line clearing, each on its own, on a rectangle
// 60 × 40 with a 20 × 20 island in the middle (both given as their first
// offsets, counter-clockwise):
//
//   y 40 +--------------------------+
//        |                          |
//   y 30 |      +----------+        |
//        |      |  island  |        |
//   y 10 |      +----------+        |
//        |                          |
//   y  0 +--------------------------+
//        x 0    20         40       60

#include "path/clearingstages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "path/geometry.h"
#include "path/pathjob.h"
#include "path/tolerance.h"
#include "testutil.h"

namespace pralvex {
namespace {

using testutil::rectList;
using XY = std::vector<std::pair<double, double>>;

XY xyOf(const PntList& l) {
    XY out;
    for (const CntrPnt& p : l)
        out.emplace_back(p.posX, p.posY);
    return out;
}

std::vector<double> xsOf(const std::vector<Crossing>& cs) {
    std::vector<double> out;
    for (const Crossing& c : cs)
        out.push_back(c.pnt.posX);
    return out;
}

struct Fixture {
    std::vector<PntList> offsets{rectList(0, 0, 60, 40), rectList(20, 10, 40, 30)};
    std::vector<std::uint8_t> island{0, 1};
    // Line 0 and 4 on the outer edges, 1 below the island, 2 on its bottom
    // edge, 3 through it.
    std::vector<double> ys{0, 5, 10, 20, 40};

    std::vector<ScanLine> kept(bool keepEdges = false) {
        auto cross = lineCrossings(offsets, ys, 0, 40, keepEdges);
        return keepRegionCrossings(cross, offsets, island, ys, 0, 40);
    }
};

TEST(ClearingStages, ExtentWidensOverEveryOffsetWithASegment) {
    double minY = 9e9, maxY = -9e9;
    scanExtent({rectList(0, 2, 10, 8), {cntrPnt(0, -50, 0)}, rectList(3, 5, 4, 12)}, minY, maxY);
    EXPECT_EQ(minY, 2); // the one-point list counts for nothing
    EXPECT_EQ(maxY, 12);
    // An arc's extreme counts, not only its end points.
    scanExtent({{cntrPnt(20, 0, 0), cntrPnt(-20, 0, kPntCCW, 20)}}, minY, maxY);
    EXPECT_NEAR(maxY, 20, 1e-12);
    EXPECT_NEAR(minY, 0, 1e-12);
    double emptyMin = 9e9, emptyMax = -9e9;
    scanExtent({}, emptyMin, emptyMax);
    EXPECT_GT(emptyMin, emptyMax);
}

TEST(ClearingStages, ScanLinesAcrossTheRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        double minY, maxY, step;
        std::vector<double> ys;
    } kCases[] = {
        {"steps that divide the range", 2, 18, 4, {2, 6, 10, 14, 18}},
        {"last line moved onto the top", 2, 17, 4, {2, 6, 10, 14, 17}},
        {"negative step by its size", 2, 10, -4, {2, 6, 10}},
        {"top within the tolerance of a line", 0, 8 + kTol / 2, 4, {0, 4, 8}},
        {"range narrower than the tolerance", 5, 5 + kTol / 2, 1, {5}},
        {"range of one point", 5, 5, 1, {5}},
        {"empty range", 5, 4, 1, {}},
        {"step below the tolerance", 0, 10, kTol / 2, {}},
        {"step not a number", 0, 10, nan, {}},
        {"range not finite", 0, std::numeric_limits<double>::infinity(), 1, {}},
        {"more lines than the engine builds", 0, 1e7, 1, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> ys = scanLineYs(c.minY, c.maxY, c.step);
        ASSERT_EQ(ys.size(), c.ys.size());
        for (std::size_t i = 0; i < ys.size(); ++i)
            EXPECT_NEAR(ys[i], c.ys[i], kTol / 2) << i;
    }
    // Past the path element limit (but below the engine's own cap) the
    // generation ends with the path-count error.
    EXPECT_THROW(scanLineYs(0, 2.0 * kPathElemLimit, 1), PathLimitExceeded);
    // Lines are computed from the bottom, not added up: no drift.
    const std::vector<double> many = scanLineYs(0, 9999.9, 0.1);
    ASSERT_EQ(many.size(), 100000u);
    EXPECT_EQ(many[99998], 99998 * 0.1);
}

TEST(ClearingStages, CrossingsOfARectangleWithAnIsland) {
    Fixture f;
    const auto cross = lineCrossings(f.offsets, f.ys, 0, 40, false);
    ASSERT_EQ(cross.size(), 5u);
    EXPECT_TRUE(cross[0].empty()); // the edge lines are left to the wall ring
    EXPECT_TRUE(cross[4].empty());
    auto sortedXs = [](std::vector<Crossing> cs) {
        std::vector<double> xs = xsOf(cs);
        std::sort(xs.begin(), xs.end());
        return xs;
    };
    EXPECT_EQ(sortedXs(cross[1]), (std::vector<double>{0, 60}));
    // The island's bottom edge lies on line 2: its ends, met by the edge
    // and by each side meeting it.
    EXPECT_EQ(sortedXs(cross[2]), (std::vector<double>{0, 20, 20, 40, 40, 60}));
    EXPECT_EQ(sortedXs(cross[3]), (std::vector<double>{0, 20, 40, 60}));
    for (const Crossing& c : cross[3]) {
        EXPECT_EQ(c.contourIndex, c.pnt.posX == 20 || c.pnt.posX == 40 ? 1 : 0);
        // Where on its segment, along the direction of travel.
        if (c.pnt.posX == 0 || c.pnt.posX == 60) {
            EXPECT_EQ(c.along, 20); // up the right side, down the left from (0, 40)
        }
    }
    // Kept, the edge lines get their crossings.
    const auto withEdges = lineCrossings(f.offsets, f.ys, 0, 40, true);
    EXPECT_EQ(sortedXs(withEdges[0]), (std::vector<double>{0, 0, 60, 60}));
}

TEST(ClearingStages, KeptCrossingsEnterOrLeaveTheRegion) {
    Fixture f;
    const std::vector<ScanLine> lines = f.kept();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].lineIndex, 1);
    EXPECT_EQ(xsOf(lines[0].crossings), (std::vector<double>{0, 60}));
    // Along the island's bottom edge the line stays in the region: one pass.
    EXPECT_EQ(lines[1].lineIndex, 2);
    EXPECT_EQ(xsOf(lines[1].crossings), (std::vector<double>{0, 60}));
    EXPECT_EQ(lines[2].lineIndex, 3);
    EXPECT_EQ(xsOf(lines[2].crossings), (std::vector<double>{0, 20, 40, 60}));
    for (const ScanLine& l : lines) {
        EXPECT_EQ(l.contours, &f.offsets);
        EXPECT_EQ(l.c, -f.ys[static_cast<std::size_t>(l.lineIndex)]);
        for (std::size_t i = 0; i < l.crossings.size(); ++i) {
            EXPECT_EQ(l.crossings[i].position, static_cast<std::int32_t>(i));
            EXPECT_EQ(l.crossings[i].lineIndex, l.lineIndex);
        }
    }
    // Read as a second boundary instead of an island, the inner rectangle
    // bounds the region itself: only its inside is cleared.
    f.island = {0, 0};
    const std::vector<ScanLine> inner = f.kept();
    ASSERT_EQ(inner.size(), 2u);
    EXPECT_EQ(inner[1].lineIndex, 3);
    EXPECT_EQ(xsOf(inner[1].crossings), (std::vector<double>{20, 40}));
}

TEST(ClearingStages, LinksFollowEachOffsetAndClose) {
    Fixture f;
    std::vector<ScanLine> lines = f.kept();
    CrossingIndex index(lines, f.ys.size());
    linkCrossings(lines, index, f.offsets.size());
    struct Ref {
        std::int32_t line, pos;
    };
    auto next = [&](Ref r) {
        const Crossing* c = index.find(r.line, r.pos);
        EXPECT_NE(c, nullptr);
        return c ? Ref{c->nextLine, c->nextPosition} : Ref{-1, -1};
    };
    auto prev = [&](Ref r) {
        const Crossing* c = index.find(r.line, r.pos);
        return c ? Ref{c->prevLine, c->prevPosition} : Ref{-1, -1};
    };
    // The boundary runs up its right side (x 60) and down its left (x 0).
    const Ref outer[] = {{1, 1}, {2, 1}, {3, 3}, {3, 0}, {2, 0}, {1, 0}};
    for (std::size_t i = 0; i < 6; ++i) {
        const Ref n = next(outer[i]);
        const Ref want = outer[(i + 1) % 6];
        EXPECT_EQ(n.line, want.line) << i;
        EXPECT_EQ(n.pos, want.pos) << i;
        const Ref p = prev(want);
        EXPECT_EQ(p.line, outer[i].line) << i;
        EXPECT_EQ(p.pos, outer[i].pos) << i;
    }
    // The island's two crossings link to each other both ways.
    EXPECT_EQ(next({3, 1}).pos, 2);
    EXPECT_EQ(next({3, 2}).pos, 1);
    // A crossing of a contour the lists do not have is an internal fault.
    EXPECT_THROW(linkCrossings(lines, index, 1), ListCode);
    EXPECT_EQ(index.find(9, 0), nullptr);
    EXPECT_EQ(index.find(0, 0), nullptr); // line 0 kept nothing
}

TEST(ClearingStages, LinkWalksTheOffsetEitherWay) {
    const std::vector<PntList> offsets{rectList(0, 0, 60, 40)};
    Crossing right; // (60, 20), on the right side, segment 1
    right.segmentIndex = 1;
    right.pnt = cntrPnt(60, 20);
    right.along = 20;
    Crossing left; // (0, 20), on the left side, segment 3
    left.segmentIndex = 3;
    left.pnt = cntrPnt(0, 20);
    left.along = 20;
    PntList forward{cntrPnt(60, 20, 0)};
    appendLink(forward, offsets, right, left, true);
    EXPECT_EQ(xyOf(forward), (XY{{60, 20}, {60, 40}, {0, 40}, {0, 20}}));
    PntList backward{cntrPnt(60, 20, 0)};
    appendLink(backward, offsets, right, left, false);
    EXPECT_EQ(xyOf(backward), (XY{{60, 20}, {60, 0}, {0, 0}, {0, 20}}));
    for (std::size_t i = 1; i < backward.size(); ++i)
        EXPECT_EQ(backward[i].pntType, kPntLine);
    // A crossing on a vertex adds no piece of no length.
    Crossing corner = right; // (60, 40), met at the start of segment 2
    corner.segmentIndex = 2;
    corner.pnt = cntrPnt(60, 40);
    corner.along = 0;
    PntList toCorner{cntrPnt(60, 20, 0)};
    appendLink(toCorner, offsets, right, corner, true);
    EXPECT_EQ(xyOf(toCorner), (XY{{60, 20}, {60, 40}}));
    // Arcs turn the other way when walked backwards.
    const std::vector<PntList> circle{circleContour(10, false)};
    Crossing top, bottom;
    top.segmentIndex = 0;
    top.pnt = cntrPnt(0, 10);
    top.along = std::numbers::pi / 2;
    bottom.segmentIndex = 1;
    bottom.pnt = cntrPnt(0, -10);
    bottom.along = std::numbers::pi / 2;
    PntList arc{cntrPnt(0, 10, 0)};
    appendLink(arc, circle, top, bottom, false);
    ASSERT_EQ(arc.size(), 3u);
    EXPECT_EQ(arc[1].pntType, kPntCW);
    EXPECT_EQ(arc[1].radius, 10);
    EXPECT_EQ(arc[2].pntType, kPntCW);
    // Two different offsets cannot be linked.
    Crossing other = left;
    other.contourIndex = 1;
    PntList none;
    EXPECT_THROW(
        appendLink(none, {rectList(0, 0, 60, 40), rectList(1, 1, 2, 2)}, right, other, true),
        ListCode);
}

TEST(ClearingStages, ZigzagJoinsPassesAlongTheOffsets) {
    Fixture f;
    std::vector<ScanLine> lines = f.kept();
    CrossingIndex index(lines, f.ys.size());
    linkCrossings(lines, index, f.offsets.size());
    const std::vector<PntList> paths = zigzagPaths(lines, index, f.offsets);
    // One path: along line 1, up the right side, back along line 2, up the
    // left side, along line 3 to the island, round its top at its offset
    // (it is the island's first offset), and on along line 3.
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(xyOf(paths[0]), (XY{{0, 5},
                                  {60, 5},
                                  {60, 10},
                                  {0, 10},
                                  {0, 20},
                                  {20, 20},
                                  {20, 30},
                                  {40, 30},
                                  {40, 20},
                                  {60, 20}}));
    EXPECT_EQ(paths[0][0].pntType, kPntInit);
    for (const ScanLine& l : lines)
        EXPECT_TRUE(l.crossings.empty()) << l.lineIndex;
}

TEST(ClearingStages, LonePassOnAnyIslandsEdge) {
    const std::vector<PntList> offsets{rectList(0, 0, 60, 40), rectList(5, 2, 9, 4),
                                       rectList(20, 10, 40, 30)};
    const PntList onEdge{cntrPnt(22, 10, 0), cntrPnt(38, 10)};
    const struct {
        const char* name;
        PntList path;
        std::vector<std::uint8_t> island;
        bool lone;
    } kCases[] = {
        {"on the second island's edge", onEdge, {0, 1, 1}, true},
        {"the same rectangle not an island", onEdge, {0, 1, 0}, false},
        {"passing the edge's end", {cntrPnt(10, 10, 0), cntrPnt(38, 10)}, {0, 1, 1}, false},
        {"beside the edge", {cntrPnt(22, 11, 0), cntrPnt(38, 11)}, {0, 1, 1}, false},
        {"more than one pass",
         {cntrPnt(22, 10, 0), cntrPnt(38, 10), cntrPnt(38, 12)},
         {0, 1, 1},
         false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lonePassOnIslandEdge(c.path, offsets, c.island), c.lone);
    }
}

// Two islands, the lower left one small, the other covering the upper part
// of the boundary with its offset's bottom edge at y = 14. With step 12 the
// line at 14 is the only one with crossings, and its pass runs along that
// edge: it cuts nothing, whichever island was loaded first.
TEST(ClearingStages, LonePassLeftOutWhicheverIslandItLiesOn) {
    const PntList outer = rectList(0, 0, 60, 40);
    const PntList small = rectList(40, 4, 44, 8);
    const PntList upper = rectList(-20, 16, 80, 60);
    for (bool upperFirst : {true, false}) {
        SCOPED_TRACE(upperFirst ? "upper island first" : "upper island second");
        ClearingEngine e;
        e.setUpEngine(2, 0, false);
        e.loadContour(outer, false, false, false);
        e.loadContour(upperFirst ? upper : small, false, true, true);
        e.loadContour(upperFirst ? small : upper, false, true, true);
        e.buildPaths(12);
        EXPECT_EQ(e.pathCount, 3); // the three wall rings only
    }
}

} // namespace
} // namespace pralvex
