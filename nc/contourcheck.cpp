#include "nc/contourcheck.h"

#include <cmath>
#include <type_traits>

#include "model/recordaccess.h"
#include "path/tolerance.h"

namespace pralvex {

namespace {

std::string tr1(MsgLookup tr, const char* s) {
    return tr ? tr(s) : std::string(s);
}

// The record of a contour kind with its placement taken out. The four
// records share the placement fields at the same offsets.
template <class R> R unplaced(const R& rec) {
    R r = rec;
    r.CenterX = 0;
    r.CenterY = 0;
    r.StartZ = 0;
    r.Rotate = 0;
    return r;
}

// Both steps of the shared check on the unplaced record, the first depth
// level only, then the editor's messages and marks.
template <class R>
void checkKind(ContourCheckResult& res, InsKind kind, const R& rec, const PntList& list,
               const PntList& outer, const PntList& inner, const Workspace& ws, MsgLookup tr) {
    const R r = unplaced(rec);
    bool sideFlag = false;
    if constexpr (std::is_same_v<R, CSRec>) sideFlag = r.mfg.SideMode == 1;
    const bool island = kind == kContourIsland;
    const PntList& only = island ? outer : list;
    ContourListsResult c = checkContourLists(kind, only, inner, res.toolR, sideFlag);
    reportContourFaults(res.messages, c, ContourReportStyle::Editor, tr);
    if (!c.listsUsable()) {
        res.hasErrors = true;
        return;
    }
    PathJob job(ws, kind, &r);
    job.points = &only;
    if (island) job.innerPoints = &inner;
    generateContourPath(c, job, ws, ContourPass::FirstLevel);
    res.pathMade = c.generated;
    res.chkPath = std::move(c.path);
    reportContourFaults(res.messages, c, ContourReportStyle::Editor, tr);
    if (!c.pathUsable()) {
        res.hasErrors = true;
        return;
    }
    reportContourSlots(res.messages, c, ContourReportStyle::Editor, tr);
    markSegments(res.markPnts, inner, c.innerSlotPoints);
    markSegments(res.markPnts, only, c.slotPoints);
}

// The tool number field of the four contour records.
template <class R> std::int32_t& toolNumberOf(R& r) {
    if constexpr (std::is_same_v<R, CCRec>)
        return r.ToolNumber;
    else
        return r.mfg.ToolNumber;
}

template <class R>
void checkContourRecord(ContourCheckResult& res, InsKind kind, const R& given, const PntList& list,
                        const PntList& outer, const PntList& inner, const Workspace& ws,
                        double editorToolR, MsgLookup tr) {
    R rec = given;
    const std::int32_t toolNo = toolNumberOf(rec);
    res.toolR = toolNo != 0 ? ws.toolRadius(toolNo) : editorToolR;
    // A radius within the tolerance of zero is no tool at all.
    if (!(res.toolR >= kTol)) {
        res.messages.push_back(tr1(tr, msg::ToolRadius));
        res.hasErrors = true;
        return;
    }
    // Without a tool number the generators, which look the radius up by
    // ToolNumber, must still see the editor's radius: check a copy of the
    // record that names tool 1 of a copy of the tool table holding it.
    if (toolNo == 0) {
        Workspace local = ws;
        // A radius no tool table entry can hold gives no tool (radius 0).
        const double fixed = std::round(res.toolR * (ws.isInch() ? 10000.0 : 1000.0));
        local.toolRadii[0] = std::fabs(fixed) < 2147483647.0 ? static_cast<std::int32_t>(fixed) : 0;
        toolNumberOf(rec) = 1;
        checkKind(res, kind, rec, list, outer, inner, local, tr);
        return;
    }
    checkKind(res, kind, rec, list, outer, inner, ws, tr);
}

} // namespace

ContourCheckResult runContourCheck(InsKind kind, const void* rec, const PntList& list,
                                   const PntList& outer, const PntList& inner, const Workspace& ws,
                                   double editorToolR, MsgLookup tr) {
    ContourCheckResult res;
    if (rec == nullptr) return res;
    if (!isMachiningKind(kind)) return res;
    visitMachiningRecord(kind, rec, [&](const auto& r) {
        using R = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<R, CPRec> || std::is_same_v<R, CDRec> ||
                      std::is_same_v<R, CSRec> || std::is_same_v<R, CCRec>)
            checkContourRecord(res, kind, r, list, outer, inner, ws, editorToolR, tr);
    });
    return res;
}

} // namespace pralvex
