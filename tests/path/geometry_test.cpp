#include "path/geometry.h"

#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace pralvex {
namespace {

constexpr double kPi = std::numbers::pi;

PntList rect40x20() {
    return {cntrPnt(0, 0, 0), cntrPnt(40, 0), cntrPnt(40, 20), cntrPnt(0, 20), cntrPnt(0, 0)};
}

// Sample points along every segment of a list (ends and inner points).
std::vector<std::pair<double, double>> samples(const PntList& l, int perSeg = 8) {
    std::vector<std::pair<double, double>> out;
    for (std::size_t k = 1; k < l.size(); ++k) {
        const Seg s = makeSeg(l[k - 1], l[k]);
        for (int i = 0; i <= perSeg; ++i) {
            const double f = static_cast<double>(i) / perSeg;
            if (s.isArc()) {
                const double t = s.a0 + s.sweep * f;
                out.emplace_back(s.cx + s.radius * std::cos(t), s.cy + s.radius * std::sin(t));
            } else {
                out.emplace_back(s.x0 + (s.x1 - s.x0) * f, s.y0 + (s.y1 - s.y0) * f);
            }
        }
    }
    return out;
}

double distanceToContour(const PntList& c, double x, double y) {
    double best = 1e300;
    for (std::size_t k = 1; k < c.size(); ++k)
        best = std::min(best, pointSegDistance(makeSeg(c[k - 1], c[k]), x, y));
    return best;
}

// ---------------------------------------------------------------- tolerance

TEST(Tolerance, ComparisonsAtTheEdge) {
    EXPECT_TRUE(equalTol(1.000004, 1.0));
    EXPECT_TRUE(greaterTol(1.00002, 1.0));
    EXPECT_FALSE(greaterTol(1.000004, 1.0));
}

// A computed value meets a limit: at the limit and within rounding of it is
// "at the limit"; past it by a tolerance is past it. exceedsLimit allows the
// limit, reachesLimit refuses it.
TEST(Tolerance, ValuesMeetingALimit) {
    const double noise = 6.6000000000000005 - 6.6; // one unit in the last place
    ASSERT_GT(noise, 0.0);
    const struct {
        const char* name;
        double value, limit;
        bool exceeds, reaches;
    } kCases[] = {
        {"exactly at the limit", 6.6, 6.6, false, true},
        {"rounding above", 6.6000000000000005, 6.6, false, true},
        {"rounding below", 6.6 - noise, 6.6, false, true},
        {"half a tolerance above", 6.6 + kTol / 2, 6.6, false, true},
        {"half a tolerance below", 6.6 - kTol / 2, 6.6, false, true},
        {"one tolerance above", 6.6 + 1.01 * kTol, 6.6, true, true},
        {"one tolerance below", 6.6 - 1.01 * kTol, 6.6, false, false},
        {"far below", 1.0, 6.6, false, false},
        {"far above", 10.0, 6.6, true, true},
        {"negative limit, at it", -2.5, -2.5, false, true},
        {"no number", std::nan(""), 6.6, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(exceedsLimit(c.value, c.limit), c.exceeds);
        EXPECT_EQ(reachesLimit(c.value, c.limit), c.reaches);
    }
}

// ---------------------------------------------------------------- builders

TEST(ShapeBuilders, RectWithoutCornersCounterClockwise) {
    const PntList r = rectContour(10, 20, 0, 0, false);
    const double want[][2] = {{20, 0}, {20, 10}, {-20, 10}, {-20, -10}, {20, -10}, {20, 0}};
    ASSERT_EQ(r.size(), 6u);
    for (std::size_t i = 0; i < r.size(); ++i) {
        EXPECT_DOUBLE_EQ(r[i].posX, want[i][0]) << i;
        EXPECT_DOUBLE_EQ(r[i].posY, want[i][1]) << i;
    }
    EXPECT_GT(contourArea(r), 0);
    EXPECT_NEAR(contourArea(r), 800, 1e-9);
}

TEST(ShapeBuilders, RectFilletFirstCornerAndClockwiseMirror) {
    const PntList r = rectContour(10, 20, 1, 2, false);
    ASSERT_EQ(r.size(), 10u);
    EXPECT_DOUBLE_EQ(r[1].posX, 20);
    EXPECT_DOUBLE_EQ(r[1].posY, 8);
    EXPECT_DOUBLE_EQ(r[2].posX, 18);
    EXPECT_DOUBLE_EQ(r[2].posY, 10);
    EXPECT_EQ(r[2].pntType, kPntCCW);
    EXPECT_DOUBLE_EQ(r[2].radius, 2);
    // Area of a 40 x 20 rectangle with four fillets of 2.
    const double want = 800 - 4 * (4 - kPi);
    EXPECT_NEAR(contourArea(r), want, 1e-9);
    const PntList cw = rectContour(10, 20, 1, 2, true);
    EXPECT_NEAR(contourArea(cw), -want, 1e-9);
    for (const CntrPnt& p : cw)
        EXPECT_NE(p.pntType, kPntCCW);
    EXPECT_TRUE(analyseContour(cw, kContourPocket, false, 1).closed);
    EXPECT_FALSE(analyseContour(cw, kContourPocket, false, 1).counterClockwise);
    // Chamfer 2: four corner triangles of 2 x 2 / 2.
    EXPECT_NEAR(contourArea(rectContour(10, 20, 2, 2, false)), 800 - 8, 1e-9);
}

TEST(ShapeBuilders, PolygonOnApothemAndCircle) {
    const PntList p = polygonContour(10, 4, 0, true, false);
    ASSERT_EQ(p.size(), 5u);
    for (int i = 0; i <= 4; ++i) {
        EXPECT_NEAR(std::hypot(p[i].posX, p[i].posY), 10 * std::sqrt(2.0), 1e-12);
        EXPECT_NEAR(std::atan2(p[i].posY, p[i].posX),
                    i == 2 ? kPi : std::remainder(i * kPi / 2, 2 * kPi), 1e-9);
    }
    EXPECT_LT(contourArea(polygonContour(10, 6, 0, false, true)), 0);

    const PntList c = circleContour(5, true);
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].pntType, kPntLine);
    EXPECT_EQ(c[1].pntType, kPntCW);
    EXPECT_DOUBLE_EQ(c[1].posX, -5);
    EXPECT_NEAR(contourArea(c), -25 * kPi, 1e-9);
    const Bounds b = contourBounds(circleContour(5, false));
    EXPECT_NEAR(b.minY, -5, 1e-12);
    EXPECT_NEAR(b.maxY, 5, 1e-12);
}

TEST(ShapeBuilders, TransformRotatesThenMoves) {
    const PntList t = transformPoints({cntrPnt(1, 0, kPntCW, 3)}, 90, 10, 5);
    EXPECT_NEAR(t[0].posX, 10, 1e-12);
    EXPECT_NEAR(t[0].posY, 6, 1e-12);
    EXPECT_EQ(t[0].pntType, kPntCW);
    EXPECT_EQ(t[0].radius, 3);
}

// ---------------------------------------------------------------- segments

TEST(SegLineForm, NormalisedAndSnappedToAxes) {
    const SegLine h = segLine(0, 3, 10, 3.000001);
    EXPECT_EQ(h.a, 0);
    EXPECT_EQ(h.b, 1);
    const SegLine d = segLine(0, 0, 3, 4);
    EXPECT_NEAR(d.a * d.a + d.b * d.b, 1, 1e-15);
    EXPECT_GE(d.a, 0);
    const LineMeet m = lineRelation(d, segLine(0, 4, 3, 0));
    ASSERT_EQ(m.rel, LineRelation::Crossing);
    EXPECT_NEAR(m.x, 1.5, 1e-12);
    EXPECT_NEAR(m.y, 2, 1e-12);
    EXPECT_EQ(lineRelation(segLine(0, 0, 1, 1), segLine(5, 5, 6, 6)).rel, LineRelation::Same);
    EXPECT_EQ(lineRelation(segLine(0, 0, 1, 1), segLine(5, 6, 6, 7)).rel, LineRelation::Parallel);
}

