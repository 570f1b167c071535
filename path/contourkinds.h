#pragma once
// Helpers shared by the generators of the contour kinds (Contour Island,
// Contour Side, Contour Engraving) and their tests.

#include "model/cntrpnt.h"
#include "model/kinds.h"

namespace pralvex {

// Orientation of a closed contour by the turning-angle test of the contour
// analysis. A list of fewer than three points counts as counter-clockwise.
bool contourRunsCounterClockwise(const PntList& list);

// The offset side (0 left, 1 right of the direction of travel) that lies
// inside the contour for InsideOut and outside it for OutsideIn.
int contourSideOffsetSide(bool counterClockwise, bool insideOut);

// Spacing of the Contour Side rings: `step`, or less where the band has
// sharp corners. Rings of a band offset to `side` meet in a sharp corner at
// every vertex where the wall turns towards the band; along that corner's
// bisector two rings d apart leave material between them unless d is at
// most r·(1 + sin(inner/2)), `inner` being the band's angle at the vertex.
// So the result lies between r and step.
double sideRingSpacing(const PntList& contour, int side, double r, double step);

} // namespace pralvex
