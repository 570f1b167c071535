// The part the machinist asked for: on the floor level, the disk of the tool
// swept along the generated cuts clears the whole pocket (what a round tool
// can reach of it) and touches nothing outside it, over a table of shapes:
// sizes near the tool, fillets and chamfers at their limits, rotated and
// moved shapes, odd polygon counts, both cut directions, with and without a
// finishing allowance. The generated paths must also be paths a machine
// runs: no rapid in the plane below the safe height, arcs it can cut.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "coverage.h"
#include "model/records.h"
#include "model/sanitize.h"
#include "model/workspace.h"
#include "path/generators.h"
#include "printedarcs.h"

namespace pralvex {
namespace {

constexpr double kPi = std::numbers::pi;

// Builds a fresh workspace that knows only the first tool slot, stored in thousandths of a
// millimetre. For example, 5 mm is stored as 5000 and 5.001 mm as 5001.
std::unique_ptr<Workspace> workspaceWithTool(double radiusMm) {
    auto ws = std::make_unique<Workspace>();
    // lround rounds to the nearest thousandth rather than truncating, so a product such as 5.001 *
    // 1000 that falls just below 5001 in floating point still becomes 5001.
    ws->toolRadii[0] = static_cast<std::int32_t>(std::lround(radiusMm * 1000));
    return ws;
}

// Fills the machining fields every pocket record shares, so only step width, allowance and cut
// direction vary by row. UpZ 3 is the same safe height the tests later pass to expectFloorCleared,
// so a rapid below it counts as a fault.
void fillMill(MillBlock& m, int stepWid, double fineWidth, int cutDir) {
    m.ToolNumber = 1;
    m.SpindleRPM = 1000;
    m.UpZ = 3;
    m.CutDir = cutDir;
    m.StepDepth = 2;
    m.StepWid = stepWid;
    m.FineWidth = fineWidth;
    m.FineDepth = 0.5;
    m.Feedrate = 800;
    m.ZDirFeed = 200;
    m.FineFeed = 400;
}

// Places a point list built around (0, 0): turned by deg, moved by (cx, cy).
PntList placed(PntList l, double deg, double cx, double cy) {
    // Turns first, about the origin, then moves. For example, (1, 0) turned by 90 and moved by
    // (10, 0) lands on (10, 1), as the generators are expected to place a shape turned about its
    // own centre.
    const double c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
    for (CntrPnt& p : l) {
        const double x = p.posX, y = p.posY;
        p.posX = x * c - y * s + cx;
        p.posY = x * s + y * c + cy;
    }
    return l;
}

// The pocket outline of a Rect Pocket, counter-clockwise, corners as drawn
// on the part: quarter arcs of the fillet, 45 degree cuts of the chamfer.
PntList rectPocketOutline(double w, double l, double fillet, double chamfer) {
    // s is the corner size; a positive fillet wins over any chamfer. The !(s > 0) test also sends
    // zero, negative and NaN sizes to the sharp outline.
    const double hx = w / 2, hy = l / 2;
    const double s = fillet > 0 ? fillet : chamfer;
    // Sharp corners: six points, starting and ending in the middle of the +X side.
    if (!(s > 0))
        return {cntrPnt(hx, 0),    cntrPnt(hx, hy),  cntrPnt(-hx, hy),
                cntrPnt(-hx, -hy), cntrPnt(hx, -hy), cntrPnt(hx, 0)};
    // Each point carries the type of the segment that ends on it. So a corner is one arc (kPntCCW
    // with the fillet radius) or one straight 45 degree cut from the side's end point. For
    // example, 100 x 60 with fillet 5 runs (50, 0), (50, 25), then an arc of radius 5 to (45, 30).
    const int t = fillet > 0 ? kPntCCW : kPntLine;
    const double rr = fillet > 0 ? fillet : 0;
    return {cntrPnt(hx, 0),
            cntrPnt(hx, hy - s),
            cntrPnt(hx - s, hy, t, rr),
            cntrPnt(s - hx, hy),
            cntrPnt(-hx, hy - s, t, rr),
            cntrPnt(-hx, s - hy),
            cntrPnt(s - hx, -hy, t, rr),
            cntrPnt(hx - s, -hy),
            cntrPnt(hx, s - hy, t, rr),
            cntrPnt(hx, 0)};
}

// Gives n + 1 points with the first vertex on the +X axis. Using i % n makes the last angle
// exactly 0, so the closing point repeats the first one bit for bit. n must be positive or the
// division fails.
PntList polygonOutline(int n, double vertexRadius) {
    PntList out;
    for (int i = 0; i <= n; ++i) {
        const double t = 2 * kPi * (i % n) / n;
        out.push_back(cntrPnt(vertexRadius * std::cos(t), vertexRadius * std::sin(t)));
    }
    return out;
}

// The floor level of `path` clears `region` and nothing else; the path runs
// on a machine without a rapid into the material or an impossible arc.
void expectFloorCleared(const Path& path, double safeZ, const cover::Region& region,
                        const cover::Options& o) {
    // Every problem the walk finds is reported as its own non-fatal failure, so one row can show
    // several faults and the check still goes on to the coverage.
    const cover::Walk w = cover::walkPath(path, safeZ);
    for (const std::string& p : w.problems)
        ADD_FAILURE() << p;
    // Joining the arc faults into one string makes an empty string mean no fault, and the failure
    // message lists them all.
    EXPECT_EQ(cover::joined(cover::printedArcFaults(path, false)), "");
    // Only the deepest level is measured against the region; upper levels are checked only by the
    // walk above.
    const cover::Level* floor = w.bottom();
    // A fatal assertion here returns from this helper only, so the calling loop goes on with its
    // next row.
    ASSERT_NE(floor, nullptr);
    const cover::Report rep = cover::coverage(floor->sweeps, region, o);
    EXPECT_TRUE(rep.ok()) << rep.describe();
}

// Only the tool radius is set; tol and mayCut keep their defaults unless a test changes them.
cover::Options toolOf(double r) {
    cover::Options o;
    o.toolRadius = r;
    return o;
}

// Each row gives size, fillet, chamfer, turn, centre, tool radius r, step width in percent,
// finishing allowance and cut direction. The rows sit at the limits the names state, such as a
// fillet equal to r or a pocket only as wide as the tool.
TEST(PocketCoverage, RectPocket) {
    const struct {
        const char* name;
        double width, length, fillet, chamfer, rotate, cx, cy, r;
        int stepWid;
        double fineWidth;
        int cutDir;
    } rows[] = {
        {"100 x 60 step 100%", 100, 60, 0, 0, 0, 0, 0, 5, 100, 0, kCutCW},
        {"100 x 60 allowance 2", 100, 60, 0, 0, 0, 0, 0, 5, 100, 2, kCutCCW},
        {"square step 100%: corner cusps", 60, 60, 0, 0, 0, 0, 0, 5, 100, 0, kCutCW},
        {"near-square step 100%", 100, 90, 0, 0, 0, 0, 0, 5, 100, 0, kCutCCW},
        {"square step 90%, allowance a whole step", 60, 60, 0, 0, 0, 0, 0, 5, 90, 9, kCutCW},
        {"as wide and long as the tool", 10, 10, 0, 0, 0, 0, 0, 5, 60, 0, kCutCW},
        {"a hair wider than the tool", 10.5, 30, 0, 0, 0, 0, 0, 5, 60, 0, kCutCCW},
        {"fillet equal to the tool radius", 100, 60, 5, 0, 0, 0, 0, 5, 100, 0, kCutCW},
        {"fillet within the allowance", 100, 60, 5.5, 0, 0, 0, 0, 5, 100, 1, kCutCW},
        {"fillet half the short side", 100, 60, 30, 0, 0, 0, 0, 5, 100, 0, kCutCCW},
        {"fillet 40 in a square: rings cut back", 100, 100, 40, 0, 0, 0, 0, 5, 100, 0, kCutCW},
        {"fillet 40 in a square with allowance", 100, 100, 40, 0, 0, 0, 0, 5, 100, 3, kCutCCW},
        {"chamfer equal to the tool radius", 100, 60, 0, 5, 0, 0, 0, 5, 100, 0, kCutCW},
        {"chamfer half the short side", 100, 60, 0, 30, 0, 0, 0, 5, 100, 0, kCutCCW},
        {"chamfer half the short side, allowance", 100, 60, 0, 30, 0, 0, 0, 5, 80, 2, kCutCW},
        {"chamfer 20 turned 30 and moved", 100, 60, 0, 20, 30, 12, -7, 5, 100, 1.5, kCutCCW},
        {"fillet 12 turned -45", 100, 60, 12, 0, -45, 0, 0, 5, 70, 3, kCutCW},
        {"fillet half the width turned 90", 37, 91, 18.5, 0, 90, -20, 40, 5, 100, 0, kCutCCW},
        {"small tool, chamfer 10, step 65%", 50, 20, 0, 10, 17, 3, 3, 3, 65, 0.5, kCutCW},
        {"long narrow slot", 200, 12, 0, 0, 0, 0, 0, 5, 100, 0.5, kCutCW},
    };
    for (const auto& row : rows) {
        // Tags every failure inside this iteration with the row's name.
        SCOPED_TRACE(row.name);
        auto ws = workspaceWithTool(row.r);
        RPRec rec{};
        rec.CenterX = row.cx;
        rec.CenterY = row.cy;
        rec.Width = row.width;
        rec.Length = row.length;
        rec.Depth = 3;
        rec.Fillet = row.fillet;
        rec.Chamfer = row.chamfer;
        rec.Rotate = row.rotate;
        fillMill(rec.mfg, row.stepWid, row.fineWidth, row.cutDir);
        // The record is passed through sanitize with the same workspace before the job is built,
        // as it would be before a real run.
        sanitize(rec, *ws);
        PathJob job(*ws, kRectPocket, &rec);
        const Path path = genRectPocket(job, *ws);
        // The expected region is built from the row's own numbers, not from the record after
        // sanitize, so any change sanitize makes to the shape shows up as a coverage failure.
        const cover::Region region{
            {placed(rectPocketOutline(row.width, row.length, row.fillet, row.chamfer), row.rotate,
                    row.cx, row.cy)}};
        expectFloorCleared(path, 3, region, toolOf(row.r));
    }
}

TEST(PocketCoverage, RoundPocket) {
    const struct {
        const char* name;
        double radius, cx, cy, r;
        int stepWid;
        double fineWidth;
        // leave defaults to 0 through its member initializer, so rows that omit it demand full
        // coverage.
        int cutDir;
        // Material the pocket may leave: below the smallest arc a ring is
        // the centre point.
        double leave = 0;
    } rows[] = {
        {"radius 30 step 100%", 30, 0, 0, 5, 100, 0, kCutCW},
        {"radius 30 allowance 2", 30, 0, 0, 5, 100, 2, kCutCCW},
        {"as wide as the tool", 5, 0, 0, 5, 100, 0, kCutCW},
        {"limit below the tool radius", 7, 0, 0, 5, 100, 0, kCutCCW},
        {"limit below the tool radius with allowance", 8, 0, 0, 5, 100, 1, kCutCW},
        {"small tool, step 55%, moved", 23.7, 40, -15, 3, 55, 1.2, kCutCCW},
        // Once a ring of I-0.001, which controls refuse.
        {"a thousandth wider than the tool", 5.001, 0, 0, 5, 100, 0, kCutCW, kMinArcMm},
        {"the smallest arc wider than the tool", 5 + kMinArcMm, 3, 2, 5, 80, 0, kCutCCW},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto ws = workspaceWithTool(row.r);
        OPRec rec{};
        rec.CenterX = row.cx;
        rec.CenterY = row.cy;
        rec.Radius = row.radius;
        rec.Depth = 3;
        fillMill(rec.mfg, row.stepWid, row.fineWidth, row.cutDir);
        sanitize(rec, *ws);
        PathJob job(*ws, kRoundPocket, &rec);
        const Path path = genRoundPocket(job, *ws);
        cover::Options o = toolOf(row.r);
        // The extra material a row allows is added to the coverage tolerance. Only the row a
        // thousandth wider than the tool uses it, with kMinArcMm.
        o.tol += row.leave;
        expectFloorCleared(path, 3,
                           cover::Region{{cover::circleOutline(row.radius, row.cx, row.cy)}}, o);
    }
}

// A nonzero circle means radius is the vertex radius; otherwise it is the apothem.
TEST(PocketCoverage, PolygonPocket) {
    const struct {
        const char* name;
        int n, circle;
        double radius, rotate, cx, cy, r;
        int stepWid;
        double fineWidth;
        int cutDir;
    } rows[] = {
        {"triangle on its vertex circle", 3, 1, 30, 0, 0, 0, 4, 100, 0, kCutCW},
        {"triangle by apothem, turned 17", 3, 0, 20, 17, 5, 5, 4, 100, 1, kCutCCW},
        {"square turned 45", 4, 0, 25, 45, 0, 0, 5, 100, 0, kCutCW},
        {"pentagon", 5, 1, 30, 0, 0, 0, 5, 100, 0.5, kCutCCW},
        {"hexagon near the tool size", 6, 0, 5.5, 0, 0, 0, 5, 100, 0, kCutCW},
        {"heptagon turned -100 and moved", 7, 0, 26, -100, -30, 12, 3, 80, 2, kCutCW},
        {"octagon step 55%", 8, 1, 40, 22.5, 0, 0, 5, 55, 1, kCutCCW},
        {"octagon as wide as the tool", 8, 0, 5, 0, 0, 0, 5, 100, 0, kCutCW},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto ws = workspaceWithTool(row.r);
        PPRec rec{};
        rec.CenterX = row.cx;
        rec.CenterY = row.cy;
        rec.NSided = row.n;
        rec.Circle = row.circle;
        rec.Radius = row.radius;
        rec.Depth = 3;
        rec.Rotate = row.rotate;
        fillMill(rec.mfg, row.stepWid, row.fineWidth, row.cutDir);
        sanitize(rec, *ws);
        PathJob job(*ws, kPolygonPocket, &rec);
        const Path path = genPolygonPocket(job, *ws);
        // Converts an apothem to the vertex radius by dividing by cos(pi / n). For example, the
        // hexagon with apothem 5.5 gives 5.5 / cos 30 degrees, about 6.35.
        const double vertexRadius = row.circle ? row.radius : row.radius / std::cos(kPi / row.n);
        const cover::Region region{
            {placed(polygonOutline(row.n, vertexRadius), row.rotate, row.cx, row.cy)}};
        expectFloorCleared(path, 3, region, toolOf(row.r));
    }
}

// Face milling keeps its feeds and steps directly on FMRec rather than in a shared mfg block, so
// fillMill is not used.
TEST(PocketCoverage, FaceMilling) {
    const struct {
        const char* name;
        double width, length, cx, cy, r;
        int mode, stepWid;
    } rows[] = {
        {"BiDirX step 100%", 100, 50, 0, 0, 5, kBiDirX, 100},
        {"BiDirX step 80%", 100, 50, 0, 0, 5, kBiDirX, 80},
        {"BiDirY step 100%, moved", 50, 100, 10, 5, 5, kBiDirY, 100},
        {"SglDirX step 65%", 80, 33, 0, 0, 4, kSglDirX, 65},
        {"SglDirY step 80%", 80, 33, -5, 0, 4, kSglDirY, 80},
        {"face narrower than the tool", 100, 4, 0, 0, 5, kBiDirX, 100},
        {"face shorter than the tool", 6, 70, 0, 0, 5, kBiDirY, 100},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto ws = workspaceWithTool(row.r);
        FMRec rec{};
        rec.CenterX = row.cx;
        rec.CenterY = row.cy;
        rec.Width = row.width;
        rec.Length = row.length;
        rec.Depth = 1;
        rec.ToolNumber = 1;
        rec.UpZ = 3;
        rec.FaceMode = row.mode;
        rec.StepDepth = 0.5;
        rec.StepWid = row.stepWid;
        rec.Feedrate = 1200;
        sanitize(rec, *ws);
        PathJob job(*ws, kFaceMilling, &rec);
        const Path path = genFaceMilling(job, *ws);
        cover::Options o = toolOf(row.r);
        // The cutter runs past the edges of the face by design, never more
        // than its diameter.
        const double mx = row.width / 2 + 2 * row.r + 1e-6, my = row.length / 2 + 2 * row.r + 1e-6;
        // The lambda captures row by reference; it is used only within this iteration, while row
        // is alive.
        o.mayCut = [&](double x, double y) {
            return std::fabs(x - row.cx) <= mx && std::fabs(y - row.cy) <= my;
        };
        expectFloorCleared(
            path, 3, cover::Region{{cover::rectOutline(row.width, row.length, row.cx, row.cy)}}, o);
    }
}

TEST(PocketCoverage, ContourPocket) {
    // Marks the first point as the start of the contour instead of the end of a segment.
    auto closed = [](PntList l) {
        l.front().pntType = kPntInit;
        return l;
    };
    // Reverses a contour while keeping each segment's type on its end point. In the reversed list,
    // the segment ending at r[i] is the one that ended at l[size - i] in the original, so that
    // point's type and radius move to r[i], with CW and CCW swapped. The new first point becomes
    // the start.
    auto reversedContour = [](const PntList& l) {
        PntList r(l.rbegin(), l.rend());
        for (std::size_t i = 1; i < r.size(); ++i) {
            const CntrPnt& seg = l[l.size() - i];
            r[i].pntType = seg.pntType == kPntCCW  ? kPntCW
                           : seg.pntType == kPntCW ? kPntCCW
                                                   : seg.pntType;
            r[i].radius = seg.radius;
        }
        r.front().pntType = kPntInit;
        r.front().radius = 0;
        return r;
    };
    const PntList rect =
        closed({cntrPnt(0, 0), cntrPnt(40, 0), cntrPnt(40, 20), cntrPnt(0, 20), cntrPnt(0, 0)});
    const PntList ell = closed({cntrPnt(0, 0), cntrPnt(50, 0), cntrPnt(50, 20), cntrPnt(20, 20),
                                cntrPnt(20, 45), cntrPnt(0, 45), cntrPnt(0, 0)});
    const PntList stadium = closed({cntrPnt(0, 0), cntrPnt(60, 0), cntrPnt(60, 30, kPntCCW, 15),
                                    cntrPnt(0, 30), cntrPnt(0, 0, kPntCCW, 15)});
    // A half-round bite into the top edge: a clockwise arc in a
    // counter-clockwise contour, so a concave wall.
    const PntList bite = closed({cntrPnt(0, 0), cntrPnt(60, 0), cntrPnt(60, 40), cntrPnt(40, 40),
                                 cntrPnt(20, 40, kPntCW, 10), cntrPnt(0, 40), cntrPnt(0, 0)});
    const PntList yoke =
        closed({cntrPnt(0, 0), cntrPnt(60, 0), cntrPnt(60, 40), cntrPnt(40, 40), cntrPnt(40, 15),
                cntrPnt(20, 15), cntrPnt(20, 40), cntrPnt(0, 40), cntrPnt(0, 0)});
    // Builds a ten-point star: tips at radius 40 alternate with inner corners at radius 18, every
    // 36 degrees starting straight up, and the eleventh point returns to the top.
    PntList star;
    for (int i = 0; i <= 10; ++i) {
        const double rho = i % 2 == 0 ? 40 : 18, t = kPi / 2 + i * kPi / 5;
        star.push_back(cntrPnt(rho * std::cos(t), rho * std::sin(t)));
    }
    star = closed(star);
    // A full circle of radius 25 about the origin, written as two counter-clockwise half arcs.
    const PntList disk =
        closed({cntrPnt(25, 0), cntrPnt(-25, 0, kPntCCW, 25), cntrPnt(25, 0, kPntCCW, 25)});
    // The notch above the 40 x 20 rectangle is 3 wide and 10 tall, narrower than the diameter 4 of
    // the radius 2 tool that cuts it.
    const PntList channel = closed({cntrPnt(0, 0), cntrPnt(40, 0), cntrPnt(40, 20),
                                    cntrPnt(21.5, 20), cntrPnt(21.5, 30), cntrPnt(18.5, 30),
                                    cntrPnt(18.5, 20), cntrPnt(0, 20), cntrPnt(0, 0)});
    // Two 30 x 40 chambers joined by a neck 4 wide and 10 long: a tool of
    // radius 3 does not pass the neck, so each chamber is a region of its own.
    const PntList chambers =
        closed({cntrPnt(0, 0), cntrPnt(30, 0), cntrPnt(30, 18), cntrPnt(40, 18), cntrPnt(40, 0),
                cntrPnt(70, 0), cntrPnt(70, 40), cntrPnt(40, 40), cntrPnt(40, 22), cntrPnt(30, 22),
                cntrPnt(30, 40), cntrPnt(0, 40), cntrPnt(0, 0)});
    // A square and a round chamber on a bar 2 wide, narrower than the tool;
    // the bar's ends stick out as stubs.
    const double h = std::sqrt(99.0); // where the bar meets the circle of radius 10 about (70, 0)
    const PntList beads = closed(
        {cntrPnt(0, -1), cntrPnt(20, -1), cntrPnt(20, -10), cntrPnt(40, -10), cntrPnt(40, -1),
         cntrPnt(70 - h, -1), cntrPnt(70 + h, -1, kPntCCW, 10), cntrPnt(100, -1), cntrPnt(100, 1),
         cntrPnt(70 + h, 1), cntrPnt(70 - h, 1, kPntCCW, 10), cntrPnt(40, 1), cntrPnt(40, 10),
         cntrPnt(20, 10), cntrPnt(20, 1), cntrPnt(0, 1), cntrPnt(0, -1)});
    // Every contour above runs counter-clockwise; the rows say whether the
    // operator drew it the other way round.
    const struct {
        // contour points at one of the shapes above; drawnClockwise asks for it to be reversed
        // before use.
        const char* name;
        const PntList* contour;
        bool drawnClockwise;
        double rotate, cx, cy, r;
        int stepWid;
        double fineWidth;
        int cutDir;
    } rows[] = {
        {"rectangle step 100%", &rect, false, 0, 0, 0, 2, 100, 0, kCutCCW},
        {"rectangle drawn clockwise, allowance", &rect, true, 0, 0, 0, 2, 100, 0.5, kCutCW},
        {"rectangle, allowance a whole step", &rect, false, 0, 0, 0, 2, 100, 4, kCutCCW},
        {"L with a concave corner", &ell, false, 0, 0, 0, 3, 80, 0, kCutCW},
        {"L turned 30 and moved, drawn clockwise", &ell, true, 30, 100, 50, 3, 100, 1, kCutCW},
        {"stadium of two half arcs", &stadium, false, 0, 0, 0, 4, 100, 1, kCutCCW},
        {"concave half-round bite", &bite, false, 0, 0, 0, 3, 70, 0.5, kCutCW},
        {"yoke: two paths past the recess", &yoke, false, 0, 0, 0, 3, 100, 0, kCutCCW},
        {"five-point star", &star, false, 0, 0, 0, 2, 60, 0, kCutCW},
        {"star turned -72 drawn clockwise, allowance", &star, true, -72, -10, 10, 2, 100, 0.8,
         kCutCCW},
        {"star, allowance a whole step", &star, false, 0, 0, 0, 2, 100, 4, kCutCW},
        {"L, allowance 1.5 r at step 70%", &ell, false, 0, 0, 0, 3, 70, 4.2, kCutCCW},
        {"circle of two half arcs", &disk, false, 0, 0, 0, 4, 100, 0, kCutCW},
        {"channel narrower than the tool", &channel, false, 0, 0, 0, 2, 100, 0, kCutCCW},
        {"two chambers, neck narrower than the tool", &chambers, false, 0, 0, 0, 3, 100, 0,
         kCutCCW},
        {"two chambers drawn clockwise, turned, allowance", &chambers, true, 20, 5, 5, 3, 80, 0.5,
         kCutCW},
        {"two chambers, the neck closes only with the allowance", &chambers, false, 0, 0, 0, 1.8,
         100, 0.5, kCutCCW},
        {"chambers on a bar narrower than the tool", &beads, false, 0, 0, 0, 2.5, 90, 0, kCutCW},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto ws = workspaceWithTool(row.r);
        // The region below is built from this same, possibly reversed, contour, so both directions
        // describe the same area.
        const PntList contour = row.drawnClockwise ? reversedContour(*row.contour) : *row.contour;
        CPRec rec{};
        rec.CenterX = row.cx;
        rec.CenterY = row.cy;
        rec.Rotate = row.rotate;
        rec.Depth = 3;
        fillMill(rec.mfg, row.stepWid, row.fineWidth, row.cutDir);
        sanitize(rec, *ws);
        PathJob job(*ws, kContourPocket, &rec);
        // job.points refers to the local contour, which lives until the end of this iteration,
        // past the generator call.
        job.points = &contour;
        // The flag passed here is the negation of the row's drawnClockwise, so it changes with
        // every reversed row.
        const Path path = genContourPocket(job, *ws, !row.drawnClockwise, false);
        // A nonzero status ends the whole test at this row, so later rows do not run.
        ASSERT_EQ(job.status, 0);
        // The region is placed with the same turn-then-move order as the record's Rotate and
        // centre.
        expectFloorCleared(path, 3, cover::Region{{placed(contour, row.rotate, row.cx, row.cy)}},
                           toolOf(row.r));
    }
}

} // namespace
} // namespace pralvex
