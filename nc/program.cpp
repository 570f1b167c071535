/*
 * Builds the G-code program of one machining object from its record and side data. makeObjectJob
 * attaches the record and the object's point lists, outlines or text to a PathJob, and
 * generatePath turns that job into a Path that the NC writer prints block by block. toolCallOf
 * reads the tool, speed and spindle direction from the record, and toolBlock turns them into the
 * header that headerFor picks by kind. assembleProgram and assembleProgramText wrap the same
 * blocks between that header and programEnd, as separate items or as one text, so both give the
 * same bytes once joined.
 */
#include "nc/program.h"

#include "model/numfmt.h"
#include "model/recordaccess.h"
#include "nc/ncwriter.h"
#include "path/generators.h"

namespace pralvex {

namespace {

template <class R> ToolCall callOf(const R& r) {
    // The tool fields sit in an mfg block on records that have one and on the record itself
    // otherwise; the requires test picks the branch at compile time, so each record type compiles
    // only its own.
    if constexpr (requires { r.mfg; })
        return {r.mfg.ToolNumber, r.mfg.SpindleRPM, r.mfg.SpindleDir};
    else
        return {r.ToolNumber, r.SpindleRPM, r.SpindleDir};
}

template <class R> ToolCall callOfKind(InsKind kind, const R& r) {
    ToolCall tc = callOf(r);
    // Only records with a HoleMode field can get the tapping override; all others keep the
    // direction callOf read.
    if constexpr (requires { r.HoleMode; }) {
        if (isTappingKind(kind)) {
            // A tap's spindle turns the way its thread runs: the left-hand cycle
            // (G74) needs the spindle counter-clockwise, the right-hand one (G84)
            // clockwise, whatever the record's SpindleDir holds (the tapping
            // table never shows it). A control refuses G74 under M3, and one that
            // accepted it would drive the tap the wrong way.
            const auto mode = r.HoleMode;
            if (mode == kTapSimpleL || mode == kTapPeckL) tc.dir = 1;
            if (mode == kTapSimpleR || mode == kTapPeckR) tc.dir = 0;
        }
    }
    return tc;
}

// "%1" = tool, "%2" = speed: both through a real in six significant digits.
std::string toolBlock(std::string_view feedModes, const ToolCall& tc) {
    const std::string tool = formatG(static_cast<double>(tc.tool));
    std::string h;
    h.reserve(80);
    h += "G90 \n";
    h += feedModes;
    h += "M6,H";
    h += tool;
    h += " \nS";
    h += formatG(static_cast<double>(tc.rpm));
    h += " \nM166";
    h += "\nT";
    h += tool;
    h += " \nD";
    h += tool;
    h += " \nH";
    h += tool;
    h += " \nM";
    // dir 0 prints M3 and dir 1 prints M4; widening to long long keeps dir + 3 from overflowing
    // the 32-bit field.
    appendInt(h, static_cast<long long>(tc.dir) + 3);
    h += '\n';
    return h;
}

} // namespace

ToolCall toolCallOf(InsKind kind, const void* rec) {
    // A null record or a kind that is not machining gives the all-zero ToolCall without visiting
    // the record.
    if (rec == nullptr || !isMachiningKind(kind)) return {};
    return visitMachiningRecord(kind, rec, [kind](const auto& r) { return callOfKind(kind, r); });
}

std::string millingHeader(const ToolCall& tc) {
    return toolBlock("G94 \n", tc);
}

std::string holeHeader(const ToolCall& tc, bool perMinute) {
    return toolBlock(perMinute ? "G98 \nG94 \n" : "G98 \nG95 \n", tc);
}

std::string headerFor(InsKind kind, const ToolCall& tc) {
    if (isDrillingKind(kind)) return holeHeader(tc, true);
    if (isTappingKind(kind)) return holeHeader(tc, false);
    return millingHeader(tc);
}

std::string programEnd(bool schedule) {
    return schedule ? "M05" : "\nM05 \nM30";
}

PathJob makeObjectJob(InsKind kind, int objNo, const Workspace& ws, const SideData& sd) {
    PathJob job(ws, kind, ws.record(kind, objNo));
    // Without a record, or for a kind that is not machining, the job carries no side data.
    if (job.params == nullptr || !isMachiningKind(kind)) return job;
    switch (kind) {
    case kIrregularDrilling:
    case kIrregularTapping: {
        // The list follows the cycle: a tapping mode taps the tapping list.
        const auto& r = job.rec<IDrRec>();
        // Modes above kHoleRetract are tapping modes, so such a record uses the tapping list even
        // when the kind is kIrregularDrilling.
        job.points =
            &sd.list(r.HoleMode > kHoleRetract ? kIrregularTapping : kIrregularDrilling, objNo);
        break;
    }
    case kContourIsland:
        job.points = &sd.list(kind, objNo);
        job.innerPoints = &sd.inner(objNo);
        break;
    case kPolygonIsland:
        // objNo counts from 1, so object n uses pdOutline[n - 1]; entry 0 holds the polygon
        // outline and entry 1 the rectangle.
        job.outlinePoly = &sd.pdOutline[objNo - 1][0];
        job.outlineRect = &sd.pdOutline[objNo - 1][1];
        break;
    case kTextEngraving:
        job.text = &sd.text(objNo);
        break;
    default:
        if (hasPointList(kind)) job.points = &sd.list(kind, objNo);
        break;
    }
    return job;
}

std::vector<std::string> assembleProgram(InsKind kind, const ToolCall& tc, const Path& path,
                                         bool inch, bool schedule) {
    NcText blocks;
    appendNcBlocks(path, inch, blocks);
    std::vector<std::string> items;
    // Two more than the blocks: the header item and the end item.
    items.reserve(blocks.size() + 2);
    items.push_back(headerFor(kind, tc));
    for (std::size_t i = 0; i < blocks.size(); ++i)
        items.emplace_back(blocks.line(i));
    items.push_back(programEnd(schedule));
    return items;
}

std::string assembleProgramText(InsKind kind, const ToolCall& tc, const Path& path, bool inch,
                                bool schedule) {
    std::string text = headerFor(kind, tc);
    // The header already ends in a line break; this one stands for the separator between joined
    // items, and appendNcLines ends every block with '\n', so programEnd follows the last block
    // exactly as the joined items would.
    text += '\n';
    appendNcLines(path, inch, text);
    text += programEnd(schedule);
    return text;
}

std::vector<std::string> buildObjectProgram(InsKind kind, int objNo, const Workspace& ws,
                                            const SideData& sd, bool schedule) {
    // Object numbers run from 1 to kObjectsPerKind; any other number, like a missing record below,
    // gives an empty program.
    if (!isMachiningKind(kind) || objNo < 1 || objNo > kObjectsPerKind) return {};
    PathJob job = makeObjectJob(kind, objNo, ws, sd);
    if (job.params == nullptr) return {};
    const Path path = generatePath(job, ws, false);
    return assembleProgram(kind, toolCallOf(kind, job.params), path, ws.unitInch != 0, schedule);
}

} // namespace pralvex
