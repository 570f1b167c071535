// The yardstick of the pocket tests: it must see a gap a tool leaves, a
// gouge beyond the wall and the moves a machine refuses or crashes on, and
// must pass a path that does the job.

#include <gtest/gtest.h>

#include <cmath>

#include "coverage.h"
#include "path/frame.h"

namespace pralvex {
namespace {

// Approach, plunge and a list of cuts at z -1, then back to z 5.
Path levelPath(const std::vector<PathElem>& cuts, double x0, double y0) {
    Path p{rapidZ(5), rapidXY(x0, y0), plunge(-1, 100)};
    p.insert(p.end(), cuts.begin(), cuts.end());
    p.push_back(rapidZ(5));
    return p;
}

// A round pocket of radius 20 cleared by rings 5, 10 and 15 with a tool of
// radius 5: the full circles are the centre-offset form, started on +X.
Path ringsPath(double lastRing) {
    std::vector<PathElem> cuts;
    for (double rho : {5.0, 10.0, lastRing}) {
        cuts.push_back(cut(cntrPnt(rho, 0), 500));
        cuts.push_back(
            fullCircleCut(cntrPnt(-rho, 0, kPntCCW, rho), cntrPnt(rho, 0, kPntCCW, rho), 500));
    }
    return levelPath(cuts, 0, 0);
}

cover::Options tool(double r) {
    cover::Options o;
    o.toolRadius = r;
    return o;
}

TEST(Coverage, RingsThatClearACircleAndNoMore) {
    const cover::Region disk{{cover::circleOutline(20)}};
    const cover::Report good = cover::bottomCoverage(ringsPath(15), 5, disk, tool(5));
    EXPECT_TRUE(good.ok()) << good.describe();
    EXPECT_GT(good.regionCells, 1000);

    // The last ring 1 short of the wall leaves a ring of material.
    const cover::Report shy = cover::bottomCoverage(ringsPath(14), 5, disk, tool(5));
    EXPECT_GT(shy.uncut, 0) << shy.describe();
    EXPECT_EQ(shy.overcut, 0);

    // 0.3 too far: the wall is cut 0.3 deep.
    const cover::Report deep = cover::bottomCoverage(ringsPath(15.3), 5, disk, tool(5));
    EXPECT_EQ(deep.uncut, 0);
    EXPECT_GT(deep.overcut, 0);
    EXPECT_NEAR(deep.worstOvercut, 0.3, 2 * deep.cell);
}

TEST(Coverage, SharpCornersExcusedOnlyWhereNoToolReaches) {
    // Square 20 x 20 cleared by the tool-centre square 5..15 and the centre
    // cross: the four corners keep fillets of radius 5 that no round tool of
    // radius 5 reaches.
    const cover::Region square{{cover::rectOutline(20, 20, 10, 10)}};
    std::vector<PathElem> cuts{cut(cntrPnt(15, 5), 500), cut(cntrPnt(15, 15), 500),
                               cut(cntrPnt(5, 15), 500), cut(cntrPnt(5, 5), 500)};
    const Path full = levelPath(cuts, 5, 5);
    const cover::Report fine = cover::bottomCoverage(full, 5, square, tool(5));
    EXPECT_TRUE(fine.ok()) << fine.describe();

    cover::Options strict = tool(5);
    strict.reachableOnly = false;
    EXPECT_GT(cover::bottomCoverage(full, 5, square, strict).uncut, 0);

    // Without the last side, a strip the tool could reach stays.
    cuts.pop_back();
    const cover::Report open = cover::bottomCoverage(levelPath(cuts, 5, 5), 5, square, tool(5));
    EXPECT_GT(open.uncut, 0) << open.describe();
}

TEST(Coverage, AllowanceAndOverhang) {
    const cover::Region disk{{cover::circleOutline(20)}};
    cover::Options o = tool(5);
    o.allowance = 1.2;
    EXPECT_TRUE(cover::bottomCoverage(ringsPath(14), 5, disk, o).ok());

    // A tool running 2 beyond the disk is fine only where cutting is allowed.
    cover::Options over = tool(5);
    const Path wide = ringsPath(17);
    EXPECT_GT(cover::bottomCoverage(wide, 5, disk, over).overcut, 0);
    over.mayCut = [](double x, double y) { return std::hypot(x, y) <= 22.0 + 1e-6; };
    EXPECT_TRUE(cover::bottomCoverage(wide, 5, disk, over).ok());
}

TEST(Coverage, IslandIsOutsideTheRegion) {
    // Ring of material between radius 20 and an island of radius 8: a tool
    // centre circle at 14 with r 6 clears it exactly; at 13 it bites the island.
    const cover::Region annulus{{cover::circleOutline(20), cover::circleOutline(8)}};
    for (double rho : {14.0, 13.0}) {
        const Path p = levelPath(
            {fullCircleCut(cntrPnt(-rho, 0, kPntCW, rho), cntrPnt(rho, 0, kPntCW, rho), 400)}, rho,
            0);
        const cover::Report rep = cover::bottomCoverage(p, 5, annulus, tool(6));
        if (rho == 14.0) {
            EXPECT_TRUE(rep.ok()) << rep.describe();
        } else {
            EXPECT_GT(rep.overcut, 0) << rep.describe();
            EXPECT_NEAR(rep.worstOvercut, 1.0, 2 * rep.cell);
        }
    }
}

TEST(PathWalk, MachineFaults) {
    const struct {
        const char* name;
        Path path;
        const char* problem; // nullptr: the path is sound
    } rows[] = {
        {"sound level",
         levelPath({cut(cntrPnt(10, 0), 500), cut(cntrPnt(0, 10, kPntCCW, 10), 500)}, 0, 0),
         nullptr},
        {"machine-Z retract allows the first rapid",
         {machineZRetract(100), rapidXY(3, 3), plunge(-1, 100), cut(cntrPnt(4, 3), 500), rapidZ(5)},
         nullptr},
        {"rapid in the plane below the safe height",
         {rapidZ(5), rapidXY(0, 0), plunge(-1, 100), rapidXY(5, 5)},
         "below the safe height"},
        {"rapid in the plane before any height",
         {rapidXY(0, 0), rapidZ(5)},
         "below the safe height"},
        {"arc chord longer than its diameter",
         levelPath({cut(cntrPnt(10, 0), 500), cut(cntrPnt(-10.5, 0, kPntCW, 10), 500)}, 0, 0),
         "longer than twice"},
        {"full circle with a radius that is not its centre offset",
         levelPath({fullCircleCut(cntrPnt(-5, 0, kPntCW, 4), cntrPnt(5, 0, kPntCW, 4), 500)}, 5, 0),
         "differs from its centre offset"},
        {"full circle of no size",
         levelPath({fullCircleCut(cntrPnt(0, 0, kPntCW, 0), cntrPnt(0, 0, kPntCW, 0), 500)}, 0, 0),
         "of no size"},
        {"feed move without feed", levelPath({cut(cntrPnt(1, 0), 0)}, 0, 0), "without a feed"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const cover::Walk w = cover::walkPath(r.path, 5);
        if (r.problem == nullptr) {
            EXPECT_TRUE(w.problems.empty()) << w.problems.front();
        } else {
            ASSERT_FALSE(w.problems.empty());
            EXPECT_NE(w.problems.front().find(r.problem), std::string::npos) << w.problems.front();
        }
    }
}

TEST(PathWalk, FullCircleTurnsAboutTheOffsetCentre) {
    // Placed paths keep I, J relative to the tool: from (15, 5) with I -10
    // the circle is centred on (5, 5).
    const Path p = levelPath(
        {fullCircleCut(cntrPnt(-5, 5, kPntCCW, 10), cntrPnt(15, 5, kPntCCW, 10), 500)}, 15, 5);
    const cover::Walk w = cover::walkPath(p, 5);
    ASSERT_EQ(w.levels.size(), 1u);
    ASSERT_EQ(w.levels[0].sweeps.size(), 1u);
    const cover::Sweep& s = w.levels[0].sweeps[0];
    EXPECT_EQ(s.kind, cover::Sweep::Circle);
    EXPECT_DOUBLE_EQ(s.cx, 5);
    EXPECT_DOUBLE_EQ(s.cy, 5);
    EXPECT_DOUBLE_EQ(s.radius, 10);
    EXPECT_NEAR(s.distance(5, 5), 10, 1e-12);
}

} // namespace
} // namespace pralvex
