#pragma once
// The one tolerance of the plane geometry.

#include <cmath>
#include <numbers>

#include "model/cntrpnt.h"

namespace pralvex {

// Two lengths closer than this are the same length: far below any step a
// machine can make, far above the noise of repeated arc evaluation.
constexpr double kTol = 0.00001;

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
