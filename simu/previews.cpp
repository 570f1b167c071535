/*
 * Builds the preview of one machining object into an InsSimu scene. drawPreview picks the record
 * type by kind and calls one preview function. That function clears the object's layers, centres
 * the view and sets its extent, and draws wire frames: the object on layer 0, and the tool's reach
 * or the band's other edge on layer 6. It also collects closed regions. finishScene then adds the
 * workpiece's back edges and top, the kind's machined walls clipped to the stock outline, and the
 * stock's visible side faces, cut down where a region reaches them. The helpers work on plain
 * polygons: arcs split at 6°, orientation by signed area, even-odd point tests and convex
 * clipping.
 */
#include "simu/previews.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/recordaccess.h"
#include "model/stepwidth.h"
#include "path/face.h"
#include "path/geometry.h"
#include "path/holes.h"
#include "path/regions.h"
#include "path/textengrave.h"
#include "path/tolerance.h"

namespace pralvex {

namespace {

// The same 6° step the widget uses for wall arcs, so polygons built here split arcs as finely as
// addWallArc does.
constexpr double kWallStepDeg = 6.0;

struct V2 {
    double x, y;
};
using Poly = std::vector<V2>;

// A closed outline as a polygon: arcs split in 6-degree steps like the wall
// arcs, the closing repeat of the first point dropped. Points of type 0 after
// the first are read as lines (a region is one closed chain).
Poly polyOf(const PntList& l) {
    Poly p;
    if (l.empty()) return p;
    p.push_back({l[0].posX, l[0].posY});
    for (std::size_t k = 1; k < l.size(); ++k) {
        const CntrPnt& a = l[k - 1];
        const CntrPnt& b = l[k];
        // An arc point with a radius of 0 or less falls back to a straight edge.
        if ((b.pntType == kPntCW || b.pntType == kPntCCW) && b.radius > 0) {
            const auto pts = arcPoints({a.posX, a.posY, 0}, {b.posX, b.posY, 0},
                                       b.pntType == kPntCW, b.radius, {0, 0, 1}, kWallStepDeg);
            // Index 0 is skipped because the polygon already ends at the arc's start point a.
            for (std::size_t i = 1; i < pts.size(); ++i)
                p.push_back({pts[i].x, pts[i].y});
        } else {
            p.push_back({b.posX, b.posY});
        }
    }
    // A closed list repeats its first point at the end; this drops that repeat and any further
    // trailing points within kTol of it. A square given as 5 points becomes 4.
    while (p.size() > 1 && std::fabs(p.front().x - p.back().x) < kTol &&
           std::fabs(p.front().y - p.back().y) < kTol)
        p.pop_back();
    return p;
}

// Shoelace formula: positive for a counter-clockwise polygon with Y up. For the unit square
// (0,0),(1,0),(1,1),(0,1) the cross terms are 0, 1, 1 and 0, so the area is 1.
double polyArea(const Poly& p) {
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const V2& u = p[i];
        const V2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return 0.5 * a;
}

void orient(Poly& p, bool ccw) {
    // A zero-area polygon counts as clockwise, so asking for counter-clockwise reverses it.
    if ((polyArea(p) > 0) != ccw) std::reverse(p.begin(), p.end());
}

// Even-odd test: counts the edges crossing the horizontal ray to the right of (x, y). The
// half-open comparison on y counts a vertex on the ray only once, and it ensures the division
// never sees equal y values.
bool insidePoly(const Poly& p, double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        if ((p[i].y > y) != (p[j].y > y)) {
            const double xc = p[j].x + (y - p[j].y) * (p[i].x - p[j].x) / (p[i].y - p[j].y);
            if (x < xc) in = !in;
        }
    }
    return in;
}

// The workpiece's top outline as a counter-clockwise convex polygon; empty
// when there is no workpiece to clip to.
Poly stockPoly(const SimStock& s) {
    Poly p;
    if (!s.drawable()) return p;
    const double cx = -s.OffsetX, cy = -s.OffsetY;
    if (s.Shape == kCuboid) {
        // Absolute sizes keep the corner order counter-clockwise even for negative widths or
        // lengths.
        const double hw = 0.5 * std::fabs(s.Width), hl = 0.5 * std::fabs(s.Length);
        p = {{cx - hw, cy - hl}, {cx + hw, cy - hl}, {cx + hw, cy + hl}, {cx - hw, cy + hl}};
    } else {
        const auto pts = circlePoints({cx, cy, 0}, std::fabs(s.Radius), {0, 0, 1}, kWallStepDeg);
        // The last point circlePoints returns is left out.
        for (std::size_t i = 0; i + 1 < pts.size(); ++i)
            p.push_back({pts[i].x, pts[i].y});
    }
    return p;
}

// Sutherland–Hodgman clipping of `subject` by the convex counter-clockwise
// `clip`; `onClip[i]` tells whether edge i (point i to i + 1) of the result
// runs along the clip outline (no material stands there to show a face).
Poly clipConvex(const Poly& subject, const Poly& clip, std::vector<bool>& onClip) {
    Poly out = subject;
    if (clip.size() >= 3) {
        for (std::size_t e = 0; e < clip.size() && !out.empty(); ++e) {
            const V2 a = clip[e], b = clip[(e + 1) % clip.size()];
            auto side = [&](const V2& p) {
                // Positive when p lies to the left of a→b, which is inside a counter-clockwise
                // clip polygon.
                return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            };
            Poly in = std::move(out);
            out.clear();
            for (std::size_t i = 0; i < in.size(); ++i) {
                const V2 p = in[i], q = in[(i + 1) % in.size()];
                const double sp = side(p), sq = side(q);
                // Points on or inside the current clip edge are kept; a change of side adds the
                // crossing point.
                if (sp >= 0) out.push_back(p);
                if ((sp >= 0) != (sq >= 0)) {
                    // Linear interpolation to the zero of the side function: with sp = 2 and sq =
                    // −1, t = 2/3 of the way from p to q.
                    const double t = sp / (sp - sq);
                    out.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
                }
            }
        }
    }
    // If the clip has fewer than 3 points, the subject comes back unchanged and no edge is marked.
    onClip.assign(out.size(), false);
    if (clip.size() < 3) return out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const V2 p = out[i], q = out[(i + 1) % out.size()];
        for (std::size_t e = 0; e < clip.size(); ++e) {
            const V2 a = clip[e], b = clip[(e + 1) % clip.size()];
            const double len = std::hypot(b.x - a.x, b.y - a.y);
            if (len <= 0) continue;
            // Signed distances of both ends from the infinite line through the clip edge, since
            // the cross product is divided by the edge length.
            const double dp = ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / len;
            const double dq = ((b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x)) / len;
            // An edge counts as lying on the outline only when both its ends are within
            // kClipOnEdge of the same clip line.
            if (std::fabs(dp) < kClipOnEdge && std::fabs(dq) < kClipOnEdge) {
                onClip[i] = true;
                break;
            }
        }
    }
    return out;
}

