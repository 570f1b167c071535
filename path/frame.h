#pragma once
// The frame every milling generator shares: element shapes, the approach,
// the depth levels with the fine level and its feed, the final rapid and the
// placement of the finished path by the object's origin and rotation.
//
// A generator typically reads:
//     MillFrame f = frameOf(job.rec<OPRec>());
//     Path path;
//     millLevels(job, ws, f, path, [&](PathJob& j, const DepthLevel& lvl, Path& cuts) {
//         ... append this level's cuts, built with cut(p, j.feed) ...
//     });
//     ... optional finishing pass ...
//     placeElements(path, f);

#include <cmath>
#include <concepts>
#include <functional>
#include <optional>
#include <vector>

#include "model/workspace.h"
#include "path/pathjob.h"

namespace pralvex {

// Whole-number feed from a record value, truncated toward zero. A value that
// is not finite or does not fit gives 0.
std::int32_t truncFeed(double v);

// ---- element shapes (all other fields zero) --------------------------------
PathElem rapidZ(double z);
PathElem rapidXY(double x, double y);
inline PathElem rapidXY(const CntrPnt& p) {
    return rapidXY(p.posX, p.posY);
}
PathElem plunge(double z, std::int32_t zFeed);
// A line or arc cut to the point (its type and radius are taken along).
PathElem cut(const CntrPnt& p, std::int32_t feed);
// A whole circle as one centre-offset arc: `firstHalf` and `secondHalf` are
// the two half-arc points of a circle that starts where the tool is, e.g.
// (-rho, 0) and (rho, 0) from (rho, 0). The element keeps the first half's
// direction and radius; posX/posY become the centre offset from the current
// position, I = (x1 - x2) / 2, J = (y1 - y2) / 2, with K 0.
PathElem fullCircleCut(const CntrPnt& firstHalf, const CntrPnt& secondHalf, std::int32_t feed);
// Retract to the machine's Z limit (G49 / G53 Z0 / G43); feed is not printed.
PathElem machineZRetract(std::int32_t zFeed);

// ---- the frame values of a record ------------------------------------------
struct MillFrame {
    double startZ = 0, upZ = 0, depth = 0, stepDepth = 0, fineDepth = 0;
    double feedrate = 0, zDirFeed = 0, fineFeed = 0;
    double originX = 0, originY = 0, rotate = 0; // placement; rotate in degrees

    double safeZ() const { return startZ + upZ; }
    double bottomZ() const { return startZ - depth; }
    double fineZ() const { return bottomZ() + fineDepth; }
};

// Frame values of any milling or engraving record: the first two values are
// the origin; the manufacturing values come from `mfg` where the record keeps
// them there. Records without depth steps (engraving) get one level at the
// bottom; records without a rotation get 0.
template <class R> MillFrame frameOf(const R& r) {
    MillFrame f;
    f.originX = r.CenterX;
    f.originY = r.CenterY;
    f.startZ = r.StartZ;
    f.depth = r.Depth;
    if constexpr (requires { r.Rotate; }) f.rotate = r.Rotate;
    const auto& m = [&]() -> const auto& {
        if constexpr (requires { r.mfg; })
            return r.mfg;
        else
            return r;
    }
    ();
    f.upZ = m.UpZ;
    f.feedrate = m.Feedrate;
    f.zDirFeed = m.ZDirFeed;
    if constexpr (requires { m.StepDepth; })
        f.stepDepth = m.StepDepth;
    else
        f.stepDepth = r.Depth;
    if constexpr (requires { m.FineDepth; }) f.fineDepth = m.FineDepth;
    if constexpr (requires { m.FineFeed; }) f.fineFeed = m.FineFeed;
    return f;
}

// ---- depth levels ------------------------------------------------------------
struct DepthLevel {
    double z = 0;          // cutting level
    std::int32_t feed = 0; // cutting feed on this level (FineFeed on the bottom after a fine level)
    bool fine = false;     // this is the fine level (bottomZ + FineDepth)
    bool last = false;     // this is the bottom
};

// The levels from the top down: StartZ - StepDepth, then one StepDepth
// further each time; the fine level bottomZ + FineDepth is cut when the next
// step would pass it, and the bottom after it is cut with FineFeed. A
// StepDepth that is not positive (or too small to move the level) gives the
// bottom at once instead of an endless schedule; one so small that the levels
// alone pass the path element limit throws PathLimitExceeded.
std::vector<DepthLevel> depthLevels(const MillFrame& f);

// ---- approach and level driver ---------------------------------------------
// Approach of one level: the machine-Z retract when this is the object's
// first approach and InitialHeight is 1 ("Z Positive Limit"), otherwise a
// rapid Z to safeZ. Clears job.firstPass when it emits the retract.
void approach(PathJob& job, const Workspace& ws, double safeZ, Path& out);

// Fills `cuts` with one level's cut elements, built with job.feed (which the
// driver sets for the level). The first element's end point is where the
// level starts: the driver moves there rapidly and plunges before appending
// all of `cuts` (so a contour converted with contourToCuts, whose first
// element is its start point, fits as it is). Kinds that lift and plunge
// within a level emit those elements into `cuts` themselves.
using LevelCuts = std::function<void(PathJob& job, const DepthLevel& lvl, Path& cuts)>;

// Sets job.feed / job.zFeed / job.firstPass, then for every depth level (only
// the first when firstLevelOnly): approach, rapid XY to the level start,
// plunge with zFeed, the level's cuts. Ends with a rapid Z to safeZ. Leaves
// job.feed at the value of the last level. A level whose cuts are empty
// emits only its approach. Throws PathLimitExceeded as soon as the path
// passes the element limit.
void millLevels(PathJob& job, const Workspace& ws, const MillFrame& f, Path& out,
                const LevelCuts& levelCuts, bool firstLevelOnly = false);

// ---- placement -------------------------------------------------------------------
// Rotates (x, y) counter-clockwise by rotateDeg about (0, 0), then moves it
// by (x0, y0).
void placePoint(double& x, double& y, double rotateDeg, double x0, double y0);

// Places every element by the object's origin and rotation, when any of the
// three is nonzero. End points (and the positions carried on Z-only elements)
// are rotated and moved; the centre offset of a full-circle cut is relative
// to the current position, so it is only rotated.
void placeElements(Path& path, double originX, double originY, double rotateDeg);
inline void placeElements(Path& path, const MillFrame& f) {
    placeElements(path, f.originX, f.originY, f.rotate);
}

// ---- one object after another ------------------------------------------------
// The height a path leaves the tool at: the Z of its last Z move (a canned
// cycle returns to the height it started from). No value when the path sets
// no Z or ends with the machine-Z retract.
std::optional<double> exitHeight(const Path& path);

// Joins a path to a tool that stands at `fromZ` over the end of the object
// before. The path's opening rapid Z moves to its own safe height would be
// made there, over that object's material: when they go below `fromZ` they
// stay at `fromZ`, and the path descends to its own safe height right after
// its first rapid XY, at its own position. A path that opens with the
// machine-Z retract or no lower than `fromZ` is left as it is.
void enterFrom(Path& path, double fromZ);

// True for an arc printed in the centre-offset form (I, J, K).
inline bool isCentreOffsetArc(const PathElem& e) {
    return (e.words & kWordXY) != 0 && (e.words & kWordZ) == 0 && e.rapid == 0 &&
           (e.pnt.pntType == kPntCW || e.pnt.pntType == kPntCCW) && e.cycleType != 0;
}

} // namespace pralvex
