// Polygon Island and Contour Island: the area between a boundary and an
// island that stays standing, cleared by the scan-line engine. Each level
// cuts the boundary's wall ring, the clearing paths and the island's wall
// ring last, so the island's wall is finished on every level.

#include <cmath>

#include "model/sidebyside.h"

#include "path/clearing.h"
#include "path/contourkinds.h"
#include "path/cuts.h"
#include "path/frame.h"
#include "path/generators.h"
#include "path/geometry.h"
#include "path/rings.h"
#include "path/tolerance.h"

namespace pralvex {

namespace {

// The entries of one level in cutting order: the boundary's wall ring, the
// clearing paths, the island's wall ring.
std::vector<PntList> levelEntries(const ClearingEngine& eng) {
    std::vector<PntList> entries;
    if (eng.pathCount < 2) return entries;
    entries.push_back(eng.pathAt(0));
    for (int k = 2; k < eng.pathCount; ++k)
        entries.push_back(eng.pathAt(k));
    entries.push_back(eng.pathAt(1));
    return entries;
}

// Appends the entries of one level after the level's own approach, rapid
// and plunge (which the frame emits before the first entry). An entry that
// starts where the one before ended follows at once; any other gets its own
// approach, rapid and plunge, so the tool never crosses the island in the
// material. The last entry (the island's wall ring) runs forwards or
// reversed as `islandForwards` says, with `islandFeed`.
void appendIslandLevel(PathJob& job, const Workspace& ws, const MillFrame& f, double z,
                       const std::vector<PntList>& entries, bool islandForwards,
                       std::int32_t islandFeed, Path& cuts) {
    const std::int32_t levelFeed = job.feed;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PntList& e = entries[i];
        if (e.empty()) continue;
        const bool last = i + 1 == entries.size();
        const bool forwards = !last || islandForwards;
        const CntrPnt& start = forwards ? e.front() : e.back();
        if (!cuts.empty()) {
            const PathElem& prev = cuts.back();
            if (!pointsEqual(prev.pnt.posX, prev.pnt.posY, start.posX, start.posY)) {
                approach(job, ws, f.safeZ(), cuts);
                cuts.push_back(rapidXY(start));
                cuts.push_back(plunge(z, job.zFeed));
            }
        }
        const std::int32_t feed = last ? islandFeed : levelFeed;
        job.feed = feed;
        appendContourCuts(cuts, e, forwards, feed);
        // A first point that is an arc would be an arc of no length where
        // the tool already stands.
        PathElem& first = cuts[cuts.size() - e.size()];
        first.pnt.pntType = kPntLine;
        first.pnt.radius = 0;
        job.feed = levelFeed;
    }
}

// Only a rapid to the safe height and to the start of the boundary's wall
// ring: what the page shows for a contour that cannot be cut.
Path failedPath(const MillFrame& f, const ClearingEngine& eng) {
    Path path{rapidZ(f.safeZ())};
    if (eng.pathCount > 0) {
        const PntList ring = eng.pathAt(0);
        if (!ring.empty()) path.push_back(rapidXY(ring.front()));
    }
    return path;
}

} // namespace

Path genPolygonIsland(PathJob& job, const Workspace& ws) {
    Path path;
    if (job.params == nullptr) return path;
    const PDRec& rec = job.rec<PDRec>();
    const MillBlock& m = rec.mfg;
    MillFrame f = frameOf(rec);
    // The outlines are placed here; the path is in workpiece coordinates.
    f.originX = f.originY = f.rotate = 0;
    job.status = 0;
    job.zFeed = truncFeed(f.zDirFeed);
    job.feed = truncFeed(f.feedrate);
    if (job.outlinePoly == nullptr || job.outlineRect == nullptr) {
        job.status = 1;
        return {rapidZ(f.safeZ())};
    }

    const PntList rect = transformPoints(*job.outlineRect, 0, rec.CenterX, rec.CenterY);
    const PntList poly = transformPoints(*job.outlinePoly, rec.Rotate, rec.CenterX, rec.CenterY);
    const double r = ws.toolRadius(m.ToolNumber);

    ClearingEngine eng;
    eng.setUpEngine(r, m.FineWidth, false);
    // The page builds both outlines counter-clockwise; the turning test keeps
    // the offsets on the right side of the walls for any outline.
    eng.loadContour(rect, !contourRunsCounterClockwise(rect), false, false);
    const bool polyCCW = contourRunsCounterClockwise(poly);
    eng.loadContour(poly, !polyCCW, true, true);
    eng.buildPaths(stepWidth(r, m.StepWid));

    // The page's gap tests keep the island's wall ring inside the boundary's;
    // the generator does not rely on them, since a ring outside would cut
    // beyond the boundary. With an allowance, the allowance must fit too.
    const PntList outerRing = eng.pathAt(0);
    const PntList islandRing = eng.pathAt(1);
    if (!(r > 0) || outerRing.size() < 2 || islandRing.size() < 2 ||
        !pointsInside(outerRing, islandRing, true) ||
        (m.FineWidth != 0 &&
         !pointsInside(outerRing, eng.offsetLoaded(1, m.FineWidth + r), false))) {
        job.status = 1;
        return failedPath(f, eng);
    }

    const std::vector<PntList> entries = levelEntries(eng);
    // The island's wall ring runs counter-clockwise for "CCW" and clockwise
    // for "CW".
    const bool islandForwards = polyCCW == (m.CutDir == kCutCCW);
    const std::int32_t fineFeed = truncFeed(m.FineFeed);
    millLevels(job, ws, f, path, [&](PathJob& j, const DepthLevel& lvl, Path& cuts) {
        const std::int32_t islandFeed = fineFeed != 0 ? fineFeed : j.feed;
        appendIslandLevel(j, ws, f, lvl.z, entries, islandForwards, islandFeed, cuts);
    });
    return path;
}

