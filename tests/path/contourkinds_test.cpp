// Polygon Island, Contour Island, Contour Side and Contour Engraving: what
// each cuts (measured with the tool disk swept along the bottom level), the
// status they report for contours that cannot be cut, their finishing passes,
// feeds and directions.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "bandcoverage.h"
#include "coverage.h"
#include "model/sanitize.h"
#include "path/contourkinds.h"
#include "path/frame.h"
#include "path/generators.h"
#include "testutil.h"

namespace pralvex {
namespace {

using testutil::toolWorkspace;
using testutil::zeroRec;

// The contour as the editor stores it: the first point is Init.
PntList drawn(PntList l) {
    l.front().pntType = kPntInit;
    return l;
}

// The same contour drawn the other way round.
PntList reversedList(const PntList& l) {
    PntList out;
    for (std::size_t i = l.size(); i-- > 0;) {
        CntrPnt p = l[i];
        if (i + 1 < l.size()) {
            p.pntType = l[i + 1].pntType == kPntCW    ? kPntCCW
                        : l[i + 1].pntType == kPntCCW ? kPntCW
                                                      : kPntLine;
            p.radius = l[i + 1].radius;
        } else {
            p.pntType = kPntInit;
            p.radius = 0;
        }
        out.push_back(p);
    }
    return out;
}

// Shapes, counter-clockwise.
PntList square(double half) {
    return drawn({cntrPnt(-half, -half), cntrPnt(half, -half), cntrPnt(half, half),
                  cntrPnt(-half, half), cntrPnt(-half, -half)});
}
PntList rectangle(double w, double l) {
    return drawn({cntrPnt(0, 0), cntrPnt(w, 0), cntrPnt(w, l), cntrPnt(0, l), cntrPnt(0, 0)});
}
// L with its concave corner at (25, 25).
PntList lShape() {
    return drawn({cntrPnt(0, 0), cntrPnt(60, 0), cntrPnt(60, 25), cntrPnt(25, 25), cntrPnt(25, 50),
                  cntrPnt(0, 50), cntrPnt(0, 0)});
}
// Slot: two half circles of radius h joined by lines of length 2·a.
PntList obround(double a, double h) {
    return drawn({cntrPnt(-a, -h), cntrPnt(a, -h), cntrPnt(a, h, kPntCCW, h), cntrPnt(-a, h),
                  cntrPnt(-a, -h, kPntCCW, h)});
}
PntList triangle() {
    return drawn({cntrPnt(0, 0), cntrPnt(50, 0), cntrPnt(20, 35), cntrPnt(0, 0)});
}
// A rectangle 60 x 40 with a notch 3 wide and 15 deep in its top side.
PntList notched() {
    return drawn({cntrPnt(0, 0), cntrPnt(60, 0), cntrPnt(60, 40), cntrPnt(31.5, 40),
                  cntrPnt(31.5, 25), cntrPnt(28.5, 25), cntrPnt(28.5, 40), cntrPnt(0, 40),
                  cntrPnt(0, 0)});
}

// A rectangle 60 x 40 with a slot 3 wide and 15 deep out of its top side.
PntList slotted() {
    return drawn({cntrPnt(0, 0), cntrPnt(60, 0), cntrPnt(60, 40), cntrPnt(31.5, 40),
                  cntrPnt(31.5, 55), cntrPnt(28.5, 55), cntrPnt(28.5, 40), cntrPnt(0, 40),
                  cntrPnt(0, 0)});
}

PntList translated(PntList l, double dx, double dy) {
    for (CntrPnt& p : l) {
        p.posX += dx;
        p.posY += dy;
    }
    return l;
}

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

// Signed area of the cut points with the given feed at the given level
// (counter-clockwise positive): the direction of a ring cut with its own feed.
double signedAreaOfFeed(const Path& p, std::int32_t feed) {
    std::vector<std::pair<double, double>> pts;
    bool seen = false;
    for (const PathElem& e : p) {
        if (e.rapid || !(e.words & kWordXY) || isCentreOffsetArc(e)) continue;
        if (e.feed == feed) {
            pts.emplace_back(e.pnt.posX, e.pnt.posY);
            seen = true;
        } else if (seen) {
            break; // first run only
        }
    }
    double a = 0;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        a += pts[i].first * pts[i + 1].second - pts[i + 1].first * pts[i].second;
    return a / 2;
}

int countZ(const Path& p, double z) {
    int n = 0;
    for (const PathElem& e : p)
        if ((e.words & kWordZ) && !e.rapid && std::fabs(e.z - z) < 1e-9) ++n;
    return n;
}

// ---------------------------------------------------------------- Contour Side

struct SideRow {
    const char* name;
    PntList contour;
    int mode;
    double removal, fine;
    std::int32_t toolMicrons, stepWid;
    double rotate, cx, cy;
    bool flag; // what the caller claims about the orientation
};

CSRec sideRec(const SideRow& r, const Workspace& ws) {
    CSRec rec = zeroRec<CSRec>();
    rec.CenterX = r.cx;
    rec.CenterY = r.cy;
    rec.Rotate = r.rotate;
    rec.StartZ = 0;
    rec.Depth = 6;
    rec.mfg.StepDepth = 4;
    rec.mfg.UpZ = 3;
    rec.mfg.SideMode = r.mode;
    rec.mfg.RemovalW = r.removal;
    rec.mfg.FineWidth = r.fine;
    rec.mfg.StepWid = r.stepWid;
    rec.mfg.Feedrate = 900;
    rec.mfg.FineFeed = 250;
    sanitize(rec, ws);
    return rec;
}

// Generates the side of `row` from `rec` and judges what it cuts: the walk
// is clean, the band is cleared at the bottom and the part is not touched.
void cutBand(const SideRow& row, const CSRec& rec, Path& p) {
    const Workspace ws = toolWorkspace(row.toolMicrons);
    PathJob job(ws, kContourSide, &rec);
    job.points = &row.contour;
    p = genContourSide(job, ws, row.flag, false);
    ASSERT_EQ(job.status, 0);
    const cover::Walk w = cover::walkPath(p, 3);
    EXPECT_TRUE(w.problems.empty()) << problemsOf(w);
    const double r = row.toolMicrons / 1000.0;
    const PntList wall = cover::placedOutline(row.contour, row.rotate, row.cx, row.cy);
    const cover::Report rep =
        cover::bottomBandCoverage(p, 3, wall, row.mode == kInsideOut, row.removal, tool(r));
    EXPECT_TRUE(rep.ok()) << rep.describe();
}

TEST(ContourSide, BandIsClearedAndThePartIsNotTouched) {
    const SideRow rows[] = {
        {"square outside", square(20), kOutsideIn, 10, 0.5, 3000, 60, 0, 0, 0, true},
        {"square drawn clockwise, flag wrong", reversedList(square(20)), kOutsideIn, 10, 0.5, 3000,
         60, 0, 0, 0, true},
        {"square inside, band wider than r", square(20), kInsideOut, 9, 0.5, 2000, 80, 0, 0, 0,
         true},
        {"square inside drawn clockwise", reversedList(square(20)), kInsideOut, 9, 0, 2000, 80, 0,
         0, 0, false},
        {"L outside, concave corner", lShape(), kOutsideIn, 12, 0, 2500, 100, 0, 0, 0, true},
        {"L inside, concave corner", lShape(), kInsideOut, 7, 0.3, 2500, 50, 0, 0, 0, true},
        {"slot with arcs outside, rotated", obround(20, 10), kOutsideIn, 8, 0.4, 2000, 70, 33, 12,
         -7, true},
        {"slot with arcs inside", obround(20, 10), kInsideOut, 6, 0, 1500, 90, 0, 0, 0, true},
        {"triangle outside", triangle(), kOutsideIn, 5, 0, 2000, 100, -20, 5, 5, true},
        {"triangle inside, band near the tool size", triangle(), kInsideOut, 2.2, 0, 2000, 100, 0,
         0, 0, true},
        {"notch narrower than the tool, outside", notched(), kOutsideIn, 6, 0, 2000, 70, 0, 0, 0,
         true},
    };
    for (const SideRow& row : rows) {
        SCOPED_TRACE(row.name);
        Path p;
        ASSERT_NO_FATAL_FAILURE(cutBand(row, sideRec(row, toolWorkspace(row.toolMicrons)), p));
        // Two levels (-4 and the bottom -6), the finishing pass at the bottom.
        EXPECT_EQ(countZ(p, -4), 1);
        EXPECT_EQ(countZ(p, -6), row.fine != 0 ? 2 : 1);
    }
}

TEST(ContourSide, RingsStepFromTheBandEdgeToTheAllowance) {
    // Square of half size 20 outside, r 2, step 4 (100 %), band 10, allowance
    // 1: rings at 12, 8, 4 and 3 from the wall, each run once per level, the
    // first point of each ring a straight cut from the one before.
    const Workspace ws = toolWorkspace(2000);
    const SideRow row{"", square(20), kOutsideIn, 10, 1, 2000, 100, 0, 0, 0, true};
    const CSRec rec = sideRec(row, ws);
    PathJob job(ws, kContourSide, &rec);
    job.points = &row.contour;
    const Path p = genContourSide(job, ws, true, false);
    ASSERT_EQ(job.status, 0);
    // Distances of the cut points on the line y = -20 - d below the square.
    std::vector<double> ds;
    for (const PathElem& e : p)
        if (!e.rapid && (e.words & kWordXY) && e.pnt.pntType == kPntLine &&
            std::fabs(e.pnt.posX) < 20 && e.pnt.posY < -20 &&
            (ds.empty() || std::fabs(ds.back() - (-20 - e.pnt.posY)) > 1e-9))
            ds.push_back(-20 - e.pnt.posY);
    for (double d : ds)
        EXPECT_TRUE(d > 1.9 && d < 12.1) << d;
    const cover::Walk w = cover::walkPath(p, 3);
    ASSERT_TRUE(w.problems.empty()) << problemsOf(w);
    // Each level's ring distances, read from the swept lines along the bottom
    // side: 12, 8, 4, 3 on both levels, and 2 for the finishing ring.
    std::vector<double> bottomSide;
    for (const cover::Level& l : w.levels)
        for (const cover::Sweep& s : l.sweeps)
            if (s.kind == cover::Sweep::Line && std::fabs(s.y0 - s.y1) < 1e-9 && s.y0 < -20 &&
                std::fabs(s.x1 - s.x0) > 30)
                bottomSide.push_back(-20 - s.y0);
    EXPECT_EQ(bottomSide.size(), 9u);
    const double want[] = {12, 8, 4, 3, 12, 8, 4, 3, 2};
    for (std::size_t i = 0; i < std::min<std::size_t>(9, bottomSide.size()); ++i)
        EXPECT_NEAR(bottomSide[i], want[i], 1e-9) << i;
}

TEST(ContourSide, RingSpacingNarrowsOnlyForSharpBandCorners) {
    const double r = 2, step = 4;
    const struct {
        const char* name;
        PntList contour;
        int side;
        double want;
    } rows[] = {
        {"square, outside: the band's corners are round", square(20), 1, step},
        {"square, inside: right-angled band corners", square(20), 0, r * (1 + std::sqrt(0.5))},
        {"L, outside: its concave corner", lShape(), 1, r * (1 + std::sqrt(0.5))},
        {"slot with arcs, inside: no corners", obround(20, 10), 0, step},
        {"triangle, inside: its sharpest corner, at (50, 0)", triangle(), 0,
         r * (1 + std::sin(std::atan2(35.0, 30.0) / 2))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(sideRingSpacing(row.contour, row.side, r, step), row.want, 1e-9);
    }
    // Never more than step, never less than r.
    EXPECT_DOUBLE_EQ(sideRingSpacing(square(20), 0, r, 1.0), 1.0);
    const PntList spike = drawn({cntrPnt(0, 0), cntrPnt(50, 0), cntrPnt(0, 1), cntrPnt(0, 0)});
    EXPECT_GE(sideRingSpacing(spike, 0, r, step), r);
}

TEST(ContourSide, FinishingOnceAtTheBottomThenUp) {
    const Workspace ws = toolWorkspace(2000);
    const SideRow row{"", square(20), kOutsideIn, 6, 0.5, 2000, 100, 0, 0, 0, true};
    const CSRec rec = sideRec(row, ws);
    PathJob job(ws, kContourSide, &rec);
    job.points = &row.contour;
    const Path p = genContourSide(job, ws, true, false);
    // ... plunge to the bottom, the finishing cuts with FineFeed, rapid Z up.
    ASSERT_GE(p.size(), 8u);
    EXPECT_EQ(p.back().rapid, 1);
    EXPECT_EQ(p.back().words, kWordZ);
    EXPECT_EQ(p.back().z, 3);
    std::size_t k = p.size() - 2;
    int fineCuts = 0;
    while (k > 0 && p[k].feed == 250 && (p[k].words & kWordXY)) {
        ++fineCuts;
        --k;
    }
    EXPECT_GE(fineCuts, 5);
    EXPECT_EQ(p[k].words, kWordZ);
    EXPECT_EQ(p[k].z, -6);
    EXPECT_EQ(p[k - 1].words, kWordXY);
    EXPECT_EQ(p[k - 2].z, 3);
    EXPECT_EQ(job.feed, 900) << "the job feed returns to Feedrate";

    // FineWidth 0: the path ends with the frame's own rapid after the bottom.
    SideRow none = row;
    none.fine = 0;
    const CSRec rec0 = sideRec(none, ws);
    PathJob job0(ws, kContourSide, &rec0);
    job0.points = &none.contour;
    const Path p0 = genContourSide(job0, ws, true, false);
    for (const PathElem& e : p0)
        EXPECT_NE(e.feed, 250);
    EXPECT_EQ(countZ(p0, -6), 1);
}

// CutDir turns the rings (and the finishing ring) the way it says, whatever
// the drawing, and neither direction moves the band off its side of the wall.
TEST(ContourSide, RingsFollowCutDirAndKeepTheirSide) {
    const SideRow rows[] = {
        {"square outside", square(20), kOutsideIn, 10, 0.5, 3000, 60, 0, 0, 0, true},
        {"square drawn clockwise, inside", reversedList(square(20)), kInsideOut, 9, 0.3, 2000, 80,
         0, 0, 0, false},
        {"L outside, concave corner", lShape(), kOutsideIn, 12, 0.5, 2500, 100, 0, 0, 0, true},
        {"L drawn clockwise, inside", reversedList(lShape()), kInsideOut, 7, 0.3, 2500, 50, 0, 0, 0,
         false},
        {"slot with arcs drawn clockwise, outside, rotated", reversedList(obround(20, 10)),
         kOutsideIn, 8, 0.4, 2000, 70, 33, 12, -7, false},
        {"slot with arcs inside", obround(20, 10), kInsideOut, 6, 0.2, 1500, 90, 0, 0, 0, true},
    };
    for (const SideRow& row : rows) {
        double finishArea[2] = {0, 0};
        for (std::int32_t cutDir : {kCutCW, kCutCCW}) {
            SCOPED_TRACE(testing::Message() << row.name << ", CutDir " << cutDir);
            const Workspace ws = toolWorkspace(row.toolMicrons);
            CSRec rec = sideRec(row, ws);
            rec.mfg.CutDir = cutDir;
            Path p;
            ASSERT_NO_FATAL_FAILURE(cutBand(row, rec, p));
            // Counter-clockwise runs enclose a positive area.
            const double ringArea = signedAreaOfFeed(p, 900);
            EXPECT_EQ(ringArea > 0, cutDir == kCutCCW) << ringArea;
            finishArea[cutDir] = signedAreaOfFeed(p, 250);
            EXPECT_EQ(finishArea[cutDir] > 0, cutDir == kCutCCW) << finishArea[cutDir];
        }
        // The same finishing ring, only run the other way.
        EXPECT_NEAR(finishArea[kCutCW], -finishArea[kCutCCW],
                    1e-9 * std::fabs(finishArea[kCutCCW]));
    }
}

TEST(ContourSide, CheckMakesTheFirstLevelOnly) {
    const Workspace ws = toolWorkspace(2000);
    const SideRow row{"", lShape(), kInsideOut, 5, 0, 2000, 100, 0, 0, 0, true};
    const CSRec rec = sideRec(row, ws);
    PathJob job(ws, kContourSide, &rec);
    job.points = &row.contour;
    const Path p = genContourSide(job, ws, true, true);
    EXPECT_EQ(countZ(p, -4), 1);
    EXPECT_EQ(countZ(p, -6), 0);
}

TEST(ContourSide, Failures) {
    const Workspace ws = toolWorkspace(3000);
    // Inside a 20 x 20 square a band of 12 puts the first ring 15 from every
    // wall: no ring fits, nothing is cut, status 1.
    {
        const SideRow row{"", square(10), kInsideOut, 12, 0, 3000, 100, 5, 1, 2, true};
        const CSRec rec = sideRec(row, ws);
        PathJob job(ws, kContourSide, &rec);
        job.points = &row.contour;
        const Path p = genContourSide(job, ws, true, false);
        EXPECT_EQ(job.status, 1);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].words, kWordZ);
        EXPECT_EQ(p[0].z, 3);
    }
    // No points at all.
    {
        const SideRow row{"", {}, kOutsideIn, 4, 0, 3000, 100, 0, 0, 0, true};
        const CSRec rec = sideRec(row, ws);
        PathJob job(ws, kContourSide, &rec);
        job.points = &row.contour;
        EXPECT_EQ(genContourSide(job, ws, true, false).size(), 1u);
        EXPECT_EQ(job.status, 1);
    }
    // A notch narrower than the tool outside: the path is made, the notch's
    // points are reported.
    {
        const SideRow row{"", notched(), kOutsideIn, 4, 0, 3000, 100, 0, 0, 0, true};
        const CSRec rec = sideRec(row, ws);
        PathJob job(ws, kContourSide, &rec);
        job.points = &row.contour;
        const Path p = genContourSide(job, ws, true, false);
        EXPECT_EQ(job.status, 0);
        EXPECT_GT(p.size(), 10u);
        EXPECT_FALSE(job.slotPoints.empty());
        for (std::int32_t n : job.slotPoints)
            EXPECT_TRUE(n >= 3 && n <= 7) << n;
    }
}

// ---------------------------------------------------------------- Contour Engraving

CCRec engraveRec(int comp, double rotate = 0, double cx = 0, double cy = 0) {
    CCRec rec = zeroRec<CCRec>();
    rec.CenterX = cx;
    rec.CenterY = cy;
    rec.Rotate = rotate;
    rec.StartZ = 1;
    rec.Depth = 0.4;
    rec.UpZ = 4;
    rec.CompDir = comp;
    rec.Feedrate = 600.9;
    rec.ZDirFeed = 150.7;
    rec.ToolNumber = 1;
    return rec;
}

TEST(ContourEngraving, NoCompensationFollowsThePlacedContour) {
    const Workspace ws = toolWorkspace(1000);
    const CCRec rec = engraveRec(kCompNone, 90, 10, 5);
    const PntList c = obround(20, 10);
    PathJob job(ws, kContourEngraving, &rec);
    job.points = &c;
    const Path p = generatePath(job, ws, true);
    // approach, rapid XY, plunge, one cut per point, rapid Z.
    ASSERT_EQ(p.size(), 3 + c.size() + 1);
    EXPECT_EQ(p[0].words, kWordZ);
    EXPECT_EQ(p[0].z, 5);
    EXPECT_EQ(p[2].z, 0.6);
    EXPECT_EQ(p[2].feed, 150);
    for (std::size_t i = 0; i < c.size(); ++i) {
        const PathElem& e = p[3 + i];
        // Turned 90° about (0, 0), then moved by (10, 5): (x, y) -> (10 - y, 5 + x).
        EXPECT_NEAR(e.pnt.posX, 10 - c[i].posY, 1e-9);
        EXPECT_NEAR(e.pnt.posY, 5 + c[i].posX, 1e-9);
        EXPECT_EQ(e.feed, 600);
        if (i > 0) {
            EXPECT_EQ(e.pnt.pntType, c[i].pntType);
        }
    }
    EXPECT_EQ(p.back().z, 5);
    const cover::Walk w = cover::walkPath(p, 5);
    EXPECT_TRUE(w.problems.empty()) << problemsOf(w);
}

TEST(ContourEngraving, CompensationKeepsTheToolOnOneSide) {
    // A closed contour engraved with the tool to the left (inside of a
    // counter-clockwise contour) cuts a band 2·r wide along the inside of the
    // wall and nothing outside; to the right the band lies outside.
    const Workspace ws = toolWorkspace(1500);
    const struct {
        const char* name;
        PntList contour;
        int comp;
        bool inside;
    } rows[] = {
        {"square, left", square(15), kCompLeft, true},
        {"square, right", square(15), kCompRight, false},
        {"square drawn clockwise, left", reversedList(square(15)), kCompLeft, false},
        {"L, left", lShape(), kCompLeft, true},
        {"slot with arcs, right", obround(12, 8), kCompRight, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const CCRec rec = engraveRec(row.comp, 20, 3, 4);
        PathJob job(ws, kContourEngraving, &rec);
        job.points = &row.contour;
        const Path p = genContourEngraving(job, ws);
        const cover::Walk w = cover::walkPath(p, 5);
        ASSERT_TRUE(w.problems.empty()) << problemsOf(w);
        const PntList wall = cover::placedOutline(row.contour, 20, 3, 4);
        cover::Options o = tool(1.5);
        const cover::Report rep = cover::bottomBandCoverage(p, 5, wall, row.inside, 3.0, o);
        EXPECT_TRUE(rep.ok()) << rep.describe();
    }

    // An open line from (0, 0) to (10, 0): left of the travel is +Y.
    const PntList line = drawn({cntrPnt(0, 0), cntrPnt(10, 0)});
    for (int comp : {kCompLeft, kCompRight}) {
        const CCRec rec = engraveRec(comp);
        PathJob job(ws, kContourEngraving, &rec);
        job.points = &line;
        const Path p = genContourEngraving(job, ws);
        ASSERT_EQ(p.size(), 3 + 2 + 1u);
        const double y = comp == kCompLeft ? 1.5 : -1.5;
        EXPECT_NEAR(p[1].pnt.posY, y, 1e-9);
        EXPECT_NEAR(p[4].pnt.posX, 10, 1e-9);
        EXPECT_NEAR(p[4].pnt.posY, y, 1e-9);
    }
}

TEST(ContourEngraving, MachineZAndEmptyList) {
    const Workspace ws = toolWorkspace(1000, 1);
    const CCRec rec = engraveRec(kCompNone);
    const PntList c = square(5);
    PathJob job(ws, kContourEngraving, &rec);
    job.points = &c;
    const Path p = genContourEngraving(job, ws);
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p[0].words, kWordMachineZ);
    EXPECT_TRUE(cover::walkPath(p, 5).problems.empty());

    const PntList none;
    PathJob empty(ws, kContourEngraving, &rec);
    empty.points = &none;
    const Path q = genContourEngraving(empty, ws);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].words, kWordMachineZ);
}

