#pragma once
// Reads a program exactly as the station writes it (the bytes of the .CNC
// file, not the path it was printed from), so that a verification checks the
// block writer and the program frame as well as the generators. Every move
// the program makes is listed in order, canned cycles expanded into their
// rapid, feed and retract moves, with the source line of each.
//
// The dialect: G00 G01 G02 G03 (arcs by R, or by I J [K] with or without an
// end point: without one a whole circle), the cycles G73 G74 G81 G82 G83 G84
// with Z R [P] [Q] K0 and the hole lines "x.. Y.." that run them, G80, G90,
// G94 / G95, G98 / G99, G17, G20 / G21, G49 / G53 Z / G43, M3 M4 M5 M05,
// M7 M8 M9, M30 / M2, "M6,Hn", M166, S T D H F, comments ";..." and
// "(...)", and the separators ";// Obj-N starts from this line". A word it
// does not know, or a known word where it makes no sense, stops the reading
// with the line and the reason: an unknown word is never skipped.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pralvex::verify {

enum class MoveKind : std::uint8_t {
    Rapid,  // G00, the machine-Z retract, the rapid legs of a cycle
    Feed,   // G01 and the feed legs of a cycle
    ArcCW,  // G02
    ArcCCW, // G03
};

struct NcMove {
    MoveKind kind = MoveKind::Rapid;
    double x0 = 0, y0 = 0, z0 = 0; // start (x0, y0 equal the end when the start was not known)
    double x1 = 0, y1 = 0, z1 = 0; // end
    double cx = 0, cy = 0;         // arc centre
    bool fullCircle = false;       // a whole circle (start == end)
    bool machineZ = false;         // the retract to the machine's Z limit
    bool inCycle = false;          // a leg of a drilling or tapping cycle
    bool xyKnown = true;           // false for a Z move before the program's first X Y: where
                                   // it happens is not known, it is neither cut nor checked
    double feed = 0;               // F: per minute, or per revolution when perRev
    bool perRev = false;           // G95
    double rpm = 0;                // S in force
    double dwell = 0;              // seconds spent at the end of the move (P of a cycle)
    int tool = 0;                  // T in force
    int line = 0;                  // 1-based line of the program text
    int object = 0;                // index into NcProgram::objects
};

// One object of the program: a schedule export separates them by
// ";// Obj-N starts from this line"; a program of one object has one entry
// with position 0.
struct NcObject {
    int position = 0;          // schedule position N of the separator, 0 without one
    int line = 0;              // line of the separator (1 without one)
    std::size_t firstMove = 0; // moves [firstMove, endMove)
    std::size_t endMove = 0;
};

struct NcProgram {
    std::vector<NcMove> moves;
    std::vector<NcObject> objects;
    int lineCount = 0;
    bool ended = false; // M30 or M2 was read
};

struct ReadError {
    int line = 0;        // 1-based
    std::string text;    // the line as read (without its line break)
    std::string message; // what is wrong
};

struct ReadOptions {
    // Lengths are returned in this unit; G20 / G21 in the program switch what
    // its numbers mean (the station writes neither: numbers are in the unit
    // of the station).
    bool inch = false;
    // Program Z of the machine's Z limit (G53 Z0): where the machine-Z
    // retract takes the tool. Only the time estimate depends on it; it is
    // above any workpiece. In the returned unit.
    double machineZ = 100.0;
};

struct ReadResult {
    NcProgram program;
    std::optional<ReadError> error;
    bool ok() const { return !error.has_value(); }
};

// Reads the whole text (CR LF or LF line ends). On an error the program holds
// what was read before the failing line.
ReadResult readProgram(std::string_view text, const ReadOptions& opt = {});

} // namespace pralvex::verify
