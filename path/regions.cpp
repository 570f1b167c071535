/*
 * Builds the closed outlines of a circle, regular polygon or rectangle: each contour is made
 * unrotated about the origin, then transformPoints turns it by the rotation and moves it to (cx,
 * cy).
 */
#include "path/regions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "path/geometry.h"

namespace pralvex {

int polygonSides(int n) {
    return std::max(n, 3);
}

// Circle 1 takes Radius as circumradius; otherwise Radius is the inradius, divided by cos(pi/N): a
// hexagon of inradius 10 gives 10 / cos 30° ≈ 11.547.
double polygonCircumradius(double radius, int circle, int sides) {
    return circle == 1 ? radius : radius / std::cos(std::numbers::pi / polygonSides(sides));
}

PntList circleRegion(double cx, double cy, double radius) {
    return transformPoints(circleContour(std::fabs(radius), false), 0, cx, cy);
}

PntList polyRegion(double cx, double cy, int sides, double circumRadius, double rotation) {
    return transformPoints(polygonContour(circumRadius, polygonSides(sides), 0, false, false),
                           rotation, cx, cy);
}

PntList rectRegion(double cx, double cy, double width, double length, double fillet, double chamfer,
                   double rotation) {
    // A fillet above 0 wins over any chamfer.
    const int corner = fillet > 0 ? 1 : chamfer > 0 ? 2 : 0;
    const double size = fillet > 0 ? fillet : chamfer;
    // The first half size is along Y (length), the second along X (width).
    return transformPoints(rectContour(0.5 * length, 0.5 * width, corner, size, false), rotation,
                           cx, cy);
}

} // namespace pralvex