void addPolyWalls(InsSimu& sim, const Poly& p, const std::vector<bool>* edgeOnly, bool allEdgeOnly,
                  double z, double height, int pass, int layer) {
    // One wall per edge, the closing edge from the last point back to the first included.
    for (std::size_t i = 0; i < p.size(); ++i) {
        const V2 a = p[i], b = p[(i + 1) % p.size()];
        // allEdgeOnly wins; otherwise the per-edge flag is used, and with no vector every edge
        // gets a face.
        const bool eo = allEdgeOnly || (edgeOnly != nullptr && (*edgeOnly)[i]);
        sim.addWall(a.x, a.y, b.x, b.y, z, eo, height, pass, layer);
    }
}

// Draws a point list on a line layer at height z: type 0 points after the
// first start a new stroke, arcs become 7-degree segments.
void drawList(InsSimu& sim, const PntList& l, double z, int layer) {
    for (std::size_t k = 1; k < l.size(); ++k) {
        const CntrPnt& a = l[k - 1];
        const CntrPnt& b = l[k];
        const P3 p1{a.posX, a.posY, z}, p2{b.posX, b.posY, z};
        // A type-0 point draws nothing to itself from the previous point, so the next segment
        // starts a new stroke.
        if (b.pntType == kPntInit) continue;
        if ((b.pntType == kPntCW || b.pntType == kPntCCW) && b.radius > 0)
            sim.addArc(p1, p2, b.pntType == kPntCW, b.radius, {0, 0, 1}, layer);
        else
            sim.addLine(p1, p2, layer);
    }
}

// Copies of the list at the top and at z − depth, joined by one vertical line at every point. A
// closed list's repeated end point adds its vertical twice.
void frameList(InsSimu& sim, const PntList& l, double z, double depth, int layer) {
    drawList(sim, l, z, layer);
    drawList(sim, l, z - depth, layer);
    for (const CntrPnt& p : l)
        sim.addLine({p.posX, p.posY, z}, {p.posX, p.posY, z - depth}, layer);
}

void boundsAdd(Bounds& b, const PntList& l) {
    const Bounds c = contourBounds(l);
    b.minX = std::min(b.minX, c.minX);
    b.maxX = std::max(b.maxX, c.maxX);
    b.minY = std::min(b.minY, c.minY);
    b.maxY = std::max(b.maxY, c.maxY);
    // A one-point list also widens the bounds by its own point.
    if (l.size() == 1) {
        b.minX = std::min(b.minX, l[0].posX);
        b.maxX = std::max(b.maxX, l[0].posX);
        b.minY = std::min(b.minY, l[0].posY);
        b.maxY = std::max(b.maxY, l[0].posY);
    }
}
bool boundsValid(const Bounds& b) {
    return b.minX <= b.maxX && b.minY <= b.maxY;
}

// Turns a polygon into a closed point list: a start point, line points, and the first point
// repeated at the end. Four corners give five entries.
PntList lineList(const Poly& p) {
    PntList l;
    for (const V2& v : p) {
        CntrPnt c;
        c.posX = v.x;
        c.posY = v.y;
        c.pntType = l.empty() ? kPntInit : kPntLine;
        l.push_back(c);
    }
    if (!l.empty()) {
        CntrPnt c = l.front();
        c.pntType = kPntLine;
        l.push_back(c);
    }
    return l;
}

// The machined part of one object: the depth range its walls take and the
// floor, from the object's StartZ and Depth and the workpiece.
struct Cut {
    bool any = false;
    double wallTop = 0, wallDepth = 0, floor = 0;
};

// Example: stock top 0 and height 20 (bottom −20), StartZ 0 and Depth 5 give a floor at −5 and
// walls 5 deep from 0. With Depth 30, the floor stops at the stock bottom −20 and the walls are 20
// deep. With StartZ 2 and Depth 5, the walls run from the stock top 0 to a floor at −3.
Cut cutOf(const SimStock& st, double startZ, double depth) {
    Cut c;
    const double top = st.top(), bottom = st.bottom();
    const double objFloor = startZ - depth;
    // Nothing is cut when the object's floor is not below the stock top; the comparison goes
    // through greaterTol.
    c.any = greaterTol(top, objFloor);
    if (!c.any) return c;
    // A stock with no height keeps the object's own depth range.
    if (equalTol(top, bottom)) {
        c.wallTop = startZ;
        c.wallDepth = depth;
        c.floor = objFloor;
    } else {
        c.floor = std::max(objFloor, bottom);
        c.wallTop = top;
        c.wallDepth = top - c.floor;
    }
    return c;
}

// Line layer 1, which holds the stock lines from setStock, and line layers 3–5 are left alone. The
// wall layers are all cleared and finishScene rebuilds them.
void clearScene(InsSimu& sim, int passCount) {
    sim.clearLayer(0);
    sim.clearLayer(6);
    sim.clearWallLayers();
    sim.setPassCount(passCount);
}

enum class Walls { Pocket, Island, Hole, Engrave };

// Steps 4 and 5 of every preview: the workpiece's back edges and top, then
// the machined walls and the lowered sides.
void finishScene(InsSimu& sim, const std::vector<PntList>& regions, Walls kind, double startZ,
                 double depth) {
    stockBack(sim);
    stockTop(sim, 2);
    const Cut c = cutOf(sim.stock(), startZ, depth);
    // With no cut or no region, regionFloor gets no regions and draws the stock's full side faces
    // from its top.
    if (c.any && !regions.empty()) {
        switch (kind) {
        case Walls::Pocket:
            for (const PntList& r : regions)
                pocketWalls(sim, r, c.wallTop, c.wallDepth);
            break;
        case Walls::Island:
            islandWalls(sim, regions, c.wallTop, c.wallDepth);
            break;
        case Walls::Hole:
            holeWalls(sim, regions, c.wallTop, c.wallDepth);
            break;
        case Walls::Engrave:
            engraveWalls(sim, regions, c.wallTop);
            break;
        }
        // Islands and side bands use the even-odd rule, so a point inside both the boundary and an
        // island counts as not machined.
        regionFloor(sim, regions, c.floor, kind == Walls::Island);
    } else {
        regionFloor(sim, {}, sim.stock().top(), false);
    }
    sim.update();
}

void setCenterOfBounds(InsSimu& sim, const Bounds& b) {
    // Bounds that were never widened, or are empty, centre the view on the origin with a zero
    // extent.
    if (!boundsValid(b)) {
        sim.setViewCenter(0, 0, 0);
        sim.setViewExtent(0, 0);
        return;
    }
    sim.setViewCenter(0.5 * (b.minX + b.maxX), 0.5 * (b.minY + b.maxY), 0);
    sim.setViewExtent(b.maxX - b.minX, b.maxY - b.minY);
}