TEST(ArcCentre, SideFollowsDirectionAndShortChordClamps) {
    double cx, cy;
    arcCentre(1, 0, -1, 0, 2, true, cx, cy);
    EXPECT_NEAR(cx, 0, 1e-12);
    EXPECT_NEAR(cy, -std::sqrt(3.0), 1e-12);
    arcCentre(1, 0, -1, 0, 2, false, cx, cy);
    EXPECT_NEAR(cy, std::sqrt(3.0), 1e-12);
    // Radius smaller than half the chord: the half circle on the chord.
    arcCentre(1, 0, -1, 0, 0.5, true, cx, cy);
    EXPECT_NEAR(cx, 0, 1e-12);
    EXPECT_NEAR(cy, 0, 1e-12);
    EXPECT_FALSE(arcCentre(1, 1, 1, 1, 2, true, cx, cy));
}

TEST(SegmentNormalising, DegenerateArcs) {
    const Seg zeroR = makeSeg(0, 0, 10, 0, kPntCW, 0);
    EXPECT_FALSE(zeroR.isArc());
    const Seg huge = makeSeg(0, 0, 10, 0, kPntCCW, 1e9);
    EXPECT_FALSE(huge.isArc());
    const Seg small = makeSeg(0, 0, 10, 0, kPntCCW, 1);
    ASSERT_TRUE(small.isArc());
    EXPECT_NEAR(small.radius, 5, 1e-12);
    EXPECT_NEAR(std::fabs(small.sweep), kPi, 1e-9);
    EXPECT_TRUE(makeSeg(1, 1, 1.000001, 1, kPntLine, 0).point);
    EXPECT_TRUE(makeSeg(0, 0, NAN, 0, kPntLine, 0).point);
}

struct MeetCase {
    const char* name;
    Seg a, b;
    MeetKind kind;
    int count;
    double x0, y0;
};

TEST(SegIntersect, TableOfMeetings) {
    const MeetCase cases[] = {
        {"lines cross", makeSeg(0, 0, 10, 10, 1, 0), makeSeg(0, 10, 10, 0, 1, 0),
         MeetKind::Crossing, 1, 5, 5},
        {"lines touch at an end", makeSeg(0, 0, 10, 0, 1, 0), makeSeg(5, 0, 5, 5, 1, 0),
         MeetKind::Touching, 1, 5, 0},
        {"lines apart", makeSeg(0, 0, 10, 0, 1, 0), makeSeg(0, 1, 10, 2, 1, 0), MeetKind::None, 0,
         0, 0},
        {"parallel lines", makeSeg(0, 0, 10, 0, 1, 0), makeSeg(0, 1, 10, 1, 1, 0), MeetKind::None,
         0, 0, 0},
        {"collinear overlap", makeSeg(0, 0, 10, 0, 1, 0), makeSeg(4, 0, 20, 0, 1, 0),
         MeetKind::Overlapping, 2, 4, 0},
        {"collinear end to end", makeSeg(0, 0, 10, 0, 1, 0), makeSeg(10, 0, 20, 0, 1, 0),
         MeetKind::Touching, 1, 10, 0},
        {"miss by less than the tolerance", makeSeg(0, 0, 10, 0, 1, 0),
         makeSeg(5, 0.000005, 5, 5, 1, 0), MeetKind::Touching, 1, 5, 0},
        {"line through arc", makeSeg(-10, 0, 10, 0, 1, 0), makeSeg(0, -5, 0, 5, kPntCCW, 5),
         MeetKind::Crossing, 1, 5, 0},
        {"line tangent to arc", makeSeg(-10, 5, 10, 5, 1, 0), makeSeg(5, 0, -5, 0, kPntCCW, 5),
         MeetKind::Touching, 1, 0, 5},
        {"arcs cross", makeSeg(5, 0, -5, 0, kPntCCW, 5), makeSeg(11, 0, 1, 0, kPntCCW, 5),
         MeetKind::Crossing, 1, 3, 4},
        {"arcs on one circle overlap", makeSeg(5, 0, -5, 0, kPntCCW, 5),
         makeSeg(0, 5, -5, 0, kPntCCW, 5), MeetKind::Overlapping, 2, 0, 5},
        {"half circles close a circle", makeSeg(5, 0, -5, 0, kPntCCW, 5),
         makeSeg(-5, 0, 5, 0, kPntCCW, 5), MeetKind::Touching, 2, -5, 0},
        {"point on a line", makeSeg(3, 0, 3, 0, 1, 0), makeSeg(0, 0, 10, 0, 1, 0),
         MeetKind::Touching, 1, 3, 0},
        {"point off a line", makeSeg(3, 1, 3, 1, 1, 0), makeSeg(0, 0, 10, 0, 1, 0), MeetKind::None,
         0, 0, 0},
    };
    for (const MeetCase& c : cases) {
        for (bool swapped : {false, true}) {
            const SegMeet m = swapped ? segIntersect(c.b, c.a) : segIntersect(c.a, c.b);
            EXPECT_EQ(m.kind, c.kind) << c.name << (swapped ? " (swapped)" : "");
            EXPECT_EQ(m.count, c.count) << c.name;
            if (c.count == 0 || m.count == 0) continue;
            bool found = false;
            for (int i = 0; i < m.count; ++i)
                found |= pointsEqual(m.x[i], m.y[i], c.x0, c.y0);
            EXPECT_TRUE(found) << c.name << " got (" << m.x[0] << ", " << m.y[0] << ")";
        }
    }
}

TEST(SegDistance, LinesAndArcs) {
    EXPECT_NEAR(segDistance(makeSeg(0, 0, 10, 0, 1, 0), makeSeg(0, 3, 10, 4, 1, 0)), 3, 1e-12);
    // Arc bulging towards a line: closest at its top.
    EXPECT_NEAR(segDistance(makeSeg(5, 0, -5, 0, kPntCCW, 5), makeSeg(-10, 7, 10, 7, 1, 0)), 2,
                1e-12);
    EXPECT_NEAR(segDistance(makeSeg(5, 0, -5, 0, kPntCCW, 5), makeSeg(-5, 0, 5, 0, kPntCCW, 5)), 0,
                0);
    EXPECT_NEAR(segDistance(makeSeg(1, 0, -1, 0, kPntCCW, 1), makeSeg(5, 0, -5, 0, kPntCCW, 5)), 4,
                1e-12);
}

// ---------------------------------------------------------------- contour checks

TEST(InsideContour, BoundaryFollowsOnCounts) {
    const PntList r = rect40x20();
    EXPECT_TRUE(insideContour(r, 20, 10, false));
    EXPECT_FALSE(insideContour(r, 50, 10, true));
    EXPECT_TRUE(insideContour(r, 40, 10, true));
    EXPECT_FALSE(insideContour(r, 40, 10, false));
    EXPECT_TRUE(insideContour(r, 0.000005, 10, true));
    // The ray passes exactly through vertices.
    const PntList diamond = {cntrPnt(0, -5, 0), cntrPnt(5, 0), cntrPnt(0, 5), cntrPnt(-5, 0),
                             cntrPnt(0, -5)};
    EXPECT_TRUE(insideContour(diamond, -1, 0, false));
    EXPECT_FALSE(insideContour(diamond, -6, 0, false));
    EXPECT_FALSE(insideContour(diamond, 6, 0, false));
    // Arcs: a circle of two half arcs, the ray through its top and side.
    const PntList c = circleContour(5, false);
    EXPECT_TRUE(insideContour(c, 0, 0, false));
    EXPECT_TRUE(insideContour(c, 4.9, 0, false));
    EXPECT_FALSE(insideContour(c, 4, 4, false));
    EXPECT_FALSE(insideContour(c, -6, 5, false));
    EXPECT_TRUE(insideContour(circleContour(5, true), 0, -4.99, false));
    // Degenerate lists contain nothing.
    EXPECT_FALSE(insideContour({}, 0, 0, true));
    EXPECT_FALSE(insideContour({cntrPnt(1, 1)}, 0, 0, true));
    EXPECT_TRUE(insideContour({cntrPnt(1, 1)}, 1, 1, true));
    EXPECT_FALSE(insideContour(r, NAN, 1, true));

    EXPECT_TRUE(pointsInside(r, {}, false));
    EXPECT_TRUE(pointsInside(r, {cntrPnt(1, 1), cntrPnt(39, 19)}, false));
    EXPECT_FALSE(pointsInside(r, {cntrPnt(1, 1), cntrPnt(41, 19)}, false));
    EXPECT_FALSE(pointsInside(r, {cntrPnt(0, 0)}, false));
}

