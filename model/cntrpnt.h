#pragma once
// Points of contour and irregular-hole lists. The lists and the engraving
// texts live beside the workspace block, not in it, and are mirrored in side
// files in the working directory.

#include <cstdint>
#include <vector>

namespace pralvex {

enum PntType : std::int32_t { kPntInit = 0, kPntLine = 1, kPntCW = 2, kPntCCW = 3 };
enum VecMode : std::int32_t { kAbsCart = 0, kRelCart = 1, kAbsPolar = 2, kRelPolar = 3 };

struct CntrPnt {
    double posX = 0, posY = 0;     // absolute position, current length unit
    std::int32_t pntType = 0;      // type of the segment that ends here
    double radius = 0;             // arc radius; 0 for lines and the start point
    std::int32_t pntNo = 0;        // position in the list (editor working value)
    double inputA = 0, inputB = 0; // values as entered in vecMode (editor working values)
    std::int32_t vecMode = 0;
    std::int32_t srcNo = 0; // offset points: number of the source point
    std::int32_t mark = 0;  // offset points: 0 plain, 1 cut-out end, 2 crossing
};

using PntList = std::vector<CntrPnt>;

// At most this many points are made by the contour editor (Append, Insert,
// a paste, an import from a drawing); a longer list read from a side file is
// kept as it is.
constexpr int kMaxCntrPoints = 64;

// A point of a list: its position, the segment that ends at it and, for an
// arc, the radius.
inline CntrPnt cntrPnt(double x, double y, std::int32_t type = kPntLine, double radius = 0) {
    CntrPnt p;
    p.posX = x;
    p.posY = y;
    p.pntType = type;
    p.radius = radius;
    return p;
}

} // namespace pralvex