// ---------------------------------------------------------------- Contour Island

struct IslandRow {
    const char* name;
    PntList outer, inner;
    double fine;
    std::int32_t toolMicrons, stepWid;
    double rotate, cx, cy;
    int initialHeight;
};

CDRec islandRec(const IslandRow& r, const Workspace& ws, int cutDir = kCutCW) {
    CDRec rec = zeroRec<CDRec>();
    rec.CenterX = r.cx;
    rec.CenterY = r.cy;
    rec.Rotate = r.rotate;
    rec.StartZ = 2;
    rec.Depth = 7;
    rec.mfg.StepDepth = 3;
    rec.mfg.UpZ = 5;
    rec.mfg.CutDir = cutDir;
    rec.mfg.FineWidth = r.fine;
    rec.mfg.StepWid = r.stepWid;
    rec.mfg.Feedrate = 1200;
    rec.mfg.FineFeed = 345;
    sanitize(rec, ws);
    return rec;
}

TEST(ContourIsland, AreaAroundTheIslandIsCleared) {
    const IslandRow rows[] = {
        {"rectangle around a slot", rectangle(100, 60), translated(obround(15, 8), 50, 30), 0.5,
         3000, 70, 0, 0, 0, 0},
        {"boundary drawn clockwise, island clockwise", reversedList(rectangle(100, 60)),
         reversedList(translated(square(10), 50, 30)), 0, 3000, 100, 0, 0, 0, 1},
        {"L boundary with a concave corner", lShape(), translated(square(6), 14, 14), 0.3, 2000, 60,
         0, 0, 0, 0},
        {"slot boundary with arcs, triangle island, rotated", obround(40, 25),
         reversedList(translated(triangle(), -25, -18)), 0, 2500, 80, 30, 15, -5, 0},
        {"island near the boundary", rectangle(100, 60), translated(square(10), 100 - 10 - 6.3, 30),
         0, 3000, 100, 0, 0, 0, 0},
        {"tool near the gap size", rectangle(40, 30), translated(square(5), 20, 15), 0, 4800, 50, 0,
         0, 0, 0},
    };
    for (const IslandRow& row : rows) {
        SCOPED_TRACE(row.name);
        const Workspace ws = toolWorkspace(row.toolMicrons, row.initialHeight);
        const CDRec rec = islandRec(row, ws);
        PathJob job(ws, kContourIsland, &rec);
        job.points = &row.outer;
        job.innerPoints = &row.inner;
        const Path p = genContourIsland(job, ws, false);
        ASSERT_EQ(job.status, 0);
        EXPECT_TRUE(job.slotPoints.empty());
        EXPECT_TRUE(job.crossPairs.empty());
        const cover::Walk w = cover::walkPath(p, 7);
        EXPECT_TRUE(w.problems.empty()) << problemsOf(w);
        const cover::Region region{{cover::placedOutline(row.outer, row.rotate, row.cx, row.cy),
                                    cover::placedOutline(row.inner, row.rotate, row.cx, row.cy)}};
        const double r = row.toolMicrons / 1000.0;
        const cover::Report rep = cover::bottomCoverage(p, 7, region, tool(r));
        EXPECT_TRUE(rep.ok()) << rep.describe();
        // Levels -1, -4, -5: the island's wall is cut on each of them.
        EXPECT_EQ(w.levels.size(), 3u);
    }
}