// ---------------------------------------------------------------- kinds

void previewFace(InsSimu& sim, const FMRec& r, const Workspace& ws) {
    clearScene(sim, 1);
    // The view extent adds 4·tr, that is two tool diameters, to the face's size.
    const double tr = ws.toolRadius(r.ToolNumber);
    sim.setViewCenter(r.CenterX, r.CenterY, r.StartZ - 0.5 * r.Depth);
    sim.setViewExtent(r.Width + 4 * tr, r.Length + 4 * tr);
    rectFrame(sim, r.CenterX, r.CenterY, r.StartZ, r.Width, r.Length, r.Depth, 0, 0, 0, 0);
    // The area the tool covers: the raster's first and last pass widened by
    // the tool diameter.
    const PntList raster = faceRaster(r.Length, r.Width, tr, r.FaceMode, stepWidth(tr, r.StepWid));
    double cx = 0, cy = 0, w = r.Width, l = r.Length;
    if (!raster.empty()) {
        Bounds b;
        // The raster is laid out about the face's centre, so its bounds give an offset (cx, cy)
        // from CenterX and CenterY.
        for (const CntrPnt& p : raster) {
            b.minX = std::min(b.minX, p.posX);
            b.maxX = std::max(b.maxX, p.posX);
            b.minY = std::min(b.minY, p.posY);
            b.maxY = std::max(b.maxY, p.posY);
        }
        cx = 0.5 * (b.minX + b.maxX);
        cy = 0.5 * (b.minY + b.maxY);
        // The outermost tool centres plus the tool diameter. Example: passes from x = −40 to 40
        // with tr = 5 give w = 90 centred at cx = 0.
        w = b.maxX - b.minX + 2 * tr;
        l = b.maxY - b.minY + 2 * tr;
    }
    // The tool's reach as a layer-6 frame, and below it as the pocket region whose walls are
    // shown.
    rectFrame(sim, r.CenterX + cx, r.CenterY + cy, r.StartZ, w, l, r.Depth, 0, 0, 0, 6);
    finishScene(sim, {rectRegion(r.CenterX + cx, r.CenterY + cy, w, l, 0, 0, 0)}, Walls::Pocket,
                r.StartZ, r.Depth);
}

void previewRectPocket(InsSimu& sim, const RPRec& r) {
    clearScene(sim, 1);
    sim.setViewCenter(r.CenterX, r.CenterY, r.StartZ - 0.5 * r.Depth);
    // The extent is the pocket's width and length without rotation.
    sim.setViewExtent(r.Width, r.Length);
    rectFrame(sim, r.CenterX, r.CenterY, r.StartZ, r.Width, r.Length, r.Depth, r.Fillet, r.Chamfer,
              r.Rotate, 0);
    finishScene(
        sim, {rectRegion(r.CenterX, r.CenterY, r.Width, r.Length, r.Fillet, r.Chamfer, r.Rotate)},
        Walls::Pocket, r.StartZ, r.Depth);
}

void previewRoundPocket(InsSimu& sim, const OPRec& r) {
    clearScene(sim, 1);
    sim.setViewCenter(r.CenterX, r.CenterY, r.StartZ - 0.5 * r.Depth);
    sim.setViewExtent(2 * r.Radius, 2 * r.Radius);
    cylFrame(sim, r.CenterX, r.CenterY, r.StartZ, r.Radius, r.Depth, 0);
    finishScene(sim, {circleRegion(r.CenterX, r.CenterY, r.StartZ, r.Radius)}, Walls::Pocket,
                r.StartZ, r.Depth);
}

void previewPolyPocket(InsSimu& sim, const PPRec& r) {
    clearScene(sim, 1);
    // polygonSides gives the side count n; polygonCircumradius turns Radius and Circle into the
    // corner radius R that the frame and region use.
    const int n = polygonSides(r.NSided);
    const double R = polygonCircumradius(r.Radius, r.Circle, n);
    sim.setViewCenter(r.CenterX, r.CenterY, r.StartZ - 0.5 * r.Depth);
    sim.setViewExtent(2 * R, 2 * R);
    polyFrame(sim, r.CenterX, r.CenterY, r.StartZ, n, R, r.Depth, r.Rotate, 0);
    finishScene(sim, {polyRegion(r.CenterX, r.CenterY, n, R, r.Rotate)}, Walls::Pocket, r.StartZ,
                r.Depth);
}

void previewContourPocket(InsSimu& sim, const CPRec& r, const PntList& list) {
    clearScene(sim, 1);
    // transformPoints rotates and moves the contour onto the object's centre before it is framed
    // and bounded.
    const PntList placed = transformPoints(list, r.Rotate, r.CenterX, r.CenterY);
    Bounds b;
    boundsAdd(b, placed);
    setCenterOfBounds(sim, b);
    cntrFrame(sim, placed, r.StartZ, r.Depth);
    std::vector<PntList> regions;
    // At least 3 points are needed to make a region; closedCopy makes it closed.
    if (placed.size() >= 3) regions.push_back(closedCopy(placed));
    finishScene(sim, regions, Walls::Pocket, r.StartZ, r.Depth);
}

void previewRectIsland(InsSimu& sim, const RDRec& r) {
    // Islands use two passes: the boundary is region 0 and the island region 1.
    clearScene(sim, 2);
    sim.setViewCenter(r.CenterX, r.CenterY, r.StartZ - 0.5 * r.Depth);
    sim.setViewExtent(r.OutWidth, r.OutLength);
    rectFrame(sim, r.CenterX, r.CenterY, r.StartZ, r.OutWidth, r.OutLength, r.Depth, 0, 0, r.Rotate,
              0);
    rectFrame(sim, r.CenterX, r.CenterY, r.StartZ, r.InWidth, r.InLength, r.Depth, r.Fillet,
              r.Chamfer, r.Rotate, 0);
    finishScene(
        sim,
        {rectRegion(r.CenterX, r.CenterY, r.OutWidth, r.OutLength, 0, 0, r.Rotate),
         rectRegion(r.CenterX, r.CenterY, r.InWidth, r.InLength, r.Fillet, r.Chamfer, r.Rotate)},
        Walls::Island, r.StartZ, r.Depth);
}

void previewRoundIsland(InsSimu& sim, const ODRec& r) {
    clearScene(sim, 2);
    sim.setViewCenter(r.CenterX, r.CenterY, r.StartZ - 0.5 * r.Depth);
    sim.setViewExtent(2 * r.OutRadius, 2 * r.OutRadius);
    cylFrame(sim, r.CenterX, r.CenterY, r.StartZ, r.OutRadius, r.Depth, 0);
    cylFrame(sim, r.CenterX, r.CenterY, r.StartZ, r.InRadius, r.Depth, 0);
    finishScene(sim,
                {circleRegion(r.CenterX, r.CenterY, r.StartZ, r.OutRadius),
                 circleRegion(r.CenterX, r.CenterY, r.StartZ, r.InRadius)},
                Walls::Island, r.StartZ, r.Depth);
}

