/*
 * Tests the scan-line pocket clearing engine end to end. Each engine is used in the same order:
 * setUpEngine, then loadContour for each contour, then buildPaths with a step. The tests then read
 * the paths through pathAt: indices below loadedCount hold the wall rings, and later indices hold
 * the zigzag clearing paths. Worked rectangles pin exact points, other tests probe bad steps and
 * the contour cap, and a property test checks generated stars, fillets, necks and islands. A last
 * randomized test only demands that degenerate input ends with finite points.
 */
#include "path/clearing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "path/geometry.h"
#include "testutil.h"

namespace pralvex {
namespace {

using testutil::rectList;

using XY = std::vector<std::pair<double, double>>;

// Only positions are compared, within 1e-9, and point types are not. The ASSERT on size returns
// before the loop, so got is never indexed past its end.
void expectPoints(const PntList& got, const XY& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].posX, want[i].first, 1e-9) << what << " point " << i;
        EXPECT_NEAR(got[i].posY, want[i].second, 1e-9) << what << " point " << i;
    }
}

// A nonzero allowance fine is passed to setUpEngine's third argument, which the allowance test
// below shows keeps edge crossings, and to loadContour's last argument. The direction flag is
// passed negated, as the property test passes true for an island that is not counter-clockwise.
ClearingEngine pocket(const PntList& c, double r, double fine, double step, bool ccw = true) {
    ClearingEngine e;
    e.clearEngine();
    e.setUpEngine(r, fine, fine != 0);
    e.loadContour(c, !ccw, false, fine != 0);
    e.buildPaths(step);
    return e;
}

TEST(ClearingEngine, WorkedRectangle) {
    const ClearingEngine e = pocket(rectList(0, 0, 40, 20), 2, 0, 4);
    ASSERT_EQ(e.loadedCount, 1);
    // Two paths: the one wall ring plus one zigzag path.
    ASSERT_EQ(e.pathCount, 2);
    expectPoints(e.pathAt(1), {{2, 6}, {38, 6}, {38, 10}, {2, 10}, {2, 14}, {38, 14}},
                 "clearing path");
    EXPECT_EQ(e.pathAt(1)[0].pntType, kPntInit);
    EXPECT_EQ(e.pathAt(1)[1].pntType, kPntLine);
    expectPoints(e.pathAt(0), {{2, 2}, {38, 2}, {38, 18}, {2, 18}, {2, 2}}, "wall ring");
    // The scan extent is the first offset's, not the input rectangle's 0 to 20.
    EXPECT_DOUBLE_EQ(e.minY, 2);
    EXPECT_DOUBLE_EQ(e.maxY, 18);
    EXPECT_THROW(e.pathAt(2), ListCode);
    EXPECT_THROW(e.pathAt(-1), ListCode);
    // Only contour 0 is loaded, so index 1 throws, and offsetLoaded(0, 3) insets the rectangle by
    // 3 on every side.
    EXPECT_THROW(e.offsetLoaded(1, 2), ListCode);
    expectPoints(e.offsetLoaded(0, 3), {{3, 3}, {37, 3}, {37, 17}, {3, 17}, {3, 3}},
                 "allowance offset");
}

TEST(ClearingEngine, AllowanceKeepsEdgeCrossings) {
    // First offset (3,3)-(37,17): lines at 3, 7, 11, 15 and 17; the lowest
    // and highest lie on the offset's edges and are cut along them.
    const ClearingEngine e = pocket(rectList(0, 0, 40, 20), 2, 1, 4);
    ASSERT_EQ(e.pathCount, 2);
    expectPoints(
        e.pathAt(1),
        {{3, 3}, {37, 3}, {37, 7}, {3, 7}, {3, 11}, {37, 11}, {37, 15}, {3, 15}, {3, 17}, {37, 17}},
        "clearing path");
    // The wall ring stays at the tool radius; the allowance moves only the clearing passes.
    expectPoints(e.pathAt(0), {{2, 2}, {38, 2}, {38, 18}, {2, 18}, {2, 2}}, "wall ring");
    // Without keeping the edge crossings the lines at 3 and 17 are empty.
    ClearingEngine f;
    f.setUpEngine(2, 1, false);
    f.loadContour(rectList(0, 0, 40, 20), false, false, true);
    f.buildPaths(4);
    ASSERT_EQ(f.pathCount, 2);
    expectPoints(f.pathAt(1), {{3, 7}, {37, 7}, {37, 11}, {3, 11}, {3, 15}, {37, 15}}, "no edges");
}

