/*
 * Tests the side files that hold an object's contour points (".CNTR") and its engraving text
 * (".STR"), and the number formatting they use. sideFileBase gives a file's base name from kind
 * and object number. cntrPntToLine and lineToCntrPnt turn one point into one text line and back.
 * saveCntrFile/loadCntrFile and saveStrFile/loadStrFile write and read whole files inside a given
 * directory. The tests pin the exact bytes written, lenient parsing of bad lines, CRLF and LF
 * endings, empty, missing and binary files, and the Latin-1 and 40-character rules for text.
 */
#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "model/atomicfile.h"
#include "model/numfmt.h"
#include "model/sidefiles.h"

#include "testutil.h"

using namespace pralvex;
namespace fs = std::filesystem;

namespace {

using testutil::TempDir;

using testutil::slurp;

// Builds a point with only the five fields a CNTR line carries; every other field is left as
// CntrPnt's own construction sets it, which the round-trip test uses to see what is dropped.
CntrPnt pnt(double x, double y, int type, double r, int mode) {
    CntrPnt p;
    p.posX = x;
    p.posY = y;
    p.pntType = type;
    p.radius = r;
    p.vecMode = mode;
    return p;
}

} // namespace

TEST(SideFiles, BaseNames) {
    // An island object has two contour files: the default third argument picks the outer "CDOut"
    // name, true the inner "CDIn" one.
    EXPECT_EQ(sideFileBase(kContourPocket, 1), "CP1");
    EXPECT_EQ(sideFileBase(kContourIsland, 2), "CDOut2");
    EXPECT_EQ(sideFileBase(kContourIsland, 2, true), "CDIn2");
    EXPECT_EQ(sideFileBase(kIrregularDrilling, 3), "IDr3");
    EXPECT_EQ(sideFileBase(kIrregularTapping, 4), "ITp4");
    EXPECT_EQ(sideFileBase(kContourSide, 1), "CS1");
    EXPECT_EQ(sideFileBase(kContourEngraving, 1), "CC1");
    EXPECT_EQ(sideFileBase(kTextEngraving, 1), "SC1");
    // An empty name means no side file: kRectPocket has none, and object numbers 0 and 5 are
    // refused while 1 to 4 are accepted.
    EXPECT_EQ(sideFileBase(kRectPocket, 1), "");
    EXPECT_EQ(sideFileBase(kContourPocket, 0), "");
    EXPECT_EQ(sideFileBase(kContourPocket, 5), "");
}

TEST(SideFiles, LineLayout) {
    // Each line is X, Y, type, radius and mode, separated by single blanks and ending in a blank;
    // reals always carry four decimals.
    EXPECT_EQ(cntrPntToLine(pnt(0, 0, 0, 0, 0)), "0.0000 0.0000 0 0.0000 0 ");
    EXPECT_EQ(cntrPntToLine(pnt(10, 0, 1, 0, 0)), "10.0000 0.0000 1 0.0000 0 ");
    EXPECT_EQ(cntrPntToLine(pnt(10, 10, 2, 5, 1)), "10.0000 10.0000 2 5.0000 1 ");
    // Reals are rounded to four places: -1.23456 gives -1.2346 and 2.00006 gives 2.0001.
    EXPECT_EQ(cntrPntToLine(pnt(-1.23456, 2.00006, 3, 0.5, 3)), "-1.2346 2.0001 3 0.5000 3 ");
}

