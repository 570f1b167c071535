// The milling frame: depth schedules, approach, level structure and the
// final placement by origin and rotation.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/workspace.h"
#include "path/cuts.h"
#include "path/frame.h"
#include "path/tolerance.h"

namespace pralvex {
namespace {

// Builds a frame with safe height 5 and fractional feeds; the tests expect each feed truncated, so
// 800.9 becomes 800, 300.5 becomes 300 and 250.7 becomes 250.
MillFrame frame(double startZ, double depth, double step, double fine) {
    MillFrame f;
    f.startZ = startZ;
    f.upZ = 5;
    f.depth = depth;
    f.stepDepth = step;
    f.fineDepth = fine;
    f.feedrate = 800.9;
    f.zDirFeed = 300.5;
    f.fineFeed = 250.7;
    return f;
}

TEST(DepthLevels, Schedules) {
    struct Level {
        double z;
        int feed;
    };
    // Levels step down from startZ until the bottom, startZ - depth. With a fine depth, a level is
    // added at bottom + fineDepth and the bottom takes FineFeed. Start 2, depth 6, step 2.5 gives
    // -0.5 and -3, then the bottom -4, because -5.5 would pass it. With depth 5, step 3, fine 2,
    // the first step -3 already is the fine level and appears once.
    const struct {
        const char* name;
        MillFrame f;
        std::vector<Level> levels;
    } rows[] = {
        {"fine level reached when the next step passes it",
         frame(0, 10, 3, 0.5),
         {{-3, 800}, {-6, 800}, {-9, 800}, {-9.5, 800}, {-10, 250}}},
        {"no fine depth: steps then bottom, all at Feedrate",
         frame(0, 10, 3, 0),
         {{-3, 800}, {-6, 800}, {-9, 800}, {-10, 800}}},
        {"depth equal to step: one level at the bottom", frame(0, 4, 4, 0), {{-4, 800}}},
        {"first level is already the fine level", frame(0, 5, 3, 2), {{-3, 800}, {-5, 250}}},
        {"material top above zero", frame(2, 6, 2.5, 0), {{-0.5, 800}, {-3, 800}, {-4, 800}}},
        {"steps that land on the bottom exactly", frame(0, 6, 3, 0), {{-3, 800}, {-6, 800}}},
        {"zero step cuts the bottom at once", frame(0, 6, 0, 0), {{-6, 800}}},
        {"negative step cuts the bottom at once", frame(0, 6, -1, 0), {{-6, 800}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const std::vector<DepthLevel> got = depthLevels(r.f);
        ASSERT_EQ(got.size(), r.levels.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].z, r.levels[i].z, 1e-12) << "level " << i;
            EXPECT_EQ(got[i].feed, r.levels[i].feed) << "level " << i;
            // Only the final level, the bottom, carries the last flag.
            EXPECT_EQ(got[i].last, i + 1 == got.size()) << "level " << i;
        }
    }
}

TEST(DepthLevels, FineFlagMarksTheFineLevel) {
    // Only the level at -9.5, bottom + fineDepth, is flagged fine; the bottom after it runs at
    // FineFeed but is not flagged.
    const auto lv = depthLevels(frame(0, 10, 3, 0.5));
    ASSERT_EQ(lv.size(), 5u);
    for (std::size_t i = 0; i < lv.size(); ++i)
        EXPECT_EQ(lv[i].fine, i == 3) << i;
}

class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override { clearWorkspace(*ws); }
    std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();