void previewPolyIsland(InsSimu& sim, const PDRec& r) {
    clearScene(sim, 2);
    const int n = polygonSides(r.NSided);
    const double R = polygonCircumradius(r.Radius, r.Circle, n);
    sim.setViewCenter(r.CenterX, r.CenterY, r.StartZ - 0.5 * r.Depth);
    // The view extent comes from the outer rectangle only.
    sim.setViewExtent(r.OutWidth, r.OutLength);
    polyFrame(sim, r.CenterX, r.CenterY, r.StartZ, n, R, r.Depth, r.Rotate, 0);
    rectFrame(sim, r.CenterX, r.CenterY, r.StartZ, r.OutWidth, r.OutLength, r.Depth, 0, 0, 0, 0);
    finishScene(sim,
                {rectRegion(r.CenterX, r.CenterY, r.OutWidth, r.OutLength, 0, 0, 0),
                 polyRegion(r.CenterX, r.CenterY, n, R, r.Rotate)},
                Walls::Island, r.StartZ, r.Depth);
}

void previewContourIsland(InsSimu& sim, const CDRec& r, const PntList& outer,
                          const PntList& inner) {
    clearScene(sim, 2);
    const PntList po = transformPoints(outer, r.Rotate, r.CenterX, r.CenterY);
    const PntList pi = transformPoints(inner, r.Rotate, r.CenterX, r.CenterY);
    Bounds b;
    boundsAdd(b, po);
    boundsAdd(b, pi);
    setCenterOfBounds(sim, b);
    cntrFrame(sim, po, r.StartZ, r.Depth);
    cntrFrame(sim, pi, r.StartZ, r.Depth);
    std::vector<PntList> regions;
    // The inner contour is used only when the outer one gives a region, so region 0 is always the
    // boundary.
    if (po.size() >= 3) {
        regions.push_back(closedCopy(po));
        if (pi.size() >= 3) regions.push_back(closedCopy(pi));
    }
    finishScene(sim, regions, Walls::Island, r.StartZ, r.Depth);
}

void previewRectSide(InsSimu& sim, const RSRec& r, const Workspace& ws) {
    clearScene(sim, 2);
    // The band's width d is the removal width plus one tool diameter. Example: Width 100, RemovalW
    // 3, tool radius 5 give d = 13, an outer rectangle 126 wide, or 74 wide when SideMode is 1.
    const double d = r.mfg.RemovalW + 2 * ws.toolRadius(r.mfg.ToolNumber);
    const bool insideOut = r.mfg.SideMode == 1;
    const double ow = insideOut ? r.Width - 2 * d : r.Width + 2 * d;
    const double ol = insideOut ? r.Length - 2 * d : r.Length + 2 * d;
    // The band's other edge keeps the corner form, grown or shrunk with it.
    const double of = r.Fillet > 0 ? std::max(0.0, r.Fillet + (insideOut ? -d : d)) : 0;
    const double oc = r.Fillet > 0 ? 0 : r.Chamfer;
    sim.setViewCenter(r.CenterX, r.CenterY, r.StartZ - 0.5 * r.Depth);
    if (insideOut)
        sim.setViewExtent(r.Width, r.Length);
    else
        sim.setViewExtent(ow, ol);
    rectFrame(sim, r.CenterX, r.CenterY, r.StartZ, r.Width, r.Length, r.Depth, r.Fillet, r.Chamfer,
              r.Rotate, 0);
    // When the band would use up the whole rectangle, no other edge is drawn and the side outline
    // is the only region.
    const bool other = ow > 0 && ol > 0;
    if (other) rectFrame(sim, r.CenterX, r.CenterY, r.StartZ, ow, ol, r.Depth, of, oc, r.Rotate, 6);
    const PntList side =
        rectRegion(r.CenterX, r.CenterY, r.Width, r.Length, r.Fillet, r.Chamfer, r.Rotate);
    std::vector<PntList> regions;
    // With SideMode 1 the side outline is the boundary and the shrunk one the island; otherwise
    // the grown outline is the boundary and the side the island.
    if (insideOut) {
        regions.push_back(side);
        if (other) regions.push_back(rectRegion(r.CenterX, r.CenterY, ow, ol, of, oc, r.Rotate));
    } else {
        regions = {rectRegion(r.CenterX, r.CenterY, ow, ol, of, oc, r.Rotate), side};
    }
    finishScene(sim, regions, Walls::Island, r.StartZ, r.Depth);
}

void previewRoundSide(InsSimu& sim, const OSRec& r, const Workspace& ws) {
    clearScene(sim, 2);
    const double tr = ws.toolRadius(r.mfg.ToolNumber);
    const bool insideOut = r.mfg.SideMode == 1;
    double H;
    // std::min keeps the inner edge at least a tool diameter inside. Example: Radius 50, tool
    // radius 5: RemovalW 3 gives H = 37, RemovalW −5 gives H = 40, and outside RemovalW 3 gives H
    // = 63.
    if (insideOut)
        H = std::max(0.0, std::min(r.Radius - r.mfg.RemovalW - 2 * tr, r.Radius - 2 * tr));
    else
        H = std::max(r.Radius + r.mfg.RemovalW + 2 * tr, r.Radius + 2 * tr);
    sim.setViewCenter(r.CenterX, r.CenterY, r.StartZ - 0.5 * r.Depth);
    // Outside, the band's outer circle sets the extent; with SideMode 1, the side circle does.
    const double e = insideOut ? 2 * r.Radius : 2 * H;
    sim.setViewExtent(e, e);
    cylFrame(sim, r.CenterX, r.CenterY, r.StartZ, r.Radius, r.Depth, 0);
    // A zero inner radius leaves out the other circle and its region.
    if (H > 0) cylFrame(sim, r.CenterX, r.CenterY, r.StartZ, H, r.Depth, 6);
    const PntList side = circleRegion(r.CenterX, r.CenterY, r.StartZ, r.Radius);
    std::vector<PntList> regions;
    if (insideOut) {
        regions.push_back(side);
        if (H > 0) regions.push_back(circleRegion(r.CenterX, r.CenterY, r.StartZ, H));
    } else {
        regions = {circleRegion(r.CenterX, r.CenterY, r.StartZ, H), side};
    }
    finishScene(sim, regions, Walls::Island, r.StartZ, r.Depth);
}