TEST(WallClearance, DistanceAndMeetings) {
    const PntList r = rect40x20();
    const PntList ring = offsetContour(r, true, 0, 2);
    EXPECT_TRUE(wallClearance(r, ring, 2));
    EXPECT_FALSE(wallClearance(r, ring, 2.1));
    EXPECT_FALSE(wallClearance(r, {cntrPnt(-1, 10), cntrPnt(5, 10)}, 0));
    EXPECT_TRUE(wallClearance(r, {cntrPnt(5, 10)}, 100));
    EXPECT_TRUE(wallClearance({}, ring, 100));
}

TEST(Bounds, ArcsAndShortLists) {
    const Bounds none = contourBounds({cntrPnt(3, 3)});
    EXPECT_EQ(none.maxX, -9000000000.0);
    EXPECT_EQ(none.minY, 9000000000.0);
    // Quarter arc from (5,0) to (0,5): extremes are its end points.
    const Bounds q = contourBounds({cntrPnt(5, 0), cntrPnt(0, 5, kPntCCW, 5)});
    EXPECT_NEAR(q.maxX, 5, 1e-12);
    EXPECT_NEAR(q.maxY, 5, 1e-12);
    EXPECT_NEAR(q.minX, 0, 1e-12);
    const Bounds h = contourBounds({cntrPnt(5, 0), cntrPnt(-5, 0, kPntCW, 5)});
    EXPECT_NEAR(h.minY, -5, 1e-12);
    EXPECT_NEAR(h.maxY, 0, 1e-12);
}

// ---------------------------------------------------------------- analysis

TEST(AnalyseContour, ClosedWithinTheTolerance) {
    PntList sq = {cntrPnt(0, 0, 0), cntrPnt(10, 0), cntrPnt(10, 10), cntrPnt(0, 10),
                  cntrPnt(0.000009, 0)};
    EXPECT_TRUE(analyseContour(sq, kContourPocket, false, 1).closed);
    sq.back().posX = 0.00001;
    EXPECT_FALSE(analyseContour(sq, kContourPocket, false, 1).closed);
    EXPECT_TRUE(analyseContour({cntrPnt(1, 1)}, kContourPocket, false, 1).closed);
    const CntrAnalysis empty = analyseContour({}, kContourPocket, false, 1);
    EXPECT_FALSE(empty.closed);
    EXPECT_FALSE(empty.selfCrossing);
}

TEST(AnalyseContour, SelfCrossingAndOrientation) {
    const PntList eight = {cntrPnt(0, 0, 0), cntrPnt(10, 10), cntrPnt(10, 0), cntrPnt(0, 10),
                           cntrPnt(0, 0)};
    const CntrAnalysis a = analyseContour(eight, kContourPocket, false, 3);
    EXPECT_TRUE(a.selfCrossing);
    EXPECT_EQ(a.crossA, 1);
    EXPECT_EQ(a.crossB, 3);
    EXPECT_TRUE(a.smallRadiusPoints.empty());

    const PntList r = rect40x20();
    EXPECT_FALSE(analyseContour(r, kContourPocket, false, 1).selfCrossing);
    EXPECT_TRUE(analyseContour(r, kContourPocket, false, 1).counterClockwise);
    const PntList rev = {cntrPnt(0, 0, 0), cntrPnt(0, 20), cntrPnt(40, 20), cntrPnt(40, 0),
                         cntrPnt(0, 0)};
    EXPECT_FALSE(analyseContour(rev, kContourPocket, false, 1).counterClockwise);
    // Duplicate points and a collinear run neither cross nor turn.
    const PntList dup = {cntrPnt(0, 0, 0), cntrPnt(10, 0),  cntrPnt(10, 0), cntrPnt(20, 0),
                         cntrPnt(20, 10),  cntrPnt(20, 10), cntrPnt(0, 10), cntrPnt(0, 0)};
    const CntrAnalysis d = analyseContour(dup, kContourPocket, false, 1);
    EXPECT_FALSE(d.selfCrossing);
    EXPECT_TRUE(d.counterClockwise);
    // A circle of two half arcs, both ways.
    EXPECT_TRUE(analyseContour(circleContour(5, false), kContourPocket, false, 1).counterClockwise);
    EXPECT_FALSE(analyseContour(circleContour(5, true), kContourPocket, false, 1).counterClockwise);
    EXPECT_FALSE(analyseContour(circleContour(5, true), kContourPocket, false, 1).selfCrossing);
    // Going back over itself is a crossing (overlap of neighbours).
    const PntList spike = {cntrPnt(0, 0, 0), cntrPnt(10, 0), cntrPnt(5, 0), cntrPnt(5, 5),
                           cntrPnt(0, 0)};
    EXPECT_TRUE(analyseContour(spike, kContourPocket, false, 1).selfCrossing);
}

TEST(AnalyseContour, SmallRadiusPointsByKind) {
    // Counter-clockwise, a CCW arc of radius 2 ends at point 3.
    PntList c = {cntrPnt(0, 0, 0), cntrPnt(20, 0), cntrPnt(20, 10), cntrPnt(16, 10, kPntCCW, 2),
                 cntrPnt(0, 10),   cntrPnt(0, 0)};
    const CntrAnalysis a = analyseContour(c, kContourPocket, false, 3);
    ASSERT_EQ(a.smallRadiusPoints.size(), 1u);
    EXPECT_EQ(a.smallRadiusPoints[0], 3);
    EXPECT_EQ(analyseContour(c, kContourIsland, false, 3).smallRadiusPoints.size(), 1u);
    EXPECT_TRUE(analyseContour(c, kContourSide, false, 3).smallRadiusPoints.empty());
    EXPECT_EQ(analyseContour(c, kContourSide, true, 3).smallRadiusPoints.size(), 1u);
    EXPECT_TRUE(analyseContour(c, kContourEngraving, true, 3).smallRadiusPoints.empty());
    EXPECT_TRUE(analyseContour(c, kContourPocket, false, 2).smallRadiusPoints.empty());
    c[3].pntType = kPntCW;
    EXPECT_TRUE(analyseContour(c, kContourPocket, false, 3).smallRadiusPoints.empty());
}

// The self-crossing search must give the first pair of the all-pairs order.
// The first pair of segments of a closed contour (point numbers ending
// them, in the order of testing every pair) that meet other than at the
// point neighbours share; (0, 0) when none.
std::pair<int, int> firstCrossingOfEveryPair(const PntList& l) {
    const int m = static_cast<int>(l.size()) - 1;
    for (int i = 1; i <= m; ++i)
        for (int j = i + 1; j <= m; ++j) {
            const Seg si = makeSeg(l[i - 1], l[i]), sj = makeSeg(l[j - 1], l[j]);
            const SegMeet mt = segIntersect(si, sj);
            if (mt.kind == MeetKind::None) continue;
            bool hit = mt.kind == MeetKind::Overlapping;
            for (int q = 0; q < mt.count && !hit; ++q) {
                const bool shared =
                    (j == i + 1 && pointsEqual(mt.x[q], mt.y[q], si.x1, si.y1)) ||
                    (i == 1 && j == m && pointsEqual(mt.x[q], mt.y[q], si.x0, si.y0));
                hit = !shared;
            }
            if (hit) return {i, j};
        }
    return {0, 0};
}