TEST(SideFiles, LenientLineParsing) {
    // Bad pieces become zero instead of failing the line. A piece is read by its numeric prefix
    // ("12abc" gives 12). Text for nan or inf gives 0, and so does a value out of range: "1e400"
    // gives 0, while "1e308" survives. An oversized integer such as 99999999999 also gives 0. The
    // line is split at every single blank, so "1  2 3 4 " gives the pieces "1", "", "2", "3", "4";
    // Y takes the empty piece as 0 and the later fields shift by one.
    const struct {
        const char* name;
        const char* line;
        double x, y, r;
        int type, mode;
    } rows[] = {
        {"written layout", "10.0000 10.0000 2 5.0000 1 ", 10, 10, 5, 2, 1},
        {"no trailing blank", "1.5 -2.5 3 4.25 2", 1.5, -2.5, 4.25, 3, 2},
        {"missing pieces", "7.0 8.0", 7, 8, 0, 0, 0},
        {"empty line", "", 0, 0, 0, 0, 0},
        {"junk", "abc def ghi jkl mno ", 0, 0, 0, 0, 0},
        {"numeric prefix", "12abc 3x 1z 2.5q 1", 12, 3, 2.5, 1, 1},
        {"nan and inf text", "nan inf 1 -inf 0 ", 0, 0, 0, 1, 0},
        {"huge numbers", "1e400 -1e400 99999999999 1e308 2 ", 0, 0, 1e308, 0, 2},
        {"double blank gives an empty piece", "1  2 3 4 ", 1, 0, 3, 2, 4},
        {"extra pieces ignored", "1 2 1 0 0 9 9 9", 1, 2, 0, 1, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CntrPnt p = lineToCntrPnt(row.line);
        EXPECT_DOUBLE_EQ(p.posX, row.x);
        EXPECT_DOUBLE_EQ(p.posY, row.y);
        EXPECT_DOUBLE_EQ(p.radius, row.r);
        EXPECT_EQ(p.pntType, row.type);
        EXPECT_EQ(p.vecMode, row.mode);
        // A line carries no point or source number, so both come back zero for every row.
        EXPECT_EQ(p.pntNo, 0);
        EXPECT_EQ(p.srcNo, 0);
    }
}

TEST(SideFiles, CntrRoundTripWithCrLfAndLf) {
    TempDir dir;
    PntList list = {pnt(0, 0, 0, 0, 0), pnt(10.00004, 0, 1, 0, 0), pnt(10, 10, 2, 5.123456, 1)};
    // pntNo and inputA get values the file has no place for; the loaded list shows they are not
    // kept.
    list[1].pntNo = 1;
    list[1].inputA = 99;
    ASSERT_TRUE(saveCntrFile("CP1", list, dir.path));
    const std::string bytes = slurp(dir.path / "CP1.CNTR");
    // Lines end in CRLF; 10.00004 is written as 10.0000 and 5.123456 as 5.1235, so the loaded
    // values are the rounded ones.
    EXPECT_EQ(bytes, "0.0000 0.0000 0 0.0000 0 \r\n10.0000 0.0000 1 0.0000 0 \r\n"
                     "10.0000 10.0000 2 5.1235 1 \r\n");
    PntList back;
    ASSERT_TRUE(loadCntrFile("CP1", back, dir.path));
    ASSERT_EQ(back.size(), 3u);
    EXPECT_DOUBLE_EQ(back[1].posX, 10.0);
    EXPECT_DOUBLE_EQ(back[2].radius, 5.1235);
    EXPECT_EQ(back[2].pntType, 2);
    EXPECT_EQ(back[2].vecMode, 1);
    EXPECT_EQ(back[1].pntNo, 0);
    EXPECT_EQ(back[1].inputA, 0);

    // Unix line ends load alike.
    std::string unix = bytes;
    // Removes every CR so the same content is stored with bare LF endings.
    for (std::size_t at; (at = unix.find("\r\n")) != std::string::npos;)
        unix.erase(at, 1);
    std::ofstream(dir.path / "CP2.CNTR", std::ios::binary) << unix;
    PntList fromUnix;
    ASSERT_TRUE(loadCntrFile("CP2", fromUnix, dir.path));
    ASSERT_EQ(fromUnix.size(), 3u);
    EXPECT_DOUBLE_EQ(fromUnix[2].radius, 5.1235);
}

TEST(SideFiles, EmptyAndMissingFiles) {
    TempDir dir;
    // Saving an empty list writes an empty file; loading that file succeeds and clears the list it
    // is given.
    ASSERT_TRUE(saveCntrFile("CS1", {}, dir.path));
    EXPECT_EQ(slurp(dir.path / "CS1.CNTR"), "");
    PntList list = {pnt(1, 2, 0, 0, 0)};
    ASSERT_TRUE(loadCntrFile("CS1", list, dir.path));
    EXPECT_TRUE(list.empty());
    // A missing file keeps what is in memory.
    list = {pnt(1, 2, 0, 0, 0)};
    // Unlike the empty file above, a missing file makes the load return false, and the list is not
    // touched.
    EXPECT_FALSE(loadCntrFile("CS2", list, dir.path));
    ASSERT_EQ(list.size(), 1u);
    std::string text = "kept";
    EXPECT_FALSE(loadStrFile("SC3", text, dir.path));
    EXPECT_EQ(text, "kept");
}

TEST(SideFiles, BinaryJunkLoadsWithoutHarm) {
    TempDir dir;
    std::string junk;
    for (int i = 0; i < 4096; ++i)
        junk += static_cast<char>((i * 7919) & 0xff);
    std::ofstream(dir.path / "CC1.CNTR", std::ios::binary) << junk;
    PntList list;
    ASSERT_TRUE(loadCntrFile("CC1", list, dir.path));
    for (const CntrPnt& p : list) {
        EXPECT_TRUE(std::isfinite(p.posX));
        EXPECT_TRUE(std::isfinite(p.posY));
        EXPECT_TRUE(std::isfinite(p.radius));
    }
}

TEST(SideFiles, TextFiles) {
    TempDir dir;
    ASSERT_TRUE(saveStrFile("SC1", "PRALVEX 1-2", dir.path));
    // The text is written as one line ending in CRLF.
    EXPECT_EQ(slurp(dir.path / "SC1.STR"), "PRALVEX 1-2\r\n");
    std::string text;
    ASSERT_TRUE(loadStrFile("SC1", text, dir.path));
    EXPECT_EQ(text, "PRALVEX 1-2");

    // Several lines are joined without a separator.
    std::ofstream(dir.path / "SC2.STR", std::ios::binary) << "AB\r\nCD\nEF";
    ASSERT_TRUE(loadStrFile("SC2", text, dir.path));
    EXPECT_EQ(text, "ABCDEF");

    // Outside Latin-1 becomes "?"; Latin-1 survives as UTF-8 in memory.
    ASSERT_TRUE(saveStrFile("SC3", "\xC3\xA9 \xE4\xB8\xAD", dir.path));
    // The two-byte UTF-8 e-acute is stored as its single Latin-1 byte; the three-byte character
    // has no Latin-1 form and is written as "?". Reading converts the byte back to UTF-8.
    EXPECT_EQ(slurp(dir.path / "SC3.STR"), "\xE9 ?\r\n");
    ASSERT_TRUE(loadStrFile("SC3", text, dir.path));
    EXPECT_EQ(text, "\xC3\xA9 ?");

    // No more than the editor's 40 characters are read, counted in
    // characters (the Latin-1 e-acute is two bytes in memory), however long
    // the file and however it is split into lines.
    std::ofstream(dir.path / "SC4.STR", std::ios::binary) << std::string(30, 'A') << "\r\n"
                                                          << std::string(9, 'B') << "\xE9"
                                                          << "CD\r\n"
                                                          << std::string(1000000, 'Z');
    // 30 A's, 9 B's and the e-acute make exactly 40 characters, so "CD" and the million Z's are
    // cut off; line breaks are dropped before the count.
    ASSERT_TRUE(loadStrFile("SC4", text, dir.path));
    EXPECT_EQ(text, std::string(30, 'A') + std::string(9, 'B') + "\xC3\xA9");
    // Exactly 40 characters pass engravingTextFromFile unchanged, the top edge of the limit.
    EXPECT_EQ(engravingTextFromFile(std::string(40, 'Q')), std::string(40, 'Q'));
}

TEST(NumberText, FixedAndGeneralForms) {
    EXPECT_EQ(formatFixed(1.23456, 3), "1.235");
    // -0.0001 rounds to zero at three places and is shown without a minus sign, while -0.0006
    // rounds away from zero and keeps its sign.
    EXPECT_EQ(formatFixed(-0.0001, 3), "0.000");
    EXPECT_EQ(formatFixed(-0.0006, 3), "-0.001");
    // Not a number is refused, never turned into a zero nobody gave.
    EXPECT_EQ(formatFixed(std::nan(""), 4), "");
    std::string s = "X";
    // On infinity appendFixed reports failure and leaves the string as it was.
    EXPECT_FALSE(appendFixed(s, std::numeric_limits<double>::infinity(), 3));
    EXPECT_EQ(s, "X");
    EXPECT_TRUE(appendFixed(s, 2.5, 3));
    EXPECT_EQ(s, "X2.500");
    // 1e300 is printed in full: 301 integer digits, the point and four decimals.
    EXPECT_EQ(formatFixed(1e300, 4).size(), 301u + 5u);
    EXPECT_EQ(formatG(100.0), "100");
    EXPECT_EQ(formatG(0.5), "0.5");
    // formatG keeps six significant digits and switches to exponent form when the integer part
    // needs more, as printf's %g does.
    EXPECT_EQ(formatG(1234567.0), "1.23457e+06");
    EXPECT_EQ(formatG(12.3456789), "12.3457");
    double v = 0;
    EXPECT_TRUE(parseReal(" 2.5 ", v));
    EXPECT_EQ(v, 2.5);
    // parseReal accepts blanks around the number but refuses trailing junk, "nan" and empty text.
    EXPECT_FALSE(parseReal("2.5x", v));
    EXPECT_FALSE(parseReal("nan", v));
    EXPECT_FALSE(parseReal("", v));
}
