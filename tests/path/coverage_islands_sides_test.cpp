// What the Round and Rect Island and the Round, Rect and Polygon Side cut at
// the bottom: the tool disk swept along the last level (finishing included)
// against the region the operator asked for, on shapes near the tool size,
// corners at their limits, turned shapes, odd polygons, islands near the
// boundary and bands wider than the tool.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <utility>

#include "bandcoverage.h"
#include "coverage.h"
#include "model/sanitize.h"
#include "path/frame.h"
#include "path/generators.h"
#include "printedarcs.h"
#include "testutil.h"

namespace pralvex {
namespace {

using testutil::toolWorkspace;
using testutil::zeroRec;

cover::Options tool(double r) {
    cover::Options o;
    o.toolRadius = r;
    return o;
}

std::string problemsOf(const cover::Walk& w) {
    std::string s;
    for (const std::string& p : w.problems)
        s += p + "\n";
    return s;
}

// The manufacturing values every row shares: two levels, safe height 4.
template <class B> void commonBlock(B& m, std::int32_t stepWid, double fine, int cutDir) {
    m.ToolNumber = 1;
    m.UpZ = 4;
    m.StepDepth = 3;
    m.StepWid = stepWid;
    m.FineWidth = fine;
    m.CutDir = cutDir;
    m.Feedrate = 1000;
    m.FineFeed = 400;
}

void expectSound(const Path& p) {
    const cover::Walk w = cover::walkPath(p, 4);
    EXPECT_TRUE(w.problems.empty()) << problemsOf(w);
    EXPECT_EQ(w.levels.size(), 2u) << "levels -3 and -5";
    EXPECT_EQ(cover::joined(cover::printedArcFaults(p, false)), "");
}

// ---------------------------------------------------------------- islands

TEST(IslandCoverage, RoundIsland) {
    const struct {
        const char* name;
        double out, in, cx, cy, fine;
        std::int32_t toolMicrons, stepWid;
        int cutDir;
    } rows[] = {
        {"worked example", 50, 20, 0, 0, 1, 5000, 100, kCutCW},
        {"moved, counter-clockwise", 40, 12, 30, -20, 0.5, 3000, 70, kCutCCW},
        {"gap just above the tool diameter", 20, 13.9, 0, 0, 0, 3000, 50, kCutCW},
        {"gap of two tool diameters and an allowance", 30, 17.5, 5, 5, 0.5, 3000, 100, kCutCW},
        {"small island, wide gap", 45, 2, 0, 0, 0, 4000, 90, kCutCCW},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Workspace ws = toolWorkspace(row.toolMicrons, row.cutDir == kCutCCW ? 1 : 0);
        ODRec rec = zeroRec<ODRec>();
        rec.CenterX = row.cx;
        rec.CenterY = row.cy;
        rec.OutRadius = row.out;
        rec.InRadius = row.in;
        rec.Depth = 5;
        commonBlock(rec.mfg, row.stepWid, row.fine, row.cutDir);
        sanitize(rec, ws);
        PathJob job(ws, kRoundIsland, &rec);
        const Path p = generatePath(job, ws, false);
        expectSound(p);
        const cover::Region region{{cover::circleOutline(row.out, row.cx, row.cy),
                                    cover::circleOutline(row.in, row.cx, row.cy)}};
        const cover::Report rep =
            cover::bottomCoverage(p, 4, region, tool(row.toolMicrons / 1000.0));
        EXPECT_TRUE(rep.ok()) << rep.describe();
    }
}

struct RectIslandRow {
    const char* name;
    double outW, outL, inW, inL, fillet, chamfer, rotate, cx, cy, fine;
    std::int32_t toolMicrons, stepWid;
};

void checkRectIsland(const RectIslandRow& row) {
    SCOPED_TRACE(row.name);
    const Workspace ws = toolWorkspace(row.toolMicrons);
    RDRec rec = zeroRec<RDRec>();
    rec.CenterX = row.cx;
    rec.CenterY = row.cy;
    rec.OutWidth = row.outW;
    rec.OutLength = row.outL;
    rec.InWidth = row.inW;
    rec.InLength = row.inL;
    rec.Fillet = row.fillet;
    rec.Chamfer = row.chamfer;
    rec.Rotate = row.rotate;
    rec.Depth = 5;
    commonBlock(rec.mfg, row.stepWid, row.fine, kCutCW);
    sanitize(rec, ws);
    PathJob job(ws, kRectIsland, &rec);
    const Path p = generatePath(job, ws, false);
    expectSound(p);
    const int corner = row.fillet > 0 ? 1 : row.chamfer > 0 ? 2 : 0;
    const double size = corner == 1 ? row.fillet : row.chamfer;
    const cover::Region region{
        {cover::placedOutline(cover::rectOutline(row.outW, row.outL), row.rotate, row.cx, row.cy),
         cover::placedOutline(cover::cornerRectOutline(row.inW / 2, row.inL / 2, corner, size),
                              row.rotate, row.cx, row.cy)}};
    const cover::Report rep = cover::bottomCoverage(p, 4, region, tool(row.toolMicrons / 1000.0));
    EXPECT_TRUE(rep.ok()) << rep.describe();
}

TEST(IslandCoverage, RectIsland) {
    const RectIslandRow rows[] = {
        {"fillet, worked example's shape at 80 %", 100, 60, 40, 20, 5, 0, 0, 0, 0, 0, 5000, 80},
        {"sharp corners, allowance", 100, 60, 40, 20, 0, 0, 0, 0, 0, 0.8, 4000, 80},
        {"chamfer", 90, 70, 30, 30, 0, 6, 0, 0, 0, 0.5, 3000, 80},
        {"fillet at its limit (round ends), allowance", 100, 60, 40, 20, 10, 0, 0, 0, 0, 0.5, 3000,
         75},
        {"chamfer at its limit", 80, 80, 30, 30, 0, 15, 0, 0, 0, 0, 3000, 85},
        {"turned and moved", 100, 60, 40, 20, 4, 0, 30, 15, -8, 0.4, 3000, 70},
        {"island near the boundary in X", 40 + 4 * 3 + 0.2, 60, 40, 20, 0, 0, 0, 0, 0, 0, 3000,
         100},
        {"gap in Y just above the tool, wide in X", 120, 20 + 4 * 2.5 + 0.1, 30, 20, 3, 0, 0, 0, 0,
         0, 2500, 60},
        {"island the size of the tool", 60, 60, 5, 5, 0, 0, 45, 0, 0, 0, 2500, 80},
    };
    for (const auto& row : rows)
        checkRectIsland(row);
}

// Rings with sharp corners a full tool diameter apart leave a cusp of
// material on the diagonal of every corner where the region narrows (the
// boundary's corners of a Rect Island, the shape's corners inside a Rect
// Side): the disk of one ring reaches only r·sin 45° towards the next
// ring's corner, so any step above r·(1 + sin 45°), a StepWid above 85 %,
// leaves material there.
// A Rect Island with a corner also never cuts the sharp ring at the island's
// offset: the corner starts growing in the same step that brings both half
// sizes onto their limits, so the list jumps from the last sharp ring before
// the limits (the worked example: (35, 20)) to a ring with a corner, and a
// spot off the island's corner stays, whatever the step (the round-ends row
// below at 80 %).
// Disabled until the ring lists of these two kinds change; run with
// --gtest_also_run_disabled_tests.
// Rows that once left material: the corner grew before the sharp ring at the
// island's offset was cut, and sharp rings a full step apart left scallops.
TEST(IslandCoverage, FormerGapsOfTheRingLists) {
    const RectIslandRow rows[] = {
        {"worked example", 100, 60, 40, 20, 5, 0, 0, 0, 0, 0, 5000, 100},
        {"chamfer at its limit", 80, 80, 30, 30, 0, 15, 0, 0, 0, 0, 3000, 100},
        {"island the size of the tool, turned", 60, 60, 5, 5, 0, 0, 45, 0, 0, 0, 2500, 100},
        {"fillet at its limit (round ends)", 100, 60, 40, 20, 10, 0, 0, 0, 0, 0, 3000, 80},
    };
    for (const auto& row : rows)
        checkRectIsland(row);
}

// ---------------------------------------------------------------- sides

TEST(SideCoverage, RoundSide) {
    const struct {
        const char* name;
        double radius, band, cx, cy, fine;
        int mode;
        std::int32_t toolMicrons, stepWid;
    } rows[] = {
        {"outside", 30, 12, 0, 0, 0.5, kOutsideIn, 5000, 100},
        {"outside, moved, narrow band", 10, 1.5, 20, 10, 0, kOutsideIn, 3000, 60},
        {"inside", 30, 8, 0, 0, 0.5, kInsideOut, 3000, 100},
        {"inside, band wider than the radius", 30, 40, 5, -5, 0, kInsideOut, 5000, 100},
        {"inside, band reaching just past the centre ring", 25, 18, 0, 0, 0.2, kInsideOut, 3000,
         80},
        {"inside, bore little larger than the tool", 3.2, 5, 0, 0, 0, kInsideOut, 3000, 50},
        // Once a whole circle of no radius at the centre (and a second one
        // for the finishing pass).
        {"inside, bore as wide as the tool", 3, 5, 0, 0, 0, kInsideOut, 3000, 50},
        {"inside, bore as wide as the tool, allowance", 3, 5, 2, 1, 0.5, kInsideOut, 3000, 80},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Workspace ws = toolWorkspace(row.toolMicrons);
        OSRec rec = zeroRec<OSRec>();
        rec.CenterX = row.cx;
        rec.CenterY = row.cy;
        rec.Radius = row.radius;
        rec.Depth = 5;
        commonBlock(rec.mfg, row.stepWid, row.fine, kCutCW);
        rec.mfg.SideMode = row.mode;
        rec.mfg.RemovalW = row.band;
        sanitize(rec, ws);
        PathJob job(ws, kRoundSide, &rec);
        const Path p = generatePath(job, ws, false);
        expectSound(p);
        const cover::Report rep = cover::bottomBandCoverage(
            p, 4, cover::circleOutline(row.radius, row.cx, row.cy), row.mode == kInsideOut,
            row.band, tool(row.toolMicrons / 1000.0));
        EXPECT_TRUE(rep.ok()) << rep.describe();
    }
}

struct RectSideRow {
    const char* name;
    double width, length, fillet, chamfer, rotate, band, fine;
    int mode;
    std::int32_t toolMicrons, stepWid;
};

void checkRectSide(const RectSideRow& row) {
    SCOPED_TRACE(row.name);
    const Workspace ws = toolWorkspace(row.toolMicrons);
    RSRec rec = zeroRec<RSRec>();
    rec.CenterX = 4;
    rec.CenterY = -3;
    rec.Width = row.width;
    rec.Length = row.length;
    rec.Fillet = row.fillet;
    rec.Chamfer = row.chamfer;
    rec.Rotate = row.rotate;
    rec.Depth = 5;
    commonBlock(rec.mfg, row.stepWid, row.fine, kCutCCW);
    rec.mfg.SideMode = row.mode;
    rec.mfg.RemovalW = row.band;
    sanitize(rec, ws);
    PathJob job(ws, kRectSide, &rec);
    const Path p = generatePath(job, ws, false);
    expectSound(p);
    const int corner = row.fillet > 0 ? 1 : row.chamfer > 0 ? 2 : 0;
    const double size = corner == 1 ? row.fillet : row.chamfer;
    const PntList wall = cover::placedOutline(
        cover::cornerRectOutline(row.width / 2, row.length / 2, corner, size), row.rotate, 4, -3);
    const cover::Report rep = cover::bottomBandCoverage(p, 4, wall, row.mode == kInsideOut,
                                                        row.band, tool(row.toolMicrons / 1000.0));
    EXPECT_TRUE(rep.ok()) << rep.describe();
}

TEST(SideCoverage, RectSide) {
    const RectSideRow rows[] = {
        {"outside, sharp", 60, 40, 0, 0, 0, 10, 0.5, kOutsideIn, 3000, 100},
        {"outside, fillet", 60, 40, 8, 0, 0, 10, 0, kOutsideIn, 3000, 80},
        {"outside, chamfer, turned", 60, 40, 0, 6, 25, 9, 0.3, kOutsideIn, 2500, 100},
        {"outside, fillet at its limit", 60, 40, 20, 0, 0, 7, 0, kOutsideIn, 2000, 100},
        {"inside, sharp", 60, 40, 0, 0, 0, 8, 0.5, kInsideOut, 2000, 70},
        {"inside, fillet above the tool", 60, 40, 8, 0, 0, 10, 0, kInsideOut, 3000, 80},
        {"inside, chamfer", 60, 40, 0, 8, 0, 10, 0.4, kInsideOut, 3000, 70},
        {"inside, fillet at its limit, turned", 60, 40, 20, 0, 40, 6, 0, kInsideOut, 2500, 60},
        {"inside, band wider than the half length", 60, 40, 5, 0, 0, 30, 0, kInsideOut, 3000, 70},
        {"inside, pocket little larger than the tool", 7, 7, 0, 0, 0, 5, 0, kInsideOut, 3000, 60},
        {"outside, chamfer half the length", 80, 50, 0, 25, 0, 12, 0.5, kOutsideIn, 5000, 100},
    };
    for (const auto& row : rows)
        checkRectSide(row);
}

// Rows that once gave a program a machinist cannot trust.
TEST(SideCoverage, RectSideFormerFaults) {
    const RectSideRow rows[] = {
        // The ring entering the corner zone got a fillet of about 1e-16: an
        // arc of R0.000 that ends where it starts.
        {"inside, fillet, ring entering the corner zone", 64.093, 26.683, 3.062, 0, 0, 2.41, 0,
         kInsideOut, 2500, 80},
        {"inside, fillet, ring entering the corner zone, allowance", 64.093, 26.683, 3.062, 0, 15,
         2.41, 0.3, kInsideOut, 2500, 80},
        // A chamfer past Length/2 - 0.414 r was cut down to the half size
        // while the half sizes stayed: the chamfer cut moved out into the
        // wall (1.46, 0.40 and, on the finishing pass, 0.76 deep).
        {"inside, chamfer half the length", 80, 50, 0, 25, 0, 12, 0, kInsideOut, 5000, 100},
        {"inside, chamfer 23.5", 80, 50, 0, 23.5, 0, 12, 0, kInsideOut, 5000, 100},
        {"inside, chamfer 24 turned, allowance", 80, 50, 0, 24, 30, 12, 0.5, kInsideOut, 5000, 100},
        // A chamfer below sqrt 2 r: the sharp corners of the rings before
        // the corner zone lie only F / sqrt 2 from its line and cut it.
        {"inside, chamfer just above the tool radius", 36, 38, 0, 2.6, 0, 16.5, 0.3, kInsideOut,
         2350, 70},
        {"inside, chamfer little above r, band past the middle", 18.4, 15, 0, 4.6, 20, 9.3, 0,
         kInsideOut, 3850, 60},
    };
    for (const auto& row : rows)
        checkRectSide(row);
}

// A Rect Side inside a shape exactly as wide (or as long) as the tool: the
// tool fits only on the middle line, where the measuring grid rarely finds a
// legal tool centre, so the band coverage would excuse what is left. Once
// the ring of half size 0 was dropped and only the plunge at the centre was
// left; the bottom level must run the whole middle line, as far as the end
// wall (or the chamfer) lets the tool, and stay on it.
TEST(SideCoverage, RectSideAsWideAsTheTool) {
    const struct {
        const char* name;
        double width, length, fillet, chamfer, band, fine;
        std::int32_t stepWid;
    } rows[] = {
        {"as wide", 6, 40, 0, 0, 5, 0, 80},
        {"as long, allowance", 50, 6, 0, 0, 4, 0.5, 60},
        {"as wide, fillet", 6, 30, 3, 0, 10, 0, 100},
        {"as long, chamfer, band past the middle", 30, 6, 0, 4, 20, 0.2, 50},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Workspace ws = toolWorkspace(3000);
        RSRec rec = zeroRec<RSRec>();
        rec.Width = row.width;
        rec.Length = row.length;
        rec.Fillet = row.fillet;
        rec.Chamfer = row.chamfer;
        rec.Depth = 5;
        commonBlock(rec.mfg, row.stepWid, row.fine, kCutCW);
        rec.mfg.SideMode = kInsideOut;
        rec.mfg.RemovalW = row.band;
        sanitize(rec, ws);
        PathJob job(ws, kRectSide, &rec);
        const Path p = generatePath(job, ws, false);
        expectSound(p);
        const cover::Walk w = cover::walkPath(p, 4);
        ASSERT_NE(w.bottom(), nullptr);
        const bool alongY = row.width < row.length;
        // Where the tool touches the end wall, or the chamfer's line
        // |x| + |y| = half sizes - chamfer (the short half size is r).
        double reach = (alongY ? row.length : row.width) / 2 - 3;
        if (row.chamfer > 0)
            reach = std::min(reach, reach + 6 - row.chamfer - 3 * std::numbers::sqrt2);
        double lo = 0, hi = 0, off = 0;
        for (const cover::Sweep& s : w.bottom()->sweeps) {
            for (auto [x, y] : {std::pair{s.x0, s.y0}, std::pair{s.x1, s.y1}}) {
                const double along = alongY ? y : x, across = alongY ? x : y;
                lo = std::min(lo, along);
                hi = std::max(hi, along);
                off = std::max(off, std::fabs(across));
            }
        }
        EXPECT_NEAR(lo, -reach, 1e-9);
        EXPECT_NEAR(hi, reach, 1e-9);
        EXPECT_LE(off, 1e-9) << "the tool leaves the middle line";
    }
}

// Sharp rings a full step apart once left scallops on the corner diagonals.
TEST(SideCoverage, SharpRingCornersAtFullStep) {
    checkRectSide({"inside, sharp, full step", 60, 40, 0, 0, 0, 8, 0, kInsideOut, 2000, 100});
}

TEST(SideCoverage, PolygonSide) {
    const struct {
        const char* name;
        int n, circle;
        double radius, rotate, band, fine;
        int mode;
        std::int32_t toolMicrons, stepWid;
    } rows[] = {
        {"triangle outside", 3, kCircleIn, 15, 0, 10, 0.5, kOutsideIn, 3000, 100},
        {"pentagon outside, turned", 5, kCircleCircum, 20, 17, 8, 0, kOutsideIn, 2500, 90},
        {"heptagon inside", 7, kCircleIn, 25, 0, 9, 0.4, kInsideOut, 3000, 100},
        {"triangle inside", 3, kCircleCircum, 30, 10, 5, 0, kInsideOut, 2000, 80},
        {"octagon inside, band wider than the apothem", 8, kCircleIn, 20, 22.5, 30, 0, kInsideOut,
         3000, 70},
        {"square inside, apothem little larger than the tool", 4, kCircleIn, 3.5, 0, 4, 0,
         kInsideOut, 3000, 50},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Workspace ws = toolWorkspace(row.toolMicrons);
        PSRec rec = zeroRec<PSRec>();
        rec.CenterX = -6;
        rec.CenterY = 2;
        rec.NSided = row.n;
        rec.Circle = row.circle;
        rec.Radius = row.radius;
        rec.Rotate = row.rotate;
        rec.Depth = 5;
        commonBlock(rec.mfg, row.stepWid, row.fine, kCutCW);
        rec.mfg.SideMode = row.mode;
        rec.mfg.RemovalW = row.band;
        sanitize(rec, ws);
        PathJob job(ws, kPolygonSide, &rec);
        const Path p = generatePath(job, ws, false);
        expectSound(p);
        const double rc = row.circle == kCircleCircum
                              ? row.radius
                              : row.radius / std::cos(std::numbers::pi / row.n);
        const PntList wall =
            cover::placedOutline(cover::polygonOutline(rc, row.n, 0), row.rotate, -6, 2);
        const cover::Report rep = cover::bottomBandCoverage(
            p, 4, wall, row.mode == kInsideOut, row.band, tool(row.toolMicrons / 1000.0));
        EXPECT_TRUE(rep.ok()) << rep.describe();
    }
}

} // namespace
} // namespace pralvex
