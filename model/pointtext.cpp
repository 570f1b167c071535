/*
 * Reads pasted point text line by line. Each line is split into fields at runs of blanks, tabs,
 * commas or semicolons, and each field is read strictly and range-checked. parseLine then makes an
 * absolute Cartesian point from the fields: a line point or the end of a CW or CCW arc.
 * parsePointText collects the points with their 1-based line numbers and stops at the first line
 * that fails, returning empty lists together with that line's number and text.
 */
#include "model/pointtext.h"

#include <cmath>
#include <vector>

#include "model/numfmt.h"
#include "model/sanitize.h"

namespace pralvex {

namespace {

bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == ';';
}

// Runs of separators count as one, so "1,,2" and "1 ; 2" both give two fields; a line of only
// separators gives none.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSeparator(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !isSeparator(line[i]))
            ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// parseReal rejects trailing junk such as "1,5" read as one field, and the kMaxCoord bound keeps
// every value within the record range.
bool coordinate(std::string_view s, double& v) {
    return parseReal(s, v) && std::fabs(v) <= kMaxCoord;
}

// Only `a` is upper-cased, so `b` must already be in capitals: "ccw" and "Ccw" both match "CCW".
bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != b[i]) return false;
    }
    return true;
}

// One line's point; false when the line is no point.
bool parseLine(const std::vector<std::string_view>& f, bool holes, CntrPnt& p) {
    // A hole line takes exactly two fields; a contour line takes two to four.
    if (f.size() < 2 || f.size() > (holes ? 2u : 4u)) return false;
    double x = 0, y = 0;
    if (!coordinate(f[0], x) || !coordinate(f[1], y)) return false;
    p = cntrPnt(x, y, kPntLine);
    p.vecMode = kAbsCart;
    if (f.size() == 2) return true;
    double radius = 0;
    if (!coordinate(f[2], radius) || radius < 0) return false;
    // A three-field line counts only when the radius is zero; "X Y 5" is refused because it has no
    // direction.
    if (f.size() == 3) return radius == 0; // a radius needs its direction
    if (!(radius > 0)) return false;
    if (sameWord(f[3], "CW"))
        p.pntType = kPntCW;
    else if (sameWord(f[3], "CCW"))
        p.pntType = kPntCCW;
    else
        return false;
    p.radius = radius;
    return true;
}

} // namespace

PointText parsePointText(std::string_view text, bool holes) {
    PointText res;
    int lineNo = 0;
    // The lineNo == 0 test runs the loop once for empty text, which then ends with no points and
    // badLine 0.
    while (!text.empty() || lineNo == 0) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNo;
        // Strips the CR of CRLF text so that "CW\r" still matches.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> f = fields(line);
        // Blank lines are skipped but still counted, so badLine and lines match what the operator
        // sees.
        if (f.empty()) {
            if (text.empty()) break;
            continue;
        }
        CntrPnt p;
        // One bad line discards every point read so far; the caller gets either all points or
        // none.
        if (!parseLine(f, holes, p)) {
            res.points.clear();
            res.lines.clear();
            res.badLine = lineNo;
            res.badText = std::string(line);
            return res;
        }
        res.points.push_back(p);
        res.lines.push_back(lineNo);
    }
    return res;
}

} // namespace pralvex
