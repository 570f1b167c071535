#pragma once
// The outlines a parameter record describes (a circle, a regular polygon, a
// rectangle with its corners), as closed point lists in the object's frame:
// one source for the pictures, the validation and the verification.

#include "model/cntrpnt.h"

namespace pralvex {

// A polygon of fewer than three sides is drawn as a triangle.
int polygonSides(int n);
// Circumradius of a polygon given by Radius and Circle (1 Circum, 0 In).
double polygonCircumradius(double radius, int circle, int sides);

PntList circleRegion(double cx, double cy, double radius);
PntList polyRegion(double cx, double cy, int sides, double circumRadius, double rotation);
// A Fillet above 0 rounds the corners, otherwise a Chamfer above 0 cuts them.
PntList rectRegion(double cx, double cy, double width, double length, double fillet, double chamfer,
                   double rotation);

} // namespace pralvex
