#pragma once
// The step-over of the clearing and side passes. Sanitising bounds the
// finishing width by it, the generators step by it, the path-count estimate
// and the previews divide by it: all of them through this one formula.

#include <cstdint>

namespace pralvex {

// Step-over in length units: StepWid is a percentage of the tool diameter.
inline double stepWidth(double toolR, std::int32_t stepWid) {
    return 2.0 * toolR * stepWid / 100.0;
}

} // namespace pralvex
