// Contours from drawings: every drawing here is written by the test itself
// with dxflib's writer, read back through readDxf, and the lists compared
// with the lists the contour editor makes when the same contour is typed.
// Geometry is also measured against independent yardsticks: the area of
// the outline (the kernel's area against the closed form) and the kernel's
// own closure and crossing analysis.

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "dxf/dxfimport.h"
#include "dxfdrawing.h"
#include "path/geometry.h"
#include "testutil.h"

using namespace pralvex;
using testdxf::Drawing;
using testdxf::Vertex;
using testutil::TempDir;

namespace {

constexpr double kPi = std::numbers::pi;

DxfDrawing readBack(const TempDir& dir, const Drawing& drawing, bool inch = false) {
    const auto file = dir.path / "part.dxf";
    EXPECT_TRUE(drawing.write(file));
    return readDxf(file, inch);
}

// The list the editor holds after the operator typed these points
// (Abs-Cartesian, every working field but the five stored ones zero).
PntList typed(std::initializer_list<CntrPnt> pts) {
    return PntList(pts);
}
CntrPnt at(double x, double y) {
    return cntrPnt(x, y, kPntInit);
}
CntrPnt lineTo(double x, double y) {
    return cntrPnt(x, y, kPntLine);
}
CntrPnt cwTo(double x, double y, double r) {
    return cntrPnt(x, y, kPntCW, r);
}
CntrPnt ccwTo(double x, double y, double r) {
    return cntrPnt(x, y, kPntCCW, r);
}

// Every field equal (positions and radii to rounding), so an imported list
// is indistinguishable from a typed one.
void expectSameList(const PntList& got, const PntList& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("P" + std::to_string(i));
        EXPECT_NEAR(got[i].posX, want[i].posX, 1e-9);
        EXPECT_NEAR(got[i].posY, want[i].posY, 1e-9);
        EXPECT_EQ(got[i].pntType, want[i].pntType);
        EXPECT_NEAR(got[i].radius, want[i].radius, 1e-9);
        EXPECT_EQ(got[i].vecMode, kAbsCart);
        EXPECT_EQ(got[i].pntNo, 0);
        EXPECT_EQ(got[i].inputA, 0);
        EXPECT_EQ(got[i].inputB, 0);
        EXPECT_EQ(got[i].srcNo, 0);
        EXPECT_EQ(got[i].mark, 0);
    }
}

// A closed outline the contour check accepts as a boundary.
void expectUsableContour(const PntList& l) {
    const CntrAnalysis a = analyseContour(l, kContourPocket, false, 0);
    EXPECT_TRUE(a.closed);
    EXPECT_FALSE(a.selfCrossing);
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines)
        s += l + "\n";
    return s;
}

} // namespace

