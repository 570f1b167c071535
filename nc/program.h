#pragma once
// The complete G-code of one machining object: header (absolute
// programming, feed mode, tool change, spindle), the blocks of its tool path
// and the spindle stop / program end.

#include <cstdint>
#include <string>
#include <vector>

#include "model/kinds.h"
#include "model/workspace.h"
#include "path/pathjob.h"

namespace pralvex {

struct ToolCall {
    std::int32_t tool = 0; // ToolNumber
    std::int32_t rpm = 0;  // SpindleRPM
    std::int32_t dir = 0;  // SpindleDir: 0 clockwise (M3), 1 counter-clockwise (M4)
};

// The tool call of a machining record of `kind` (1..25); zero for kind 0,
// unknown kinds or a null record. A tapping kind's direction follows its
// cycle (left-hand modes counter-clockwise, right-hand modes clockwise), not
// SpindleDir.
ToolCall toolCallOf(InsKind kind, const void* rec);

// "G90 \nG94 \nM6,H<tool> \nS<rpm> \nM166\nT<tool> \nD<tool> \nH<tool> \nM<dir+3>\n".
// Tool and speed are printed like "%g" (six significant digits).
std::string millingHeader(const ToolCall& tc);
// As millingHeader with "G98 " after "G90 " and G94 (per minute: drilling)
// or G95 (per revolution: tapping).
std::string holeHeader(const ToolCall& tc, bool perMinute);
// The header a kind gets: drilling kinds holeHeader per minute, tapping
// kinds per revolution, every other kind millingHeader.
std::string headerFor(InsKind kind, const ToolCall& tc);
// "M05" inside a schedule export (the export writes the file end), otherwise
// "\nM05 \nM30".
std::string programEnd(bool schedule);

// A job for (kind, objNo) with the record and the object's side data set:
// the point list of the list kinds (Irregular holes: the tapping list for a
// tapping HoleMode, the drilling list otherwise), the inner list of a Contour
// Island, the outline lists of a Polygon Island, the text of Text Engraving.
PathJob makeObjectJob(InsKind kind, int objNo, const Workspace& ws, const SideData& sd);

// Header item, one item per block line, end item. Used by the pages that
// generate with their own job and print only a path without problems.
std::vector<std::string> assembleProgram(InsKind kind, const ToolCall& tc, const Path& path,
                                         bool inch, bool schedule);
// The same program as one text item: the items of assembleProgram joined by
// line breaks ('\n'), so that the file bytes are the same either way. A
// large program is one buffer rather than a string per block.
std::string assembleProgramText(InsKind kind, const ToolCall& tc, const Path& path, bool inch,
                                bool schedule);

// The program of object (kind, objNo) as text items (an item may hold line
// breaks; the export writes a line break after each). The record is used as
// it stands: sanitising and validation are the caller's business. A kind or
// object number that names no machining object gives an empty list.
std::vector<std::string> buildObjectProgram(InsKind kind, int objNo, const Workspace& ws,
                                            const SideData& sd, bool schedule);

} // namespace pralvex
