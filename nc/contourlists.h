#pragma once
// The checks of an object's contour lists, shared by the parameter
// validation and the contour editor's "Check". Two steps fill one result:
//
//   1. checkContourLists: the lists themselves. Each contour with too few
//      points, open, crossing itself or (the only contour, or an island's
//      outer contour) with an arc tighter than the tool; for Contour Island
//      also the two contours meeting, or else inner points lying outside the
//      outer contour.
//   2. generateContourPath: the path from usable lists. The generator's
//      fault or status, the wall paths of an island that cross, and the
//      slot points (segments narrower than the tool; warnings only).
//
// The result holds facts, not texts. Each caller formats it in its own style
// with reportContourFaults / reportContourSlots; the texts are the source
// texts of nc/validate.h, passed through the caller's lookup.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/cntrpnt.h"
#include "model/kinds.h"
#include "model/workspace.h"
#include "nc/validate.h"
#include "path/pathjob.h"

namespace pralvex {

// Which contour a fault belongs to: the only contour of a Contour Pocket,
// Side or Engraving, or one of the two of a Contour Island.
enum class ContourRole : std::uint8_t { Single, Inner, Outer };

struct ContourListFault {
    ContourRole role = ContourRole::Single;
    bool tooFew = false; // fewer than 3 points (an engraving: fewer than 2)
    bool notClosed = false;
    bool selfCrossing = false;
    // Points whose arc is tighter than the tool, in the contour's order. Not
    // looked for on an island's inner contour (the tool runs outside it) nor
    // on an engraving (the tool runs on it).
    std::vector<std::int32_t> smallRadiusPoints;
};

// What stopped the generation of a path from usable lists.
enum class ContourPathFault : std::uint8_t {
    None,
    PathCount,     // the path reached the element limit
    GenerateError, // the generator threw or reported failure (status 1)
    NoFineSpace,   // no room for the finishing width (status 2)
};

// Which path is generated: the object's whole program, or its first depth
// level only (enough for the editor's check and its picture, and cheap).
enum class ContourPass : std::uint8_t { Program, FirstLevel };

using SegmentPairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

struct ContourListsResult {
    InsKind kind = 0;

    // Step 1: the lists.
    std::vector<ContourListFault> faults;    // one per unusable contour, inner before outer
    SegmentPairs crossPairs;                 // island: (inner, outer) segments that meet
    std::vector<std::int32_t> outsidePoints; // island without crossPairs: inner points outside
    // The single contour runs counter-clockwise (from the analysis; false for
    // an engraving, whose generator follows the points as they are drawn).
    bool counterClockwise = false;

    // Step 2: the path (only from usable lists).
    bool generated = false; // the generator ran; `path` is its path, empty on a fault
    Path path;
    ContourPathFault pathFault = ContourPathFault::None;
    SegmentPairs pathCrossPairs;               // island: wall paths that cross (inner, outer)
    std::vector<std::int32_t> slotPoints;      // the only or the outer contour
    std::vector<std::int32_t> innerSlotPoints; // an island's inner contour

    bool listsUsable() const {
        return faults.empty() && crossPairs.empty() && outsidePoints.empty();
    }
    bool pathUsable() const {
        return generated && pathFault == ContourPathFault::None && pathCrossPairs.empty();
    }
};

// Step 1 for Contour Pocket (5), Contour Side (23) and Contour Engraving (24)
// on `list`, or Contour Island (9) on `list` as the outer and `inner` as the
// inner contour. `toolR` is the radius the arcs are measured against;
// `sideFlag` the inside-out Side Mode of a Contour Side. Another kind gives a
// result without faults.
ContourListsResult checkContourLists(InsKind kind, const PntList& list, const PntList& inner,
                                     double toolR, bool sideFlag);

// Step 2: generates the path of `job` (its record and lists set by the
// caller, its kind the result's) when the lists are usable; does nothing
// otherwise. A generator that throws is caught and reported in `pathFault`.
void generateContourPath(ContourListsResult& c, PathJob& job, const Workspace& ws,
                         ContourPass pass);

// How the messages read. The validation's list goes into the parameter
// error dialog beside the other checks of the object: no empty lines,
// "   (P4)" for a slot point and each island slot heading on a line of its
// own. The editor's list stands alone: an empty line between blocks and
// "(P4)".
enum class ContourReportStyle : std::uint8_t { Validation, Editor };

// Appends the faults of the step the check stopped at: the lists' faults,
// or, once a path was generated, the path's.
void reportContourFaults(std::vector<std::string>& messages, const ContourListsResult& c,
                         ContourReportStyle style, MsgLookup tr = nullptr);
// Appends the slot warnings of a usable path.
void reportContourSlots(std::vector<std::string>& messages, const ContourListsResult& c,
                        ContourReportStyle style, MsgLookup tr = nullptr);

// The editor's block of slot points: an empty line when `messages` holds
// something already, the heading of `which` (0 none, 1 the inner, 2 the outer
// contour), then " ToolR > Cntr Slot At:" and "(P%1)" per point.
void reportSlotPoints(std::vector<std::string>& messages, int which,
                      const std::vector<std::int32_t>& points, MsgLookup tr = nullptr);
// Appends points k - 1 and k of `list` for every number 1 <= k < size.
void markSegments(PntList& markPnts, const PntList& list, const std::vector<std::int32_t>& points);

} // namespace pralvex