Path genContourIsland(PathJob& job, const Workspace& ws, bool contourFlag) {
    Path path;
    if (job.params == nullptr) return path;
    const CDRec& rec = job.rec<CDRec>();
    const MillBlock& m = rec.mfg;
    const MillFrame f = frameOf(rec);
    job.status = 0;
    job.slotPoints.clear();
    job.innerSlotPoints.clear();
    job.crossPairs.clear();
    job.zFeed = truncFeed(f.zDirFeed);
    job.feed = truncFeed(f.feedrate);

    const PntList outer = job.points != nullptr ? *job.points : PntList{};
    const PntList inner = job.innerPoints != nullptr ? *job.innerPoints : PntList{};
    const double r = ws.toolRadius(m.ToolNumber);
    ClearingEngine eng;
    eng.setUpEngine(r, m.FineWidth, false);

    // A drawn boundary and island of thousands of points each: their
    // offsets, and then the clearing paths and the tests of the wall rings,
    // are worked out side by side.
    const bool large = outer.size() + inner.size() >= kSideBySidePoints;
    bool outerCCW = false, innerCCW = false;
    ClearingEngine::PreparedContour outerLoad, innerLoad;
    runSideBySide(
        large,
        [&] {
            outerCCW = contourRunsCounterClockwise(outer);
            outerLoad = eng.prepareContour(outer, !outerCCW, false, false);
        },
        [&] {
            innerCCW = contourRunsCounterClockwise(inner);
            innerLoad = eng.prepareContour(inner, !innerCCW, true, true);
        });
    eng.loadPrepared(std::move(outerLoad));
    eng.loadPrepared(std::move(innerLoad));

    const PntList outerRing = eng.pathAt(0);
    const PntList islandRing = eng.pathAt(1);
    int status = 0;
    std::vector<std::int32_t> innerSlots, outerSlots;
    std::vector<std::pair<std::int32_t, std::int32_t>> crossPairs;
    // The clearing paths only add to the engine's results; the tests read
    // the rings copied above and the loaded contours.
    runSideBySide(
        large, [&] { eng.buildPaths(stepWidth(r, m.StepWid)); },
        [&] {
            if (!(r > 0) || outerRing.size() < 2 || islandRing.size() < 2 ||
                !wallClearance(outer, outerRing, r) || !pointsInside(outerRing, islandRing, true))
                status = 1;
            else if (m.FineWidth != 0 &&
                     !pointsInside(outerRing, eng.offsetLoaded(1, m.FineWidth + r), false))
                status = 2;
            innerSlots = slotPoints(islandRing, inner);
            outerSlots = slotPoints(outerRing, outer);
            crossPairs = crossingPairs(outerRing, islandRing);
        });
    job.status = status;
    job.innerSlotPoints = std::move(innerSlots);
    job.slotPoints = std::move(outerSlots);
    job.crossPairs = std::move(crossPairs);

    // A boundary the tool does not fit into everywhere gives no program: the
    // rapid-only path must not pass as a good one.
    if (job.status == 0 && !job.slotPoints.empty()) job.status = 1;
    if (job.status != 0) {
        path = failedPath(f, eng);
        placeElements(path, f);
        return path;
    }

    const std::vector<PntList> entries = levelEntries(eng);
    // The island's wall ring follows CutDir whatever way the island was drawn.
    const bool islandForwards = innerCCW == (m.CutDir == kCutCCW);
    const std::int32_t fineFeed = truncFeed(m.FineFeed);
    millLevels(
        job, ws, f, path,
        [&](PathJob& j, const DepthLevel& lvl, Path& cuts) {
            const std::int32_t islandFeed = m.FineWidth != 0 && fineFeed != 0 ? fineFeed : j.feed;
            appendIslandLevel(j, ws, f, lvl.z, entries, islandForwards, islandFeed, cuts);
        },
        contourFlag);
    placeElements(path, f);
    return path;
}

} // namespace pralvex