void previewPolySide(InsSimu& sim, const PSRec& r, const Workspace& ws) {
    clearScene(sim, 2);
    const int n = polygonSides(r.NSided);
    const double R = polygonCircumradius(r.Radius, r.Circle, n);
    // cos(π/n) turns a corner radius into the distance to the sides (the apothem).
    const double c = std::cos(std::numbers::pi / n);
    const double d = r.mfg.RemovalW + 2 * ws.toolRadius(r.mfg.ToolNumber);
    const bool insideOut = r.mfg.SideMode == 1;
    // The band is d wide measured square to the sides: the apothem moves by d.
    const double apo = R * c + (insideOut ? -d : d);
    // Example: a hexagon with R = 20 has apothem 17.32. Growing it by d = 13 gives Ro = 30.32 /
    // 0.866 ≈ 35.01; shrinking it gives 4.32 / 0.866 ≈ 4.99. A shrink past the centre gives Ro =
    // 0.
    const double Ro = apo > 0 ? apo / c : 0;
    sim.setViewCenter(r.CenterX, r.CenterY, r.StartZ - 0.5 * r.Depth);
    const double outer = std::max(R, Ro);
    sim.setViewExtent(2 * outer, 2 * outer);
    polyFrame(sim, r.CenterX, r.CenterY, r.StartZ, n, R, r.Depth, r.Rotate, 0);
    if (Ro > 0) polyFrame(sim, r.CenterX, r.CenterY, r.StartZ, n, Ro, r.Depth, r.Rotate, 6);
    const PntList side = polyRegion(r.CenterX, r.CenterY, n, R, r.Rotate);
    std::vector<PntList> regions;
    if (insideOut) {
        regions.push_back(side);
        if (Ro > 0) regions.push_back(polyRegion(r.CenterX, r.CenterY, n, Ro, r.Rotate));
    } else {
        regions = {polyRegion(r.CenterX, r.CenterY, n, Ro, r.Rotate), side};
    }
    finishScene(sim, regions, Walls::Island, r.StartZ, r.Depth);
}

void previewContourSide(InsSimu& sim, const CSRec& r, const Workspace& ws, const PntList& list) {
    clearScene(sim, 2);
    const PntList placed = transformPoints(list, r.Rotate, r.CenterX, r.CenterY);
    Bounds b;
    boundsAdd(b, placed);
    setCenterOfBounds(sim, b);
    cntrFrame(sim, placed, r.StartZ, r.Depth);
    std::vector<PntList> regions;
    // Only a closed contour of at least 3 points gets a band; otherwise the preview keeps the
    // frame and the stock.
    if (placed.size() >= 3 && isClosedList(placed)) {
        const double d = r.mfg.RemovalW + 2 * ws.toolRadius(r.mfg.ToolNumber);
        // A positive contourArea marks a counter-clockwise contour.
        const bool ccw = contourArea(placed) > 0;
        const bool insideOut = r.mfg.SideMode == 1;
        // Outwards is to the right of a counter-clockwise contour.
        const int outward = ccw ? 1 : 0;
        // With SideMode 1 the offset goes to the other side, into the contour.
        const PntList other = offsetContour(placed, true, insideOut ? 1 - outward : outward, d);
        // The offset edge is drawn as a plain layer-6 outline, with no frame.
        if (!other.empty()) drawList(sim, other, r.StartZ, 6);
        if (insideOut) {
            regions.push_back(placed);
            if (other.size() >= 3) regions.push_back(other);
        } else if (other.size() >= 3) {
            regions = {other, placed};
        }
    }
    finishScene(sim, regions, Walls::Island, r.StartZ, r.Depth);
}

void previewContourEngraving(InsSimu& sim, const CCRec& r, const Workspace& ws,
                             const PntList& list) {
    clearScene(sim, 1);
    const double tr = ws.toolRadius(r.ToolNumber);
    // Closedness is judged on the untransformed list, and a list of fewer than 3 points is never
    // closed.
    const bool closed =
        list.size() >= 3 && analyseContour(list, kContourEngraving, false, 0).closed;
    PntList placed = transformPoints(list, r.Rotate, r.CenterX, r.CenterY);
    if (r.CompDir == kCompLeft || r.CompDir == kCompRight)
        placed = offsetContour(placed, closed, r.CompDir == kCompLeft ? 0 : 1, tr);
    Bounds b;
    boundsAdd(b, placed);
    setCenterOfBounds(sim, b);
    cntrFrame(sim, placed, r.StartZ, r.Depth);
    std::vector<PntList> bands;
    // A stroke needs at least two points to make bands as wide as the tool.
    if (placed.size() >= 2) bands = strokeBands({placed}, tr);
    finishScene(sim, bands, Walls::Engrave, r.StartZ, r.Depth);
}

void previewTextEngraving(InsSimu& sim, const SCRec& r, const Workspace& ws,
                          const std::string& text) {
    clearScene(sim, 1);
    const double tr = ws.toolRadius(r.ToolNumber);
    // Each glyph's point list is placed, framed and banded as its own stroke.
    const std::vector<PntList> glyphs = placeTextGlyphs(r, text);
    Bounds b;
    for (const PntList& g : glyphs)
        boundsAdd(b, g);
    setCenterOfBounds(sim, b);
    for (const PntList& g : glyphs)
        cntrFrame(sim, g, r.StartZ, r.Depth);
    finishScene(sim, strokeBands(glyphs, tr), Walls::Engrave, r.StartZ, r.Depth);
}

template <class R>
void previewHoles(InsSimu& sim, InsKind kind, const R& r, const Workspace& ws,
                  const PntList& holes) {
    clearScene(sim, 1);
    const double tr = ws.toolRadius(r.ToolNumber);
    Bounds b;
    // Bounds of the hole centres only, without the tool radius.
    for (const CntrPnt& p : holes) {
        b.minX = std::min(b.minX, p.posX);
        b.maxX = std::max(b.maxX, p.posX);
        b.minY = std::min(b.minY, p.posY);
        b.maxY = std::max(b.maxY, p.posY);
    }
    const double midZ = r.StartZ - 0.5 * r.Depth;
    double ex = 0, ey = 0;
    // Arc and circular patterns centre on their record's centre, irregular holes on their bounds
    // at Z 0, and the rest on their bounds at mid-depth. With no holes the view centres on the
    // origin.
    if constexpr (std::is_same_v<R, ADrRec> || std::is_same_v<R, CDrRec>) {
        sim.setViewCenter(r.CenterX, r.CenterY, midZ);
    } else if constexpr (std::is_same_v<R, IDrRec>) {
        if (boundsValid(b))
            sim.setViewCenter(0.5 * (b.minX + b.maxX), 0.5 * (b.minY + b.maxY), 0);
        else
            sim.setViewCenter(0, 0, 0);
    } else {
        if (boundsValid(b))
            sim.setViewCenter(0.5 * (b.minX + b.maxX), 0.5 * (b.minY + b.maxY), midZ);
        else
            sim.setViewCenter(0, 0, midZ);
    }
    if constexpr (std::is_same_v<R, LDrRec>) {
        // A line of Count holes spans Count − 1 steps. Example: Count 5 and DeltaX 20 give an
        // extent of 80 in X.
        const int k = std::max(r.Count - 1, 0);
        ex = k * r.DeltaX;
        ey = k * r.DeltaY;
    } else if constexpr (std::is_same_v<R, ADrRec>) {
        ex = ey = 2 * r.Radius;
    } else if (boundsValid(b)) {
        ex = b.maxX - b.minX;
        ey = b.maxY - b.minY;
    }
    // A single hole, or none, outside the arc kinds is framed as one tool diameter wide by the
    // depth.
    if (holes.size() <= 1 && kind != kArcDrilling && kind != kArcTapping) {
        ex = 2 * tr;
        ey = r.Depth;
    }
    sim.setViewExtent(ex, ey);
    std::vector<PntList> regions;
    regions.reserve(holes.size());
    for (const CntrPnt& p : holes) {
        cylFrame(sim, p.posX, p.posY, r.StartZ, tr, r.Depth, 0);
        // A tool radius of 0 or less still draws the frame but gives no region.
        if (tr > 0) regions.push_back(circleRegion(p.posX, p.posY, r.StartZ, tr));
    }
    finishScene(sim, regions, Walls::Hole, r.StartZ, r.Depth);
}

} // namespace

