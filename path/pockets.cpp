// Round, Polygon and Rect Pocket: rings from the centre out to the wall,
// then the finishing pass, on every depth level.

#include "path/pockets.h"
#include "path/rings.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "model/records.h"
#include "path/frame.h"
#include "path/generators.h"
#include "path/geometry.h"
#include "path/tolerance.h"

namespace pralvex {

namespace {

// Ring sizes marching from `first` by `step` and ending exactly at `last`:
// a size that passes `last`, or comes within the tolerance of it, is
// replaced by it and ends the march. A step that cannot move the size ends
// it at once, so no input loops; more sizes than the path element limit
// end the generation (every size is a ring that is cut).
template <class Emit> void marchTo(double first, double last, double step, Emit emit) {
    double v = first;
    for (std::size_t n = 0;; ++n) {
        checkPathRoom(n);
        const bool end = !lessTol(v, last);
        if (end) v = last;
        emit(v);
        if (end) return;
        const double next = v + step;
        v = next > v ? next : last;
    }
}

// Where the sides of a ring of half sizes (hx, hy) meet the +X+Y corner
// piece of `lim`: the side x = hx at (hx, y1), the side y = hy at (x1, hy).
// False when the ring's corner stays inside `lim` (or pokes out by less than
// a printable arc), in which case the ring keeps its sharp corner.
bool cornerCut(double hx, double hy, const RectShape& lim, double minCorner, double& y1,
               double& x1) {
    const double s = lim.size;
    if (lim.corner == 1) {
        const double cx = lim.halfX - s, cy = lim.halfY - s;
        if (!(hx > cx && hy > cy && std::hypot(hx - cx, hy - cy) > s)) return false;
        y1 = cy + std::sqrt(std::max(0.0, s * s - (hx - cx) * (hx - cx)));
        x1 = cx + std::sqrt(std::max(0.0, s * s - (hy - cy) * (hy - cy)));
        return std::hypot(hx - x1, hy - y1) >= minCorner;
    }
    if (lim.corner == 2) {
        const double k = lim.halfX + lim.halfY - s;
        if (!(hx + hy > k)) return false;
        y1 = std::max(0.0, k - hx);
        x1 = std::max(0.0, k - hy);
        return true;
    }
    return false;
}

// Whether two sharp-cornered rings dl apart along X and ds apart along Y
// leave material behind the inner ring's corner: the point r inside the
// outer corner lies more than r from the inner corner while the outer
// ring's sides stay more than r away from the gap between them.
bool cornerCusp(double dl, double ds, double r) {
    return greaterTol(dl, r) && greaterTol(ds, r) && greaterTol(std::hypot(dl - r, ds - r), r);
}

// Reverses a closed ring in place: each point takes the segment that ends
// at it when read backwards, arcs turn the other way.
PntList reversed(const PntList& l) {
    PntList r(l.size());
    for (std::size_t i = 0; i < l.size(); ++i) {
        const std::size_t k = l.size() - 1 - i;
        r[i] = l[k];
        if (i == 0) {
            r[i].pntType = kPntLine;
            r[i].radius = 0;
            continue;
        }
        const CntrPnt& seg = l[k + 1];
        r[i].pntType = seg.pntType == kPntCCW  ? kPntCW
                       : seg.pntType == kPntCW ? kPntCCW
                                               : seg.pntType;
        r[i].radius = seg.radius;
    }
    return r;
}

// One rectangular ring of half sizes (hx, hy), clipped at its corners by
// the corner pieces of `lim`, from the middle of its +X side and back. A
// sharp corner gets the spur to (±spurX, ±spurY) and back when `spur`.
PntList rectRing(double hx, double hy, const RectShape& lim, bool spur, double spurX, double spurY,
                 bool clockwise, double minCorner) {
    PntList ring;
    auto push = [&](double x, double y, std::int32_t type = kPntLine, double radius = 0) {
        // A straight move to where the ring already stands cuts nothing.
        if (type == kPntLine && !ring.empty() &&
            pointsEqual(ring.back().posX, ring.back().posY, x, y))
            return;
        ring.push_back(cntrPnt(x, y, type, radius));
    };
    double y1 = hy, x1 = hx;
    const bool cutBack = cornerCut(hx, hy, lim, minCorner, y1, x1);
    const std::int32_t pieceType = lim.corner == 1 ? kPntCCW : kPntLine;
    const double pieceRadius = lim.corner == 1 ? lim.size : 0;
    // The four corners counter-clockwise: (sx, sy) is the corner's quadrant.
    const int quadrant[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    push(hx, 0);
    for (int q = 0; q < 4; ++q) {
        const int sx = quadrant[q][0], sy = quadrant[q][1];
        if (cutBack) {
            // Arrive along one side, leave along the other: the +X+Y corner
            // is entered on x = hx, the -X+Y one on y = hy, and so on.
            if (sx == sy) {
                push(sx * hx, sy * y1);
                push(sx * x1, sy * hy, pieceType, pieceRadius);
            } else {
                push(sx * x1, sy * hy);
                push(sx * hx, sy * y1, pieceType, pieceRadius);
            }
        } else {
            push(sx * hx, sy * hy);
            if (spur) {
                push(sx * spurX, sy * spurY);
                push(sx * hx, sy * hy);
            }
        }
    }
    push(hx, 0);
    if (ring.size() == 1) ring.push_back(ring.front()); // a ring of no size stays a closed list
    return clockwise ? reversed(ring) : ring;
}

} // namespace

// ---------------------------------------------------------------- rings

PntList ringCircles(double radius, double fineWidth, double r, double step, bool clockwise,
                    double minRadius) {
    PntList out{cntrPnt(0, 0)};
    const double c = radius - std::max(0.0, fineWidth) - r;
    marchTo(r, c, step, [&](double rho) {
        // A circle smaller than an arc can be written is the centre point,
        // on which the tool already stands.
        if (!(rho > kTol && rho >= minRadius)) return;
        const PntList ring = circleContour(rho, clockwise);
        out.insert(out.end(), ring.begin(), ring.end());
    });
    return out;
}

PntList ringPolygons(int nSided, double limit, double step, bool clockwise) {
    PntList out{cntrPnt(0, 0)};
    const int n = std::max(3, nSided);
    const double apothemStep = step * std::cos(std::numbers::pi / n);
    marchTo(apothemStep, limit, apothemStep, [&](double a) {
        if (!(a > kTol)) return;
        const PntList ring = polygonContour(a, n, 0, true, clockwise);
        out.insert(out.end(), ring.begin(), ring.end());
    });
    return out;
}

RectShape rectOffset(double width, double length, double fillet, double chamfer, double d,
                     double minCorner) {
    RectShape s;
    s.halfX = std::max(0.0, width / 2 - d);
    s.halfY = std::max(0.0, length / 2 - d);
    if (fillet > 0) {
        s.corner = 1;
        s.size = std::min({fillet - d, s.halfX, s.halfY});
    } else if (chamfer > 0) {
        // The 45 degree cut moves in by d along its normal: measured along
        // the sides it shrinks by (2 - sqrt 2) d.
        s.corner = 2;
        s.size = chamfer - (2 - std::numbers::sqrt2) * d;
        // A chamfer wider than a half size eats that side: the outline is
        // then the box cut by the line |x| + |y| = k.
        const double k = std::max(0.0, s.halfX + s.halfY - s.size);
        const double hx = std::min(s.halfX, k), hy = std::min(s.halfY, k);
        s.size = hx + hy - k;
        s.halfX = hx;
        s.halfY = hy;
    }
    if (!(s.size >= minCorner)) {
        s.corner = 0;
        s.size = 0;
    }
    return s;
}

bool insideRectShape(const RectShape& s, double x, double y) {
    const double ax = std::fabs(x), ay = std::fabs(y);
    if (greaterTol(ax, s.halfX) || greaterTol(ay, s.halfY)) return false;
    if (s.corner == 1) {
        const double cx = s.halfX - s.size, cy = s.halfY - s.size;
        if (ax > cx && ay > cy) return !greaterTol(std::hypot(ax - cx, ay - cy), s.size);
    } else if (s.corner == 2) {
        return !greaterTol(ax + ay, s.halfX + s.halfY - s.size);
    }
    return true;
}

PntList rectShapeRing(const RectShape& s, bool clockwise) {
    return rectRing(s.halfX, s.halfY, s, false, 0, 0, clockwise, 0);
}

PntList rectRings(double width, double length, double fillet, double chamfer, double r,
                  double fineWidth, double step, bool clockwise, double minCorner) {
    const double fw = std::max(0.0, fineWidth);
    const bool xLong = width >= length;
    const double a = std::max(width, length) / 2 - r - fw; // limit along the long axis
    const double b = std::min(width, length) / 2 - r - fw; // limit along the short axis
    const RectShape lim = rectOffset(width, length, fillet, chamfer, r + fw, minCorner);
    const RectShape fin = fw > 0 ? rectOffset(width, length, fillet, chamfer, r, minCorner) : lim;

    // Half sizes (along X, along Y) of the rings, inside out.
    struct Half {
        double x, y;
    };
    std::vector<Half> rings;
    auto addRing = [&](double l, double s) {
        double hx = xLong ? l : s, hy = xLong ? s : l;
        hx = std::clamp(hx, 0.0, lim.halfX);
        hy = std::clamp(hy, 0.0, lim.halfY);
        rings.push_back({hx, hy});
        checkPathRoom(rings.size());
    };
    if (!(step > 0) || !std::isfinite(step)) {
        addRing(a, b);
    } else {
        // Both axes reach their limits on the same ring: the long one after
        // n steps, the short one in n + 1 equal steps of g (unless the long
        // limit is not above r or the limits are equal: then both step
        // alike). A long axis that reaches its limit within the tolerance
        // counts as reaching it, so no ring repeats the limit ring.
        const bool spread = a > r && !equalTol(a, b);
        double ringStep = step, shortStep = step;
        for (int tries = 0; tries < 400; ++tries) {
            shortStep =
                spread ? b / (std::max(0.0, std::ceil((a - kTol - r) / ringStep)) + 1) : ringStep;
            // Two rings (dl, ds) apart leave a cusp behind each sharp corner
            // unless the disk about the inner corner reaches the point r
            // inside the outer one; then both spacings shrink a little.
            if (!cornerCusp(ringStep, shortStep, r)) break;
            ringStep *= 0.995;
        }
        double l = r, s = spread ? shortStep : r;
        for (;;) {
            const bool pastBoth = l > a && s > b;
            const double lc = std::min(l, a), sc = std::min(s, b);
            addRing(lc, sc);
            if ((equalTol(lc, a) && equalTol(sc, b)) || pastBoth) break;
            const double nl = l + ringStep, ns = s + shortStep;
            if (!(nl > l) && !(ns > s)) {
                addRing(a, b);
                break;
            }
            l = nl;
            s = ns;
        }
    }

    PntList out{cntrPnt(0, 0)};
    for (std::size_t k = 0; k < rings.size(); ++k) {
        const double hx = rings[k].x, hy = rings[k].y;
        // The gap between the limit ring and the finishing ring is the
        // allowance on both axes and cannot be spaced out: where it leaves a
        // cusp behind a sharp limit corner, the corner gets a spur to the
        // point r inside the finishing ring's corner and back.
        bool spur = false;
        double spurX = 0, spurY = 0;
        double y1, x1;
        if (k + 1 == rings.size() && fw > 0 && !cornerCut(hx, hy, lim, minCorner, y1, x1) &&
            cornerCusp(fin.halfX - hx, fin.halfY - hy, r)) {
            const double qx = fin.halfX - r, qy = fin.halfY - r;
            // Keep the spur's end inside the finishing ring's corner.
            double t = 1;
            if (!insideRectShape(fin, qx, qy)) {
                double lo = 0, hi = 1;
                for (int it = 0; it < 50; ++it) {
                    const double mid = 0.5 * (lo + hi);
                    (insideRectShape(fin, hx + mid * (qx - hx), hy + mid * (qy - hy)) ? lo : hi) =
                        mid;
                }
                t = lo;
            }
            spurX = hx + t * (qx - hx);
            spurY = hy + t * (qy - hy);
            spur = std::hypot(spurX - hx, spurY - hy) >= minCorner;
        }
        const PntList ring = rectRing(hx, hy, lim, spur, spurX, spurY, clockwise, minCorner);
        for (const CntrPnt& p : ring) {
            if (p.pntType == kPntLine && pointsEqual(p, out.back())) continue;
            out.push_back(p);
        }
    }
    return out;
}

// ---------------------------------------------------------------- generators

namespace {

double minCorner(const Workspace& ws) {
    return ws.isInch() ? kMinCornerInch : kMinCornerMm;
}

// The finishing pass of a level with FineFeed; the feed then returns to
// Feedrate.
void appendFinish(PathJob& job, const MillBlock& m, const PntList& ring, Path& cuts) {
    job.feed = truncFeed(m.FineFeed);
    appendRingCuts(ring, job.feed, cuts);
    job.feed = truncFeed(m.Feedrate);
}

// Every level of a round, polygon or rect pocket: the clearing rings from
// the centre outwards, then, with an allowance, the finishing ring.
template <class Rec>
Path ringPocketPath(PathJob& job, const Workspace& ws, const Rec& rec, const PntList& rings,
                    const PntList& finish) {
    const MillBlock& m = rec.mfg;
    const MillFrame f = frameOf(rec);
    Path path; // millLevels makes room for every level once the first is known
    millLevels(job, ws, f, path, [&](PathJob& j, const DepthLevel&, Path& cuts) {
        appendRingCuts(rings, j.feed, cuts);
        if (m.FineWidth != 0) appendFinish(j, m, finish, cuts);
    });
    placeElements(path, f);
    return path;
}

} // namespace

Path genRoundPocket(PathJob& job, const Workspace& ws) {
    const OPRec& rec = job.rec<OPRec>();
    const MillBlock& m = rec.mfg;
    const double r = ws.toolRadius(m.ToolNumber);
    const bool cw = m.CutDir == kCutCW;
    const double mc = minCorner(ws);
    const PntList rings = ringCircles(rec.Radius, m.FineWidth, r, stepWidth(r, m.StepWid), cw, mc);
    const PntList finish = rec.Radius - r >= mc ? circleContour(rec.Radius - r, cw) : PntList{};
    return ringPocketPath(job, ws, rec, rings, finish);
}

Path genPolygonPocket(PathJob& job, const Workspace& ws) {
    const PPRec& rec = job.rec<PPRec>();
    const MillBlock& m = rec.mfg;
    const double r = ws.toolRadius(m.ToolNumber);
    const bool cw = m.CutDir == kCutCW;
    const int n = std::max(3, rec.NSided);
    // The pocket's apothem: Radius is the vertex radius with Circle set.
    const double apothem =
        rec.Circle != 0 ? rec.Radius * std::cos(std::numbers::pi / n) : rec.Radius;
    const double limit = apothem - std::max(0.0, m.FineWidth) - r;
    // Built with its first vertex on +X; the placement turns it by Rotate.
    const PntList rings = ringPolygons(n, limit, stepWidth(r, m.StepWid), cw);
    const PntList finish = polygonContour(apothem - r, n, 0, true, cw);
    return ringPocketPath(job, ws, rec, rings, finish);
}

Path genRectPocket(PathJob& job, const Workspace& ws) {
    const RPRec& rec = job.rec<RPRec>();
    const MillBlock& m = rec.mfg;
    const double r = ws.toolRadius(m.ToolNumber);
    const bool cw = m.CutDir == kCutCW;
    const double mc = minCorner(ws);
    const PntList rings = rectRings(rec.Width, rec.Length, rec.Fillet, rec.Chamfer, r, m.FineWidth,
                                    stepWidth(r, m.StepWid), cw, mc);
    const PntList finish =
        rectShapeRing(rectOffset(rec.Width, rec.Length, rec.Fillet, rec.Chamfer, r, mc), cw);
    return ringPocketPath(job, ws, rec, rings, finish);
}

} // namespace pralvex
