#pragma once
// Clearing rings of the shape pockets (Round, Polygon, Rect). Each list
// starts with the pocket centre (0, 0) as a line point, then the rings from
// the inside out; every ring starts on the +X axis (Rect: on the middle of
// its +X side, Polygon: on its first vertex) and closes there. Arcs run
// clockwise when `clockwise` (CutDir 0 "CW"), counter-clockwise otherwise.
// All sizes are tool-centre sizes in the Workspace length unit.

#include "model/cntrpnt.h"
#include "path/tolerance.h"

namespace pralvex {

// Ring radii r, r + step, r + 2 step, ... up to c = radius - fineWidth - r,
// the last ring exactly at c (a radius that passes c, or lies within the
// tolerance of it, is replaced by it). c below r gives one ring at c. Each
// ring is a straight step out along +X and two half arcs. A ring smaller
// than `minRadius` (the smallest arc a program writes; c = 0: the pocket is
// as wide as the tool) is left out: the centre point covers it.
PntList ringCircles(double radius, double fineWidth, double r, double step, bool clockwise,
                    double minRadius);

// Polygon rings of `nSided` sides (3..8; fewer reads as 3), first vertex on
// +X, apothems step cos(pi/N), 2 step cos(pi/N), ... capped at `limit` (the
// apothem limit of the tool centre) like the circles. The polygon's own
// rotation is applied by the placement, once.
PntList ringPolygons(int nSided, double limit, double step, bool clockwise);

// Corner of a rectangle: 0 none, 1 fillet (quarter arcs), 2 chamfer (45 degree
// cuts measured along the sides).
struct RectShape {
    double halfX = 0, halfY = 0;
    int corner = 0;
    double size = 0;
};

// The tool-centre rectangle of a pocket wall offset inwards by d: half sizes
// width/2 - d and length/2 - d; fillet `fillet` - d, chamfer
// `chamfer` - (2 - sqrt 2) d. A corner that no longer fits a half size is
// reduced so that it does (a chamfer wider than the short side turns the
// short side into a point of the outline); a corner too small to print as
// an arc (below `minCorner`) becomes a sharp corner.
RectShape rectOffset(double width, double length, double fillet, double chamfer, double d,
                     double minCorner);

// Whether (x, y) lies inside the shape (or on it, within the tolerance).
bool insideRectShape(const RectShape& s, double x, double y);

// The closed outline of the shape, counter-clockwise from the middle of its
// +X side unless `clockwise`.
PntList rectShapeRing(const RectShape& s, bool clockwise);

// Smallest corner (fillet radius, chamfer, arc chord) the generators write
// as its own element: the smallest arc a program writes (tolerance.h). A
// corner that small is cut sharp; the difference is below the printed
// resolution.
constexpr double kMinCornerMm = kMinArcMm;
constexpr double kMinCornerInch = kMinArcInch;

// The clearing list of a Rect Pocket: rings from (r, g) to the limit ring
// (the wall offset by r + fineWidth, with the pocket's corner), the long
// axis stepping by `step` and the short one by g so that both reach their
// limits on the same ring. Where rings that far apart would leave a cusp
// behind each sharp corner (the disk about a ring's corner misses the
// point r inside the next ring's corner, as in a square at full step),
// both spacings shrink just enough. A ring whose corner would leave the
// limit ring is cut back onto the limit ring's corner piece. The gap to the
// finishing ring (fineWidth on both axes) cannot shrink: where it would
// leave a cusp, the limit ring's corners get a straight spur towards the
// finishing ring's corner and back.
PntList rectRings(double width, double length, double fillet, double chamfer, double r,
                  double fineWidth, double step, bool clockwise, double minCorner);

} // namespace pralvex
