#include "nc/contourcheck.h"

#include <cmath>
#include <cstring>

#include <type_traits>

#include "path/tolerance.h"

namespace pralvex {

namespace {

std::string tr1(MsgLookup tr, const char* s) { return tr ? tr(s) : std::string(s); }

// The record of a contour kind with its placement taken out. The four
// records share the placement fields at the same offsets.
template <class R>
R unplaced(const void* rec) {
    R r = *static_cast<const R*>(rec);
    r.CenterX = 0;
    r.CenterY = 0;
    r.StartZ = 0;
    r.Rotate = 0;
    return r;
}

// Both steps of the shared check on the unplaced record, the first depth
// level only, then the editor's messages and marks.
template <class R>
void checkKind(ContourCheckResult& res, InsKind kind, const void* rec, const PntList& list,
               const PntList& outer, const PntList& inner, const Workspace& ws, MsgLookup tr) {
    const R r = unplaced<R>(rec);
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

}  // namespace

ContourCheckResult runContourCheck(InsKind kind, const void* rec, const PntList& list,
                                   const PntList& outer, const PntList& inner,
                                   const Workspace& ws, double editorToolR, MsgLookup tr) {
    ContourCheckResult res;
    if (rec == nullptr) return res;
    std::int32_t toolNo = 0;
    switch (kind) {
    case kContourPocket: toolNo = static_cast<const CPRec*>(rec)->mfg.ToolNumber; break;
    case kContourIsland: toolNo = static_cast<const CDRec*>(rec)->mfg.ToolNumber; break;
    case kContourSide: toolNo = static_cast<const CSRec*>(rec)->mfg.ToolNumber; break;
    case kContourEngraving: toolNo = static_cast<const CCRec*>(rec)->ToolNumber; break;
    default: return res;
    }
    res.toolR = toolNo != 0 ? ws.toolRadius(toolNo) : editorToolR;
    // A radius within the tolerance of zero is no tool at all.
    if (!(res.toolR >= kTol)) {
        res.messages.push_back(tr1(tr, msg::ToolRadius));
        res.hasErrors = true;
        return res;
    }
    // Without a tool number the generators, which look the radius up by
    // ToolNumber, must still see the editor's radius: check a copy of the
    // record that names tool 1 of a copy of the tool table holding it.
    const Workspace* w = &ws;
    Workspace local;
    alignas(8) unsigned char recCopy[256];
    if (toolNo == 0) {
        local = ws;
        // A radius no tool table entry can hold gives no tool (radius 0).
        const double fixed = std::round(res.toolR * (ws.isInch() ? 10000.0 : 1000.0));
        local.toolRadii[0] = std::fabs(fixed) < 2147483647.0 ? static_cast<std::int32_t>(fixed) : 0;
        w = &local;
        std::memcpy(recCopy, rec, recordSize(kind));
        rec = recCopy;
        switch (kind) {
        case kContourPocket: reinterpret_cast<CPRec*>(recCopy)->mfg.ToolNumber = 1; break;
        case kContourIsland: reinterpret_cast<CDRec*>(recCopy)->mfg.ToolNumber = 1; break;
        case kContourSide: reinterpret_cast<CSRec*>(recCopy)->mfg.ToolNumber = 1; break;
        default: reinterpret_cast<CCRec*>(recCopy)->ToolNumber = 1; break;
        }
    }
    switch (kind) {
    case kContourPocket: checkKind<CPRec>(res, kind, rec, list, outer, inner, *w, tr); break;
    case kContourSide: checkKind<CSRec>(res, kind, rec, list, outer, inner, *w, tr); break;
    case kContourIsland: checkKind<CDRec>(res, kind, rec, list, outer, inner, *w, tr); break;
    default: checkKind<CCRec>(res, kind, rec, list, outer, inner, *w, tr); break;
    }
    return res;
}

}  // namespace pralvex
