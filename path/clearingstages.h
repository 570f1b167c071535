#pragma once
// The stages of the scan-line clearing, in the order ClearingEngine::
// buildPaths runs them. Each is a function of what it is handed, so that a
// stage can be tried on its own:
//   1. scanExtent           the Y range of the first offsets;
//   2. scanLineYs           the pass lines across that range;
//   3. lineCrossings        where each line meets the first offsets, and
//      keepRegionCrossings  of those, where it enters or leaves the region;
//   4. linkCrossings        each crossing's neighbours along its offset;
//   5. zigzagPaths          the passes joined along the offsets into paths,
//      lonePassOnIslandEdge which of them cut nothing and are left out.
// The first offsets and the island flags are the engine's own lists; the
// crossings refer to the offsets by number.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "model/cntrpnt.h"
#include "path/clearing.h"

namespace pralvex {

// 1. Widens [minY, maxY] to the Y range of every first offset of two or more
// points (arcs by their extremes). The range starts empty (minY above maxY)
// and stays so when no offset has a segment.
void scanExtent(const std::vector<PntList>& firstOffsets, double& minY, double& maxY);

// 2. The Y of the scan lines: minY, minY + |step|, … and a last one at maxY
// (or within the tolerance of it), each computed from minY so that the error
// does not grow over many lines. A range that is empty or not finite, a step
// below the tolerance or not finite, or more than
// ClearingEngine::kMaxScanLines lines give none. More lines than the path
// element limit throw PathLimitExceeded. A range narrower than the tolerance
// gives the one line at minY.
std::vector<double> scanLineYs(double minY, double maxY, double step);

// 3. The crossings of every line (by number, as in `ys`) with the segments
// of the first offsets, in the order the segments are met; unsorted. A
// segment lying along a line gives both its ends; an arc touching a line
// gives its one point. Without `keepEdgeCrossings` the lines at the range's
// ends (within the tolerance of minY or maxY) get none.
std::vector<std::vector<Crossing>> lineCrossings(const std::vector<PntList>& firstOffsets,
                                                 const std::vector<double>& ys, double minY,
                                                 double maxY, bool keepEdgeCrossings);

// 3. Of each line's crossings (sorted here by X), those where the line enters
// or leaves the cleared region (inside the boundaries, outside the islands:
// `island` flags the first offsets that are islands), so that they pair up
// from the left. With one contour and only clean crossings that is all of
// them; coincident crossings (a vertex, a tangent point, an edge lying on
// the line) and two or more contours are settled by testing the middle of
// every stretch. Lines left with fewer than two crossings are dropped; the
// others come in line order, each crossing numbered by its position and its
// line. `lineCross` is emptied.
std::vector<ScanLine> keepRegionCrossings(std::vector<std::vector<Crossing>>& lineCross,
                                          const std::vector<PntList>& firstOffsets,
                                          std::span<const std::uint8_t> island,
                                          const std::vector<double>& ys, double minY, double maxY);

// The scan lines by line number and their crossings by position. Positions
// stay as numbered when crossings are removed, so a link to a crossing stays
// valid until that crossing itself is used.
class CrossingIndex {
  public:
    // `lines` must outlive the index; `lineCount` is the number of lines
    // scanned (line numbers run from 0 to lineCount − 1).
    CrossingIndex(std::vector<ScanLine>& lines, std::size_t lineCount);

    // The crossing, or null when its line or the crossing itself is gone.
    Crossing* find(std::int32_t lineIndex, std::int32_t position);
    // Removes a crossing; ListCode when it is not there.
    void remove(std::int32_t lineIndex, std::int32_t position);
    // Place of a line in the list; −1 once the line is gone.
    std::int32_t slotOf(std::int32_t lineIndex) const;
    // Forgets a line: find answers null for all its crossings.
    void forget(std::int32_t lineIndex);

  private:
    std::vector<ScanLine>* lines_;
    std::vector<std::int32_t> slotOf_;
};

// 4. Links every crossing to the one met just before and just after it
// travelling along its first offset, segment by segment; the chain of a
// contour closes on its first crossing. ListCode on a crossing of a contour
// number at or beyond `contourCount`, or a link to a crossing not indexed.
void linkCrossings(std::vector<ScanLine>& lines, CrossingIndex& index, std::size_t contourCount);

// Appends the points of first offset `from.contourIndex` from crossing
// `from` to crossing `to`, forwards or backwards along it, ending with
// `to`'s point; arcs keep their radius and turn the other way backwards.
// A piece of no length adds nothing. ListCode when the two crossings lie on
// different offsets or the offset has no segment.
void appendLink(PntList& path, const std::vector<PntList>& firstOffsets, const Crossing& from,
                const Crossing& to, bool forward);

// 5. The clearing paths, from the lowest line's leftmost crossing: a pass
// along the line to its partner, a link along the offset to the next line,
// and so on until the walk finds no crossing; then again from the lowest
// line left, until every line is used up. Consumes the lines' crossings.
std::vector<PntList> zigzagPaths(std::vector<ScanLine>& lines, CrossingIndex& index,
                                 const std::vector<PntList>& firstOffsets);

// Whether `path` is a lone pass (two points) lying on a straight horizontal
// edge of an island's first offset: it cuts nothing but the island's wall
// line. Every first offset flagged in `island` is read.
bool lonePassOnIslandEdge(const PntList& path, const std::vector<PntList>& firstOffsets,
                          std::span<const std::uint8_t> island);

} // namespace pralvex
