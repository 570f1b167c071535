// Contour Side: a band of RemovalW along the wall of a drawn contour, inside
// it (InsideOut) or outside it (OutsideIn), cut in offset rings that move
// onto the wall. The wall itself is finished once, at the bottom, after the
// last level.

#include "path/contourkinds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "path/cuts.h"
#include "path/frame.h"
#include "path/generators.h"
#include "path/geometry.h"
#include "path/rings.h"
#include "path/tolerance.h"

namespace pralvex {

bool contourRunsCounterClockwise(const PntList& list) {
    if (list.size() < 3) return true;
    return closedContourTurnsCounterClockwise(list);
}

int contourSideOffsetSide(bool counterClockwise, bool insideOut) {
    // Left of a counter-clockwise contour is its inside.
    return counterClockwise == insideOut ? 0 : 1;
}

namespace {

// Unit tangent of a segment at its start (atEnd false) or its end, in the
// direction of travel. False for a segment of no length.
bool tangentOf(const Seg& s, bool atEnd, double& tx, double& ty) {
    if (s.point) return false;
    if (s.isArc()) {
        const double px = atEnd ? s.x1 : s.x0, py = atEnd ? s.y1 : s.y0;
        double rx = px - s.cx, ry = py - s.cy;
        const double len = std::hypot(rx, ry);
        if (!(len > 0)) return false;
        rx /= len;
        ry /= len;
        // Counter-clockwise travel turns the radius a quarter to the left.
        if (s.type == kPntCCW)
            tx = -ry, ty = rx;
        else
            tx = ry, ty = -rx;
        return true;
    }
    const double len = std::hypot(s.x1 - s.x0, s.y1 - s.y0);
    if (!(len > 0)) return false;
    tx = (s.x1 - s.x0) / len;
    ty = (s.y1 - s.y0) / len;
    return true;
}

} // namespace

double sideRingSpacing(const PntList& contour, int side, double r, double step) {
    if (!(r > 0) || contour.size() < 3) return step;
    std::vector<Seg> segs;
    for (std::size_t k = 1; k < contour.size(); ++k) {
        Seg s = makeSeg(contour[k - 1], contour[k]);
        if (!s.point) segs.push_back(s);
    }
    // The sharpest corner of the band: at each vertex the band's side of the
    // wall spans pi - turn (left side) or pi + turn (right side).
    double minHalfSin = 1;
    for (std::size_t k = 0; k < segs.size(); ++k) {
        const Seg& in = segs[k];
        const Seg& out = segs[(k + 1) % segs.size()];
        double ix, iy, ox, oy;
        if (!tangentOf(in, true, ix, iy) || !tangentOf(out, false, ox, oy)) continue;
        const double turn = std::atan2(ix * oy - iy * ox, ix * ox + iy * oy);
        const double inner = side == 0 ? std::numbers::pi - turn : std::numbers::pi + turn;
        if (inner < std::numbers::pi - kAngleNoise)
            minHalfSin = std::min(minHalfSin, std::sin(std::max(0.0, inner) / 2));
    }
    // A ring's sharp corner reaches a point on the corner's bisector only
    // within r·sin(inner/2) of the ring towards the wall, and r away from it.
    const double fits = r * (1 + minHalfSin);
    return std::min(step, fits);
}

Path genContourSide(PathJob& job, const Workspace& ws, bool /*contourFlag*/, bool check) {
    Path path;
    if (job.params == nullptr) return path;
    const CSRec& rec = job.rec<CSRec>();
    const SideBlock& m = rec.mfg;
    const MillFrame f = frameOf(rec);
    job.status = 0;
    job.slotPoints.clear();
    job.zFeed = truncFeed(f.zDirFeed);
    job.feed = truncFeed(f.feedrate);

    const PntList contour = job.points != nullptr ? *job.points : PntList{};
    const double r = ws.toolRadius(m.ToolNumber);
    const double step = stepWidth(r, m.StepWid);
    const bool insideOut = m.SideMode == kInsideOut;
    // The side comes from the contour's own turning, not from the caller's
    // flag: a flag that disagrees with the drawing would put the band on the
    // wrong side of the wall and cut into the part.
    const bool drawnCCW = contourRunsCounterClockwise(contour);
    const int side = contourSideOffsetSide(drawnCCW, insideOut);
    // The rings run clockwise for "CW" and counter-clockwise for "CCW",
    // however the contour was drawn, as on the other side kinds; the offset
    // side above does not depend on it.
    const bool forwards = drawnCCW == (m.CutDir == kCutCCW);

    PntList rings;
    if (contour.size() >= 3 && r > 0) {
        // Rings with sharp corners (where the band's wall turns towards the
        // band) are closer together than step, so the corner between two
        // rings is cut as well as their sides.
        const double spacing = sideRingSpacing(contour, side, r, step);
        for (double d : marchRings(r + m.RemovalW, r + m.FineWidth, spacing, false)) {
            PntList ring = offsetContour(contour, true, side, d);
            if (ring.size() < 2 || (insideOut && !wallClearance(contour, ring, d))) {
                rings.clear();
                break;
            }
            if (!forwards) ring = reversedContour(ring);
            // Consecutive rings are joined by a straight cut.
            ring.front().pntType = kPntLine;
            ring.front().radius = 0;
            rings.insert(rings.end(), ring.begin(), ring.end());
            checkPathRoom(rings.size()); // every ring point is a cut on every level
        }
    }
    if (rings.empty()) {
        job.status = 1;
        path.push_back(rapidZ(f.safeZ()));
        placeElements(path, f);
        return path;
    }

    millLevels(
        job, ws, f, path,
        [&](PathJob& j, const DepthLevel&, Path& cuts) {
            appendContourCuts(cuts, rings, true, j.feed);
        },
        check);

    PntList finish = offsetContour(contour, true, side, r);
    job.slotPoints = slotPoints(finish, contour);
    if (!forwards) finish = reversedContour(finish);
    if (m.FineWidth != 0 && finish.size() >= 2) {
        const std::int32_t fineFeed = truncFeed(m.FineFeed);
        job.feed = fineFeed;
        path.push_back(rapidZ(f.safeZ()));
        path.push_back(rapidXY(finish.front()));
        path.push_back(plunge(f.bottomZ(), job.zFeed));
        appendContourCuts(path, finish, true, fineFeed);
        // Back to the safe height: the program must not end with the tool
        // standing on the floor of the part.
        path.push_back(rapidZ(f.safeZ()));
        job.feed = truncFeed(f.feedrate);
    }
    placeElements(path, f);
    return path;
}

} // namespace pralvex
