#pragma once
// Turning ring lists (the point lists of the clearing and finishing rings of
// the shape kinds) into cut elements.

#include "model/cntrpnt.h"
#include "path/pathjob.h"

namespace pralvex {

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

}  // namespace pralvex
