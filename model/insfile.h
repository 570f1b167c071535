#pragma once
// Project files (".INS"): a job carried from one station to another. Every
// record value has a fixed four-digit number; the file is a list of numbered
// value lines ("0190 1.0000") followed by sections that embed the side files
// of the scheduled contour, hole-list and text objects.
//
// The table of numbered values is a plain value: each export and each import
// builds its own, so a value that a file lacks reads as 0 and never as what
// an earlier project left behind.

#include <bitset>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "model/kinds.h"
#include "model/workspace.h"

namespace pralvex {

constexpr int kInsTableSize = 10000;

// Numbered values 0..9999; a number never set reads as 0. `has` tells which
// numbers were set (by a file's lines, or by flattenWorkspace).
class InsTable {
  public:
    std::bitset<kInsTableSize> has;

    void set(int insNumber, double v);
    double get(int insNumber) const;
    void clear() { has.reset(); }

  private:
    // Only entries marked in `has` are ever read, so the 80 kB need no
    // clearing for every table.
    std::unique_ptr<double[]> value_{new double[kInsTableSize]};
};

// Numbering of a kind's block: the value at position j of (kind, objNo) has
// the number base + 1000 * objNo + j; the material uses 190 + j.
struct InsBlock {
    int base = 0;
    int count = 0;
};
InsBlock insBlock(InsKind kind);      // {0, 0} for a kind outside 0..25
constexpr int kInsSchedBase = 964;    // kinds of positions 1..15
constexpr int kInsSchedObjBase = 979; // object numbers of positions 1..15
constexpr int kInsSchedCount = 30;
// Number of position j of (kind, objNo); -1 when the triple names nothing.
int insNumber(InsKind kind, int objNo, int pos);
// Whether position j of the kind's block carries a field (false for the
// reserved positions, which are written as 0 and never read).
bool insPositionUsed(InsKind kind, int pos);

// Writes the material block, the schedule block and the block of every
// scheduled object into `t`, converting as the file wants (SpindleDir + 3,
// enumerations as unsigned values, tapping HoleMode as two flags). A
// schedule entry that names no object is written as empty.
void flattenWorkspace(const Workspace& ws, InsTable& t);
// Copies the material, the schedule and the block of every scheduled object
// from `t` into the workspace, converting and range-checking as it goes.
// Other records, the tool table and the settings are left alone.
void applyInsTable(const InsTable& t, Workspace& ws);

// "%04d %.4f": "0190 1.0000". `insNumber` is 0..9999.
std::string formatInsLine(int insNumber, double value);
// Number from the first four characters (four digits), value from the text
// after the fifth (a decimal real read as far as it goes, 0 when there is
// none). False, and nothing changed, for a line shorter than six characters
// or whose number is not four digits.
bool parseInsLine(std::string_view line, int& insNumber, double& value);

// Section header of a side file: "CNTR_%d" / "STR_%d" of kind * 10 + objNo,
// plus 1000 for the inner and 2000 for the outer contour of a Contour Island.
// Empty when (kind, objNo) has no side file.
std::string insSectionHeader(InsKind kind, int objNo, bool inner = false);

// What the number of a section header names: kind = (number mod 1000) div
// 10, objNo = (number mod 1000) mod 10, the inner contour of a Contour Island
// when number div 1000 is 1. `valid` is false when that is no side file
// (kind without one, object number outside 1..4, negative number).
struct InsSectionTarget {
    bool valid = false;
    InsKind kind = 0;
    int objNo = 0;
    bool inner = false;
    bool isText = false;
};
InsSectionTarget insSectionTarget(long long number);

// A header line starts with "CNTR_" or "STR_" and at least one digit; the
// digits are the section's number, and blanks or text after them are read
// over ("CNTR_51 " is the header of section 51). A side-file line that would
// read as a header after its leading blanks (an engraving text can hold such
// a word) is written with one more leading blank, and such a line loses one
// leading blank on reading, so every side-file line survives a round trip.
bool isInsHeaderLine(std::string_view line);
std::string escapeSideLine(std::string_view line);
std::string unescapeSideLine(std::string_view line);

// A parsed project file.
struct InsSection {
    bool isText = false;
    long long number = -1; // -1 when the digits do not fit or there are none
    // False for a line before the first header that holds "CNTR_" or "STR_"
    // but is no header: its lines are read over, not taken as values.
    bool recognised = true;
    std::string header;             // the header line as written
    std::vector<std::string> lines; // side-file lines, unescaped, no line breaks
};
struct InsProject {
    InsTable table;
    std::vector<InsSection> sections;
};

enum class InsStatus {
    Ok,
    CannotOpen,  // the file could not be read
    TooLarge,    // larger than kMaxInsBytes
    Binary,      // holds NUL bytes: not a text file
    NoValues,    // not one valid value line
    CannotWrite, // the project or a side file could not be written
};

// Outcome of a read or write. `message` says why it failed; `warnings` list
// what was read over or assumed (values missing, lines ignored, sections
// that name no object) when it succeeded. A file that could not be opened
// or written is named in `file`, with the system's reason in `error`.
struct InsResult {
    InsStatus status = InsStatus::Ok;
    std::string message;
    std::filesystem::path file;
    std::error_code error;
    std::vector<std::string> warnings;
    bool ok() const { return status == InsStatus::Ok; }
};

// A real project is a few hundred value lines and the side files of at most
// fifteen objects; anything this large is not one.
constexpr std::size_t kMaxInsBytes = 32u << 20;

// Looks up a message text in the operator's language; the texts of
// `message` and `warnings` pass through it with "%1" and "%2" standing for
// what is filled in. nullptr keeps the source texts.
using InsLookup = std::string (*)(const char* source);

// Splits the text into lines (LF, CR LF or a lone CR end a line), reads the
// value lines up to the first header and collects the sections. Fails only
// for text that is binary, too large or without a single value line. Value
// text that is not one plain finite number is read as parseInsLine reads it
// and counted in a warning.
InsResult parseInsText(std::string_view text, InsProject& out, InsLookup tr = nullptr);

// Export. The side-file lines come from the side files in `sideDir` (a file
// that cannot be read contributes nothing, not even its header), or, in the
// second form, from the lists and texts held in memory (an empty list or
// text contributes nothing). Lines end with CR LF.
std::string exportInsText(const Workspace& ws, const std::filesystem::path& sideDir = ".");
std::string exportInsText(const Workspace& ws, const SideData& side);
// The same, written atomically to `file`.
InsResult exportInsFile(const std::filesystem::path& file, const Workspace& ws,
                        const std::filesystem::path& sideDir = ".");
InsResult exportInsFile(const std::filesystem::path& file, const Workspace& ws,
                        const SideData& side);

// Import into the workspace of the station in `sideDir`: every section that
// names a side file replaces that file (lines unchanged, CR LF), and the
// changed workspace is saved to the state file there. All files are written
// together or none: when one cannot be written, every file and the workspace
// stay as they were.
InsResult importInsText(std::string_view text, Workspace& ws,
                        const std::filesystem::path& sideDir = ".", InsLookup tr = nullptr);
InsResult importInsFile(const std::filesystem::path& file, Workspace& ws,
                        const std::filesystem::path& sideDir = ".", InsLookup tr = nullptr);

// Import that touches no file: the sections replace the lists and texts of
// `side` (points parsed with lineToCntrPnt, text lines joined and taken as
// Latin-1). Lists the file carries no section for keep what they held.
InsResult importInsTextToMemory(std::string_view text, Workspace& ws, SideData& side);
InsResult importInsFileToMemory(const std::filesystem::path& file, Workspace& ws, SideData& side);

} // namespace pralvex
