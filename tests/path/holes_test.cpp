// Hole patterns: positions and their order, cycle values, feeds and the path
// shape around the holes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "model/sanitize.h"
#include "path/generators.h"
#include "path/holes.h"

namespace pralvex {
namespace {

struct XY {
    double x, y;
};

// Holes must match in count and order, each coordinate within 1e-9, and every returned point must
// carry kPntLine whatever type its source had.
void expectHoles(const PntList& got, const std::vector<XY>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].posX, want[i].x, 1e-9) << "hole " << i;
        EXPECT_NEAR(got[i].posY, want[i].y, 1e-9) << "hole " << i;
        EXPECT_EQ(got[i].pntType, kPntLine);
    }
}

// Zero-fills the whole record with memset, so each test sets only the fields it checks and every
// other count, offset and angle starts at zero.
template <class R> R zeroed() {
    R r;
    std::memset(&r, 0, sizeof r);
    return r;
}

// Each test gets its own Workspace, cleared in SetUp, so settings such as InitialHeight do not
// carry over between tests.
class HolesTest : public ::testing::Test {
  protected:
    void SetUp() override { clearWorkspace(*ws); }
    std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();

    // Builds a job for the given kind and record, attaches an optional point list (used by
    // irregular patterns), and returns the generated path.
    template <class R> Path run(InsKind kind, const R& r, const PntList* points = nullptr) {
        PathJob job(*ws, kind, &r);
        job.points = points;
        return generatePath(job, *ws, false);
    }
};

TEST(HolePositions, MatrixSerpentine) {
    auto r = zeroed<MDrRec>();
    r.CountX = 3;
    r.CountY = 2;
    r.DeltaX = 10;
    r.DeltaY = 7;
    // Serpentine order: row 0 runs left to right, row 1 comes back right to left, so consecutive
    // holes stay adjacent.
    expectHoles(matrixHoles(r), {{0, 0}, {10, 0}, {20, 0}, {20, 7}, {10, 7}, {0, 7}});
    // Rotation first turns rows into columns, then the origin is added.
    r.Rotate = 90;
    r.OriginX = 100;
    r.OriginY = 50;
    // A 90-degree turn maps (x, y) to (-y, x): the last hole (0, 7) becomes (-7, 0), and adding
    // the origin (100, 50) gives (93, 50).
    expectHoles(matrixHoles(r), {{100, 50}, {100, 60}, {100, 70}, {93, 70}, {93, 60}, {93, 50}});
}

TEST(HolePositions, CircularSpokesAlternate) {
    auto r = zeroed<CDrRec>();
    r.NParts = 4;
    r.Count = 2;
    r.StartR = 10;
    r.DeltaR = 5;
    // Four spokes at 0, 90, 180 and 270 degrees with radii 10 and 15; the direction along the
    // spoke alternates, so spoke 0 goes outward-in and spoke 1 inward-out.
    expectHoles(circularHoles(r),
                {{15, 0}, {10, 0}, {0, 10}, {0, 15}, {-15, 0}, {-10, 0}, {0, -10}, {0, -15}});
    r.CenterX = 1;
    r.CenterY = 2;
    r.Rotate = 90;
    expectHoles(circularHoles(r),
                {{1, 17}, {1, 12}, {-9, 2}, {-14, 2}, {1, -13}, {1, -8}, {11, 2}, {16, 2}});
}

TEST(HolePositions, LineAndArcHaveNoRotation) {
    auto l = zeroed<LDrRec>();
    l.OriginX = 5;
    l.OriginY = 1;
    l.DeltaX = 2;
    l.DeltaY = -1;
    l.Count = 3;
    expectHoles(lineHoles(l), {{5, 1}, {7, 0}, {9, -1}});
    auto a = zeroed<ADrRec>();
    a.CenterX = 10;
    a.CenterY = 10;
    a.Radius = 5;
    a.StartAng = 90;
    a.DeltaAng = 90;
    a.Count = 3;
    // Angles 90, 180 and 270 on a radius of 5 around (10, 10) give (10, 15), (5, 10) and (10, 5).
    expectHoles(arcHoles(a), {{10, 15}, {5, 10}, {10, 5}});
}

TEST(HolePositions, IrregularIsPlacedByItsOrigin) {
    auto r = zeroed<IDrRec>();
    r.CenterX = 10;
    r.Rotate = 90;
    PntList l(2);
    l[0].posX = 1;
    l[1].posY = 2;
    l[1].pntType = kPntCW; // a stray type from the list does not reach the hole
    // Each list point is rotated and then shifted by the center: (0, 2) turns into (-2, 0), and
    // adding CenterX 10 gives (8, 0).
    expectHoles(irregularHoles(r, &l), {{10, 1}, {8, 0}});
    EXPECT_TRUE(irregularHoles(r, nullptr).empty());
}

