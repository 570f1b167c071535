/*
 * Checks the rings and finishing passes that generatePath makes for round and rectangular islands
 * and for round, polygon and rectangular sides, and checks marchRings on its own. Each path test
 * zeroes a record, sets only the fields it needs, runs sanitize against a tool workspace and then
 * generatePath. It then inspects the resulting Path: the radii of its full circles, the X of its
 * ring starts, its feeds, and its first and last elements. Every path test ends with
 * expectSafeMotion, which turns each problem cover::walkPath reports into a test failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "model/sanitize.h"
#include "path/coverage.h"
#include "path/frame.h"
#include "path/generators.h"
#include "path/rings.h"
#include "testutil.h"

using namespace pralvex;

namespace {

using testutil::toolWorkspace;
using testutil::zeroRec;

// Radii of the full-circle cuts, in path order (centre offset I = -rho for a
// ring that starts on +X).
std::vector<double> circleRadii(const Path& p) {
    // For a centre-offset arc, posX and posY hold the offset to the centre, so their hypot is the
    // circle's radius.
    std::vector<double> radii;
    for (const PathElem& e : p)
        if (isCentreOffsetArc(e)) radii.push_back(std::hypot(e.pnt.posX, e.pnt.posY));
    return radii;
}

// Every arc's chord fits its radius, and every rapid XY happens at the safe
// height (or right after the machine-Z retract), never in the material.
void expectSafeMotion(const Path& p, double safeZ) {
    // The second argument is the height that every rapid XY must be at or above.
    const cover::Walk w = cover::walkPath(p, safeZ);
    for (const std::string& problem : w.problems)
        ADD_FAILURE() << problem;
}

} // namespace

// marchRings steps from first towards last and puts last in place of the first value that would
// pass it. In the first row, 45 and 35 are kept, 25 would pass 26, so the list ends on 26.
TEST(RingMarch, EndsExactlyOnTheLastRing) {
    const struct {
        const char* name;
        double first, last, step;
        bool increasing;
        std::vector<double> want;
    } rows[] = {
        {"inwards, last replaces overshoot", 45, 26, 10, false, {45, 35, 26}},
        {"outwards", 5, 25, 10, true, {5, 15, 25}},
        {"within tolerance of last", 45, 35.000001, 10, false, {45, 35.000001}},
        {"first already beyond last", 20, 26, 10, false, {26}},
        {"zero step never loops", 5, 25, 0, true, {25}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The vectors are compared exactly, so the last entry must be last itself and not a sum of
        // steps that only comes close.
        EXPECT_EQ(marchRings(r.first, r.last, r.step, r.increasing), r.want);
    }
}

// Depth 10 at StepDepth 5 gives two levels. Each level repeats the rings 45, 35, 26 of the first
// RingMarch row, then a finishing circle at 25, which is FineWidth 1 inside the last ring.
TEST(RoundIsland, RingsThenFinishingCircleOnEveryLevel) {
    Workspace ws = toolWorkspace(5000);
    ODRec rec = zeroRec<ODRec>();
    rec.OutRadius = 50;
    rec.InRadius = 20;
    rec.Depth = 10;
    rec.mfg.StepDepth = 5;
    rec.mfg.StepWid = 100;
    rec.mfg.FineWidth = 1;
    rec.mfg.UpZ = 2;
    rec.mfg.Feedrate = 800;
    rec.mfg.FineFeed = 300;
    sanitize(rec, ws);
    PathJob job(ws, kRoundIsland, &rec);
    Path p = generatePath(job, ws, false);
    EXPECT_EQ(circleRadii(p), (std::vector<double>{45, 35, 26, 25, 45, 35, 26, 25}));
    int fineCircles = 0;
    for (const PathElem& e : p)
        if (isCentreOffsetArc(e) && e.feed == 300) ++fineCircles;
    EXPECT_EQ(fineCircles, 2);
    // UpZ 2 with StartZ left at zero puts the safe height at 2.
    expectSafeMotion(p, 2);
}

TEST(RectIsland, RingsShrinkThenTheCornerGrows) {
    Workspace ws = toolWorkspace(5000);
    RDRec rec = zeroRec<RDRec>();
    rec.OutWidth = 100;
    rec.OutLength = 60;
    rec.InWidth = 40;
    rec.InLength = 20;
    rec.Fillet = 5;
    rec.Depth = 5;
    rec.mfg.StepWid = 100;
    sanitize(rec, ws);
    PathJob job(ws, kRectIsland, &rec);
    Path p = generatePath(job, ws, false);
    // Ring starts are the cuts onto +X (y = 0) after the first.
    std::vector<double> starts;
    // Consecutive equal X values are dropped, so a ring whose start is reached by more than one
    // line counts once.
    for (const PathElem& e : p)
        if (!e.rapid && (e.words & kWordXY) && e.pnt.posY == 0 && e.pnt.pntType == kPntLine &&
            (starts.empty() || starts.back() != e.pnt.posX))
            starts.push_back(e.pnt.posX);
    // At a step of 100 % the sharp rings step by at most 1.65 r (8.25 along
    // X, 4.125 along Y), end on the island's offset (25, 15) with sharp
    // corners, and then repeat it once more with the corner grown to t.
    EXPECT_EQ(starts, (std::vector<double>{45, 36.75, 28.5, 25}));
    // The last ring carries the fillet of radius t = 10.
    bool filletOfT = false;
    // Only the grown corner is expected to be a clockwise arc of radius 10.
    for (const PathElem& e : p)
        if (e.pnt.pntType == kPntCW && std::fabs(e.pnt.radius - 10) < 1e-9) filletOfT = true;
    EXPECT_TRUE(filletOfT);
    // UpZ is left at zero here, so rapids must stay at height 0 or above.
    expectSafeMotion(p, 0);
}

// In kInsideOut mode the first ring is cut at the centre rather than at the outer edge.
TEST(RoundSide, InsideOutWideBandOpensFromTheCentre) {
    Workspace ws = toolWorkspace(5000);
    OSRec rec = zeroRec<OSRec>();
    rec.Radius = 30;
    rec.Depth = 4;
    rec.mfg.SideMode = kInsideOut;
    rec.mfg.RemovalW = 40;
    rec.mfg.StepWid = 100;
    rec.mfg.UpZ = 5;
    sanitize(rec, ws);
    PathJob job(ws, kRoundSide, &rec);
    Path p = generatePath(job, ws, false);
    ASSERT_GE(p.size(), 4u);
    // rapid Z, rapid XY to the centre, plunge, cut at the centre.
    EXPECT_EQ(p[1].rapid, 1);
    EXPECT_EQ(p[1].pnt.posX, 0);
    EXPECT_EQ(p[1].pnt.posY, 0);
    // The radii grow by 10, the same sequence as the outwards row of RingMarch.
    EXPECT_EQ(circleRadii(p), (std::vector<double>{5, 15, 25}));
    // FineWidth 0: no finishing pass, the path ends with the final rapid.
    EXPECT_EQ(p.back().words, kWordZ);
    EXPECT_EQ(p.back().z, 5);
    expectSafeMotion(p, 5);
}

TEST(RoundSide, FinishingRunsOnceAtTheBottomAndRetracts) {
    Workspace ws = toolWorkspace(5000);
    OSRec rec = zeroRec<OSRec>();
    rec.Radius = 30;
    rec.Depth = 9;
    rec.mfg.StepDepth = 3;
    rec.mfg.SideMode = kOutsideIn;
    rec.mfg.RemovalW = 12;
    rec.mfg.FineWidth = 0.5;
    rec.mfg.StepWid = 100;
    rec.mfg.UpZ = 5;
    rec.mfg.Feedrate = 1000;
    rec.mfg.FineFeed = 200;
    sanitize(rec, ws);
    PathJob job(ws, kRoundSide, &rec);
    Path p = generatePath(job, ws, false);
    std::vector<double> radii = circleRadii(p);
    // Three levels of 47, 37, 35.5, then one finishing circle at 35.
    EXPECT_EQ(radii, (std::vector<double>{47, 37, 35.5, 47, 37, 35.5, 47, 37, 35.5, 35}));
    const auto n = p.size();
    ASSERT_GE(n, 4u);
    // The path ends with the Z move to the bottom, one further element, the finishing circle at
    // FineFeed, and the retract.
    EXPECT_TRUE(isCentreOffsetArc(p[n - 2]));
    EXPECT_EQ(p[n - 2].feed, 200);
    EXPECT_EQ(p[n - 4].words, kWordZ);
    EXPECT_EQ(p[n - 4].z, -9) << "the finishing circle is cut at the bottom";
    EXPECT_EQ(p[n - 1].words, kWordZ);
    EXPECT_EQ(p[n - 1].z, 5) << "the tool leaves the part after finishing";
    expectSafeMotion(p, 5);
}

// If the rotation were added twice, the first vertex would lie at 60° instead of 30°.
TEST(PolygonSide, RotationIsAppliedOnce) {
    Workspace ws = toolWorkspace(2000);
    PSRec rec = zeroRec<PSRec>();
    rec.NSided = 6;
    rec.Circle = kCircleIn;
    rec.Radius = 20;
    rec.Rotate = 30;
    rec.Depth = 2;
    rec.mfg.SideMode = kOutsideIn;
    rec.mfg.RemovalW = 4;
    rec.mfg.StepWid = 50;
    sanitize(rec, ws);
    PathJob job(ws, kPolygonSide, &rec);
    Path p = generatePath(job, ws, false);
    // The first ring's first vertex lies at the typed angle, 30°.
    const PathElem* first = nullptr;
    // The first rapid XY is the move onto the start of the first ring, which is a vertex.
    for (const PathElem& e : p)
        if (e.rapid && (e.words & kWordXY)) {
            first = &e;
            break;
        }
    ASSERT_NE(first, nullptr);
    const double angle = std::atan2(first->pnt.posY, first->pnt.posX) * 180 / std::numbers::pi;
    EXPECT_NEAR(angle, 30, 1e-9);
    // For a hexagon, the distance to a vertex times cos(π/6) is the apothem. The expected 20 + 4 +
    // 2 treats Radius 20 as the apothem and adds RemovalW 4 and 2 more.
    const double apothem =
        std::hypot(first->pnt.posX, first->pnt.posY) * std::cos(std::numbers::pi / 6);
    EXPECT_NEAR(apothem, 20 + 4 + 2, 1e-9);
    expectSafeMotion(p, 0);
}

TEST(RectSide, RingsStayInTheBandAndFinishRetracts) {
    Workspace ws = toolWorkspace(3000);
    // Both side modes are run, once with sharp corners and once with a fillet, giving four paths.
    for (int mode : {kOutsideIn, kInsideOut}) {
        for (double fillet : {0.0, 8.0}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " fillet " << fillet);
            RSRec rec = zeroRec<RSRec>();
            rec.Width = 60;
            rec.Length = 40;
            rec.Fillet = fillet;
            rec.Depth = 3;
            rec.mfg.SideMode = mode;
            rec.mfg.RemovalW = 10;
            rec.mfg.FineWidth = 0.5;
            rec.mfg.StepWid = 60;
            rec.mfg.UpZ = 2;
            sanitize(rec, ws);
            PathJob job(ws, kRectSide, &rec);
            Path p = generatePath(job, ws, false);
            ASSERT_FALSE(p.empty());
            for (const PathElem& e : p) {
                // Rapids, Z-only moves and full circles are skipped. A full circle's XY is a
                // centre offset, not a position.
                if (e.rapid || !(e.words & kWordXY) || isCentreOffsetArc(e)) continue;
                const double ax = std::fabs(e.pnt.posX), ay = std::fabs(e.pnt.posY);
                // Half sizes are 30 and 20. In outside-in mode a point may lie at most RemovalW 10
                // plus 3 beyond the shape, and must be at least 3 outside it on one axis.
                if (mode == kOutsideIn) {
                    EXPECT_LE(ax, 30 + 10 + 3 + 1e-9);
                    EXPECT_LE(ay, 20 + 10 + 3 + 1e-9);
                    EXPECT_TRUE(ax >= 30 + 3 - 1e-9 || ay >= 20 + 3 - 1e-9)
                        << "ring point inside the shape at " << e.pnt.posX << "," << e.pnt.posY;
                } else {
                    // In inside-out mode only the upper bound is checked: every cut stays 3 inside
                    // the shape's half sizes.
                    EXPECT_LE(ax, 30 - 3 + 1e-9);
                    EXPECT_LE(ay, 20 - 3 + 1e-9);
                }
            }
            // A finishing pass is requested, and the path must still end with a Z-only retract to
            // UpZ 2.
            EXPECT_EQ(p.back().words, kWordZ);
            EXPECT_EQ(p.back().z, 2);
            expectSafeMotion(p, 2);
        }
    }
}
