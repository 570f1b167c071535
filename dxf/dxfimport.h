#pragma once
// Contours from drawings. A DXF drawing's model space is read (LINE, ARC,
// CIRCLE, LWPOLYLINE and POLYLINE with bulges), converted to the station's
// unit and chained end to end into outlines. An outline's point list is made
// exactly as the contour editor makes one by hand: Abs-Cartesian points, a
// line or an arc of its radius and direction ending at each point, an arc
// never wider than a half circle (the kernel reads every arc as the short
// one through its ends), nothing approximated by chords.
//
// What cannot become a contour is reported, not guessed: entities of other
// kinds by name and count, an outline that does not close with the position
// of its gap, an outline longer than a list holds with its point count, a
// file that is no drawing. Message texts are English source texts; the window
// looks each one up in its translation before it fills in the numbers.

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "model/cntrpnt.h"
#include "nc/validate.h"
#include "path/tolerance.h"

namespace pralvex {

// Why a model-space entity was not read.
enum class DxfSkip : std::int32_t {
    Kind,       // an entity kind the station does not convert (SPLINE, ELLIPSE, TEXT, ...)
    OutOfPlane, // not in the XY plane (a tilted arc, a 3D polyline or mesh)
    SplineFit,  // a polyline fitted to a spline: its vertices are control points
    BadNumber,  // a coordinate that is not a finite number
};

struct DxfCount {
    std::string entity; // the DXF name: "SPLINE", "ARC", ...
    DxfSkip why = DxfSkip::Kind;
    int count = 0;
};

// One entity of the drawing as a piece of an outline, in the station's unit.
// `points` starts with an Init point; each further point ends a line or an
// arc. A piece that cannot be converted (a SPLINE or an ELLIPSE) still takes
// its place in the chain by its ends; its points are then a straight-line
// trace through it, for drawing only.
struct DxfPiece {
    std::string entity;
    bool convertible = true;
    bool closed = false; // a circle, a closed polyline: an outline by itself
    PntList points;
};

// An end of an open outline that meets no other end, and the nearest other
// such end in the drawing (`hasPartner` false when there is none).
struct DxfGap {
    double x = 0, y = 0;
    bool hasPartner = false;
    double toX = 0, toY = 0, length = 0;
};

// An end of an open outline where three or more ends meet: which way the
// contour goes on is not clear.
struct DxfBranch {
    double x = 0, y = 0;
    int ends = 0;
};

// A chain of pieces, end to end.
struct DxfOutline {
    bool closed = false;
    // The chain as a point list; a closed outline ends exactly on its first
    // point.
    PntList points;
    // Point ranges [first, last] of `points` traced through pieces that
    // cannot be converted.
    std::vector<std::pair<int, int>> traced;
    std::vector<DxfCount> notConvertible; // those pieces by entity name
    std::vector<DxfGap> gaps;             // an open outline's loose ends
    std::vector<DxfBranch> branches;      // an open outline's ends at a fork