TEST(ClearingEngine, RegionLowerThanOneStep) {
    // The offset spans only y 2 to 4, so its one or two scan lines both lie on edges and are
    // dropped, leaving no clearing path.
    const ClearingEngine e = pocket(rectList(0, 0, 40, 6), 2, 0, 4);
    EXPECT_EQ(e.pathCount, 1); // the wall ring only
    // With r 1 and allowance 0.5 the offset spans y 1.5 to 4.5, and both edge lines are kept as
    // passes.
    const ClearingEngine k = pocket(rectList(0, 0, 40, 6), 1, 0.5, 4);
    EXPECT_EQ(k.pathCount, 2); // with the edge crossings kept: both edges cut
}

TEST(ClearingEngine, StepsThatCannotScan) {
    // A zero step, a step below tolerance, NaN and infinity each leave only the wall ring.
    for (double step : {0.0, 1e-9, double(NAN), double(INFINITY)}) {
        const ClearingEngine e = pocket(rectList(0, 0, 40, 20), 2, 0, step);
        EXPECT_EQ(e.pathCount, 1) << step;
    }
    // A negative step counts by its size.
    EXPECT_EQ(pocket(rectList(0, 0, 40, 20), 2, 0, -4).pathCount, 2);
    // Building with nothing set up or loaded returns without paths, and pathAt(0) still throws.
    ClearingEngine empty;
    empty.buildPaths(1);
    EXPECT_EQ(empty.pathCount, 0);
    EXPECT_THROW(empty.pathAt(0), ListCode);
}

// The third loadContour argument makes every rectangle after the first an island.
TEST(ClearingEngine, HundredAndFirstContourIgnored) {
    ClearingEngine e;
    e.setUpEngine(0.1, 0, false);
    for (int i = 0; i < 101; ++i)
        e.loadContour(rectList(0, 0, 1 + i, 1), false, i > 0, false);
    // The engine keeps at most 100 contours, and the 101st load is dropped without throwing.
    EXPECT_EQ(e.loadedCount, 100);
    // pathCount already equals loadedCount with no buildPaths call, so each load puts its wall
    // ring into results at once.
    EXPECT_EQ(e.pathCount, 100);
    EXPECT_EQ(e.contours.size(), 100u);
    EXPECT_EQ(e.results.size(), 100u);
    // clearEngine empties the contours and results and puts minY above maxY again, so the next
    // extent can only widen them.
    e.clearEngine();
    EXPECT_EQ(e.loadedCount, 0);
    EXPECT_TRUE(e.results.empty());
    EXPECT_EQ(e.maxY, -9000000000.0);
    EXPECT_EQ(e.minY, 9000000000.0);
}

// The boundary is loaded with the island flag false and the island with it true; neither keeps
// edge crossings in setup.
ClearingEngine withIsland(const PntList& outer, const PntList& isl, double r, double fine,
                          double step) {
    ClearingEngine e;
    e.setUpEngine(r, fine, false);
    e.loadContour(outer, false, false, false);
    e.loadContour(isl, false, true, true);
    e.buildPaths(step);
    return e;
}

TEST(ClearingEngine, CentredSquareIsland) {
    // Boundary 60 x 40, island 10 x 10 in the middle; r 2, step 4.
    const ClearingEngine e = withIsland(rectList(0, 0, 60, 40), rectList(25, 15, 35, 25), 2, 0, 4);
    ASSERT_GE(e.pathCount, 3);
    // firstOffsets[1] is the island's offset, grown out by the tool radius to 23..37 × 13..27.
    const PntList isl = e.firstOffsets[1];
    // The island's wall ring goes round it at the tool radius, outside.
    EXPECT_NEAR(std::fabs(contourArea(e.pathAt(1))), 14 * 14 - 16 + 4 * std::numbers::pi, 1e-6);
    int splitLines = 0;
    // Index 2 onward skips the two wall rings.
    for (int k = 2; k < e.pathCount; ++k) {
        const PntList p = e.pathAt(k);
        for (std::size_t i = 1; i < p.size(); ++i) {
            // Only horizontal line pieces count as passes; links along the offsets are skipped.
            if (p[i].pntType != kPntLine || !equalTol(p[i].posY, p[i - 1].posY)) continue;
            // A pass never crosses the island's offset.
            const double y = p[i].posY;
            const double mx = (p[i].posX + p[i - 1].posX) / 2;
            EXPECT_FALSE(insideContour(isl, mx, y, false)) << "path " << k << " y " << y;
            if (y > 13 && y < 27) ++splitLines;
        }
    }
    // Lines at 14, 18, 22 and 26 pass the island: two stretches each.
    EXPECT_EQ(splitLines, 8);
}

