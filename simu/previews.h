#pragma once
// Object previews: each kind's record turned into the scene of a view — the
// object's wireframe, the workpiece, and the machined result as solid walls
// for the isometric view. Shapes are recomputed from the record, the point
// lists, the text and the tool table through the geometry kernel; the tool
// path and the NC text are not read.

#include <vector>

#include "model/cntrpnt.h"
#include "model/records.h"
#include "model/workspace.h"
#include "simu/inssimu.h"

namespace pralvex {

// Rebuilds the scene of `sim` for object (kind, objNo) with record `rec`
// (the kind's record type) and repaints. The workpiece is the one the view
// was handed with setStock. Kind 0 (material) draws the workpiece of
// `rec` as a cuboid or cylinder by its Shape.
void drawPreview(InsSimu& sim, InsKind kind, const void* rec, const Workspace& ws,
                 const SideData& side, int objNo);

// The material page's preview: the workpiece alone, isometric and locked.
void drawMaterialPreview(InsSimu& sim, const MtrlRec& m, bool cuboid);

// ---- drawing routines (all add to the view's layers)
void cylFrame(InsSimu& sim, double cx, double cy, double z, double radius, double depth, int layer);
void polyFrame(InsSimu& sim, double cx, double cy, double z, int sides, double circumRadius,
               double depth, double rotation, int layer);
void rectFrame(InsSimu& sim, double cx, double cy, double z, double width, double length,
               double depth, double fillet, double chamfer, double rotation, int layer);
void cntrFrame(InsSimu& sim, const PntList& list, double z, double depth, int layer = 0);

PntList circleRegion(double cx, double cy, double z, double radius);

void pocketWalls(InsSimu& sim, const PntList& outline, double z, double depth);
void islandWalls(InsSimu& sim, const std::vector<PntList>& outlines, double z, double depth);
void holeWalls(InsSimu& sim, const std::vector<PntList>& holes, double z, double depth);
void engraveWalls(InsSimu& sim, const std::vector<PntList>& strokes, double z);
// The workpiece's side walls (wall layer 0), lowered to `floorZ` where the
// machined regions reach them. `evenOdd`: the regions are a boundary with
// islands (a point is machined when inside an odd number of them);
// otherwise their union is machined.
void regionFloor(InsSimu& sim, const std::vector<PntList>& regions, double floorZ, bool evenOdd);
void stockBack(InsSimu& sim);
void stockTop(InsSimu& sim, int wallLayer);

// Closed outlines of a band as wide as the tool along each stroke of
// `strokes` (points of type 0 start a stroke): one region per segment and
// one round cap per point, so their union is what the tool removes.
std::vector<PntList> strokeBands(const std::vector<PntList>& strokes, double toolRadius);

} // namespace pralvex
