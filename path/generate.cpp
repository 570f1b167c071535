#include "path/generators.h"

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
    // The generators stop early where a count can run away; this holds the
    // limit for every kind, whatever slipped past them.
    checkPathRoom(path.size());
    return path;
}

} // namespace pralvex
