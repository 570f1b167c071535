#pragma once
// The scene of a verification: the workpiece as the program leaves it,
// drawn with the view's solids (what the object cut, from the workpiece top
// down to its floor), material left where it should have been cut and
// gouges filled in their own colours at their heights, and the program's
// moves over everything (rapids dashed, feeds solid, arcs as arcs).
//
// The height field is far finer than a screen (0.05 mm cells): the solids
// are traced from a coarser grid of at most kVerifyDisplayCells cells a
// side, each showing the field cell at its centre. Marks are never lost to
// the coarser grid: a display cell with any gouge cell shows a gouge, else
// one with any leftover cell shows leftover.

#include <QRgb>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/records.h"
#include "simu/inssimu.h"
#include "verify/heightfield.h"
#include "verify/intent.h"
#include "verify/ncread.h"
#include "verify/verify.h"

namespace pralvex {

namespace verifycolor {
constexpr QRgb kFeed = 0xffffffff;     // white: the floors are green
constexpr QRgb kRapid = 0xffff8c00;    // (255, 140, 0), dashed
constexpr QRgb kLeftover = 0xffffe600; // (255, 230, 0)
constexpr QRgb kGouge = 0xfff00028;    // (240, 0, 40): not the X axis' red
} // namespace verifycolor

constexpr int kVerifyDisplayCells = 360;

struct GridPoint {
    double x = 0, y = 0;
};
using GridLoop = std::vector<GridPoint>;

// Closed loops round the set cells of a w × h grid (row by row), through
// the midpoints between neighbouring cell centres; cell (i, j) has its
// centre at (i, j). The set cells keep to the left of every loop: outer
// loops run counter-clockwise, loops round unset holes clockwise. Where two
// set cells touch only at a corner they count as joined. An empty grid, or
// one without set cells, gives no loop; a single set cell gives a diamond.
std::vector<GridLoop> traceLoops(const std::vector<std::uint8_t>& set, int w, int h);

// Drops the points of a closed loop that lie within `eps` of the straight
// line through the points kept on either side.
GridLoop simplifyLoop(const GridLoop& loop, double eps);

// Signed area: positive for a counter-clockwise loop.
double loopArea(const GridLoop& loop);

// Rebuilds the scene of `sim` from a verified object: `field` after the
// object's moves [first, end) of `prog`, `intent` its intended part, `rep`
// the comparison (its window and marks) with the tolerances it used. The
// workpiece is `mtrl`. Asks for a repaint.
void drawVerification(InsSimu& sim, const MtrlRec& mtrl, const verify::HeightField& field,
                      const verify::ObjectIntent& intent, const verify::ObjectReport& rep,
                      const verify::VerifyTolerances& tol, const verify::NcProgram& prog,
                      std::size_t first, std::size_t end);

// The program's moves [first, end) as overlay lines: feeds solid, rapids
// dashed, arcs in steps of at most 7 degrees about their centre.
void addToolPath(InsSimu& sim, const verify::NcProgram& prog, std::size_t first, std::size_t end);

} // namespace pralvex
