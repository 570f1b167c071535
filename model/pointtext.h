#pragma once
// Points typed or pasted as text, one point per line: "X Y" for a hole or a
// straight segment, "X Y radius CW" or "X Y radius CCW" for an arc that ends
// at the point. Values are separated by blanks, tabs, commas or semicolons
// and use "." as decimal point whatever the locale (a spreadsheet's columns
// and a CSV export both paste as they are). Blank lines are passed over.
//
// A line is refused rather than guessed at: a text the operator meant
// differently (a decimal comma, a radius without its direction) must never
// become a point somewhere else on the part.

#include <string>
#include <string_view>
#include <vector>

#include "model/cntrpnt.h"

namespace pralvex {

struct PointText {
    PntList points;         // the points in the order of the lines; vecMode Abs-Cartesian
    std::vector<int> lines; // the line (from 1) each point came from
    int badLine = 0;        // number (from 1) of the first line that is no point; 0 when all are
    std::string badText;    // that line as it was, without its line break
    bool ok() const { return badLine == 0; }
};

// Reads `text`. For hole lists (`holes`) a line is exactly "X Y". For a
// contour a line is "X Y" (a line segment), "X Y 0" (the same, as a radius
// column of zeros pastes), or "X Y radius CW|CCW" with a radius above 0 (the
// direction in any case). Every value must be a finite number within the
// record range (±99999.999; a radius at most that). On the first line that
// is not, `points` is empty and badLine and badText say which.
PointText parsePointText(std::string_view text, bool holes);

} // namespace pralvex
