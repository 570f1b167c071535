// Contour Pocket: the inside of the operator's contour, cleared by the
// scan-line engine; the wall ring is cut last on every level.

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/records.h"
#include "path/clearing.h"
#include "path/cuts.h"
#include "path/frame.h"
#include "path/generators.h"
#include "path/geometry.h"
#include "path/rings.h"
#include "path/tolerance.h"

namespace pralvex {

Path genContourPocket(PathJob& job, const Workspace& ws, bool contourFlag, bool check) {
    Path path;
    job.status = 0;
    job.slotPoints.clear();
    if (job.params == nullptr) return path;
    const CPRec& rec = job.rec<CPRec>();
    const MillBlock& m = rec.mfg;
    const MillFrame f = frameOf(rec);
    job.zFeed = truncFeed(f.zDirFeed);
    job.feed = truncFeed(f.feedrate);
    job.firstPass = true;

    const double r = ws.toolRadius(m.ToolNumber);
    const bool allowance = m.FineWidth != 0;
    if (job.points == nullptr || job.points->size() < 3 || !(r > 0)) {
        job.status = 1;
        return path;
    }
    const PntList& contour = *job.points;

    // The contour's own points: clockwise unless the analysis found it runs
    // counter-clockwise, so the offsets go into the pocket.
    ClearingEngine eng;
    eng.setUpEngine(r, m.FineWidth, allowance);
    eng.loadContour(contour, !contourFlag, false, allowance);
    const double step = stepWidth(r, m.StepWid);
    eng.buildPaths(step);

    // The wall ring must keep the tool off the contour and inside it, and
    // leave room for the allowance; otherwise nothing is cut.
    const PntList wall = eng.pathCount > 0 ? eng.pathAt(0) : PntList{};
    if (wall.size() < 2 || !wallClearance(contour, wall, r) || !pointsInside(contour, wall, true)) {
        job.status = 1;
        return path;
    }
    if (allowance && !pointsInside(wall, eng.offsetLoaded(0, m.FineWidth + r), true)) {
        job.status = 2;
        return path;
    }
    // Where the tool does not fit through a neck of the contour, its offsets
    // fall apart into regions and the engine clears only the one its first
    // offset kept. Every other region of the first offset is cleared by an
    // engine of its own, and every region of the wall ring is cut. Only a
    // ring the cleaning cut something out of can have lost a region.
    const double firstD = allowance ? r + m.FineWidth : r;
    auto cutOut = [](const PntList& l) {
        return std::any_of(l.begin(), l.end(), [](const CntrPnt& p) { return p.mark == 1; });
    };
    const bool split = cutOut(wall) || cutOut(eng.firstOffsets.front());
    const std::vector<PntList> walls = split ? eng.regionsLoaded(0, r) : std::vector<PntList>{wall};
    const std::vector<PntList> firsts =
        split ? eng.regionsLoaded(0, firstD) : std::vector<PntList>{};
    for (std::size_t q = 1; q < walls.size(); ++q) {
        if (!wallClearance(contour, walls[q], r) || !pointsInside(contour, walls[q], true)) {
            job.status = 1;
            return path;
        }
    }
    // The slot points are where the tool does not fit: the contour points
    // behind the pieces cut out of the wall ring. Each region's ring has
    // the other regions cut out with the necks between them; only the
    // points every ring cut out are the necks'.
    job.slotPoints = slotPoints(wall, contour);
    for (std::size_t q = 1; q < walls.size(); ++q) {
        const std::vector<std::int32_t> there = slotPoints(walls[q], contour);
        std::erase_if(job.slotPoints, [&](std::int32_t k) {
            return std::find(there.begin(), there.end(), k) == there.end();
        });
    }

    // Counter-clockwise for "CCW", clockwise for "CW", however it was drawn.
    const bool wallForwards = contourFlag == (m.CutDir == kCutCCW);
    struct Entry {
        PntList points;
        bool forwards;
        bool wall;
    };
    std::vector<Entry> entries;
    for (int k = 1; k < eng.pathCount; ++k)
        entries.push_back({eng.pathAt(k), true, false});
    for (std::size_t q = 1; q < firsts.size(); ++q) {
        ClearingEngine region;
        region.setUpEngine(r, m.FineWidth, allowance);
        region.loadRegion(firsts[q]);
        region.buildPaths(step);
        for (int k = 1; k < region.pathCount; ++k)
            entries.push_back({region.pathAt(k), true, false});
    }
    // Every point of the cleared region lies within step/2 of a pass or of
    // the region's boundary (the first offset), which the zig-zag follows on
    // one side only and which stands FineWidth inside the wall ring. When
    // step/2 + FineWidth exceeds r, the disk no longer reaches every point
    // near that boundary on the side not followed: the boundary is cut as a
    // ring of its own, and the allowance between it and the wall ring gets
    // rings at most r apart (two sharp-cornered rings d apart leave a cusp
    // in a corner of angle a unless d <= r (1 + sin a/2); r holds for any a).
    if (allowance && greaterTol(m.FineWidth + step / 2, r)) {
        // Every ring is cut on every level: a count past the path element
        // limit (or one no int holds) ends the generation.
        const double want = std::ceil(m.FineWidth / r - kTol);
        if (!(want < static_cast<double>(kPathElemLimit))) throw PathLimitExceeded();
        const int rings = std::max(1, static_cast<int>(want));
        for (int k = rings; k >= 1; --k) {
            const double d = r + m.FineWidth * k / rings;
            if (split) {
                for (PntList& ring : eng.regionsLoaded(0, d))
                    entries.push_back({std::move(ring), wallForwards, false});
            } else {
                entries.push_back({eng.offsetLoaded(0, d), wallForwards, false});
            }
        }
    }
    for (const PntList& w : walls)
        entries.push_back({w, wallForwards, true});

    const double safeZ = f.safeZ();
    const std::vector<DepthLevel> levels = depthLevels(f);
    std::size_t perLevel = 0;
    for (const Entry& e : entries)
        perLevel += e.points.size() + 3;
    path.reserve(std::min(kPathElemLimit, (check ? 1 : levels.size()) * perLevel + 1));
    for (const DepthLevel& lvl : levels) {
        job.feed = lvl.feed;
        for (const Entry& entry : entries) {
            const PntList& e = entry.points;
            if (e.size() < 2) continue;
            const bool isWall = entry.wall;
            const bool forwards = entry.forwards;
            // Every entry has its own approach: the tool never travels in
            // the material from one entry to the next.
            approach(job, ws, safeZ, path);
            path.push_back(rapidXY(forwards ? e.front() : e.back()));
            path.push_back(plunge(lvl.z, job.zFeed));
            const std::int32_t feed = isWall && allowance ? truncFeed(m.FineFeed) : job.feed;
            const std::size_t first = path.size();
            appendContourCuts(path, e, forwards, feed);
            // The entry starts where the tool stands: a straight move of no
            // length, never an arc.
            path[first].pnt.pntType = kPntLine;
            path[first].pnt.radius = 0;
            if (isWall && allowance) job.feed = truncFeed(m.Feedrate);
            checkPathRoom(path.size());
        }
        if (check) break;
    }
    path.push_back(rapidZ(safeZ));
    placeElements(path, f);
    return path;
}

} // namespace pralvex