// ---------------------------------------------------------------- frames

void cylFrame(InsSimu& sim, double cx, double cy, double z, double radius, double depth,
              int layer) {
    // The two rims and four vertical lines at ±radius in X and Y.
    sim.addCircle({cx, cy, z}, radius, {0, 0, 1}, layer);
    sim.addCircle({cx, cy, z - depth}, radius, {0, 0, 1}, layer);
    const double dx[4] = {radius, -radius, 0, 0}, dy[4] = {0, 0, radius, -radius};
    for (int i = 0; i < 4; ++i)
        sim.addLine({cx + dx[i], cy + dy[i], z}, {cx + dx[i], cy + dy[i], z - depth}, layer);
}

void polyFrame(InsSimu& sim, double cx, double cy, double z, int sides, double circumRadius,
               double depth, double rotation, int layer) {
    frameList(sim, polyRegion(cx, cy, sides, circumRadius, rotation), z, depth, layer);
}

void rectFrame(InsSimu& sim, double cx, double cy, double z, double width, double length,
               double depth, double fillet, double chamfer, double rotation, int layer) {
    frameList(sim, rectRegion(cx, cy, width, length, fillet, chamfer, rotation), z, depth, layer);
}

void cntrFrame(InsSimu& sim, const PntList& list, double z, double depth, int layer) {
    frameList(sim, list, z, depth, layer);
}

// The z argument is ignored, since the region is flat.
PntList circleRegion(double cx, double cy, double /*z*/, double radius) {
    return circleRegion(cx, cy, radius);
}

// ---------------------------------------------------------------- walls

void pocketWalls(InsSimu& sim, const PntList& outline, double z, double depth) {
    Poly p = polyOf(outline);
    if (p.size() < 3) return;
    orient(p, true);
    std::vector<bool> onClip;
    // Clipped to the stock's top outline; a pocket entirely off the stock adds nothing.
    const Poly c = clipConvex(p, stockPoly(sim.stock()), onClip);
    if (c.size() < 3) return;
    // The pocket outline as edge-only walls on the floor, on wall layer 1.
    addPolyWalls(sim, c, nullptr, true, z - depth, 0, 0, 1);
    // Side walls from z down by depth on layer 3; edges lying on the stock outline stay edge-only,
    // since no material stands beyond them.
    addPolyWalls(sim, c, &onClip, false, z, depth, 0, 3);
}

void islandWalls(InsSimu& sim, const std::vector<PntList>& outlines, double z, double depth) {
    const Poly clip = stockPoly(sim.stock());
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        Poly p = polyOf(outlines[i]);
        if (p.size() < 3) continue;
        // The machined region keeps to the left of every outline: the
        // boundary runs counter-clockwise, the islands clockwise.
        orient(p, i == 0);
        std::vector<bool> onClip;
        const Poly c = clipConvex(p, clip, onClip);
        if (c.size() < 3) continue;
        // The wall's pass is the outline's index, so the boundary and the island carry passes 0
        // and 1.
        const int pass = static_cast<int>(i);
        // The boundary's outline lies on the floor; an island's on its top.
        addPolyWalls(sim, c, nullptr, true, i == 0 ? z - depth : z, 0, pass, 1);
        addPolyWalls(sim, c, &onClip, false, z, depth, pass, 3);
    }
}

void holeWalls(InsSimu& sim, const std::vector<PntList>& holes, double z, double depth) {
    std::vector<Poly> polys;
    std::vector<Bounds> bounds;
    for (const PntList& h : holes) {
        Poly p = polyOf(h);
        if (p.size() < 3) continue;
        orient(p, true);
        Bounds b;
        for (const V2& v : p) {
            b.minX = std::min(b.minX, v.x);
            b.maxX = std::max(b.maxX, v.x);
            b.minY = std::min(b.minY, v.y);
            b.maxY = std::max(b.maxY, v.y);
        }
        polys.push_back(std::move(p));
        bounds.push_back(b);
    }
    // Overlapping holes make one opening: a wall inside another hole is
    // kept as an edge (it still bounds its own hole) but shows no face.
    for (std::size_t i = 0; i < polys.size(); ++i) {
        // Candidate neighbours are picked by overlapping bounding boxes before the slower point
        // tests.
        std::vector<std::size_t> near;
        for (std::size_t j = 0; j < polys.size(); ++j)
            if (j != i && bounds[j].minX <= bounds[i].maxX && bounds[j].maxX >= bounds[i].minX &&
                bounds[j].minY <= bounds[i].maxY && bounds[j].maxY >= bounds[i].minY)
                near.push_back(j);
        const Poly& p = polys[i];
        std::vector<bool> inside(p.size(), false);
        // An edge is marked when its midpoint lies inside another nearby hole.
        for (std::size_t k = 0; k < p.size() && !near.empty(); ++k) {
            const V2 a = p[k], b = p[(k + 1) % p.size()];
            const double mx = 0.5 * (a.x + b.x), my = 0.5 * (a.y + b.y);
            for (std::size_t j : near)
                if (insidePoly(polys[j], mx, my)) {
                    inside[k] = true;
                    break;
                }
        }
        // The pass is the index among the holes kept, so holes with fewer than 3 points shift the
        // numbering.
        addPolyWalls(sim, p, &inside, false, z, depth, static_cast<int>(i), 5);
    }
}

void engraveWalls(InsSimu& sim, const std::vector<PntList>& strokes, double z) {
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const Poly p = polyOf(strokes[i]);
        if (p.size() < 3) continue;
        // Each band outline as edge-only walls on the top, layer 6, with its own pass number.
        addPolyWalls(sim, p, nullptr, true, z, 0, static_cast<int>(i), 6);
    }
}

