/*
 * Builds the single path elements (rapids, plunges, cuts, full circles, machine Z retracts), the
 * depth levels of a frame, and the level-by-level milling loop that strings them together.
 * millLevels resets the job's feeds and first-pass flag, and then for each level emits an
 * approach, a rapid to the first cut, a plunge and the level's cuts, ending at safeZ. exitHeight
 * and enterFrom link paths that follow each other, and placeElements moves a finished path by its
 * object's rotation and origin.
 */
#include "path/frame.h"

#include "model/bigbuffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "path/tolerance.h"

namespace pralvex {

// Truncates toward zero, so 150.9 gives 150 and -2.5 gives -2. NaN, infinity or a value outside
// int32 gives 0.
std::int32_t truncFeed(double v) {
    if (!std::isfinite(v)) return 0;
    double t = std::trunc(v);
    if (t > std::numeric_limits<std::int32_t>::max() ||
        t < std::numeric_limits<std::int32_t>::min())
        return 0;
    return static_cast<std::int32_t>(t);
}

PathElem rapidZ(double z) {
    PathElem e;
    e.rapid = 1;
    e.words = kWordZ;
    e.z = z;
    return e;
}

PathElem rapidXY(double x, double y) {
    PathElem e;
    e.rapid = 1;
    e.words = kWordXY;
    e.pnt.posX = x;
    e.pnt.posY = y;
    return e;
}

PathElem plunge(double z, std::int32_t zFeed) {
    PathElem e;
    e.words = kWordZ;
    e.z = z;
    e.feed = zFeed;
    return e;
}

PathElem cut(const CntrPnt& p, std::int32_t feed) {
    PathElem e;
    e.pnt = p;
    e.words = kWordXY;
    e.feed = feed;
    return e;
}

PathElem fullCircleCut(const CntrPnt& firstHalf, const CntrPnt& secondHalf, std::int32_t feed) {
    PathElem e;
    e.pnt = firstHalf;
    // Keeps firstHalf's type and radius and stores half of firstHalf minus secondHalf, so (10, 0)
    // and (-10, 0) give (10, 0). isCentreOffsetArc elements are only turned, never moved, by
    // placeElements.
    e.pnt.posX = 0.5 * (firstHalf.posX - secondHalf.posX);
    e.pnt.posY = 0.5 * (firstHalf.posY - secondHalf.posY);
    e.words = kWordXY;
    e.cycleType = 1;
    e.z = 0;
    e.feed = feed;
    return e;
}

PathElem machineZRetract(std::int32_t zFeed) {
    PathElem e;
    e.words = kWordMachineZ;
    e.z = 0;
    e.feed = zFeed;
    return e;
}

std::vector<DepthLevel> depthLevels(const MillFrame& f) {
    std::vector<DepthLevel> levels;
    const double bottomZ = f.bottomZ();
    const double fineZ = f.fineZ();
    const bool hasFine = f.fineDepth != 0;
    std::int32_t feed = truncFeed(f.feedrate);

    // A step that cannot move the level (not positive, NaN, or lost in the
    // magnitude of Z) would never reach the bottom: cut the bottom at once.
    auto stepMoves = [&](double z) { return f.stepDepth > 0 && z - f.stepDepth < z; };

    bool fineReached = false;
    bool last = false;
    bool fine = false;
    // The first level lies one step below startZ. With startZ 0, stepDepth 2, bottomZ -5 and fineZ
    // -4, the levels come out as -2, then -4 marked fine, then -5 marked last.
    double z = f.startZ - f.stepDepth;
    if (!stepMoves(f.startZ)) {
        z = bottomZ;
        last = true;
    } else if (hasFine && fineZ >= z) {
        z = fineZ;
        fineReached = fine = true;
    } else if (z <= bottomZ) {
        z = bottomZ;
        last = true;
    }
    for (;;) {
        levels.push_back({z, feed, fine, last});
        if (last) break;
        // Every level costs at least its approach: a step of a few
        // nanometres would otherwise list millions of them.
        checkPathRoom(levels.size());
        fine = false;
        double next = z - f.stepDepth;
        // The bottom is due when the next step reaches bottomZ or can no longer move z.
        bool bottom = next <= bottomZ || !stepMoves(z);
        // The fine level is inserted only once. Right after it, the bottom follows directly when
        // bottomZ is at or above fineZ.
        if (hasFine && fineZ >= next && !fineReached) {
            next = fineZ;
            fineReached = fine = true;
            bottom = bottomZ >= fineZ;
        }
        if (bottom) {
            // Only the final bottom level gets fineFeed, and only after the fine level was
            // reached; the fine level itself keeps the normal feed.
            if (fineReached) feed = truncFeed(f.fineFeed);
            next = bottomZ;
            last = true;
            fine = false;
        }
        z = next;
    }
    return levels;
}

void approach(PathJob& job, const Workspace& ws, double safeZ, Path& out) {
    // With InitialHeight 1, only the job's first approach is a machine Z retract; every later one
    // is a rapid to safeZ.
    if (job.firstPass && ws.InitialHeight == 1) {
        out.push_back(machineZRetract(job.zFeed));
        job.firstPass = false;
    } else {
        out.push_back(rapidZ(safeZ));
    }
}

void millLevels(PathJob& job, const Workspace& ws, const MillFrame& f, Path& out,
                const LevelCuts& levelCuts, bool firstLevelOnly) {
    job.zFeed = truncFeed(f.zDirFeed);
    job.feed = truncFeed(f.feedrate);
    job.firstPass = true;
    const double safeZ = f.safeZ();
    Path cuts;
    const std::vector<DepthLevel> levels = depthLevels(f);
    for (const DepthLevel& lvl : levels) {
        job.feed = lvl.feed;
        approach(job, ws, safeZ, out);
        cuts.clear();
        levelCuts(job, lvl, cuts);
        checkPathRoom(out.size() + cuts.size());
        // Levels mostly repeat the first one's cuts: room for all of them
        // at once (never past the element limit), rather than a path of a
        // hundred thousand elements grown by doubling (each step a copy, and
        // twice the memory while it lasts).
        if (&lvl == &levels.front() && !firstLevelOnly) {
            reserveBig(out,
                       std::min<std::size_t>(kPathElemLimit + 1,
                                             out.size() + levels.size() * (cuts.size() + 4) + 1));
        }
        // A level without cuts adds only its approach.
        if (!cuts.empty()) {
            out.push_back(rapidXY(cuts.front().pnt));
            out.push_back(plunge(lvl.z, job.zFeed));
            out.insert(out.end(), cuts.begin(), cuts.end());
        }
        if (firstLevelOnly) break;
    }
    out.push_back(rapidZ(safeZ));
}

// The last Z height the path sets, or none for an empty path, a path that never sets Z, or one
// whose last Z move is a machine Z retract.
std::optional<double> exitHeight(const Path& path) {
    std::optional<double> z;
    for (const PathElem& e : path) {
        if (e.words & kWordMachineZ)
            z.reset();
        else if (e.words & kWordZ)
            z = e.z;
    }
    return z;
}

void enterFrom(Path& path, double fromZ) {
    auto isRapidZ = [](const PathElem& e) { return e.rapid != 0 && e.words == kWordZ; };
    // Acts only when the path opens with rapid Z moves lower than fromZ by more than the
    // tolerance.
    if (path.empty() || !isRapidZ(path.front()) || !greaterTol(fromZ, path.front().z)) return;
    const double ownZ = path.front().z;
    std::size_t k = 0;
    for (; k < path.size() && isRapidZ(path[k]); ++k)
        path[k].z = std::max(path[k].z, fromZ);
    // After a following rapid XY, the tool drops back to the path's own first height at that XY.
    // For fromZ 50 and a first rapid Z of 10, the tool crosses at 50 and then descends to 10.
    if (k < path.size() && path[k].rapid != 0 && path[k].words == kWordXY) {
        PathElem down = rapidZ(ownZ);
        down.pnt.posX = path[k].pnt.posX;
        down.pnt.posY = path[k].pnt.posY;
        path.insert(path.begin() + static_cast<std::ptrdiff_t>(k) + 1, down);
    }
}

// Rotates counter-clockwise about (0, 0), then shifts by (x0, y0): (1, 0) at 90° with origin (5,
// 5) becomes (5, 6).
void placePoint(double& x, double& y, double rotateDeg, double x0, double y0) {
    const double t = rotateDeg * kDegToRad;
    const double c = std::cos(t), s = std::sin(t);
    const double nx = x * c - y * s + x0;
    const double ny = x * s + y * c + y0;
    x = nx;
    y = ny;
}

void placeElements(Path& path, double originX, double originY, double rotateDeg) {
    // No rotation and a zero origin leave the path exactly as it is.
    if (originX == 0 && originY == 0 && rotateDeg == 0) return;
    const double t = rotateDeg * kDegToRad;
    const double c = std::cos(t), s = std::sin(t);
    for (PathElem& e : path) {
        const double x = e.pnt.posX, y = e.pnt.posY;
        if (isCentreOffsetArc(e)) {
            // I, J are relative to where the tool stands: turn them with the
            // object, never move them.
            e.pnt.posX = x * c - y * s;
            e.pnt.posY = x * s + y * c;
        } else {
            e.pnt.posX = x * c - y * s + originX;
            e.pnt.posY = x * s + y * c + originY;
        }
    }
}

} // namespace pralvex
