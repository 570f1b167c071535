#pragma once
// The request record of one path generation and the elements of a tool path.
// A generator turns one object's record into a Path; the NC block writer
// prints it. Nothing here knows about windows: the caller puts everything a
// generator needs (record, point lists, text) into the job.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/cntrpnt.h"
#include "model/kinds.h"
#include "model/recordaccess.h"
#include "model/workspace.h"

namespace pralvex {

// Bits of PathElem::words.
enum ElemWords : std::uint8_t {
    kWordX = 0x01,
    kWordY = 0x02,
    kWordXY = 0x03, // generators always set X and Y together
    kWordZ = 0x04,
    kWordCycle = 0x08,    // canned-cycle hole
    kWordMachineZ = 0x10, // retract to the machine's Z limit
};

// A type code (point type, cycle type) kept in one byte. Codes are small;
// a value outside the byte is clamped, so it stays outside every code
// rather than wrapping round into one (258 must not become a clockwise arc).
constexpr std::int8_t codeByte(std::int32_t v) {
    return static_cast<std::int8_t>(v < -128 ? -128 : v > 127 ? 127 : v);
}

// The point of a path element: only what a move needs. A contour point
// (CntrPnt) also carries the editor's working values and the offset
// bookkeeping; a path holds hundreds of thousands of elements, so it keeps
// the four fields a move is printed from and converts to and from a
// contour point where one is needed.
struct PathPnt {
    double posX = 0, posY = 0; // end point (or centre offset, see PathElem)
    double radius = 0;         // arc radius; 0 for lines
    std::int8_t pntType = 0;   // 1 line, 2 clockwise arc, 3 counter-clockwise arc

    PathPnt() = default;
    PathPnt(const CntrPnt& p)
        : posX(p.posX), posY(p.posY), radius(p.radius), pntType(codeByte(p.pntType)) {}
    operator CntrPnt() const {
        CntrPnt p;
        p.posX = posX;
        p.posY = posY;
        p.radius = radius;
        p.pntType = pntType;
        return p;
    }
};

// One element of a tool path, held by value. A path of the element limit
// is 7 MB and is written once, front to back: its size is the memory an
// export of a large object needs and the pages it touches, so the small
// fields sit in the point's tail padding and the layout is guarded.
struct PathElem {
    // posX/posY: end point of the move; for the centre-offset arc form
    // (cycleType nonzero on an arc) the centre offset I, J from the current
    // position. pntType 1 line, 2 clockwise arc, 3 counter-clockwise arc,
    // 0 counts as line; radius for arcs.
    [[no_unique_address]] PathPnt pnt;
    std::uint8_t rapid = 0;    // 1 rapid traverse
    std::uint8_t words = 0;    // ElemWords bit set
    std::int8_t cycleType = 0; // canned cycle 0..6; on an arc nonzero = centre-offset form
    std::int32_t feed = 0;     // whole-number F word; 0 on rapid moves
    double z = 0;              // Z target; K of the centre-offset arc form
    double rPlane = 0;         // R level of a canned cycle
    double dwell = 0;          // P of a canned cycle
    double peck = 0;           // Q of a canned cycle
    // Tapping under feed per revolution: the thread pitch, printed with the
    // decimals of the unit system instead of the whole-number `feed` (a pitch
    // of 1.5 mm must reach the controller as F1.500, not F1). 0 = not used.
    double exactFeed = 0;
};
static_assert(sizeof(PathElem) == 72);
static_assert(offsetof(PathElem, feed) == 28);

using Path = std::vector<PathElem>;

// The path-count limit: a path of this many elements or more is refused.
// The page refuses an object whose estimate reaches it before anything is
// generated; the generators stop as soon as a path, a level list or a ring
// list reaches it, so no
// input (a step depth of a few nanometres, a contour of ten thousand points)
// can make them run for minutes or fill memory.
constexpr std::size_t kPathElemLimit = 100000;

// Thrown by a generator that stops at kPathElemLimit; the page reports it as
// " Path Counts exceed limit", never as a generator fault.
class PathLimitExceeded : public std::length_error {
  public:
    PathLimitExceeded() : std::length_error("path element limit exceeded") {}
};

// Throws PathLimitExceeded when `count` elements (or levels, rings, scan
// lines: each of them costs at least one element) reach the limit.
inline void checkPathRoom(std::size_t count) {
    if (count >= kPathElemLimit) throw PathLimitExceeded();
}

// One request. The caller sets kind, params and the list pointers it needs;
// the generator sets status, the problem lists and the feeds.
struct PathJob {
    std::int32_t status = 0; // 0 ok, 1 generation failed, 2 no room for the finishing width
    std::vector<std::int32_t> slotPoints;      // outer (or only) contour
    std::vector<std::int32_t> innerSlotPoints; // inner contour of a Contour Island
    std::vector<std::pair<std::int32_t, std::int32_t>> crossPairs; // (inner, outer)
    std::uint32_t kind = 0;                                        // InsKind of the object
    const void* params = nullptr;                                  // the object's record, read only
    std::int32_t feed = 0;  // current cutting feed (Feedrate, FineFeed on fine passes)
    std::int32_t zFeed = 0; // plunge feed (ZDirFeed)
    std::int32_t inch = 0;  // copy of the Workspace unit flag
    bool firstPass = true;  // no approach emitted yet

    // Caller-set inputs beside the record; null when the kind has none.
    const PntList* points = nullptr;      // the only or the outer point list
    const PntList* innerPoints = nullptr; // Contour Island inner contour
    const PntList* outlinePoly = nullptr; // Polygon Island outline polygon
    const PntList* outlineRect = nullptr; // Polygon Island boundary rectangle
    const std::string* text = nullptr;    // Text Engraving, UTF-8

    PathJob() = default;
    explicit PathJob(const Workspace& ws) : inch(ws.unitInch != 0 ? 1 : 0) {}
    PathJob(const Workspace& ws, InsKind k, const void* rec)
        : kind(static_cast<std::uint32_t>(k)), params(rec), inch(ws.unitInch != 0 ? 1 : 0) {}
    // A job on a typed record: the record must be the kind's (std::logic_error
    // otherwise), so a typed record cannot be paired with another kind. A
    // kind that names no record is left to the dispatch, which makes no path.
    template <class R>
    requires(!std::is_void_v<R>) PathJob(const Workspace& ws, InsKind k, const R* rec)
        : PathJob(ws, k, static_cast<const void*>(rec)) {
        if (rec != nullptr && k >= 0 && k < kKindCount) recordAs<R>(k, params);
    }

    // The record as its type: job.rec<RPRec>(). Throws std::logic_error
    // when R is not the record of the job's kind or there is no record.
    template <class R> const R& rec() const {
        return recordAs<R>(static_cast<InsKind>(kind), params);
    }
};

} // namespace pralvex
