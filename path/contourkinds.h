#pragma once
// Helpers shared by the generators of the contour kinds (Contour Island,
// Contour Side, Contour Engraving) and their tests.

#include "model/cntrpnt.h"
#include "model/kinds.h"

namespace pralvex {

// Orientation of a closed contour by the turning-angle test of the contour
// analysis. A list of fewer than three points counts as counter-clockwise.
bool contourRunsCounterClockwise(const PntList& list, InsKind kind);

// The offset side (0 left, 1 right of the direction of travel) that lies
// inside the contour for InsideOut and outside it for OutsideIn.
int contourSideOffsetSide(bool counterClockwise, bool insideOut);

}  // namespace pralvex
