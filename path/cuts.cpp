/*
 * Turns a contour point list into cut elements, either as stored or run backwards. Reversal walks
 * the list from last to first and gives each point the type and radius of the point after it, with
 * CW and CCW exchanged. The last stored point becomes a plain start point, so each segment keeps
 * its shape, read the other way.
 */
#include "path/cuts.h"

#include "path/frame.h"

namespace pralvex {

namespace {
std::int32_t swapDirection(std::int32_t type) {
    if (type == kPntCW) return kPntCCW;
    if (type == kPntCCW) return kPntCW;
    return type;
}
} // namespace

PntList reversedContour(const PntList& list) {
    const std::size_t n = list.size();
    PntList out;
    out.reserve(n);
    // Counts k down from n - 1 to 0 without wrapping the unsigned index; an empty list makes no
    // pass.
    for (std::size_t k = n; k-- > 0;) {
        CntrPnt p = list[k];
        if (k == n - 1) {
            p.pntType = kPntInit;
            p.radius = 0;
        } else {
            p.pntType = swapDirection(list[k + 1].pntType);
            p.radius = list[k + 1].radius;
        }
        out.push_back(p);
    }
    return out;
}

void appendContourCuts(Path& out, const PntList& list, bool forwards, std::int32_t feed) {
    if (forwards) {
        for (const CntrPnt& p : list)
            out.push_back(cut(p, feed));
        return;
    }
    for (const CntrPnt& p : reversedContour(list))
        out.push_back(cut(p, feed));
}

Path contourToCuts(const PntList& list, bool forwards, std::int32_t feed) {
    Path out;
    appendContourCuts(out, list, forwards, feed);
    return out;
}

} // namespace pralvex