TEST(ClearingEngine, LonePassOnIslandEdgeDiscarded) {
    // The island's offset covers the upper part with its bottom edge at
    // y = 14; with step 12 the line at 14 is the only one with crossings and
    // its pass would run along that edge.
    const PntList isl = rectList(-20, 16, 80, 60);
    // Scan lines at step 12 fall at 2, 14, 26 and 38, so only the two wall rings remain.
    const ClearingEngine e = withIsland(rectList(0, 0, 60, 40), isl, 2, 0, 12);
    EXPECT_EQ(e.pathCount, 2);
    // With a finer step the same region is cleared up to the edge.
    const ClearingEngine f = withIsland(rectList(0, 0, 60, 40), isl, 2, 0, 4);
    ASSERT_EQ(f.pathCount, 3);
    // At step 4 the line at 14 runs along the island's edge as the last pass of a longer path,
    // after 6 and 10.
    expectPoints(f.pathAt(2), {{2, 6}, {58, 6}, {58, 10}, {2, 10}, {2, 14}, {58, 14}},
                 "below the island");
}

// ---------------------------------------------------------------- properties

struct Region {
    std::string name;
    PntList outer;
    PntList island; // empty: none
};

// The fixed seed 99 makes the generated set the same on every run.
std::vector<Region> regions() {
    std::vector<Region> out;
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> u(0, 1);
    for (int k = 0; k < 8; ++k) { // stars
        const int n = 5 + k;
        PntList l;
        for (int i = 0; i < 2 * n; ++i) {
            // Odd vertices take the inner radius (15 to 23) and even ones the outer (35 to 40),
            // giving 2n star points.
            const double r = i % 2 ? 15 + 8 * u(rng) : 35 + 5 * u(rng);
            const double t = i * std::numbers::pi / n + 0.1;
            l.push_back(cntrPnt(r * std::cos(t), r * std::sin(t), i ? 1 : 0));
        }
        // The closing point repeats the first but is typed 1, so it ends a segment, while the
        // first keeps type 0.
        l.push_back(l.front());
        l.back().pntType = 1;
        out.push_back({"star " + std::to_string(k), l, {}});
    }
    for (int k = 0; k < 10; ++k) { // stars with arc edges bulging either way
        const int n = 4 + k % 5;
        PntList l;
        for (int i = 0; i < 2 * n; ++i) {
            const double r = i % 2 ? 18 + 6 * u(rng) : 34 + 5 * u(rng);
            const double t = i * std::numbers::pi / n;
            l.push_back(cntrPnt(r * std::cos(t), r * std::sin(t), 0));
        }
        l.push_back(l.front());
        for (std::size_t i = 1; i < l.size(); ++i) {
            const double chord = std::hypot(l[i].posX - l[i - 1].posX, l[i].posY - l[i - 1].posY);
            const int t = static_cast<int>(u(rng) * 3);
            l[i].pntType = t == 0 ? kPntLine : t == 1 ? kPntCW : kPntCCW;
            // The radius is 0.8 to 2.8 times the chord, always above half the chord, so each arc
            // can span its end points.
            l[i].radius = t == 0 ? 0 : chord * (0.8 + 2 * u(rng));
        }
        // Contours that cross themselves or have no positive area are skipped, so the number of
        // arc stars depends on the draws.
        if (analyseContour(l, kContourPocket, false, 0).selfCrossing || contourArea(l) <= 0)
            continue;
        out.push_back({"arc star " + std::to_string(k), l, {}});
        if (k % 2 == 0)
            out.push_back({"arc star with island " + std::to_string(k), l,
                           transformPoints(circleContour(4, k % 4 == 0), 0, 1, 1)});
    }
    for (int k = 0; k < 4; ++k) {
        out.push_back(
            {"filleted " + std::to_string(k), rectContour(20 + 3 * k, 30, 1, 4 + k, false), {}});
        out.push_back({"circle island " + std::to_string(k), rectContour(25, 35, 1, 5, false),
                       transformPoints(circleContour(6 + 2 * k, false), 0, 3 * k, -2.0 * k)});
        out.push_back({"square island " + std::to_string(k), rectList(-30, -20, 30, 20),
                       transformPoints(rectList(-5, -5, 5, 5), 15.0 * k, 4.0 * k - 5, 1.5 * k)});
    }
    for (int k = 0; k < 4; ++k) { // necks and slots
        const double w = 2 + 2 * k;
        // The neck narrows the 50 × 20 region to width w (2, 4, 6 or 8) between x 20 and x 30.
        out.push_back({"neck " + std::to_string(k),
                       {cntrPnt(0, 0, 0), cntrPnt(20, 0), cntrPnt(20, 10 - w / 2),
                        cntrPnt(30, 10 - w / 2), cntrPnt(30, 0), cntrPnt(50, 0), cntrPnt(50, 20),
                        cntrPnt(30, 20), cntrPnt(30, 10 + w / 2), cntrPnt(20, 10 + w / 2),
                        cntrPnt(20, 20), cntrPnt(0, 20), cntrPnt(0, 0)},
                       {}});
        // The top edge carries a clockwise arc of radius 4 on an 8-wide chord from (24,30) to
        // (16,30): a semicircle dipping down to y 26 into the region.
        out.push_back({"bite " + std::to_string(k),
                       {cntrPnt(0, 0, 0), cntrPnt(40, 0), cntrPnt(40, 30), cntrPnt(24, 30),
                        cntrPnt(16, 30, kPntCW, 4), cntrPnt(0, 30), cntrPnt(0, 0)},
                       {}});
    }
    return out;
}

