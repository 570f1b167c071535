#pragma once
// A contour (chain of segments, Part of the geometry kernel) as cut elements.

#include "model/cntrpnt.h"
#include "path/pathjob.h"

namespace pralvex {

// One cut per point (rapid 0, X/Y words, the given feed).
// Forwards: every point as it is. Reversed: the points from last to first;
// the first emitted point gets type 0 and radius 0, every other emitted point
// k takes the type and radius of point k + 1 of the list (the segment that,
// read backwards, ends at k) with clockwise and counter-clockwise exchanged.
// An empty list gives no cuts.
// The chain run the other way, by the same rule as the reversed cuts above
// (a closed chain still starts and ends at its first point).
PntList reversedContour(const PntList& list);
void appendContourCuts(Path& out, const PntList& list, bool forwards, std::int32_t feed);
Path contourToCuts(const PntList& list, bool forwards, std::int32_t feed);

} // namespace pralvex
