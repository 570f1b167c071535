/*
 * Turns a contour's point lists into facts first and into messages afterwards. checkContourLists
 * analyses the lists and records each contour's faults. generateContourPath runs the generator
 * only when those lists are usable, and keeps its fault or status, the island's crossing wall
 * paths and the slot points. The two report functions format the same result in the validation's
 * or the editor's style, through the optional lookup. markSegments picks out the point pairs of
 * the slot segments for marking.
 */
#include "nc/contourlists.h"

#include "model/numfmt.h"
#include "model/sidebyside.h"
#include "path/generators.h"
#include "path/geometry.h"

namespace pralvex {

namespace {

// Without a lookup the source text itself is the message.
std::string text(MsgLookup tr, const char* source) {
    return tr ? tr(source) : std::string(source);
}

// "(Inner:P3)" or "(Inner:P3, Outer:P7)".
std::string pointLine(MsgLookup tr, std::int32_t inner) {
    // The number goes straight after the looked-up prefix, then the closing parenthesis, as in
    // "(Inner:P3)".
    std::string s = "(" + text(tr, msg::InnerP);
    appendInt(s, inner);
    s += ')';
    return s;
}
std::string pairLine(MsgLookup tr, std::int32_t inner, std::int32_t outer) {
    // Both numbers come after their own prefix, joined by ", ", as in "(Inner:P3, Outer:P7)".
    std::string s = "(" + text(tr, msg::InnerP);
    appendInt(s, inner);
    s += ", ";
    s += text(tr, msg::OuterP);
    appendInt(s, outer);
    s += ')';
    return s;
}

// A slot point line: "   (P%1)" in the validation's list, "(P%1)" in the
// editor's.
std::string slotLine(MsgLookup tr, const char* source, std::int32_t p) {
    std::string s = text(tr, source);
    std::string num;
    appendInt(num, p);
    // Only the first "%1" is replaced; a looked-up text without one comes back without the number.
    const auto at = s.find("%1");
    if (at != std::string::npos) s.replace(at, 2, num);
    return s;
}

// The fault of one contour, or none when it is usable.
bool contourFault(ContourListFault& f, ContourRole role, const PntList& l, const CntrAnalysis& a,
                  bool withSmallRadius) {
    // The role is set even when there is no fault; the caller drops `f` when this returns false.
    f.role = role;
    f.tooFew = l.size() < 3;
    f.notClosed = !a.closed;
    f.selfCrossing = a.selfCrossing;
    // Without withSmallRadius the list stays empty, so tight arcs are never a fault of an island's
    // inner contour.
    if (withSmallRadius) f.smallRadiusPoints = a.smallRadiusPoints;
    return f.tooFew || f.notClosed || f.selfCrossing || !f.smallRadiusPoints.empty();
}

// The editor's blocks are set apart by an empty line.
void blockBreak(std::vector<std::string>& messages, ContourReportStyle style) {
    // Only the editor style separates blocks, and never before the first, so an empty list gets no
    // leading blank line.
    if (style == ContourReportStyle::Editor && !messages.empty()) messages.emplace_back();
}

void reportListFault(std::vector<std::string>& messages, const ContourListFault& f,
                     ContourReportStyle style, MsgLookup tr) {
    blockBreak(messages, style);
    // A Single contour gets no heading, only its fault lines.
    if (f.role == ContourRole::Inner) messages.push_back(text(tr, msg::InnerContour));
    if (f.role == ContourRole::Outer) messages.push_back(text(tr, msg::OuterContour));
    if (f.tooFew) messages.push_back(text(tr, msg::TooFewPoints));
    if (f.notClosed) messages.push_back(text(tr, msg::NotClosed));
    if (f.selfCrossing) messages.push_back(text(tr, msg::SelfCrossing));
    for (std::int32_t k : f.smallRadiusPoints) {
        std::string s = text(tr, msg::MinRadiusAt);
        appendInt(s, k);
        messages.push_back(std::move(s));
    }
}

void reportPairs(std::vector<std::string>& messages, const SegmentPairs& pairs, const char* heading,
                 ContourReportStyle style, MsgLookup tr) {
    blockBreak(messages, style);
    messages.push_back(text(tr, heading));
    for (const auto& [i, o] : pairs)
        messages.push_back(pairLine(tr, i, o));
}

// None gives nullptr, so reportContourFaults adds no line for a path without a fault.
const char* pathFaultMessage(ContourPathFault f) {
    switch (f) {
    case ContourPathFault::PathCount:
        return msg::PathCount;
    case ContourPathFault::GenerateError:
        return msg::GenerateError;
    case ContourPathFault::NoFineSpace:
        return msg::NoFineSpace;
    case ContourPathFault::None:
        break;
    }
    return nullptr;
}

// The validation's slot block: under an island, the contour's heading on a
// line of its own first.
void validationSlots(std::vector<std::string>& messages, ContourRole role,
                     const std::vector<std::int32_t>& points, MsgLookup tr) {
    // Nothing is written for no points, not even the contour's heading.
    if (points.empty()) return;
    // The line break sits inside the heading's own string, so the validation list gains no empty
    // entries.
    if (role != ContourRole::Single)
        messages.push_back(
            '\n' + text(tr, role == ContourRole::Inner ? msg::InnerContour : msg::OuterContour));
    messages.push_back(text(tr, msg::SlotAt));
    for (std::int32_t p : points)
        messages.push_back(slotLine(tr, msg::SlotPoint, p));
}

} // namespace

ContourListsResult checkContourLists(InsKind kind, const PntList& list, const PntList& inner,
                                     double toolR, bool sideFlag) {
    ContourListsResult c;
    c.kind = kind;
    switch (kind) {
    case kContourPocket:
    case kContourSide: {
        // The direction is kept because generateContourPath passes it to the generator.
        const CntrAnalysis a = analyseContour(list, kind, sideFlag, toolR);
        c.counterClockwise = a.counterClockwise;
        ContourListFault f;
        if (contourFault(f, ContourRole::Single, list, a, true)) c.faults.push_back(std::move(f));
        break;
    }
    case kContourIsland: {
        CntrAnalysis ai, ao;
        // Each lambda writes only its own analysis; the first argument depends on the two lists'
        // combined point count.
        runSideBySide(
            inner.size() + list.size() >= kSideBySidePoints,
            [&] { ai = analyseContour(inner, kContourIsland, false, toolR); },
            [&] { ao = analyseContour(list, kContourIsland, false, toolR); });
        ContourListFault fi, fo;
        if (contourFault(fi, ContourRole::Inner, inner, ai, false))
            c.faults.push_back(std::move(fi));
        // The outer contour is checked for arcs tighter than the tool; the inner one was not.
        if (contourFault(fo, ContourRole::Outer, list, ao, true)) c.faults.push_back(std::move(fo));
        // Crossing contours are named by their segments; only contours that
        // do not meet can have the inner one lying (partly) outside.
        c.crossPairs = contourCrossPairs(inner, list);
        // Outside points are only looked for when no segments meet, so the two findings never both
        // appear.
        if (c.crossPairs.empty()) c.outsidePoints = pointsOutside(list, inner);
        break;
    }
    case kContourEngraving:
        // The tool follows the points as drawn: an open or crossing line is
        // a drawing like any other, two points are enough.
        if (list.size() < 2) {
            // The role stays Single, so the report shows no contour heading.
            ContourListFault f;
            f.tooFew = true;
            c.faults.push_back(std::move(f));
        }
        break;
    default:
        break;
    }
    return c;
}

void generateContourPath(ContourListsResult& c, PathJob& job, const Workspace& ws,
                         ContourPass pass) {
    // With unusable lists `generated` stays false, and reportContourFaults reports the list faults
    // instead.
    if (!c.listsUsable()) return;
    const InsKind kind = c.kind;
    // Set before the try, so a generator that throws still counts as having run.
    c.generated = true;
    try {
        // On the first level, a pocket and a side use their own generators. An island passes the
        // level choice to generatePath. A whole-program pocket or side, and an engraving, pass the
        // direction instead.
        if (pass == ContourPass::FirstLevel && kind == kContourPocket)
            c.path = genContourPocket(job, ws, c.counterClockwise, true);
        else if (pass == ContourPass::FirstLevel && kind == kContourSide)
            c.path = genContourSide(job, ws, c.counterClockwise, true);
        else if (kind == kContourIsland)
            c.path = generatePath(job, ws, pass == ContourPass::FirstLevel);
        else
            c.path = generatePath(job, ws, c.counterClockwise);
    } catch (const PathLimitExceeded&) {
        // Too long is the operator's to mend, like an estimate over the
        // limit; crossings found on the way are not the reason.
        c.path = Path{};
        // Returning here skips the crossings, the status and the slots; this fault alone is
        // reported.
        c.pathFault = ContourPathFault::PathCount;
        return;
    } catch (...) {
        // Other throws clear the path, but the crossings and slot points of `job` are still copied
        // below.
        c.path.clear();
        c.pathFault = ContourPathFault::GenerateError;
    }
    if (kind == kContourIsland) c.pathCrossPairs = job.crossPairs;
    // An engraving's generator reports no status: only a fault stops it.
    if (c.pathFault == ContourPathFault::None && kind != kContourEngraving) {
        // Only when no throw was caught: status 1 is GenerateError and any other nonzero status is
        // NoFineSpace.
        if (job.status == 1)
            c.pathFault = ContourPathFault::GenerateError;
        else if (job.status != 0)
            c.pathFault = ContourPathFault::NoFineSpace;
    }
    // Slots are looked for along a wall the tool follows on both sides of
    // a narrow gap; an engraving runs on its line and has none.
    if (kind != kContourEngraving) c.slotPoints = job.slotPoints;
    if (kind == kContourIsland) c.innerSlotPoints = job.innerSlotPoints;
}

void reportContourFaults(std::vector<std::string>& messages, const ContourListsResult& c,
                         ContourReportStyle style, MsgLookup tr) {
    // Once a path was generated, only its faults are reported, and crossing wall paths take the
    // place of the fault message.
    if (c.generated) {
        if (!c.pathCrossPairs.empty())
            reportPairs(messages, c.pathCrossPairs, msg::PathCrossed, style, tr);
        else if (const char* m = pathFaultMessage(c.pathFault))
            messages.push_back(text(tr, m));
        return;
    }
    for (const ContourListFault& f : c.faults)
        reportListFault(messages, f, style, tr);
    // Meeting segments and outside points share the CntrCrossed heading; the former are listed as
    // pairs, the latter as single inner points.
    if (!c.crossPairs.empty()) {
        reportPairs(messages, c.crossPairs, msg::CntrCrossed, style, tr);
    } else if (!c.outsidePoints.empty()) {
        blockBreak(messages, style);
        messages.push_back(text(tr, msg::CntrCrossed));
        for (std::int32_t k : c.outsidePoints)
            messages.push_back(pointLine(tr, k));
    }
}

void reportContourSlots(std::vector<std::string>& messages, const ContourListsResult& c,
                        ContourReportStyle style, MsgLookup tr) {
    const bool island = c.kind == kContourIsland;
    // In validation style the inner block comes first, and each block is skipped when it has no
    // points.
    if (style == ContourReportStyle::Validation) {
        validationSlots(messages, ContourRole::Inner, c.innerSlotPoints, tr);
        validationSlots(messages, island ? ContourRole::Outer : ContourRole::Single, c.slotPoints,
                        tr);
        return;
    }
    // `which` is 1 for the inner contour and 2 for an island's outer one; 0 gives a single contour
    // no heading.
    if (!c.innerSlotPoints.empty()) reportSlotPoints(messages, 1, c.innerSlotPoints, tr);
    if (!c.slotPoints.empty()) reportSlotPoints(messages, island ? 2 : 0, c.slotPoints, tr);
}

void reportSlotPoints(std::vector<std::string>& messages, int which,
                      const std::vector<std::int32_t>& points, MsgLookup tr) {
    // The break and the heading come before the empty check, so a call with no points still writes
    // them.
    blockBreak(messages, ContourReportStyle::Editor);
    if (which == 1) messages.push_back(text(tr, msg::InnerContour));
    if (which == 2) messages.push_back(text(tr, msg::OuterContour));
    if (points.empty()) return;
    messages.push_back(text(tr, msg::SlotAt));
    for (std::int32_t p : points)
        messages.push_back(slotLine(tr, "(P%1)", p));
}

void markSegments(PntList& markPnts, const PntList& list, const std::vector<std::int32_t>& points) {
    for (std::int32_t k : points) {
        // Numbers outside 1 to size - 1 are skipped, since k needs a point before it; for k = 3
        // this appends list[2] and list[3].
        if (k < 1 || static_cast<std::size_t>(k) >= list.size()) continue;
        markPnts.push_back(list[static_cast<std::size_t>(k) - 1]);
        markPnts.push_back(list[static_cast<std::size_t>(k)]);
    }
}

} // namespace pralvex