TEST(HoleCycleValues, ModesFeedsDwellPeck) {
    auto r = zeroed<LDrRec>();
    r.StartZ = 2;
    r.UpZ = 3;
    r.Depth = 10;
    r.StepDepth = 2.5;
    r.PauseSec = 4;
    r.ZDirFeed = 150.8;
    r.Pitch = 1.75;
    const struct {
        int mode;
        double dwell;
        int feed;
        double exact;
    } rows[] = {
        {0, 4, 150, 0},  {1, 0, 150, 0},  {2, 0, 150, 0},  {3, 4, 1, 1.75},
        {4, 4, 1, 1.75}, {5, 0, 1, 1.75}, {6, 0, 1, 1.75},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        r.HoleMode = row.mode;
        // Expected for every mode: z = StartZ - Depth = 2 - 10 = -8, R plane = StartZ = 2, safe Z
        // = StartZ + UpZ = 5, and the peck step kept as 2.5.
        const HoleCycle c = holeCycleOf(r);
        EXPECT_EQ(c.cycleType, row.mode);
        EXPECT_EQ(c.dwell, row.dwell);
        EXPECT_EQ(c.peck, 2.5);
        // Drilling modes 0-2 truncate 150.8 to 150 and leave exactFeed 0; tapping modes 3-6 use
        // feed 1 and carry the pitch 1.75 as exactFeed. Dwell is kept only in modes 0, 3 and 4.
        EXPECT_EQ(c.feed, row.feed);
        EXPECT_EQ(c.exactFeed, row.exact);
        EXPECT_EQ(c.z, -8);
        EXPECT_EQ(c.rPlane, 2);
        EXPECT_EQ(c.safeZ, 5);
    }
    // A drilling feed below one unit keeps the slowest whole feed, never F0.
    r.HoleMode = 0;
    r.ZDirFeed = 0.6;
    EXPECT_EQ(holeCycleOf(r).feed, 1);
}

TEST_F(HolesTest, PathShapeAndCountOne) {
    auto r = zeroed<LDrRec>();
    r.Count = 1;
    r.UpZ = 5;
    r.Depth = 3;
    r.ZDirFeed = 100;
    sanitize(r, *ws, kLineDrilling);
    const Path p = run(kLineDrilling, r);
    // One hole gives four elements: a rapid Z approach, the XY move, the cycle, and a retract to
    // UpZ 5. Each further hole adds one element, so two holes give 5 and four holes give 7.
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].words, kWordZ);
    EXPECT_EQ(p[0].rapid, 1);
    EXPECT_EQ(p[1].words, kWordXY);
    EXPECT_EQ(p[2].words, kWordCycle);
    EXPECT_EQ(p[2].feed, 100);
    EXPECT_EQ(p[3].z, 5);
}

TEST_F(HolesTest, InitialHeightUsesMachineRetract) {
    ws->InitialHeight = 1;
    auto r = zeroed<MDrRec>();
    r.CountX = r.CountY = 2;
    r.DeltaX = r.DeltaY = 1;
    r.UpZ = 5;
    r.Depth = 3;
    sanitize(r, *ws, kMatrixTapping);
    // Set after sanitize, so these values reach the generator exactly as written.
    r.HoleMode = kTapSimpleR;
    r.Pitch = 0.8;
    const Path p = run(kMatrixTapping, r);
    ASSERT_EQ(p.size(), 7u);
    EXPECT_EQ(p[0].words, kWordMachineZ);
    EXPECT_EQ(p[2].exactFeed, 0.8);
    EXPECT_EQ(p[2].feed, 0);
}

// An irregular pattern whose list is missing or empty must not fail: the
// program approaches and retracts, and drills nothing.
TEST_F(HolesTest, IrregularWithoutPoints) {
    auto r = zeroed<IDrRec>();
    r.UpZ = 4;
    r.Depth = 2;
    sanitize(r, *ws, kIrregularDrilling);
    const PntList empty;
    // Runs once with a null list and once with an empty list.
    for (const PntList* l : {static_cast<const PntList*>(nullptr), &empty}) {
        const Path p = run(kIrregularDrilling, r, l);
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(p[0].rapid, 1);
        EXPECT_EQ(p[0].z, 4);
        EXPECT_EQ(p[1].rapid, 1);
        EXPECT_EQ(p[1].z, 4);
    }
}

TEST_F(HolesTest, DispatchSharesGeneratorsAndIgnoresKindZero) {
    auto r = zeroed<LDrRec>();
    r.Count = 2;
    r.DeltaX = 1;
    sanitize(r, *ws, kLineTapping);
    r.HoleMode = kTapPeckR;
    EXPECT_EQ(run(kLineTapping, r).size(), 5u);
    EXPECT_EQ(run(kLineDrilling, r).size(), 5u);
    const MtrlRec m{};
    // kMaterial and the out-of-range kinds 26 and -1 produce an empty path rather than failing.
    EXPECT_TRUE(run(kMaterial, m).empty());
    EXPECT_TRUE(run(static_cast<InsKind>(26), m).empty());
    EXPECT_TRUE(run(static_cast<InsKind>(-1), m).empty());
}

} // namespace
} // namespace pralvex
