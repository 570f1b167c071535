#pragma once
// The one tolerance of the plane geometry, and beside it every smaller
// allowance the kernel, the checks and the drawings need: each with its
// unit, why it has the size it has, and which way it settles a tie.
// Plain C++: the drawing code includes it as well.

#include <cmath>
#include <numbers>

#include "model/cntrpnt.h"

namespace pralvex {

// Two lengths closer than this are the same length: far below any step a
// machine can make, far above the noise of repeated arc evaluation.
constexpr double kTol = 0.00001;

// The smallest arc radius a program writes (a corner arc's R, a whole
// circle's centre offset), and the smallest corner a ring takes. At the
// printed resolution (3 decimals in millimetres, 4 in inches) a smaller arc
// prints a radius of a unit or two and end points that coincide or nearly
// so: a controller reads that as a whole circle or refuses it as an arc of
// no radius. A circle that small is a point, a corner that small is sharp,
// and what either leaves stays below the printed resolution.
constexpr double kMinArcMm = 0.002;
constexpr double kMinArcInch = 0.0002;
inline constexpr double minArcRadius(bool inch) {
    return inch ? kMinArcInch : kMinArcMm;
}

// ---------------------------------------------------------------- noise allowances
// These are not tolerances of the part: they only keep rounding noise from
// deciding a question the exact numbers would answer.

// Unitless (the sine of the angle between two unit tangents). Two directions
// whose cross product stays below this are parallel: straight on or straight
// back, told apart by their dot product. Leans towards "parallel", so a turn
// back whose rounding left it a hair to one side is still read as a turn
// back (the offset rounds its tip, the orientation test asks the area).
constexpr double kParallelCross = 1e-12;

// Relative (per unit of the largest coordinate involved, at least 1). A
// middle point that lies off the line through its neighbours by less than
// this is on it, and two lines become one. Leans towards keeping the point:
// only a point on the line to rounding is dropped, so an offset keeps its
// distance everywhere.
constexpr double kCollinearRel = 1e-12;

// Radians. Angles summed or swept along a contour carry this much rounding;
// a sum or a sweep within it of a bound counts as reaching the bound. Used
// where a point on an arc must not be read as lying just before its start,
// where a corner of exactly 180° must not count as sharp, and where a
// contour whose turning sums to zero (a figure eight) counts as
// counter-clockwise.
constexpr double kAngleNoise = 1e-9;

// Relative (per unit of coordinate magnitude). The rounding of a point or a
// bounding disc computed in a few operations. Boxes and discs grow by it
// before they are used to skip a test, so a skipped pair is surely apart:
// leans towards testing.
constexpr double kRelNoise = 1e-9;

// Relative, for arcs. sqrt(r² − dy²) near the top of a circle loses half
// its digits, so the bounding box of an arc grows by this much of its size;
// leans towards testing, as kRelNoise.
constexpr double kArcRelNoise = 1e-6;

// Length units. The least width and height of a spatial grid's extent, so
// that a set of boxes lying on one line still gets cells of some size. Not a
// comparison: only the cell size follows from it.
constexpr double kGridMinExtent = 1e-9;

// Length units. A contour segment that rises less than this in Y crosses no
// scan line of its own in the path-count estimate (it lies along a line and
// adds no pass). The same size as kTol, for the same reason.
constexpr double kEstimateZero = 1e-5;

// Units of the last printed decimal. A value rounded up at its last decimal
// is first lowered by this, so a value exact in decimal (58.5, computed as
// 58.50000000000001) is not raised by a whole unit. Leans towards the
// smaller printed value, by far less than a unit.
constexpr double kRoundUpNoise = 1e-6;

// ---------------------------------------------------------------- drawing allowances
// The previews and the simulation work in length units of the part but
// only draw: a misjudged tie moves a line by a fraction of a pixel.

// Length units. A clipped point this close to a clip edge lies on it: leans
// towards "on the edge", so a point that the clipping itself computed onto
// the edge is not clipped again.
constexpr double kClipOnEdge = 1e-6;

// Squared length units (a cross product of two edge vectors). Two edges
// whose cross product is below this are parallel and do not cut each other;
// leans towards "parallel", which leaves the edge whole.
constexpr double kDrawParallel = 1e-15;

// Unitless (a fraction of an edge). Two cuts of an edge closer than this are
// one: the piece between them is not drawn.
constexpr double kDrawPieceMin = 1e-12;

// Length units. A normal vector no longer than this has no direction: the
// plane it would span is not drawn.
constexpr double kDrawNormalMin = 1e-12;

// Radians. Points of a drawn arc stop this much before its end, so that
// rounding of k·step does not add a point on top of the exact end point.
constexpr double kDrawSweepNoise = 1e-9;

// ---------------------------------------------------------------- drawings

// Length units of the station. Ends of two entities of an imported drawing
// closer than this are one point: the chain goes on from the one to the
// other, and the second end is moved onto the first. 0.005 mm (0.0002 inch)
// is above what a drawing written with four decimals leaves between ends
// computed apart (up to 0.00015 of its unit: 0.0038 mm in an inch drawing),
// so such drawings chain; and it is below what a mill holds (0.01 mm), so
// closing a gap never moves a wall by anything that shows on the part. A gap
// drawn by mistake is larger. Leans towards reporting: two ends exactly this
// far apart are a gap.
constexpr double kChainTolMm = 0.005;
constexpr double kChainTolInch = 0.0002;
inline constexpr double chainTolerance(bool inch) {
    return inch ? kChainTolInch : kChainTolMm;
}

// ---------------------------------------------------------------- limits

// Whether a computed value goes past a limit it may reach: by more than the
// tolerance. A value that meets its limit to the rounding of the
// computation (a tool diameter of 2 · 3.333 against a width of 6.666) is at
// the limit, and at the limit is allowed. Leans towards accepting.
inline bool exceedsLimit(double value, double limit) {
    return value - limit >= kTol;
}

// Whether a computed value reaches a limit it must stay below: it is not
// below it by the tolerance. A value within rounding of the limit is at it,
// and at the limit is refused. Leans towards refusing.
inline bool reachesLimit(double value, double limit) {
    return limit - value < kTol;
}

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

inline bool equalTol(double a, double b) {
    return a == b || std::fabs(a - b) < kTol;
}
// a is larger than b by at least the tolerance.
inline bool greaterTol(double a, double b) {
    return a - b > 0 && !(std::fabs(a - b) < kTol);
}
// a is smaller than b by at least the tolerance.
inline bool lessTol(double a, double b) {
    return a - b < 0 && !(std::fabs(a - b) < kTol);
}
// A difference below the tolerance is no difference.
inline double snapTol(double d) {
    return std::fabs(d) < kTol ? 0.0 : d;
}

inline bool pointsEqual(double ax, double ay, double bx, double by) {
    return equalTol(ax, bx) && equalTol(ay, by);
}
inline bool pointsEqual(const CntrPnt& a, const CntrPnt& b) {
    return pointsEqual(a.posX, a.posY, b.posX, b.posY);
}

} // namespace pralvex