// A 40 x 20 slot: two lines and two half circles of radius 10, as a bulge
// polyline (LWPOLYLINE, and old-style POLYLINE in an R12 drawing), and as
// LINE and ARC entities written in no particular order or direction. All
// give the list an operator types for the slot.
TEST(DxfImport, SlotFromAnyEntitiesIsTheTypedList) {
    const PntList want =
        typed({at(0, 0), lineTo(40, 0), ccwTo(40, 20, 10), lineTo(0, 20), ccwTo(0, 0, 10)});
    const std::vector<Vertex> slot = {{0, 0, 0}, {40, 0, 1}, {40, 20, 0}, {0, 20, 1}};
    const struct {
        const char* name;
        Drawing drawing;
    } cases[] = {
        {"LWPOLYLINE", Drawing(4).polyline(slot, true)},
        {"POLYLINE (R12)", Drawing(4, DL_Codes::AC1009).polyline(slot, true)},
        // Lines and arcs: the right arc first, the bottom line drawn
        // backwards; the chain starts at the first entity.
        {"LINE and ARC", Drawing(4)
                             .line(0, 0, 40, 0)
                             .arc(40, 10, 10, 270, 90)
                             .line(0, 20, 40, 20)
                             .arc(0, 10, 10, 90, 270)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const DxfDrawing d = readBack(dir, c.drawing);
        ASSERT_EQ(d.status, DxfStatus::Read);
        ASSERT_EQ(d.outlines.size(), 1u);
        const DxfOutline& o = d.outlines[0];
        EXPECT_TRUE(o.closed);
        EXPECT_EQ(outlineFault(o, false), OutlineFault::None);
        EXPECT_TRUE(outlineRefusal(o, false, false).empty());
        expectSameList(o.points, want);
        expectUsableContour(o.points);
        EXPECT_NEAR(std::fabs(contourArea(o.points)), 40 * 20 + kPi * 100, 1e-9);
    }
}

// Arcs wider than a half circle go in two halves, each the short arc its
// radius and ends give (how the kernel reads an arc). The outline's area
// is the closed form's: a keyhole of a 270° bulge and a 300° ARC.
TEST(DxfImport, WideArcsAreSplitExactly) {
    // A 270° bulge from (0, -10) to (10, 0) about the origin, counter-
    // clockwise the long way round, closed by two lines through the centre:
    // three quarters of a disc of radius 10.
    const double b = std::tan(270.0 * kPi / 180 / 4);
    TempDir dir;
    DxfDrawing d = readBack(dir, Drawing(4).polyline({{0, 0, 0}, {0, -10, -b}, {10, 0, 0}}, true));
    ASSERT_EQ(d.outlines.size(), 1u);
    const PntList& quarterLess = d.outlines[0].points;
    ASSERT_EQ(quarterLess.size(), 5u) << "the 270° arc in two halves";
    for (std::size_t k : {2u, 3u}) {
        EXPECT_EQ(quarterLess[k].pntType, kPntCW);
        EXPECT_NEAR(quarterLess[k].radius, 10, 1e-12);
        EXPECT_NEAR(std::hypot(quarterLess[k].posX, quarterLess[k].posY), 10, 1e-12);
    }
    expectUsableContour(quarterLess);
    EXPECT_NEAR(std::fabs(contourArea(quarterLess)), 0.75 * kPi * 100, 1e-9);

    // A 300° ARC from 30° to 330° closed by two lines through its centre.
    const double r = 8;
    const double x30 = r * std::cos(kPi / 6), y30 = r * std::sin(kPi / 6);
    d = readBack(dir, Drawing(4).arc(0, 0, r, 30, 330).line(x30, -y30, 0, 0).line(0, 0, x30, y30));
    ASSERT_EQ(d.outlines.size(), 1u);
    const PntList& pac = d.outlines[0].points;
    ASSERT_EQ(pac.size(), 5u);
    EXPECT_EQ(pac[1].pntType, kPntCCW);
    EXPECT_NEAR(pac[1].posX, -r, 1e-12) << "the half way point is at 180°";
    expectUsableContour(pac);
    EXPECT_NEAR(std::fabs(contourArea(pac)), 300.0 / 360 * kPi * r * r, 1e-9);
}

// A circle is the editor's circle: from its point on +X, two half circles.
TEST(DxfImport, CircleIsTheEditorsCircle) {
    TempDir dir;
    const DxfDrawing d = readBack(dir, Drawing(4).circle(5, -3, 12.5));
    ASSERT_EQ(d.outlines.size(), 1u);
    PntList want = circleContour(12.5, false);
    for (CntrPnt& p : want) {
        p.posX += 5;
        p.posY -= 3;
    }
    want[0].pntType = kPntInit;
    expectSameList(d.outlines[0].points, want);
    expectUsableContour(d.outlines[0].points);
}

// A mirrored arc (object plane seen from below) lies where it is seen in
// the drawing, and turns the other way.
TEST(DxfImport, ArcFromBelowIsMirrored) {
    TempDir dir;
    // Seen from below: centre (-10, 0), counter-clockwise from 90° to 180°.
    // Seen from above that is the arc about (10, 0) from (10, 10) clockwise
    // to (20, 0); two lines close the quarter disc.
    const DxfDrawing d = readBack(
        dir, Drawing(4).arcFromBelow(-10, 0, 10, 90, 180).line(20, 0, 10, 0).line(10, 0, 10, 10));
    ASSERT_EQ(d.outlines.size(), 1u);
    const DxfOutline& o = d.outlines[0];
    ASSERT_TRUE(o.closed);
    expectSameList(o.points, typed({at(10, 10), cwTo(20, 0, 10), lineTo(10, 0), lineTo(10, 10)}));
    EXPECT_NEAR(std::fabs(contourArea(o.points)), 0.25 * kPi * 100, 1e-9);
}

// The drawing's unit becomes the station's: mm and inch both ways, a
// drawing without a unit taken as it stands, and a unit the station does
// not convert refused.
TEST(DxfImport, UnitsAreConverted) {
    const struct {
        const char* name;
        int insUnits;
        bool stationInch;
        DxfStatus status;
        double scale;
        const char* unitLine;
    } cases[] = {
        {"mm in mm", 4, false, DxfStatus::Read, 1, "The drawing is in mm."},
        {"inch in mm", 1, false, DxfStatus::Read, 25.4, "The drawing is in inch, converted to mm."},
        {"mm in inch", 4, true, DxfStatus::Read, 1 / 25.4,
         "The drawing is in mm, converted to inch."},
        {"inch in inch", 1, true, DxfStatus::Read, 1, "The drawing is in inch."},
        {"cm in mm", 5, false, DxfStatus::Read, 10, "The drawing is in cm, converted to mm."},
        {"no unit in mm", -1, false, DxfStatus::Read, 1,
         "The drawing states no unit; its numbers are taken as mm."},
        {"unit 0 in inch", 0, true, DxfStatus::Read, 1,
         "The drawing states no unit; its numbers are taken as inch."},
        {"kilometres", 7, false, DxfStatus::UnknownUnit, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const DxfDrawing d = readBack(
            dir, Drawing(c.insUnits).polyline({{1, 2}, {3, 2, 1}, {3, 4}}, true), c.stationInch);
        ASSERT_EQ(d.status, c.status);
        if (c.status != DxfStatus::Read) {
            EXPECT_EQ(drawingRefusal(d, "part.dxf"),
                      "The drawing's unit (code 7) is not one the station converts.");
            continue;
        }
        EXPECT_EQ(unitLine(d), c.unitLine);
        ASSERT_EQ(d.outlines.size(), 1u);
        const double s = c.scale;
        // The half circle's radius scales with the lengths.
        expectSameList(d.outlines[0].points,
                       typed({at(1 * s, 2 * s), lineTo(3 * s, 2 * s), ccwTo(3 * s, 4 * s, 1 * s),
                              lineTo(1 * s, 2 * s)}));
    }
}

// Ends closer than the chain tolerance join (the list then closes exactly
// on its first point); a gap at the tolerance or beyond is reported with
// where it is.
TEST(DxfImport, GapsJoinWithinTheToleranceAndAreReportedBeyond) {
    const struct {
        const char* name;
        bool inch;
        double gap; // the left side stops this far short of the bottom left corner
        bool closed;
    } cases[] = {
        {"mm, well within", false, 0.001, true},
        {"mm, just within", false, kChainTolMm * 0.99, true},
        {"mm, at the tolerance", false, kChainTolMm, false},
        {"mm, a real gap", false, 0.5, false},
        {"inch, within", true, kChainTolInch * 0.5, true},
        {"inch, beyond", true, 0.01, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const DxfDrawing d = readBack(dir,
                                      Drawing(c.inch ? 1 : 4)
                                          .line(0, 0, 30, 0)
                                          .line(30, 0, 30, 20)
                                          .line(30, 20, 0, 20)
                                          .line(0, 20, 0, c.gap),
                                      c.inch);
        ASSERT_EQ(d.outlines.size(), 1u);
        const DxfOutline& o = d.outlines[0];
        EXPECT_EQ(o.closed, c.closed);
        if (c.closed) {
            EXPECT_EQ(o.points.back().posX, o.points.front().posX);
            EXPECT_EQ(o.points.back().posY, o.points.front().posY);
            expectUsableContour(o.points);
            continue;
        }
        EXPECT_EQ(outlineFault(o, false), OutlineFault::Open);
        EXPECT_EQ(outlineFault(o, true), OutlineFault::None) << "an engraving may stay open";
        ASSERT_EQ(o.gaps.size(), 1u) << "the chain's own two ends face each other: one gap";
        const DxfGap& g = o.gaps[0];
        EXPECT_TRUE(g.hasPartner);
        EXPECT_NEAR(g.length, c.gap, 1e-12);
        // The gap lies between the corner (0, 0) and (0, gap), in either order.
        EXPECT_NEAR(std::min(g.y, g.toY), 0, 1e-12);
        EXPECT_NEAR(std::max(g.y, g.toY), c.gap, 1e-12);
        EXPECT_NEAR(g.x, 0, 1e-12);
        EXPECT_NEAR(g.toX, 0, 1e-12);
    }

    // The message names the gap in the station's decimals, from the
    // chain's start.
    TempDir dir;
    const DxfDrawing gap = readBack(
        dir,
        Drawing(4).line(0, 0, 30, 0).line(30, 0, 30, 20).line(30, 20, 0, 20).line(0, 20, 0, 0.5));
    ASSERT_EQ(gap.outlines.size(), 1u);
    EXPECT_EQ(outlineRefusal(gap.outlines[0], false, false),
              (std::vector<std::string>{"The contour is not closed: a gap of 0.500 between "
                                        "(0.000, 0.000) and (0.000, 0.500)."}));
}

// Splines and ellipses are not converted: on a contour they refuse it, named
// and counted; every entity not read is counted for the whole drawing.
TEST(DxfImport, SplinesAndEllipsesAreNamed) {
    TempDir dir;
    // A square whose top is a spline from (20, 20) to (0, 20), a whole
    // ellipse, a text, and a plain circle.
    const DxfDrawing d = readBack(dir, Drawing(4)
                                           .line(0, 0, 20, 0)
                                           .line(20, 0, 20, 20)
                                           .spline({{20, 20}, {14, 25}, {6, 15}, {0, 20}})
                                           .line(0, 20, 0, 0)
                                           .ellipse(50, 0, 10, 0.5)
                                           .text(0, -10, "PART 7")
                                           .circle(80, 0, 5));
    ASSERT_EQ(d.status, DxfStatus::Read);
    ASSERT_EQ(d.outlines.size(), 3u);

    const DxfOutline& square = d.outlines[0];
    EXPECT_TRUE(square.closed) << "the spline takes its place by its ends";
    EXPECT_EQ(outlineFault(square, false), OutlineFault::NotConvertible);
    ASSERT_EQ(square.notConvertible.size(), 1u);
    EXPECT_EQ(square.notConvertible[0].entity, "SPLINE");
    EXPECT_EQ(square.notConvertible[0].count, 1);
    ASSERT_EQ(square.traced.size(), 1u);
    // The trace follows the curve: this clamped cubic of four control points
    // is a Bezier curve, at a quarter of its way at
    // (27·P0 + 27·P1 + 9·P2 + P3) / 64.
    const auto [first, last] = square.traced[0];
    bool onCurve = false;
    for (int k = first; k <= last; ++k)
        onCurve |= std::hypot(square.points[static_cast<std::size_t>(k)].posX - 15.1875,
                              square.points[static_cast<std::size_t>(k)].posY - 21.40625) < 1e-9;
    EXPECT_TRUE(onCurve);
    EXPECT_EQ(joined(outlineRefusal(square, false, false)),
              "The contour holds entities that cannot be converted:\n   SPLINE: 1\n");

    const DxfOutline& ellipse = d.outlines[1];
    EXPECT_TRUE(ellipse.closed);
    EXPECT_EQ(joined(outlineRefusal(ellipse, true, false)),
              "The contour holds entities that cannot be converted:\n   ELLIPSE: 1\n");

    EXPECT_EQ(outlineFault(d.outlines[2], false), OutlineFault::None);

    std::vector<std::string> notRead = countLines(d.notRead);
    std::sort(notRead.begin(), notRead.end());
    EXPECT_EQ(notRead, (std::vector<std::string>{"   ELLIPSE: 1", "   SPLINE: 1", "   TEXT: 1"}));
}

// A list holds at most 64 points: a closed polyline of 63 vertices (64
// points with the closing one) is taken, one of 64 vertices refused with
// its count.
TEST(DxfImport, TooManyPointsAreRefusedWithTheCount) {
    const auto polygon = [](int n) {
        std::vector<Vertex> v;
        for (int k = 0; k < n; ++k)
            v.push_back({50 * std::cos(2 * kPi * k / n), 50 * std::sin(2 * kPi * k / n)});
        return v;
    };
    TempDir dir;
    DxfDrawing d = readBack(dir, Drawing(4).polyline(polygon(63), true));
    ASSERT_EQ(d.outlines.size(), 1u);
    EXPECT_EQ(d.outlines[0].points.size(), 64u);
    EXPECT_EQ(outlineFault(d.outlines[0], false), OutlineFault::None);

    d = readBack(dir, Drawing(4).polyline(polygon(64), true));
    ASSERT_EQ(d.outlines.size(), 1u);
    EXPECT_EQ(outlineFault(d.outlines[0], false), OutlineFault::TooManyPoints);
    EXPECT_EQ(joined(outlineRefusal(d.outlines[0], false, false)),
              "The contour has 65 points; a list holds at most 64.\n");
}

// A drawing of several contours: each closed outline once, in the order
// of its first entity; a line drawn twice counted once; a loose line open;
// three lines meeting at one point a fork; a line shorter than the chain
// tolerance nothing. Block definitions and paper space are not part of the
// part.
TEST(DxfImport, SeveralContoursAreChainedApart) {
    TempDir dir;
    const DxfDrawing d = readBack(dir, Drawing(4)
                                           .blockWithSquare()
                                           .rect(0, 0, 100, 60)
                                           .circle(30, 30, 10)
                                           .line(0, 0, 100, 0) // the bottom side again
                                           .rect(60, 20, 80, 40)
                                           .line(120, 0, 130, 10)
                                           .line(150, 0, 160, 0)
                                           .line(160, 0, 170, 10)
                                           .line(160, 0, 170, -10)
                                           .line(200, 0, 200.003, 0) // shorter than the tolerance
                                           .paperLine(0, 0, 500, 500));
    ASSERT_EQ(d.status, DxfStatus::Read);
    EXPECT_EQ(d.duplicates, 1);
    ASSERT_EQ(d.outlines.size(), 7u);
    EXPECT_TRUE(d.outlines[0].closed);
    EXPECT_EQ(d.outlines[0].points.size(), 5u);
    EXPECT_DOUBLE_EQ(std::fabs(contourArea(d.outlines[0].points)), 6000);
    EXPECT_TRUE(d.outlines[1].closed);
    EXPECT_EQ(d.outlines[1].points.size(), 3u) << "the circle";
    EXPECT_TRUE(d.outlines[2].closed);
    EXPECT_DOUBLE_EQ(std::fabs(contourArea(d.outlines[2].points)), 400);

    const DxfOutline& loose = d.outlines[3];
    EXPECT_FALSE(loose.closed);
    ASSERT_EQ(loose.gaps.size(), 1u);

    // The fork at (160, 0): three one-line outlines, each with the fork at
    // one end and a loose end at the other.
    for (std::size_t k = 4; k < 7; ++k) {
        SCOPED_TRACE(k);
        const DxfOutline& o = d.outlines[k];
        EXPECT_FALSE(o.closed);
        ASSERT_EQ(o.branches.size(), 1u);
        EXPECT_EQ(o.branches[0].ends, 3);
        EXPECT_EQ(o.branches[0].x, 160);
        EXPECT_EQ(o.branches[0].y, 0);
    }
    EXPECT_EQ(
        outlineRefusal(d.outlines[4], false, false)[1],
        "The contour is not closed: 3 ends meet at (160.000, 0.000), the way on is not clear.");
    EXPECT_TRUE(d.notRead.empty());
}

// Files that are no drawing are refused, saying why.
TEST(DxfImport, UnreadableFilesAreRefused) {
    TempDir dir;
    const DxfDrawing missing = readDxf(dir.path / "none.dxf", false);
    EXPECT_EQ(missing.status, DxfStatus::CannotOpen);
    EXPECT_EQ(missing.error, std::error_code(ENOENT, std::generic_category()));
    EXPECT_EQ(drawingRefusal(missing, "none.dxf"), "The file none.dxf cannot be read.");

    const DxfDrawing folder = readDxf(dir.path, false);
    EXPECT_EQ(folder.status, DxfStatus::CannotOpen);

    const struct {
        const char* name;
        std::string bytes;
    } junk[] = {
        {"empty", ""},
        {"text", "Part 7, see drawing\nrevision B\n"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"numbers only", "0\n1\n2\n3\n"},
    };
    for (const auto& j : junk) {
        SCOPED_TRACE(j.name);
        testutil::spit(dir.path / "junk.dxf", j.bytes);
        const DxfDrawing d = readDxf(dir.path / "junk.dxf", false);
        EXPECT_EQ(d.status, DxfStatus::NotADrawing);
        EXPECT_EQ(drawingRefusal(d, "junk.dxf"), "The file junk.dxf is not a DXF drawing.");
    }

    // Counts dxflib sizes its buffers by, beyond what the file holds.
    const struct {
        const char* name;
        const char* entity;
        int code;
        const char* count;
    } damaged[] = {
        {"two thousand million vertices", "LWPOLYLINE", 90, "2000000000"},
        {"a negative vertex count", "LWPOLYLINE", 90, "-5"},
        {"knots", "SPLINE", 72, "99999999"},
        {"control points", "SPLINE", 73, "-1"},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.name);
        testutil::spit(dir.path / "damaged.dxf", std::string("  0\nSECTION\n  2\nENTITIES\n  0\n") +
                                                     c.entity + "\n " + std::to_string(c.code) +
                                                     "\n" + c.count +
                                                     "\n 10\n1\n 20\n2\n  0\nENDSEC\n  0\nEOF\n");
        const DxfDrawing d = readDxf(dir.path / "damaged.dxf", false);
        EXPECT_EQ(d.status, DxfStatus::Damaged);
        EXPECT_EQ(drawingRefusal(d, "damaged.dxf"),
                  "The file damaged.dxf is damaged: it announces more points than it holds.");
    }

    // A drawing without anything to chain.
    const DxfDrawing empty = readBack(dir, Drawing(4).text(0, 0, "EMPTY"));
    EXPECT_EQ(empty.status, DxfStatus::Read);
    EXPECT_EQ(drawingRefusal(empty, "part.dxf"),
              "The drawing holds no line, arc, circle or polyline in its model space.");
}

// The message texts fill their numbers in after the lookup, in the order a
// translation puts them.
TEST(DxfImport, MessagesAreLookedUpBeforeTheyAreFilled) {
    EXPECT_EQ(fillArgs("%2 of %1, %3 and %1", {"a", "b"}), "b of a, %3 and a");
    EXPECT_EQ(fillArgs("%1", {"%2"}), "%2") << "an argument is not filled again";
    DxfOutline many;
    many.closed = true;
    many.points = PntList(70, cntrPnt(0, 0));
    const auto swapped = [](const char* s) -> std::string {
        return std::string(s) == dxfmsg::TooManyPoints ? "max %2, got %1" : s;
    };
    EXPECT_EQ(outlineRefusal(many, false, false, swapped),
              (std::vector<std::string>{"max 64, got 70"}));
}
