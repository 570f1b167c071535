#pragma once
// Test helper: the arcs of a path as the controller reads them, from the
// printed program text rather than from the elements. Every arc block must
// have a radius (its R word, or the length of I and J for a whole circle) of
// at least the smallest arc a program writes, and an R-form arc must end
// somewhere else than where it starts (printed start = end reads as a whole
// circle or as no move, depending on the control). Positions are followed
// from the printed X and Y words, so a difference below the printed
// resolution counts as no difference, as it does at the machine.

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "nc/ncwriter.h"
#include "path/pathjob.h"
#include "path/tolerance.h"

namespace pralvex::cover {

// The problems of the printed arcs of `path` (empty when every arc is
// sound), each naming the block.
inline std::vector<std::string> printedArcFaults(const Path& path, bool inch) {
    std::vector<std::string> faults;
    const double minR = minArcRadius(inch);
    // Half a unit of the last printed digit: R0.002 read back as 0.00199999...
    const double slack = inch ? 0.00005 : 0.0005;
    int motion = -1;
    bool known = false;
    std::string atX, atY; // the printed position
    std::size_t lineNo = 0;
    for (const std::string& block : formatNcBlocks(path, inch)) {
        ++lineNo;
        std::istringstream words(block);
        std::string w, x, y;
        double r = -1, i = 0, j = 0;
        bool hasIJ = false;
        while (words >> w) {
            const char c = w[0];
            const std::string v = w.substr(1);
            if (c == 'G') {
                const int g = std::atoi(v.c_str());
                if (g >= 0 && g <= 3)
                    motion = g;
                else if (g >= 73)
                    motion = -1; // a canned cycle
            } else if (c == 'X' || c == 'x') {
                x = v;
            } else if (c == 'Y') {
                y = v;
            } else if (c == 'R' && (motion == 2 || motion == 3)) {
                r = std::atof(v.c_str());
            } else if (c == 'I') {
                i = std::atof(v.c_str());
                hasIJ = true;
            } else if (c == 'J') {
                j = std::atof(v.c_str());
                hasIJ = true;
            }
        }
        const bool arc = motion == 2 || motion == 3;
        auto fault = [&](const std::string& what) {
            std::ostringstream s;
            s << "block " << lineNo << " \"" << block << "\": " << what;
            faults.push_back(s.str());
        };
        if (arc && hasIJ) {
            if (!(std::hypot(i, j) >= minR - slack)) fault("whole circle below the smallest arc");
        } else if (arc && !x.empty()) {
            if (!(r >= minR - slack)) fault("arc radius below the smallest arc");
            if (known && x == atX && y == atY) fault("arc that ends where it starts");
        }
        if (!x.empty() && !y.empty()) {
            atX = x;
            atY = y;
            known = true;
        }
    }
    return faults;
}

inline std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines)
        s += l + "\n";
    return s;
}

} // namespace pralvex::cover
