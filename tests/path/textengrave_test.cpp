#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/workspace.h"
#include "path/frame.h"
#include "path/generators.h"
#include "path/strokefont.h"
#include "path/textengrave.h"
#include "path/tolerance.h"

namespace pralvex {
namespace {

// ---- the font ------------------------------------------------------------------

struct Pt {
    double x, y;
    int type;
    double r;
};

TEST(StrokeFont, FixedGlyphsAreExact) {
    const struct {
        char c;
        std::vector<Pt> pts;
    } kRows[] = {
        {'A', {{3, 8, 0, 0}, {9.5, 33, 1, 0}, {16, 8, 1, 0}, {4.82, 15, 0, 0}, {14.18, 15, 1, 0}}},
        {'L', {{4.5, 33, 0, 0}, {4.5, 8, 1, 0}, {15.5, 8, 1, 0}}},
        {'1', {{6, 29, 0, 0}, {12.5, 33, 1, 0}, {12.5, 8, 1, 0}}},
        {'O',
         {{3.5, 26.5, 0, 0},
          {3.5, 14.5, 1, 0},
          {16.5, 14.5, 3, 6.5},
          {16.5, 26.5, 1, 0},
          {3.5, 26.5, 3, 6.5}}},
        {'H',
         {{4.5, 33, 0, 0},
          {4.5, 8, 1, 0},
          {4.5, 21, 0, 0},
          {15.5, 21, 1, 0},
          {15.5, 33, 0, 0},
          {15.5, 8, 1, 0}}},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(std::string(1, row.c));
        const PntList g = glyphOf(row.c);
        ASSERT_EQ(g.size(), row.pts.size());
        for (std::size_t k = 0; k < g.size(); ++k) {
            EXPECT_EQ(g[k].posX, row.pts[k].x) << "point " << k;
            EXPECT_EQ(g[k].posY, row.pts[k].y) << "point " << k;
            EXPECT_EQ(g[k].pntType, row.pts[k].type) << "point " << k;
            EXPECT_EQ(g[k].radius, row.pts[k].r) << "point " << k;
        }
    }
}

// Extents of an arc from a to b (type 2 or 3, radius r, at most a half
// circle): the end points and every axis extreme of its circle that lies
// on the arc.
void growByArc(const CntrPnt& a, const CntrPnt& b, double& minX, double& maxX, double& minY,
               double& maxY) {
    const double dx = b.posX - a.posX, dy = b.posY - a.posY;
    const double len = std::hypot(dx, dy);
    const double h = std::sqrt(std::max(0.0, b.radius * b.radius - len * len / 4));
    double nx = -dy / len, ny = dx / len; // left normal: counter-clockwise centre
    if (b.pntType == kPntCW) {
        nx = -nx;
        ny = -ny;
    }
    const double cx = (a.posX + b.posX) / 2 + h * nx, cy = (a.posY + b.posY) / 2 + h * ny;
    double a0 = std::atan2(a.posY - cy, a.posX - cx), a1 = std::atan2(b.posY - cy, b.posX - cx);
    if (b.pntType == kPntCW) std::swap(a0, a1); // walk counter-clockwise from a0 to a1
    while (a1 < a0)
        a1 += 2 * std::numbers::pi;
    for (int q = -4; q <= 8; ++q) {
        const double ang = q * std::numbers::pi / 2;
        if (ang > a0 && ang < a1) {
            const double x = cx + b.radius * std::cos(ang), y = cy + b.radius * std::sin(ang);
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
}

// What every glyph must satisfy to be cut safely and to sit in its cell.
TEST(StrokeFont, EveryGlyphIsWellFormedAndInsideItsCell) {
    ASSERT_EQ(strokeFont().size(), 95u);
    std::size_t total = 0;
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
        SCOPED_TRACE(std::string("glyph '") + static_cast<char>(code) + "' (" +
                     std::to_string(code) + ")");
        const PntList g = glyphOf(code);
        total += g.size();
        if (code == ' ') {
            EXPECT_TRUE(g.empty());
            continue;
        }
        ASSERT_FALSE(g.empty());
        EXPECT_EQ(g.front().pntType, kPntInit) << "must begin with a pen-up move";
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (std::size_t k = 0; k < g.size(); ++k) {
            const CntrPnt& p = g[k];
            minX = std::min(minX, p.posX), maxX = std::max(maxX, p.posX);
            minY = std::min(minY, p.posY), maxY = std::max(maxY, p.posY);
            ASSERT_GE(p.pntType, kPntInit);
            ASSERT_LE(p.pntType, kPntCCW);
            if (p.pntType == kPntInit || p.pntType == kPntLine) {
                EXPECT_EQ(p.radius, 0) << "point " << k;
                if (p.pntType == kPntInit) continue;
            }
            const CntrPnt& prev = g[k - 1];
            const double chord = std::hypot(p.posX - prev.posX, p.posY - prev.posY);
            EXPECT_TRUE(greaterTol(chord, 0)) << "zero-length stroke at point " << k;
            if (p.pntType == kPntCW || p.pntType == kPntCCW) {
                // The writer prints R as the short arc: the radius must at
                // least reach half the chord, or the controller refuses it.
                EXPECT_GT(p.radius, 0) << "point " << k;
                EXPECT_FALSE(lessTol(p.radius, chord / 2))
                    << "arc beyond a half circle at point " << k;
                growByArc(prev, p, minX, maxX, minY, maxY);
            }
        }
        // The design envelope: x within 3..17 of the 20-unit advance, from
        // the descender line to just above the capitals.
        EXPECT_GE(minX, 3 - kTol);
        EXPECT_LE(maxX, 17 + kTol);
        EXPECT_GE(minY, 3 - kTol);
        EXPECT_LE(maxY, 34 + kTol);
    }
    // A glyph set of this size is a full font, not a few placeholder strokes.
    EXPECT_GT(total, 400u);
}

TEST(StrokeFont, CodesOutsidePrintableAsciiHaveNoStrokes) {
    for (int code : {-1, 0, 9, 31, 127, 128, 233, 0xFFFD})
        EXPECT_TRUE(glyphOf(code).empty()) << code;
    // glyphOf hands out a copy: changing it leaves the font intact.
    PntList a = glyphOf('A');
    a[0].posX = 99;
    EXPECT_EQ(glyphOf('A')[0].posX, 3);
}

// ---- the generator ---------------------------------------------------------------

class TextEngraving : public ::testing::Test {
  protected:
    void SetUp() override {
        clearWorkspace(ws);
        rec = {};
        rec.FntHeight = 40;
        rec.Alignment = 4; // left end of the baseline
        rec.StartZ = 0;
        rec.Depth = 0.2;
        rec.UpZ = 5;
        rec.Feedrate = 300.9;
        rec.ZDirFeed = 80.7;
        rec.ToolNumber = 1;
    }
    Path run(const std::string& text) {
        PathJob job(ws, kTextEngraving, &rec);
        job.text = &text;
        return generatePath(job, ws, false);
    }
    Workspace ws;
    SCRec rec;
};

enum Shape { kRapidZ, kRapidXY, kPlunge, kCut, kRetract };

Shape shapeOf(const PathElem& e) {
    if (e.words == kWordMachineZ) return kRetract;
    if (e.rapid) return e.words == kWordZ ? kRapidZ : kRapidXY;
    return e.words == kWordZ ? kPlunge : kCut;
}

TEST_F(TextEngraving, TwoCapitalAsGolden) {
    const Path p = run("AA");
    struct Row {
        Shape shape;
        double x, y, z;
        int feed;
        int type;
    };
    std::vector<Row> want = {{kRapidZ, 0, 0, 5, 0, 0}};
    for (double dx : {0.0, 20.0}) {
        const std::vector<Row> a = {
            {kRapidXY, 3 + dx, 8, 0, 0, 0},     {kPlunge, 0, 0, -0.2, 80, 0},
            {kCut, 3 + dx, 8, 0, 300, 0},       {kCut, 9.5 + dx, 33, 0, 300, 1},
            {kCut, 16 + dx, 8, 0, 300, 1},      {kRapidZ, 0, 0, 5, 0, 0}, // the lift
            {kRapidXY, 4.82 + dx, 15, 0, 0, 0}, {kPlunge, 0, 0, -0.2, 80, 0},
            {kCut, 4.82 + dx, 15, 0, 300, 0},   {kCut, 14.18 + dx, 15, 0, 300, 1},
            {kRapidZ, 0, 0, 5, 0, 0},
        };
        want.insert(want.end(), a.begin(), a.end());
    }
    ASSERT_EQ(p.size(), want.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        SCOPED_TRACE("element " + std::to_string(i));
        EXPECT_EQ(shapeOf(p[i]), want[i].shape);
        EXPECT_NEAR(p[i].pnt.posX, want[i].x, 1e-9);
        EXPECT_NEAR(p[i].pnt.posY, want[i].y, 1e-9);
        EXPECT_NEAR(p[i].z, want[i].z, 1e-9);
        EXPECT_EQ(p[i].feed, want[i].feed);
        EXPECT_EQ(p[i].pnt.pntType, want[i].type);
    }
}

TEST_F(TextEngraving, EmptyTextGivesOnlyTheApproach) {
    Path p = run("");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(shapeOf(p[0]), kRapidZ);
    EXPECT_EQ(p[0].z, 5);

    ws.InitialHeight = 1;
    p = run("");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(shapeOf(p[0]), kRetract);

    PathJob job(ws, kTextEngraving, &rec); // no text handed over at all
    EXPECT_EQ(genTextEngraving(job, ws).size(), 1u);
}

TEST_F(TextEngraving, MachineZRetractOnlyOnce) {
    ws.InitialHeight = 1;
    const Path p = run("HI");
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(shapeOf(p[0]), kRetract);
    EXPECT_EQ(
        std::count_if(p.begin(), p.end(), [](const PathElem& e) { return shapeOf(e) == kRetract; }),
        1);
}

// The start of the baseline (glyph origin of the first character) for each
// alignment; text "ABC" of height 10: s = 0.25, w = 15, H = 10, reference
// point (100, 50).
TEST_F(TextEngraving, AlignmentAndRotationPlaceTheStart) {
    const struct {
        const char* name;
        int alignment;
        double rotate, x, y;
    } kCases[] = {
        {"LowerRgt", 0, 0, 85, 50},
        {"UpperLft", 1, 0, 100, 40},
        {"UpperRgt", 2, 0, 85, 40},
        {"Center", 3, 0, 92.5, 45},
        {"other value: left end of the baseline", 4, 0, 100, 50},
        {"negative value: left end of the baseline", -1, 0, 100, 50},
        {"Center turned 90", 3, 90, 105, 42.5}, // (x0 + H/2, y0 - w/2)
        {"LowerRgt turned 90", 0, 90, 100, 35},
        {"UpperLft turned 180", 1, 180, 100, 60},
        {"UpperRgt turned -90", 2, -90, 90, 65},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        rec.CenterX = 100;
        rec.CenterY = 50;
        rec.FntHeight = 10;
        rec.Alignment = c.alignment;
        rec.Rotate = c.rotate;
        double sx = 0, sy = 0;
        textStart(rec, 3, sx, sy);
        EXPECT_NEAR(sx, c.x, 1e-9);
        EXPECT_NEAR(sy, c.y, 1e-9);

        // The path reaches the first point of 'A', (3, 8) * s turned about
        // that start; every later character sits one advance further along
        // the turned baseline and is turned about its own origin.
        const Path p = run("ABC");
        ASSERT_GE(p.size(), 2u);
        const double t = c.rotate * kDegToRad, ct = std::cos(t), st = std::sin(t);
        auto at = [&](int i, double gx, double gy, double& x, double& y) {
            const double u = 5.0 * i + gx * 0.25, v = gy * 0.25;
            x = c.x + u * ct - v * st;
            y = c.y + u * st + v * ct;
        };
        double x = 0, y = 0;
        at(0, 3, 8, x, y);
        EXPECT_EQ(shapeOf(p[1]), kRapidXY);
        EXPECT_NEAR(p[1].pnt.posX, x, 1e-9);
        EXPECT_NEAR(p[1].pnt.posY, y, 1e-9);
        const std::vector<PntList> g = placeTextGlyphs(rec, "ABC");
        ASSERT_EQ(g.size(), 3u);
        const PntList c0 = glyphOf('C');
        at(2, c0[0].posX, c0[0].posY, x, y);
        EXPECT_NEAR(g[2][0].posX, x, 1e-9);
        EXPECT_NEAR(g[2][0].posY, y, 1e-9);
    }
}

TEST_F(TextEngraving, ArcsAreScaledAndKeepTheirDirection) {
    rec.FntHeight = 20; // s = 0.5
    rec.Rotate = 90;
    rec.CenterX = 10;
    const std::vector<PntList> g = placeTextGlyphs(rec, "O");
    ASSERT_EQ(g.size(), 1u);
    const PntList o = glyphOf('O');
    ASSERT_EQ(g[0].size(), o.size());
    for (std::size_t k = 0; k < o.size(); ++k) {
        EXPECT_EQ(g[0][k].pntType, o[k].pntType);
        EXPECT_DOUBLE_EQ(g[0][k].radius, o[k].radius * 0.5);
        // Turned a quarter: (x, y) -> (-y, x), then moved by (10, 0).
        EXPECT_NEAR(g[0][k].posX, 10 - o[k].posY * 0.5, 1e-9);
        EXPECT_NEAR(g[0][k].posY, o[k].posX * 0.5, 1e-9);
    }
}

// Characters without strokes keep their advance and count in the width:
// the space, control characters and anything beyond ASCII (one character
// per UTF-8 sequence, however many bytes it takes).
TEST_F(TextEngraving, CharactersWithoutStrokesOnlyAdvance) {
    const struct {
        const char* name;
        std::string text;
        std::vector<int> aAt; // character index of every 'A'
    } kCases[] = {
        {"space", "A A", {0, 2}},
        {"tab", "A\tA", {0, 2}},
        {"two-byte UTF-8",
         "A\xC3\xA9"
         "A",
         {0, 2}},
        {"three-byte UTF-8",
         "\xE2\x82\xAC"
         "AA",
         {1, 2}},
        {"stray continuation byte",
         "A\x80"
         "A",
         {0, 2}},
        {"cut-short sequence", "A\xE2\x82", {0}},
    };
    rec.Alignment = 0; // LowerRgt: the start moves back by the whole width
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::size_t n = textCodes(c.text).size();
        const std::vector<PntList> g = placeTextGlyphs(rec, c.text);
        ASSERT_EQ(g.size(), c.aAt.size());
        for (std::size_t i = 0; i < g.size(); ++i) {
            EXPECT_NEAR(g[i][0].posX, 3 + 20.0 * c.aAt[i] - 20.0 * n, 1e-9);
            EXPECT_NEAR(g[i][0].posY, 8, 1e-9);
        }
    }
    EXPECT_EQ(textCodes("A\xC3\xA9").size(), 2u);
    EXPECT_EQ(textCodes("A\xC3\xA9")[1], 0xE9);
}

// Over the whole font: the tool only moves rapidly in X/Y when it is up,
// only cuts when it is down at the engraving depth, and every stroke starts
// where the rapid left the tool.
TEST_F(TextEngraving, NoRapidAtDepthAndNoCutInTheAir) {
    std::string all;
    for (int c = kFirstGlyphCode; c <= kLastGlyphCode; ++c)
        all += static_cast<char>(c);
    rec.Rotate = 30;
    rec.CenterX = -12;
    rec.FntHeight = 7;
    const Path p = run(all);
    bool down = false;
    double x = 0, y = 0;
    std::size_t plunges = 0, cuts = 0;
    for (std::size_t i = 1; i < p.size(); ++i) {
        SCOPED_TRACE("element " + std::to_string(i));
        const PathElem& e = p[i];
        switch (shapeOf(e)) {
        case kRapidZ:
            EXPECT_EQ(e.z, 5);
            down = false;
            break;
        case kRapidXY:
            ASSERT_FALSE(down) << "rapid move at cutting depth";
            x = e.pnt.posX, y = e.pnt.posY;
            EXPECT_EQ(shapeOf(p[i + 1]), kPlunge);
            break;
        case kPlunge:
            EXPECT_DOUBLE_EQ(e.z, -0.2);
            EXPECT_EQ(e.feed, 80);
            down = true;
            ++plunges;
            // The stroke begins with a zero-length cut where the tool stands.
            ASSERT_EQ(shapeOf(p[i + 1]), kCut);
            EXPECT_EQ(p[i + 1].pnt.pntType, kPntInit);
            EXPECT_TRUE(pointsEqual(p[i + 1].pnt.posX, p[i + 1].pnt.posY, x, y));
            break;
        case kCut:
            ASSERT_TRUE(down) << "cut above the part";
            EXPECT_EQ(e.feed, 300);
            ++cuts;
            break;
        case kRetract:
            ADD_FAILURE() << "machine-Z retract inside the path";
        }
    }
    EXPECT_FALSE(down);
    EXPECT_EQ(shapeOf(p.back()), kRapidZ);
    std::size_t points = 0, strokes = 0;
    for (const PntList& g : strokeFont()) {
        points += g.size();
        strokes += static_cast<std::size_t>(std::count_if(
            g.begin(), g.end(), [](const CntrPnt& q) { return q.pntType == kPntInit; }));
    }
    EXPECT_EQ(cuts, points);
    EXPECT_EQ(plunges, strokes);
}

TEST_F(TextEngraving, PositiveFeedBelowOneIsNotPrintedAsZero) {
    rec.Feedrate = 0.6;
    rec.ZDirFeed = 0.3;
    const Path p = run("L");
    ASSERT_GE(p.size(), 4u);
    EXPECT_EQ(p[2].feed, 1); // plunge
    EXPECT_EQ(p[3].feed, 1); // first cut
}

} // namespace
} // namespace pralvex
