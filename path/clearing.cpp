/*
 * Keeps the contours of one clearing job, their first offsets and their result paths in three
 * lists that grow in step, one entry per loaded contour, so the first loadedCount results are
 * always the wall rings. Calls must come in order: setUpEngine first, since the offsets use its
 * radius and allowance, then every load, then buildPaths, which appends the clearing paths after
 * the rings and counts them in pathCount. clearEngine resets the engine so that it can take the
 * next job.
 */
#include "path/clearing.h"

#include "path/clearingstages.h"
#include "path/geometry.h"

namespace pralvex {

void ClearingEngine::setUpEngine(double r, double fineWidthIn, bool keepEdge) {
    cutterRadius = r;
    fineWidth = fineWidthIn;
    // Stored as 0 or 1 and handed to lineCrossings by buildPaths.
    keepEdgeCrossings = keepEdge ? 1 : 0;
}

void ClearingEngine::loadContour(const PntList& contour, bool isClockwise, bool isIsland,
                                 bool useAllowance) {
    // Checked here so that a full engine does no offsetting work at all.
    if (loadedCount >= kMaxContours) return;
    loadPrepared(prepareContour(contour, isClockwise, isIsland, useAllowance));
}

ClearingEngine::PreparedContour ClearingEngine::prepareContour(const PntList& contour,
                                                               bool isClockwise, bool isIsland,
                                                               bool useAllowance) const {
    PreparedContour p;
    p.contour = contour;
    p.isClockwise = isClockwise;
    p.isIsland = isIsland;
    // Side 0 when the direction flag equals the island flag: a clockwise boundary (true, false)
    // gets side 1, a clockwise island (true, true) side 0.
    const int side = isClockwise == isIsland ? 0 : 1;
    // Without an allowance the first offset is the wall ring: worked out once.
    const double firstD = useAllowance ? cutterRadius + fineWidth : cutterRadius;
    p.wall = offsetContour(contour, true, side, cutterRadius);
    // The exact comparison holds when there is no allowance or when fineWidth is 0, and the wall
    // ring is reused instead of being offset a second time.
    p.firstOffset = firstD == cutterRadius ? p.wall : offsetContour(contour, true, side, firstD);
    return p;
}

void ClearingEngine::loadPrepared(PreparedContour&& p) {
    // Checked again because loadPrepared can be called without loadContour; it also keeps k inside
    // the flag arrays.
    if (loadedCount >= kMaxContours) return;
    const int k = loadedCount;
    clockwise[k] = p.isClockwise ? 1 : 0;
    island[k] = p.isIsland ? 1 : 0;
    contours.push_back(std::move(p.contour));
    firstOffsets.push_back(std::move(p.firstOffset));
    results.push_back(std::move(p.wall));
    ++loadedCount;
    // pathCount is set to the number of loaded contours, so all loading must come before
    // buildPaths.
    pathCount = loadedCount;
}

PntList ClearingEngine::pathAt(int k) const {
    // Both the count and the list size bound k; the path is returned as a copy.
    if (k < 0 || k >= pathCount || static_cast<std::size_t>(k) >= results.size())
        throw ListCode("clearing path index out of range");
    return results[static_cast<std::size_t>(k)];
}

PntList ClearingEngine::offsetLoaded(int k, double d) const {
    if (k < 0 || k >= loadedCount || static_cast<std::size_t>(k) >= contours.size())
        throw ListCode("loaded contour index out of range");
    // Offsets the loaded contour, not its first offset, by any distance d, using the same side
    // rule as prepareContour.
    return offsetContour(contours[static_cast<std::size_t>(k)], true, sideOf(k), d);
}

std::vector<PntList> ClearingEngine::regionsLoaded(int k, double d) const {
    if (k < 0 || k >= loadedCount || static_cast<std::size_t>(k) >= contours.size())
        throw ListCode("loaded contour index out of range");
    return offsetRegions(contours[static_cast<std::size_t>(k)], sideOf(k), d);
}

void ClearingEngine::loadRegion(const PntList& region) {
    if (loadedCount >= kMaxContours) return;
    const int k = loadedCount;
    // The direction comes from the region's signed area: a negative area sets the clockwise flag.
    clockwise[k] = contourArea(region) < 0 ? 1 : 0;
    island[k] = 0;
    contours.push_back(region);
    firstOffsets.push_back(region);
    // No offset is made: the region serves as contour, first offset and wall ring at once.
    results.push_back(region);
    ++loadedCount;
    pathCount = loadedCount;
}

void ClearingEngine::clearEngine() {
    loadedCount = 0;
    pathCount = 0;
    contours.clear();
    firstOffsets.clear();
    results.clear();
    scanLines.clear();
    // The extremes are reset to opposite ends, so that the min/max accumulation in scanExtent
    // starts afresh.
    maxY = -9000000000.0;
    minY = 9000000000.0;
    cutterRadius = 0;
    fineWidth = 0;
    clockwise.fill(0);
    island.fill(0);
    keepEdgeCrossings = 0;
}

void ClearingEngine::buildPaths(double step) {
    // Stages run in order: extent, scan line Ys, crossings, region filter, index, links, zig-zag
    // walk. Any empty stage returns without adding a path.
    scanLines.clear();
    const std::size_t nc = firstOffsets.size();
    if (nc == 0) return;

    // minY and maxY only ever widen here; clearEngine is what resets them.
    scanExtent(firstOffsets, minY, maxY);
    const std::vector<double> ys = scanLineYs(minY, maxY, step);
    if (ys.empty()) return;
    std::vector<std::vector<Crossing>> lineCross =
        lineCrossings(firstOffsets, ys, minY, maxY, keepEdgeCrossings != 0);
    scanLines = keepRegionCrossings(lineCross, firstOffsets, island, ys, minY, maxY);
    if (scanLines.empty()) return;

    // The index points into scanLines, which the link and walk stages change in place.
    CrossingIndex index(scanLines, ys.size());
    linkCrossings(scanLines, index, nc);
    for (PntList& path : zigzagPaths(scanLines, index, firstOffsets)) {
        // A lone pass lying on an island's straight edge is skipped and not counted.
        if (lonePassOnIslandEdge(path, firstOffsets, island)) continue;
        results.push_back(std::move(path));
        ++pathCount;
    }
    // The working lines are freed; only the paths stay in the results.
    scanLines.clear();
}

} // namespace pralvex
