#include "nc/contourcheck.h"

#include <cmath>
#include <cstring>

#include <type_traits>

#include "model/numfmt.h"
#include "model/recordaccess.h"
#include "path/generators.h"
#include "path/geometry.h"
#include "path/tolerance.h"

namespace pralvex {

namespace {

std::string tr1(MsgLookup tr, const char* s) { return tr ? tr(s) : std::string(s); }

// "(P%1)" with the number.
std::string slotLine(MsgLookup tr, std::int32_t p) {
    std::string s = tr1(tr, "(P%1)");
    std::string num;
    appendInt(num, p);
    const auto at = s.find("%1");
    if (at != std::string::npos) s.replace(at, 2, num);
    return s;
}

// The record of a contour kind with its placement taken out. The four
// records share the placement fields at the same offsets.
template <class R>
R unplaced(const R& rec) {
    R r = rec;
    r.CenterX = 0;
    r.CenterY = 0;
    r.StartZ = 0;
    r.Rotate = 0;
    return r;
}

// Runs a generator; nullptr when it returned, otherwise the message of its
// fault: the path-count error when it stopped at the element limit, else the
// internal error, reported like a failed generation.
template <class F>
const char* runGenerator(F&& f, Path& out) {
    try {
        out = f();
        return nullptr;
    } catch (const PathLimitExceeded&) {
        out.clear();
        return msg::PathCount;
    } catch (...) {
        out.clear();
        return msg::GenerateError;
    }
}

bool usable(const PntList& l, const CntrAnalysis& a, bool withSmallRadius) {
    return l.size() > 2 && a.closed && !a.selfCrossing &&
           (!withSmallRadius || a.smallRadiusPoints.empty());
}

CntrFault faultsOf(int which, const PntList& l, const CntrAnalysis& a, bool smallRadius) {
    CntrFault f;
    f.which = which;
    f.tooFew = l.size() < 3;
    f.notClosed = !a.closed;
    f.selfCrossing = a.selfCrossing;
    f.smallRadius = smallRadius;
    return f;
}

// Contour Pocket and Contour Side share the whole sequence but the generator
// and how a failed status reads.
template <class R>
void checkSingle(ContourCheckResult& res, InsKind kind, const R& rec, const PntList& list,
                 const Workspace& ws, MsgLookup tr) {
    const R r = unplaced(rec);
    bool sideFlag = false;
    if constexpr (std::is_same_v<R, CSRec>) sideFlag = r.mfg.SideMode == 1;
    const CntrAnalysis a = analyseContour(list, kind, sideFlag, res.toolR);
    if (!usable(list, a, true)) {
        reportCntrFaults(res.messages, faultsOf(0, list, a, true), a.smallRadiusPoints, {}, tr);
        res.hasErrors = true;
        return;
    }
    PathJob job(ws, kind, &r);
    job.points = &list;
    const char* fault = runGenerator(
        [&] {
            return kind == kContourSide ? genContourSide(job, ws, a.counterClockwise, true)
                                        : genContourPocket(job, ws, a.counterClockwise, true);
        },
        res.chkPath);
    res.pathMade = true;
    if (fault || job.status == 1 || (kind == kContourSide && job.status != 0)) {
        res.messages.push_back(tr1(tr, fault ? fault : msg::GenerateError));
        res.hasErrors = true;
        return;
    }
    if (job.status != 0) {
        res.messages.push_back(tr1(tr, msg::NoFineSpace));
        res.hasErrors = true;
        return;
    }
    if (!job.slotPoints.empty()) {
        reportSlotPoints(res.messages, 0, job.slotPoints, tr);
        markSegments(res.markPnts, list, job.slotPoints);
    }
}

void checkIsland(ContourCheckResult& res, const CDRec& rec, const PntList& outer,
                 const PntList& inner, const Workspace& ws, MsgLookup tr) {
    const CDRec r = unplaced(rec);
    const CntrAnalysis ai = analyseContour(inner, kContourIsland, false, res.toolR);
    const CntrAnalysis ao = analyseContour(outer, kContourIsland, false, res.toolR);
    if (!usable(inner, ai, false))
        reportCntrFaults(res.messages, faultsOf(1, inner, ai, false), {}, {}, tr);
    if (!usable(outer, ao, true))
        reportCntrFaults(res.messages, faultsOf(2, outer, ao, true), ao.smallRadiusPoints, {}, tr);
    const auto pairs = contourCrossPairs(inner, outer);
    if (!pairs.empty()) {
        reportCrossPairs(res.messages, pairs, false, tr);
    } else {
        const std::vector<std::int32_t> outside = pointsOutside(outer, inner);
        if (!outside.empty()) {
            CntrFault f;
            f.which = 3;
            reportCntrFaults(res.messages, f, {}, outside, tr);
        }
    }
    if (!res.messages.empty()) {
        res.hasErrors = true;
        return;
    }
    PathJob job(ws, kContourIsland, &r);
    job.points = &outer;
    job.innerPoints = &inner;
    // The flag asks for the first depth level only.
    const char* fault = runGenerator([&] { return generatePath(job, ws, true); }, res.chkPath);
    res.pathMade = true;
    if (fault == msg::PathCount)
        res.messages.push_back(tr1(tr, fault));
    else if (!job.crossPairs.empty())
        reportCrossPairs(res.messages, job.crossPairs, true, tr);
    else if (fault || job.status == 1)
        res.messages.push_back(tr1(tr, msg::GenerateError));
    else if (job.status != 0)
        res.messages.push_back(tr1(tr, msg::NoFineSpace));
    if (!res.messages.empty()) {
        res.hasErrors = true;
        return;
    }
    if (!job.innerSlotPoints.empty()) {
        reportSlotPoints(res.messages, 1, job.innerSlotPoints, tr);
        markSegments(res.markPnts, inner, job.innerSlotPoints);
    }
    if (!job.slotPoints.empty()) {
        reportSlotPoints(res.messages, 2, job.slotPoints, tr);
        markSegments(res.markPnts, outer, job.slotPoints);
    }
}

void checkEngraving(ContourCheckResult& res, const CCRec& rec, const PntList& list,
                    const Workspace& ws, MsgLookup tr) {
    const CCRec r = unplaced(rec);
    if (list.size() < 2) {
        CntrFault f;
        f.tooFew = true;
        reportCntrFaults(res.messages, f, {}, {}, tr);
        res.hasErrors = true;
        return;
    }
    PathJob job(ws, kContourEngraving, &r);
    job.points = &list;
    const char* fault = runGenerator([&] { return generatePath(job, ws, false); }, res.chkPath);
    res.pathMade = true;
    if (fault) {
        res.messages.push_back(tr1(tr, fault));
        res.hasErrors = true;
    }
}

}  // namespace

void reportCntrFaults(std::vector<std::string>& messages, const CntrFault& f,
                      const std::vector<std::int32_t>& smallRadiusPoints,
                      const std::vector<std::int32_t>& points, MsgLookup tr) {
    if (!messages.empty()) messages.emplace_back();
    if (f.which == 2) messages.push_back(tr1(tr, msg::OuterContour));
    if (f.which == 1) messages.push_back(tr1(tr, msg::InnerContour));
    if (f.which == 3 && !points.empty()) {
        messages.push_back(tr1(tr, msg::CntrCrossed));
        for (std::int32_t p : points) {
            std::string s = "(" + tr1(tr, msg::InnerP);
            appendInt(s, p);
            s += ')';
            messages.push_back(std::move(s));
        }
    }
    if (f.tooFew) messages.push_back(tr1(tr, msg::TooFewPoints));
    if (f.notClosed) messages.push_back(tr1(tr, msg::NotClosed));
    if (f.selfCrossing) messages.push_back(tr1(tr, msg::SelfCrossing));
    if (f.smallRadius) {
        for (std::int32_t k : smallRadiusPoints) {
            std::string s = tr1(tr, msg::MinRadiusAt);
            appendInt(s, k);
            messages.push_back(std::move(s));
        }
    }
}

void reportCrossPairs(std::vector<std::string>& messages,
                      const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs,
                      bool pathCrossings, MsgLookup tr) {
    if (pairs.empty()) return;
    if (!messages.empty()) messages.emplace_back();
    messages.push_back(tr1(tr, pathCrossings ? msg::PathCrossed : msg::CntrCrossed));
    for (const auto& [i, o] : pairs) {
        std::string s = "(" + tr1(tr, msg::InnerP);
        appendInt(s, i);
        s += ", ";
        s += tr1(tr, msg::OuterP);
        appendInt(s, o);
        s += ')';
        messages.push_back(std::move(s));
    }
}

void reportSlotPoints(std::vector<std::string>& messages, int which,
                      const std::vector<std::int32_t>& points, MsgLookup tr) {
    if (!messages.empty()) messages.emplace_back();
    if (which == 1) messages.push_back(tr1(tr, msg::InnerContour));
    if (which == 2) messages.push_back(tr1(tr, msg::OuterContour));
    if (points.empty()) return;
    messages.push_back(tr1(tr, msg::SlotAt));
    for (std::int32_t p : points) messages.push_back(slotLine(tr, p));
}

void markSegments(PntList& markPnts, const PntList& list, const std::vector<std::int32_t>& points) {
    for (std::int32_t k : points) {
        if (k < 1 || static_cast<std::size_t>(k) >= list.size()) continue;
        markPnts.push_back(list[static_cast<std::size_t>(k) - 1]);
        markPnts.push_back(list[static_cast<std::size_t>(k)]);
    }
}

namespace {

template <class R>
auto& toolNumberOf(R& r) {
    if constexpr (requires { r.mfg; })
        return r.mfg.ToolNumber;
    else
        return r.ToolNumber;
}

template <class R>
constexpr bool isContourRecord =
    std::is_same_v<R, CPRec> || std::is_same_v<R, CDRec> || std::is_same_v<R, CSRec> ||
    std::is_same_v<R, CCRec>;

template <class R>
void checkContourRecord(ContourCheckResult& res, InsKind kind, const R& stored,
                        const PntList& list, const PntList& outer, const PntList& inner,
                        const Workspace& ws, double editorToolR, MsgLookup tr) {
    const std::int32_t toolNo = toolNumberOf(stored);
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
    const Workspace* w = &ws;
    Workspace local;
    R rec = stored;
    if (toolNo == 0) {
        local = ws;
        // A radius no tool table entry can hold gives no tool (radius 0).
        const double fixed = std::round(res.toolR * (ws.isInch() ? 10000.0 : 1000.0));
        local.toolRadii[0] = std::fabs(fixed) < 2147483647.0 ? static_cast<std::int32_t>(fixed) : 0;
        w = &local;
        toolNumberOf(rec) = 1;
    }
    if constexpr (std::is_same_v<R, CDRec>)
        checkIsland(res, rec, outer, inner, *w, tr);
    else if constexpr (std::is_same_v<R, CCRec>)
        checkEngraving(res, rec, list, *w, tr);
    else
        checkSingle<R>(res, kind, rec, list, *w, tr);
}

}  // namespace

ContourCheckResult runContourCheck(InsKind kind, const void* rec, const PntList& list,
                                   const PntList& outer, const PntList& inner,
                                   const Workspace& ws, double editorToolR, MsgLookup tr) {
    ContourCheckResult res;
    if (rec == nullptr) return res;
    if (kind != kContourPocket && kind != kContourIsland && kind != kContourSide &&
        kind != kContourEngraving)
        return res;
    visitMachiningRecord(kind, rec, [&](const auto& stored) {
        if constexpr (isContourRecord<std::remove_cvref_t<decltype(stored)>>)
            checkContourRecord(res, kind, stored, list, outer, inner, ws, editorToolR, tr);
    });
    return res;
}

}  // namespace pralvex
