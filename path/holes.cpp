#include "path/holes.h"

#include <cmath>

#include "path/frame.h"
#include "path/generators.h"
#include "path/tolerance.h"

namespace pralvex {

namespace {

void placeAll(PntList& holes, double rotateDeg, double x0, double y0) {
    for (CntrPnt& p : holes)
        placePoint(p.posX, p.posY, rotateDeg, x0, y0);
}

} // namespace

template <class R> HoleCycle holeCycleOf(const R& r) {
    HoleCycle c;
    c.safeZ = r.StartZ + r.UpZ;
    c.z = r.StartZ - r.Depth;
    c.rPlane = r.StartZ;
    c.cycleType = r.HoleMode;
    const bool dwellForm =
        r.HoleMode == kHoleSimple || r.HoleMode == kTapSimpleL || r.HoleMode == kTapSimpleR;
    c.dwell = dwellForm ? static_cast<double>(r.PauseSec) : 0.0;
    c.peck = r.StepDepth;
    if (r.HoleMode > kHoleRetract) {
        c.feed = truncFeed(r.Pitch);
        if (std::isfinite(r.Pitch) && r.Pitch > 0) c.exactFeed = r.Pitch;
    } else {
        c.feed = truncFeed(r.ZDirFeed);
        if (c.feed == 0 && r.ZDirFeed > 0) c.feed = 1;
    }
    return c;
}
template HoleCycle holeCycleOf<LDrRec>(const LDrRec&);
template HoleCycle holeCycleOf<ADrRec>(const ADrRec&);
template HoleCycle holeCycleOf<MDrRec>(const MDrRec&);
template HoleCycle holeCycleOf<CDrRec>(const CDrRec&);
template HoleCycle holeCycleOf<IDrRec>(const IDrRec&);

PathElem holeCycleElement(const CntrPnt& hole, const HoleCycle& c) {
    PathElem e;
    e.pnt = hole;
    e.z = c.z;
    e.rPlane = c.rPlane;
    e.dwell = c.dwell;
    e.peck = c.peck;
    e.cycleType = codeByte(c.cycleType);
    e.rapid = 0;
    e.words = kWordCycle;
    e.feed = c.feed;
    e.exactFeed = c.exactFeed;
    return e;
}

Path holePath(PathJob& job, const Workspace& ws, const HoleCycle& c, const PntList& holes) {
    job.feed = c.feed;
    job.zFeed = c.feed;
    Path path;
    path.reserve(holes.size() + 3);
    if (ws.InitialHeight == 1) {
        path.push_back(machineZRetract(job.zFeed));
        job.firstPass = false;
    } else {
        path.push_back(rapidZ(c.safeZ));
    }
    if (!holes.empty()) {
        path.push_back(rapidXY(holes.front()));
        for (const CntrPnt& h : holes)
            path.push_back(holeCycleElement(h, c));
    }
    path.push_back(rapidZ(c.safeZ));
    return path;
}

PntList lineHoles(const LDrRec& r) {
    PntList holes;
    if (r.Count > 0) holes.reserve(static_cast<std::size_t>(r.Count));
    for (std::int32_t i = 0; i < r.Count; ++i)
        holes.push_back(cntrPnt(r.OriginX + i * r.DeltaX, r.OriginY + i * r.DeltaY));
    return holes;
}

PntList arcHoles(const ADrRec& r) {
    PntList holes;
    if (r.Count > 0) holes.reserve(static_cast<std::size_t>(r.Count));
    for (std::int32_t i = 0; i < r.Count; ++i) {
        const double a = (r.StartAng + i * r.DeltaAng) * kDegToRad;
        holes.push_back(
            cntrPnt(r.CenterX + r.Radius * std::cos(a), r.CenterY + r.Radius * std::sin(a)));
    }
    return holes;
}

// Serpentine by rows around (0, 0): even rows run towards +X, odd rows back,
// each row starting in the column where the row before ended.
PntList matrixHoles(const MDrRec& r) {
    PntList holes;
    if (r.CountX <= 0 || r.CountY <= 0) return holes;
    holes.reserve(static_cast<std::size_t>(r.CountX) * static_cast<std::size_t>(r.CountY));
    for (std::int32_t row = 0; row < r.CountY; ++row) {
        const double y = row * r.DeltaY;
        for (std::int32_t k = 0; k < r.CountX; ++k) {
            const std::int32_t col = (row % 2 == 0) ? k : r.CountX - 1 - k;
            holes.push_back(cntrPnt(col * r.DeltaX, y));
        }
    }
    placeAll(holes, r.Rotate, r.OriginX, r.OriginY);
    return holes;
}

// Serpentine by spokes around (0, 0): spoke 0 from the outermost hole
// inwards, odd spokes outwards, even spokes inwards, each spoke starting at
// the radius where the spoke before ended. Each position is computed from its
// spoke angle and radius directly, so no rounding builds up from spoke to
// spoke.
PntList circularHoles(const CDrRec& r) {
    PntList holes;
    if (r.Count <= 0 || r.NParts <= 0) return holes;
    holes.reserve(static_cast<std::size_t>(r.Count) * static_cast<std::size_t>(r.NParts));
    const double spokeStep = 360.0 / r.NParts;
    for (std::int32_t j = 0; j < r.NParts; ++j) {
        const double a = j * spokeStep * kDegToRad;
        const double c = std::cos(a), s = std::sin(a);
        for (std::int32_t k = 0; k < r.Count; ++k) {
            const std::int32_t ring = (j % 2 == 0) ? r.Count - 1 - k : k;
            const double rho = r.StartR + ring * r.DeltaR;
            holes.push_back(cntrPnt(rho * c, rho * s));
        }
    }
    placeAll(holes, r.Rotate, r.CenterX, r.CenterY);
    return holes;
}

PntList irregularHoles(const IDrRec& r, const PntList* list) {
    PntList holes;
    if (list == nullptr) return holes;
    holes.reserve(list->size());
    for (const CntrPnt& p : *list)
        holes.push_back(cntrPnt(p.posX, p.posY));
    placeAll(holes, r.Rotate, r.CenterX, r.CenterY);
    return holes;
}

Path genLineHoles(PathJob& job, const Workspace& ws) {
    const auto& r = job.rec<LDrRec>();
    return holePath(job, ws, holeCycleOf(r), lineHoles(r));
}

Path genArcHoles(PathJob& job, const Workspace& ws) {
    const auto& r = job.rec<ADrRec>();
    return holePath(job, ws, holeCycleOf(r), arcHoles(r));
}

Path genMatrixHoles(PathJob& job, const Workspace& ws) {
    const auto& r = job.rec<MDrRec>();
    return holePath(job, ws, holeCycleOf(r), matrixHoles(r));
}

Path genCircularHoles(PathJob& job, const Workspace& ws) {
    const auto& r = job.rec<CDrRec>();
    return holePath(job, ws, holeCycleOf(r), circularHoles(r));
}

// The caller hands over the list that belongs to the object (job.points). A
// missing or empty list is not an error here: the program then approaches
// and retracts without drilling, rather than failing on a hole that is not
// there.
Path genIrregularHoles(PathJob& job, const Workspace& ws) {
    const auto& r = job.rec<IDrRec>();
    return holePath(job, ws, holeCycleOf(r), irregularHoles(r, job.points));
}

} // namespace pralvex