    // Two levels of a square, each level its own contour.
    Path square(PathJob& job, int& calls) {
        Path out;
        const PntList sq = {cntrPnt(0, 0), cntrPnt(10, 0), cntrPnt(10, 10), cntrPnt(0, 0)};
        // millLevels runs the callback once per depth level and wraps each level's cuts with
        // approach and plunge; depth 6 in steps of 3 gives levels -3 and -6.
        millLevels(job, *ws, frame(0, 6, 3, 0), out,
                   [&](PathJob& j, const DepthLevel&, Path& cuts) {
                       ++calls;
                       appendContourCuts(cuts, sq, true, j.feed);
                   });
        return out;
    }
};

TEST_F(FrameTest, LevelStructure) {
    PathJob job(*ws);
    int calls = 0;
    const Path p = square(job, calls);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(job.feed, 800);
    EXPECT_EQ(job.zFeed, 300);
    // Each level is 7 elements: rapid Z to 5, rapid XY to the start, plunge at zFeed, then four
    // contour cuts at feed. One closing rapid Z makes 2 × 7 + 1 = 15.
    ASSERT_EQ(p.size(), 2u * 7u + 1u);
    for (int lvl = 0; lvl < 2; ++lvl) {
        const PathElem* e = &p[lvl * 7];
        EXPECT_EQ(e[0].rapid, 1);
        EXPECT_EQ(e[0].words, kWordZ);
        EXPECT_EQ(e[0].z, 5);
        EXPECT_EQ(e[1].rapid, 1);
        EXPECT_EQ(e[1].words, kWordXY);
        EXPECT_EQ(e[2].words, kWordZ);
        EXPECT_EQ(e[2].feed, 300);
        EXPECT_EQ(e[2].z, lvl == 0 ? -3 : -6);
        for (int k = 3; k < 7; ++k)
            EXPECT_EQ(e[k].feed, 800);
    }
    EXPECT_EQ(p.back().rapid, 1);
    EXPECT_EQ(p.back().z, 5);
}

TEST_F(FrameTest, InitialHeightRetractsOnlyOnce) {
    // A set InitialHeight turns the first level's rapid Z into a machine-Z retract, not flagged
    // rapid. The second level goes back to a rapid Z, and firstPass is cleared after use.
    ws->InitialHeight = 1;
    PathJob job(*ws);
    int calls = 0;
    const Path p = square(job, calls);
    ASSERT_EQ(p.size(), 15u);
    EXPECT_EQ(p[0].words, kWordMachineZ);
    EXPECT_EQ(p[0].rapid, 0);
    EXPECT_EQ(p[7].words, kWordZ); // second level: rapid Z to safeZ
    EXPECT_EQ(p[7].rapid, 1);
    EXPECT_FALSE(job.firstPass);
    int retracts = 0;
    for (const PathElem& e : p)
        retracts += (e.words & kWordMachineZ) ? 1 : 0;
    EXPECT_EQ(retracts, 1);
}

TEST_F(FrameTest, FirstLevelOnly) {
    PathJob job(*ws);
    Path out;
    int calls = 0;
    millLevels(
        job, *ws, frame(0, 10, 3, 0.5), out,
        [&](PathJob& j, const DepthLevel&, Path& cuts) {
            ++calls;
            cuts.push_back(cut(cntrPnt(1, 1), j.feed));
        },
        true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(out.size(), 5u);
}

// A path that would go down where the object before left the tool stays up
// until it has moved over; everything else is left alone.
TEST(EnterFrom, StaysUpUntilItHasMovedOver) {
    const PathElem over = rapidXY(40, 10);
    const PathElem drill = plunge(-3, 100);
    // (z of each rapid Z, 'X' for the rapid XY, 'P' for the plunge, 'M' for
    // the machine-Z retract) in order.
    auto shape = [](const Path& p) {
        std::vector<double> out;
        for (const PathElem& e : p) {
            if (e.words & kWordMachineZ)
                out.push_back(-1000);
            else if (e.rapid && e.words == kWordZ)
                out.push_back(e.z);
            else if (e.rapid)
                out.push_back(-2000);
            else
                out.push_back(-3000);
        }
        return out;
    };
    // The sentinels lie far below any height used here, so they cannot be mistaken for a rapid Z
    // value.
    constexpr double X = -2000, P = -3000, M = -1000;
    // When fromZ lies above the path's first rapid Z, that rapid Z is raised to fromZ and a
    // descent to the old height follows the first rapid XY. A higher or equal start, a leading
    // machine-Z retract or an empty path stay as they are. Without a rapid XY, both rapid Z moves
    // here are raised.
    const struct {
        const char* name;
        Path path;
        double fromZ;
        std::vector<double> want;
    } rows[] = {
        {"lower: over at the higher height, then down",
         {rapidZ(5), over, drill, rapidZ(5)},
         25,
         {25, X, 5, P, 5}},
        {"higher: unchanged", {rapidZ(30), over, drill, rapidZ(30)}, 25, {30, X, P, 30}},
        {"equal: unchanged", {rapidZ(25), over, drill, rapidZ(25)}, 25, {25, X, P, 25}},
        {"machine-Z retract first: unchanged",
         {machineZRetract(100), over, drill, rapidZ(5)},
         25,
         {M, X, P, 5}},
        {"never moves over: stays up", {rapidZ(2), rapidZ(2)}, 25, {25, 25}},
        {"empty", {}, 25, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Path p = row.path;
        enterFrom(p, row.fromZ);
        EXPECT_EQ(shape(p), row.want);
    }
    // The descent happens over the new start.
    Path p{rapidZ(5), over, drill};
    // The inserted descent sits at index 2, right after the rapid XY, and carries its point (40,
    // 10).
    enterFrom(p, 25);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[2].pnt.posX, 40);
    EXPECT_EQ(p[2].pnt.posY, 10);
}

TEST(EnterFrom, ExitHeightIsTheLastZ) {
    // A height comes back only when the path ends on a rapid Z; ending on a machine-Z retract or
    // having no Z move gives none.
    EXPECT_EQ(exitHeight(Path{rapidZ(5), rapidXY(1, 1), plunge(-3, 100), rapidZ(7)}), 7.0);
    EXPECT_EQ(exitHeight(Path{rapidZ(5), machineZRetract(100)}), std::nullopt);
    EXPECT_EQ(exitHeight(Path{rapidXY(1, 1)}), std::nullopt);
}

TEST(Placement, OriginAndRotation) {
    Path p = {rapidZ(5), rapidXY(10, 0), plunge(-1, 10), cut(cntrPnt(10, 10), 100)};
    // Points turn 90° and then shift by (10, 5): (10, 0) becomes (0, 10) and lands at (10, 15),
    // (10, 10) lands at (0, 15), and points at (0, 0) land on (10, 5).
    placeElements(p, 10, 5, 90);
    const double want[][2] = {{10, 5}, {10, 15}, {10, 5}, {0, 15}};
    for (std::size_t i = 0; i < p.size(); ++i) {
        EXPECT_NEAR(p[i].pnt.posX, want[i][0], 1e-9) << i;
        EXPECT_NEAR(p[i].pnt.posY, want[i][1], 1e-9) << i;
    }
    EXPECT_EQ(p[0].z, 5); // Z is never touched
}

TEST(Placement, NothingToDoKeepsCoordinates) {
    Path p = {cut(cntrPnt(1.25, -3.5), 100), rapidZ(4)};
    const Path before = p;
    // With no offset and no turn, EXPECT_EQ demands the coordinates stay bit-for-bit equal.
    placeElements(p, 0, 0, 0);
    for (std::size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(p[i].pnt.posX, before[i].pnt.posX);
        EXPECT_EQ(p[i].pnt.posY, before[i].pnt.posY);
    }
}

// A ring of radius 4 built around (0, 0): step out to (4, 0), then the whole
// circle as one centre-offset arc. Placed anywhere, the circle's centre must
// be the placed (0, 0): the centre offset turns with the object but is not
// moved by the origin.
TEST(Placement, FullCircleKeepsItsCentre) {
    const struct {
        double x0, y0, rot;
    } rows[] = {{10, 5, 0}, {-7, 3, 30}, {0, 0, 90}, {25, -40, 215}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.rot);
        Path p = {cut(cntrPnt(4, 0), 100),
                  fullCircleCut(cntrPnt(-4, 0, kPntCW, 4), cntrPnt(4, 0, kPntCW, 4), 100)};
        placeElements(p, r.x0, r.y0, r.rot);
        // The centre is the placed step-out point plus the turned offset held by the circle
        // element: at 90°, (4, 0) becomes (0, 4) and (-4, 0) becomes (0, -4), summing to the
        // origin.
        const double cx = p[0].pnt.posX + p[1].pnt.posX;
        const double cy = p[0].pnt.posY + p[1].pnt.posY;
        EXPECT_NEAR(cx, r.x0, 1e-9);
        EXPECT_NEAR(cy, r.y0, 1e-9);
        EXPECT_NEAR(std::hypot(p[1].pnt.posX, p[1].pnt.posY), 4.0, 1e-9);
        EXPECT_EQ(p[1].pnt.radius, 4);
        EXPECT_EQ(p[1].pnt.pntType, kPntCW);
    }
}

TEST(Shapes, FullCircleCutOffset) {
    // The element stores the centre offset (-6, 0) as its point, marked by cycleType 1; a plain
    // arc cut is not a centre-offset arc.
    const PathElem e = fullCircleCut(cntrPnt(-6, 0, kPntCCW, 6), cntrPnt(6, 0, kPntCCW, 6), 90);
    EXPECT_EQ(e.pnt.posX, -6);
    EXPECT_EQ(e.pnt.posY, 0);
    EXPECT_EQ(e.cycleType, 1);
    EXPECT_EQ(e.z, 0);
    EXPECT_EQ(e.words, kWordXY);
    EXPECT_EQ(e.feed, 90);
    EXPECT_TRUE(isCentreOffsetArc(e));
    EXPECT_FALSE(isCentreOffsetArc(cut(cntrPnt(1, 1, kPntCW, 1), 1)));
}

TEST(Shapes, TruncFeed) {
    // Feeds truncate toward zero, so -2.7 gives -2 and 0.4 gives 0; NaN and 1e12 give 0.
    EXPECT_EQ(truncFeed(100.9), 100);
    EXPECT_EQ(truncFeed(-2.7), -2);
    EXPECT_EQ(truncFeed(0.4), 0);
    EXPECT_EQ(truncFeed(std::nan("")), 0);
    EXPECT_EQ(truncFeed(1e12), 0);
}

} // namespace
} // namespace pralvex
