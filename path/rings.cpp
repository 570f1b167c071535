#include "path/rings.h"

#include <cmath>

#include "path/frame.h"
#include "path/tolerance.h"

namespace pralvex {

namespace {
bool isArc(const CntrPnt& p) {
    return p.pntType == kPntCW || p.pntType == kPntCCW;
}
} // namespace

void appendRingCuts(const PntList& pts, std::int32_t feed, Path& out, double fromX, double fromY) {
    double x = fromX, y = fromY;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const CntrPnt& p = pts[i];
        if (isArc(p) && i + 1 < pts.size()) {
            const CntrPnt& q = pts[i + 1];
            const double chord = std::hypot(p.posX - x, p.posY - y);
            if (isArc(q) && q.pntType == p.pntType && equalTol(q.radius, p.radius) &&
                pointsEqual(q.posX, q.posY, x, y) && equalTol(chord, 2 * p.radius)) {
                out.push_back(fullCircleCut(p, q, feed));
                ++i;
                continue; // the tool is back where the circle began
            }
        }
        out.push_back(cut(p, feed));
        x = p.posX;
        y = p.posY;
    }
}

std::vector<double> marchRings(double first, double last, double step, bool increasing) {
    std::vector<double> rings;
    const double dir = increasing ? 1.0 : -1.0;
    const double inc = dir * std::fabs(step);
    double v = first;
    // Every ring is cut at least once: a list longer than the path element
    // limit ends the generation instead of filling memory.
    for (;;) {
        checkPathRoom(rings.size());
        const bool passed = dir > 0 ? v > last : v < last;
        if (passed || equalTol(v, last) || !(v + inc != v)) {
            rings.push_back(last);
            return rings;
        }
        rings.push_back(v);
        v += inc;
    }
}

} // namespace pralvex