void regionFloor(InsSimu& sim, const std::vector<PntList>& regions, double floorZ, bool evenOdd) {
    const SimStock& st = sim.stock();
    if (!st.drawable()) return;
    const double top = st.top(), bottom = st.bottom();
    std::vector<Poly> polys;
    for (const PntList& r : regions) {
        Poly p = polyOf(r);
        if (p.size() >= 3) polys.push_back(std::move(p));
    }
    // Without evenOdd, any region containing the point counts. With it, only an odd count does:
    // inside the boundary and one island gives 2, which is not machined.
    auto machined = [&](double x, double y) {
        int n = 0;
        for (const Poly& p : polys)
            if (insidePoly(p, x, y)) {
                if (!evenOdd) return true;
                ++n;
            }
        return n % 2 == 1;
    };
    // The side walls the view shows: the cuboid's low-Y and high-X faces, or
    // the cylinder's mantle.
    Poly edges;
    bool closedLoop = false;
    const double cx = -st.OffsetX, cy = -st.OffsetY;
    if (st.Shape == kCuboid) {
        const double hw = 0.5 * std::fabs(st.Width), hl = 0.5 * std::fabs(st.Length);
        // Three corners give the two visible faces: the low-Y side, then the high-X side.
        edges = {{cx - hw, cy - hl}, {cx + hw, cy - hl}, {cx + hw, cy + hl}};
    } else {
        edges = stockPoly(st);
        closedLoop = true;
    }
    // The cuboid's open chain has 2 edges; the cylinder's closed loop uses every edge.
    const std::size_t count = closedLoop ? edges.size() : edges.size() - 1;
    for (std::size_t e = 0; e < count; ++e) {
        const V2 a = edges[e], b = edges[(e + 1) % edges.size()];
        // Each side is split at every crossing with a region edge, as a fraction t along the side.
        std::vector<double> ts{0.0, 1.0};
        for (const Poly& p : polys)
            for (std::size_t k = 0; k < p.size(); ++k) {
                const V2 c = p[k], d = p[(k + 1) % p.size()];
                // The two edges are solved as lines; near-parallel pairs (|den| below
                // kDrawParallel) are skipped.
                const double den = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
                if (std::fabs(den) < kDrawParallel) continue;
                const double t = ((c.x - a.x) * (d.y - c.y) - (c.y - a.y) * (d.x - c.x)) / den;
                const double u = ((c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x)) / den;
                // t must lie strictly inside the side and u within the region edge, both ends
                // included.
                if (t > 0 && t < 1 && u >= 0 && u <= 1) ts.push_back(t);
            }
        std::sort(ts.begin(), ts.end());
        for (std::size_t i = 1; i < ts.size(); ++i) {
            const double t0 = ts[i - 1], t1 = ts[i];
            // Pieces shorter than kDrawPieceMin, as a fraction of the side, are skipped.
            if (t1 - t0 < kDrawPieceMin) continue;
            const V2 p{a.x + t0 * (b.x - a.x), a.y + t0 * (b.y - a.y)};
            const V2 q{a.x + t1 * (b.x - a.x), a.y + t1 * (b.y - a.y)};
            const double tm = 0.5 * (t0 + t1);
            // The midpoint of each piece decides whether the piece is machined.
            if (!polys.empty() && machined(a.x + tm * (b.x - a.x), a.y + tm * (b.y - a.y))) {
                // A machined piece shows a face only from the floor down to the stock bottom; a
                // floor at the bottom shows none.
                if (floorZ > bottom + kTol)
                    sim.addWall(p.x, p.y, q.x, q.y, floorZ, false, floorZ - bottom, 0, 0);
            } else {
                sim.addWall(p.x, p.y, q.x, q.y, top, false, top - bottom, 0, 0);
            }
        }
    }
}

void stockBack(InsSimu& sim) {
    const SimStock& st = sim.stock();
    if (!st.drawable()) return;
    const double top = st.top(), bot = st.bottom();
    const double cx = -st.OffsetX, cy = -st.OffsetY;
    if (st.Shape == kCuboid) {
        const double x0 = cx - 0.5 * st.Width, x1 = cx + 0.5 * st.Width;
        const double y0 = cy - 0.5 * st.Length, y1 = cy + 0.5 * st.Length;
        // Left and far edges at the top, right and near edges at the bottom, all edge-only on wall
        // layer 4.
        sim.addWall(x0, y0, x0, y1, top, true, 0, 0, 4);
        sim.addWall(x0, y1, x1, y1, top, true, 0, 0, 4);
        sim.addWall(x1, y0, x1, y1, bot, true, 0, 0, 4);
        sim.addWall(x0, y0, x1, y0, bot, true, 0, 0, 4);
    } else {
        // The far half at the top, the near half at the bottom: the
        // isometric view looks from the (1, −1) side.
        const double r = std::fabs(st.Radius);
        auto half = [&](double fromDeg, double z) {
            // 30 pieces of 6° make a half circle: 45° to 225° at the top and 225° to 405° at the
            // bottom.
            for (int i = 0; i < 30; ++i) {
                const double a0 = (fromDeg + 6 * i) * std::numbers::pi / 180,
                             a1 = (fromDeg + 6 * (i + 1)) * std::numbers::pi / 180;
                sim.addWall(cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1),
                            cy + r * std::sin(a1), z, true, 0, 0, 4);
            }
        };
        half(45, top);
        half(225, bot);
    }
}

void stockTop(InsSimu& sim, int wallLayer) {
    const SimStock& st = sim.stock();
    if (!st.drawable()) return;
    const Poly p = stockPoly(st);
    // The top outline as edge-only walls of no height; finishScene puts them on layer 2.
    addPolyWalls(sim, p, nullptr, true, st.top(), 0, 0, wallLayer);
}

