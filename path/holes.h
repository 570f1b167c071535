#pragma once
// Hole patterns: where the holes are (per pattern) and the canned-cycle path
// that visits them. The generators themselves are declared in generators.h.

#include "model/cntrpnt.h"
#include "model/records.h"
#include "model/workspace.h"
#include "path/pathjob.h"

namespace pralvex {

// What every hole of one object shares.
struct HoleCycle {
    double safeZ = 0;           // StartZ + UpZ: rapid level and return level (G98)
    double z = 0;               // StartZ - Depth: bottom of the hole
    double rPlane = 0;          // StartZ
    double dwell = 0;           // PauseSec for the dwell forms (modes 0, 3, 4), else 0
    double peck = 0;            // StepDepth (printed only by the peck forms)
    std::int32_t cycleType = 0; // HoleMode unchanged
    std::int32_t feed = 0;      // whole-number feed
    double exactFeed = 0;       // tapping: the pitch, printed exactly
};

// Cycle values of a hole record. Tapping modes (HoleMode > 2) feed by the
// thread pitch per revolution: `feed` is the pitch truncated and `exactFeed`
// the pitch itself, which the writer prints. Drilling feeds by ZDirFeed
// truncated; a positive ZDirFeed below one unit gives 1, the slowest whole
// feed, because F0 stops the cycle on the controller.
template <class R> HoleCycle holeCycleOf(const R& r);

PathElem holeCycleElement(const CntrPnt& hole, const HoleCycle& c);

// Approach (the machine-Z retract whenever InitialHeight is 1, otherwise a
// rapid Z to safeZ), a rapid XY to the first hole, one cycle element per
// hole, a rapid Z to safeZ. With no holes only the approach and the final
// rapid Z remain: nothing is drilled, and the tool still ends at safeZ.
Path holePath(PathJob& job, const Workspace& ws, const HoleCycle& c, const PntList& holes);

// Hole positions of the patterns, in the order they are drilled, already in
// place (rotation and origin applied where the pattern has them).
PntList lineHoles(const LDrRec& r);
PntList arcHoles(const ADrRec& r);
PntList matrixHoles(const MDrRec& r);
PntList circularHoles(const CDrRec& r);
PntList irregularHoles(const IDrRec& r, const PntList* list);

} // namespace pralvex