// This is the least distance over consecutive point pairs; a list with fewer than two points gives
// 1e300.
double distanceTo(const PntList& c, double x, double y) {
    double best = 1e300;
    for (std::size_t k = 1; k < c.size(); ++k)
        best = std::min(best, pointSegDistance(makeSeg(c[k - 1], c[k]), x, y));
    return best;
}

TEST(ClearingProperties, PassesStayInTheRegionAndStepAtMostOneStep) {
    for (const Region& rg : regions()) {
        for (double step : {1.5, 3.0}) {
            for (double fine : {0.0, 0.5}) {
                ClearingEngine e;
                const bool hasIsland = !rg.island.empty();
                // Edge crossings are kept only for regions without an island and with an
                // allowance.
                e.setUpEngine(2, fine, !hasIsland && fine != 0);
                e.loadContour(rg.outer, false, false, !hasIsland && fine != 0);
                if (hasIsland) {
                    const bool cw =
                        !analyseContour(rg.island, kContourIsland, false, 0).counterClockwise;
                    e.loadContour(rg.island, cw, true, true);
                    // The island's first offset grows out of it.
                    EXPECT_GT(std::fabs(contourArea(e.firstOffsets[1])),
                              std::fabs(contourArea(rg.island)))
                        << rg.name;
                }
                ASSERT_NO_THROW(e.buildPaths(step)) << rg.name;
                const PntList& outerFo = e.firstOffsets[0];
                // Wall rings close.
                for (int k = 0; k < e.loadedCount; ++k) {
                    const PntList ring = e.pathAt(k);
                    ASSERT_GE(ring.size(), 3u) << rg.name;
                    EXPECT_TRUE(pointsEqual(ring.front(), ring.back())) << rg.name;
                }
                std::vector<double> lineYs;
                for (int k = e.loadedCount; k < e.pathCount; ++k) {
                    const PntList p = e.pathAt(k);
                    ASSERT_GE(p.size(), 2u) << rg.name;
                    for (std::size_t i = 0; i < p.size(); ++i) {
                        const double x = p[i].posX, y = p[i].posY;
                        EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
                        // The outer check passes true and the island checks false. Link points lie
                        // on these offsets, as checked below, and must pass both.
                        EXPECT_TRUE(insideContour(outerFo, x, y, true))
                            << rg.name << " path " << k << " pt " << i;
                        if (hasIsland) {
                            EXPECT_FALSE(insideContour(e.firstOffsets[1], x, y, false))
                                << rg.name << " path " << k;
                        }
                        if (i == 0) continue;
                        // Midpoints are tested only on line pieces, since an arc's chord midpoint
                        // is not on the arc.
                        const double mx = (x + p[i - 1].posX) / 2, my = (y + p[i - 1].posY) / 2;
                        if (p[i].pntType == kPntLine) {
                            EXPECT_TRUE(insideContour(outerFo, mx, my, true))
                                << rg.name << " path " << k << " seg " << i;
                            if (hasIsland) {
                                EXPECT_FALSE(insideContour(e.firstOffsets[1], mx, my, false))
                                    << rg.name << " path " << k << " seg " << i;
                            }
                        }
                        if (equalTol(y, p[i - 1].posY) && p[i].pntType == kPntLine)
                            lineYs.push_back(y);
                        // Every link point lies on a first offset.
                        if (!equalTol(y, p[i - 1].posY) || p[i].pntType != kPntLine) {
                            double d = distanceTo(outerFo, x, y);
                            if (hasIsland) d = std::min(d, distanceTo(e.firstOffsets[1], x, y));
                            EXPECT_LT(d, 1e-6) << rg.name << " path " << k << " pt " << i;
                        }
                    }
                }
                // Consecutive passes are at most one step apart.
                std::sort(lineYs.begin(), lineYs.end());
                // Equal heights within tolerance merge, so each scan line counts once across all
                // paths.
                lineYs.erase(std::unique(lineYs.begin(), lineYs.end(),
                                         [](double a, double b) { return equalTol(a, b); }),
                             lineYs.end());
                // Every region and setting must give at least one pass.
                ASSERT_FALSE(lineYs.empty()) << rg.name;
                for (std::size_t i = 1; i < lineYs.size(); ++i)
                    EXPECT_LE(lineYs[i] - lineYs[i - 1], step + 1e-9) << rg.name;
            }
        }
    }
}

} // namespace
} // namespace pralvex