TEST(AnalyseContour, GridSearchMatchesAllPairs) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-50, 50);
    for (int round = 0; round < 200; ++round) {
        const int n = 4 + round % 40;
        PntList l;
        for (int i = 0; i < n; ++i)
            l.push_back(cntrPnt(u(rng), u(rng), i == 0 ? 0 : (i % 5 == 0 ? kPntCCW : 1), 60));
        l.push_back(l.front());
        l.back().pntType = kPntLine;
        const CntrAnalysis a = analyseContour(l, kContourPocket, false, 1);
        const auto [wantA, wantB] = firstCrossingOfEveryPair(l);
        EXPECT_EQ(a.selfCrossing, wantA != 0) << "round " << round;
        EXPECT_EQ(a.crossA, wantA) << "round " << round;
        EXPECT_EQ(a.crossB, wantB) << "round " << round;
    }
}

// Random contours on a coarse grid, so that vertices fall on other
// segments, edges run collinear, points repeat and the ray from a test point
// passes through vertices and along edges; a fifth of the segments are arcs
// (a half circle, ordinary ones, one so flat it is its chord).
PntList gridContour(std::mt19937& rng, int n, double scale, bool close) {
    std::uniform_int_distribution<int> c(0, 8), kind(0, 9), rad(0, 3);
    const double radii[4] = {0.3, 1, 2.5, 1e9};
    PntList l;
    for (int i = 0; i < n; ++i) {
        const int k = kind(rng);
        const std::int32_t type = i == 0 ? 0 : (k == 0 ? kPntCW : k == 1 ? kPntCCW : kPntLine);
        l.push_back(cntrPnt(c(rng) * scale, c(rng) * scale, type, radii[rad(rng)] * scale));
        if (k == 2 && i > 0) l.push_back(l.back()); // a repeated point
    }
    if (close) {
        l.push_back(l.front());
        l.back().pntType = kPntLine;
    }
    return l;
}

// The prepared in-out tests, the segment pairs and the wall clearance give,
// point for point and pair for pair, what testing every point against every
// segment gives, ties at vertices, on edges and at the tolerance's edge
// included.
TEST(ContourQueries, IndexedTestsMatchTestingEverySegment) {
    std::mt19937 rng(2024);
    int clearances[2] = {0, 0}; // failed, passed
    for (int round = 0; round < 120; ++round) {
        const double scale = round % 3 == 0 ? 1.0 : round % 3 == 1 ? 0.01 : 1000.0;
        const int n = 20 + round % 50;
        const PntList container = gridContour(rng, n, scale, round % 7 != 0);
        const PntList other = gridContour(rng, 10 + (round * 7) % 40, scale, true);

        PntList pts, onIt;
        for (int x = -2; x <= 18; ++x)
            for (int y = -2; y <= 18; ++y)
                pts.push_back(cntrPnt(x * scale / 2, y * scale / 2));
        for (const auto& [x, y] : samples(container, 4))
            onIt.push_back(cntrPnt(x, y));
        for (std::size_t k = 1; k < container.size(); ++k) {
            const Seg s = makeSeg(container[k - 1], container[k]);
            for (double d : {-0.6 * kTol, 0.6 * kTol}) {
                onIt.push_back(cntrPnt(s.x0 + d, s.y0));
                onIt.push_back(cntrPnt(s.x0, s.y0 + d));
            }
            for (double d : {-1.5 * kTol, -0.6 * kTol, 0.6 * kTol, 1.5 * kTol}) {
                pts.push_back(cntrPnt(s.x0 + d, s.y0));
                pts.push_back(cntrPnt(s.x0, s.y0 + d));
                if (s.isArc()) pts.push_back(cntrPnt(s.cx + s.radius + d, s.cy));
                if (s.isArc()) pts.push_back(cntrPnt(s.cx, s.cy - s.radius + d));
            }
        }
        pts.insert(pts.end(), onIt.begin(), onIt.end());
        pts.push_back(cntrPnt(NAN, 1));

        // The reference: every point against every segment.
        const std::vector<Seg> segs = contourSegments(container, true);
        ASSERT_FALSE(segs.empty());
        std::vector<std::int32_t> wantOutside;
        for (std::size_t k = 0; k < pts.size(); ++k)
            if (!insideSegments(segs, pts[k].posX, pts[k].posY, false))
                wantOutside.push_back(static_cast<std::int32_t>(k));
        EXPECT_EQ(pointsOutside(container, pts), wantOutside) << "round " << round;
        std::vector<std::pair<double, double>> xy;
        for (const CntrPnt& p : pts)
            xy.emplace_back(p.posX, p.posY);
        for (bool onCounts : {false, true}) {
            std::vector<char> want(pts.size());
            for (std::size_t k = 0; k < pts.size(); ++k)
                want[k] = insideSegments(segs, xy[k].first, xy[k].second, onCounts);
            EXPECT_EQ(insideSegmentsMany(segs, xy, onCounts), want)
                << "round " << round << " onCounts " << onCounts;
        }
        // With points on the contour counting as inside: the points on it, and
        // the other contour.
        const PntList* lists[] = {&onIt, &other};
        for (const PntList* l : lists) {
            bool want = true;
            for (const CntrPnt& p : *l)
                want = want && insideSegments(segs, p.posX, p.posY, true);
            EXPECT_EQ(pointsInside(container, *l, true), want) << "round " << round;
        }

        std::vector<std::pair<std::int32_t, std::int32_t>> wantPairs;
        for (std::size_t k = 1; k < container.size(); ++k)
            for (std::size_t j = 1; j < other.size(); ++j)
                if (segIntersect(makeSeg(other[j - 1], other[j]),
                                 makeSeg(container[k - 1], container[k]))
                        .kind != MeetKind::None)
                    wantPairs.emplace_back(static_cast<std::int32_t>(j),
                                           static_cast<std::int32_t>(k));
        EXPECT_EQ(meetingSegmentPairs(other, container), wantPairs) << "round " << round;

        // Wall clearance: every pair of segments (repeated points carry none).
        auto segsOf = [](const PntList& l) {
            std::vector<Seg> out;
            std::size_t last = 0;
            for (std::size_t k = 1; k < l.size(); ++k) {
                if (pointsEqual(l[last], l[k])) continue;
                out.push_back(makeSeg(l[last], l[k]));
                last = k;
            }
            return out;
        };
        // The other contour beside this one, so that the distance decides.
        PntList beside = other;
        for (CntrPnt& p : beside)
            p.posX += 9 * scale;
        const std::vector<Seg> wallSegs = segsOf(container), pathSegs = segsOf(beside);
        double closest = 1e300;
        for (const Seg& p : pathSegs)
            for (const Seg& w : wallSegs)
                closest = std::min(closest, segDistance(p, w));
        // Distances on both sides of the closest approach, and at the
        // tolerance's edge of it.
        for (double d : {closest / 2, closest + 0.5 * kTol, closest + 1.5 * kTol, 2 * closest}) {
            bool want = true;
            for (const Seg& p : pathSegs)
                for (const Seg& w : wallSegs)
                    if (segIntersect(p, w).kind != MeetKind::None || lessTol(segDistance(p, w), d))
                        want = false;
            EXPECT_EQ(wallClearance(container, beside, d), want) << "round " << round << " d " << d;
            ++clearances[want ? 1 : 0];
        }
    }
    // Both answers came up often.
    EXPECT_GT(clearances[0], 50);
    EXPECT_GT(clearances[1], 50);
}

// A closed wavy ring of n points about (cx, 0) (20 waves of amplitude 2 on
// radius r0), every fifth segment a counter-clockwise arc of radius 4:
// drawn densely, as contours from drawings are.
PntList denseRing(int n, double r0, double cx) {
    PntList l;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * kPi * i / n;
        const double r = r0 + 2 * std::sin(20 * t);
        l.push_back(cntrPnt(cx + r * std::cos(t), r * std::sin(t),
                            i == 0 ? 0 : (i % 5 == 4 ? kPntCCW : kPntLine), 4));
    }
    l.push_back(l.front());
    l.back().pntType = kPntLine;
    return l;
}