TEST(ContourIsland, IslandWallFollowsCutDirWhateverItsDrawing) {
    const Workspace ws = toolWorkspace(3000);
    const PntList outer = rectangle(100, 60);
    for (bool innerClockwise : {false, true})
        for (int cutDir : {kCutCW, kCutCCW}) {
            SCOPED_TRACE(testing::Message()
                         << "inner clockwise " << innerClockwise << " CutDir " << cutDir);
            const PntList inner0 = translated(obround(15, 8), 50, 30);
            const PntList inner = innerClockwise ? reversedList(inner0) : inner0;
            const IslandRow row{"", outer, inner, 0.5, 3000, 80, 0, 0, 0, 0};
            const CDRec rec = islandRec(row, ws, cutDir);
            PathJob job(ws, kContourIsland, &rec);
            job.points = &outer;
            job.innerPoints = &inner;
            const Path p = genContourIsland(job, ws, false);
            ASSERT_EQ(job.status, 0);
            const double area = signedAreaOfFeed(p, 345);
            ASSERT_NE(area, 0) << "the island's wall is cut with FineFeed";
            EXPECT_EQ(area > 0, cutDir == kCutCCW);
            // Once on each of the three levels, after the clearing.
            int runs = 0;
            for (std::size_t i = 0; i < p.size(); ++i)
                if (p[i].feed == 345 && (p[i].words & kWordXY) && (i == 0 || p[i - 1].feed != 345))
                    ++runs;
            EXPECT_EQ(runs, 3);
        }
}

