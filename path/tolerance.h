#pragma once
// The one tolerance of the plane geometry.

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
inline constexpr double minArcRadius(bool inch) { return inch ? kMinArcInch : kMinArcMm; }

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

inline bool equalTol(double a, double b) { return a == b || std::fabs(a - b) < kTol; }
// a is larger than b by at least the tolerance.
inline bool greaterTol(double a, double b) { return a - b > 0 && !(std::fabs(a - b) < kTol); }
// a is smaller than b by at least the tolerance.
inline bool lessTol(double a, double b) { return a - b < 0 && !(std::fabs(a - b) < kTol); }
// A difference below the tolerance is no difference.
inline double snapTol(double d) { return std::fabs(d) < kTol ? 0.0 : d; }

inline bool pointsEqual(double ax, double ay, double bx, double by) {
    return equalTol(ax, bx) && equalTol(ay, by);
}
inline bool pointsEqual(const CntrPnt& a, const CntrPnt& b) {
    return pointsEqual(a.posX, a.posY, b.posX, b.posY);
}

}  // namespace pralvex
