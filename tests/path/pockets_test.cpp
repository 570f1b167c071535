// Face milling rasters, the rings of the shape pockets and the structure of
// their paths: where each line and ring lies, which feed cuts it, how whole
// circles are written, and that the polygon turns by the angle the operator
// typed.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "coverage.h"
#include "model/records.h"
#include "model/sanitize.h"
#include "model/workspace.h"
#include "path/face.h"
#include "path/frame.h"
#include "path/generators.h"
#include "path/pockets.h"
#include "path/tolerance.h"

namespace pralvex {
namespace {

std::unique_ptr<Workspace> workspaceWithTool(double radiusMm) {
    auto ws = std::make_unique<Workspace>();
    ws->toolRadii[0] = static_cast<std::int32_t>(std::lround(radiusMm * 1000));
    return ws;
}

// The lines of a raster: the fixed coordinate of every cut line, in order
// (Y for X modes, X for Y modes), and the range the other coordinate spans.
struct RasterLines {
    std::vector<double> at;
    double lo = 1e300, hi = -1e300;
};
RasterLines linesOf(const PntList& raster, bool xModes) {
    RasterLines out;
    for (std::size_t i = 1; i < raster.size(); ++i) {
        const CntrPnt& a = raster[i - 1];
        const CntrPnt& b = raster[i];
        const double fa = xModes ? a.posY : a.posX, fb = xModes ? b.posY : b.posX;
        const double va = xModes ? a.posX : a.posY, vb = xModes ? b.posX : b.posY;
        if (fa != fb) continue; // a step (or a SglDir return)
        if (out.at.empty() || out.at.back() != fa) out.at.push_back(fa);
        out.lo = std::min({out.lo, va, vb});
        out.hi = std::max({out.hi, va, vb});
    }
    return out;
}

TEST(FaceRaster, LinesAndEnds) {
    const struct {
        const char* name;
        double width, length, r;
        int mode;
        double step;
        std::vector<double> lines;
        double lo, hi;
    } rows[] = {
        {"BiDirX step 10", 100, 50, 5, kBiDirX, 10, {20, 10, 0, -10, -20}, -55, 55},
        {"BiDirX step 8 clamps the last line",
         100,
         50,
         5,
         kBiDirX,
         8,
         {22, 14, 6, -2, -10, -18, -25},
         -55,
         55},
        {"SglDirX step 10", 100, 50, 5, kSglDirX, 10, {20, 10, 0, -10, -20}, -55, 55},
        {"SglDirX step 8", 100, 50, 5, kSglDirX, 8, {22, 14, 6, -2, -10, -18, -25}, -55, 55},
        {"BiDirY step 10", 50, 100, 5, kBiDirY, 10, {-20, -10, 0, 10, 20}, -55, 55},
        {"SglDirY step 8", 50, 100, 5, kSglDirY, 8, {-22, -14, -6, 2, 10, 18, 25}, -55, 55},
        // The first line starts below the face (at L/2 + r - step) and is clamped
        // onto its edge by the end of the line; the next line runs on the edge.
        {"face narrower than a step", 100, 4, 5, kBiDirX, 10, {-2}, -55, 55},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const bool xModes = r.mode == kBiDirX || r.mode == kSglDirX;
        const PntList raster = faceRaster(r.length, r.width, r.r, r.mode, r.step);
        const RasterLines got = linesOf(raster, xModes);
        ASSERT_EQ(got.at.size(), r.lines.size());
        for (std::size_t i = 0; i < r.lines.size(); ++i)
            EXPECT_NEAR(got.at[i], r.lines[i], 1e-9) << i;
        EXPECT_NEAR(got.lo, r.lo, 1e-9);
        EXPECT_NEAR(got.hi, r.hi, 1e-9);
        for (const CntrPnt& p : raster)
            EXPECT_EQ(p.pntType, kPntLine);
        if (r.mode == kSglDirX || r.mode == kSglDirY) {
            // Every line cut the same way: from its even point to its odd one.
            ASSERT_EQ(raster.size(), 2 * r.lines.size());
            for (std::size_t i = 0; i + 1 < raster.size(); i += 2) {
                if (xModes) {
                    EXPECT_LT(raster[i].posX, raster[i + 1].posX);
                } else {
                    EXPECT_GT(raster[i].posY, raster[i + 1].posY);
                }
            }
        }
    }
    EXPECT_TRUE(faceRaster(50, 100, 5, kBiDirX, 0).empty());
    EXPECT_TRUE(faceRaster(50, 100, 5, kBiDirX, -1).empty());
}

FMRec faceRec(int mode, double width, double length) {
    FMRec r{};
    r.Width = width;
    r.Length = length;
    r.Depth = 2;
    r.ToolNumber = 1;
    r.UpZ = 5;
    r.FaceMode = mode;
    r.StepDepth = 2;
    r.StepWid = 100;
    r.Feedrate = 800;
    r.ZDirFeed = 200;
    return r;
}

TEST(FaceMilling, SingleDirectionLiftsAndReturnsAboveTheMaterial) {
    auto ws = workspaceWithTool(5);
    const FMRec rec = faceRec(kSglDirY, 50, 100);
    PathJob job(*ws, kFaceMilling, &rec);
    const Path path = genFaceMilling(job, *ws);
    // approach, rapid XY, plunge, then per line: cut to its start, plunge (or
    // the redundant first one), cut down, rapid Z up; finally the rapid Z.
    ASSERT_GE(path.size(), 4u);
    EXPECT_EQ(path[0].rapid, 1);
    EXPECT_EQ(path[0].words, kWordZ);
    EXPECT_EQ(path[1].words, kWordXY);
    EXPECT_EQ(path[2].words, kWordZ);
    EXPECT_EQ(path[2].z, -2);
    // Lines at x = -20 .. 20: 5 lines, 2 raster points each, 2 elements per point.
    ASSERT_EQ(path.size(), 3u + 5 * 4 + 1);
    for (int line = 0; line < 5; ++line) {
        SCOPED_TRACE(line);
        const PathElem* e = &path[3 + 4 * line];
        EXPECT_EQ(e[0].words, kWordXY); // to the line's top end (at safe Z after the first)
        EXPECT_EQ(e[0].pnt.posY, 55);
        EXPECT_EQ(e[1].words, kWordZ); // plunge
        EXPECT_EQ(e[1].rapid, 0);
        EXPECT_EQ(e[1].z, -2);
        EXPECT_EQ(e[2].words, kWordXY); // the downward cut
        EXPECT_EQ(e[2].pnt.posY, -55);
        EXPECT_EQ(e[2].feed, 800);
        EXPECT_EQ(e[3].rapid, 1); // lift
        EXPECT_EQ(e[3].z, 5);
    }
    // It ends on a downward cut and the frame's final rapid Z.
    EXPECT_EQ(path[path.size() - 3].pnt.posY, -55);
    EXPECT_EQ(path.back().rapid, 1);
    EXPECT_TRUE(cover::walkPath(path, 5).problems.empty());
}

TEST(FaceMilling, OriginMovesEveryElement) {
    auto ws = workspaceWithTool(5);
    FMRec rec = faceRec(kBiDirX, 100, 50);
    PathJob a(*ws, kFaceMilling, &rec);
    const Path at0 = genFaceMilling(a, *ws);
    rec.CenterX = 10;
    rec.CenterY = 5;
    PathJob b(*ws, kFaceMilling, &rec);
    const Path moved = genFaceMilling(b, *ws);
    ASSERT_EQ(at0.size(), moved.size());
    for (std::size_t i = 0; i < at0.size(); ++i) {
        EXPECT_DOUBLE_EQ(moved[i].pnt.posX, at0[i].pnt.posX + 10);
        EXPECT_DOUBLE_EQ(moved[i].pnt.posY, at0[i].pnt.posY + 5);
    }
}

// ---------------------------------------------------------------- rings

// Radii of the rings of ringCircles: the end of every straight step out.
std::vector<double> circleRadii(const PntList& l) {
    std::vector<double> out;
    for (std::size_t i = 1; i < l.size(); ++i)
        if (l[i].pntType == kPntLine) out.push_back(l[i].posX);
    return out;
}

TEST(RoundPocketRings, RadiiUpToTheLimit) {
    const struct {
        const char* name;
        double radius, fineWidth, r, step;
        std::vector<double> radii;
    } rows[] = {
        {"steps of 10 to the wall less r", 30, 0, 5, 10, {5, 15, 25}},
        {"last ring shortened to the limit", 28, 0, 5, 10, {5, 15, 23}},
        {"finishing allowance", 30, 1, 5, 10, {5, 15, 24}},
        {"limit below r: one ring at the limit", 9, 0, 5, 10, {4}},
        {"ring within the tolerance of the limit is the limit",
         30.000004,
         0,
         5,
         10,
         {5, 15, 25.000004}},
        {"pocket as wide as the tool: no ring", 5, 0, 5, 10, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        for (bool cw : {true, false}) {
            const PntList l = ringCircles(r.radius, r.fineWidth, r.r, r.step, cw, kMinArcMm);
            ASSERT_FALSE(l.empty());
            EXPECT_EQ(l[0].posX, 0);
            EXPECT_EQ(l[0].posY, 0);
            const std::vector<double> got = circleRadii(l);
            ASSERT_EQ(got.size(), r.radii.size());
            for (std::size_t i = 0; i < got.size(); ++i)
                EXPECT_NEAR(got[i], r.radii[i], 1e-9);
            ASSERT_EQ(l.size(), 1 + 3 * r.radii.size());
            for (std::size_t i = 1; i < l.size(); i += 3) {
                EXPECT_EQ(l[i + 1].pntType, cw ? kPntCW : kPntCCW);
                EXPECT_EQ(l[i + 1].posX, -l[i].posX);
                EXPECT_EQ(l[i + 2].posX, l[i].posX);
            }
        }
    }
}

OPRec roundRec(double radius, double fineWidth, int cutDir) {
    OPRec r{};
    r.Radius = radius;
    r.Depth = 4;
    r.mfg.ToolNumber = 1;
    r.mfg.UpZ = 5;
    r.mfg.CutDir = cutDir;
    r.mfg.StepDepth = 2;
    r.mfg.StepWid = 100;
    r.mfg.FineWidth = fineWidth;
    r.mfg.Feedrate = 900;
    r.mfg.ZDirFeed = 300;
    r.mfg.FineFeed = 450;
    return r;
}

TEST(RoundPocket, EveryRingIsOneFullCircleBlock) {
    auto ws = workspaceWithTool(5);
    for (double fineWidth : {0.0, 1.0}) {
        SCOPED_TRACE(fineWidth);
        const OPRec rec = roundRec(30, fineWidth, kCutCW);
        PathJob job(*ws, kRoundPocket, &rec);
        const Path path = genRoundPocket(job, *ws);
        std::vector<double> rings;
        std::vector<std::int32_t> feeds;
        for (std::size_t i = 1; i < path.size(); ++i) {
            const PathElem& e = path[i];
            if (e.cycleType == 0) {
                // No arc is ever written in the R form: whole circles only.
                EXPECT_TRUE(e.pnt.pntType == kPntLine || e.pnt.pntType == kPntInit || e.rapid ||
                            e.words != kWordXY);
                continue;
            }
            // A whole circle: reached along +X, centre I = -rho, J 0, K 0.
            const PathElem& before = path[i - 1];
            EXPECT_EQ(e.pnt.pntType, kPntCW);
            EXPECT_EQ(e.words, kWordXY);
            EXPECT_EQ(e.z, 0);
            EXPECT_NEAR(e.pnt.posX, -before.pnt.posX, 1e-12);
            EXPECT_EQ(e.pnt.posY, 0);
            EXPECT_EQ(before.pnt.posY, 0);
            EXPECT_EQ(before.feed, e.feed);
            rings.push_back(before.pnt.posX);
            feeds.push_back(e.feed);
        }
        // Two levels of rings 5, 15, 25 (24 and the finishing circle at 25).
        const std::vector<double> want = fineWidth == 0
                                             ? std::vector<double>{5, 15, 25, 5, 15, 25}
                                             : std::vector<double>{5, 15, 24, 25, 5, 15, 24, 25};
        ASSERT_EQ(rings.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_NEAR(rings[i], want[i], 1e-12);
            const bool finishing = fineWidth != 0 && (i == 3 || i == 7);
            EXPECT_EQ(feeds[i], finishing ? 450 : 900) << i;
        }
        // Only the finishing pass changes the feed within a level.
        for (const PathElem& e : path) {
            if (!e.rapid && e.words == kWordXY && e.feed != 900) {
                EXPECT_NE(fineWidth, 0.0);
            }
        }
        EXPECT_TRUE(cover::walkPath(path, 5).problems.empty());
    }
}

TEST(PolygonPocket, TurnsByRotateOnce) {
    auto ws = workspaceWithTool(2);
    PPRec rec{};
    rec.CenterX = 100;
    rec.CenterY = 50;
    rec.NSided = 6;
    rec.Circle = 1;
    rec.Radius = 20;
    rec.Rotate = 30;
    rec.Depth = 1;
    rec.mfg.ToolNumber = 1;
    rec.mfg.UpZ = 5;
    rec.mfg.StepDepth = 1;
    rec.mfg.StepWid = 50;
    rec.mfg.FineWidth = 0.5;
    rec.mfg.Feedrate = 600;
    rec.mfg.ZDirFeed = 100;
    rec.mfg.FineFeed = 300;
    PathJob job(*ws, kPolygonPocket, &rec);
    const Path path = genPolygonPocket(job, *ws);
    // The finishing polygon: apothem 20 cos 30 - 2, its vertices at 30 + 60 i degrees.
    const double apothem = 20 * std::cos(std::numbers::pi / 6) - 2;
    const double vertexR = apothem / std::cos(std::numbers::pi / 6);
    int finishing = 0;
    for (const PathElem& e : path) {
        if (e.rapid || e.words != kWordXY || e.feed != 300) continue;
        ++finishing;
        const double dx = e.pnt.posX - 100, dy = e.pnt.posY - 50;
        EXPECT_NEAR(std::hypot(dx, dy), vertexR, 1e-9);
        const double deg = std::atan2(dy, dx) * 180 / std::numbers::pi;
        EXPECT_NEAR(std::remainder(deg - 30, 60.0), 0, 1e-9) << deg;
    }
    EXPECT_EQ(finishing, 7);
}

// Half sizes of the rings of a spur-free rectRings list: each ring starts on
// the +X axis; its size is that start and the largest |y| it reaches.
struct Half {
    double x, y;
};
std::vector<Half> rectHalves(const PntList& l) {
    std::vector<Half> out;
    for (std::size_t i = 1; i < l.size(); ++i) {
        const CntrPnt& p = l[i];
        if (p.posY == 0 && p.posX > 0 && (out.empty() || p.posX != out.back().x))
            out.push_back({p.posX, 0});
        if (!out.empty()) out.back().y = std::max(out.back().y, std::fabs(p.posY));
    }
    return out;
}

TEST(RectPocketRings, HalfSizes) {
    const struct {
        const char* name;
        double width, length, r, fineWidth, step;
        std::vector<Half> rings;
    } rows[] = {
        {"100 x 60, r 5, step 10",
         100,
         60,
         5,
         0,
         10,
         {{5, 5}, {15, 10}, {25, 15}, {35, 20}, {45, 25}}},
        {"long axis along Y", 60, 100, 5, 0, 10, {{5, 5}, {10, 15}, {15, 25}, {20, 35}, {25, 45}}},
        {"finishing allowance 2",
         100,
         60,
         5,
         2,
         10,
         {{5, 4.6}, {15, 9.2}, {25, 13.8}, {35, 18.4}, {43, 23}}},
        {"square: both axes step like the long one",
         60,
         60,
         5,
         0,
         8,
         {{5, 5}, {13, 13}, {21, 21}, {25, 25}}},
        {"long limit not above r: one ring", 20, 12, 5, 0, 10, {{5, 1}}},
        {"last long step shortened",
         90,
         30,
         5,
         0,
         10,
         {{5, 2}, {15, 4}, {25, 6}, {35, 8}, {40, 10}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        for (bool cw : {false, true}) {
            const PntList l =
                rectRings(r.width, r.length, 0, 0, r.r, r.fineWidth, r.step, cw, kMinCornerMm);
            EXPECT_EQ(l[0].posX, 0);
            EXPECT_EQ(l[0].posY, 0);
            const std::vector<Half> got = rectHalves(l);
            ASSERT_EQ(got.size(), r.rings.size());
            for (std::size_t i = 0; i < got.size(); ++i) {
                EXPECT_NEAR(got[i].x, r.rings[i].x, 1e-9) << i;
                EXPECT_NEAR(got[i].y, r.rings[i].y, 1e-9) << i;
            }
            // Plain rectangles: start, four corners, back to the start.
            EXPECT_EQ(l.size(), 1 + 6 * r.rings.size());
            // The first corner tells the direction: up the +X side for CCW.
            EXPECT_EQ(l[2].posY > 0, !cw);
        }
    }
}

TEST(RectPocketRings, CornersCutBackOntoTheLimitRing) {
    const struct {
        const char* name;
        double width, length, fillet, chamfer;
        int cutBackRings; // rings besides the limit ring that follow its corner piece
    } rows[] = {
        {"chamfer 20 cuts the ring before the limit", 100, 60, 0, 20, 1},
        {"fillet 40 in a square", 100, 100, 40, 0, 1},
        {"fillet 15: inner corners stay inside", 100, 60, 15, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const RectShape lim = rectOffset(r.width, r.length, r.fillet, r.chamfer, 5, kMinCornerMm);
        const PntList l =
            rectRings(r.width, r.length, r.fillet, r.chamfer, 5, 0, 10, false, kMinCornerMm);
        int pieces = 0;
        for (std::size_t i = 1; i < l.size(); ++i) {
            EXPECT_TRUE(insideRectShape(lim, l[i].posX, l[i].posY))
                << l[i].posX << ", " << l[i].posY;
            const bool piece = r.fillet > 0 ? l[i].pntType == kPntCCW
                                            : std::fabs(l[i].posX - l[i - 1].posX) > 1e-9 &&
                                                  std::fabs(l[i].posY - l[i - 1].posY) > 1e-9;
            if (piece) {
                ++pieces;
                if (r.fillet > 0) {
                    EXPECT_NEAR(l[i].radius, lim.size, 1e-12);
                }
            }
        }
        // Four corner pieces per cut-back ring and four on the limit ring;
        // the first straight step out from the centre is diagonal-free.
        EXPECT_EQ(pieces, 4 * (r.cutBackRings + 1));
    }
    // The chamfer ring (35, 20) against the limit chamfer 20 - (2 - sqrt 2) 5:
    // its sides end where they meet x + y = 45 + 25 - 17.071.
    const PntList l = rectRings(100, 60, 0, 20, 5, 0, 10, false, kMinCornerMm);
    const double k = 70 - (20 - (2 - std::numbers::sqrt2) * 5);
    bool found = false;
    for (std::size_t i = 1; i < l.size(); ++i)
        if (l[i].posX == 35 && std::fabs(l[i].posY - (k - 35)) < 1e-9) {
            found = true;
            EXPECT_NEAR(l[i + 1].posX, k - 20, 1e-9);
            EXPECT_EQ(l[i + 1].posY, 20);
        }
    EXPECT_TRUE(found);
}

TEST(RectPocketRings, LimitCornerThatNoLongerFits) {
    // Chamfer 30 on a 60 wide pocket, tool 5: the limit chamfer 27.07 is
    // wider than the half size 25, so the limit ring's short side shrinks to
    // a point on the X axis.
    const RectShape s = rectOffset(100, 60, 0, 30, 5, kMinCornerMm);
    EXPECT_EQ(s.corner, 2);
    EXPECT_NEAR(s.halfY, 25, 1e-12);
    EXPECT_NEAR(s.size, 25, 1e-12);
    EXPECT_NEAR(s.halfX, 45 + 25 - (30 - (2 - std::numbers::sqrt2) * 5), 1e-12);
    // Fillet equal to the tool radius: the tool's own corner, a sharp ring.
    EXPECT_EQ(rectOffset(100, 60, 5, 0, 5, kMinCornerMm).corner, 0);
    // A fillet a hair larger than the tool would need an unprintable arc.
    EXPECT_EQ(rectOffset(100, 60, 5.001, 0, 5, kMinCornerMm).corner, 0);
    EXPECT_EQ(rectOffset(100, 60, 5.01, 0, 5, kMinCornerMm).corner, 1);
}

TEST(RectPocketRings, SpacingLeavesNoCornerCusp) {
    // Square 60, r 5, step 10: rings 10 apart on both axes would leave a
    // cusp 5.9 from both behind every corner; the spacing shrinks to at most
    // r (1 + 1/sqrt 2) and stays at most the step. At step 8 it is kept.
    for (double step : {10.0, 9.0, 8.0}) {
        SCOPED_TRACE(step);
        const PntList l = rectRings(60, 60, 0, 0, 5, 0, step, false, kMinCornerMm);
        const std::vector<Half> rings = rectHalves(l);
        ASSERT_GE(rings.size(), 3u);
        EXPECT_EQ(l.size(), 1 + 6 * rings.size()); // plain rings, no extra moves
        EXPECT_EQ(rings.front().x, 5);
        EXPECT_EQ(rings.back().x, 25);
        for (std::size_t i = 1; i < rings.size(); ++i) {
            const double d = rings[i].x - rings[i - 1].x;
            EXPECT_LE(d, step + 1e-12);
            EXPECT_LE(d, 5 * (1 + std::numbers::sqrt2 / 2) + 1e-9);
            if (step == 8.0 && i + 1 < rings.size()) {
                EXPECT_EQ(d, 8);
            }
        }
    }
}

TEST(RectPocketRings, SpurIntoAWideAllowance) {
    // Square 60, r 5, step 9, allowance 9: the limit ring (16, 16) and the
    // finishing ring (25, 25) stand 9 apart, more than 5 (1 + 1/sqrt 2):
    // each limit corner gets a spur to (20, 20) and back.
    const PntList l = rectRings(60, 60, 0, 0, 5, 9, 9, false, kMinCornerMm);
    int spurs = 0;
    for (std::size_t i = 2; i < l.size(); ++i) {
        if (pointsEqual(l[i], l[i - 2]) && !pointsEqual(l[i], l[i - 1])) {
            ++spurs;
            EXPECT_NEAR(std::fabs(l[i].posX), 16, 1e-9);
            EXPECT_NEAR(std::fabs(l[i].posY), 16, 1e-9);
            EXPECT_NEAR(std::fabs(l[i - 1].posX), 20, 1e-9);
            EXPECT_NEAR(std::fabs(l[i - 1].posY), 20, 1e-9);
        }
    }
    EXPECT_EQ(spurs, 4);
    // An allowance of 3 closes the gap: no spur.
    const PntList close = rectRings(60, 60, 0, 0, 5, 3, 9, false, kMinCornerMm);
    EXPECT_EQ(close.size(), 1 + 6 * rectHalves(close).size());
}

} // namespace
} // namespace pralvex
