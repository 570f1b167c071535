#pragma once
// Plane geometry shared by the generators, the contour checks and the
// previews: segments, their meeting points, point-in-contour, clearances,
// bounds, contour analysis, offsets and the standard shape builders.
//
// A PntList is read as a chain of segments: segment k runs from point k - 1
// to point k and its kind and radius are stored on point k (1 line, 2
// clockwise arc, 3 counter-clockwise arc). Point 0 carries no segment. An arc
// is the short arc (at most a half circle) through its end points.
//
// Every function here is free of state and total: no input makes it loop
// without end, throw or return a non-finite coordinate. Inputs with a
// non-finite coordinate, radius or distance give the empty / "no" result that
// each function documents.

#include <cstdint>
#include <utility>
#include <vector>

#include "model/cntrpnt.h"
#include "model/kinds.h"
#include "path/tolerance.h"

namespace pralvex {

// ---------------------------------------------------------------- lines

// The line through two points as a·x + b·y + c = 0 with a² + b² = 1 and
// a >= 0 (b > 0 when a is 0). A direction within the tolerance of an axis is
// stored exactly as that axis's form. Two equal points give the horizontal
// line through them (a 0, b 1): a point has no direction of its own.
struct SegLine {
    double a = 0, b = 1, c = 0;
};
SegLine segLine(double x0, double y0, double x1, double y1);

enum class LineRelation { Crossing, Parallel, Same };
struct LineMeet {
    LineRelation rel = LineRelation::Parallel;
    double x = 0, y = 0; // the crossing point, when rel is Crossing
};
// Parallel when the determinant a1·b2 − b1·a2 is zero within the tolerance;
// then Same when the offsets c differ by less than the tolerance.
LineMeet lineRelation(const SegLine& l1, const SegLine& l2);

// ---------------------------------------------------------------- segments

// One segment with its circle worked out. Degenerate input is normalised so
// that the rest of the kernel never sees it:
//  - an arc of radius 0 (or not finite) is a straight segment;
//  - an arc whose bulge (sagitta) stays below a tenth of the tolerance, for
//    example radius 1e9 over a chord of 100, is its chord;
//  - an arc whose radius is smaller than half its chord cannot pass through
//    both end points; it is taken as the half circle on the chord (the
//    smallest arc that does), i.e. the centre is the chord's midpoint;
//  - end points closer than the tolerance make a zero-length segment
//    (`point` set), which meets what passes within the tolerance of it.
struct Seg {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::int32_t type = kPntLine; // kPntLine, kPntCW or kPntCCW after normalising
    double radius = 0;            // arcs only
    double cx = 0, cy = 0;        // arc centre
    double a0 = 0, sweep = 0;     // arc start angle and signed sweep (radians, CCW > 0)
    bool point = false;           // zero-length segment