std::vector<PntList> strokeBands(const std::vector<PntList>& strokes, double r) {
    std::vector<PntList> out;
    // A radius of 0 or less, or NaN, gives no bands.
    if (!(r > 0)) return out;
    auto cap = [&](double x, double y) {
        Poly c;
        // A 16-sided circle of radius r in 22.5° steps, as a closed list.
        for (int i = 0; i < 16; ++i) {
            const double a = i * std::numbers::pi / 8;
            c.push_back({x + r * std::cos(a), y + r * std::sin(a)});
        }
        out.push_back(lineList(c));
    };
    for (const PntList& s : strokes) {
        for (std::size_t k = 0; k < s.size(); ++k) {
            const CntrPnt& b = s[k];
            // Each stroke start gets a cap, and so does every point after it, so joints between
            // segments are rounded.
            if (k == 0 || b.pntType == kPntInit) {
                cap(b.posX, b.posY);
                continue;
            }
            const CntrPnt& a = s[k - 1];
            std::vector<P3> pts;
            if ((b.pntType == kPntCW || b.pntType == kPntCCW) && b.radius > 0)
                pts = arcPoints({a.posX, a.posY, 0}, {b.posX, b.posY, 0}, b.pntType == kPntCW,
                                b.radius, {0, 0, 1}, kWallStepDeg);
            else
                pts = {{a.posX, a.posY, 0}, {b.posX, b.posY, 0}};
            for (std::size_t i = 1; i < pts.size(); ++i) {
                const double dx = pts[i].x - pts[i - 1].x, dy = pts[i].y - pts[i - 1].y;
                const double len = std::hypot(dx, dy);
                // Pieces shorter than kTol are skipped, because their direction cannot be
                // normalised.
                if (len < kTol) continue;
                // The normal scaled to r makes a band 2r wide. Example: (0,0)→(10,0) with r = 2
                // gives the rectangle (0,2), (10,2), (10,−2), (0,−2).
                const double nx = -dy / len * r, ny = dx / len * r;
                out.push_back(lineList({{pts[i - 1].x + nx, pts[i - 1].y + ny},
                                        {pts[i].x + nx, pts[i].y + ny},
                                        {pts[i].x - nx, pts[i].y - ny},
                                        {pts[i - 1].x - nx, pts[i - 1].y - ny}}));
            }
            cap(b.posX, b.posY);
        }
    }
    return out;
}

// ---------------------------------------------------------------- entry points

void drawMaterialPreview(InsSimu& sim, const MtrlRec& m, bool cuboid) {
    sim.clearLayer(0);
    sim.clearLayer(6);
    sim.setPassCount(0);
    sim.setStock(cuboid ? kCuboid : kCylinder, m.Width, m.Length, m.Height, m.Radius, m.OffsetX,
                 m.OffsetY, m.OffsetZ);
    sim.setViewMode(kViewIso);
    // Locks the isometric view, so a left click on the widget cannot cycle away from it.
    sim.setModeLocked(true);
    // The view centre sits halfway between the stock's top (−OffsetZ) and its bottom.
    sim.setViewCenter(-m.OffsetX, -m.OffsetY, -0.5 * m.Height - m.OffsetZ);
    double e, f;
    if (cuboid) {
        // Example: Width 100 and Length 60 give u = 20, v = −20 and e ≈ 56.57; s = 80 gives f ≈
        // 113.14. e is zero for a square stock.
        const double u = 0.5 * (m.Width - m.Length), v = 0.5 * (m.Length - m.Width);
        e = 2 * std::sqrt(u * u + v * v);
        const double s = 0.5 * (m.Width + m.Length);
        f = std::sqrt(2 * s * s);
    } else {
        e = f = 2 * m.Radius;
    }
    // Example continued: a Height of 20 gives a vertical extent of 56.57 divided by the constant,
    // plus 20 ≈ 52.66. A cylinder uses 2·Radius for both e and f.
    sim.setViewExtent(f, e / 1.7320508075688772 + m.Height);
    sim.update();
}

void drawPreview(InsSimu& sim, InsKind kind, const void* rec, const Workspace& ws,
                 const SideData& side, int objNo) {
    // A null record leaves the scene untouched.
    if (rec == nullptr) return;
    sim.clearOverlay(); // a verification's path and marks are not the shape
    // objNo is clamped to 1..kObjectsPerKind before the side data for that object is looked up.
    const int n = std::clamp(objNo, 1, kObjectsPerKind);
    switch (kind) {
    case kMaterial: {
        // The cuboid flag is taken from the record's Shape, so drawMaterialPreview draws the
        // record's own shape.
        const auto& m = recordAs<MtrlRec>(kind, rec);
        drawMaterialPreview(sim, m, m.Shape == kCuboid);
        return;
    }
    case kFaceMilling:
        previewFace(sim, recordAs<FMRec>(kind, rec), ws);
        return;
    case kRectPocket:
        previewRectPocket(sim, recordAs<RPRec>(kind, rec));
        return;
    case kRoundPocket:
        previewRoundPocket(sim, recordAs<OPRec>(kind, rec));
        return;
    case kPolygonPocket:
        previewPolyPocket(sim, recordAs<PPRec>(kind, rec));
        return;
    case kContourPocket:
        previewContourPocket(sim, recordAs<CPRec>(kind, rec), side.list(kind, n));
        return;
    case kRectIsland:
        previewRectIsland(sim, recordAs<RDRec>(kind, rec));
        return;
    case kRoundIsland:
        previewRoundIsland(sim, recordAs<ODRec>(kind, rec));
        return;
    case kPolygonIsland:
        previewPolyIsland(sim, recordAs<PDRec>(kind, rec));
        return;
    case kContourIsland:
        previewContourIsland(sim, recordAs<CDRec>(kind, rec), side.list(kind, n), side.inner(n));
        return;
    case kLineDrilling:
    // Drilling and tapping of the same layout share one record type and one hole generator.
    case kLineTapping: {
        const auto& r = recordAs<LDrRec>(kind, rec);
        previewHoles(sim, kind, r, ws, lineHoles(r));
        return;
    }
    case kArcDrilling:
    case kArcTapping: {
        const auto& r = recordAs<ADrRec>(kind, rec);
        previewHoles(sim, kind, r, ws, arcHoles(r));
        return;
    }
    case kMatrixDrilling:
    case kMatrixTapping: {
        const auto& r = recordAs<MDrRec>(kind, rec);
        previewHoles(sim, kind, r, ws, matrixHoles(r));
        return;
    }
    case kCircularDrilling:
    case kCircularTapping: {
        const auto& r = recordAs<CDrRec>(kind, rec);
        previewHoles(sim, kind, r, ws, circularHoles(r));
        return;
    }
    case kIrregularDrilling:
    case kIrregularTapping: {
        const auto& r = recordAs<IDrRec>(kind, rec);
        previewHoles(sim, kind, r, ws, irregularHoles(r, &side.list(kind, n)));
        return;
    }
    case kRectSide:
        previewRectSide(sim, recordAs<RSRec>(kind, rec), ws);
        return;
    case kRoundSide:
        previewRoundSide(sim, recordAs<OSRec>(kind, rec), ws);
        return;
    case kPolygonSide:
        previewPolySide(sim, recordAs<PSRec>(kind, rec), ws);
        return;
    case kContourSide:
        previewContourSide(sim, recordAs<CSRec>(kind, rec), ws, side.list(kind, n));
        return;
    case kContourEngraving:
        previewContourEngraving(sim, recordAs<CCRec>(kind, rec), ws, side.list(kind, n));
        return;
    case kTextEngraving:
        previewTextEngraving(sim, recordAs<SCRec>(kind, rec), ws, side.text(n));
        return;
    // An unknown kind leaves the scene as it was, with only the overlay cleared.
    default:
        return;
    }
}

} // namespace pralvex