TEST(ContourIsland, FirstLevelOnlyForTheContourChecks) {
    const Workspace ws = toolWorkspace(3000);
    const IslandRow row{
        "", rectangle(100, 60), translated(square(10), 50, 30), 0, 3000, 100, 0, 0, 0, 0};
    const CDRec rec = islandRec(row, ws);
    PathJob job(ws, kContourIsland, &rec);
    job.points = &row.outer;
    job.innerPoints = &row.inner;
    const cover::Walk w = cover::walkPath(genContourIsland(job, ws, true), 7);
    ASSERT_EQ(w.levels.size(), 1u);
    EXPECT_EQ(w.levels[0].z, -1);
}

TEST(ContourIsland, ContoursThatCannotBeCut) {
    const struct {
        const char* name;
        PntList outer, inner;
        double fine;
        std::int32_t toolMicrons;
        int status;
        bool crossings, outerSlots;
    } rows[] = {
        // The island pokes through the right side of the boundary.
        {"island through the boundary", rectangle(100, 60), translated(square(10), 95, 30), 0, 3000,
         1, true, false},
        // Gap 10 on every side: the rings (r 4.8) fit, the allowance of 0.5 not.
        {"no room for the allowance", rectangle(100, 60), translated(rectangle(80, 40), 10, 10),
         0.5, 4800, 2, false, false},
        // The gap 4 is less than the tool diameter 6: the island's ring leaves
        // the boundary's.
        {"gap narrower than the tool", rectangle(100, 60), translated(square(10), 100 - 10 - 4, 30),
         0, 3000, 1, true, false},
        // A slot in the boundary narrower than the tool.
        {"slot in the boundary", slotted(), translated(square(4), 15, 15), 0, 2000, 1, false, true},
        {"no island", rectangle(100, 60), {}, 0, 3000, 1, false, false},
        {"no tool radius", rectangle(100, 60), translated(square(10), 50, 30), 0, 0, 1, false,
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Workspace ws = toolWorkspace(row.toolMicrons);
        const IslandRow ir{"", row.outer, row.inner, row.fine, row.toolMicrons, 100, 0, 4, 4, 0};
        const CDRec rec = islandRec(ir, ws);
        PathJob job(ws, kContourIsland, &rec);
        job.points = &row.outer;
        job.innerPoints = &row.inner;
        const Path p = genContourIsland(job, ws, false);
        EXPECT_EQ(job.status, row.status);
        EXPECT_EQ(!job.crossPairs.empty(), row.crossings);
        EXPECT_EQ(!job.slotPoints.empty(), row.outerSlots);
        // Only a rapid up and a rapid to the start of the boundary's ring.
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(p[0].words, kWordZ);
        EXPECT_EQ(p[0].z, 7);
        EXPECT_EQ(p[1].rapid, 1);
        EXPECT_EQ(p[1].words, kWordXY);
    }
}

// ---------------------------------------------------------------- Polygon Island

struct PolyRow {
    const char* name;
    int n, circle;
    double radius, outW, outL, rotate, cx, cy, fine;
    std::int32_t toolMicrons, stepWid;
};

// The page's outline lists: the polygon through its vertices at i·360/N, and
// the boundary rectangle, both around (0, 0) and unturned.
struct Outlines {
    PntList poly, rect;
};
Outlines outlinesOf(const PolyRow& r) {
    Outlines o;
    const double rc =
        r.circle == kCircleCircum ? r.radius : r.radius / std::cos(std::numbers::pi / r.n);
    for (int i = 0; i <= r.n; ++i) {
        const double t = i * 2 * std::numbers::pi / r.n;
        o.poly.push_back(cntrPnt(rc * std::cos(t), rc * std::sin(t), i == 0 ? kPntInit : kPntLine));
    }
    const double w = r.outW / 2, l = r.outL / 2;
    o.rect =
        drawn({cntrPnt(-w, -l), cntrPnt(w, -l), cntrPnt(w, l), cntrPnt(-w, l), cntrPnt(-w, -l)});
    return o;
}

PDRec polyRec(const PolyRow& r, const Workspace& ws, int cutDir = kCutCW) {
    PDRec rec = zeroRec<PDRec>();
    rec.CenterX = r.cx;
    rec.CenterY = r.cy;
    rec.NSided = r.n;
    rec.Circle = r.circle;
    rec.Radius = r.radius;
    rec.OutWidth = r.outW;
    rec.OutLength = r.outL;
    rec.Rotate = r.rotate;
    rec.Depth = 5;
    rec.mfg.StepDepth = 5;
    rec.mfg.UpZ = 2;
    rec.mfg.CutDir = cutDir;
    rec.mfg.FineWidth = r.fine;
    rec.mfg.StepWid = r.stepWid;
    rec.mfg.Feedrate = 1000;
    rec.mfg.FineFeed = 321;
    sanitize(rec, ws);
    return rec;
}

TEST(PolygonIsland, AreaAroundThePolygonIsCleared) {
    const PolyRow rows[] = {
        {"triangle", 3, kCircleIn, 10, 80, 60, 0, 0, 0, 0.5, 3000, 70},
        {"pentagon turned and moved", 5, kCircleCircum, 15, 90, 70, 17, 20, -10, 0, 2500, 80},
        {"heptagon", 7, kCircleIn, 12, 60, 60, 5, 0, 0, 0.2, 2000, 50},
        {"square island near the boundary", 4, kCircleIn, 10, 20 + 4 * 3 + 0.2, 50, 45, 0, 0, 0,
         3000, 100},
        {"hexagon turned, tight in Y", 6, kCircleCircum, 10, 60,
         2 * 10 * std::sin(std::numbers::pi / 3) + 4 * 2 + 0.1, 0, 0, 0, 0, 2000, 100},
    };
    for (const PolyRow& row : rows) {
        SCOPED_TRACE(row.name);
        const Workspace ws = toolWorkspace(row.toolMicrons);
        const PDRec rec = polyRec(row, ws);
        const Outlines o = outlinesOf(row);
        PathJob job(ws, kPolygonIsland, &rec);
        job.outlinePoly = &o.poly;
        job.outlineRect = &o.rect;
        const Path p = generatePath(job, ws, false);
        ASSERT_EQ(job.status, 0);
        const cover::Walk w = cover::walkPath(p, 2);
        EXPECT_TRUE(w.problems.empty()) << problemsOf(w);
        const cover::Region region{{cover::placedOutline(o.rect, 0, row.cx, row.cy),
                                    cover::placedOutline(o.poly, row.rotate, row.cx, row.cy)}};
        const cover::Report rep =
            cover::bottomCoverage(p, 2, region, tool(row.toolMicrons / 1000.0));
        EXPECT_TRUE(rep.ok()) << rep.describe();
    }
}

TEST(PolygonIsland, IslandWallDirectionAndFeed) {
    const Workspace ws = toolWorkspace(3000);
    const PolyRow row{"", 5, kCircleIn, 10, 80, 60, 0, 0, 0, 0, 3000, 100};
    const Outlines o = outlinesOf(row);
    for (int cutDir : {kCutCW, kCutCCW}) {
        PDRec rec = polyRec(row, ws, cutDir);
        // FineWidth 0 but a finishing feed: the island's wall still takes it.
        rec.mfg.FineFeed = 321;
        PathJob job(ws, kPolygonIsland, &rec);
        job.outlinePoly = &o.poly;
        job.outlineRect = &o.rect;
        const Path p = genPolygonIsland(job, ws);
        ASSERT_EQ(job.status, 0);
        const double area = signedAreaOfFeed(p, 321);
        ASSERT_NE(area, 0);
        EXPECT_EQ(area > 0, cutDir == kCutCCW);
    }
}

TEST(PolygonIsland, MissingOutlines) {
    const Workspace ws = toolWorkspace(3000);
    const PolyRow row{"", 5, kCircleIn, 10, 80, 60, 0, 0, 0, 0, 3000, 100};
    const PDRec rec = polyRec(row, ws);
    const PntList none;
    const Outlines o = outlinesOf(row);
    for (const PntList* poly : {static_cast<const PntList*>(nullptr), &none}) {
        PathJob job(ws, kPolygonIsland, &rec);
        job.outlinePoly = poly;
        job.outlineRect = &o.rect;
        const Path p = genPolygonIsland(job, ws);
        EXPECT_EQ(job.status, 1);
        ASSERT_FALSE(p.empty());
        EXPECT_LE(p.size(), 2u);
        EXPECT_EQ(p[0].z, 2);
    }
}

TEST(PolygonIsland, NoRoomForTheAllowance) {
    // Square of apothem 10 in a 32 x 50 boundary, r 3: the rings just fit
    // (gap 6 = 2·r) but an allowance does not.
    const Workspace ws = toolWorkspace(3000);
    const PolyRow row{"", 4, kCircleIn, 10, 32.0, 50, 45, 7, 3, 0.5, 3000, 100};
    const Outlines o = outlinesOf(row);
    const PDRec rec = polyRec(row, ws);
    PathJob job(ws, kPolygonIsland, &rec);
    job.outlinePoly = &o.poly;
    job.outlineRect = &o.rect;
    const Path p = genPolygonIsland(job, ws);
    EXPECT_EQ(job.status, 1);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].z, 2);
    // The start of the boundary's ring, in workpiece coordinates.
    EXPECT_EQ(p[1].rapid, 1);
    EXPECT_NEAR(std::fabs(p[1].pnt.posX - 7), 16 - 3, 1e-9);
    EXPECT_NEAR(std::fabs(p[1].pnt.posY - 3), 25 - 3, 1e-9);
}

} // namespace
} // namespace pralvex