    bool isArc() const { return type == kPntCW || type == kPntCCW; }
    double length() const;
};

// The arc-centre rule: for an arc from P to Q with radius rho, h =
// sqrt(rho² − |PQ|²/4) (0 when negative), the centre is the chord midpoint
// plus h times the unit normal of PQ turned left for a counter-clockwise arc
// and right for a clockwise one. Returns false (and the midpoint) when P and
// Q coincide.
bool arcCentre(double px, double py, double qx, double qy, double radius, bool ccw, double& cx,
               double& cy);

// Segment from point `from` to point `to`, kind and radius from `to`.
// Type 0 (Init) and unknown types count as lines.
Seg makeSeg(double x0, double y0, double x1, double y1, std::int32_t type, double radius);
inline Seg makeSeg(const CntrPnt& from, const CntrPnt& to) {
    return makeSeg(from.posX, from.posY, to.posX, to.posY, to.pntType, to.radius);
}
// An arc with a known centre (offset arcs keep theirs exactly).
Seg makeArcAbout(double x0, double y0, double x1, double y1, double cx, double cy, bool ccw);

// How two segments meet.
//  None        - they do not come within the tolerance of each other;
//  Touching    - they meet at an end point of either, or are tangent there;
//  Crossing    - they pass through each other at a point inside both;
//  Overlapping - they share a stretch longer than the tolerance (same line or
//                same circle); x/y hold the stretch's two ends.
// With two separate meeting points (a line through a circle, two circles)
// both are given and `kind` is the stronger of the two (Crossing over
// Touching); `pointKind` tells each one.
enum class MeetKind { None = 0, Touching = 1, Crossing = 2, Overlapping = 3 };
struct SegMeet {
    MeetKind kind = MeetKind::None;
    int count = 0;
    double x[2] = {0, 0}, y[2] = {0, 0};
    MeetKind pointKind[2] = {MeetKind::None, MeetKind::None};
};
SegMeet segIntersect(const Seg& s1, const Seg& s2);

// Distance from a point to a segment, and the least distance between two
// segments (0 when they meet).
double pointSegDistance(const Seg& s, double px, double py);
double segDistance(const Seg& s1, const Seg& s2);

// ---------------------------------------------------------------- contour checks

// Whether (px, py) lies inside the contour, by the crossings of a ray towards
// +X (arcs split where they turn in Y, half-open in Y so a vertex on the ray
// counts once). A point within the tolerance of the contour is inside exactly
// when `onCounts` is set. A contour that is not closed is read as closed by a
// straight segment back to its first point; fewer than three points (or a
// non-finite point) contain nothing except, with `onCounts`, their own
// points and segments.
bool insideContour(const PntList& contour, double px, double py, bool onCounts);

// The same test over segments prepared once (contourSegments with closeIt
// set), for callers that test many points against one contour.
std::vector<Seg> contourSegments(const PntList& contour, bool closeIt);
bool insideSegments(const std::vector<Seg>& segs, double px, double py, bool onCounts);
// insideSegments for many points at once, entry k for point k, with the
// same answer tie for tie. One sweep over the points against an index of the
// segments: O((segments + points) · log) for the contours drawings give,
// where asking point by point walks every segment for every point.
std::vector<char> insideSegmentsMany(const std::vector<Seg>& segs,
                                     const std::vector<std::pair<double, double>>& pts,
                                     bool onCounts);

// Every point of `points` is inside `container` (stops at the first that is
// not). An empty `points` passes.
bool pointsInside(const PntList& container, const PntList& points, bool onCounts);

// The numbers of the points of `points` that are not inside `container`
// (points on it count as outside), in list order.
std::vector<std::int32_t> pointsOutside(const PntList& container, const PntList& points);

// The pairs (j, k) of a segment of `a` ending at point j and a segment of `b`
// ending at point k that meet (segIntersect finds more than None), k by k
// and for each k by rising j. Every two consecutive points make a segment,
// duplicates included.
std::vector<std::pair<std::int32_t, std::int32_t>> meetingSegmentPairs(const PntList& a,
                                                                       const PntList& b);

// Fails (false) when a segment of `path` meets a segment of `contour`, or
// comes closer to one than `d` by more than the tolerance. A contour or path
// of fewer than two points passes. Duplicate points carry no segment. A
// non-finite coordinate or distance fails.
bool wallClearance(const PntList& contour, const PntList& path, double d);

// Smallest and largest X and Y of the end points and the arc extremes. A list
// of fewer than two points leaves the starting values.
struct Bounds {
    double minX = 9000000000.0, maxX = -9000000000.0;
    double minY = 9000000000.0, maxY = -9000000000.0;
};
Bounds contourBounds(const PntList& contour);

// Signed area (counter-clockwise positive), arcs included; the contour is
// read as closed.
double contourArea(const PntList& contour);

// The analysis record of the contour checks.
struct CntrAnalysis {
    const PntList* list = nullptr;
    bool closed = false;
    bool selfCrossing = false;
    bool counterClockwise = false; // meaningful for a closed contour only
    double toolRadius = 0;         // input
    std::vector<std::int32_t> smallRadiusPoints;
    // The first pair (in the order segment 1 against 2, 3, …, then 2 against
    // 3, …) that meets: the point numbers ending the two segments; 0 when none.
    std::int32_t crossA = 0, crossB = 0;
};
// closed: first and last point equal within the tolerance (a single point is
// closed). selfCrossing: a segment meets a later one, except that neighbours
// may share their common point (the first and last segment of a closed
// contour are neighbours); consecutive duplicate points are skipped. The
// search grids the segments, so a 10,000-point contour takes milliseconds,
// and reports the same first pair as testing every pair in order.
// Orientation: the sum of the turning angles (arc sweeps included) is not
// negative; when the sum is not ±360° within a degree (a degenerate contour)
// the sign of the area decides. A non-finite point makes the contour count as
// self-crossing (unusable). Small-radius points (closed, not crossing
// itself): points k whose arc radius is above 0 and below the tool radius and
// whose direction equals the orientation — for Contour Pocket and Contour
// Island always, Contour Side only with `sideFlag` (InsideOut), otherwise
// never.
CntrAnalysis analyseContour(const PntList& list, InsKind kind, bool sideFlag, double toolRadius);
// analyseContour's orientation alone (false for a contour that is not
// closed or not finite), without the search for crossings.
bool closedContourTurnsCounterClockwise(const PntList& list);

// Contours holding this many points together are large enough for the
// work on them to be split over two threads (runSideBySide).
constexpr std::size_t kSideBySidePoints = 1000;

// ---------------------------------------------------------------- offset

// The contour moved sideways by `distance`, to the left of its direction of
// travel (side 0) or to the right (side 1): lines parallel, arcs concentric.
// Consecutive lines on one line are merged first (not across the start point
// of a closed contour, so the result starts where the contour starts when it
// can). Convex corners get a joining arc of radius `distance` about the
// corner, clockwise for side 0 and counter-clockwise for side 1; concave ones
// end both neighbours at their meeting point. The raw result is then cleaned:
// where a segment crosses a later, non-adjacent one, it ends at the crossing
// and everything in between is cut out (the tool does not fit there); the
// point ending such a segment gets `mark` 1. Segments still crossing after
// that get `mark` 2 on their end points. Every result point carries in
// `srcNo` the number of the contour point behind it: the end point of the
// segment it ends, or the corner of a joining arc.
// The first point of the result has type 0; a closed contour gives a closed
// result (last point equals first).
// Contract of the edge cases:
//  - fewer than two points, or all points equal: empty result;
//  - `closed` set on a list whose last point differs from its first: read
//    as closed by a straight segment back to the first point;
//  - duplicate points carry no segment; arcs are normalised as for Seg
//    (radius 0 a line, radius below half the chord a half circle, radius
//    1e9 over a short chord its chord);
//  - distance 0: the contour itself with duplicates dropped, lines merged and
//    srcNo filled; a negative distance offsets to the other side;
//  - a non-finite coordinate, radius or distance: empty result;
//  - an arc whose offset radius falls to zero or below turns inside out and
//    the cleaning removes it; when nothing valid remains the result is what
//    the cleaning left, which the generators' clearance checks reject.
PntList offsetContour(const PntList& contour, bool closed, int side, double distance);

// Every region of the offset of a closed contour, each a closed ring in the
// contour's sense. Where the tool does not fit between two parts of the
// contour (a pocket whose neck is narrower than the tool) the offset falls
// apart into separate regions; offsetContour keeps the ring it started in,
// which comes first here (point for point the same), followed by the others
// in the order the raw offset meets them. A contour whose offset does not
// fall apart gives its one ring; an empty offsetContour gives no ring.
std::vector<PntList> offsetRegions(const PntList& contour, int side, double distance);

// Slot points of a wall ring made by offsetContour from `contour`: for every
// cut-out junction (mark 1) the numbers of the contour points whose segments
// were cut out, from the one after the segment the ring was cut on up to the
// one it resumes on, in ring order, each once. For a slot too narrow for the
// tool these are exactly the slot's sides.
std::vector<std::int32_t> slotPoints(const PntList& ring, const PntList& contour);

// Crossing pairs of two wall rings: for every segment of the outer ring
// and every segment of the inner ring that meet, (srcNo behind the inner
// segment's end, srcNo behind the outer segment's end), outer segment by outer
// segment; a pair already listed is not repeated.
std::vector<std::pair<std::int32_t, std::int32_t>> crossingPairs(const PntList& outerRing,
                                                                 const PntList& innerRing);

// ---------------------------------------------------------------- shape builders

// Three points: (rho, 0) as a line point, then half arcs of radius rho
// through (−rho, 0) back to (rho, 0); clockwise arcs when `clockwise`.
// rho 0 gives three equal points (a zero-length ring); the sign of rho is
// used as given.
PntList circleContour(double rho, bool clockwise);

// N + 1 line points at vertex radius a / cos(180°/N) (apothem set) or a,
// at startAngle + i·360/N (− with `reverse`); the last repeats the first.
// N below 3 is taken as 3.
PntList polygonContour(double a, int n, double startAngle, bool apothem, bool reverse);

// Closed rectangle centred on (0, 0) from the middle of the +X side.
// cornerType 0 none, 1 fillet (quarter arcs of radius `size`), 2 chamfer
// (45° cuts, `size` along each side). Counter-clockwise unless `clockwise`.
// A corner size that is not positive gives the plain rectangle.
PntList rectContour(double halfY, double halfX, int cornerType, double size, bool clockwise);

// The corner of a rectangular shape; the numbers are rectContour's
// cornerType.
enum class CornerKind : std::int32_t { Sharp = 0, Fillet = 1, Chamfer = 2 };
inline PntList rectContour(double halfY, double halfX, CornerKind corner, double size,
                           bool clockwise) {
    return rectContour(halfY, halfX, static_cast<int>(corner), size, clockwise);
}
// The corner a record's Fillet and Chamfer ask for: a fillet when Fillet is
// set, else a chamfer when Chamfer is set (the checks refuse both at once).
inline CornerKind cornerOf(double fillet, double chamfer) {
    if (fillet > 0) return CornerKind::Fillet;
    if (chamfer > 0) return CornerKind::Chamfer;
    return CornerKind::Sharp;
}

// Rotate every point by `angle` degrees about (0, 0), then move by
// (originX, originY). Other fields unchanged.
PntList transformPoints(const PntList& list, double angle, double originX, double originY);

// A list of at least three points whose last point lies on its first.
bool isClosedList(const PntList& l);
// The list closed by a straight line back to its first point, where it is
// open (a list of fewer than two points stays as it is).
PntList closedCopy(const PntList& l);

} // namespace pralvex
