/*
 * Tests for reading and writing the INS project text: how each (kind, object, position) maps to a
 * four-digit line number, the "NNNN value" line format, section headers that carry side files, and
 * full export and import round trips. Most tests build a Workspace with freshWorkspace, either
 * fill record bytes at fixed offsets or set named fields, export with exportInsText, and check the
 * CR LF lines by index. A project's first 39 lines are always nine material lines and 30 schedule
 * lines; object blocks follow them, then sections. Import runs in two forms: importInsTextToMemory
 * fills a SideData, while importInsText writes side files and the state file as one all-or-nothing
 * group.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/atomicfile.h"
#include "model/insfile.h"
#include "model/sidefiles.h"
#include "model/workspace.h"
#include "testutil.h"

using namespace pralvex;
namespace fs = std::filesystem;

namespace {

using testutil::TempDir;

using testutil::slurp;

using testutil::spit;

// Collects the bare file names in `dir` into a set, so whole-directory checks do not depend on
// iteration order.
std::set<std::string> filesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

// Lines of an exported text; every line must end with CR LF.
std::vector<std::string> crlfLines(const std::string& text) {
    // Splits on CR LF only, so a lone LF or CR stays inside a line and fails the comparison that
    // follows. Empty text gives an empty vector.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "last line without CR LF";
        // Stops at the first tail that has no CR LF and records one failure, so a missing
        // terminator is not silently counted as a line.
        if (end == std::string::npos) break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// "%04d %.4f" in the C locale, independent of the code under test.
std::string insLine(int number, double v) {
    // 400 bytes holds "%.4f" of values near 1e300, which prints about 300 integer digits, plus the
    // number and sign.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%04d %.4f", number, v);
    return buf;
}

// Every test starts from a workspace that clearWorkspace has reset, so no earlier test's values
// can leak into an expected line.
std::unique_ptr<Workspace> freshWorkspace() {
    auto ws = std::make_unique<Workspace>();
    clearWorkspace(*ws);
    return ws;
}

// Gives a raw byte view of one record, so fields can be set and compared by their offsets in the F
// tables.
unsigned char* recBytes(Workspace& ws, InsKind kind, int objNo) {
    return static_cast<unsigned char*>(ws.record(kind, objNo));
}

// Material, schedule naming (kind, objNo) at position 1, and `extra` lines.
std::string projectWith(InsKind kind, int objNo, const std::string& extra) {
    std::string s;
    for (int n = 190; n <= 198; ++n)
        s += insLine(n, 0) + "\r\n";
    // The kind goes through insLine's double parameter, so it prints as, e.g., "2.0000".
    for (int p = 0; p < 15; ++p)
        s += insLine(964 + p, p == 0 ? kind : 0) + "\r\n";
    for (int p = 0; p < 15; ++p)
        s += insLine(979 + p, p == 0 ? objNo : 0) + "\r\n";
    return s + extra;
}

} // namespace

// ---- numbering and line layout ---------------------------------------------

TEST(InsNumbering, BlocksAreDisjointAndReservedPositionsCarryNothing) {
    // Block numbers are base + 1000 × object + position: 2518 is the rect pocket base 518 plus
    // 2000 for object 2 and position 0; material has no object part, so position 8 is 190 + 8 =
    // 198.
    EXPECT_EQ(insNumber(kRectPocket, 2, 0), 2518);
    EXPECT_EQ(insNumber(kMaterial, 0, 8), 198);
    EXPECT_EQ(insNumber(kTextEngraving, 4, 14), 4934);
    // Object 0 and 5, a position past the block, and kind 26 all fall outside the table and give
    // -1.
    EXPECT_EQ(insNumber(kRectPocket, 0, 0), -1);
    EXPECT_EQ(insNumber(kRectPocket, 5, 0), -1);
    EXPECT_EQ(insNumber(kRectPocket, 1, 22), -1);
    EXPECT_EQ(insNumber(26, 1, 0), -1);

    // Schedule numbers go into the set first, so a block number that collides with them fails the
    // insert below just like one shared by two blocks.
    std::set<int> seen;
    for (int j = 0; j < kInsSchedCount; ++j)
        seen.insert(kInsSchedBase + j);
    for (InsKind k = 0; k < kKindCount; ++k) {
        InsBlock b = insBlock(k);
        // The last position (the last two of the engraving kinds) is reserved.
        int reserved = k == kMaterial ? 0 : (k == kContourEngraving || k == kTextEngraving) ? 2 : 1;
        for (int j = 0; j < b.count; ++j)
            EXPECT_EQ(insPositionUsed(k, j), j < b.count - reserved)
                << "kind " << k << " pos " << j;
        // Material has a single record; every other kind has objects 1 to 4, and each of their
        // numbers must be new to the set.
        const int lastObj = k == kMaterial ? 1 : 4;
        for (int n = 1; n <= lastObj; ++n)
            for (int j = 0; j < b.count; ++j)
                EXPECT_TRUE(seen.insert(insNumber(k, n, j)).second)
                    << "number " << insNumber(k, n, j) << " used twice";
    }
}

TEST(InsLine, FormatAndParse) {
    // Always four digits, zero-padded, one space and four decimals; the value rounds half away, so
    // -12.34567 becomes -12.3457.
    EXPECT_EQ(formatInsLine(190, 1.0), "0190 1.0000");
    EXPECT_EQ(formatInsLine(2518, -12.34567), "2518 -12.3457");
    // A value that rounds to zero prints without a minus sign.
    EXPECT_EQ(formatInsLine(7, -0.00001), "0007 0.0000");
    // Large unsigned enumeration values print in full, with no exponent.
    EXPECT_EQ(formatInsLine(964, 4294967295.0), "0964 4294967295.0000");

    // Parse cases: a line needs exactly four leading digits and one space; the value is read as
    // far as it parses, and text with no number, NaN, infinity or overflow reads as 0. "0190  "
    // parses, with two blanks, while "0190 " with one blank does not.
    const struct {
        const char* line;
        bool ok;
        int number;
        double value;
    } rows[] = {
        {"0190 1.0000", true, 190, 1.0}, {"9999 -1", true, 9999, -1.0},
        {"0190 2.5xyz", true, 190, 2.5}, {"0190 abc", true, 190, 0.0},
        {"0190 nan", true, 190, 0.0},    {"0190 -inf", true, 190, 0.0},
        {"0190 1e999", true, 190, 0.0},  {"0190 1e300", true, 190, 1e300},
        {"0190  ", true, 190, 0.0},      {"0190 ", false, 0, 0.0},
        {"190 1.0", false, 0, 0.0},      {"01a0 1.0", false, 0, 0.0},
        {"-190 1.0", false, 0, 0.0},     {"", false, 0, 0.0},
    };
    for (const auto& r : rows) {
        // Sentinels show that a rejected line leaves both outputs untouched.
        int number = -7;
        double value = -7;
        EXPECT_EQ(parseInsLine(r.line, number, value), r.ok) << r.line;
        if (!r.ok) {
            EXPECT_EQ(number, -7) << r.line;
            continue;
        }
        EXPECT_EQ(number, r.number) << r.line;
        EXPECT_EQ(value, r.value) << r.line;
    }
}

TEST(InsSection, HeadersAndTargets) {
    // Header numbers end in the object number; for islands a leading 1 marks the inner contour and
    // 2 the outer one, so island 3 gives CNTR_1093 and CNTR_2093.
    EXPECT_EQ(insSectionHeader(kContourPocket, 2), "CNTR_52");
    EXPECT_EQ(insSectionHeader(kContourIsland, 3, true), "CNTR_1093");
    EXPECT_EQ(insSectionHeader(kContourIsland, 3, false), "CNTR_2093");
    EXPECT_EQ(insSectionHeader(kTextEngraving, 1), "STR_251");
    // Kinds without a side file and object numbers past 4 give an empty header.
    EXPECT_EQ(insSectionHeader(kRectPocket, 1), "");
    EXPECT_EQ(insSectionHeader(kContourPocket, 5), "");

    // Reading a header number back: 93, 3093 and 1052 are still accepted, but only 1093 sets
    // `inner`; object 0 or 7, a kind without a side file, or a negative number is invalid.
    const struct {
        long long number;
        bool valid;
        InsKind kind;
        int objNo;
        bool inner;
    } rows[] = {
        {52, true, kContourPocket, 2, false},
        {1093, true, kContourIsland, 3, true},
        {2093, true, kContourIsland, 3, false},
        {93, true, kContourIsland, 3, false},
        {3093, true, kContourIsland, 3, false},
        {1052, true, kContourPocket, 2, false},
        {251, true, kTextEngraving, 1, false},
        {144, true, kIrregularDrilling, 4, false},
        {50, false, 0, 0, false},
        {57, false, 0, 0, false},
        {22, false, 0, 0, false},
        {999, false, 0, 0, false},
        {-1, false, 0, 0, false},
    };
    for (const auto& r : rows) {
        InsSectionTarget t = insSectionTarget(r.number);
        EXPECT_EQ(t.valid, r.valid) << r.number;
        if (!r.valid) continue;
        EXPECT_EQ(t.kind, r.kind) << r.number;
        EXPECT_EQ(t.objNo, r.objNo) << r.number;
        EXPECT_EQ(t.inner, r.inner) << r.number;
    }

    // Blanks or text after the digits do not make a header a side-file line.
    for (const char* line :
         {"CNTR_52", "STR_251", "CNTR_52 ", "CNTR_52\t", "CNTR_52 old", "CNTR_5x"})
        EXPECT_TRUE(isInsHeaderLine(line)) << line;
    // A header must start the line, use upper case and have at least one character after the
    // underscore.
    for (const char* line : {"CNTR_", "STR_ 1", " CNTR_52", "my CNTR_52", "cntr_52"})
        EXPECT_FALSE(isInsHeaderLine(line)) << line;
    for (const char* line :
         {"CNTR_52", "STR_1 ", "CNTR_52  ", "  STR_3x", " ", "x STR_3", "", "STR_"}) {
        // Escaping must make any header-like side line unreadable as a header and must invert
        // exactly, blanks included.
        EXPECT_FALSE(isInsHeaderLine(escapeSideLine(line))) << line;
        EXPECT_EQ(unescapeSideLine(escapeSideLine(line)), line);
    }
    // Escaping adds one leading blank to a line that would otherwise be read as a header; a line
    // that is no header already stays as it is.
    EXPECT_EQ(escapeSideLine("CNTR_52"), " CNTR_52");
    EXPECT_EQ(escapeSideLine("x STR_3"), "x STR_3");
}

// ---- every kind: exact block lines and a lossless round trip ---------------

namespace {

// A record field as the project file carries it, by its offset in the
// record: d real, i integer, t tool, s SpindleDir + 3, e enumeration,
// m drilling HoleMode, h tapping HoleMode (two positions), c CompDir,
// a Alignment, f FntHeight, b the material Shape byte, - reserved position.
struct F {
    // Field kind letter, as listed above.
    char type;
    // Byte offset of the field inside the record.
    int off;
};

// Manufacturing blocks: offsets from the block start.
enum {
    // Offsets inside a milling manufacturing block, each added to the block's start offset in the
    // record.
    mTool = 0,
    mRpm = 4,
    mDir = 8,
    mUpZ = 16,
    mCut = 24,
    mStepD = 32,
    mStepW = 40,
    mFineW = 48,
    mFineD = 56,
    mFeed = 64,
    mZFeed = 72,
    mFineF = 80
};
// Side-milling blocks insert an enumeration at 28 and a real at 32 and push the later fields 8
// bytes further than the `m` layout.
enum {
    sTool = 0,
    sRpm = 4,
    sDir = 8,
    sUpZ = 16,
    sCut = 24,
    sMode = 28,
    sRemW = 32,
    sStepD = 40,
    sStepW = 48,
    sFineW = 56,
    sFineD = 64,
    sFeed = 72,
    sZFeed = 80,
    sFineF = 88
};

// Contour pocket and contour island share this layout: five reals at offsets 0..32, then the
// manufacturing block at B, and a reserved last position.
std::vector<F> contourMill(int B) {
    return {{'d', 0},          {'d', 8},         {'d', 16},         {'d', 24},
            {'d', 32},         {'t', B + mTool}, {'i', B + mRpm},   {'s', B + mDir},
            {'d', B + mUpZ},   {'e', B + mCut},  {'d', B + mStepD}, {'d', B + mFineW},
            {'d', B + mFineD}, {'d', B + mFeed}, {'d', B + mZFeed}, {'d', B + mFineF},
            {'i', B + mStepW}, {'-', 0}};
}

// Each entry lists the fields in file position order; expanded through fileValues, each list's
// length must match insBlock(kind).count, and a tapping mode 'h' counts as two positions.
const struct KindLayout {
    InsKind kind;
    std::vector<F> pos; // in block order
    // Hole fields the kind does not carry: set before export, 0 after import.
    std::vector<F> dropped;
} kLayouts[] = {
    {kMaterial,
     {{'b', 0},
      {'d', 8},
      {'d', 16},
      {'d', 24},
      {'d', 32},
      {'d', 40},
      {'d', 48},
      {'d', 56},
      {'d', 64}},
     {}},
    {kFaceMilling,
     {{'d', 0},
      {'d', 8},
      {'d', 16},
      {'d', 24},
      {'d', 32},
      {'d', 40},
      {'d', 64},
      {'t', 48},
      {'i', 52},
      {'d', 112},
      {'d', 104},
      {'s', 56},
      {'e', 72},
      {'d', 80},
      {'i', 88},
      {'d', 96},
      {'d', 120},
      {'-', 0}},
     {}},
    {kRectPocket,
     {{'d', 0},           {'d', 8},
      {'d', 16},          {'d', 24},
      {'d', 32},          {'d', 40},
      {'d', 72 + mUpZ},   {'t', 72 + mTool},
      {'i', 72 + mRpm},   {'d', 72 + mZFeed},
      {'d', 72 + mStepD}, {'d', 72 + mFineD},
      {'d', 72 + mFineW}, {'d', 72 + mFineF},
      {'d', 72 + mFeed},  {'e', 72 + mCut},
      {'s', 72 + mDir},   {'d', 56},
      {'d', 48},          {'d', 64},
      {'i', 72 + mStepW}, {'-', 0}},
     {}},
    {kRoundPocket,
     {{'d', 0},
      {'d', 8},
      {'d', 16},
      {'d', 24},
      {'d', 32},
      {'d', 40 + mUpZ},
      {'t', 40 + mTool},
      {'i', 40 + mRpm},
      {'d', 40 + mZFeed},
      {'d', 40 + mStepD},
      {'d', 40 + mFineD},
      {'d', 40 + mFineW},
      {'d', 40 + mFineF},
      {'d', 40 + mFeed},
      {'e', 40 + mCut},
      {'s', 40 + mDir},
      {'i', 40 + mStepW},
      {'-', 0}},
     {}},
    {kPolygonPocket,
     {{'d', 0},          {'d', 8},           {'d', 16},          {'i', 24},
      {'e', 28},         {'d', 32},          {'d', 40},          {'d', 48},
      {'t', 56 + mTool}, {'i', 56 + mRpm},   {'s', 56 + mDir},   {'d', 56 + mUpZ},
      {'e', 56 + mCut},  {'d', 56 + mStepD}, {'d', 56 + mFineW}, {'d', 56 + mFineD},
      {'d', 56 + mFeed}, {'d', 56 + mZFeed}, {'d', 56 + mFineF}, {'i', 56 + mStepW},
      {'-', 0}},
     {}},
    {kContourPocket, contourMill(40), {}},
    {kRectIsland,
     {{'d', 0},           {'d', 8},           {'d', 16},          {'d', 24},
      {'d', 32},          {'d', 40},          {'d', 48},          {'d', 56},
      {'d', 88 + mUpZ},   {'t', 88 + mTool},  {'i', 88 + mRpm},   {'d', 88 + mZFeed},
      {'d', 88 + mStepD}, {'d', 88 + mFineD}, {'d', 88 + mFineW}, {'d', 88 + mFineF},
      {'d', 88 + mFeed},  {'e', 88 + mCut},   {'s', 88 + mDir},   {'d', 72},
      {'d', 64},          {'d', 80},          {'i', 88 + mStepW}, {'-', 0}},
     {}},
    {kRoundIsland,
     {{'d', 0},
      {'d', 8},
      {'d', 16},
      {'d', 40},
      {'d', 24},
      {'d', 32},
      {'d', 48 + mUpZ},
      {'t', 48 + mTool},
      {'i', 48 + mRpm},
      {'d', 48 + mZFeed},
      {'d', 48 + mStepD},
      {'d', 48 + mFineD},
      {'d', 48 + mFineW},
      {'d', 48 + mFineF},
      {'d', 48 + mFeed},
      {'e', 48 + mCut},
      {'s', 48 + mDir},
      {'i', 48 + mStepW},
      {'-', 0}},
     {}},
    {kPolygonIsland,
     {{'d', 0},           {'d', 8},           {'d', 16},         {'i', 24},
      {'e', 28},          {'d', 32},          {'d', 40},         {'d', 48},
      {'d', 56},          {'d', 64},          {'t', 72 + mTool}, {'i', 72 + mRpm},
      {'s', 72 + mDir},   {'d', 72 + mUpZ},   {'e', 72 + mCut},  {'d', 72 + mStepD},
      {'d', 72 + mFineW}, {'d', 72 + mFineD}, {'d', 72 + mFeed}, {'d', 72 + mZFeed},
      {'d', 72 + mFineF}, {'i', 72 + mStepW}, {'-', 0}},
     {}},
    {kContourIsland, contourMill(40), {}},
    {kLineDrilling,
     {{'d', 0},
      {'d', 8},
      {'d', 24},
      {'d', 64},
      {'t', 52},
      {'i', 56},
      {'d', 104},
      {'d', 88},
      {'i', 96},
      {'i', 48},
      {'d', 40},
      {'d', 32},
      {'s', 60},
      {'m', 72},
      {'d', 16},
      {'-', 0}},
     {{'d', 80}}},
    {kArcDrilling,
     {{'d', 0},
      {'d', 8},
      {'d', 24},
      {'d', 72},
      {'t', 60},
      {'i', 64},
      {'d', 112},
      {'d', 96},
      {'i', 104},
      {'i', 56},
      {'d', 48},
      {'d', 32},
      {'d', 40},
      {'s', 68},
      {'m', 80},
      {'d', 16},
      {'-', 0}},
     {{'d', 88}}},
    {kMatrixDrilling,
     {{'d', 0},
      {'d', 8},
      {'d', 24},
      {'d', 80},
      {'t', 64},
      {'i', 68},
      {'d', 120},
      {'d', 104},
      {'i', 112},
      {'i', 48},
      {'d', 32},
      {'i', 52},
      {'d', 40},
      {'s', 72},
      {'m', 88},
      {'d', 56},
      {'d', 16},
      {'-', 0}},
     {{'d', 96}}},
    {kCircularDrilling,
     {{'d', 0},
      {'d', 8},
      {'d', 16},
      {'d', 24},
      {'d', 32},
      {'d', 40},
      {'i', 48},
      {'i', 52},
      {'d', 56},
      {'t', 64},
      {'i', 68},
      {'s', 72},
      {'d', 80},
      {'m', 88},
      {'d', 104},
      {'i', 112},
      {'d', 120},
      {'-', 0}},
     {{'d', 96}}},
    {kIrregularDrilling,
     {{'d', 0},
      {'d', 8},
      {'d', 16},
      {'d', 24},
      {'d', 32},
      {'t', 40},
      {'i', 44},
      {'s', 48},
      {'d', 56},
      {'m', 64},
      {'d', 80},
      {'i', 88},
      {'d', 96},
      {'-', 0}},
     {{'d', 72}}},
    {kLineTapping,
     {{'d', 0},
      {'d', 8},
      {'d', 24},
      {'d', 64},
      {'t', 52},
      {'i', 56},
      {'d', 80},
      {'d', 88},
      {'i', 96},
      {'i', 48},
      {'d', 40},
      {'d', 32},
      {'h', 72},
      {'d', 16},
      {'-', 0}},
     {{'s', 60}, {'d', 104}}},
    {kArcTapping,
     {{'d', 0},
      {'d', 8},
      {'d', 24},
      {'d', 72},
      {'t', 60},
      {'i', 64},
      {'d', 88},
      {'d', 96},
      {'i', 104},
      {'i', 56},
      {'d', 48},
      {'d', 32},
      {'d', 40},
      {'h', 80},
      {'d', 16},
      {'-', 0}},
     {{'s', 68}, {'d', 112}}},
    {kMatrixTapping,
     {{'d', 0},
      {'d', 8},
      {'d', 24},
      {'d', 80},
      {'t', 64},
      {'i', 68},
      {'d', 96},
      {'d', 104},
      {'i', 112},
      {'i', 48},
      {'d', 32},
      {'i', 52},
      {'d', 40},
      {'h', 88},
      {'d', 56},
      {'d', 16},
      {'-', 0}},
     {{'s', 72}, {'d', 120}}},
    {kCircularTapping,
     {{'d', 0},
      {'d', 8},
      {'d', 16},
      {'d', 24},
      {'d', 32},
      {'d', 40},
      {'i', 48},
      {'i', 52},
      {'d', 56},
      {'t', 64},
      {'i', 68},
      {'d', 80},
      {'h', 88},
      {'d', 96},
      {'d', 104},
      {'i', 112},
      {'-', 0}},
     {{'s', 72}, {'d', 120}}},
    {kIrregularTapping,
     {{'d', 0},
      {'d', 8},
      {'d', 16},
      {'d', 24},
      {'d', 32},
      {'t', 40},
      {'i', 44},
      {'d', 56},
      {'h', 64},
      {'d', 72},
      {'d', 80},
      {'i', 88},
      {'-', 0}},
     {{'s', 48}, {'d', 96}}},
    {kRectSide,
     {{'d', 0},           {'d', 8},           {'d', 16},          {'d', 24},
      {'d', 32},          {'d', 40},          {'d', 72 + sUpZ},   {'d', 72 + sRemW},
      {'d', 72 + sStepD}, {'t', 72 + sTool},  {'i', 72 + sRpm},   {'d', 72 + sZFeed},
      {'d', 72 + sFeed},  {'e', 72 + sCut},   {'e', 72 + sMode},  {'d', 56},
      {'d', 48},          {'d', 64},          {'s', 72 + sDir},   {'d', 72 + sFineW},
      {'d', 72 + sFineD}, {'d', 72 + sFineF}, {'i', 72 + sStepW}, {'-', 0}},
     {}},
    {kRoundSide,
     {{'d', 0},           {'d', 8},           {'d', 16},          {'d', 24},
      {'d', 32},          {'d', 40 + sUpZ},   {'t', 40 + sTool},  {'i', 40 + sRpm},
      {'d', 40 + sZFeed}, {'d', 40 + sFeed},  {'e', 40 + sCut},   {'e', 40 + sMode},
      {'s', 40 + sDir},   {'d', 40 + sRemW},  {'d', 40 + sStepD}, {'d', 40 + sFineW},
      {'d', 40 + sFineD}, {'d', 40 + sFineF}, {'i', 40 + sStepW}, {'-', 0}},
     {}},
    {kPolygonSide,
     {{'d', 0},
      {'d', 8},
      {'d', 16},
      {'i', 24},
      {'e', 28},
      {'d', 32},
      {'d', 40},
      {'d', 48},
      {'t', 56 + sTool},
      {'i', 56 + sRpm},
      {'s', 56 + sDir},
      {'d', 56 + sUpZ},
      {'e', 56 + sCut},
      {'e', 56 + sMode},
      {'d', 56 + sFeed},
      {'d', 56 + sZFeed},
      {'d', 56 + sRemW},
      {'d', 56 + sStepD},
      {'d', 56 + sFineW},
      {'d', 56 + sFineD},
      {'d', 56 + sFineF},
      {'i', 56 + sStepW},
      {'-', 0}},
     {}},
    {kContourSide,
     {{'d', 0},           {'d', 8},           {'d', 16},          {'d', 24},
      {'d', 32},          {'t', 40 + sTool},  {'i', 40 + sRpm},   {'s', 40 + sDir},
      {'d', 40 + sUpZ},   {'e', 40 + sCut},   {'e', 40 + sMode},  {'d', 40 + sFeed},
      {'d', 40 + sZFeed}, {'d', 40 + sRemW},  {'d', 40 + sStepD}, {'d', 40 + sFineW},
      {'d', 40 + sFineD}, {'d', 40 + sFineF}, {'i', 40 + sStepW}, {'-', 0}},
     {}},
    {kContourEngraving,
     {{'d', 0},
      {'d', 8},
      {'d', 16},
      {'d', 24},
      {'d', 32},
      {'t', 40},
      {'i', 44},
      {'s', 48},
      {'d', 56},
      {'c', 64},
      {'d', 72},
      {'d', 80},
      {'-', 0},
      {'-', 0}},
     {}},
    {kTextEngraving,
     {{'d', 0},
      {'d', 8},
      {'d', 16},
      {'f', 24},
      {'d', 32},
      {'d', 48},
      {'t', 56},
      {'i', 60},
      {'s', 64},
      {'d', 72},
      {'d', 80},
      {'d', 88},
      {'a', 40},
      {'-', 0},
      {'-', 0}},
     {}},
};

// Distinct values, so a field written at the wrong position shows.
double realFor(int off) {
    // Every offset gets its own value, negative at offsets with remainder 8 modulo 16. The .125 is
    // a binary fraction that four decimals print exactly, so off 8 gives -1008.125, written as
    // "-1008.1250" and read back bit for bit.
    return (off % 16 == 8 ? -1.0 : 1.0) * (1000.0 + off + 0.125);
}
// Offset 52 gives 152, distinct from every other integer field.
std::int32_t intFor(int off) {
    return 100 + off;
}

// Writes each field's test value into the record; every type except 'd', 'i' and 'e' gets one
// fixed value that the import keeps.
void setField(unsigned char* rec, const F& f) {
    // All 32-bit fields are copied byte-wise, since the offsets need not be aligned for
    // std::int32_t.
    auto put32 = [&](std::int32_t v) { std::memcpy(rec + f.off, &v, 4); };
    switch (f.type) {
    case 'd': {
        double v = realFor(f.off);
        std::memcpy(rec + f.off, &v, 8);
        break;
    }
    case 'f': {
        // 2.5 is used because font heights of 0 or below read back as 1.
        double v = 2.5;
        std::memcpy(rec + f.off, &v, 8);
        break;
    }
    case 'i':
    case 'e':
        put32(intFor(f.off));
        break;
    case 't':
        put32(7);
        break;
    case 's':
        put32(1);
        break;
    case 'm':
        put32(2);
        break;
    case 'h':
        put32(5);
        break;
    case 'c':
        put32(2);
        break;
    case 'a':
        put32(3);
        break;
    // The material Shape is a single byte; only that byte is written.
    case 'b':
        rec[f.off] = 1;
        break;
    // A reserved position ('-') has no record bytes.
    default:
        break;
    }
}

// The file's values of field f, in position order.
std::vector<double> fileValues(const F& f) {
    // Must mirror setField: the line values the export writes for each stored value.
    switch (f.type) {
    case 'd':
        return {realFor(f.off)};
    case 'f':
        return {2.5};
    case 'i':
    case 'e':
        return {static_cast<double>(intFor(f.off))};
    case 't':
        return {7};
    case 's':
        return {4}; // CCW + 3
    case 'm':
        return {2};
    // Stored mode 5 is written as the flag pair 0 then 1 (see TappingModeFlags).
    case 'h':
        return {0, 1}; // PeckL
    case 'c':
        return {2};
    case 'a':
        return {3};
    case 'b':
        return {1};
    // Reserved positions are written as 0.
    default:
        return {0};
    }
}

} // namespace

// For every kind: fill each field with its test value, schedule the object at position 2, check
// every block line against the table, then import into a fresh workspace and compare the record
// byte for byte.
TEST(InsProjectKinds, ExactBlockLinesAndLosslessRoundTrip) {
    for (const KindLayout& layout : kLayouts) {
        SCOPED_TRACE("kind " + std::to_string(layout.kind));
        // Spreads the kinds over objects 1 to 4, so object numbers other than 1 get tested;
        // material has only object 1.
        const int objNo = layout.kind == kMaterial ? 1 : layout.kind % 4 + 1;
        auto ws = freshWorkspace();
        unsigned char* rec = recBytes(*ws, layout.kind, objNo);
        for (const F& f : layout.pos)
            setField(rec, f);
        for (const F& f : layout.dropped)
            setField(rec, f);
        // Position 2 rather than 0 checks that the schedule lines are indexed by position.
        if (layout.kind != kMaterial) ws->sched[2] = schedCode(layout.kind, objNo);

        // Empty SideData, so the export has no sections and the only lines are the 39 fixed ones
        // plus this block.
        std::vector<std::string> lines = crlfLines(exportInsText(*ws, SideData{}));
        InsBlock b = insBlock(layout.kind);
        std::vector<std::string> expected;
        int pos = 0;
        for (const F& f : layout.pos)
            for (double v : fileValues(f)) {
                // Rect pocket object 2 starts at 518 + 2000 = 2518, and each expanded value takes
                // the next number.
                int number = layout.kind == kMaterial ? 190 + pos : b.base + 1000 * objNo + pos;
                expected.push_back(insLine(number, v));
                ++pos;
            }
        // A table or block count mismatch would shift every later expected number, so it stops the
        // kind here.
        ASSERT_EQ(pos, b.count);
        if (layout.kind == kMaterial) {
            // Material is always written in the 9 leading lines, so scheduling it adds no block.
            ASSERT_EQ(lines.size(), 39u);
            EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 9), expected);
        } else {
            ASSERT_EQ(lines.size(), 39u + static_cast<std::size_t>(b.count));
            // Schedule kinds start at line index 9 and objects at index 24, so position 2 lies at
            // 11 and 26.
            EXPECT_EQ(lines[9 + 2], insLine(966, layout.kind));
            EXPECT_EQ(lines[24 + 2], insLine(981, objNo));
            EXPECT_EQ(std::vector<std::string>(lines.begin() + 39, lines.end()), expected);
        }

        // Back into an empty workspace: the record comes back byte for byte,
        // except the hole fields the kind does not carry, which read as 0.
        std::string text = exportInsText(*ws, SideData{});
        auto back = freshWorkspace();
        SideData side;
        InsResult res = importInsTextToMemory(text, *back, side);
        ASSERT_TRUE(res.ok()) << res.message;
        EXPECT_TRUE(res.warnings.empty()) << res.warnings.front();
        // The expected record is the exported one, except that fields the kind does not put in the
        // file read back as zero bytes: 8 for a real, 4 otherwise.
        std::vector<unsigned char> want(rec, rec + recordSize(layout.kind));
        for (const F& f : layout.dropped)
            std::memset(want.data() + f.off, 0, f.type == 'd' ? 8 : 4);
        const unsigned char* got = recBytes(*back, layout.kind, objNo);
        // Reports only the first differing byte, to keep one bad field from flooding the log.
        for (std::size_t i = 0; i < want.size(); ++i)
            if (got[i] != want[i]) {
                ADD_FAILURE() << "record differs at byte " << i;
                break;
            }
        // The imported schedule must equal the exported one entry for entry, including the empty
        // positions.
        EXPECT_EQ(std::memcmp(back->sched, ws->sched, sizeof ws->sched), 0);
    }
}

// ---- the conversions on reading --------------------------------------------

TEST(InsProjectKinds, ReadingChecksAndTruncates) {
    // (kind, position, value text) -> the field at `off` reads as `want`.
    const struct {
        const char* name;
        InsKind kind;
        int pos;
        const char* value;
        int off;
        bool real;
        double want;
    } rows[] = {
        {"SpindleDir 4 is CCW", kRectPocket, 16, "4.0000", 80, false, 1},
        {"SpindleDir 7 is CW", kRectPocket, 16, "7.0000", 80, false, 0},
        {"SpindleDir 3.9 is CW", kRectPocket, 16, "3.9000", 80, false, 0},
        {"SpindleDir 4.9 truncates to CCW", kRectPocket, 16, "4.9000", 80, false, 1},
        {"SpindleDir huge", kRectPocket, 16, "1e300", 80, false, 0},
        {"tool 0 becomes 1", kRectPocket, 7, "0.0000", 72, false, 1},
        {"tool 11 becomes 1", kRectPocket, 7, "11.0000", 72, false, 1},
        {"tool 10 stays", kRectPocket, 7, "10.0000", 72, false, 10},
        {"tool 1e12 becomes 1", kRectPocket, 7, "1000000000000", 72, false, 1},
        {"integer truncates toward zero", kRectPocket, 8, "-2.9000", 76, false, -2},
        {"integer beyond 32 bits saturates", kRectPocket, 8, "1e300", 76, false, 2147483647},
        {"integer just above range saturates", kRectPocket, 8, "2147483648", 76, false, 2147483647},
        {"integer just below range saturates", kRectPocket, 8, "-2147483649", 76, false,
         -2147483648.0},
        {"integer at the range end", kRectPocket, 8, "2147483647", 76, false, 2147483647},
        {"enumeration written unsigned", kRectPocket, 15, "4294967295.0000", 96, false, -1},
        {"enumeration beyond 32 bits reads 0", kRectPocket, 15, "4294967296", 96, false, 0},
        {"drilling mode 3 becomes Simple", kLineDrilling, 13, "3.0000", 72, false, 0},
        {"drilling mode 2 stays", kLineDrilling, 13, "2.0000", 72, false, 2},
        {"drilling mode -1 becomes Simple", kLineDrilling, 13, "-1.0000", 72, false, 0},
        {"CompDir 3 becomes None", kContourEngraving, 9, "3.0000", 64, false, 0},
        {"CompDir 7 stays", kContourEngraving, 9, "7.0000", 64, false, 7},
        {"Alignment 4 stays", kTextEngraving, 12, "4.0000", 40, false, 4},
        {"Alignment 5 becomes 0", kTextEngraving, 12, "5.0000", 40, false, 0},
        {"FntHeight 0 becomes 1", kTextEngraving, 3, "0.0000", 24, true, 1.0},
        {"FntHeight -2 becomes 1", kTextEngraving, 3, "-2.0000", 24, true, 1.0},
        {"real read as far as it goes", kRectPocket, 0, "1.23456789xyz", 0, true, 1.23456789},
        {"real NaN text reads 0", kRectPocket, 0, "nan", 0, true, 0.0},
        {"real infinity text reads 0", kRectPocket, 0, "inf", 0, true, 0.0},
        {"real overflow reads 0", kRectPocket, 0, "1e400", 0, true, 0.0},
        {"Rect Island depth is not clamped", kRectIsland, 5, "123456", 40, true, 123456.0},
    };
    // Each row imports one line into rect pocket (or other kind) object 2 and reads the raw field
    // back, as a double or a 32-bit integer.
    for (const auto& r : rows) {
        const int objNo = 2;
        // The first five characters of insLine are the four-digit number and its blank; the value
        // text from the row is then used verbatim, e.g. "2534 4.0000" for SpindleDir, which sits
        // at position 16 of rect pocket 2.
        std::string line = insLine(insNumber(r.kind, objNo, r.pos), 0).substr(0, 5) + r.value;
        auto ws = freshWorkspace();
        SideData side;
        ASSERT_TRUE(
            importInsTextToMemory(projectWith(r.kind, objNo, line + "\r\n"), *ws, side).ok())
            << r.name;
        const unsigned char* rec = recBytes(*ws, r.kind, objNo);
        if (r.real) {
            double v;
            std::memcpy(&v, rec + r.off, 8);
            EXPECT_EQ(v, r.want) << r.name;
        } else {
            std::int32_t v;
            std::memcpy(&v, rec + r.off, 4);
            // The rows store `want` as a double; -2147483648.0 converts exactly to the int32
            // minimum.
            EXPECT_EQ(v, static_cast<std::int32_t>(r.want)) << r.name;
        }
    }
}

TEST(InsProjectKinds, TappingModeFlags) {
    // Written: 3 -> 0,0; 4 -> 1,0; 5 -> 0,1; 6 -> 1,1; anything else -> 1,1.
    const struct {
        std::int32_t mode;
        const char* a;
        const char* b;
    } written[] = {
        {3, "0.0000", "0.0000"}, {4, "1.0000", "0.0000"}, {5, "0.0000", "1.0000"},
        {6, "1.0000", "1.0000"}, {0, "1.0000", "1.0000"}, {-9, "1.0000", "1.0000"},
    };
    // Arc tapping object 1 is scheduled at position 0; its mode is written at positions 13 and 14,
    // numbers 1725 and 1726, after the 39 fixed lines.
    for (const auto& w : written) {
        auto ws = freshWorkspace();
        ws->rec<kArcTapping>(1).HoleMode = w.mode;
        ws->sched[0] = schedCode(kArcTapping, 1);
        std::vector<std::string> lines = crlfLines(exportInsText(*ws, SideData{}));
        ASSERT_EQ(lines.size(), 39u + 17u);
        // The block has 17 lines because the single stored mode occupies two positions.
        EXPECT_EQ(lines[39 + 13], std::string("1725 ") + w.a) << w.mode;
        EXPECT_EQ(lines[39 + 14], std::string("1726 ") + w.b) << w.mode;
    }
    // Read: 3 + first + 2 * second, truncated; outside 3..6 becomes 3.
    const struct {
        const char* a;
        const char* b;
        std::int32_t mode;
    } read[] = {
        {"0", "0", 3}, {"1", "0", 4}, {"0", "1", 5},  {"1", "1", 6},     {"0.5", "0.5", 4},
        {"2", "0", 5}, {"5", "5", 3}, {"-1", "0", 3}, {"1e300", "0", 3},
    };
    // Worked cases: 0.5 and 0.5 give 3 + 0.5 + 1 = 4.5, truncated to 4; 5 and 5 give 18, outside
    // 3..6, so 3.
    for (const auto& r : read) {
        auto ws = freshWorkspace();
        SideData side;
        std::string extra = std::string("1725 ") + r.a + "\r\n1726 " + r.b + "\r\n";
        ASSERT_TRUE(importInsTextToMemory(projectWith(kArcTapping, 1, extra), *ws, side).ok());
        EXPECT_EQ(ws->rec<kArcTapping>(1).HoleMode, r.mode) << r.a << " " << r.b;
    }
}

// ---- whole projects ----------------------------------------------------------

TEST(InsProject, EmptyScheduleWritesMaterialAndScheduleOnly) {
    // Only the schedule decides which objects are written; an unscheduled record with data adds
    // nothing.
    auto ws = freshWorkspace();
    ws->mtrl.Shape = 1;
    ws->mtrl.Width = 120.5;
    ws->rec<kRectPocket>(1).CenterX = 5; // not scheduled: not written
    std::vector<std::string> lines = crlfLines(exportInsText(*ws, SideData{}));
    ASSERT_EQ(lines.size(), 39u);
    EXPECT_EQ(lines[0], "0190 1.0000");
    EXPECT_EQ(lines[1], "0191 120.5000");
    // All 30 schedule lines, kinds at 0964.. and objects at 0979.., hold zeros.
    for (int j = 0; j < 30; ++j)
        EXPECT_EQ(lines[9 + j], insLine(964 + j, 0));
}

TEST(InsProject, ScheduleLinesAndObjectsWrittenPerPosition) {
    auto ws = freshWorkspace();
    ws->sched[0] = schedCode(kRectPocket, 2);
    // The kind part of 263 is beyond the last kind, as for kind 26 above, so only its schedule
    // lines are written, with 0 for both.
    ws->sched[3] = 263;                           // names no object: written empty
    ws->sched[5] = schedCode(kRectPocket, 2);     // the same object twice
    ws->rec<kRectPocket>(2).CenterX = 1.23456789; // four decimals survive
    std::vector<std::string> lines = crlfLines(exportInsText(*ws, SideData{}));
    // 39 fixed lines plus the 22 rect pocket lines twice, since position 5 repeats the object of
    // position 0.
    ASSERT_EQ(lines.size(), 39u + 2 * 22u);
    EXPECT_EQ(lines[9], "0964 2.0000");
    EXPECT_EQ(lines[24], "0979 2.0000");
    EXPECT_EQ(lines[9 + 3], "0967 0.0000");
    EXPECT_EQ(lines[24 + 3], "0982 0.0000");
    EXPECT_EQ(lines[9 + 5], "0969 2.0000");
    EXPECT_EQ(lines[39], "2518 1.2346");
    // The last line of the block, 2518 + 21, is the reserved position and is written as 0.
    EXPECT_EQ(lines[39 + 21], "2539 0.0000");
    EXPECT_EQ(lines[39 + 22], "2518 1.2346");

    std::string text = exportInsText(*ws, SideData{});
    auto back = freshWorkspace();
    SideData side;
    InsResult res = importInsTextToMemory(text, *back, side);
    ASSERT_TRUE(res.ok());
    // The same object read twice gives identical values, so the repeat raises no conflict warning.
    EXPECT_TRUE(res.warnings.empty()) << res.warnings.front(); // repeats agree
    EXPECT_EQ(back->rec<kRectPocket>(2).CenterX, 1.2346);
    // A schedule entry that named no object reads back as empty (0), while the repeated 22 stays.
    EXPECT_EQ(back->sched[3], 0);
    EXPECT_EQ(back->sched[5], 22);
}

// Import must touch only the material, the 30 schedule entries and the records the file schedules;
// every other workspace field, even an unscheduled record, is kept.
TEST(InsProject, ImportChangesOnlyMaterialScheduleAndScheduledRecords) {
    auto ws = freshWorkspace();
    ws->lastObjNo[1] = 3;
    ws->toolRadii[0] = 5000;
    ws->unitInch = 1;
    ws->reserved = 77;
    ws->rec<kRectPocket>(1).CenterX = 9;  // not in the file: kept
    ws->rec<kRoundPocket>(4).Radius = 11; // scheduled in the file: replaced
    ws->sched[14] = 11;                   // replaced by the file's schedule
    SideData side;
    ASSERT_TRUE(
        importInsTextToMemory(projectWith(kRoundPocket, 4, "4543 2.5\r\n"), *ws, side).ok());
    EXPECT_EQ(ws->lastObjNo[1], 3);
    EXPECT_EQ(ws->toolRadii[0], 5000);
    EXPECT_EQ(ws->unitInch, 1);
    EXPECT_EQ(ws->reserved, 77);
    EXPECT_EQ(ws->rec<kRectPocket>(1).CenterX, 9);
    EXPECT_EQ(ws->rec<kRoundPocket>(4).Radius, 2.5);
    EXPECT_EQ(ws->rec<kRoundPocket>(4).mfg.ToolNumber, 1); // missing tool value 0 -> 1
    // 34 is the round pocket object 4 that projectWith put at position 0.
    EXPECT_EQ(ws->sched[0], 34);
    // The file's empty position 14 overwrites the old 11.
    EXPECT_EQ(ws->sched[14], 0);
}

// The scheduled record is reset before it is read, so a line missing from a second import gives 0
// and not the first import's value.
TEST(InsProject, ValueMissingFromTheFileReadsZeroNotAnEarlierProjectsValue) {
    auto ws = freshWorkspace();
    SideData side;
    ASSERT_TRUE(
        importInsTextToMemory(projectWith(kRectPocket, 2, "2518 42.0000\r\n2519 7\r\n"), *ws, side)
            .ok());
    EXPECT_EQ(ws->rec<kRectPocket>(2).CenterX, 42.0);
    InsResult res = importInsTextToMemory(projectWith(kRectPocket, 2, "2519 8\r\n"), *ws, side);
    ASSERT_TRUE(res.ok());
    EXPECT_EQ(ws->rec<kRectPocket>(2).CenterX, 0.0);
    EXPECT_EQ(ws->rec<kRectPocket>(2).CenterY, 8.0);
    ASSERT_FALSE(res.warnings.empty());
    // Rect pocket has 22 positions; one is reserved and one (2519) is present, so 22 − 1 − 1 = 20
    // are missing.
    EXPECT_NE(res.warnings.back().find("20 values are missing"), std::string::npos)
        << res.warnings.back();
}

// ---- side-file sections ------------------------------------------------------

TEST(InsSections, ContourIslandAndTextComeFromTheSideFiles) {
    // Export reads side files from the directory: island 3's inner and outer contours and text 1.
    // Contour pocket 4 has no side file, so its block is written but no section.
    TempDir dir;
    auto ws = freshWorkspace();
    ws->sched[0] = schedCode(kContourIsland, 3);
    ws->sched[1] = schedCode(kTextEngraving, 1);
    ws->sched[2] = schedCode(kContourPocket, 4); // no CP4.CNTR: no section at all
    spit(dir.path / "CDIn3.CNTR", "0.0000 0.0000 0 0.0000 0 \r\n10.0000 0.0000 1 0.0000 0 \r\n");
    spit(dir.path / "CDOut3.CNTR", "10.0000 10.0000 2 5.0000 1 \n"); // LF only
    spit(dir.path / "SC1.STR", "HELLO\r\n");

    // The seven section lines are the last ones; the LF-only outer contour line is re-terminated
    // with CR LF, which crlfLines needs.
    std::vector<std::string> lines = crlfLines(exportInsText(*ws, dir.path));
    const std::vector<std::string> sections(lines.end() - 7, lines.end());
    EXPECT_EQ(sections, (std::vector<std::string>{
                            "CNTR_1093", "0.0000 0.0000 0 0.0000 0 ", "10.0000 0.0000 1 0.0000 0 ",
                            "CNTR_2093", "10.0000 10.0000 2 5.0000 1 ", "STR_251", "HELLO"}));
    // 39 fixed lines, an 18-line contour island block, the 15-line text block, the 18-line contour
    // pocket block and 7 section lines.
    EXPECT_EQ(lines.size(), 39u + 18u + 15u + 18u + 7u);
}

// Every section in the text replaces its own side file, even for unscheduled objects; side files
// without a section stay as they are.
TEST(InsSections, ImportReplacesNamedSideFilesOnly) {
    TempDir dir;
    spit(dir.path / "CP2.CNTR", "keep me\r\n");
    spit(dir.path / "CC1.CNTR", "old\r\n");
    std::string text = projectWith(kContourPocket, 2,
                                   "CNTR_1093\r\n1.0000 2.0000 1 0.0000 0 \r\n"
                                   "CNTR_2093\n" // LF only, and empty
                                   "CNTR_141\r\n3.0000 4.0000 0 0.0000 0 \r\n\r\n"
                                   "STR_251\r\nLINE ONE\r\nLINE TWO\r\n"
                                   "CNTR_241\r\n");
    auto ws = freshWorkspace();
    InsResult res = importInsText(text, *ws, dir.path);
    ASSERT_TRUE(res.ok()) << res.message;
    // Contour pocket 2 is the scheduled object, but with no CNTR_52 section its side file is kept.
    EXPECT_EQ(slurp(dir.path / "CP2.CNTR"), "keep me\r\n"); // no CNTR_52 section
    EXPECT_EQ(slurp(dir.path / "CDIn3.CNTR"), "1.0000 2.0000 1 0.0000 0 \r\n");
    // A section with no lines, even one ended by LF only, empties its file rather than leaving it.
    EXPECT_EQ(slurp(dir.path / "CDOut3.CNTR"), "");
    // CNTR_141 names irregular drilling object 1; its blank line is kept as a line.
    EXPECT_EQ(slurp(dir.path / "IDr1.CNTR"), "3.0000 4.0000 0 0.0000 0 \r\n\r\n");
    EXPECT_EQ(slurp(dir.path / "SC1.STR"), "LINE ONE\r\nLINE TWO\r\n");
    // CNTR_241 is the last line of the text, so its section is empty and CC1.CNTR is truncated.
    EXPECT_EQ(slurp(dir.path / "CC1.CNTR"), "");
    EXPECT_EQ(filesIn(dir.path),
              (std::set<std::string>{"CP2.CNTR", "CC1.CNTR", "CDIn3.CNTR", "CDOut3.CNTR",
                                     "IDr1.CNTR", "SC1.STR", kStateFileName}));
    EXPECT_EQ(ws->sched[0], 52);

    std::string loaded;
    // loadStrFile joins the stored lines with no separator between them.
    ASSERT_TRUE(loadStrFile("SC1", loaded, dir.path));
    EXPECT_EQ(loaded, "LINE ONELINE TWO");
}

// An import is all or nothing: when the third side file cannot be written
// (a directory in its place while staging, or turned into one just before
// it is put in place), no side file, no record and not the state file
// change. Done, it leaves the station's state file holding the new records.
TEST(InsSections, ImportIsAllOrNothing) {
    // The starting state file and side file give a baseline to compare against after each failed
    // import.
    TempDir dir;
    auto before = freshWorkspace();
    before->sched[0] = schedCode(kRoundPocket, 1);
    before->rp[1].CenterX = 7;
    ASSERT_TRUE(saveStateFile(*before, dir.path));
    spit(dir.path / "CP1.CNTR", "old one\r\n");
    const std::string stateBefore = slurp(dir.path / kStateFileName);
    std::string text = projectWith(kContourPocket, 3,
                                   "CNTR_51\r\n1.0000 1.0000 0 0.0000 0 \r\n"
                                   "CNTR_52\r\n2.0000 2.0000 0 0.0000 0 \r\n"
                                   "CNTR_53\r\n3.0000 3.0000 0 0.0000 0 \r\n"
                                   "CNTR_54\r\n4.0000 4.0000 0 0.0000 0 \r\n");
    // Static so the capture-free hook lambda below can reach the path.
    static fs::path third;
    third = dir.path / "CP3.CNTR";
    // Pass one blocks CP3.CNTR with a directory before the import starts; pass two creates it from
    // the hook when the group reaches index 2, the third file.
    for (bool whileStaging : {true, false}) {
        SCOPED_TRACE(whileStaging ? "staging" : "committing");
        if (whileStaging) {
            fs::create_directory(third);
        } else {
            setCommitHookForTest([](std::size_t index) {
                if (index == 2) fs::create_directory(third);
            });
        }
        auto ws = std::make_unique<Workspace>(*before);
        InsResult res = importInsText(text, *ws, dir.path);
        setCommitHookForTest(nullptr);
        EXPECT_EQ(res.status, InsStatus::CannotWrite);
        EXPECT_EQ(res.file, third);
        EXPECT_EQ(res.error, std::errc::is_a_directory);
        // Compared as raw bytes: a failed import must not have changed any part of the workspace.
        EXPECT_EQ(std::memcmp(ws.get(), before.get(), sizeof(Workspace)), 0);
        EXPECT_EQ(slurp(dir.path / kStateFileName), stateBefore);
        EXPECT_EQ(slurp(dir.path / "CP1.CNTR"), "old one\r\n");
        // Only the blocking directory is added: no temporaries and no CNTR_51..54 side files
        // remain.
        EXPECT_EQ(filesIn(dir.path),
                  (std::set<std::string>{"CP1.CNTR", "CP3.CNTR", kStateFileName}));
        // Clears the blocker so the next pass, or the final import, starts from the same
        // directory.
        fs::remove(third);
    }

    // Repeats the import with nothing in the way; it must now succeed.
    auto ws = std::make_unique<Workspace>(*before);
    ASSERT_TRUE(importInsText(text, *ws, dir.path).ok());
    EXPECT_EQ(ws->sched[0], schedCode(kContourPocket, 3));
    EXPECT_EQ(ws->rp[1].CenterX, 7.0); // not in the project: kept
    // The state file on disk equals stateFileBytes of the updated workspace.
    EXPECT_EQ(slurp(dir.path / kStateFileName), std::string(stateFileBytes(*ws)));
    EXPECT_EQ(slurp(dir.path / "CP3.CNTR"), "3.0000 3.0000 0 0.0000 0 \r\n");
}

// A header followed by blanks or text is still a header: the point lines
// under it belong to its side file and never reach the records, even when
// they begin with four digits that number a value of a scheduled object.
// A line before the first header that holds the header words but is no
// header starts a section that is read over and named in a warning.
TEST(InsSections, HeaderWithBlanksOrTextAfterItsNumber) {
    // Rect pocket 2 holds values, and contour pocket 1 carries 22 points whose x values 2518..2539
    // equal that pocket's line numbers.
    auto ws = freshWorkspace();
    ws->sched[0] = schedCode(kRectPocket, 2);
    ws->sched[1] = schedCode(kContourPocket, 1);
    ws->rp[1].CenterX = 5;
    ws->rp[1].Width = 40;
    ws->rp[1].Length = 30;
    ws->rp[1].Depth = 2;
    SideData side;
    // Point lines "2518.0000 ..." to "2539.0000 ...": Rect Pocket 2's numbers.
    for (int n = 2518; n <= 2539; ++n)
        side.list(kContourPocket, 1).push_back(CntrPnt{.posX = double(n)});
    const std::string text = exportInsText(*ws, side);
    // Confirms the export places a bare CNTR_51 header right before the first point line, which
    // withHeader then replaces.
    ASSERT_NE(text.find("\r\nCNTR_51\r\n2518.0000 "), std::string::npos);
    auto expected = freshWorkspace();
    SideData expectedSide;
    // The import of the unchanged text is the reference that every variant must match.
    ASSERT_TRUE(importInsTextToMemory(text, *expected, expectedSide).ok());
    ASSERT_EQ(expected->rp[1].Width, 40.0);

    auto withHeader = [&](const std::string& header) {
        std::string s = text;
        // The 7 characters after CR LF are exactly "CNTR_51", so the header is swapped in place,
        // blanks or text included.
        s.replace(s.find("\r\nCNTR_51\r\n") + 2, 7, header);
        return s;
    };
    // Each variant still counts as a header: all 22 points reach the contour list, the rect pocket
    // record equals the reference, and no warning is raised.
    for (const char* header :
         {"CNTR_51 ", "CNTR_51   ", "CNTR_51\t", "CNTR_51 contour", "CNTR_51x"}) {
        SCOPED_TRACE(header);
        auto back = freshWorkspace();
        SideData got;
        InsResult res = importInsTextToMemory(withHeader(header), *back, got);
        ASSERT_TRUE(res.ok());
        EXPECT_EQ(std::memcmp(&back->rp[1], &expected->rp[1], sizeof(RPRec)), 0);
        EXPECT_EQ(got.list(kContourPocket, 1).size(), 22u);
        EXPECT_TRUE(res.warnings.empty()) << res.warnings.front();
    }
    // Each line is no header, so its section is skipped: no points arrive, the record still
    // matches the reference, and the import raises exactly one warning naming the line.
    for (const char* line : {" CNTR_51", "CNTR_x51", "CNTR_", "my STR_251"}) {
        SCOPED_TRACE(line);
        auto back = freshWorkspace();
        SideData got;
        InsResult res = importInsTextToMemory(withHeader(line), *back, got);
        ASSERT_TRUE(res.ok());
        EXPECT_EQ(std::memcmp(&back->rp[1], &expected->rp[1], sizeof(RPRec)), 0);
        EXPECT_TRUE(got.list(kContourPocket, 1).empty());
        ASSERT_EQ(res.warnings.size(), 1u);
        EXPECT_EQ(res.warnings[0], std::string("The line \"") + line +
                                       "\" is no section header (CNTR_ or STR_ and a number); it "
                                       "and the lines under it were skipped.");
    }
}

// CNTR_50 and CNTR_57 name objects 0 and 7, STR_259 names object 9, CNTR_21 names a kind without
// side files, and the last number has too many digits; only CNTR_51 names a side file.
TEST(InsSections, SectionThatNamesNoObjectIsSkipped) {
    TempDir dir;
    // Object numbers 0 and 5..9, kinds without side files, too many digits.
    std::string text = projectWith(kContourPocket, 1,
                                   "CNTR_50\r\nA\r\nCNTR_57\r\nB\r\nSTR_259\r\nC\r\n"
                                   "CNTR_21\r\nD\r\nCNTR_99999999999999999999\r\nE\r\n"
                                   "CNTR_51\r\nF\r\n");
    auto ws = freshWorkspace();
    InsResult res = importInsText(text, *ws, dir.path);
    ASSERT_TRUE(res.ok());
    // Skipped sections write nothing; apart from CP1.CNTR only the state file is created.
    EXPECT_EQ(filesIn(dir.path), (std::set<std::string>{"CP1.CNTR", kStateFileName}));
    EXPECT_EQ(slurp(dir.path / "CP1.CNTR"), "F\r\n");
    // Counts only the skip warnings, so other warnings cannot change the expected 5.
    int skipped = 0;
    for (const std::string& w : res.warnings)
        skipped += w.find("names no side file") != w.npos;
    EXPECT_EQ(skipped, 5);

    // The in-memory import skips the same sections and keeps the single line F.
    SideData side;
    ASSERT_TRUE(importInsTextToMemory(text, *ws, side).ok());
    ASSERT_EQ(side.list(kContourPocket, 1).size(), 1u);
}

// Each header-like text goes out escaped and must come back unchanged, both into side files in
// another directory and into memory.
TEST(InsSections, HeaderLikeSideLinesSurviveARoundTrip) {
    // An engraving text may hold the header words; so may a hand-edited
    // contour file. Each line must come back as it was.
    const std::vector<std::string> texts = {"CNTR_52", "STR_251", "MY CNTR_5 PART", "CNTR_52 ",
                                            "STR_"};
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        TempDir dir;
        auto ws = freshWorkspace();
        ws->sched[0] = schedCode(kTextEngraving, 2);
        ws->sched[1] = schedCode(kContourPocket, 1);
        spit(dir.path / "SC2.STR", t + "\r\n");
        spit(dir.path / "CP1.CNTR", "1.0000 1.0000 0 0.0000 0 \r\n");
        std::string text = exportInsText(*ws, dir.path);

        TempDir other;
        auto back = freshWorkspace();
        ASSERT_TRUE(importInsText(text, *back, other.path).ok());
        EXPECT_EQ(slurp(other.path / "SC2.STR"), t + "\r\n");
        EXPECT_EQ(slurp(other.path / "CP1.CNTR"), "1.0000 1.0000 0 0.0000 0 \r\n");

        SideData side;
        // A stale value proves that the section replaces the text.
        side.text(2) = "stale";
        ASSERT_TRUE(importInsTextToMemory(text, *back, side).ok());
        EXPECT_EQ(side.text(2), t);
        EXPECT_EQ(side.list(kContourPocket, 1).size(), 1u);
    }
}

// Island 2 has a two-point outer list and a one-point inner list, tapping 4 has three points, text
// 3 holds UTF-8, and contour side 1 has no points.
TEST(InsSections, MemoryRoundTripOfListsAndTexts) {
    auto ws = freshWorkspace();
    ws->sched[0] = schedCode(kContourIsland, 2);
    ws->sched[1] = schedCode(kIrregularTapping, 4);
    ws->sched[2] = schedCode(kTextEngraving, 3);
    ws->sched[3] = schedCode(kContourSide, 1); // empty list: no section
    SideData side;
    CntrPnt a, b;
    b.posX = 10.123456;
    b.posY = -3;
    b.pntType = kPntCW;
    b.radius = 5;
    b.vecMode = kRelCart;
    side.list(kContourIsland, 2) = {a, b};
    side.inner(2) = {b};
    side.list(kIrregularTapping, 4) = {a, a, b};
    side.text(3) = "Caf\xC3\xA9 \xE2\x82\xAC"; // é survives Latin-1, € does not

    std::string text = exportInsText(*ws, side);
    // The inner list goes under CNTR_1092 and comes first; a point is written as x, y, type,
    // radius, mode with four decimals, so 10.123456 becomes 10.1235.
    EXPECT_NE(text.find("CNTR_1092\r\n10.1235 -3.0000 2 5.0000 1 \r\nCNTR_2092\r\n"),
              std::string::npos);
    // An empty list writes no section at all.
    EXPECT_EQ(text.find("CNTR_231"), std::string::npos);

    auto back = freshWorkspace();
    SideData got;
    got.list(kContourSide, 1) = {a, a}; // no section in the file: kept
    ASSERT_TRUE(importInsTextToMemory(text, *back, got).ok());
    ASSERT_EQ(got.list(kContourIsland, 2).size(), 2u);
    EXPECT_EQ(got.list(kContourIsland, 2)[1].posX, 10.1235);
    EXPECT_EQ(got.list(kContourIsland, 2)[1].pntType, kPntCW);
    EXPECT_EQ(got.list(kContourIsland, 2)[1].vecMode, kRelCart);
    EXPECT_EQ(got.inner(2).size(), 1u);
    EXPECT_EQ(got.list(kIrregularTapping, 4).size(), 3u);
    // The text is stored as Latin-1: é comes back as UTF-8, and € becomes "?".
    EXPECT_EQ(got.text(3), "Caf\xC3\xA9 ?");
    // No section for contour side 1, so the list already in `got` is kept.
    EXPECT_EQ(got.list(kContourSide, 1).size(), 2u);
    // What was read writes the same project again.
    got.list(kContourSide, 1).clear();
    side.text(3) = "Caf\xC3\xA9 ?";
    side.list(kContourIsland, 2)[1].posX = 10.1235;
    side.inner(2)[0].posX = 10.1235;
    side.list(kIrregularTapping, 4)[2].posX = 10.1235;
    // After adjusting `side` for the four-decimal rounding and the lost character, both exports
    // must match exactly.
    EXPECT_EQ(exportInsText(*back, got), exportInsText(*back, side));
}

// ---- bad input ---------------------------------------------------------------

TEST(InsBadInput, UnreadableTextIsRefusedAndChangesNothing) {
    const std::string valid = projectWith(kRectPocket, 1, "1518 5\r\n");
    // One byte over the limit, so the size check alone decides the TooLarge row.
    std::string huge(kMaxInsBytes + 1, ' ');
    // Each row is refused with its own status, by both import paths, leaving workspace, SideData
    // and directory unchanged.
    const struct {
        const char* name;
        std::string text;
        InsStatus status;
    } rows[] = {
        {"empty", "", InsStatus::NoValues},
        {"only blank lines", "\r\n\n\r", InsStatus::NoValues},
        {"prose", "This is a letter,\nnot a project.\n", InsStatus::NoValues},
        {"header first", "CNTR_52\r\n0190 1.0000\r\n", InsStatus::NoValues},
        {"binary", std::string("0190 1.0000\r\n\0\x01\x02", 16), InsStatus::Binary},
        {"too large", huge, InsStatus::TooLarge},
    };
    for (const auto& r : rows) {
        TempDir dir;
        auto ws = freshWorkspace();
        ws->sched[0] = 11;
        ws->mtrl.Width = 3;
        // A full copy for the byte-wise comparison after both imports.
        auto before = *ws;
        SideData side;
        side.list(kContourPocket, 2) = {CntrPnt{}};
        InsResult res = importInsText(r.text, *ws, dir.path);
        EXPECT_EQ(res.status, r.status) << r.name;
        EXPECT_FALSE(res.ok()) << r.name;
        EXPECT_FALSE(res.message.empty()) << r.name;
        // The in-memory path must refuse the same text with the same status.
        res = importInsTextToMemory(r.text, *ws, side);
        EXPECT_EQ(res.status, r.status) << r.name;
        EXPECT_EQ(std::memcmp(&before, ws.get(), sizeof before), 0) << r.name;
        EXPECT_EQ(side.list(kContourPocket, 2).size(), 1u) << r.name;
        EXPECT_TRUE(filesIn(dir.path).empty()) << r.name;
    }
}

// `text` with the value of the line starting with `head` replaced.
std::string withValue(std::string text, const std::string& head, const std::string& value) {
    // Finds `head` only at the start of a line after an LF, so text must contain "\n" + head and a
    // CR after it; the value is replaced up to that CR.
    const auto at = text.find("\n" + head) + 1;
    const auto end = text.find('\r', at);
    return text.replace(at + head.size(), end - at - head.size(), value);
}

// Readable but damaged variants of a circular tapping 3 export must still import; each row gives
// the expected width, the Count (0 once its line is lost or unreadable) and whether warnings
// appear.
TEST(InsBadInput, DamagedButReadableTextImportsWithWarnings) {
    auto ws = freshWorkspace();
    ws->mtrl.Width = 250;
    ws->sched[0] = schedCode(kCircularTapping, 3);
    ws->rec<kCircularTapping>(3).Count = 6;
    ws->rec<kCircularTapping>(3).Pitch = 1.25;
    const std::string good = exportInsText(*ws, SideData{});

    // Removes the LF of each CR LF, leaving CR as the only line end.
    auto crOnly = good;
    for (std::size_t i; (i = crOnly.find("\r\n")) != std::string::npos;)
        crOnly.erase(i + 1, 1);
    // Removes the CR of each CR LF, leaving LF as the only line end.
    auto lfOnly = good;
    for (std::size_t i; (i = lfOnly.find("\r\n")) != std::string::npos;)
        lfOnly.erase(i, 1);
    // A second 0191 line after the block: the later value 1 replaces 250 and warns.
    auto dup = good + "0191 1.0000\r\n";
    // Junk lines, bytes that are not text, and a trailing number without a value must give
    // warnings but not a refusal.
    auto noisy = "junk\r\n\x7f\xff\xfe\r\n" + good + "0190\r\n";

    const struct {
        const char* name;
        std::string text;
        double width;
        std::int32_t count;
        bool warns;
    } rows[] = {
        {"CR LF", good, 250, 6, false},
        {"CR only", crOnly, 250, 6, false},
        {"LF only", lfOnly, 250, 6, false},
        {"truncated inside the block", good.substr(0, good.find("3815 ")), 250, 0, true},
        {"truncated inside a number", good.substr(0, good.find("3809 ") + 3), 250, 0, true},
        {"value cut to its sign", withValue(good, "3815 ", "-"), 250, 0, true},
        {"value with a tail", withValue(good, "3815 ", "6.0000x"), 250, 6, true},
        {"value out of range", withValue(good, "3815 ", "1e400"), 250, 0, true},
        {"repeated number, last one counts", dup, 1, 6, true},
        {"junk lines", noisy, 250, 6, true},
    };
    for (const auto& r : rows) {
        auto back = freshWorkspace();
        SideData side;
        InsResult res = importInsTextToMemory(r.text, *back, side);
        ASSERT_TRUE(res.ok()) << r.name << ": " << res.message;
        EXPECT_EQ(back->mtrl.Width, r.width) << r.name;
        // 183 is circular tapping object 3 at position 0, which every row must still deliver.
        EXPECT_EQ(back->sched[0], 183) << r.name;
        EXPECT_EQ(back->rec<kCircularTapping>(3).Count, r.count) << r.name;
        EXPECT_EQ(!res.warnings.empty(), r.warns) << r.name;
    }
}

// Sizes just over 10 MiB (10 << 20 bytes) must import with neither a refusal nor a size warning.
TEST(InsBadInput, TenMegabytesOfLines) {
    std::string text = projectWith(kContourPocket, 1, "CNTR_51\r\n");
    const std::string line = "12345.6789 -98765.4321 1 0.0000 0 \r\n";
    // Each point line is 36 bytes, so about 291,000 lines fill 10 MiB, well over the 250,000
    // checked below.
    while (text.size() < (10u << 20))
        text += line;
    auto ws = freshWorkspace();
    SideData side;
    ASSERT_TRUE(importInsTextToMemory(text, *ws, side).ok());
    EXPECT_GT(side.list(kContourPocket, 1).size(), 250000u);
    EXPECT_EQ(side.list(kContourPocket, 1).back().posY, -98765.4321);

    // Repeated headers: the last section of a file is the one that counts,
    // and the side file is written once, not once per header.
    TempDir dir;
    // Thousands of CNTR_51 sections followed by a final one that holds only "last".
    std::string repeated = projectWith(kContourPocket, 1, "");
    while (repeated.size() < (10u << 20))
        repeated += "CNTR_51\r\n1.0000 2.0000 1 0.0000 0 \r\n";
    repeated += "CNTR_51\r\nlast\r\n";
    ASSERT_TRUE(importInsText(repeated, *ws, dir.path).ok());
    EXPECT_EQ(slurp(dir.path / "CP1.CNTR"), "last\r\n");

    // "0x10" is not four digits, so no line is a value line and the text is refused as NoValues.
    std::string junk;
    while (junk.size() < (10u << 20))
        junk += "0x10 garbage that is no value\n";
    EXPECT_EQ(importInsTextToMemory(junk, *ws, side).status, InsStatus::NoValues);
}

// Failures must carry a status, the failing path, the errno-based error and a message that holds
// the system's text.
TEST(InsFiles, ReadAndWriteFailuresAreReported) {
    TempDir dir;
    auto ws = freshWorkspace();
    ws->sched[0] = schedCode(kContourPocket, 1);
    SideData side;
    side.list(kContourPocket, 1) = {CntrPnt{}};

    ASSERT_TRUE(exportInsFile(dir.path / "job.INS", *ws, side).ok());
    EXPECT_EQ(slurp(dir.path / "job.INS"), exportInsText(*ws, side));
    // Every failure names its file and the system's reason.
    InsResult res = exportInsFile(dir.path / "missing" / "job.INS", *ws, side);
    // The missing parent directory is reported as a write failure of the target file.
    EXPECT_EQ(res.status, InsStatus::CannotWrite);
    EXPECT_EQ(res.file, dir.path / "missing" / "job.INS");
    EXPECT_EQ(res.error, std::errc::no_such_file_or_directory);
    EXPECT_NE(res.message.find("No such file or directory"), std::string::npos) << res.message;

    auto back = freshWorkspace();
    // A missing project file is CannotOpen, not CannotWrite.
    res = importInsFile(dir.path / "nothing.INS", *back, dir.path);
    EXPECT_EQ(res.status, InsStatus::CannotOpen);
    EXPECT_EQ(res.file, dir.path / "nothing.INS");
    EXPECT_EQ(res.error, std::errc::no_such_file_or_directory);
    EXPECT_NE(res.message.find("No such file or directory"), std::string::npos) << res.message;

    // A side file that cannot be written stops the import before any record
    // changes.
    res = importInsFile(dir.path / "job.INS", *back, dir.path / "missing");
    // The first side file, CP1.CNTR, fails in the missing directory, and the schedule stays empty.
    EXPECT_EQ(res.status, InsStatus::CannotWrite);
    EXPECT_EQ(res.file, dir.path / "missing" / "CP1.CNTR");
    EXPECT_TRUE(res.error);
    EXPECT_EQ(back->sched[0], 0);

    // With a writable directory the import succeeds: schedule 51 and the side file are written,
    // and a default point prints as zeros.
    ASSERT_TRUE(importInsFile(dir.path / "job.INS", *back, dir.path).ok());
    EXPECT_EQ(back->sched[0], 51);
    EXPECT_EQ(slurp(dir.path / "CP1.CNTR"), "0.0000 0.0000 0 0.0000 0 \r\n");
    SideData got;
    ASSERT_TRUE(importInsFileToMemory(dir.path / "job.INS", *back, got).ok());
    EXPECT_EQ(got.list(kContourPocket, 1).size(), 1u);
}
