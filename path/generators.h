#pragma once
// One generator per kind and the dispatch from kind to generator. Every
// generator builds its geometry around (0, 0) and places it last; it reads
// only the job (record, lists, text) and the Workspace (units, tool radii,
// InitialHeight).

#include "model/workspace.h"
#include "path/pathjob.h"

namespace pralvex {

// Milling kinds.
Path genFaceMilling(PathJob& job, const Workspace& ws);
Path genRectPocket(PathJob& job, const Workspace& ws);
Path genRoundPocket(PathJob& job, const Workspace& ws);
Path genPolygonPocket(PathJob& job, const Workspace& ws);
// contourFlag: the contour runs counter-clockwise. check: stop after the
// first depth level (the contour checks).
Path genContourPocket(PathJob& job, const Workspace& ws, bool contourFlag, bool check);
Path genRectIsland(PathJob& job, const Workspace& ws);
Path genRoundIsland(PathJob& job, const Workspace& ws);
Path genPolygonIsland(PathJob& job, const Workspace& ws);
// contourFlag: first depth level only (the contour checks).
Path genContourIsland(PathJob& job, const Workspace& ws, bool contourFlag);
Path genRectSide(PathJob& job, const Workspace& ws);
Path genRoundSide(PathJob& job, const Workspace& ws);
Path genPolygonSide(PathJob& job, const Workspace& ws);
Path genContourSide(PathJob& job, const Workspace& ws, bool contourFlag, bool check);

// Hole patterns: a drilling kind and its tapping twin share one generator.
Path genLineHoles(PathJob& job, const Workspace& ws);
Path genArcHoles(PathJob& job, const Workspace& ws);
Path genMatrixHoles(PathJob& job, const Workspace& ws);
Path genCircularHoles(PathJob& job, const Workspace& ws);
Path genIrregularHoles(PathJob& job, const Workspace& ws);

// Engraving.
Path genContourEngraving(PathJob& job, const Workspace& ws);
Path genTextEngraving(PathJob& job, const Workspace& ws);

// Dispatch by job.kind. Kind 0 and unknown kinds give an empty path. Every
// generator throws PathLimitExceeded instead of returning a path of
// kPathElemLimit elements or more.
// contourFlag reaches only the contour generators (kinds 5, 9, 23), which get
// check = false here.
Path generatePath(PathJob& job, const Workspace& ws, bool contourFlag);

// Splits every arc of the end-point form that turns through more than
// kWideArcDegrees into two halves. A control finds the centre of an R-form
// arc from its printed end points; near a half circle a rounding of the last
// decimal moves that centre by up to sqrt(R · rounding) (0.12 mm on R18 in
// mm), and the tool cuts that far into the wall. Two halves of at most 90°
// and a little keep the centre within a few thousandths. Arcs that also
// move in Z are left whole. generatePath applies it to the milling kinds.
void splitWideArcs(Path& path);
inline constexpr double kWideArcDegrees = 160.0;

} // namespace pralvex
