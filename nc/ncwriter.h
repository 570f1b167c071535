#pragma once
// The NC block writer: the only place where path elements become G-code
// words. It knows nothing about kinds; what it writes follows from the
// element fields and the unit system (3 decimals in millimetres, 4 in
// inches, "." always).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/workspace.h"
#include "path/pathjob.h"

namespace pralvex {

// Index into the motion word table, or -1 for an element that carries none
// (a pntType outside 0..3 or a cycleType outside 0..6, never produced by
// the generators).
//   0 "G00 "  1 "G01 "  2 "G02 "  3 "G03 "  4 "G82 "  5 "G73 "  6 "G83 "
//   7 "G74 "  8 "G84 "  9 "G49\nG53 "
int gWordIndex(PathElem e);
std::string_view motionWord(int index);

// Blocks kept back to back in one buffer: line i is text[begin(i), ends[i]).
// A line may itself hold line breaks (the machine-Z retract is one line of
// three controller lines).
struct NcText {
    std::string text;
    std::vector<std::size_t> ends;

    std::size_t size() const { return ends.size(); }
    bool empty() const { return ends.empty(); }
    std::string_view line(std::size_t i) const {
        const std::size_t b = i == 0 ? 0 : ends[i - 1];
        return std::string_view(text).substr(b, ends[i] - b);
    }
    std::vector<std::string> lines() const;
    void clear() {
        text.clear();
        ends.clear();
    }
};

// Appends the blocks of `path`: one line per element, plus the
// hole-position line right after a canned-cycle definition. Motion words and
// F are modal; X and Y are always written together. Returns false when a
// word's value was not finite: that word is left out (never written as 0),
// so the text is not a program. unwritableWord tells beforehand.
bool appendNcBlocks(const Path& path, bool inch, NcText& out);
// The same blocks appended to one text, every line followed by a line break
// ('\n'): the program as the file holds it, without a string per line.
bool appendNcLines(const Path& path, bool inch, std::string& text);

// The widest value a real word may carry: five digits before the point in
// millimetres, four in inches, as the controller reads them.
constexpr double kNcWordLimitMetric = 99999.999;
constexpr double kNcWordLimitInch = 9999.9999;

// The letter of the first real word of `path` that cannot be written as it
// stands: not finite, or beyond the unit's limit once rounded to the unit's
// decimals (X, Y, R, I, J, K, Z, the cycle's R, P and Q, a hole position and
// the exact F of tapping). '\0' when every word fits.
char unwritableWord(const Path& path, bool inch);

// The blocks as separate lines. The unit flag is read once from the
// Workspace. An empty path gives no lines.
std::vector<std::string> formatNcBlocks(const Path& path, const Workspace& ws);
std::vector<std::string> formatNcBlocks(const Path& path, bool inch);

} // namespace pralvex