    bool convertible() const { return notConvertible.empty(); }
};

enum class DxfStatus : std::int32_t {
    Read,
    CannotOpen,  // the file cannot be opened or read (`error` says why)
    NotADrawing, // no section of a DXF drawing in it
    Damaged,     // it announces more (vertices, knots) than it holds
    UnknownUnit, // $INSUNITS names a unit the station does not convert
};

struct DxfDrawing {
    DxfStatus status = DxfStatus::Read;
    std::error_code error;
    int insUnits = 0;         // $INSUNITS as read; 0 when the drawing states none
    bool unitStated = false;  // a known unit: the numbers were converted
    double scale = 1;         // drawing unit -> station unit
    bool stationInch = false; // the unit the outlines are in
    std::vector<DxfOutline> outlines;
    // Model-space entities that were not read, by name and reason (those
    // that stand on an outline included).
    std::vector<DxfCount> notRead;
    int duplicates = 0; // entities left out because another one lies exactly on them
};

// Reads `file` for a station working in inch (`stationInch`) or mm. A
// drawing without a unit is taken in the station's unit. Entities inside
// block definitions and in paper space are not part of the part.
DxfDrawing readDxf(const std::filesystem::path& file, bool stationInch);

// Chains pieces (station unit) into outlines with the chain tolerance of
// the unit (chainTolerance, path/tolerance.h): closed pieces stand alone;
// open pieces are joined where exactly two ends meet. A piece lying exactly
// on another one (drawn twice) is left out and counted in `duplicates`; a
// line shorter than the tolerance is left out as well. Outlines keep the
// order of their first piece.
std::vector<DxfOutline> chainPieces(std::vector<DxfPiece> pieces, bool inch, int* duplicates);

// The unit of an $INSUNITS code: its name (a source text) and its length in
// mm; nullptr and 0 for a code the station does not convert. Code 0 (no
// unit) gives nullptr and 0 as well.
struct DxfUnit {
    const char* name = nullptr;
    double mm = 0;
};
DxfUnit dxfUnit(int insUnits);

// Whether an outline may become a list, in the order it is judged.
enum class OutlineFault : std::int32_t {
    None,
    NotConvertible, // a piece of it cannot be converted
    Open,           // not closed (never for an open-allowed list)
    TooManyPoints,  // more points than a list holds
};
// `openAllowed` for a list that need not close (Contour Engraving).
OutlineFault outlineFault(const DxfOutline& o, bool openAllowed);

// The message lines that refuse an outline (none when it is accepted).
std::vector<std::string> outlineRefusal(const DxfOutline& o, bool openAllowed, bool inch,
                                        MsgLookup tr = nullptr);

// The message line of a drawing that cannot give a contour: not read (named
// by `fileName`), or read without any outline. Empty when it has outlines.
std::string drawingRefusal(const DxfDrawing& d, const std::string& fileName,
                           MsgLookup tr = nullptr);

// A line for each entry: "   SPLINE: 2", "   ARC not in the XY plane: 1".
std::vector<std::string> countLines(const std::vector<DxfCount>& counts, MsgLookup tr = nullptr);

// The line naming the drawing's unit: converted, taken as the station's
// unit, or already the station's.
std::string unitLine(const DxfDrawing& d, MsgLookup tr = nullptr);

// Fills %1, %2 ... of `text` with `args` in one pass (an argument that
// itself holds "%2" stays as it is).
std::string fillArgs(const std::string& text, const std::vector<std::string>& args);

// Source texts of every message, for the window's translation.
namespace dxfmsg {
inline constexpr const char* CannotOpen = "The file %1 cannot be read.";
inline constexpr const char* NotADrawing = "The file %1 is not a DXF drawing.";
inline constexpr const char* Damaged =
    "The file %1 is damaged: it announces more points than it holds.";
inline constexpr const char* UnknownUnit =
    "The drawing's unit (code %1) is not one the station converts.";
inline constexpr const char* NoOutline =
    "The drawing holds no line, arc, circle or polyline in its model space.";
inline constexpr const char* NotConvertible =
    "The contour holds entities that cannot be converted:";
inline constexpr const char* Gap =
    "The contour is not closed: a gap of %1 between (%2, %3) and (%4, %5).";
inline constexpr const char* LooseEnd = "The contour is not closed: it ends at (%1, %2).";
inline constexpr const char* Branch =
    "The contour is not closed: %1 ends meet at (%2, %3), the way on is not clear.";
inline constexpr const char* TooManyPoints = "The contour has %1 points; a list holds at most %2.";
inline constexpr const char* SkipKind = "   %1: %2";
inline constexpr const char* SkipOutOfPlane = "   %1 not in the XY plane: %2";
inline constexpr const char* SkipSplineFit = "   %1 fitted to a spline: %2";
inline constexpr const char* SkipBadNumber = "   %1 with a coordinate that is no number: %2";
inline constexpr const char* UnitNone = "The drawing states no unit; its numbers are taken as %1.";
inline constexpr const char* UnitConverted = "The drawing is in %1, converted to %2.";
inline constexpr const char* UnitSame = "The drawing is in %1.";
inline constexpr const char* NotRead = "Not read:";
inline constexpr const char* Duplicates = "%1 entities drawn twice were read once.";
// Unit names.
inline constexpr const char* Inch = "inch";
inline constexpr const char* Foot = "foot";
inline constexpr const char* Mm = "mm";
inline constexpr const char* Cm = "cm";
inline constexpr const char* Dm = "dm";
inline constexpr const char* M = "m";

inline constexpr const char* kAll[] = {
    CannotOpen,
    NotADrawing,
    Damaged,
    UnknownUnit,
    NoOutline,
    NotConvertible,
    Gap,
    LooseEnd,
    Branch,
    TooManyPoints,
    SkipKind,
    SkipOutOfPlane,
    SkipSplineFit,
    SkipBadNumber,
    UnitNone,
    UnitConverted,
    UnitSame,
    NotRead,
    Duplicates,
    Inch,
    Foot,
    Mm,
    Cm,
    Dm,
    M,
};
} // namespace dxfmsg

} // namespace pralvex
