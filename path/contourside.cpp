// Contour Side: a band of RemovalW along the wall of a drawn contour, inside
// it (InsideOut) or outside it (OutsideIn), cut in offset rings that move
// onto the wall. The wall itself is finished once, at the bottom, after the
// last level.

#include "path/contourkinds.h"

#include <cmath>

#include "path/cuts.h"
#include "path/frame.h"
#include "path/generators.h"
#include "path/geometry.h"
#include "path/rings.h"
#include "path/tolerance.h"

namespace pralvex {

bool contourRunsCounterClockwise(const PntList& list, InsKind kind) {
    if (list.size() < 3) return true;
    return analyseContour(list, kind, false, 0).counterClockwise;
}

int contourSideOffsetSide(bool counterClockwise, bool insideOut) {
    // Left of a counter-clockwise contour is its inside.
    return counterClockwise == insideOut ? 0 : 1;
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
    const double step = 2.0 * r * m.StepWid / 100.0;
    const bool insideOut = m.SideMode == kInsideOut;
    // The side comes from the contour's own turning, not from the caller's
    // flag: a flag that disagrees with the drawing would put the band on the
    // wrong side of the wall and cut into the part.
    const int side = contourSideOffsetSide(contourRunsCounterClockwise(contour, kContourSide),
                                           insideOut);

    PntList rings;
    if (contour.size() >= 3 && r > 0) {
        for (double d : marchRings(r + m.RemovalW, r + m.FineWidth, step, false)) {
            PntList ring = offsetContour(contour, true, side, d);
            if (ring.size() < 2 || (insideOut && !wallClearance(contour, ring, d))) {
                rings.clear();
                break;
            }
            // Consecutive rings are joined by a straight cut.
            ring.front().pntType = kPntLine;
            ring.front().radius = 0;
            rings.insert(rings.end(), ring.begin(), ring.end());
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

    const PntList finish = offsetContour(contour, true, side, r);
    job.slotPoints = slotPoints(finish, contour);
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

}  // namespace pralvex
