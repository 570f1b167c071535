#pragma once
// The stages of a contour's offset (offsetContour, offsetRegions), in the
// order they run, each a function of what it is handed:
//   1. offsetSource        the contour's segments, collinear lines merged;
//   2. rawOffset           each segment moved, corners joined or trimmed;
//   3. OffsetStarts        a piece of the raw offset that surely stays;
//   4. cleanOffset         the loops where the offset crosses itself cut out,
//      markStillCrossing   and what still crosses afterwards marked;
//   5. offsetPoints        the pieces kept as a point list.
// A closed contour's offset may fall apart where the tool does not fit
// through a neck; offsetRegions repeats 3 and 4 from every piece no ring
// holds yet.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/cntrpnt.h"
#include "path/geometry.h"

namespace pralvex {

// A segment of a contour with the list number of the point ending it.
struct NumSeg {
    Seg s;
    std::int32_t no;
};

// One piece of an offset while it is cleaned.
struct RawSeg {
    Seg s;
    std::int32_t src = 0;  // contour point behind the segment's end
    std::int32_t mark = 0; // mark of the point ending it
    bool alive = true;
    std::size_t orig = 0; // place in the raw offset
};

// 1. The segments of the contour (duplicate points carry none; `closed`
// adds the straight segment back to the first point when it is missing),
// with lines that continue on the same line merged into one, which keeps
// the number of its last point. Not across the start of a closed contour.
std::vector<NumSeg> offsetSource(const PntList& contour, bool closed);

// The sign of the source's area: +1 counter-clockwise (or no area), −1
// clockwise. The cleaning's false loops run against it.
double offsetSense(const std::vector<NumSeg>& src);

// 2. The raw offset by d (not negative) to `side` (0 left, 1 right): every
// segment moved (lines parallel, arcs concentric; a segment of no length
// after the move is left out), each convex corner joined by an arc of
// radius d about the corner, each concave one trimmed to the meeting point,
// and where the moved segments miss each other a straight connector that
// the cleaning cuts out. Every piece carries the number of the contour point
// behind it; `orig` numbers the pieces. d 0 gives the segments themselves.
std::vector<RawSeg> rawOffset(const std::vector<NumSeg>& src, bool closed, int side, double d);

// 3. Where the cleaning starts: a piece whose middle keeps the distance d
// from the contour and that nothing else crosses; failing that, the first
// piece that keeps the distance. The grids over the source and the raw
// pieces are built once and serve every start asked for.
class OffsetStarts {
  public:
    OffsetStarts(const std::vector<NumSeg>& src, const std::vector<RawSeg>& raw, double d);
    ~OffsetStarts();
    OffsetStarts(const OffsetStarts&) = delete;
    OffsetStarts& operator=(const OffsetStarts&) = delete;

    // Whether the middle of `s` lies at least d (less the tolerance) from
    // every source segment: only such pieces can bound the offset region.
    bool keepsDistance(const Seg& s);
    // Whether raw piece i crosses a piece other than its neighbours.
    bool crossed(std::size_t i);
    // The start among the pieces not flagged in `skip`; `found` false (and
    // 0) when no piece keeps the distance.
    std::size_t startAmong(const std::vector<std::uint8_t>& skip, bool& found);

  private:
    struct Grids;
    const std::vector<NumSeg>& src_;
    const std::vector<RawSeg>& raw_;
    double d_;
    std::unique_ptr<Grids> grids_;
};

// 4. The raw pieces cleaned, read from piece `start` on (a closed ring is
// turned to begin there): a piece that crosses a later, non-adjacent one
// ends at the first such crossing and what lies between is dropped, its end
// point marked 1. On a closed ring read without `keepStart`, the loop that
// runs against `sense` while the rest runs with it is the one dropped; with
// `keepStart` the cut keeps the ring through the start. Pieces of no length
// are left out; what still crosses is marked by markStillCrossing.
std::vector<RawSeg> cleanOffset(const std::vector<RawSeg>& raw, bool closed, std::size_t start,
                                bool keepStart, double sense);

// 4. Marks (2) both pieces of every pair that still cross after the
// cleaning, neighbours excepted; a piece already marked keeps its mark.
void markStillCrossing(std::vector<RawSeg>& kept, bool closed);

// 5. The point list of the kept pieces: the first point (type 0) where the
// first piece starts, then each piece's end with its kind, radius, mark and
// contour number. A closed result ends exactly on its first point; the
// first point of an open one carries the number of the contour point the
// contour starts from. A non-finite point or radius gives the empty list.
PntList offsetPoints(const std::vector<RawSeg>& kept, const std::vector<NumSeg>& src,
                     const PntList& contour, bool closed);

} // namespace pralvex
