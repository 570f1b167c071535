#pragma once
// Turning ring lists (the point lists of the clearing and finishing rings of
// the shape kinds) into cut elements.

#include "model/cntrpnt.h"
#include "model/stepwidth.h"
#include "path/pathjob.h"

namespace pralvex {

constexpr double kSqrt2 = 1.4142135623730951;
// A 45° chamfer whose legs are measured along the sides shrinks or grows by
// this factor of the distance its sides move.
constexpr double kChamferShift = 2.0 - kSqrt2;

// Rings with sharp corners that move by s along both axes leave a scallop on
// the corner diagonal as soon as s passes (1 + 1/sqrt 2)·r, about 85 % of the
// tool diameter: the point between two corners lies 0.586·s from both rings.
// Such rings step no further than this, with a little margin, whatever
// step-over was asked for; straight sides are covered by any step up to 2r.
inline double sharpRingStep(double step, double toolR) {
    return step < 1.65 * toolR ? step : 1.65 * toolR;
}

// The most steps a shape's ring march takes (Rect Side, Rect Island). Every
// ring that is cut is at least one element, so the path element limit ends
// a real march long before; the cap bounds only a march whose rings are all
// left out (of no size) and whose step still moves them. Reaching it is the
// path-limit error, never a silent end with the rings so far.
constexpr int kMaxRingSteps = 200000;

// Appends one cut per point; two consecutive half arcs that together close a
// circle through the position before them become one full-circle cut.
// `fromX`/`fromY` is where the tool stands before the first point.
void appendRingCuts(const PntList& pts, std::int32_t feed, Path& out, double fromX = 0,
                    double fromY = 0);

// Radii (or half sizes) of rings that march from `first` towards `last` by
// `step` (growing when `increasing`, shrinking otherwise) and end exactly
// at `last`. A ring that would pass `last`, or lies
// within the tolerance of it, is replaced by it. The first ring is `first`
// even when it already lies beyond `last` (then it is replaced by `last`
// and is the only one). A step that cannot move the ring gives the last
// ring at once, so bad input never loops.
std::vector<double> marchRings(double first, double last, double step, bool increasing);

} // namespace pralvex
