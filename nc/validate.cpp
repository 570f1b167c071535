#include "nc/validate.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>
#include <utility>

#include "model/numfmt.h"
#include "model/recordaccess.h"
#include "model/sanitize.h"
#include "nc/ncwriter.h"
#include "nc/program.h"
#include "path/frame.h"
#include "path/generators.h"
#include "path/geometry.h"
#include "path/rings.h"
#include "path/tolerance.h"

namespace pralvex {

namespace {

// The message list of one check, with the lookup applied as texts go in.
class Msgs {
public:
    Msgs(std::vector<std::string>& out, MsgLookup tr) : out_(out), tr_(tr) {}

    std::string t(const char* source) const { return tr_ ? tr_(source) : std::string(source); }
    void add(const char* source) { out_.push_back(t(source)); }
    void addLine(std::string line) { out_.push_back(std::move(line)); }
    // "%1%2": a text followed directly by a number.
    void addNumbered(const char* source, long long n) {
        std::string s = t(source);
        appendInt(s, n);
        out_.push_back(std::move(s));
    }
    // "   (P%1)": one slot point.
    void addSlotPoint(std::int32_t p) {
        std::string s = t(msg::SlotPoint);
        std::string num;
        appendInt(num, p);
        const auto at = s.find("%1");
        if (at != std::string::npos) s.replace(at, 2, num);
        out_.push_back(std::move(s));
    }
    // "(%1%2, %3%4)" with "Inner:P" and "Outer:P".
    void addPair(std::int32_t inner, std::int32_t outer) {
        std::string s = "(";
        s += t(msg::InnerP);
        appendInt(s, inner);
        s += ", ";
        s += t(msg::OuterP);
        appendInt(s, outer);
        s += ')';
        out_.push_back(std::move(s));
    }
    // "(%1%2)" with "Inner:P".
    void addInnerPoint(std::int32_t p) {
        std::string s = "(";
        s += t(msg::InnerP);
        appendInt(s, p);
        s += ')';
        out_.push_back(std::move(s));
    }
    bool empty() const { return out_.empty(); }
    MsgLookup tr() const { return tr_; }

private:
    std::vector<std::string>& out_;
    MsgLookup tr_;
};

// One object under check: what every step needs.
struct Obj {
    InsKind kind;
    int objNo;
    const void* rec;
    const Workspace& ws;
    SideData& side;
    CheckMode mode;
    CheckResult& res;
    Msgs& m;
    std::optional<double> enterZ;
    ProgramForm form;