// A wall ring at the tool radius from a densely drawn contour has dozens of
// the contour's segments within a hair of the distance from each of its own,
// which is where the pairs worth working out are told from the rest. For
// every segment of the wall alone, and for the whole wall, the answer
// matches testing every pair: at the tolerance's edge on both sides of the
// segment's closest approach, and for a wall moved until it crosses the
// contour.
TEST(WallClearance, DenseWallMatchesEveryPair) {
    const double r = 3;
    int answers[2] = {0, 0}; // failed, passed
    for (const PntList& contour : {denseRing(250, 40, 0), denseRing(160, 25, 1000.5)}) {
        std::vector<Seg> contourSegs;
        for (std::size_t k = 1; k < contour.size(); ++k)
            if (!pointsEqual(contour[k - 1], contour[k]))
                contourSegs.push_back(makeSeg(contour[k - 1], contour[k]));
        for (int side : {0, 1}) {
            for (double shift : {0.0, 0.4 * r}) {
                PntList wall = offsetContour(contour, true, side, r);
                ASSERT_GT(wall.size(), contour.size() / 2);
                for (CntrPnt& p : wall)
                    p.posX += shift;
                bool wallMeets = false;
                double wallClosest = 1e300;
                for (std::size_t k = 1; k < wall.size(); ++k) {
                    if (pointsEqual(wall[k - 1], wall[k])) continue;
                    const Seg w = makeSeg(wall[k - 1], wall[k]);
                    bool meets = false;
                    std::vector<double> dists;
                    for (const Seg& c : contourSegs) {
                        meets = meets || segIntersect(w, c).kind != MeetKind::None;
                        dists.push_back(segDistance(w, c));
                    }
                    const double closest = *std::min_element(dists.begin(), dists.end());
                    wallMeets = wallMeets || meets;
                    wallClosest = std::min(wallClosest, closest);
                    for (double d : {closest + 0.5 * kTol, closest + 1.5 * kTol}) {
                        bool want = !meets;
                        for (double q : dists)
                            want = want && !lessTol(q, d);
                        EXPECT_EQ(wallClearance(contour, {wall[k - 1], wall[k]}, d), want)
                            << "side " << side << " shift " << shift << " segment " << k << " d "
                            << d;
                        ++answers[want ? 1 : 0];
                    }
                }
                EXPECT_EQ(wallClearance(contour, wall, wallClosest + 0.5 * kTol), !wallMeets);
                EXPECT_FALSE(wallClearance(contour, wall, wallClosest + 1.5 * kTol));
            }
        }
    }
    EXPECT_GT(answers[0], 100);
    EXPECT_GT(answers[1], 100);
}

// On densely drawn contours the segment grids gather runs of neighbouring
// segments; what the queries find through them is still what testing every
// segment or every pair finds: the first crossing of a ring with one point
// pulled across its far side, the in-out tests of points on a grid, on the
// ring and a hair beside its points, and the pairs where a second ring
// crosses the first.
TEST(ContourQueries, DenseContoursMatchTestingEverySegment) {
    const PntList ring = denseRing(600, 40, 0);
    PntList pulled = ring;
    pulled[150].posY = -50; // its two segments cross the ring's far side
    for (const PntList* l : {&ring, static_cast<const PntList*>(&pulled)}) {
        const CntrAnalysis a = analyseContour(*l, kContourPocket, false, 1);
        const auto [wantA, wantB] = firstCrossingOfEveryPair(*l);
        EXPECT_EQ(a.selfCrossing, wantA != 0);
        EXPECT_EQ(a.crossA, wantA);
        EXPECT_EQ(a.crossB, wantB);
    }
    EXPECT_NE(firstCrossingOfEveryPair(pulled).first, 0);

    PntList pts;
    for (int x = -45; x <= 45; ++x)
        for (int y = -45; y <= 45; ++y)
            pts.push_back(cntrPnt(x + 0.5, y * 1.0));
    for (std::size_t k = 0; k < ring.size(); k += 3)
        for (double d : {0.0, -1.5 * kTol, 0.6 * kTol, 1e-3})
            pts.push_back(cntrPnt(ring[k].posX + d, ring[k].posY - d));
    const std::vector<Seg> segs = contourSegments(ring, true);
    std::vector<std::pair<double, double>> xy;
    std::vector<std::int32_t> wantOutside;
    for (std::size_t k = 0; k < pts.size(); ++k) {
        xy.emplace_back(pts[k].posX, pts[k].posY);
        if (!insideSegments(segs, pts[k].posX, pts[k].posY, false))
            wantOutside.push_back(static_cast<std::int32_t>(k));
    }
    EXPECT_EQ(pointsOutside(ring, pts), wantOutside);
    for (bool onCounts : {false, true}) {
        std::vector<char> want(pts.size());
        for (std::size_t k = 0; k < pts.size(); ++k)
            want[k] = insideSegments(segs, xy[k].first, xy[k].second, onCounts);
        EXPECT_EQ(insideSegmentsMany(segs, xy, onCounts), want) << "onCounts " << onCounts;
    }

    const PntList other = denseRing(500, 30, 25);
    std::vector<std::pair<std::int32_t, std::int32_t>> wantPairs;
    for (std::size_t k = 1; k < ring.size(); ++k)
        for (std::size_t j = 1; j < other.size(); ++j)
            if (segIntersect(makeSeg(other[j - 1], other[j]), makeSeg(ring[k - 1], ring[k])).kind !=
                MeetKind::None)
                wantPairs.emplace_back(static_cast<std::int32_t>(j), static_cast<std::int32_t>(k));
    EXPECT_FALSE(wantPairs.empty());
    EXPECT_EQ(meetingSegmentPairs(other, ring), wantPairs);
}

// ---------------------------------------------------------------- offset

TEST(OffsetContour, RectangleInsideAndOutside) {
    const PntList in = offsetContour(rect40x20(), true, 0, 2);
    ASSERT_EQ(in.size(), 5u);
    EXPECT_TRUE(pointsEqual(in[0], cntrPnt(2, 2)));
    EXPECT_TRUE(pointsEqual(in[1], cntrPnt(38, 2)));
    EXPECT_TRUE(pointsEqual(in[2], cntrPnt(38, 18)));
    EXPECT_TRUE(pointsEqual(in[3], cntrPnt(2, 18)));
    EXPECT_TRUE(pointsEqual(in[4], in[0]));
    EXPECT_EQ(in[1].srcNo, 1);
    EXPECT_EQ(in[3].srcNo, 3);
    for (const CntrPnt& p : in)
        EXPECT_EQ(p.mark, 0);
    // Outside: four sides and four joining quarter arcs, counter-clockwise
    // because offsetting to the right.
    const PntList out = offsetContour(rect40x20(), true, 1, 2);
    EXPECT_NEAR(contourArea(out), 44 * 24 - 16 + 4 * kPi, 1e-9);
    int arcs = 0;
    for (const CntrPnt& p : out)
        arcs += p.pntType == kPntCCW;
    EXPECT_EQ(arcs, 4);
}

TEST(OffsetContour, EdgeCasesGiveDefinedResults) {
    EXPECT_TRUE(offsetContour({}, true, 0, 1).empty());
    EXPECT_TRUE(offsetContour({cntrPnt(1, 1)}, true, 0, 1).empty());
    EXPECT_TRUE(
        offsetContour({cntrPnt(1, 1), cntrPnt(1, 1), cntrPnt(1.000001, 1)}, true, 0, 1).empty());
    EXPECT_TRUE(offsetContour(rect40x20(), true, 0, NAN).empty());
    PntList bad = rect40x20();
    bad[2].posX = INFINITY;
    EXPECT_TRUE(offsetContour(bad, true, 0, 1).empty());
    // Distance 0: the contour itself, with the collinear point dropped.
    const PntList split = {cntrPnt(0, 0, 0), cntrPnt(20, 0), cntrPnt(40, 0),
                           cntrPnt(40, 20),  cntrPnt(0, 20), cntrPnt(0, 0)};
    const PntList same = offsetContour(split, true, 0, 0);
    ASSERT_EQ(same.size(), 5u);
    EXPECT_EQ(same[1].srcNo, 2);
    // A negative distance goes to the other side.
    EXPECT_NEAR(contourArea(offsetContour(rect40x20(), true, 1, -2)), 36 * 16, 1e-9);
    // Open contour: one line moved left.
    const PntList open = offsetContour({cntrPnt(0, 0, 0), cntrPnt(10, 0)}, false, 0, 1);
    ASSERT_EQ(open.size(), 2u);
    EXPECT_TRUE(pointsEqual(open[0], cntrPnt(0, 1)));
    EXPECT_TRUE(pointsEqual(open[1], cntrPnt(10, 1)));
    // An arc of radius 1e9 is its chord; an arc of radius 0 a line.
    const PntList flat =
        offsetContour({cntrPnt(0, 0, 0), cntrPnt(10, 0, kPntCCW, 1e9)}, false, 0, 1);
    ASSERT_EQ(flat.size(), 2u);
    EXPECT_EQ(flat[1].pntType, kPntLine);
    EXPECT_NEAR(flat[1].posY, 1, 1e-6);
    for (const CntrPnt& p :
         offsetContour({cntrPnt(0, 0, 0), cntrPnt(10, 0, kPntCW, 0), cntrPnt(10, 10)}, false, 1, 1))
        EXPECT_TRUE(std::isfinite(p.posX) && std::isfinite(p.posY));
}

