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
    void clear() { text.clear(); ends.clear(); }
};

// Appends the blocks of `path`: one line per element, plus the
// hole-position line right after a canned-cycle definition. Motion words and
// F are modal; X and Y are always written together.
void appendNcBlocks(const Path& path, bool inch, NcText& out);

// The blocks as separate lines. The unit flag is read once from the
// Workspace. An empty path gives no lines.
std::vector<std::string> formatNcBlocks(const Path& path, const Workspace& ws);
std::vector<std::string> formatNcBlocks(const Path& path, bool inch);

}  // namespace pralvex
