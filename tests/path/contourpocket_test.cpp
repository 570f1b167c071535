// Contour Pocket: the path of the worked rectangle, the wall ring's
// direction whatever the drawing's, the contour checks' results and the
// first-level-only run of the contour checks.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "coverage.h"
#include "model/records.h"
#include "model/workspace.h"
#include "path/frame.h"
#include "path/generators.h"

namespace pralvex {
namespace {

// Marks the first point of the contour as its start with kPntInit and returns the copy, so the
// constant contours below can be built from a brace list; the list must not be empty, since
// front() is read unchecked.
PntList withInit(PntList l) {
    l.front().pntType = kPntInit;
    return l;
}

// The radius is given in millimetres and stored in slot 0 in thousandths, rounded to the nearest
// whole number: 2 mm becomes 2000 and 3 mm becomes 3000.
std::unique_ptr<Workspace> workspaceWithTool(double radiusMm) {
    auto ws = std::make_unique<Workspace>();
    ws->toolRadii[0] = static_cast<std::int32_t>(std::lround(radiusMm * 1000));
    return ws;
}

// The fixed values here are the ones the tests check against. UpZ 5 is the height every approach
// and the final lift reach, and the safe height handed to walkPath. ZDirFeed 150 is the plunge
// feed, Feedrate 700 the clearing feed and FineFeed 350 the wall-ring feed. With StepDepth 2, a
// depth of 6 gives the levels -2, -4 and -6.
CPRec pocketRec(double depth, double fineWidth, int cutDir) {
    CPRec r{};
    r.Depth = depth;
    r.mfg.ToolNumber = 1;
    r.mfg.UpZ = 5;
    r.mfg.CutDir = cutDir;
    r.mfg.StepDepth = 2;
    r.mfg.StepWid = 100;
    r.mfg.FineWidth = fineWidth;
    r.mfg.Feedrate = 700;
    r.mfg.ZDirFeed = 150;
    r.mfg.FineFeed = 350;
    return r;
}

// A 40 x 20 rectangle drawn counter-clockwise; kRectCW is the same rectangle drawn the other way.
// The tests pass true as the third argument with the first and false with the second.
const PntList kRectCCW =
    withInit({cntrPnt(0, 0), cntrPnt(40, 0), cntrPnt(40, 20), cntrPnt(0, 20), cntrPnt(0, 0)});
const PntList kRectCW =
    withInit({cntrPnt(0, 0), cntrPnt(0, 20), cntrPnt(40, 20), cntrPnt(40, 0), cntrPnt(0, 0)});

// Signed area of the straight cuts from `from` to `to` (counter-clockwise > 0).
double signedArea(const Path& p, std::size_t from, std::size_t to) {
    // Shoelace sum over consecutive elements from..to-1 without a closing term. That is enough
    // because a wall ring ends where it began. For the ring (2,2)-(38,18) the sum gives 36 * 16 =
    // 576.
    double a = 0;
    for (std::size_t i = from; i + 1 < to; ++i)
        a += p[i].pnt.posX * p[i + 1].pnt.posY - p[i + 1].pnt.posX * p[i].pnt.posY;
    return a / 2;
}

// With a tool of radius 2 the centre keeps 2 from every wall. Clearing therefore runs x 2..38 in
// rows at y 6, 10 and 14, one tool diameter apart, and the ring at y 2 and 18 takes the bands the
// rows leave.
TEST(ContourPocket, WorkedRectangle) {
    auto ws = workspaceWithTool(2);
    const CPRec rec = pocketRec(2, 0, kCutCCW);
    PathJob job(*ws, kContourPocket, &rec);
    job.points = &kRectCCW;
    // The third argument says whether the contour is drawn counter-clockwise, as the rows of the
    // next test pair it with the drawing. The fourth argument asks for the checks-only run.
    const Path p = genContourPocket(job, *ws, true, false);
    EXPECT_EQ(job.status, 0);
    EXPECT_TRUE(job.slotPoints.empty());

    // Approach, rapid, plunge and the clearing path.
    ASSERT_GT(p.size(), 9u);
    EXPECT_EQ(p[0].rapid, 1);
    EXPECT_EQ(p[0].words, kWordZ);
    EXPECT_EQ(p[0].z, 5);
    EXPECT_EQ(p[1].words, kWordXY);
    EXPECT_EQ(p[1].rapid, 1);
    EXPECT_EQ(p[2].words, kWordZ);
    EXPECT_EQ(p[2].rapid, 0);
    EXPECT_EQ(p[2].z, -2);
    EXPECT_EQ(p[2].feed, 150);
    const double clearing[][2] = {{2, 6}, {38, 6}, {38, 10}, {2, 10}, {2, 14}, {38, 14}};
    EXPECT_NEAR(p[1].pnt.posX, 2, 1e-9);
    EXPECT_NEAR(p[1].pnt.posY, 6, 1e-9);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const PathElem& e = p[3 + i];
        EXPECT_EQ(e.words, kWordXY);
        EXPECT_EQ(e.rapid, 0);
        EXPECT_EQ(e.feed, 700);
        EXPECT_NEAR(e.pnt.posX, clearing[i][0], 1e-9);
        EXPECT_NEAR(e.pnt.posY, clearing[i][1], 1e-9);
    }
    // Then a second approach, rapid and plunge, and the wall ring.
    EXPECT_EQ(p[9].rapid, 1);
    EXPECT_EQ(p[9].words, kWordZ);
    EXPECT_EQ(p[10].rapid, 1);
    EXPECT_EQ(p[10].words, kWordXY);
    EXPECT_EQ(p[11].words, kWordZ);
    EXPECT_EQ(p[11].z, -2);
    // The last element is the final lift, so the ring is elements 12 up to ringEnd - 1. The ring
    // needs at least five of them before the loop checks that each cut lies on a side of the ring.
    const std::size_t ringEnd = p.size() - 1;
    ASSERT_GE(ringEnd - 12, 5u);
    for (std::size_t i = 12; i < ringEnd; ++i) {
        const PathElem& e = p[i];
        EXPECT_EQ(e.words, kWordXY);
        EXPECT_TRUE(std::fabs(e.pnt.posX - 2) < 1e-9 || std::fabs(e.pnt.posX - 38) < 1e-9 ||
                    std::fabs(e.pnt.posY - 2) < 1e-9 || std::fabs(e.pnt.posY - 18) < 1e-9)
            << e.pnt.posX << ", " << e.pnt.posY;
    }
    // A positive area of 576 means the ring runs counter-clockwise, as kCutCCW asks.
    EXPECT_NEAR(signedArea(p, 12, ringEnd), 36 * 16, 1e-6); // counter-clockwise
    EXPECT_EQ(p.back().rapid, 1);
    EXPECT_EQ(p.back().z, 5);
}

// The rows cover all four pairings of drawing and cut direction. In each row the flag matches how
// the list is drawn, and FineWidth 0.5 still leaves the ring on (2,2)-(38,18).
TEST(ContourPocket, WallRingFollowsCutDirWhateverTheDrawing) {
    auto ws = workspaceWithTool(2);
    const struct {
        const char* name;
        const PntList* contour;
        bool contourFlag;
        int cutDir;
        bool ccw;
    } rows[] = {
        {"drawn CCW, cut CCW", &kRectCCW, true, kCutCCW, true},
        {"drawn CCW, cut CW", &kRectCCW, true, kCutCW, false},
        {"drawn CW, cut CCW", &kRectCW, false, kCutCCW, true},
        {"drawn CW, cut CW", &kRectCW, false, kCutCW, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const CPRec rec = pocketRec(2, 0.5, r.cutDir);
        PathJob job(*ws, kContourPocket, &rec);
        job.points = r.contour;
        const Path p = genContourPocket(job, *ws, r.contourFlag, false);
        ASSERT_EQ(job.status, 0);
        // The wall ring: the cuts with the finishing feed, after the last plunge.
        std::size_t first = 0;
        for (std::size_t i = 0; i < p.size(); ++i) {
            if (p[i].words == kWordZ && p[i].rapid == 0) first = i + 1;
        }
        ASSERT_GT(first, 0u);
        for (std::size_t i = first; i + 1 < p.size(); ++i)
            EXPECT_EQ(p[i].feed, 350);
        const double area = signedArea(p, first, p.size() - 1);
        EXPECT_NEAR(std::fabs(area), 36 * 16, 1e-6); // the ring (2,2)-(38,18)
        EXPECT_EQ(area > 0, r.ccw);
        // Walked at UpZ 5 as the safe height, the path must hold no rapid below it, no zero feed
        // and no arc or number fault.
        EXPECT_TRUE(cover::walkPath(p, 5).problems.empty());
    }
}

// A 3 x 3 square cannot hold a tool of diameter 4, so status 1 and an empty path are expected. A
// job with no points at all gives the same result.
TEST(ContourPocket, ContourTheToolDoesNotFit) {
    auto ws = workspaceWithTool(2);
    const PntList tiny =
        withInit({cntrPnt(0, 0), cntrPnt(3, 0), cntrPnt(3, 3), cntrPnt(0, 3), cntrPnt(0, 0)});
    const CPRec rec = pocketRec(2, 0, kCutCCW);
    PathJob job(*ws, kContourPocket, &rec);
    job.points = &tiny;
    const Path p = genContourPocket(job, *ws, true, false);
    EXPECT_EQ(job.status, 1);
    EXPECT_TRUE(p.empty());

    PathJob none(*ws, kContourPocket, &rec);
    EXPECT_TRUE(genContourPocket(none, *ws, true, false).empty());
    EXPECT_EQ(none.status, 1);
}

TEST(ContourPocket, SlotNarrowerThanTheToolIsReported) {
    // A 40 x 20 pocket with a channel 3 wide up from its top edge (points 3
    // to 6); the tool of diameter 4 cannot enter it.
    auto ws = workspaceWithTool(2);
    const PntList slot = withInit({cntrPnt(0, 0), cntrPnt(40, 0), cntrPnt(40, 20),
                                   cntrPnt(21.5, 20), cntrPnt(21.5, 30), cntrPnt(18.5, 30),
                                   cntrPnt(18.5, 20), cntrPnt(0, 20), cntrPnt(0, 0)});
    const CPRec rec = pocketRec(2, 0, kCutCW);
    PathJob job(*ws, kContourPocket, &rec);
    job.points = &slot;
    const Path p = genContourPocket(job, *ws, true, false);
    ASSERT_EQ(job.status, 0);
    ASSERT_FALSE(job.slotPoints.empty());
    // The channel is 21.5 - 18.5 = 3 wide, narrower than the diameter of 4. The reported indices
    // must fall among the points that bound the channel. bottomCoverage then excuses the channel
    // by default, because no disk of radius 2 fits inside it.
    for (std::int32_t n : job.slotPoints) {
        EXPECT_GE(n, 3);
        EXPECT_LE(n, 7);
    }
    cover::Options o;
    o.toolRadius = 2;
    const cover::Report rep = cover::bottomCoverage(p, 5, cover::Region{{slot}}, o);
    EXPECT_TRUE(rep.ok()) << rep.describe();
}

TEST(ContourPocket, NeckNarrowerThanTheToolClearsEveryChamber) {
    // Two 30 x 40 chambers joined by a neck 4 wide (its sides end at points
    // 3 and 9); the tool of diameter 6 cannot pass it. Each chamber is
    // cleared and walled, each entered on its own; the neck is reported.
    auto ws = workspaceWithTool(3);
    // The neck runs y 18..22 between x 30 and 40, so it is 4 wide against a tool diameter of 6.
    const PntList chambers =
        withInit({cntrPnt(0, 0), cntrPnt(30, 0), cntrPnt(30, 18), cntrPnt(40, 18), cntrPnt(40, 0),
                  cntrPnt(70, 0), cntrPnt(70, 40), cntrPnt(40, 40), cntrPnt(40, 22),
                  cntrPnt(30, 22), cntrPnt(30, 40), cntrPnt(0, 40), cntrPnt(0, 0)});
    const CPRec rec = pocketRec(2, 0, kCutCCW);
    PathJob job(*ws, kContourPocket, &rec);
    job.points = &chambers;
    const Path p = genContourPocket(job, *ws, true, false);
    ASSERT_EQ(job.status, 0);
    EXPECT_EQ(job.slotPoints, (std::vector<std::int32_t>{3, 9}));
    cover::Options o;
    o.toolRadius = 3;
    const cover::Report rep = cover::bottomCoverage(p, 5, cover::Region{{chambers}}, o);
    EXPECT_TRUE(rep.ok()) << rep.describe();
    // One level: clearing and wall of each chamber, each with its own
    // approach; every plunge lands inside one chamber, clear of the neck.
    int plunges = 0;
    for (std::size_t i = 1; i < p.size(); ++i) {
        // Only feed Z elements count as plunges. The element before each one is the rapid in the
        // plane, which gives the plunge position.
        if (!(p[i].words & kWordZ) || p[i].rapid) continue;
        ++plunges;
        const double x = p[i - 1].pnt.posX;
        // With a radius of 3 the centre stays at least 3 clear of the neck's ends at x 30 and 40.
        EXPECT_TRUE(x <= 27 || x >= 43) << "plunge at x " << x;
    }
    // Two chambers, each with its own clearing and wall entry, give 2 * 2 = 4 plunges on the
    // single level.
    EXPECT_EQ(plunges, 4);
}

TEST(ContourPocket, ChecksRunTheFirstLevelOnly) {
    auto ws = workspaceWithTool(2);
    const CPRec rec = pocketRec(6, 0, kCutCCW); // levels -2, -4, -6
    // Collects the depth of every feed Z element. Each level plunges twice, once for clearing and
    // once for the wall ring.
    auto plungeDepths = [&](bool check) {
        PathJob job(*ws, kContourPocket, &rec);
        job.points = &kRectCCW;
        std::vector<double> zs;
        for (const PathElem& e : genContourPocket(job, *ws, true, check)) {
            if (e.words == kWordZ && e.rapid == 0) zs.push_back(e.z);
        }
        return zs;
    };
    // With the checks on, only the first level's two plunges at -2 remain.
    EXPECT_EQ(plungeDepths(true), (std::vector<double>{-2, -2}));
    EXPECT_EQ(plungeDepths(false), (std::vector<double>{-2, -2, -4, -4, -6, -6}));
}

TEST(ContourPocket, MachineZRetractOnlyOnTheVeryFirstApproach) {
    auto ws = workspaceWithTool(2);
    // An InitialHeight of 1 makes the very first element a machine-Z retract in place of a rapid
    // Z.
    ws->InitialHeight = 1;
    const CPRec rec = pocketRec(4, 0, kCutCCW);
    PathJob job(*ws, kContourPocket, &rec);
    job.points = &kRectCCW;
    const Path p = genContourPocket(job, *ws, true, false);
    int retracts = 0, rapidZs = 0;
    for (const PathElem& e : p) {
        retracts += (e.words & kWordMachineZ) != 0;
        rapidZs += e.rapid && e.words == kWordZ;
    }
    EXPECT_EQ(p.front().words, kWordMachineZ);
    EXPECT_EQ(retracts, 1);
    // Depth 4 in steps of 2 gives two levels with two approaches each. The first approach uses the
    // retract, leaving three rapid Z approaches plus the final lift.
    EXPECT_EQ(rapidZs, 3 + 1); // the other three approaches and the final lift
}

} // namespace
} // namespace pralvex