TEST(OffsetContour, ArcsShrinkGrowAndTurnInsideOut) {
    // A circle offset inwards by 2 and outwards by 2.
    const PntList in = offsetContour(circleContour(10, false), true, 0, 2);
    EXPECT_NEAR(contourArea(in), kPi * 64, 1e-6);
    const PntList out = offsetContour(circleContour(10, false), true, 1, 2);
    EXPECT_NEAR(contourArea(out), kPi * 144, 1e-6);
    // Open contour: a line, then a CW arc of radius 5; offsetting left grows it.
    const PntList o =
        offsetContour({cntrPnt(0, 0, 0), cntrPnt(10, 0), cntrPnt(20, 0, kPntCW, 5)}, false, 0, 1);
    ASSERT_GE(o.size(), 3u);
    EXPECT_EQ(o.back().pntType, kPntCW);
    EXPECT_NEAR(o.back().radius, 6, 1e-9);
}

// A half-round bump meeting the floor tangentially turns straight back at
// its foot: the offsets meet there like at a concave corner, nothing is cut
// out, and the ring starts where the contour does.
TEST(OffsetContour, CuspBetweenLineAndArcIsACorner) {
    const PntList c = {cntrPnt(0, 0, 0), cntrPnt(10, 0), cntrPnt(10, 4, kPntCW, 2),
                       cntrPnt(10, 10),  cntrPnt(0, 10), cntrPnt(0, 0)};
    const PntList ring = offsetContour(c, true, 0, 3);
    ASSERT_EQ(ring.size(), 6u);
    for (const CntrPnt& p : ring)
        EXPECT_EQ(p.mark, 0);
    EXPECT_TRUE(pointsEqual(ring[0], cntrPnt(3, 3)));
    EXPECT_TRUE(pointsEqual(ring[1], cntrPnt(10 - std::sqrt(24.0), 3)));
    EXPECT_TRUE(pointsEqual(ring[2], cntrPnt(7, 6)));
    EXPECT_EQ(ring[2].pntType, kPntCW);
    EXPECT_TRUE(slotPoints(ring, c).empty());
    EXPECT_TRUE(wallClearance(c, ring, 3));
    // The same from the other side of the bump: its foot is a spike's tip.
    const PntList out = offsetContour(c, true, 1, 1);
    for (auto [x, y] : samples(out))
        EXPECT_NEAR(distanceToContour(c, x, y), 1, 1e-6);
}

// A pocket with a slot 3 wide (points 2..5) and a tool of radius 2: the
// slot is cut out of the wall ring and reported by its point numbers.
TEST(OffsetContour, NarrowSlotIsCutOutAndReported) {
    const PntList c = {cntrPnt(0, 0, 0),  cntrPnt(40, 0),    cntrPnt(40, 20),
                       cntrPnt(21.5, 20), cntrPnt(21.5, 35), cntrPnt(18.5, 35),
                       cntrPnt(18.5, 20), cntrPnt(0, 20),    cntrPnt(0, 0)};
    const PntList ring = offsetContour(c, true, 0, 2);
    ASSERT_GE(ring.size(), 5u);
    int cuts = 0;
    for (const CntrPnt& p : ring)
        cuts += p.mark == 1;
    EXPECT_EQ(cuts, 1);
    // The ring keeps its distance and reaches up between the slot's corners
    // only as far as the tool touches both.
    for (auto [x, y] : samples(ring))
        EXPECT_NEAR(distanceToContour(c, x, y), 2, 1e-6);
    EXPECT_NEAR(contourBounds(ring).maxY, 20 - std::sqrt(4 - 1.5 * 1.5), 1e-9);
    const std::vector<std::int32_t> slot = slotPoints(ring, c);
    EXPECT_EQ(slot, (std::vector<std::int32_t>{4, 5, 6}));
    // With a radius that fits the slot the ring enters it.
    const PntList fits = offsetContour(c, true, 0, 1);
    EXPECT_TRUE(slotPoints(fits, c).empty());
    Bounds b = contourBounds(fits);
    EXPECT_NEAR(b.maxY, 34, 1e-9);
}

// Two rings that cross: pairs of (inner, outer) contour point numbers.
TEST(CrossingPairs, NumbersOfTheContourPoints) {
    const PntList outer = offsetContour(rect40x20(), true, 0, 2);
    const PntList islandSrc = {cntrPnt(30, 5, 0), cntrPnt(45, 5), cntrPnt(45, 15), cntrPnt(30, 15),
                               cntrPnt(30, 5)};
    const PntList inner = offsetContour(islandSrc, true, 1, 2);
    const auto pairs = crossingPairs(outer, inner);
    ASSERT_FALSE(pairs.empty());
    for (auto [i, o] : pairs) {
        EXPECT_GE(i, 1);
        EXPECT_LE(i, 4);
        EXPECT_EQ(o, 2); // only the ring's right side (ending at point 2) is crossed
    }
    EXPECT_TRUE(crossingPairs(outer, offsetContour(islandSrc, true, 1, 0.1)).size() >= 1);
    const PntList far = transformPoints(inner, 0, 100, 0);
    EXPECT_TRUE(crossingPairs(outer, far).empty());
}

// ---------------------------------------------------------------- properties

struct Shape {
    std::string name;
    PntList pts;
};

