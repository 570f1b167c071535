#pragma once
// The intended part of one machining object, computed from its record in
// the core: the region and depth its record describes, the same geometry the
// previews draw. What a tool of the object's radius cannot reach (inner
// corners) is taken off when the comparison rasterises it.

#include <vector>

#include "model/cntrpnt.h"
#include "model/kinds.h"
#include "model/workspace.h"

namespace pralvex::verify {

struct HolePos {
    double x = 0, y = 0;
};

struct ObjectIntent {
    enum class Shape {
        None,    // nothing to compare (an object without geometry)
        Region,  // closed outlines, a point is machined inside an odd number of them
        Holes,   // discs of the tool radius at the hole positions
        Strokes, // bands of the tool radius along the tool's centre lines
    };
    InsKind kind = 0;
    int objNo = 0;
    Shape shape = Shape::None;
    double toolRadius = 0;
    double startZ = 0;
    double floorZ = 0; // StartZ − Depth
    double safeZ = 0;  // StartZ + UpZ: where the object must leave the tool
    // Region: closed outlines (arcs allowed), placed in workpiece coordinates.
    std::vector<PntList> outlines;
    // The outline whose far side the tool may cut freely, −1 for none: Face
    // Milling's face (the tool runs past the edge), the far edge of a side's
    // band (material beyond it is not part of the object, the first pass
    // runs in the air there). For outline 0 the far side is outside it, for
    // any other its inside.
    int openOutline = -1;
    // Sides: the band's width from the wall (RemovalW + 2·tool radius). The
    // band's far edge is drawn by offsetting the wall's corner form, which
    // stands off the tool's reach at convex corners; what must be cut is
    // measured from the wall instead.
    double bandWidth = 0;
    std::vector<HolePos> holes;   // Holes
    std::vector<PntList> strokes; // Strokes: kPntInit starts a stroke
};

// The intent of object (kind, objNo) from its record as it stands (sanitised
// by the caller), its point list or text in `side` and the tool table.
ObjectIntent objectIntent(InsKind kind, int objNo, const Workspace& ws, const SideData& side);

} // namespace pralvex::verify
