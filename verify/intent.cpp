/*
 * Builds, for one machining object of the workspace, what its cut is meant to leave: the Z levels,
 * the tool radius, and a shape made of region outlines, engraving strokes or hole centres.
 * objectIntent fetches the object's record by kind, fills the levels through setLevels and then
 * builds the geometry from the record's sizes, from the side data's point lists or from the hole
 * generators. Side objects go through sideBand, which pairs the side with an outline offset by the
 * removal width plus the tool diameter and marks the far outline open.
 */
#include "verify/intent.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "nc/program.h"
#include "path/face.h"
#include "path/geometry.h"
#include "path/holes.h"
#include "path/regions.h"
#include "path/textengrave.h"

namespace pralvex::verify {

namespace {

// Generic over the record types that carry StartZ and Depth; UpZ and the tool number are passed in
// because some records keep them under mfg and others directly.
template <class R>
void setLevels(ObjectIntent& in, const R& r, double upZ, int tool, const Workspace& ws) {
    in.startZ = r.StartZ;
    // Example: StartZ 0, Depth 5 and UpZ 2 give floorZ −5 and safeZ 2.
    in.floorZ = r.StartZ - r.Depth;
    in.safeZ = r.StartZ + upZ;
    in.toolRadius = ws.toolRadius(tool);
}

// A side's band: from the side outwards (OutsideIn) or inwards (InsideOut)
// by RemovalW + 2·r; the far edge is open.
void sideBand(ObjectIntent& in, const PntList& side, const PntList& other, bool insideOut,
              double removalW) {
    in.shape = ObjectIntent::Shape::Region;
    in.bandWidth = removalW + 2 * in.toolRadius;
    // The side comes first and the offset outline second, marked open as index 1. When the offset
    // outline has fewer than 3 points (nothing left inside), only the side is kept and openOutline
    // is left as it was.
    if (insideOut) {
        in.outlines.push_back(side);
        if (other.size() >= 3) {
            in.outlines.push_back(other);
            in.openOutline = 1;
        }
    } else if (other.size() >= 3) {
        in.outlines = {other, side};
        in.openOutline = 0;
    }
}

} // namespace

ObjectIntent objectIntent(InsKind kind, int objNo, const Workspace& ws, const SideData& side) {
    ObjectIntent in;
    in.kind = kind;
    in.objNo = objNo;
    const void* rec = ws.record(kind, objNo);
    // A kind that is not machining, or an object without a record, yields an intent that holds
    // only kind and objNo.
    if (!isMachiningKind(kind) || rec == nullptr) return in;
    using S = ObjectIntent::Shape;
    switch (kind) {
    case kFaceMilling: {
        const auto& r = *static_cast<const FMRec*>(rec);
        setLevels(in, r, r.UpZ, r.ToolNumber, ws);
        in.shape = S::Region;
        in.outlines = {rectRegion(r.CenterX, r.CenterY, r.Width, r.Length, 0, 0, 0)};
        // Face milling marks its single outline as open.
        in.openOutline = 0;
        break;
    }
    case kRectPocket: {
        const auto& r = *static_cast<const RPRec*>(rec);
        setLevels(in, r, r.mfg.UpZ, r.mfg.ToolNumber, ws);
        in.shape = S::Region;
        in.outlines = {
            rectRegion(r.CenterX, r.CenterY, r.Width, r.Length, r.Fillet, r.Chamfer, r.Rotate)};
        break;
    }
    case kRoundPocket: {
        const auto& r = *static_cast<const OPRec*>(rec);
        setLevels(in, r, r.mfg.UpZ, r.mfg.ToolNumber, ws);
        in.shape = S::Region;
        in.outlines = {circleRegion(r.CenterX, r.CenterY, r.Radius)};
        break;
    }
    case kPolygonPocket: {
        const auto& r = *static_cast<const PPRec*>(rec);
        setLevels(in, r, r.mfg.UpZ, r.mfg.ToolNumber, ws);
        in.shape = S::Region;
        in.outlines = {polyRegion(r.CenterX, r.CenterY, r.NSided,
                                  polygonCircumradius(r.Radius, r.Circle, r.NSided), r.Rotate)};
        break;
    }
    case kContourPocket: {
        const auto& r = *static_cast<const CPRec*>(rec);
        setLevels(in, r, r.mfg.UpZ, r.mfg.ToolNumber, ws);
        // Side-data points are rotated and moved to the object's centre. With fewer than 3 points
        // the levels are set but the shape stays unset.
        const PntList placed =
            transformPoints(side.list(kind, objNo), r.Rotate, r.CenterX, r.CenterY);
        if (placed.size() >= 3) {
            in.shape = S::Region;
            in.outlines = {closedCopy(placed)};
        }
        break;
    }
    case kRectIsland: {
        const auto& r = *static_cast<const RDRec*>(rec);
        setLevels(in, r, r.mfg.UpZ, r.mfg.ToolNumber, ws);
        in.shape = S::Region;
        in.outlines = {
            rectRegion(r.CenterX, r.CenterY, r.OutWidth, r.OutLength, 0, 0, r.Rotate),
            rectRegion(r.CenterX, r.CenterY, r.InWidth, r.InLength, r.Fillet, r.Chamfer, r.Rotate)};
        break;
    }
    case kRoundIsland: {
        const auto& r = *static_cast<const ODRec*>(rec);
        setLevels(in, r, r.mfg.UpZ, r.mfg.ToolNumber, ws);
        in.shape = S::Region;
        in.outlines = {circleRegion(r.CenterX, r.CenterY, r.OutRadius),
                       circleRegion(r.CenterX, r.CenterY, r.InRadius)};
        break;
    }
    case kPolygonIsland: {
        const auto& r = *static_cast<const PDRec*>(rec);
        setLevels(in, r, r.mfg.UpZ, r.mfg.ToolNumber, ws);
        in.shape = S::Region;
        // The outer boundary is an unrotated rectangle; only the inner polygon takes Rotate.
        in.outlines = {rectRegion(r.CenterX, r.CenterY, r.OutWidth, r.OutLength, 0, 0, 0),
                       polyRegion(r.CenterX, r.CenterY, r.NSided,
                                  polygonCircumradius(r.Radius, r.Circle, r.NSided), r.Rotate)};
        break;
    }
    case kContourIsland: {
        const auto& r = *static_cast<const CDRec*>(rec);
        setLevels(in, r, r.mfg.UpZ, r.mfg.ToolNumber, ws);
        const PntList po = transformPoints(side.list(kind, objNo), r.Rotate, r.CenterX, r.CenterY);
        const PntList pi = transformPoints(side.inner(objNo), r.Rotate, r.CenterX, r.CenterY);
        if (po.size() >= 3) {
            in.shape = S::Region;
            in.outlines.push_back(closedCopy(po));
            if (pi.size() >= 3) in.outlines.push_back(closedCopy(pi));
        }
        break;
    }
    case kRectSide: {
        const auto& r = *static_cast<const RSRec*>(rec);
        setLevels(in, r, r.mfg.UpZ, r.mfg.ToolNumber, ws);
        // d is the band width. Example: Width 100, RemovalW 5, tool radius 3 give d 11, so the
        // offset rectangle is 122 wide outside-in and 78 inside-out. A width or length that drops
        // to 0 or below leaves no offset outline.
        const double d = r.mfg.RemovalW + 2 * in.toolRadius;
        const bool io = r.mfg.SideMode == 1;
        const double ow = io ? r.Width - 2 * d : r.Width + 2 * d;
        const double ol = io ? r.Length - 2 * d : r.Length + 2 * d;
        // A fillet grows or shrinks by d but not below 0. A chamfer is carried over only when
        // there is no fillet.
        const double of = r.Fillet > 0 ? std::max(0.0, r.Fillet + (io ? -d : d)) : 0;
        const double oc = r.Fillet > 0 ? 0 : r.Chamfer;
        PntList other;
        if (ow > 0 && ol > 0) other = rectRegion(r.CenterX, r.CenterY, ow, ol, of, oc, r.Rotate);
        sideBand(in,
                 rectRegion(r.CenterX, r.CenterY, r.Width, r.Length, r.Fillet, r.Chamfer, r.Rotate),
                 other, io, r.mfg.RemovalW);
        break;
    }
    case kRoundSide: {
        const auto& r = *static_cast<const OSRec*>(rec);
        setLevels(in, r, r.mfg.UpZ, r.mfg.ToolNumber, ws);
        const double tr = in.toolRadius;
        const bool io = r.mfg.SideMode == 1;
        // The min and max keep the far circle at least 2·r from the side. Example: Radius 20,
        // RemovalW 5, r 3 give H 9 inside-out and 31 outside-in.
        const double H =
            io ? std::max(0.0, std::min(r.Radius - r.mfg.RemovalW - 2 * tr, r.Radius - 2 * tr))
               : std::max(r.Radius + r.mfg.RemovalW + 2 * tr, r.Radius + 2 * tr);
        PntList other;
        if (H > 0) other = circleRegion(r.CenterX, r.CenterY, H);
        sideBand(in, circleRegion(r.CenterX, r.CenterY, r.Radius), other, io, r.mfg.RemovalW);
        break;
    }
    case kPolygonSide: {
        const auto& r = *static_cast<const PSRec*>(rec);
        setLevels(in, r, r.mfg.UpZ, r.mfg.ToolNumber, ws);
        const int n = polygonSides(r.NSided);
        const double R = polygonCircumradius(r.Radius, r.Circle, n);
        const double c = std::cos(std::numbers::pi / n);
        const double d = r.mfg.RemovalW + 2 * in.toolRadius;
        const bool io = r.mfg.SideMode == 1;
        // The offset is applied to the apothem and turned back into a circumradius. Example:
        // hexagon with R 10 has an apothem of 8.66. With d 11, outside-in gives an apothem of
        // 19.66 and Ro 22.70. Inside-out gives −2.34, so Ro is 0 and there is no offset outline.
        const double apo = R * c + (io ? -d : d);
        const double Ro = apo > 0 ? apo / c : 0;
        PntList other;
        if (Ro > 0) other = polyRegion(r.CenterX, r.CenterY, n, Ro, r.Rotate);
        sideBand(in, polyRegion(r.CenterX, r.CenterY, n, R, r.Rotate), other, io, r.mfg.RemovalW);
        break;
    }
    case kContourSide: {
        const auto& r = *static_cast<const CSRec*>(rec);
        setLevels(in, r, r.mfg.UpZ, r.mfg.ToolNumber, ws);
        const PntList placed =
            transformPoints(side.list(kind, objNo), r.Rotate, r.CenterX, r.CenterY);
        // Only a closed contour of at least 3 points gets a band; open ones leave the shape unset.
        if (placed.size() >= 3 && isClosedList(placed)) {
            const double d = r.mfg.RemovalW + 2 * in.toolRadius;
            const bool ccw = contourArea(placed) > 0;
            const bool io = r.mfg.SideMode == 1;
            const int outward = ccw ? 1 : 0; // outwards is right of a counter-clockwise contour
            // Side 1 is the right of the contour and side 0 the left, as in the engraving
            // compensation below. Inside-out takes the side opposite to outwards.
            const PntList other = offsetContour(placed, true, io ? 1 - outward : outward, d);
            sideBand(in, placed, other, io, r.mfg.RemovalW);
        }
        break;
    }
    case kContourEngraving: {
        const auto& r = *static_cast<const CCRec*>(rec);
        setLevels(in, r, r.UpZ, r.ToolNumber, ws);
        const PntList& list = side.list(kind, objNo);
        // Closedness is judged on the untransformed list, before rotation and placement.
        const bool closed =
            list.size() >= 3 && analyseContour(list, kContourEngraving, false, 0).closed;
        PntList placed = transformPoints(list, r.Rotate, r.CenterX, r.CenterY);
        // With left or right compensation the stroke is offset by the tool radius to that side.
        // Any other CompDir engraves the contour itself.
        if (r.CompDir == kCompLeft || r.CompDir == kCompRight)
            placed = offsetContour(placed, closed, r.CompDir == kCompLeft ? 0 : 1, in.toolRadius);
        if (placed.size() >= 2) {
            in.shape = S::Strokes;
            in.strokes = {placed};
        }
        break;
    }
    case kTextEngraving: {
        const auto& r = *static_cast<const SCRec*>(rec);
        setLevels(in, r, r.UpZ, r.ToolNumber, ws);
        in.strokes = placeTextGlyphs(r, side.text(objNo));
        // With no placed glyphs the levels are set but the shape stays unset.
        if (!in.strokes.empty()) in.shape = S::Strokes;
        break;
    }
    default: {
        // Hole patterns: the holes where the generator puts them.
        const PathJob job = makeObjectJob(kind, objNo, ws, side);
        PntList holes;
        auto levels = [&](const auto& r) { setLevels(in, r, r.UpZ, r.ToolNumber, ws); };
        switch (kind) {
        case kLineDrilling:
        case kLineTapping: {
            const auto& r = *static_cast<const LDrRec*>(rec);
            levels(r);
            holes = lineHoles(r);
            break;
        }
        case kArcDrilling:
        case kArcTapping: {
            const auto& r = *static_cast<const ADrRec*>(rec);
            levels(r);
            holes = arcHoles(r);
            break;
        }
        case kMatrixDrilling:
        case kMatrixTapping: {
            const auto& r = *static_cast<const MDrRec*>(rec);
            levels(r);
            holes = matrixHoles(r);
            break;
        }
        case kCircularDrilling:
        case kCircularTapping: {
            const auto& r = *static_cast<const CDrRec*>(rec);
            levels(r);
            holes = circularHoles(r);
            break;
        }
        case kIrregularDrilling:
        case kIrregularTapping: {
            const auto& r = *static_cast<const IDrRec*>(rec);
            levels(r);
            holes = irregularHoles(r, job.points);
            break;
        }
        default:
            // Any other kind returns before the levels are set.
            return in;
        }
        in.shape = S::Holes;
        // Only the X and Y of each hole centre are kept.
        for (const CntrPnt& p : holes)
            in.holes.push_back({p.posX, p.posY});
        break;
    }
    }
    return in;
}

} // namespace pralvex::verify
