// Round and Rect Island: rings from the outer boundary in towards the island,
// which keeps its finishing allowance until the finishing pass of each level.

#include <algorithm>
#include <cmath>

#include "path/frame.h"
#include "path/generators.h"
#include "path/geometry.h"
#include "path/rings.h"
#include "path/tolerance.h"

namespace pralvex {

Path genRoundIsland(PathJob& job, const Workspace& ws) {
    const ODRec& rec = job.rec<ODRec>();
    const MillBlock& m = rec.mfg;
    const double r = ws.toolRadius(m.ToolNumber);
    const double step = stepWidth(r, m.StepWid);
    const bool cw = m.CutDir == kCutCW;

    double first = rec.OutRadius - r;
    if (!(first > 0)) first = r;
    const double last = rec.InRadius + m.FineWidth + r;
    PntList rings;
    for (double rho : marchRings(first, last, step, false)) {
        PntList c = circleContour(rho, cw);
        rings.insert(rings.end(), c.begin(), c.end());
    }
    const double finishRho = rec.InRadius + r;
    const PntList finish = circleContour(finishRho, cw);

    const MillFrame f = frameOf(rec);
    Path path;
    millLevels(job, ws, f, path, [&](PathJob& j, const DepthLevel&, Path& cuts) {
        appendRingCuts(rings, j.feed, cuts);
        if (m.FineWidth != 0) {
            const double fromX = cuts.empty() ? 0 : last;
            appendRingCuts(finish, truncFeed(m.FineFeed), cuts, fromX, 0);
        }
    });
    placeElements(path, f);
    return path;
}

Path genRectIsland(PathJob& job, const Workspace& ws) {
    const RDRec& rec = job.rec<RDRec>();
    const MillBlock& m = rec.mfg;
    const double r = ws.toolRadius(m.ToolNumber);
    const double step = stepWidth(r, m.StepWid);
    const bool cw = m.CutDir == kCutCW;
    const double fw = m.FineWidth;
    const double ringStep = sharpRingStep(step, r);

    const double innerX = rec.InWidth / 2 + r + fw;
    const double innerY = rec.InLength / 2 + r + fw;
    const double outerX = rec.OutWidth / 2 - r;
    const double outerY = rec.OutLength / 2 - r;
    const double spanX = outerX - innerX;
    const double spanY = outerY - innerY;

    const CornerKind corner = cornerOf(rec.Fillet, rec.Chamfer);
    double t = 0, growth = 0, finishSize = 0;
    if (corner == CornerKind::Fillet) {
        t = rec.Fillet + r + fw;
        growth = (1 + kSqrt2) * step;
        finishSize = rec.Fillet + r;
    } else if (corner == CornerKind::Chamfer) {
        t = rec.Chamfer + kChamferShift * (r + fw);
        growth = kSqrt2 * step;
        finishSize = rec.Chamfer + kChamferShift * r;
    }

    // The rings shrink with sharp corners until they reach the island's
    // offset; the innermost rectangle is then repeated with a corner that
    // grows one step along the diagonal each time, ending at the corner t.
    // The corner starts growing only after the sharp ring at the island's
    // offset has been cut: growing it in the step that reaches the offset
    // would skip that ring and leave the material off the island's corners.
    PntList rings;
    double x = outerX, y = outerY, c = 0;
    for (int n = 0;; ++n) {
        if (n >= kMaxRingSteps) throw PathLimitExceeded();
        if (x < innerX) x = innerX;
        if (y < innerY) y = innerY;
        if (c > t) c = t;
        PntList ring = rectContour(y, x, corner, c, cw);
        rings.insert(rings.end(), ring.begin(), ring.end());
        checkPathRoom(rings.size());
        if (equalTol(y, innerY) && equalTol(x, innerX) && equalTol(c, t)) break;
        const double oldX = x, oldY = y, oldC = c;
        const bool atOffset = equalTol(x, innerX) && equalTol(y, innerY);
        if (y > innerY) y -= spanY > spanX ? ringStep : ringStep * spanY / spanX;
        if (x > innerX) x -= spanX > spanY ? ringStep : ringStep * spanX / spanY;
        if (atOffset) c += growth;
        // Nothing moved (no step, no corner to grow): the list is complete.
        if (x == oldX && y == oldY && c == oldC) break;
    }
    const PntList finish =
        rectContour(rec.InLength / 2 + r, rec.InWidth / 2 + r, corner, finishSize, cw);

    const MillFrame f = frameOf(rec);
    Path path;
    millLevels(job, ws, f, path, [&](PathJob& j, const DepthLevel&, Path& cuts) {
        appendRingCuts(rings, j.feed, cuts);
        if (fw != 0) appendRingCuts(finish, truncFeed(m.FineFeed), cuts, innerX, 0);
    });
    placeElements(path, f);
    return path;
}

} // namespace pralvex
