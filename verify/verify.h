#pragma once
// Verification of a program against the objects it was written for: the
// program text is read (ncread.h), its moves lower a height field of the
// workpiece (heightfield.h), and after each object the field is compared with
// the object's intended part (intent.h): material left where the object
// should have cut it, material removed below the floor or outside the
// region, rapid moves through material, and whether the object leaves the
// tool at its safe height. Each object also gets an estimate of its cycle
// time.
//
// Typical use (the headless tool and the window do this):
//     ReadResult rr = readProgram(text, {ws.isInch()});
//     if (!rr.ok()) ... rr.error->line, rr.error->message ...
//     ScheduleReport rep = verifyProgram(rr.program, ws, side, {}, MachineRates::defaults(inch));

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/kinds.h"
#include "model/workspace.h"
#include "verify/heightfield.h"
#include "verify/intent.h"
#include "verify/ncread.h"

namespace pralvex::verify {

// How far a program may stray before it is a fault. In millimetres; inch
// stations get the same lengths in inches (forUnit).
struct VerifyTolerances {
    // A cut this close to the region's edge is the edge: the words of a
    // program carry 3 decimals (0.0005 mm of rounding), a height field cell
    // decides a cut at its centre. Cells are compared at least one cell
    // inside (leftover) or outside (gouge) the edge whatever this is.
    double lateral = 0.01;
    // A height this close to the floor is the floor (Z words are rounded to
    // 0.0005 mm, heights are stored as 32-bit reals).
    double vertical = 0.005;
    // Material left inside the reachable region is reported as soon as it
    // is there; the object is faulty only when it covers more than this area
    // (single cells on a rounded edge are not a ring left out).
    double leftoverArea = 0.05; // mm²
    // The height field's cell when coarser than the finest the memory cap
    // allows (0: the finest). A quick look may trade resolution for time;
    // the lateral tolerance is then effectively one cell.
    double cell = 0;

    static VerifyTolerances forUnit(bool inch);
};

// Station settings of the time estimate.
struct MachineRates {
    double rapid = 10000; // rapid traverse, mm/min (in/min on an inch station)
    double accel = 1000;  // acceleration and deceleration, mm/s² (in/s²)
    // A conservative small mill: 10 m/min rapids, 0.1 g.
    static MachineRates defaults(bool inch);
};

struct WorstPoint {
    double x = 0, y = 0, z = 0; // the cell and its height after the object
    int line = 0;               // program line of the move that cut it there (0 unknown)
};

struct Leftover {
    double area = 0; // of the reachable region left above the floor
    double volume = 0;
    double height = 0; // largest height above the floor
    WorstPoint worst;
};

struct Gouge {
    double depth = 0;  // deepest cut below the floor or into material outside the region
    double beyond = 0; // how far the worst cut outside the region lies beyond its edge
    double area = 0;
    double volume = 0;
    bool belowFloor = false; // the worst point is under the floor (else: outside the region)
    WorstPoint worst;
};

struct RapidHit {
    int line = 0;
    double depth = 0;           // material above the tool bottom
    double x = 0, y = 0, z = 0; // where
};

struct ObjectReport {
    int position = 0; // schedule position (0 for a program of one object)
    InsKind kind = 0;
    int objNo = 0;
    int firstLine = 0;
    double removedVolume = 0;
    Leftover leftover;
    Gouge gouge;
    std::vector<RapidHit> rapidsIntoMaterial; // the first kMaxRapidHits
    bool endsAtSafeHeight = true;
    double endZ = 0, safeZ = 0;
    double cycleTime = 0; // seconds
    // The cells the comparison looked at and what it found there: 0 as
    // intended, 1 leftover, 2 gouge (row by row over `window`).
    CellBox window;
    std::vector<std::uint8_t> marks;

    bool leftoverBeyond(const VerifyTolerances& tol) const {
        return leftover.area > tol.leftoverArea;
    }
    bool hasGouge() const { return gouge.depth > 0; }
    bool faulty(const VerifyTolerances& tol) const {
        return hasGouge() || !rapidsIntoMaterial.empty() || leftoverBeyond(tol);
    }
};
constexpr std::size_t kMaxRapidHits = 50;

// Called every few hundred moves with the share of them done (0..1);
// returning false cancels the verification.
using VerifyProgress = std::function<bool(double done)>;

// Cuts moves [first, end) of the program into `field` (rapids are checked,
// not cut) and compares the result with `intent`. `field` holds what earlier
// objects left; the report blames this object only for what it removed.
// When `progress` cancels, the cutting stops there and the report is
// incomplete: the caller that cancelled discards it.
ObjectReport verifyObject(HeightField& field, const NcProgram& prog, std::size_t first,
                          std::size_t end, const ObjectIntent& intent, const Workspace& ws,
                          const VerifyTolerances& tol, const MachineRates& rates,
                          const VerifyProgress& progress = nullptr);

// The estimated time of moves [first, end): feed moves at their feed (per
// revolution times the spindle speed under G95), rapids at the rapid rate,
// each move accelerating from and braking to the speed it can keep through
// the corner with its neighbours (full speed where they continue in the
// same direction, none at a reversal, a stop between rapids and feeds),
// dwells added. Seconds.
double cycleTime(const NcProgram& prog, std::size_t first, std::size_t end,
                 const MachineRates& rates);

struct ScheduleReport {
    std::vector<ObjectReport> objects;
    double totalTime = 0;
    std::string error; // a program object that names no scheduled object, a program without objects
    bool cancelled = false;
    bool faulty(const VerifyTolerances& tol) const;
};

// The object a program without separators was written for.
struct ObjectRef {
    InsKind kind = 0;
    int objNo = 0;
};

// Verifies every object of the program on one workpiece, in order. Objects
// after a separator ";// Obj-N" are the schedule's object at position N; a
// program without separators is `single`. Records are used as they stand
// (the caller has stored and sanitised them, as an export does).
// `progress` hears the share of the program's moves done, between objects
// and within them; a cancel leaves `cancelled` set and the objects before.
ScheduleReport verifyProgram(const NcProgram& prog, const Workspace& ws, const SideData& side,
                             const VerifyTolerances& tol, const MachineRates& rates,
                             std::optional<ObjectRef> single = std::nullopt,
                             const VerifyProgress& progress = nullptr);

} // namespace pralvex::verify