namespace pralvex {
namespace {

// Self-crossing and degenerate contours reach the engine only by mistake;
// it still ends, and whatever it builds is finite.
TEST(ClearingRobustness, DegenerateContoursEnd) {
    // The fixed seed gives 150 repeatable rounds with 3 to 10 vertices on a grid of 4 within ±20.
    // Most edges are type 1; the rest are type 2 or 3 with radius 6.
    std::mt19937 rng(77);
    std::uniform_int_distribution<int> coord(-5, 5);
    std::uniform_int_distribution<int> pick(0, 9);
    for (int round = 0; round < 150; ++round) {
        PntList outer, inner;
        for (int i = 0; i < 3 + round % 8; ++i)
            outer.push_back(cntrPnt(coord(rng) * 4.0, coord(rng) * 4.0,
                                    i == 0          ? 0
                                    : pick(rng) < 7 ? 1
                                                    : 2 + pick(rng) % 2,
                                    6));
        outer.push_back(outer.front());
        outer.back().pntType = 1;
        for (int i = 0; i < 4; ++i)
            inner.push_back(cntrPnt(coord(rng), coord(rng), i == 0 ? 0 : 1));
        inner.push_back(inner.front());
        inner.back().pntType = 1;
        ClearingEngine e;
        // The round number, taken modulo 2, 3, 4 and 5, cycles the setup flags, the direction and
        // whether the inner quadrilateral is loaded.
        e.setUpEngine(0.8, round % 3 == 0 ? 0.2 : 0, round % 2 == 0);
        e.loadContour(outer, round % 4 == 0, false, round % 3 == 0);
        if (round % 5 < 2) e.loadContour(inner, false, true, true);
        try {
            e.buildPaths(1.1);
        } catch (const ListCode&) {
            // An internal fault is reported, never a hang or a crash.
        }
        // Results are checked even after a throw, so partial output must be finite too.
        for (const PntList& p : e.results)
            for (const CntrPnt& q : p)
                ASSERT_TRUE(std::isfinite(q.posX) && std::isfinite(q.posY)) << round;
    }
}

} // namespace
} // namespace pralvex
