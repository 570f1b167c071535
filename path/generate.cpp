#include "path/generators.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pralvex {

namespace {

Path generateKind(PathJob& job, const Workspace& ws, bool contourFlag) {
    switch (static_cast<InsKind>(job.kind)) {
    case kFaceMilling:
        return genFaceMilling(job, ws);
    case kRectPocket:
        return genRectPocket(job, ws);
    case kRoundPocket:
        return genRoundPocket(job, ws);
    case kPolygonPocket:
        return genPolygonPocket(job, ws);
    case kContourPocket:
        return genContourPocket(job, ws, contourFlag, false);
    case kRectIsland:
        return genRectIsland(job, ws);
    case kRoundIsland:
        return genRoundIsland(job, ws);
    case kPolygonIsland:
        return genPolygonIsland(job, ws);
    case kContourIsland:
        return genContourIsland(job, ws, contourFlag);
    case kLineDrilling:
    case kLineTapping:
        return genLineHoles(job, ws);
    case kArcDrilling:
    case kArcTapping:
        return genArcHoles(job, ws);
    case kMatrixDrilling:
    case kMatrixTapping:
        return genMatrixHoles(job, ws);
    case kCircularDrilling:
    case kCircularTapping:
        return genCircularHoles(job, ws);
    case kIrregularDrilling:
    case kIrregularTapping:
        return genIrregularHoles(job, ws);
    case kRectSide:
        return genRectSide(job, ws);
    case kRoundSide:
        return genRoundSide(job, ws);
    case kPolygonSide:
        return genPolygonSide(job, ws);
    case kContourSide:
        return genContourSide(job, ws, contourFlag, false);
    case kContourEngraving:
        return genContourEngraving(job, ws);
    case kTextEngraving:
        return genTextEngraving(job, ws);
    default:
        return {};
    }
}

} // namespace

Path generatePath(PathJob& job, const Workspace& ws, bool contourFlag) {
    if (job.params == nullptr) return {};
    Path path = generateKind(job, ws, contourFlag);
    // Walls are what a misplaced centre cuts into; engraving strokes keep
    // their arcs whole for now.
    if (job.kind != kContourEngraving && job.kind != kTextEngraving) splitWideArcs(path);
    // The generators stop early where a count can run away; this holds the
    // limit for every kind, whatever slipped past them.
    checkPathRoom(path.size());
    return path;
}

void splitWideArcs(Path& path) {
    const double wideChord = std::sin(kWideArcDegrees / 2 * std::numbers::pi / 180);
    bool known = false; // no XY move yet: no start point
    double x = 0, y = 0;
    std::size_t wide = 0;
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const PathElem& e = path[i];
        if (!(e.words & kWordXY)) continue;
        const bool arc = e.pnt.pntType == 2 || e.pnt.pntType == 3;
        // A centre-offset arc (a whole circle) ends where it starts.
        if (arc && e.cycleType != 0) continue;
        if (arc && known && e.rapid == 0 && !(e.words & (kWordZ | kWordMachineZ))) {
            const double c = std::hypot(e.pnt.posX - x, e.pnt.posY - y);
            if (e.pnt.radius > 0 && c > 2 * e.pnt.radius * wideChord) {
                at.push_back(i);
                ++wide;
            }
        }
        x = e.pnt.posX;
        y = e.pnt.posY;
        known = true;
    }
    if (wide == 0) return;
    Path out;
    out.reserve(path.size() + wide);
    std::size_t next = 0;
    known = false;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const PathElem& e = path[i];
        if (next < at.size() && at[next] == i) {
            ++next;
            // The middle of the arc: from the middle of the chord towards
            // the bulge (left of the chord for a clockwise arc) by R − h,
            // h the centre's distance from the chord.
            const double dx = e.pnt.posX - x, dy = e.pnt.posY - y;
            const double c = std::hypot(dx, dy);
            const double r = e.pnt.radius;
            const double h = std::sqrt(std::max(0.0, r * r - c * c / 4));
            const double side = e.pnt.pntType == 2 ? 1.0 : -1.0;
            const double nx = -dy / c * side, ny = dx / c * side;
            PathElem first = e;
            first.pnt.posX = (x + e.pnt.posX) / 2 + nx * (r - h);
            first.pnt.posY = (y + e.pnt.posY) / 2 + ny * (r - h);
            out.push_back(first);
        }
        out.push_back(e);
        if ((e.words & kWordXY) &&
            !((e.pnt.pntType == 2 || e.pnt.pntType == 3) && e.cycleType != 0)) {
            x = e.pnt.posX;
            y = e.pnt.posY;
            known = true;
        }
    }
    path.swap(out);
}

} // namespace pralvex