    // The record as R, checked against the kind.
    template <class R>
    const R& as() const { return recordAs<R>(kind, rec); }
};

// NaN counts as outside: an angle that is no number must not reach a
// generator.
bool angleOutside(double a) { return !(a >= -kAngleLimit && a <= kAngleLimit); }

void checkRotate(Msgs& m, double rotate) {
    if (angleOutside(rotate)) m.add(msg::Rotate);
}

// StepDepth ≤ 0 or deeper than the object: after sanitising only possible
// when the depth itself is 0 or less.
void checkStepDepth(Msgs& m, double stepDepth, double depth) {
    if (stepDepth <= 0 || stepDepth > depth) m.add(msg::StepDepth);
}

// Fillet and chamfer against half of a × b; the "< Tool Radius" tests only
// when `toolTests` (inner corners that the tool must be able to follow).
void cornerTest(Msgs& m, double fillet, double chamfer, double a, double b, double r,
                bool toolTests) {
    if (fillet > 0 && chamfer > 0) {
        m.add(msg::CornerType);
        return;
    }
    if (fillet > 0.5 * a || fillet > 0.5 * b)
        m.add(msg::Fillet);
    else if (toolTests && fillet > 0 && r > 0 && fillet < r)
        m.add(msg::FilletTool);
    if (chamfer > 0.5 * a || chamfer > 0.5 * b)
        m.add(msg::Chamfer);
    else if (toolTests && chamfer > 0 && r > 0 && chamfer < r)
        m.add(msg::ChamferTool);
}

// The proposal line: "(minOutWidth:" + the smallest boundary + ")".
void addMinOuter(Msgs& m, const char* prefix, double v, bool inch) {
    std::string s = m.t(prefix);
    s += formatMinOuter(v, inch);
    s += ')';
    m.addLine(std::move(s));
}

// Gap test of the rect and round islands: the tool (diameter 2r) must fit
// the gap between island and boundary.
void gapTest(Msgs& m, double r, double gap, double inner, const char* gapMsg,
             const char* prefix, bool inch) {
    if (!(2 * r > gap)) return;
    const double minOuter = inner + 4 * r;
    if (minOuter > kMaxOuterSize) {
        m.add(msg::InnerOuter);
        return;
    }
    m.add(gapMsg);
    addMinOuter(m, prefix, minOuter, inch);
}

double polygonCircumradius(double radius, std::int32_t circle, std::int32_t nSided) {
    return circle == 1 ? radius : radius / std::cos(std::numbers::pi / nSided);
}

// Polygon Island: the polygon's extent along X and Y after rotation plus the
// tool on both sides must fit the boundary.
void polygonGapTests(Msgs& m, const PDRec& p, double r, bool inch) {
    const int n = p.NSided;
    const double rc = polygonCircumradius(p.Radius, p.Circle, n);
    double xe = 0, ye = 0;
    for (int i = 0; i < n; ++i) {
        const double th = (360.0 * i / n + p.Rotate) * kDegToRad;
        xe = std::max(xe, std::fabs(std::cos(th)) * rc);
        ye = std::max(ye, std::fabs(std::sin(th)) * rc);
    }
    const double mW = 4 * r + 2 * xe;
    if (mW > p.OutWidth) {
        if (mW > kMaxOuterSize) {
            m.add(msg::InnerOuter);
        } else {
            m.add(msg::ToolXGap);
            addMinOuter(m, msg::MinOutWidth, mW + 0.001, inch);
        }
    }
    const double mL = 2 * ye + 4 * r;
    if (mL > p.OutLength) {
        if (mL > kMaxOuterSize) {
            m.add(msg::InnerOuter);
        } else {
            m.add(msg::ToolYGap);
            addMinOuter(m, msg::MinOutLength, mL + 0.001, inch);
        }
    }
}

// A feed that is written as an F word: at least 1 and below 2^31. NaN
// counts as too small.
void feedCheck(Msgs& m, double feed, const char* low, const char* high) {
    if (!(feed >= kMinFeed))
        m.add(low);
    else if (feed >= kFeedLimit)
        m.add(high);
}

// The feeds of a milling block or an engraving record that its program
// writes: the cutting and plunge feeds always, the finishing feed only when
// an allowance calls for a finishing cut.
template <class B>
void feedChecks(Msgs& m, const B& b) {
    feedCheck(m, b.Feedrate, msg::Feedrate, msg::FeedrateHigh);
    feedCheck(m, b.ZDirFeed, msg::ZFeed, msg::ZFeedHigh);
    if constexpr (requires { b.FineFeed; }) {
        bool finishing = b.FineDepth > 0;
        if constexpr (requires { b.FineWidth; }) finishing = finishing || b.FineWidth > 0;
        if (finishing) feedCheck(m, b.FineFeed, msg::FineFeed, msg::FineFeedHigh);
    }
}

// Checks of the words every program of the kind writes from its record,
// whatever its shape: the spindle speed of the header and the feeds. Hole
// kinds check their plunge feed with the hole checks (tapping feeds by the
// pitch).
template <InsKind K>
void wordChecksOf(const Obj& o) {
    const auto& r = o.as<Rec<K>>();
    if (toolCallOf(K, o.rec).rpm >= kSpindleRpmLimit) o.m.add(msg::SpindleRPM);
    if constexpr (requires { r.mfg; })
        feedChecks(o.m, r.mfg);
    else if constexpr (!isHoleKind(K))
        feedChecks(o.m, r);
}

template <std::size_t... I>
void wordChecks(const Obj& o, std::index_sequence<I...>) {
    ((o.kind == static_cast<InsKind>(I + 1) ? wordChecksOf<static_cast<InsKind>(I + 1)>(o)
                                            : void()),
     ...);
}

// ---------------------------------------------------------------- generation

struct Generated {
    PathJob job;
    Path path;
    bool fault = false;    // the generator threw: no path
    bool tooLong = false;  // it stopped at the path element limit, a user error
};

// What a generator that threw tells the operator: a path that reached the
// element limit is the path-count error the estimate gives; anything else
// is an internal fault.
const char* faultMessage(const Generated& g) {
    return g.tooLong ? msg::PathCount : msg::GenerateError;
}

Generated generate(const Obj& o, bool contourFlag) {
    Generated g;
    g.job = makeObjectJob(o.kind, o.objNo, o.ws, o.side);
    g.job.params = o.rec;
    if (o.kind == kIrregularDrilling || o.kind == kIrregularTapping) {
        // The list follows the cycle of the record being checked.
        const auto& r = o.as<IDrRec>();
        g.job.points = &o.side.list(
            r.HoleMode > kHoleRetract ? kIrregularTapping : kIrregularDrilling, o.objNo);
    }
    try {
        g.path = generatePath(g.job, o.ws, contourFlag);
    } catch (const PathLimitExceeded&) {
        g.fault = g.tooLong = true;
        g.path = Path{};
        g.job.crossPairs.clear();
    } catch (...) {
        g.fault = true;
        g.path.clear();
    }
    return g;
}

// The last guard before program text exists: a path that would print a
// word the controller cannot take as written refuses the object. The path
// is the object's own, used up here: joined in place, never copied.
void setProgram(const Obj& o, Path& path) {
    if (o.enterZ) enterFrom(path, *o.enterZ);
    if (const char word = unwritableWord(path, o.ws.isInch())) {
        o.m.addLine(o.m.t(msg::WordRange) + word);
        o.res.hasErrors = true;
        return;
    }
    o.res.exitZ = exitHeight(path);
    const ToolCall tc = toolCallOf(o.kind, o.rec);
    const bool schedule = o.mode == kScheduleObject;
    if (o.form == ProgramForm::kText)
        o.res.ncText = assembleProgramText(o.kind, tc, path, o.ws.isInch(), schedule);
    else if (o.form == ProgramForm::kLines)
        o.res.ncLines = assembleProgram(o.kind, tc, path, o.ws.isInch(), schedule);
}

// Points of a list that no program can be made from: a position or radius
// that is not finite or lies beyond the record range. The first few are
// named (a damaged list may hold thousands); true when there was one.
constexpr int kPointReportLimit = 10;
bool pointsOutOfRange(Msgs& m, const PntList& list) {
    const auto out = [](double v) { return !(std::fabs(v) <= kMaxCoord); };
    int found = 0;
    for (std::size_t k = 0; k < list.size() && found < kPointReportLimit; ++k) {
        const CntrPnt& p = list[k];
        if (out(p.posX) || out(p.posY) || out(p.radius)) {
            m.addNumbered(msg::PointRange, static_cast<long long>(k) + 1);
            ++found;
        }
    }
    return found > 0;
}

// Common end of the kinds whose generator reports nothing: no message, the
// program; otherwise errors.
void finishPlain(const Obj& o) {
    if (!o.m.empty()) {
        o.res.hasErrors = true;
        return;
    }
    Generated g = generate(o, false);
    if (g.fault) {
        o.m.add(faultMessage(g));
        o.res.hasErrors = true;
        return;
    }
    o.res.hasErrors = false;
    setProgram(o, g.path);
}

void estimateStep(const Obj& o) {
    o.res.pathEstimate = estimatePaths(o.kind, o.objNo, o.rec, o.ws, o.side);
    if (o.res.pathEstimate >= kPathCountLimit) o.m.add(msg::PathCount);
}

void addSlotLines(Msgs& m, const std::vector<std::int32_t>& points) {
    m.add(msg::SlotAt);
    for (std::int32_t p : points) m.addSlotPoint(p);
}

// Contour Pocket and Contour Side: analyse the list, then generate with the
// orientation found.
void singleContourSteps(const Obj& o, double r, bool sideFlag) {
    const PntList& list = o.side.list(o.kind, o.objNo);
    if (pointsOutOfRange(o.m, list)) {
        o.res.hasErrors = true;
        return;
    }
    const CntrAnalysis a = analyseContour(list, o.kind, sideFlag, r);
    if (list.size() <= 2) o.m.add(msg::TooFewPoints);
    if (!a.closed) o.m.add(msg::NotClosed);
    if (a.selfCrossing) o.m.add(msg::SelfCrossing);
    for (std::int32_t k : a.smallRadiusPoints) o.m.addNumbered(msg::MinRadiusAt, k);
    if (!o.m.empty()) {
        o.res.hasErrors = true;
        return;
    }
    Generated g = generate(o, a.counterClockwise);
    if (g.fault || g.job.status == 1) {
        o.m.add(faultMessage(g));
        o.res.hasErrors = true;
        return;
    }
    if (g.job.status != 0) {
        o.m.add(msg::NoFineSpace);
        o.res.hasErrors = true;
        return;
    }
    o.res.hasErrors = false;
    if (!g.job.slotPoints.empty()) addSlotLines(o.m, g.job.slotPoints);
    setProgram(o, g.path);
}

// ---------------------------------------------------------------- milling kinds

void checkFM(const Obj& o) {
    const auto& p = o.as<FMRec>();
    const double r = o.ws.toolRadius(p.ToolNumber);
    if (p.Width <= 0) o.m.add(msg::Width);
    if (p.Length <= 0) o.m.add(msg::Length);
    if (p.Depth <= 0) o.m.add(msg::Depth);
    if (r <= 0) o.m.add(msg::ToolRadius);
    if (p.UpZ <= 0) o.m.add(msg::ZUpper);
    checkStepDepth(o.m, p.StepDepth, p.Depth);
    estimateStep(o);
    finishPlain(o);
}

void checkRP(const Obj& o) {
    const auto& p = o.as<RPRec>();
    const auto& b = p.mfg;
    const double r = o.ws.toolRadius(b.ToolNumber);
    const double d = 2 * r;
    if (p.Width <= 0) o.m.add(msg::Width);
    if (p.Length <= 0) o.m.add(msg::Length);
    if (p.Depth <= 0) o.m.add(msg::Depth);
    cornerTest(o.m, p.Fillet, p.Chamfer, p.Width, p.Length, r, true);
    checkRotate(o.m, p.Rotate);
    if (r <= 0) o.m.add(msg::ToolRadius);
    if (d > p.Width) o.m.add(msg::ToolWidth);
    if (d > p.Length) o.m.add(msg::ToolLength);
    if (b.UpZ <= 0) o.m.add(msg::ZUpper);
    checkStepDepth(o.m, b.StepDepth, p.Depth);
    if (b.FineWidth > 0 &&
        (d >= p.Width - 2 * b.FineWidth || d >= p.Length - 2 * b.FineWidth))
        o.m.add(msg::NoFineSpace);
    estimateStep(o);
    finishPlain(o);
}

void checkOP(const Obj& o) {
    const auto& p = o.as<OPRec>();
    const auto& b = p.mfg;
    const double r = o.ws.toolRadius(b.ToolNumber);
    if (p.Radius <= 0) o.m.add(msg::Radius);
    if (p.Depth <= 0) o.m.add(msg::Depth);
    if (r <= 0) o.m.add(msg::ToolRadius);
    if (r > p.Radius) o.m.add(msg::ToolRadiusFit);
    if (b.UpZ <= 0) o.m.add(msg::ZUpper);
    checkStepDepth(o.m, b.StepDepth, p.Depth);
    if (b.FineWidth > 0 && r >= p.Radius - b.FineWidth) o.m.add(msg::NoFineSpace);
    estimateStep(o);
    finishPlain(o);
}

// Inner radius of a polygon whose `Radius` is its circumradius (Circle 1),
// or `Radius` itself when that is the inner radius.
double polygonInnerRadius(double radius, std::int32_t circle, std::int32_t nSided) {
    return circle == 1 ? radius * std::cos(std::numbers::pi / nSided) : radius;
}

void checkPP(const Obj& o) {
    const auto& p = o.as<PPRec>();
    const auto& b = p.mfg;
    const double r = o.ws.toolRadius(b.ToolNumber);
    const double rho = polygonInnerRadius(p.Radius, p.Circle, p.NSided);
    if (p.Radius <= 0) o.m.add(msg::Radius);
    if (p.Depth <= 0) o.m.add(msg::Depth);
    checkRotate(o.m, p.Rotate);
    if (r <= 0) o.m.add(msg::ToolRadius);
    if (r > rho) o.m.add(msg::ToolRadiusFit);
    if (b.UpZ <= 0) o.m.add(msg::ZUpper);
    checkStepDepth(o.m, b.StepDepth, p.Depth);
    if (b.FineWidth > 0 && r >= rho - b.FineWidth) o.m.add(msg::NoFineSpace);
    estimateStep(o);
    finishPlain(o);
}

void checkCP(const Obj& o) {
    const auto& p = o.as<CPRec>();
    const auto& b = p.mfg;
    const double r = o.ws.toolRadius(b.ToolNumber);
    if (p.Depth <= 0) o.m.add(msg::Depth);
    checkRotate(o.m, p.Rotate);
    if (r <= 0) o.m.add(msg::ToolRadius);
    if (b.UpZ <= 0) o.m.add(msg::ZUpper);
    checkStepDepth(o.m, b.StepDepth, p.Depth);
    estimateStep(o);
    singleContourSteps(o, r, false);
}

void checkRD(const Obj& o) {
    const auto& p = o.as<RDRec>();
    const auto& b = p.mfg;
    const double r = o.ws.toolRadius(b.ToolNumber);
    const double d = 2 * r;
    const bool inch = o.ws.isInch();
    if (p.InWidth <= 0) o.m.add(msg::InnerWidth);
    if (p.InLength <= 0) o.m.add(msg::InnerLength);
    if (p.Depth <= 0) o.m.add(msg::Depth);
    if (p.OutWidth <= 0) o.m.add(msg::OuterWidth);
    if (p.OutLength <= 0) o.m.add(msg::OuterLength);
    cornerTest(o.m, p.Fillet, p.Chamfer, p.InWidth, p.InLength, r, false);
    checkRotate(o.m, p.Rotate);
    const double gapX = (p.OutWidth - p.InWidth) * 0.5;
    const double gapY = (p.OutLength - p.InLength) * 0.5;
    if (r <= 0) {
        o.m.add(msg::ToolRadius);
    } else {
        gapTest(o.m, r, gapX, p.InWidth, msg::ToolXGap, msg::MinOutWidth, inch);
        gapTest(o.m, r, gapY, p.InLength, msg::ToolYGap, msg::MinOutLength, inch);
    }
    if (b.UpZ <= 0) o.m.add(msg::ZUpper);
    checkStepDepth(o.m, b.StepDepth, p.Depth);
    if (b.FineWidth > 0 && (d >= gapX - b.FineWidth || d >= gapY - b.FineWidth))
        o.m.add(msg::NoFineSpace);
    estimateStep(o);
    finishPlain(o);
}

void checkOD(const Obj& o) {
    const auto& p = o.as<ODRec>();
    const auto& b = p.mfg;
    const double r = o.ws.toolRadius(b.ToolNumber);
    const double d = 2 * r;
    if (p.InRadius <= 0) o.m.add(msg::InnerRadius);
    if (p.Depth <= 0) o.m.add(msg::Depth);
    if (p.OutRadius <= 0) o.m.add(msg::OuterRadius);
    if (r <= 0)
        o.m.add(msg::ToolRadius);
    else
        gapTest(o.m, r, p.OutRadius - p.InRadius, p.InRadius, msg::ToolRGap, msg::MinOutRadius,
                o.ws.isInch());
    if (b.UpZ <= 0) o.m.add(msg::ZUpper);
    checkStepDepth(o.m, b.StepDepth, p.Depth);
    if (b.FineWidth > 0 && d >= p.OutRadius - p.InRadius - b.FineWidth)
        o.m.add(msg::NoFineSpace);
    estimateStep(o);
    finishPlain(o);
}

void checkPD(const Obj& o) {
    const auto& p = o.as<PDRec>();
    const auto& b = p.mfg;
    const double r = o.ws.toolRadius(b.ToolNumber);
    if (p.Radius <= 0) o.m.add(msg::Radius);
    if (p.Depth <= 0) o.m.add(msg::Depth);
    if (p.OutWidth <= 0) o.m.add(msg::OuterWidth);
    if (p.OutLength <= 0) o.m.add(msg::OuterLength);
    checkRotate(o.m, p.Rotate);
    if (r <= 0)
        o.m.add(msg::ToolRadius);
    else
        polygonGapTests(o.m, p, r, o.ws.isInch());
    if (b.UpZ <= 0) o.m.add(msg::ZUpper);
    checkStepDepth(o.m, b.StepDepth, p.Depth);
    estimateStep(o);
    if (!o.m.empty()) {
        o.res.hasErrors = true;
        return;
    }
    PntList(&outline)[2] = o.side.pdOutline[o.objNo - 1];
    buildPolygonIslandOutlines(p, outline[0], outline[1]);
    Generated g = generate(o, false);
    if (g.fault) {
        o.m.add(faultMessage(g));
        o.res.hasErrors = true;
        return;
    }
    if (g.job.status != 0) {
        o.m.add(msg::NoFineSpace);
        o.res.hasErrors = true;
        return;
    }
    o.res.hasErrors = false;
    setProgram(o, g.path);
}

void checkCD(const Obj& o) {
    const auto& p = o.as<CDRec>();
    const auto& b = p.mfg;
    const double r = o.ws.toolRadius(b.ToolNumber);
    if (p.Depth <= 0) o.m.add(msg::Depth);
    checkRotate(o.m, p.Rotate);
    if (r <= 0) o.m.add(msg::ToolRadius);
    if (b.UpZ <= 0) o.m.add(msg::ZUpper);
    checkStepDepth(o.m, b.StepDepth, p.Depth);

    const PntList& inner = o.side.inner(o.objNo);
    const PntList& outer = o.side.list(kContourIsland, o.objNo);
    // Points out of range are reported under the heading of their contour,
    // before any analysis looks at them.
    std::vector<std::string> innerBad, outerBad;
    Msgs ib(innerBad, o.m.tr()), ob(outerBad, o.m.tr());
    const bool innerOut = pointsOutOfRange(ib, inner);
    const bool outerOut = pointsOutOfRange(ob, outer);
    if (innerOut || outerOut) {
        if (innerOut) {
            o.m.add(msg::InnerContour);
            for (auto& l : innerBad) o.m.addLine(std::move(l));
        }
        if (outerOut) {
            o.m.add(msg::OuterContour);
            for (auto& l : outerBad) o.m.addLine(std::move(l));
        }
        o.res.hasErrors = true;
        return;
    }
    const CntrAnalysis ai = analyseContour(inner, kContourIsland, false, r);
    const CntrAnalysis ao = analyseContour(outer, kContourIsland, false, r);
    if (inner.size() <= 2 || !ai.closed || ai.selfCrossing) {
        o.m.add(msg::InnerContour);
        if (inner.size() <= 2) o.m.add(msg::TooFewPoints);
        if (!ai.closed) o.m.add(msg::NotClosed);
        if (ai.selfCrossing) o.m.add(msg::SelfCrossing);
    }
    if (outer.size() <= 2 || !ao.closed || ao.selfCrossing || !ao.smallRadiusPoints.empty()) {
        o.m.add(msg::OuterContour);
        if (outer.size() <= 2) o.m.add(msg::TooFewPoints);
        if (!ao.closed) o.m.add(msg::NotClosed);
        if (ao.selfCrossing) o.m.add(msg::SelfCrossing);
        for (std::int32_t k : ao.smallRadiusPoints) o.m.addNumbered(msg::MinRadiusAt, k);
    }
    const auto pairs = contourCrossPairs(inner, outer);
    if (!pairs.empty()) {
        o.m.add(msg::CntrCrossed);
        for (const auto& [i, k] : pairs) o.m.addPair(i, k);
    } else {
        const std::vector<std::int32_t> outside = pointsOutside(outer, inner);
        if (!outside.empty()) {
            o.m.add(msg::CntrCrossed);
            for (std::int32_t k : outside) o.m.addInnerPoint(k);
        }
    }
    estimateStep(o);
    if (!o.m.empty()) {
        o.res.hasErrors = true;
        return;
    }
    Generated g = generate(o, false);
    if (!g.job.crossPairs.empty()) {
        o.m.add(msg::PathCrossed);
        for (const auto& [i, k] : g.job.crossPairs) o.m.addPair(i, k);
    } else if (g.fault || g.job.status == 1) {
        o.m.add(faultMessage(g));
    } else if (g.job.status != 0) {
        o.m.add(msg::NoFineSpace);
    }
    if (!o.m.empty()) {
        o.res.hasErrors = true;
        return;
    }
    o.res.hasErrors = false;
    // A heading on a line of its own: the break, then the text.
    const auto heading = [&o](const char* source) {
        std::string line(1, '\n');
        line += o.m.t(source);
        o.m.addLine(std::move(line));
    };
    if (!g.job.innerSlotPoints.empty()) {
        heading(msg::InnerContour);
        addSlotLines(o.m, g.job.innerSlotPoints);
    }
    if (!g.job.slotPoints.empty()) {
        heading(msg::OuterContour);
        addSlotLines(o.m, g.job.slotPoints);
    }
    setProgram(o, g.path);
}

// ---------------------------------------------------------------- side kinds

// The checks every shape side ends with. `bandTooWide` is the kind's own
// limit of RemovalW, which counts only for a band inside the shape.
void sideTail(const Obj& o, const SideBlock& b, double depth, bool bandTooWide) {
    if (b.UpZ <= 0) o.m.add(msg::ZUpper);
    if (b.RemovalW <= 0) o.m.add(msg::RemovalWidth);
    if (b.SideMode != 0 && bandTooWide) o.m.add(msg::RemovalWidth);
    checkStepDepth(o.m, b.StepDepth, depth);
    if (b.FineWidth > b.RemovalW) o.m.add(msg::NoFineSpace);
    estimateStep(o);
    finishPlain(o);
}

void checkRS(const Obj& o) {
    const auto& p = o.as<RSRec>();
    const auto& b = p.mfg;
    const double r = o.ws.toolRadius(b.ToolNumber);
    const double d = 2 * r;
    const bool insideOut = b.SideMode == 1;
    if (p.Width <= 0) o.m.add(msg::Width);
    if (p.Length <= 0) o.m.add(msg::Length);
    if (p.Depth <= 0) o.m.add(msg::Depth);
    cornerTest(o.m, p.Fillet, p.Chamfer, p.Width, p.Length, r, insideOut);
    checkRotate(o.m, p.Rotate);
    if (r <= 0) o.m.add(msg::ToolRadius);
    if (insideOut) {
        if (d > p.Width) o.m.add(msg::ToolWidth);
        if (d > p.Length) o.m.add(msg::ToolLength);
    }
    sideTail(o, b, p.Depth, b.RemovalW >= 0.5 * p.Length || b.RemovalW >= 0.5 * p.Width);
}

void checkOS(const Obj& o) {
    const auto& p = o.as<OSRec>();
    const auto& b = p.mfg;
    const double r = o.ws.toolRadius(b.ToolNumber);
    if (p.Radius <= 0) o.m.add(msg::Radius);
    if (p.Depth <= 0) o.m.add(msg::Depth);
    if (r <= 0) o.m.add(msg::ToolRadius);
    if (b.SideMode == 1 && r > p.Radius) o.m.add(msg::ToolRadiusFit);
    sideTail(o, b, p.Depth, b.RemovalW >= p.Radius);
}

void checkPS(const Obj& o) {
    const auto& p = o.as<PSRec>();
    const auto& b = p.mfg;
    const double r = o.ws.toolRadius(b.ToolNumber);
    if (p.Radius <= 0) o.m.add(msg::Radius);
    if (p.Depth <= 0) o.m.add(msg::Depth);
    checkRotate(o.m, p.Rotate);
    if (r <= 0) o.m.add(msg::ToolRadius);
    if (b.SideMode == 1 && r > polygonInnerRadius(p.Radius, p.Circle, p.NSided))
        o.m.add(msg::ToolRadiusFit);
    sideTail(o, b, p.Depth, b.RemovalW >= p.Radius);
}

void checkCS(const Obj& o) {
    const auto& p = o.as<CSRec>();
    const auto& b = p.mfg;
    const double r = o.ws.toolRadius(b.ToolNumber);
    if (p.Depth <= 0) o.m.add(msg::Depth);
    checkRotate(o.m, p.Rotate);
    if (r <= 0) o.m.add(msg::ToolRadius);
    if (b.UpZ <= 0) o.m.add(msg::ZUpper);
    if (b.RemovalW <= 0) o.m.add(msg::RemovalWidth);
    checkStepDepth(o.m, b.StepDepth, p.Depth);
    if (b.FineWidth > b.RemovalW) o.m.add(msg::NoFineSpace);
    estimateStep(o);
    singleContourSteps(o, r, b.SideMode == 1);
}

// ---------------------------------------------------------------- engraving

void checkCC(const Obj& o) {
    const auto& p = o.as<CCRec>();
    const double r = o.ws.toolRadius(p.ToolNumber);
    const PntList& list = o.side.list(kContourEngraving, o.objNo);
    if (p.Depth <= 0) o.m.add(msg::Depth);
    checkRotate(o.m, p.Rotate);
    if (r <= 0) o.m.add(msg::ToolRadius);
    if (p.UpZ <= 0) o.m.add(msg::ZUpper);
    if (list.size() < 2) o.m.add(msg::TooFewPoints);
    pointsOutOfRange(o.m, list);
    if (!o.m.empty()) {
        o.res.hasErrors = true;
        return;
    }
    // Only the orientation is wanted here; the generator's status is not read.
    const CntrAnalysis a = analyseContour(list, kContourEngraving, false, r);
    Generated g = generate(o, a.counterClockwise);
    if (g.fault) {
        o.m.add(faultMessage(g));
        o.res.hasErrors = true;
        return;
    }
    o.res.hasErrors = false;
    setProgram(o, g.path);
}

void checkSC(const Obj& o) {
    const auto& p = o.as<SCRec>();
    if (p.Depth <= 0) o.m.add(msg::Depth);
    checkRotate(o.m, p.Rotate);
    if (o.ws.toolRadius(p.ToolNumber) <= 0) o.m.add(msg::ToolRadius);
    if (p.UpZ <= 0) o.m.add(msg::ZUpper);
    finishPlain(o);
}

// ---------------------------------------------------------------- hole kinds

// Whether a value written with the unit's decimals shows no digit but zeros.
bool printsAsZero(double v, bool inch) {
    return formatFixed(v, inch ? 4 : 3).find_first_of("123456789") == std::string::npos;
}

// The checks every hole pattern ends with: tool, clearance, the feed word
// (tapping: a pitch that prints as more than zero; drilling: a plunge feed
// that prints as at least F1),
// the peck depth.
template <class R>
void holeTail(const Obj& o, const R& p) {
    if (o.ws.toolRadius(p.ToolNumber) <= 0) o.m.add(msg::ToolRadius);
    if (p.UpZ <= 0) o.m.add(msg::ZUpper);
    // The tap feeds by its pitch per revolution, written with the unit's
    // decimals: a pitch that prints as F0.000 would stall the tap in the hole.
    if (isTappingKind(o.kind) && (!(p.Pitch > 0) || printsAsZero(p.Pitch, o.ws.isInch())))
        o.m.add(msg::Pitch);
    if (isDrillingKind(o.kind)) feedCheck(o.m, p.ZDirFeed, msg::ZFeed, msg::ZFeedHigh);
    // A tapping object with a drilling code would print a drilling cycle under
    // feed per revolution, and the other way round.
    const bool modeFits = isTappingKind(o.kind) ? p.HoleMode >= kTapSimpleL && p.HoleMode <= kTapPeckR
                                                : p.HoleMode >= kHoleSimple && p.HoleMode <= kHoleRetract;
    if (!modeFits) o.m.add(msg::HoleMode);
    if (isPeckMode(p.HoleMode)) checkStepDepth(o.m, p.StepDepth, p.Depth);
}

void holeCount(Msgs& m, long long count) {
    if (count > kHoleCountLimit) m.add(msg::HoleCount);
}

void checkLineHoles(const Obj& o) {
    const auto& p = o.as<LDrRec>();
    if (p.Depth <= 0) o.m.add(msg::Depth);
    if (p.Count != 1 && p.DeltaX == 0 && p.DeltaY == 0) o.m.add(msg::DeltaXY);
    holeTail(o, p);
    holeCount(o.m, p.Count);
    finishPlain(o);
}

void checkArcHoles(const Obj& o) {
    const auto& p = o.as<ADrRec>();
    if (p.Depth <= 0) o.m.add(msg::Depth);
    if (p.Radius <= 0) o.m.add(msg::Radius);
    if (angleOutside(p.StartAng)) o.m.add(msg::StartAngle);
    if (angleOutside(p.DeltaAng)) o.m.add(msg::DeltaAngle);
    holeTail(o, p);
    holeCount(o.m, p.Count);
    finishPlain(o);
}

void checkMatrixHoles(const Obj& o) {
    const auto& p = o.as<MDrRec>();
    if (p.Depth <= 0) o.m.add(msg::Depth);
    if (p.CountX != 1 && p.DeltaX == 0) o.m.add(msg::DeltaX);
    if (p.CountY != 1 && p.DeltaY == 0) o.m.add(msg::DeltaY);
    checkRotate(o.m, p.Rotate);
    holeTail(o, p);
    holeCount(o.m, static_cast<long long>(p.CountX) * p.CountY);
    finishPlain(o);
}

void checkCircularHoles(const Obj& o) {
    const auto& p = o.as<CDrRec>();
    if (p.Depth <= 0) o.m.add(msg::Depth);
    if (p.StartR <= 0) o.m.add(msg::StartR);
    if (p.Count != 1 && p.DeltaR == 0) o.m.add(msg::DeltaR);
    checkRotate(o.m, p.Rotate);
    holeTail(o, p);
    holeCount(o.m, static_cast<long long>(p.Count) * p.NParts);
    finishPlain(o);
}

void checkIrregularHoles(const Obj& o) {
    const auto& p = o.as<IDrRec>();
    if (p.Depth <= 0) o.m.add(msg::Depth);
    checkRotate(o.m, p.Rotate);
    holeTail(o, p);
    // The list the generator drills: the one of the record's cycle.
    pointsOutOfRange(o.m, o.side.list(p.HoleMode > kHoleRetract ? kIrregularTapping
                                                                : kIrregularDrilling,
                                      o.objNo));
    finishPlain(o);
}

// ---------------------------------------------------------------- estimates

// A step width or step depth that gives no estimate. Only a value that is
// not positive (or not a number) does: the generators cut such an object in
// one level or one ring. A positive step, however small, is taken at its
// value, so a step depth of nanometres estimates millions of levels instead
// of none.
bool noStep(double v) { return !(v > 0); }

// Corner factor: rounded or cut corners take more elements per ring.
double cornerFactor(double fillet, double chamfer) {
    return fillet > 0 || chamfer > 0 ? 9.0 : 5.0;
}

// Sum over consecutive points that differ in Y of |Δy| / s, each rounded
// up: every such segment meets at least one scan line or adds a point to
// the rings, so a contour of many short segments (a circle of ten thousand
// points) counts every one of them instead of none.
double scanLines(const PntList& list, double s) {
    double sum = 0;
    for (std::size_t k = 1; k < list.size(); ++k) {
        const double dy = std::fabs(list[k].posY - list[k - 1].posY);
        if (dy >= kEstimateZero) sum += std::ceil(dy / s);
    }
    return sum;
}

template <class R>
double estimateOf(InsKind kind, int objNo, const R& p, const Workspace& ws,
                  const SideData& side);

double positiveOrZero(double e, double v) { return e > 0 ? v : 0.0; }

}  // namespace

// ---------------------------------------------------------------- public

std::string formatMinOuter(double v, bool inch) {
    const int dec = inch ? 4 : 3;
    const double scale = inch ? 10000.0 : 1000.0;
    // Round up at the last decimal; the allowance absorbs the noise of a
    // value that is exact in decimal (58.5 must not become 58.501).
    const double up = std::ceil(v * scale - 1e-6) / scale;
    std::string s = formatFixed(up, dec);
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

void buildPolygonIslandOutlines(const PDRec& r, PntList& polygon, PntList& rect) {
    const int n = r.NSided >= 3 ? r.NSided : 3;
    const double rc = polygonCircumradius(r.Radius, r.Circle, n);
    polygon.assign(static_cast<std::size_t>(n) + 1, CntrPnt{});
    for (int i = 0; i <= n; ++i) {
        const double th = (i * 360.0 / n) * kDegToRad;
        CntrPnt& q = polygon[static_cast<std::size_t>(i)];
        q.posX = rc * std::cos(th);
        q.posY = rc * std::sin(th);
        q.pntType = i == 0 ? kPntInit : kPntLine;
    }
    // The closing point repeats the first exactly, not through cos(2π).
    polygon.back().posX = polygon.front().posX;
    polygon.back().posY = polygon.front().posY;

    const double w = r.OutWidth / 2, l = r.OutLength / 2;
    const double xs[5] = {-w, w, w, -w, -w};
    const double ys[5] = {-l, -l, l, l, -l};
    rect.assign(5, CntrPnt{});
    for (int i = 0; i < 5; ++i) {
        rect[static_cast<std::size_t>(i)].posX = xs[i];
        rect[static_cast<std::size_t>(i)].posY = ys[i];
        rect[static_cast<std::size_t>(i)].pntType = i == 0 ? kPntInit : kPntLine;
    }
}

std::vector<std::pair<std::int32_t, std::int32_t>> contourCrossPairs(const PntList& inner,
                                                                     const PntList& outer) {
    return meetingSegmentPairs(inner, outer);
}

double estimatePaths(InsKind kind, int objNo, const void* rec, const Workspace& ws,
                     const SideData& side) {
    if (rec == nullptr || objNo < 1 || objNo > kObjectsPerKind || !isMachiningKind(kind)) return 0;
    return visitMachiningRecord(kind, rec, [&](const auto& p) -> double {
        using R = std::remove_cvref_t<decltype(p)>;
        if constexpr (std::is_same_v<R, FMRec>) {
            const double s = 2 * ws.toolRadius(p.ToolNumber) * p.StepWid / 100.0;
            if (noStep(s) || noStep(p.StepDepth)) return 0;
            return ((p.FaceMode % 2 != 0) ? p.Width : p.Length) / s * (p.Depth / p.StepDepth);
        } else if constexpr (requires { p.mfg; }) {
            return estimateOf(kind, objNo, p, ws, side);
        } else {
            // Holes and engravings have no estimate.
            return 0;
        }
    });
}

namespace {

template <class R>
double estimateOf(InsKind kind, int objNo, const R& p, const Workspace& ws,
                  const SideData& side) {
    const auto& b = p.mfg;
    const double r = ws.toolRadius(b.ToolNumber);
    const double s = stepWidth(r, b.StepWid);
    if (noStep(s) || noStep(b.StepDepth)) return 0;
    const double L = p.Depth / b.StepDepth;
    if constexpr (std::is_same_v<R, RPRec>) {
        const double e = 0.5 * std::max(p.Width, p.Length) - r;
        return positiveOrZero(e, e / s * cornerFactor(p.Fillet, p.Chamfer) * L);
    } else if constexpr (std::is_same_v<R, OPRec>) {
        const double e = p.Radius - 2 * r;
        return positiveOrZero(e, e / s * 3 * L);
    } else if constexpr (std::is_same_v<R, PPRec>) {
        if (p.NSided == 0) return 0;
        const double e = (p.Circle == 1 ? p.Radius / std::cos(std::numbers::pi / p.NSided)
                                        : p.Radius) -
                         2 * r;
        return positiveOrZero(e, p.NSided * e / s * L);
    } else if constexpr (std::is_same_v<R, CPRec>) {
        return 10 * scanLines(side.list(kind, objNo), s) * L;
    } else if constexpr (std::is_same_v<R, RDRec>) {
        const double e = 0.5 * std::max(p.OutLength - p.InLength, p.OutWidth - p.InWidth) - r;
        return positiveOrZero(e, e / s * cornerFactor(p.Fillet, p.Chamfer) * L);
    } else if constexpr (std::is_same_v<R, ODRec>) {
        const double e = p.OutRadius - p.InRadius - 2 * r;
        return positiveOrZero(e, e / s * 3 * L);
    } else if constexpr (std::is_same_v<R, PDRec>) {
        if (p.NSided == 0) return 0;
        const double a = 360.0 / p.NSided;
        const double c = std::cos(a / 2 * kDegToRad);
        const double rv = p.Circle == 0 ? (p.Radius + r) / c : (r + p.Radius * c) / c;
        double lo = 0, hi = 0;
        for (int i = 0; i < p.NSided; ++i) {
            const double y = std::sin((a * i + p.Rotate) * kDegToRad) * rv;
            if (i == 0 || y < lo) lo = y;
            if (i == 0 || y > hi) hi = y;
        }
        const double e = p.OutLength - (hi - lo);
        return L * 10 * std::round(2 * e / s);
    } else if constexpr (std::is_same_v<R, CDRec>) {
        return 10 * (scanLines(side.list(kind, objNo), s) + scanLines(side.inner(objNo), s)) * L;
    } else if constexpr (std::is_same_v<R, RSRec>) {
        const double e = b.RemovalW - s;
        return positiveOrZero(e, e / s * cornerFactor(p.Fillet, p.Chamfer) * L);
    } else if constexpr (std::is_same_v<R, OSRec>) {
        const double e = b.RemovalW - s;
        return positiveOrZero(e, e / s * 3 * L);
    } else if constexpr (std::is_same_v<R, PSRec>) {
        if (p.NSided == 0) return 0;
        const double g =
            p.Circle == 0 ? p.Radius : p.Radius * std::cos(std::numbers::pi / p.NSided);
        const double e = b.RemovalW - s;
        return e > 0 && e < g ? p.NSided * e / s * L : 0.0;
    } else {
        static_assert(std::is_same_v<R, CSRec>);
        const double e = b.RemovalW - s;
        return positiveOrZero(
            e, static_cast<double>(side.list(kind, objNo).size()) * e / s * L);
    }
}

}  // namespace

CheckResult checkObject(InsKind kind, int objNo, const void* rec, const Workspace& ws,
                        SideData& side, CheckMode mode, MsgLookup tr,
                        std::optional<double> enterZ, ProgramForm form) {
    CheckResult res;
    if (!isMachiningKind(kind) || objNo < 1 || objNo > kObjectsPerKind || rec == nullptr)
        return res;
    Msgs m(res.messages, tr);
    const Obj o{kind, objNo, rec, ws, side, mode, res, m, enterZ, form};
    wordChecks(o, std::make_index_sequence<kKindCount - 1>{});
    switch (kind) {
    case kFaceMilling: checkFM(o); break;
    case kRectPocket: checkRP(o); break;
    case kRoundPocket: checkOP(o); break;
    case kPolygonPocket: checkPP(o); break;
    case kContourPocket: checkCP(o); break;
    case kRectIsland: checkRD(o); break;
    case kRoundIsland: checkOD(o); break;
    case kPolygonIsland: checkPD(o); break;
    case kContourIsland: checkCD(o); break;
    case kLineDrilling:
    case kLineTapping: checkLineHoles(o); break;
    case kArcDrilling:
    case kArcTapping: checkArcHoles(o); break;
    case kMatrixDrilling:
    case kMatrixTapping: checkMatrixHoles(o); break;
    case kCircularDrilling:
    case kCircularTapping: checkCircularHoles(o); break;
    case kIrregularDrilling:
    case kIrregularTapping: checkIrregularHoles(o); break;
    case kRectSide: checkRS(o); break;
    case kRoundSide: checkOS(o); break;
    case kPolygonSide: checkPS(o); break;
    case kContourSide: checkCS(o); break;
    case kContourEngraving: checkCC(o); break;
    case kTextEngraving: checkSC(o); break;
    default: break;
    }
    if (res.hasErrors) {
        res.ncLines.clear();
        res.ncText.clear();
        res.exitZ.reset();
    }
    return res;
}

CheckResult checkObject(InsKind kind, int objNo, const Workspace& ws, SideData& side,
                        CheckMode mode, MsgLookup tr, std::optional<double> enterZ,
                        ProgramForm form) {
    return checkObject(kind, objNo, ws.record(kind, objNo), ws, side, mode, tr, enterZ, form);
}

}  // namespace pralvex
