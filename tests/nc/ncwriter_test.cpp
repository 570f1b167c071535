// The block writer against the layout a controller reads: modal words,
// feeds, canned cycles, the machine-Z retract and the unit decimals.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "nc/ncwriter.h"
#include "path/frame.h"
#include "path/holes.h"

namespace pralvex {
namespace {

using Lines = std::vector<std::string>;

// Builds a canned-cycle hole at (x, y) with fixed Z -5, R plane 0, dwell 2 and peck 1.5, so the
// expected cycle blocks can spell out Z-5.000 R0.000, P2.000 and Q1.500. The type picks the cycle:
// 0 gives G82 with P, 1 gives G73 with Q, 2 gives G83 with Q, 3 and 5 give G74, and 4 and 6 give
// G84, where 5 and 6 add Q to P.
PathElem cycleAt(double x, double y, int type, int feed = 100) {
    PathElem e;
    e.pnt = cntrPnt(x, y);
    e.words = kWordCycle;
    e.cycleType = type;
    e.z = -5;
    e.rPlane = 0;
    e.dwell = 2;
    e.peck = 1.5;
    e.feed = feed;
    return e;
}

// A path with no elements yields no lines at all, not even a unit or end block, in both metric and
// inch.
TEST(NcWriter, EmptyPathGivesNoLines) {
    EXPECT_TRUE(formatNcBlocks(Path{}, false).empty());
    EXPECT_TRUE(formatNcBlocks(Path{}, true).empty());
}

// The first hole writes the cycle definition (Z, R, P, K0, F) followed by its own position, and
// the second hole writes only its position. The closing rapidZ has to repeat G00 because the cycle
// elements in between are not rapids.
TEST(NcWriter, DrillingLineOfTwoHoles) {
    Path p = {rapidZ(5), rapidXY(10, 0), cycleAt(10, 0, 0), cycleAt(20, 0, 0), rapidZ(5)};
    // Elements 2 and 3 are the two holes, and setting their dwell to 0 makes the cycle block print
    // P0.000 instead of P2.000.
    for (auto i : {2, 3})
        p[i].dwell = 0;
    // Motion blocks end with a trailing space, while hole position lines written after a cycle
    // definition have none.
    const Lines expected = {
        "G00 Z5.000 ",    "X10.000 Y0.000 ", "G82 Z-5.000 R0.000 P0.000 K0 F100",
        "x10.000 Y0.000", "x20.000 Y0.000",  "G00 Z5.000 ",
    };
    EXPECT_EQ(formatNcBlocks(p, false), expected);
}

// Each row: a short path and the exact lines it must give.
struct WriterCase {
    // Used with SCOPED_TRACE so that a failing row reports which case broke.
    const char* name;
    // Selects inch output, which prints four decimals instead of the three used for millimetres.
    bool inch;
    Path path;
    Lines lines;
};

std::vector<WriterCase> writerCases() {
    // A plunge that also carries the X/Y bits and the point (1, 2), so the row can show that the Z
    // bit still selects G01.
    PathElem plungeXY = plunge(-3, 80);
    plungeXY.words = kWordXY | kWordZ;
    plungeXY.pnt = cntrPnt(1, 2);
    PathElem retractInch = machineZRetract(250);
    // Point type 7 matches no motion kind, so the writer prints the X, Y and F words without any G
    // word.
    PathElem badType = cut(cntrPnt(1, 1, 7), 100);
    // Cycle type 9 matches no cycle, so there is neither a motion word nor a cycle definition,
    // only F and the position line.
    PathElem badCycle = cycleAt(0, 0, 9);
    // Each row checks the modal rules: a G word or F appears only when it differs from the block
    // before, and an arc reprints its R on every block.
    return {
        {"same kind and feed twice: only end points",
         false,
         {cut(cntrPnt(1, 2), 100), cut(cntrPnt(3, 4), 100)},
         {"G01 X1.000 Y2.000 F100", "X3.000 Y4.000 "}},
        {"feed change alone repeats F",
         false,
         {cut(cntrPnt(1, 2), 100), cut(cntrPnt(3, 4), 50)},
         {"G01 X1.000 Y2.000 F100", "X3.000 Y4.000 F50"}},
        {"rapid between feed moves: G00 without F, then G01 and F again",
         false,
         {cut(cntrPnt(1, 2), 100), rapidZ(5), rapidXY(0, 0), cut(cntrPnt(3, 4), 100)},
         {"G01 X1.000 Y2.000 F100", "G00 Z5.000 ", "X0.000 Y0.000 ", "G01 X3.000 Y4.000 F100"}},
        {"plunge: the Z bit forces G01 even with X/Y bits",
         false,
         {plungeXY},
         {"G01 X1.000 Y2.000 Z-3.000 F80"}},
        {"arc with cycleType 0: end point and R",
         false,
         {cut(cntrPnt(10, 0, kPntCW, 5), 100), cut(cntrPnt(0, 0, kPntCCW, 5), 100)},
         {"G02 X10.000 Y0.000 R5.000 F100", "G03 X0.000 Y0.000 R5.000 "}},
        {"full circle: centre-offset form I J K, no X Y R",
         false,
         {fullCircleCut(cntrPnt(-5, 0, kPntCCW, 5), cntrPnt(5, 0, kPntCCW, 5), 120)},
         {"G03 I-5.000 J0.000 K0.000 F120"}},
        {"machine-Z retract in inch: three controller lines, no F",
         true,
         {retractInch},
         {"G49\nG53 Z0.0000\nG43"}},
        {"machine-Z retract is never made modal",
         false,
         {machineZRetract(10), machineZRetract(10)},
         {"G49\nG53 Z0.000\nG43", "G49\nG53 Z0.000\nG43"}},
        {"metric three decimals", false, {cut(cntrPnt(1.5, -2), 100)}, {"G01 X1.500 Y-2.000 F100"}},
        {"inch four decimals", true, {cut(cntrPnt(1.5, -2), 100)}, {"G01 X1.5000 Y-2.0000 F100"}},
        {"peck drilling G73: Z R Q",
         false,
         {cycleAt(1, 2, 1)},
         {"G73 Z-5.000 R0.000 Q1.500 K0 F100", "x1.000 Y2.000"}},
        {"peck drilling with retract G83: Z R Q",
         false,
         {cycleAt(1, 2, 2)},
         {"G83 Z-5.000 R0.000 Q1.500 K0 F100", "x1.000 Y2.000"}},
        {"left tapping G74: Z R P",
         false,
         {cycleAt(1, 2, 3)},
         {"G74 Z-5.000 R0.000 P2.000 K0 F100", "x1.000 Y2.000"}},
        {"right tapping G84: Z R P",
         true,
         {cycleAt(1, 2, 4)},
         {"G84 Z-5.0000 R0.0000 P2.0000 K0 F100", "x1.0000 Y2.0000"}},
        {"peck left tapping G74: Z R P Q",
         false,
         {cycleAt(1, 2, 5)},
         {"G74 Z-5.000 R0.000 P2.000 Q1.500 K0 F100", "x1.000 Y2.000"}},
        {"peck right tapping G84: Z R P Q",
         false,
         {cycleAt(1, 2, 6)},
         {"G84 Z-5.000 R0.000 P2.000 Q1.500 K0 F100", "x1.000 Y2.000"}},
        {"later holes: position, F only when it changes",
         false,
         {cycleAt(1, 2, 0), cycleAt(3, 4, 0), cycleAt(5, 6, 0, 60)},
         {"G82 Z-5.000 R0.000 P2.000 K0 F100", "x1.000 Y2.000", "x3.000 Y4.000",
          "x5.000 Y6.000F60"}},
        {"arc below the smallest radius: a straight move to its end",
         false,
         {cut(cntrPnt(0, 0), 100), cut(cntrPnt(0.001, 0.001, kPntCW, 0.001), 100),
          cut(cntrPnt(4, 0.001, kPntCCW, 2), 100)},
         {"G01 X0.000 Y0.000 F100", "X0.001 Y0.001 ", "G03 X4.000 Y0.001 R2.000 "}},
        {"arc that ends where it starts, as printed: left out",
         false,
         {cut(cntrPnt(28.985, -10.28), 100), cut(cntrPnt(28.9851, -10.2801, kPntCW, 3), 100),
          cut(cntrPnt(30, 0), 100)},
         {"G01 X28.985 Y-10.280 F100", "X30.000 Y0.000 "}},
        {"whole circle below the smallest radius: left out",
         false,
         {cut(cntrPnt(0.001, 0), 100),
          fullCircleCut(cntrPnt(-0.001, 0, kPntCW, 0.001), cntrPnt(0.001, 0, kPntCW, 0.001), 100),
          cut(cntrPnt(2, 0), 100)},
         {"G01 X0.001 Y0.000 F100", "X2.000 Y0.000 "}},
        {"inch: the smallest arc is written",
         true,
         {cut(cntrPnt(0, 0), 100), cut(cntrPnt(0.0004, 0, kPntCCW, 0.0002), 100),
          fullCircleCut(cntrPnt(-0.0006, 0, kPntCCW, 0.0005), cntrPnt(0.0004, 0, kPntCCW, 0.0005),
                        100)},
         {"G01 X0.0000 Y0.0000 F100", "G03 X0.0004 Y0.0000 R0.0002 ", "I-0.0005 J0.0000 K0.0000 "}},
        {"unknown point type: no motion word", false, {badType}, {"X1.000 Y1.000 F100"}},
        {"unknown cycle type: no motion word and no cycle block",
         false,
         {badCycle},
         {"F100", "x0.000 Y0.000"}},
    };
}

// Every row runs in one test, and the trace names the row whose lines differ.
TEST(NcWriter, Cases) {
    for (const WriterCase& c : writerCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatNcBlocks(c.path, c.inch), c.lines);
    }
}

// When exactFeed is set, F is printed with the unit's decimals instead of the integer feed, so the
// pitch 1.5 becomes F1.500 in metric and 0.05 becomes F0.0500 in inch.
TEST(NcWriter, TappingPitchIsPrintedExactly) {
    PathElem metric = cycleAt(0, 0, 4, 1);
    metric.exactFeed = 1.5;
    EXPECT_EQ(formatNcBlocks(Path{metric}, false)[0], "G84 Z-5.000 R0.000 P2.000 K0 F1.500");
    PathElem inch = cycleAt(0, 0, 6, 0);
    inch.exactFeed = 0.05;
    EXPECT_EQ(formatNcBlocks(Path{inch}, true)[0],
              "G84 Z-5.0000 R0.0000 P2.0000 Q1.5000 K0 F0.0500");
    // Same pitch on the next hole: no F; another pitch: F again.
    PathElem next = metric;
    // Copies of the first hole carry the same pitch unless changed, so `next` prints no F and
    // `other`, at 1.25, does.
    PathElem other = metric;
    other.exactFeed = 1.25;
    const Lines lines = formatNcBlocks(Path{metric, next, other}, false);
    // Four lines: one cycle block and three hole positions.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "x0.000 Y0.000");
    // A changed pitch on a later hole is appended directly to its position line, with no space
    // before F.
    EXPECT_EQ(lines[3], "x0.000 Y0.000F1.250");
}

TEST(NcWriter, MotionWordIndex) {
    // A clockwise arc with the Z bit added; its expected index 1 shows that the Z bit outranks the
    // arc type.
    PathElem xyz = cut(cntrPnt(0, 0, kPntCW, 1), 1);
    xyz.words |= kWordZ;
    // A default element has no word bits, and the row expects index 0, the same as a rapid.
    PathElem empty;
    HoleCycle pastAByte;
    pastAByte.cycleType = 260;
    // Indices: 0 G00, 1 G01, 2 G02, 3 G03, 4 to 8 the cycles, 9 the machine-Z retract, and -1 for
    // anything unknown. Cycles 5 and 6 reuse 7 and 8 because peck tapping shares G74 and G84 with
    // plain tapping.
    const struct {
        const char* name;
        PathElem e;
        int index;
    } rows[] = {
        {"rapid wins over everything", rapidXY(1, 1), 0},
        {"Z bit before X/Y", xyz, 1},
        {"line", cut(cntrPnt(0, 0, kPntLine), 1), 1},
        {"init point counts as line", cut(cntrPnt(0, 0, kPntInit), 1), 1},
        {"clockwise", cut(cntrPnt(0, 0, kPntCW, 1), 1), 2},
        {"counter-clockwise", cut(cntrPnt(0, 0, kPntCCW, 1), 1), 3},
        {"cycle 0", cycleAt(0, 0, 0), 4},
        {"cycle 1", cycleAt(0, 0, 1), 5},
        {"cycle 2", cycleAt(0, 0, 2), 6},
        {"cycle 3", cycleAt(0, 0, 3), 7},
        {"cycle 4", cycleAt(0, 0, 4), 8},
        {"cycle 5", cycleAt(0, 0, 5), 7},
        {"cycle 6", cycleAt(0, 0, 6), 8},
        {"machine-Z retract", machineZRetract(0), 9},
        {"no word bits", empty, 0},
        {"bad point type", cut(cntrPnt(0, 0, 4), 1), -1},
        {"bad cycle type", cycleAt(0, 0, -1), -1},
        // Type codes are kept in a byte: one past it stays outside every
        // code instead of wrapping round to 2 (clockwise) or 4 (tapping).
        {"point type past a byte", cut(cntrPnt(0, 0, 258), 1), -1},
        {"cycle type past a byte", holeCycleElement(cntrPnt(0, 0), pastAByte), -1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(gWordIndex(r.e), r.index);
    }
    // Index 9 maps to the first two controller lines of the retract, and -1 maps to an empty word.
    EXPECT_EQ(motionWord(9), "G49\nG53 ");
    EXPECT_EQ(motionWord(-1), "");
}

TEST(NcWriter, HugeNumbersStayBoundedAndNaNIsNeverAZero) {
    PathElem e = cut(cntrPnt(1e300, -1e300), 100);
    PathElem n = cut(cntrPnt(std::numeric_limits<double>::quiet_NaN(), 0), 100);
    NcText t;
    EXPECT_TRUE(appendNcBlocks(Path{e}, false, t));
    // An enormous finite value is still written out in full digits, and appendNcBlocks reports the
    // text as usable.
    EXPECT_EQ(t.line(0).substr(0, 6), "G01 X1");
    EXPECT_LT(t.line(0).size(), 700u);
    // The word that is no number is left out and the text reported unfit,
    // never printed as X0.000.
    t.clear();
    EXPECT_FALSE(appendNcBlocks(Path{n}, false, t));
    EXPECT_EQ(t.line(0).find("X0.000"), std::string::npos);
}

// The last guard before any program text: every real word must be finite and
// print within five digits before the point (four in inches).
TEST(NcWriter, UnwritableWords) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    PathElem bigArc = cut(cntrPnt(1, 1, kPntCW, 1e6), 100);
    PathElem circle = cut(cntrPnt(200000, 0, kPntCCW, 5), 100);
    circle.cycleType = 1; // centre-offset form: I J K
    PathElem dwell = cycleAt(0, 0, 0);
    dwell.dwell = 1e6;
    PathElem peckUnused = cycleAt(0, 0, 0);
    peckUnused.peck = 1e9; // a dwell cycle writes no Q
    // Cycle type 1 (G73) does write Q, so the same 1e9 peck that passed unused above is refused
    // here.
    PathElem peck = cycleAt(0, 0, 1);
    peck.peck = 1e9;
    PathElem tap = cycleAt(0, 0, 4);
    // Six digits before the point exceed the metric limit of five, so F is refused even though it
    // is a pitch.
    tap.exactFeed = 123456;
    PathElem retract = machineZRetract(0);
    // Even though the retract's Z word comes out as Z0.000 in the writer cases, a NaN z still
    // makes the check refuse Z.
    retract.z = nan;
    const struct {
        const char* name;
        bool inch;
        Path path;
        char word;
    } rows[] = {
        {"metric limit", false, {cut(cntrPnt(99999.999, -99999.999), 1)}, '\0'},
        {"metric limit rounds back", false, {cut(cntrPnt(99999.9994, 0), 1)}, '\0'},
        {"metric beyond", false, {cut(cntrPnt(99999.9996, 0), 1)}, 'X'},
        {"inch limit", true, {cut(cntrPnt(0, -9999.9999), 1)}, '\0'},
        {"inch beyond", true, {cut(cntrPnt(0, 10000), 1)}, 'Y'},
        {"NaN", false, {rapidXY(0, nan)}, 'Y'},
        {"arc radius", false, {bigArc}, 'R'},
        {"circle centre", false, {circle}, 'I'},
        {"plunge", false, {plunge(-inf, 100)}, 'Z'},
        {"machine-Z retract", false, {retract}, 'Z'},
        {"cycle dwell", false, {dwell}, 'P'},
        {"cycle peck unused", false, {peckUnused}, '\0'},
        {"cycle peck", false, {peck}, 'Q'},
        {"later hole", false, {cycleAt(0, 0, 0), cycleAt(0, 1e6, 0)}, 'Y'},
        {"tapping pitch", false, {tap}, 'F'},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(unwritableWord(r.path, r.inch), r.word);
        // Rows with no bad word must also be accepted by appendNcBlocks, which keeps the check and
        // the writer in agreement.
        if (r.word == '\0') {
            NcText t;
            EXPECT_TRUE(appendNcBlocks(r.path, r.inch, t));
        }
    }
}

// NcText stores one entry per path element, and lines() must match formatNcBlocks exactly.
TEST(NcWriter, BufferFormMatchesLines) {
    Path p = {rapidZ(5), rapidXY(1, 2), plunge(-1, 50), cut(cntrPnt(3, 4), 200),
              machineZRetract(1)};
    NcText t;
    appendNcBlocks(p, false, t);
    EXPECT_EQ(t.lines(), formatNcBlocks(p, false));
    // Five elements give five entries, because the retract's three controller lines stay joined by
    // newlines in a single entry.
    EXPECT_EQ(t.size(), p.size());
    // The plunge comes after two rapids, so it must write G01 and its feed again.
    EXPECT_EQ(t.line(2), "G01 Z-1.000 F50");
}

} // namespace
} // namespace pralvex
