// Round, Rect and Polygon Side: a band of RemovalW along one wall of the
// shape, cut in rings that move onto the wall, outside the shape
// (OutsideIn) or inside it (InsideOut). The wall is finished once, at the
// bottom, after the last level.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "path/frame.h"
#include "path/generators.h"
#include "path/geometry.h"
#include "path/rings.h"
#include "path/tolerance.h"

namespace pralvex {

namespace {

PntList centrePoint() {
    return {cntrPnt(0, 0)};
}

// The finishing pass of a side: down at the bottom once, after every level,
// and back up to the safe height so the spindle never stops in the part.
void appendSideFinish(PathJob& job, const MillFrame& f, const PntList& ring, double fineFeed,
                      Path& path) {
    if (ring.empty()) return;
    const std::int32_t feed = truncFeed(fineFeed);
    job.feed = feed;
    path.push_back(rapidZ(f.safeZ()));
    path.push_back(rapidXY(ring.front()));
    path.push_back(plunge(f.bottomZ(), job.zFeed));
    appendRingCuts(ring, feed, path, ring.front().posX, ring.front().posY);
    path.push_back(rapidZ(f.safeZ()));
    job.feed = truncFeed(f.feedrate);
}

// Every level cuts the rings; with an allowance the wall is then finished
// once, at the bottom.
template <class Rec>
Path sidePath(PathJob& job, const Workspace& ws, const Rec& rec, const PntList& rings,
              const PntList& finish) {
    const MillFrame f = frameOf(rec);
    Path path;
    millLevels(job, ws, f, path, [&](PathJob& j, const DepthLevel&, Path& cuts) {
        appendRingCuts(rings, j.feed, cuts);
    });
    if (rec.mfg.FineWidth != 0) appendSideFinish(job, f, finish, rec.mfg.FineFeed, path);
    placeElements(path, f);
    return path;
}

// One ring of a Rect Side: half sizes (hx, hy), a corner of size c. A
// chamfer that reaches past a half size eats that side: the ring is then the
// box cut by |x| + |y| = hx + hy - c, so the half sizes shrink with the
// corner and the cut stays on the wall's offset.
// A fillet larger than a half size is cut down to it. A corner smaller than
// an arc can be written is sharp. A ring with no width along one axis is the
// straight pass along the middle, out and back; one of no size is left out.
PntList sideRing(double hx, double hy, CornerKind corner, double c, bool cw, double minCorner) {
    if (corner == CornerKind::Chamfer && (c > hx || c > hy)) {
        const double k = std::max(0.0, hx + hy - c);
        hx = std::min(hx, k);
        hy = std::min(hy, k);
        c = hx + hy - k;
    } else if (c > hx || c > hy) {
        c = std::min(hx, hy);
    }
    if (!(c >= minCorner)) c = 0;
    const bool wide = hx > kTol, tall = hy > kTol;
    if (wide && tall) return rectContour(hy, hx, corner, c, cw);
    if (!(hx > -kTol && hy > -kTol) || (!wide && !tall)) return {};
    if (wide) return {cntrPnt(hx, 0), cntrPnt(-hx, 0), cntrPnt(hx, 0)};
    const double s = cw ? -hy : hy;
    return {cntrPnt(0, 0), cntrPnt(0, s), cntrPnt(0, -s), cntrPnt(0, 0)};
}

} // namespace

Path genRoundSide(PathJob& job, const Workspace& ws) {
    const OSRec& rec = job.rec<OSRec>();
    const SideBlock& m = rec.mfg;
    const double r = ws.toolRadius(m.ToolNumber);
    const double step = stepWidth(r, m.StepWid);
    const bool cw = m.CutDir == kCutCW;
    const bool insideOut = m.SideMode == kInsideOut;
    const double R = rec.Radius;

    PntList rings;
    double first, last;
    if (insideOut) {
        first = R - m.RemovalW - r;
        last = R - m.FineWidth - r;
        if (last < 0) last = R - r;
        // The band reaches the centre: open the whole inside from there.
        if (!(first > r)) {
            rings = centrePoint();
            first = R <= 2 * r ? R - r : r;
        }
    } else {
        first = R + m.RemovalW + r;
        last = R + m.FineWidth + r;
    }
    // A circle smaller than an arc can be written is the centre point, on
    // which the tool already stands.
    const double minArc = minArcRadius(ws.isInch());
    for (double rho : marchRings(first, last, step, insideOut)) {
        if (!(rho >= minArc)) continue;
        PntList c = circleContour(rho, cw);
        rings.insert(rings.end(), c.begin(), c.end());
    }
    const double finishR = insideOut ? R - r : R + r;
    return sidePath(job, ws, rec, rings,
                    finishR >= minArc ? circleContour(finishR, cw) : PntList{});
}

Path genPolygonSide(PathJob& job, const Workspace& ws) {
    const PSRec& rec = job.rec<PSRec>();
    const SideBlock& m = rec.mfg;
    const double r = ws.toolRadius(m.ToolNumber);
    const int n = rec.NSided < 3 ? 3 : rec.NSided;
    const double cosHalf = std::cos(std::numbers::pi / n);
    const double step = stepWidth(r, m.StepWid) * cosHalf;
    const bool reverse = m.CutDir == kCutCW;
    const bool insideOut = m.SideMode == kInsideOut;
    // The measure that moves is the apothem.
    const double measure = rec.Circle == kCircleIn ? rec.Radius : rec.Radius * cosHalf;

    // The polygon is built unrotated: the placement applies Rotate, once.
    auto ring = [&](double apothem) { return polygonContour(apothem, n, 0.0, true, reverse); };

    PntList rings;
    double first, last;
    if (insideOut) {
        first = measure - m.RemovalW - r;
        last = measure - m.FineWidth - r;
        if (last < 0) last = measure - r;
        if (first < r || equalTol(first, r)) {
            rings = centrePoint();
            first = measure <= 2 * r ? measure - r : r;
        }
    } else {
        first = measure + m.RemovalW + r;
        last = measure + m.FineWidth + r;
    }
    for (double a : marchRings(first, last, step, insideOut)) {
        PntList p = ring(a);
        rings.insert(rings.end(), p.begin(), p.end());
    }

    return sidePath(job, ws, rec, rings, ring(insideOut ? measure - r : measure + r));
}

Path genRectSide(PathJob& job, const Workspace& ws) {
    const RSRec& rec = job.rec<RSRec>();
    const SideBlock& m = rec.mfg;
    const double r = ws.toolRadius(m.ToolNumber);
    const double step = sharpRingStep(stepWidth(r, m.StepWid), r);
    const bool cw = m.CutDir == kCutCW;
    const bool insideOut = m.SideMode == kInsideOut;
    const double minCorner = minArcRadius(ws.isInch());
    const double X = rec.Width / 2, Y = rec.Length / 2;
    const CornerKind corner = cornerOf(rec.Fillet, rec.Chamfer);
    const double F = corner == CornerKind::Fillet    ? rec.Fillet
                     : corner == CornerKind::Chamfer ? rec.Chamfer
                                                     : 0;
    // How much the corner size changes when the sides move by d.
    auto cornerShift = [&](double d) {
        return corner == CornerKind::Fillet ? d : kChamferShift * d;
    };

    const double band = m.RemovalW, fw = m.FineWidth;
    double x, y, xL, yL, inc;
    if (insideOut) {
        x = X - band - r, y = Y - band - r;
        xL = X - fw - r, yL = Y - fw - r;
        inc = step;
    } else {
        x = X + band + r, y = Y + band + r;
        xL = X + fw + r, yL = Y + fw + r;
        inc = -step;
    }
    if (!(xL > 0)) xL = X - r;
    if (!(yL > 0)) yL = Y - r;
    if (!(x > 0)) x = r;
    if (!(y > 0)) y = r;

    PntList rings;
    if (insideOut && (equalTol(x, r) || equalTol(y, r))) rings = centrePoint();

    // Inside the shape a ring takes the wall's corner only once both of its
    // sides lie in the corner zone; before that its corners are sharp.
    double xZ = X - F, yZ = Y - F;
    if (xZ < 0) xZ = x;
    if (yZ < 0) yZ = y;
    const bool zoned = insideOut && corner != CornerKind::Sharp;
    bool inZone = zoned && x >= xZ && y >= yZ;

    for (int n = 0;; ++n) {
        if (n >= kMaxRingSteps) throw PathLimitExceeded();
        if (insideOut) {
            x = std::min(x, xL);
            y = std::min(y, yL);
        } else {
            x = std::max(x, xL);
            y = std::max(y, yL);
        }
        double c = 0;
        if (corner != CornerKind::Sharp) {
            if (insideOut && !(x > kTol && y > kTol)) {
                // A shape as wide (or as long) as the tool: the ring is the
                // pass along the middle, whose ends keep the ring's distance
                // (the larger of its two) from the corners, so a chamfer
                // shortens it and the allowance stays for the finish.
                const double d = std::max(X - x, Y - y);
                c = corner == CornerKind::Fillet ? F - d : x + y - (X + Y - F - kSqrt2 * d);
            } else if (insideOut && x >= xZ && y >= yZ) {
                c = F - cornerShift(Y - y);
            } else if (insideOut && corner == CornerKind::Chamfer) {
                // Before the corner zone the ring's corners are sharp, but a
                // sharp corner lies only F / sqrt 2 from the chamfer's line:
                // below sqrt 2 r it would cut the chamfer. The ring then
                // takes the chamfer that keeps it r from that line.
                c = std::max(0.0, x + y - (X + Y - F - kSqrt2 * r));
            } else if (insideOut) {
                c = 0;
            } else {
                c = F + cornerShift(y - Y);
            }
        }
        const PntList ring = sideRing(x, y, corner, c, cw, minCorner);
        rings.insert(rings.end(), ring.begin(), ring.end());
        checkPathRoom(rings.size());
        if (equalTol(x, xL) && equalTol(y, yL)) break;
        const double oldX = x, oldY = y;
        if (zoned && !inZone) {
            const double nx = x + inc, ny = y + inc;
            const bool xIn = nx >= xZ, yIn = ny >= yZ;
            if (xIn && yIn) {
                x = xZ, y = yZ;
                inZone = true;
            } else {
                if (!xIn) x = nx;
                if (!yIn) y = ny;
            }
        } else {
            x += inc;
            y += inc;
        }
        if (x == oldX && y == oldY) break; // a step that cannot move the ring
    }

    const double sgn = insideOut ? -1.0 : 1.0;
    double fx = X + sgn * r, fy = Y + sgn * r;
    const double fc = corner != CornerKind::Sharp ? F + sgn * cornerShift(r) : 0;
    const PntList finish = sideRing(fx, fy, corner, fc, cw, minCorner);

    return sidePath(job, ws, rec, rings, finish);
}

} // namespace pralvex
