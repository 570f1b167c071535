// Points pasted as text: what each line becomes, and which lines are
// refused instead of being guessed at.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/pointtext.h"

namespace pralvex {
namespace {

// One expected point: coordinates, point type constant and arc radius, all compared exactly.
struct Want {
    double x, y;
    std::int32_t type;
    double radius;
};

// On a refusal the first assertion stops the check and prints the refused line number and text, so
// the rest can assume parsed points. Every parsed point must carry vecMode kAbsCart, whatever the
// separators or arc columns.
void expectPoints(const PointText& got, const std::vector<Want>& want) {
    ASSERT_TRUE(got.ok()) << "line " << got.badLine << ": " << got.badText;
    ASSERT_EQ(got.points.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got.points[i].posX, want[i].x);
        EXPECT_EQ(got.points[i].posY, want[i].y);
        EXPECT_EQ(got.points[i].pntType, want[i].type);
        EXPECT_EQ(got.points[i].radius, want[i].radius);
        EXPECT_EQ(got.points[i].vecMode, kAbsCart);
    }
}

// The rows cover blanks, tabs, commas and semicolons as separators, CR LF and a final break, arc
// directions in either case, and a zero radius column that still yields a line point.
TEST(PointText, ContourLinesOfEveryForm) {
    const struct {
        const char* name;
        const char* text;
        std::vector<Want> want;
    } rows[] = {
        {"blanks",
         "0 0\n50 0\n50 30",
         {{0, 0, kPntLine, 0}, {50, 0, kPntLine, 0}, {50, 30, kPntLine, 0}}},
        {"spreadsheet tabs, CR LF, last break",
         "1.5\t-2.25\r\n-0.001\t99999.999\r\n",
         {{1.5, -2.25, kPntLine, 0}, {-0.001, 99999.999, kPntLine, 0}}},
        {"CSV and semicolons",
         "10,20\n30;40\n 50 , 60 ",
         {{10, 20, kPntLine, 0}, {30, 40, kPntLine, 0}, {50, 60, kPntLine, 0}}},
        {"arcs in either case",
         "10 0 5 CW\n0 10 7.5 ccw",
         {{10, 0, kPntCW, 5}, {0, 10, kPntCCW, 7.5}}},
        {"a radius column of zeros is a line", "3 4 0", {{3, 4, kPntLine, 0}}},
        {"blank lines passed over",
         "\n1 1\n\n   \n2 2\n\n",
         {{1, 1, kPntLine, 0}, {2, 2, kPntLine, 0}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // false asks for contour points rather than holes.
        expectPoints(parsePointText(r.text, false), r.want);
    }
}

// Only the first bad line is reported, counted from 1, and badText is that line without its line
// break, as the CR LF row shows with "3 4 0".
TEST(PointText, RefusesTheFirstLineThatIsNoPoint) {
    const struct {
        const char* name;
        const char* text;
        bool holes;
        int badLine;
        const char* badText;
    } rows[] = {
        {"one value", "1 2\n3\n4 5", false, 2, "3"},
        {"a word", "1 2\nX10 Y20", false, 2, "X10 Y20"},
        {"decimal commas split into four values", "12,5 3,7", false, 1, "12,5 3,7"},
        {"radius without direction", "1 2\n3 4 5", false, 2, "3 4 5"},
        {"direction without radius", "3 4 0 CW", false, 1, "3 4 0 CW"},
        {"negative radius", "3 4 -5 CW", false, 1, "3 4 -5 CW"},
        {"unknown direction", "3 4 5 G2", false, 1, "3 4 5 G2"},
        {"too many values", "1 2 3 CW 5", false, 1, "1 2 3 CW 5"},
        {"beyond the record range", "100000 0", false, 1, "100000 0"},
        {"not a number", "nan 1", false, 1, "nan 1"},
        {"number cut by junk", "1.2.3 4", false, 1, "1.2.3 4"},
        {"a hole has no radius", "1 2\r\n3 4 0\r\n", true, 2, "3 4 0"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const PointText got = parsePointText(r.text, r.holes);
        EXPECT_FALSE(got.ok());
        EXPECT_EQ(got.badLine, r.badLine);
        EXPECT_EQ(got.badText, r.badText);
        // A refusal also drops the points of the valid lines before it.
        EXPECT_TRUE(got.points.empty());
    }
}

TEST(PointText, HolesAndEmptyText) {
    // For holes, lines records the source line of each point with blank lines counted, so "\n5
    // 5\n\n-5 5\n" gives 2 and 4.
    const PointText holes = parsePointText("\n5 5\n\n-5 5\n", true);
    expectPoints(holes, {{5, 5, kPntLine, 0}, {-5, 5, kPntLine, 0}});
    EXPECT_EQ(holes.lines, (std::vector<int>{2, 4})); // blank lines still count
    // Text made only of breaks and whitespace is accepted with no points, not refused.
    for (const char* empty : {"", "\n", " \r\n\t\n"}) {
        const PointText got = parsePointText(empty, false);
        EXPECT_TRUE(got.ok());
        EXPECT_TRUE(got.points.empty());
    }
}

} // namespace
} // namespace pralvex
