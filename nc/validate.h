#pragma once
// Parameter validation of one machining object: the checks that sanitising
// cannot settle (zero sizes, a tool that does not fit, corners and gaps that
// are too small, unusable contours, tool paths that would be too long), the
// path-count estimate, and, for a valid object, its NC program.
//
// The caller stores and sanitises the record first (a page does so from its
// editors; the schedule export by sanitizeRecord); the checks below never test
// what sanitising has already settled. Messages are source texts; a caller
// that shows them translated passes a lookup, which is applied to every
// source text before composed lines are put together.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/kinds.h"
#include "model/workspace.h"

namespace pralvex {

// Limits of the checks.
constexpr double kPathCountLimit = 100000.0; // an estimate at or above it is refused
constexpr int kHoleCountLimit = 500;         // more holes than this are refused
constexpr double kAngleLimit = 360.0;        // ±360 itself is accepted
constexpr double kMaxOuterSize = 99999.999;  // a proposed boundary above it cannot be
// A feed is printed as a whole F word: below 1 it would print F0 (or leave
// a plunge without F, so it would run at the feed of the move before), and
// from 2^31 on it no longer fits the word.
constexpr double kMinFeed = 1.0;
constexpr double kFeedLimit = 2147483648.0; // a feed at or above it is refused
// The spindle speed is printed with six significant digits: from a million
// on it would come out in exponent form (S1.23457e+06), which controllers
// misread or reject.
constexpr int kSpindleRpmLimit = 1000000; // a speed at or above it is refused

// Mode of a check: the program of a single-object export ends the program,
// that of a schedule export stops the spindle only.
enum CheckMode : std::int32_t { kSingleObject = 0, kScheduleObject = 1 };

// Translation lookup of a source text (nullptr: the source text itself).
using MsgLookup = std::string (*)(const char* source);

// Source texts of the messages.
namespace msg {
inline constexpr const char* Width = " Width";
inline constexpr const char* Length = " Length";
inline constexpr const char* Depth = " Depth";
inline constexpr const char* Radius = " Radius";
inline constexpr const char* InnerWidth = " Inner Width";
inline constexpr const char* InnerLength = " Inner Length";
inline constexpr const char* InnerRadius = " Inner Radius";
inline constexpr const char* OuterWidth = " Outer Width";
inline constexpr const char* OuterLength = " Outer Length";
inline constexpr const char* OuterRadius = " Outer Radius";
inline constexpr const char* CornerType = " Corner type";
inline constexpr const char* Fillet = " Fillet";
inline constexpr const char* Chamfer = " Chamfer";
inline constexpr const char* FilletTool = " Fillet < Tool Radius";
inline constexpr const char* ChamferTool = " Chamfer < Tool Radius";
inline constexpr const char* Rotate = " Rotate";
inline constexpr const char* ToolRadius = " Tool Radius";
inline constexpr const char* ToolWidth = " Tool > Width";
inline constexpr const char* ToolLength = " Tool > Length";
inline constexpr const char* ToolRadiusFit = " Tool > Radius";
inline constexpr const char* ToolXGap = " Tool > X Dir Gap";
inline constexpr const char* ToolYGap = " Tool > Y Dir Gap";
inline constexpr const char* ToolRGap = " Tool > R Dir Gap";
inline constexpr const char* MinOutWidth = "(minOutWidth:";
inline constexpr const char* MinOutLength = "(minOutLength:";
inline constexpr const char* MinOutRadius = "(minOutRadius:";
inline constexpr const char* InnerOuter = " Inner > Outer";
inline constexpr const char* ZUpper = " Z Upper";
inline constexpr const char* RemovalWidth = " Removal Width";
inline constexpr const char* StepDepth = " StepDepth";
inline constexpr const char* NoFineSpace = " No Space for Fine Width";
inline constexpr const char* PathCount = " Path Counts exceed limit";
inline constexpr const char* DeltaXY = " Delta XY";
inline constexpr const char* DeltaX = " Delta X";
inline constexpr const char* DeltaY = " Delta Y";
inline constexpr const char* DeltaR = " Delta R";
inline constexpr const char* StartAngle = " Start Angle";
inline constexpr const char* DeltaAngle = " Delta Angle";
inline constexpr const char* StartR = " Start R";
// The tapping pitch is not positive, or so small that its feed word would
// print as zero.
inline constexpr const char* Pitch = " Pitch";
inline constexpr const char* SpindleRPM = " SpindleRPM > 999999";
// Feeds that would be written below 1 (F0, or a plunge without F) or that
// do not fit the F word. The drilling plunge feed is the Z feed.
inline constexpr const char* Feedrate = " Feedrate < 1";
inline constexpr const char* ZFeed = " Z Feed < 1";
inline constexpr const char* FineFeed = " Fine Feed < 1";
inline constexpr const char* FeedrateHigh = " Feedrate too large";
inline constexpr const char* ZFeedHigh = " Z Feed too large";
inline constexpr const char* FineFeedHigh = " Fine Feed too large";
// The hole mode is not one of the kind's own cycles (a fresh tapping record
// holds 0, a drilling code).
inline constexpr const char* HoleMode = " Hole Mode";
inline constexpr const char* HoleCount = " Hole Counts exceed limit";
inline constexpr const char* TooFewPoints = " Too few contour points";
inline constexpr const char* NotClosed = " Contour is not closed";
inline constexpr const char* SelfCrossing = " Self-crossing contour";
inline constexpr const char* MinRadiusAt = " Tool > Cntr MinRadius #";
inline constexpr const char* OuterContour = " Outer Contour:";
inline constexpr const char* InnerContour = " Inner Contour:";
inline constexpr const char* CntrCrossed = " In-Out Cntr Crossed At:";
inline constexpr const char* PathCrossed = " In-Out Path Crossed At:";
inline constexpr const char* InnerP = "Inner:P";
inline constexpr const char* OuterP = "Outer:P";
inline constexpr const char* GenerateError = " Generate Path Error";
// Followed by a point number: a point whose position or radius is not a
// number or lies beyond the record range (±99999.999).
inline constexpr const char* PointRange = " Point out of range #";
// Followed by the word's letter: the program would carry a value that is
// not finite or wider than the controller reads (±99999.999 mm, ±9999.9999 in).
inline constexpr const char* WordRange = " NC word out of range: ";
// The export ran out of memory: nothing is written.
inline constexpr const char* OutOfMemory = " Out of memory";
inline constexpr const char* SlotAt = " ToolR > Cntr Slot At:";
inline constexpr const char* SlotPoint = "   (P%1)";
} // namespace msg

// Source texts of the hint lines: the line under a message that says what
// would pass. Three leading blanks indent it under its message; %1 and %2
// are numbers with the unit's decimals.
namespace hint {
inline constexpr const char* AtMost = "   largest: %1";
inline constexpr const char* AtLeast = "   smallest: %1";
inline constexpr const char* AtLeastOrZero = "   smallest: %1, or 0";
inline constexpr const char* Range = "   allowed: %1 to %2";
inline constexpr const char* SizeForTool = "   smallest for this tool: %1";
inline constexpr const char* SizeOrTool = "   smallest for this tool: %1; largest tool radius: %2";
inline constexpr const char* OneCorner = "   Fillet or Chamfer: 0";
inline constexpr const char* FineWidth = "   largest Fine Width: %1";
inline constexpr const char* Holes = "   at most %1 holes, now %2";
} // namespace hint

// How a valid object's program is handed back: as text items (a header
// item, one item per block, the end item), as one text (those items joined
// by '\n'), which the schedule export writes without a string per block,
// or not at all (kNone: a check that writes nothing formats nothing; every
// message and exitZ are the same).
enum class ProgramForm { kLines, kText, kNone };

struct CheckResult {
    std::vector<std::string> messages; // errors, or (hasErrors false) warnings
    // One entry per message: the hint line shown under it (the allowed range
    // or the value that would pass, computed by the rule that refused it), or
    // empty. A message that only says a value must be above 0 has none.
    std::vector<std::string> hints;
    bool hasErrors = false;
    double pathEstimate = 0;          // 0 for the kinds without an estimate
    std::vector<std::string> ncLines; // the object's program (kLines); empty with errors
    std::string ncText;               // the object's program (kText); empty with errors
    std::optional<double> exitZ;      // the height the program leaves the tool at
};

// Checks object (kind, objNo) whose record is `rec` (already sanitised; the
// workspace's own record or a copy of it). Point lists and texts come from
// `side`; for Polygon Island the outline lists of the object are rebuilt in
// `side` when its parameters pass. A kind that is not a machining kind, an
// object number outside 1..4 or a null record gives an empty, valid result.
// A fault thrown by a generator is reported as " Generate Path Error".
// `enterZ` is the height the tool stands at when the program begins (in a
// schedule, the exitZ of the object before; none when unknown): a program
// that would descend below it first moves over to its own start (enterFrom).
CheckResult checkObject(InsKind kind, int objNo, const void* rec, const Workspace& ws,
                        SideData& side, CheckMode mode, MsgLookup tr = nullptr,
                        std::optional<double> enterZ = std::nullopt,
                        ProgramForm form = ProgramForm::kLines);

// The same on the workspace's record of (kind, objNo).
CheckResult checkObject(InsKind kind, int objNo, const Workspace& ws, SideData& side,
                        CheckMode mode, MsgLookup tr = nullptr,
                        std::optional<double> enterZ = std::nullopt,
                        ProgramForm form = ProgramForm::kLines);

// The path-count estimate of a face, pocket, island or side record (0 for the
// other kinds). Contour kinds read their point lists from `side`.
double estimatePaths(InsKind kind, int objNo, const void* rec, const Workspace& ws,
                     const SideData& side);

// The "(minOutWidth:" number: the smallest boundary with the decimals of the
// unit, rounded up at the last decimal so that the value shown always fits,
// trailing zeros dropped (58.5, 22, 45.1235).
std::string formatMinOuter(double v, bool inch);

// The number nearest to `bound` on the passing side (dir +1: at or above,
// -1: at or below) that can be typed with the unit's decimals and that
// `passes` accepts as it is read back; none when a few steps of the last
// decimal find none. A strict limit (F < 7) gives the last value before it.
std::optional<double> passingValue(double bound, int dir, bool inch,
                                   const std::function<bool(double)>& passes);

// A limit as the operator types it: the unit's decimals, trailing zeros
// dropped (12.5, 10, -360, 0.0005). Empty for a value that is not finite.
std::string formatLimit(double v, bool inch);

// The lines a dialog shows: every line followed by its hint when the hint
// is not empty. `hints` pairs with `lines` by position; missing entries
// count as empty.
std::vector<std::string> withHints(const std::vector<std::string>& lines,
                                   const std::vector<std::string>& hints);

// Rebuilds the outline lists of a Polygon Island (the polygon and the
// boundary rectangle, in the object's own coordinates).
void buildPolygonIslandOutlines(const PDRec& r, PntList& polygon, PntList& rect);

// Pairs (inner point number, outer point number) of segments of two
// contours that meet, outer segment by outer segment.
std::vector<std::pair<std::int32_t, std::int32_t>> contourCrossPairs(const PntList& inner,
                                                                     const PntList& outer);

} // namespace pralvex