// Generated contours, all counter-clockwise and closed: convex and concave
// polygons, rounded ones with arcs, slots and necks.
std::vector<Shape> generatedShapes() {
    std::vector<Shape> out;
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> u(0, 1);
    for (int k = 0; k < 12; ++k) { // convex: sorted angles, random radii
        const int n = 3 + k;
        std::vector<double> ang;
        for (int i = 0; i < n; ++i)
            ang.push_back(u(rng) * 2 * kPi);
        std::sort(ang.begin(), ang.end());
        PntList l;
        for (int i = 0; i < n; ++i)
            l.push_back(cntrPnt(30 * std::cos(ang[i]), 30 * std::sin(ang[i]), i ? 1 : 0));
        l.push_back(l.front());
        l.back().pntType = 1;
        if (std::fabs(contourArea(l)) > 100) out.push_back({"convex " + std::to_string(k), l});
    }
    for (int k = 0; k < 12; ++k) { // stars: concave
        const int n = 5 + k;
        PntList l;
        for (int i = 0; i < 2 * n; ++i) {
            const double r = i % 2 ? 12 + 8 * u(rng) : 30 + 5 * u(rng);
            const double t = i * kPi / n;
            l.push_back(cntrPnt(r * std::cos(t), r * std::sin(t), i ? 1 : 0));
        }
        l.push_back(l.front());
        l.back().pntType = 1;
        out.push_back({"star " + std::to_string(k), l});
    }
    for (int k = 0; k < 16; ++k) { // stars whose edges are arcs bulging either way
        const int n = 4 + k % 6;
        PntList l;
        for (int i = 0; i < 2 * n; ++i) {
            const double r = i % 2 ? 16 + 6 * u(rng) : 32 + 5 * u(rng);
            const double t = i * kPi / n;
            l.push_back(cntrPnt(r * std::cos(t), r * std::sin(t), 0));
        }
        l.push_back(l.front());
        for (std::size_t i = 1; i < l.size(); ++i) {
            const double chord = std::hypot(l[i].posX - l[i - 1].posX, l[i].posY - l[i - 1].posY);
            const int pickType = static_cast<int>(u(rng) * 3);
            l[i].pntType = pickType == 0 ? kPntLine : pickType == 1 ? kPntCW : kPntCCW;
            l[i].radius = l[i].pntType == kPntLine ? 0 : chord * (0.8 + 2 * u(rng));
        }
        if (analyseContour(l, kContourPocket, false, 0).selfCrossing || contourArea(l) <= 0)
            continue;
        out.push_back({"arc star " + std::to_string(k), l});
    }
    for (int k = 0; k < 6; ++k) { // rounded polygons: convex arcs at the corners
        const double f = 1 + k;
        out.push_back({"filleted rect " + std::to_string(k), rectContour(15 + k, 25, 1, f, false)});
        out.push_back(
            {"chamfered rect " + std::to_string(k), rectContour(15 + k, 25, 2, f, false)});
    }
    // Concave arcs: a rectangle with a half-round bite out of its top.
    for (int k = 0; k < 4; ++k) {
        const double b = 3 + 2 * k;
        out.push_back({"bite " + std::to_string(k),
                       {cntrPnt(0, 0, 0), cntrPnt(40, 0), cntrPnt(40, 20), cntrPnt(20 + b, 20),
                        cntrPnt(20 - b, 20, kPntCW, b), cntrPnt(0, 20), cntrPnt(0, 0)}});
    }
    // Round recesses in the wall, some narrower than the tool: their offset
    // arcs shrink to nothing or turn inside out and must be cleaned away.
    for (double b : {0.5, 1.0, 2.0, 3.0, 4.0}) {
        out.push_back({"recess " + std::to_string(b),
                       {cntrPnt(0, 0, 0), cntrPnt(40, 0), cntrPnt(40, 20), cntrPnt(20 + b, 20),
                        cntrPnt(20 - b, 20, kPntCCW, b), cntrPnt(0, 20), cntrPnt(0, 0)}});
        out.push_back({"bump " + std::to_string(b),
                       {cntrPnt(0, 0, 0), cntrPnt(40, 0), cntrPnt(40, 20), cntrPnt(20 + b, 20),
                        cntrPnt(20 - b, 20, kPntCW, b), cntrPnt(0, 20), cntrPnt(0, 0)}});
    }
    // Slots of several widths and a neck between two chambers.
    for (int k = 0; k < 5; ++k) {
        const double w = 1 + k;
        out.push_back({"slot " + std::to_string(k),
                       {cntrPnt(0, 0, 0), cntrPnt(40, 0), cntrPnt(40, 20), cntrPnt(20 + w / 2, 20),
                        cntrPnt(20 + w / 2, 35), cntrPnt(20 - w / 2, 35), cntrPnt(20 - w / 2, 20),
                        cntrPnt(0, 20), cntrPnt(0, 0)}});
        out.push_back({"neck " + std::to_string(k),
                       {cntrPnt(0, 0, 0), cntrPnt(20, 0), cntrPnt(20, 10 - w / 2),
                        cntrPnt(30, 10 - w / 2), cntrPnt(30, 0), cntrPnt(50, 0), cntrPnt(50, 20),
                        cntrPnt(30, 20), cntrPnt(30, 10 + w / 2), cntrPnt(20, 10 + w / 2),
                        cntrPnt(20, 20), cntrPnt(0, 20), cntrPnt(0, 0)}});
    }
    return out;
}

// Every point of every ring, cut-out junctions included, keeps the distance.
TEST(OffsetProperties, KeepsDistanceOnTheChosenSide) {
    int arcStars = 0;
    for (const Shape& sh : generatedShapes())
        arcStars += sh.name.rfind("arc star", 0) == 0;
    EXPECT_GE(arcStars, 6); // the generator must keep producing arc contours
    for (const Shape& sh : generatedShapes()) {
        for (double d : {0.5, 1.5, 3.0}) {
            for (int side : {0, 1}) {
                const PntList ring = offsetContour(sh.pts, true, side, d);
                ASSERT_GE(ring.size(), 3u) << sh.name << " d " << d << " side " << side;
                EXPECT_TRUE(pointsEqual(ring.front(), ring.back())) << sh.name;
                for (std::size_t k = 1; k < ring.size(); ++k) {
                    EXPECT_GE(ring[k].srcNo, 0) << sh.name;
                    EXPECT_LT(ring[k].srcNo, static_cast<int>(sh.pts.size())) << sh.name;
                    const PntList seg = {ring[k - 1], ring[k]};
                    for (auto [x, y] : samples(seg)) {
                        EXPECT_NEAR(distanceToContour(sh.pts, x, y), d, 1e-6)
                            << sh.name << " d " << d << " side " << side << " seg " << k;
                        // Counter-clockwise contours: left is inside.
                        EXPECT_EQ(insideContour(sh.pts, x, y, false), side == 0)
                            << sh.name << " seg " << k;
                    }
                }
            }
        }
    }
}

// Open contours (engraving, sides): every point keeps the distance too; the
// ends are the end points moved along their normals.
TEST(OffsetProperties, OpenContoursKeepDistance) {
    for (const Shape& sh : generatedShapes()) {
        const PntList open(sh.pts.begin(),
                           sh.pts.begin() + static_cast<std::ptrdiff_t>(sh.pts.size() / 2 + 1));
        for (double d : {0.5, 2.0}) {
            for (int side : {0, 1}) {
                const PntList o = offsetContour(open, false, side, d);
                ASSERT_GE(o.size(), 2u) << sh.name;
                EXPECT_NEAR(std::hypot(o.front().posX - open.front().posX,
                                       o.front().posY - open.front().posY),
                            d, 1e-9)
                    << sh.name;
                for (auto [x, y] : samples(o))
                    EXPECT_NEAR(distanceToContour(open, x, y), d, 1e-6)
                        << sh.name << " d " << d << " side " << side;
            }
        }
    }
}

// Reversing a contour does not change which side grows.
TEST(OffsetProperties, ReversedContourSameRegion) {
    for (const Shape& sh : generatedShapes()) {
        PntList rev(sh.pts.rbegin(), sh.pts.rend());
        for (std::size_t i = 0; i < rev.size(); ++i) {
            const std::size_t k = rev.size() - 1 - i;
            if (i == 0) {
                rev[i].pntType = 0;
                rev[i].radius = 0;
                continue;
            }
            const CntrPnt& s = sh.pts[k + 1];
            rev[i].pntType = s.pntType == kPntCW    ? kPntCCW
                             : s.pntType == kPntCCW ? kPntCW
                                                    : s.pntType;
            rev[i].radius = s.radius;
        }
        const double a = std::fabs(contourArea(offsetContour(sh.pts, true, 1, 1.5)));
        const double b = std::fabs(contourArea(offsetContour(rev, true, 0, 1.5)));
        EXPECT_NEAR(a, b, 1e-6 * a) << sh.name;
    }
}

// Area of the outward and inward offsets of polygons against an independent
// clipper's round-join offset.
TEST(OffsetOracle, AreaAgreesWithClipper) {
    constexpr double scale = 1e5;
    int compared = 0;
    for (const Shape& sh : generatedShapes()) {
        bool polygon = true;
        for (const CntrPnt& p : sh.pts)
            polygon &= p.pntType <= 1;
        if (!polygon) continue;
        ClipperLib::Path path;
        for (std::size_t i = 0; i + 1 < sh.pts.size(); ++i)
            path.push_back(ClipperLib::IntPoint(
                static_cast<ClipperLib::cInt>(std::llround(sh.pts[i].posX * scale)),
                static_cast<ClipperLib::cInt>(std::llround(sh.pts[i].posY * scale))));
        for (double d : {1.0, 2.5}) {
            for (int side : {0, 1}) {
                ClipperLib::ClipperOffset co;
                co.ArcTolerance = 0.0005 * scale;
                co.AddPath(path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
                ClipperLib::Paths sol;
                co.Execute(sol, (side == 1 ? d : -d) * scale);
                if (sol.size() != 1) continue; // split regions: our ring keeps one part
                const double want = std::fabs(ClipperLib::Area(sol[0])) / (scale * scale);
                const PntList ring = offsetContour(sh.pts, true, side, d);
                bool cut = false;
                for (const CntrPnt& p : ring)
                    cut |= p.mark != 0;
                if (cut) continue;
                const double got = std::fabs(contourArea(ring));
                EXPECT_NEAR(got, want, 0.001 * want) << sh.name << " d " << d << " side " << side;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 60);
}

// Where the tool does not fit through a neck the inward offset falls apart
// into regions: offsetRegions gives as many rings as the clipper finds
// polygons, of the same total area, each keeping the distance and lying
// inside; the first is offsetContour's ring.
TEST(OffsetOracle, RegionsAgreeWithClipper) {
    auto poly = [](std::initializer_list<std::pair<double, double>> pts) {
        PntList l;
        for (auto [x, y] : pts)
            l.push_back(cntrPnt(x, y, l.empty() ? 0 : 1));
        l.push_back(l.front());
        l.back().pntType = 1;
        return l;
    };
    std::vector<Shape> shapes = {
        {"two chambers and a neck", poly({{0, 0},
                                          {30, 0},
                                          {30, 18},
                                          {40, 18},
                                          {40, 0},
                                          {70, 0},
                                          {70, 40},
                                          {40, 40},
                                          {40, 22},
                                          {30, 22},
                                          {30, 40},
                                          {0, 40}})},
        {"three chambers in a row, necks off the middle",
         poly({{0, 0},   {20, 0},  {20, 2}, {30, 2},  {30, 0},  {50, 0},  {50, 30},
               {55, 30}, {55, 0},  {80, 0}, {80, 40}, {55, 40}, {55, 33}, {50, 33},
               {50, 40}, {30, 40}, {30, 5}, {20, 5},  {20, 40}, {0, 40}})},
        {"diamond waist", poly({{0, 0}, {40, 0}, {40, 30}, {22, 15}, {18, 15}, {0, 30}})},
        {"slanted neck", poly({{0, 0},
                               {25, 0},
                               {25, 10},
                               {45, 22},
                               {45, 5},
                               {75, 5},
                               {75, 45},
                               {45, 45},
                               {45, 27},
                               {25, 15},
                               {25, 35},
                               {0, 35}})},
        {"comb: four teeth on a thin bar",
         poly({{0, 0},    {70, 0},  {70, 3.5}, {68, 3.5}, {68, 30},  {52, 30}, {52, 3.5},
               {48, 3.5}, {48, 30}, {32, 30},  {32, 3.5}, {28, 3.5}, {28, 30}, {12, 30},
               {12, 3.5}, {8, 3.5}, {8, 30},   {-8, 30},  {-8, 3.5}, {0, 3.5}})},
    };
    constexpr double scale = 1e5;
    int split = 0;
    for (const Shape& sh : shapes) {
        ClipperLib::Path path;
        for (std::size_t i = 0; i + 1 < sh.pts.size(); ++i)
            path.push_back(ClipperLib::IntPoint(
                static_cast<ClipperLib::cInt>(std::llround(sh.pts[i].posX * scale)),
                static_cast<ClipperLib::cInt>(std::llround(sh.pts[i].posY * scale))));
        for (double d : {1.0, 2.5, 3.0, 5.0, 7.0}) {
            SCOPED_TRACE(sh.name + " d " + std::to_string(d));
            ClipperLib::ClipperOffset co;
            co.ArcTolerance = 0.0005 * scale;
            co.AddPath(path, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
            ClipperLib::Paths sol;
            co.Execute(sol, -d * scale);
            const std::vector<PntList> regions = offsetRegions(sh.pts, 0, d);
            if (sol.empty()) continue;
            ASSERT_EQ(regions.size(), sol.size());
            split += sol.size() > 1;
            double want = 0, got = 0;
            for (const ClipperLib::Path& q : sol)
                want += std::fabs(ClipperLib::Area(q)) / (scale * scale);
            for (const PntList& ring : regions) {
                got += std::fabs(contourArea(ring));
                EXPECT_TRUE(pointsEqual(ring.front(), ring.back()));
                for (auto [x, y] : samples(ring)) {
                    EXPECT_NEAR(distanceToContour(sh.pts, x, y), d, 1e-6);
                    EXPECT_TRUE(insideContour(sh.pts, x, y, false));
                }
            }
            EXPECT_NEAR(got, want, 0.001 * want);
            const PntList one = offsetContour(sh.pts, true, 0, d);
            ASSERT_EQ(one.size(), regions.front().size());
            for (std::size_t k = 0; k < one.size(); ++k) {
                EXPECT_EQ(one[k].posX, regions.front()[k].posX);
                EXPECT_EQ(one[k].posY, regions.front()[k].posY);
            }
        }
    }
    EXPECT_GT(split, 10);
}

} // namespace
} // namespace pralvex

namespace pralvex {
namespace {

// Lists a user can type: duplicates, collinear runs, zero and tiny radii,
// huge radii, spikes, self-crossings. Nothing may hang, throw or give a
// non-finite coordinate.
TEST(KernelRobustness, AnyListGivesFiniteResults) {
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> coord(-6, 6);
    std::uniform_int_distribution<int> pick(0, 9);
    const double radii[] = {0, 1e-7, 0.5, 1, 3, 1e9};
    for (int round = 0; round < 400; ++round) {
        PntList l;
        const int n = 1 + round % 12;
        for (int i = 0; i < n; ++i) {
            const int kind = pick(rng);
            const std::int32_t type = i == 0     ? 0
                                      : kind < 6 ? kPntLine
                                      : kind < 8 ? kPntCW
                                                 : kPntCCW;
            CntrPnt p = cntrPnt(coord(rng) * 2.5, coord(rng) * 2.5, type, radii[pick(rng) % 6]);
            if (kind == 9 && !l.empty()) p = l.back(); // duplicate point
            l.push_back(p);
        }
        if (round % 2) l.push_back(l.front());
        for (double d : {0.0, 0.7, 2.0}) {
            for (int side : {0, 1}) {
                for (bool closed : {true, false}) {
                    const PntList o = offsetContour(l, closed, side, d);
                    for (const CntrPnt& p : o) {
                        ASSERT_TRUE(std::isfinite(p.posX) && std::isfinite(p.posY) &&
                                    std::isfinite(p.radius))
                            << "round " << round;
                        ASSERT_GE(p.srcNo, 0);
                        ASSERT_LT(p.srcNo, static_cast<int>(l.size()));
                    }
                    (void)slotPoints(o, l);
                    (void)crossingPairs(o, l);
                }
            }
        }
        const CntrAnalysis a = analyseContour(l, kContourPocket, false, 1);
        (void)a;
        (void)insideContour(l, 0.1, 0.2, true);
        (void)wallClearance(l, offsetContour(l, true, 0, 1), 1);
        const Bounds b = contourBounds(l);
        if (l.size() >= 2) {
            EXPECT_LE(b.minX, b.maxX);
            EXPECT_TRUE(std::isfinite(b.minX) && std::isfinite(b.maxY));
        }
    }
}

// A long thin contour makes the search grid's cell counts ratios that no int
// holds (1e20 by 1): they are clamped before they become ints, and the
// analysis still finds what is there.
TEST(KernelRobustness, HugeExtentsKeepTheAnalysis) {
    const PntList thin = {cntrPnt(0, 0, kPntInit), cntrPnt(1e20, 0), cntrPnt(1e20, 1),
                          cntrPnt(0, 1), cntrPnt(0, 0)};
    const CntrAnalysis a = analyseContour(thin, kContourPocket, false, 1e-7);
    EXPECT_TRUE(a.closed);
    EXPECT_FALSE(a.selfCrossing);
    const PntList bow = {cntrPnt(-1e20, -1, kPntInit), cntrPnt(1e20, 1), cntrPnt(1e20, -1),
                         cntrPnt(-1e20, 1), cntrPnt(-1e20, -1)};
    EXPECT_TRUE(analyseContour(bow, kContourPocket, false, 1e-7).selfCrossing);
}

} // namespace
} // namespace pralvex
