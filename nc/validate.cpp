#include "nc/validate.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>
#include <utility>

#include "model/numfmt.h"
#include "model/recordaccess.h"
#include "model/sanitize.h"
#include "nc/contourlists.h"
#include "nc/ncwriter.h"
#include "nc/program.h"
#include "path/frame.h"
#include "path/generators.h"
#include "path/geometry.h"
#include "path/regions.h"
#include "path/rings.h"
#include "path/tolerance.h"

namespace pralvex {

namespace {

// The message list of one check, with the lookup applied as texts go in.
// Every line gets an entry in `hints` (empty unless `hint` fills it).
class Msgs {
  public:
    Msgs(std::vector<std::string>& out, std::vector<std::string>& hints, MsgLookup tr)
        : out_(out), hints_(hints), tr_(tr) {}

    std::string t(const char* source) const { return tr_ ? tr_(source) : std::string(source); }
    void add(const char* source) { push(t(source)); }
    void addLine(std::string line, std::string hintLine = {}) {
        push(std::move(line));
        hints_.back() = std::move(hintLine);
    }
    // "%1%2": a text followed directly by a number.
    void addNumbered(const char* source, long long n) {
        std::string s = t(source);
        appendInt(s, n);
        push(std::move(s));
    }
    // The hint line of the message just added: the template's %1 and %2
    // replaced by the texts given.
    void hint(const char* source, const std::string& a1 = {}, const std::string& a2 = {}) {
        if (hints_.empty()) return;
        std::string s = t(source);
        for (const auto& [key, value] : {std::pair{"%1", &a1}, std::pair{"%2", &a2}}) {
            const auto at = s.find(key);
            if (at != std::string::npos) s.replace(at, 2, *value);
        }
        hints_.back() = std::move(s);
    }
    // The contour checks' faults and slot warnings, in the validation's
    // style. `onLine` sees each line once it is in, so that a hint can
    // follow it.
    template <class OnLine> void addContourFaults(const ContourListsResult& c, OnLine onLine) {
        std::vector<std::string> lines;
        reportContourFaults(lines, c, ContourReportStyle::Validation, tr_);
        for (std::string& line : lines) {
            push(std::move(line));
            onLine(out_.back());
        }
    }
    void addContourFaults(const ContourListsResult& c) {
        addContourFaults(c, [](const std::string&) {});
    }
    void addContourSlots(const ContourListsResult& c) {
        std::vector<std::string> lines;
        reportContourSlots(lines, c, ContourReportStyle::Validation, tr_);
        for (std::string& line : lines)
            push(std::move(line));
    }
    bool empty() const { return out_.empty(); }
    MsgLookup tr() const { return tr_; }

  private:
    void push(std::string line) {
        out_.push_back(std::move(line));
        hints_.emplace_back();
    }

    std::vector<std::string>& out_;
    std::vector<std::string>& hints_;
    MsgLookup tr_;
};

// ---------------------------------------------------------------- limits

// Steps of the unit's last decimal per length unit.
double unitScale(bool inch) {
    return inch ? 10000.0 : 1000.0;
}

// The number nearest to `bound` on the passing side (dir +1: at or above,
// -1: at or below) that an operator can type with the unit's decimals and
// that `passes` accepts as it will be read back. Starts on the decimal grid
// at the bound and steps away from it, so a strict limit (F < 7) gives the
// last value before it (6.999) and rounding noise in a bound never shows a
// value the rule refuses. None when a few steps find no passing value.
template <class Rule>
std::optional<double> passingOnGrid(double bound, int dir, bool inch, Rule passes) {
    if (!std::isfinite(bound)) return std::nullopt;
    const double scale = unitScale(inch);
    double g = dir > 0 ? std::ceil(bound * scale - 1e-6) : std::floor(bound * scale + 1e-6);
    for (int step = 0; step < 4; ++step, g += dir) {
        double typed = 0;
        if (!parseReal(formatFixed(g / scale, inch ? 4 : 3), typed)) return std::nullopt;
        if (passes(typed)) return typed;
    }
    return std::nullopt;
}

// The hint of a limit found by passingOnGrid; nothing when there is none.
template <class Rule>
void hintLimit(Msgs& m, const char* source, double bound, int dir, bool inch, Rule passes) {
    if (const auto v = passingOnGrid(bound, dir, inch, passes))
        m.hint(source, formatLimit(*v, inch));
}

std::string wholeText(long long v) {
    std::string s;
    appendInt(s, v);
    return s;
}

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
    template <class R> const R& as() const { return recordAs<R>(kind, rec); }
};

// NaN counts as outside: an angle that is no number must not reach a
// generator.
bool angleOutside(double a) {
    return !(a >= -kAngleLimit && a <= kAngleLimit);
}

// An angle message and its range.
void addAngle(Msgs& m, const char* source) {
    m.add(source);
    m.hint(hint::Range, formatLimit(-kAngleLimit, false), formatLimit(kAngleLimit, false));
}

void checkRotate(Msgs& m, double rotate) {
    if (angleOutside(rotate)) addAngle(m, msg::Rotate);
}

// StepDepth ≤ 0 or deeper than the object: after sanitising only possible
// when the depth itself is 0 or less.
// With a depth of 0 or less no step depth passes: the depth comes first.
void checkStepDepth(Msgs& m, double stepDepth, double depth, bool inch) {
    const auto passes = [depth](double v) { return !(v <= 0 || v > depth); };
    if (passes(stepDepth)) return;
    m.add(msg::StepDepth);
    const auto lo = passingOnGrid(0, 1, inch, passes);
    const auto hi = passingOnGrid(depth, -1, inch, passes);
    if (lo && hi) m.hint(hint::Range, formatLimit(*lo, inch), formatLimit(*hi, inch));
}

// Fillet and chamfer against half of a × b; the "< Tool Radius" tests only
// when `toolTests` (inner corners that the tool must be able to follow).
void cornerTest(Msgs& m, double fillet, double chamfer, double a, double b, double r,
                bool toolTests, bool inch) {
    if (fillet > 0 && chamfer > 0) {
        m.add(msg::CornerType);
        m.hint(hint::OneCorner);
        return;
    }
    const auto fitsHalf = [a, b](double v) {
        return !(exceedsLimit(v, 0.5 * a) || exceedsLimit(v, 0.5 * b));
    };
    const auto followsTool = [r](double v) { return !(v > 0 && exceedsLimit(r, v)); };
    const auto one = [&](double v, const char* tooLarge, const char* belowTool) {
        if (!fitsHalf(v)) {
            m.add(tooLarge);
            hintLimit(m, hint::AtMost, 0.5 * std::min(a, b), -1, inch, fitsHalf);
        } else if (toolTests && v > 0 && r > 0 && exceedsLimit(r, v)) {
            m.add(belowTool);
            hintLimit(m, hint::AtLeastOrZero, r, 1, inch, followsTool);
        }
    };
    one(fillet, msg::Fillet, msg::FilletTool);
    one(chamfer, msg::Chamfer, msg::ChamferTool);
}

// The tool does not fit a size: the smallest size for this tool and, when
// the size is positive, the largest tool radius that fits it. `fits(size,
// toolRadius)` is the rule that refused them.
template <class Fits>
void addToolFit(Msgs& m, const char* source, double sizeBound, double size, double toolBound,
                double r, bool inch, Fits fits) {
    m.add(source);
    const auto s = passingOnGrid(sizeBound, 1, inch, [&](double v) { return fits(v, r); });
    const auto t = size > 0
                       ? passingOnGrid(toolBound, -1, inch, [&](double v) { return fits(size, v); })
                       : std::nullopt;
    if (s && t && *t > 0)
        m.hint(hint::SizeOrTool, formatLimit(*s, inch), formatLimit(*t, inch));
    else if (s)
        m.hint(hint::SizeForTool, formatLimit(*s, inch));
}

// The finishing allowance leaves no room: the largest allowance that does
// (0, no finishing cut, always does). `passes` is the rule's own test.
template <class Rule> void addFineWidth(Msgs& m, double bound, bool inch, Rule passes) {
    m.add(msg::NoFineSpace);
    const auto v = passingOnGrid(bound, -1, inch, passes);
    m.hint(hint::FineWidth, formatLimit(v && *v > 0 ? *v : 0.0, inch));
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
void gapTest(Msgs& m, double r, double gap, double inner, const char* gapMsg, const char* prefix,
             bool inch) {
    if (!exceedsLimit(2 * r, gap)) return;
    const double minOuter = inner + 4 * r;
    if (exceedsLimit(minOuter, kMaxOuterSize)) {
        m.add(msg::InnerOuter);
        return;
    }
    m.add(gapMsg);
    addMinOuter(m, prefix, minOuter, inch);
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
    if (exceedsLimit(mW, p.OutWidth)) {
        if (exceedsLimit(mW, kMaxOuterSize)) {
            m.add(msg::InnerOuter);
        } else {
            m.add(msg::ToolXGap);
            addMinOuter(m, msg::MinOutWidth, mW + 0.001, inch);
        }
    }
    const double mL = 2 * ye + 4 * r;
    if (exceedsLimit(mL, p.OutLength)) {
        if (exceedsLimit(mL, kMaxOuterSize)) {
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
    if (!(feed >= kMinFeed)) {
        m.add(low);
        m.hint(hint::AtLeast, wholeText(static_cast<long long>(kMinFeed)));
    } else if (feed >= kFeedLimit) {
        m.add(high);
        m.hint(hint::AtMost, wholeText(static_cast<long long>(kFeedLimit) - 1));
    }
}

// The feeds of a milling block or an engraving record that its program
// writes: the cutting and plunge feeds always, the finishing feed only when
// an allowance calls for a finishing cut.
template <class B> void feedChecks(Msgs& m, const B& b) {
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
template <InsKind K> void wordChecksOf(const Obj& o) {
    const auto& r = o.as<Rec<K>>();
    if (toolCallOf(K, o.rec).rpm >= kSpindleRpmLimit) {
        o.m.add(msg::SpindleRPM);
        o.m.hint(hint::AtMost, wholeText(kSpindleRpmLimit - 1));
    }
    if constexpr (requires { r.mfg; })
        feedChecks(o.m, r.mfg);
    else if constexpr (!isHoleKind(K))
        feedChecks(o.m, r);
}

template <std::size_t... I> void wordChecks(const Obj& o, std::index_sequence<I...>) {
    ((o.kind == static_cast<InsKind>(I + 1) ? wordChecksOf<static_cast<InsKind>(I + 1)>(o)
                                            : void()),
     ...);
}

// ---------------------------------------------------------------- generation

struct Generated {
    PathJob job;
    Path path;
    bool fault = false;   // the generator threw: no path
    bool tooLong = false; // it stopped at the path element limit, a user error
};

// What a generator that threw tells the operator: a path that reached the
// element limit is the path-count error the estimate gives; anything else
// is an internal fault.
const char* faultMessage(const Generated& g) {
    return g.tooLong ? msg::PathCount : msg::GenerateError;
}

// The job of the object on the record being checked.
PathJob objectJob(const Obj& o) {
    PathJob job = makeObjectJob(o.kind, o.objNo, o.ws, o.side);
    job.params = o.rec;
    if (o.kind == kIrregularDrilling || o.kind == kIrregularTapping) {
        // The list follows the cycle of the record being checked.
        const auto& r = o.as<IDrRec>();
        job.points = &o.side.list(
            r.HoleMode > kHoleRetract ? kIrregularTapping : kIrregularDrilling, o.objNo);
    }
    return job;
}

Generated generate(const Obj& o, bool contourFlag) {
    Generated g;
    g.job = objectJob(o);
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
            m.hint(hint::Range, formatLimit(-kMaxCoord, false), formatLimit(kMaxCoord, false));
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

// The list faults of a contour, each arc tighter than the tool followed by
// the smallest radius the tool follows, by the contour analysis's own test.
void addListFaults(const Obj& o, const ContourListsResult& c, double r) {
    const std::string minRadius = o.m.t(msg::MinRadiusAt);
    o.m.addContourFaults(c, [&](const std::string& line) {
        if (line.rfind(minRadius, 0) != 0) return;
        hintLimit(o.m, hint::AtLeast, r, 1, o.ws.isInch(),
                  [r](double v) { return !(v > kTol && lessTol(v, r)); });
    });
}

// The path of lists that passed, with the whole program; its faults are
// errors, its slot points warnings.
void contourProgramSteps(const Obj& o, ContourListsResult& c) {
    PathJob job = objectJob(o);
    generateContourPath(c, job, o.ws, ContourPass::Program);
    o.m.addContourFaults(c);
    if (!c.pathUsable()) {
        o.res.hasErrors = true;
        return;
    }
    o.res.hasErrors = false;
    o.m.addContourSlots(c);
    setProgram(o, c.path);
}

// Contour Pocket and Contour Side: the list, then the path with the
// orientation found.
void singleContourSteps(const Obj& o, double r, bool sideFlag) {
    const PntList& list = o.side.list(o.kind, o.objNo);
    if (pointsOutOfRange(o.m, list)) {
        o.res.hasErrors = true;
        return;
    }
    ContourListsResult c = checkContourLists(o.kind, list, {}, r, sideFlag);
    addListFaults(o, c, r);
    if (!o.m.empty()) {
        o.res.hasErrors = true;
        return;
    }
    contourProgramSteps(o, c);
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
    checkStepDepth(o.m, p.StepDepth, p.Depth, o.ws.isInch());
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
    cornerTest(o.m, p.Fillet, p.Chamfer, p.Width, p.Length, r, true, o.ws.isInch());
    checkRotate(o.m, p.Rotate);
    const bool inch = o.ws.isInch();
    const auto diameterFits = [](double size, double tool) {
        return !exceedsLimit(2 * tool, size);
    };
    if (r <= 0) o.m.add(msg::ToolRadius);
    if (exceedsLimit(d, p.Width))
        addToolFit(o.m, msg::ToolWidth, d, p.Width, p.Width / 2, r, inch, diameterFits);
    if (exceedsLimit(d, p.Length))
        addToolFit(o.m, msg::ToolLength, d, p.Length, p.Length / 2, r, inch, diameterFits);
    if (b.UpZ <= 0) o.m.add(msg::ZUpper);
    checkStepDepth(o.m, b.StepDepth, p.Depth, inch);
    const auto fineFits = [&](double f) {
        return !(f > 0 && (reachesLimit(d, p.Width - 2 * f) || reachesLimit(d, p.Length - 2 * f)));
    };
    if (!fineFits(b.FineWidth))
        addFineWidth(o.m, (std::min(p.Width, p.Length) - d) / 2, inch, fineFits);
    estimateStep(o);
    finishPlain(o);
}

// The tool's radius against a radius it must fit into.
bool radiusFits(double radius, double tool) {
    return !exceedsLimit(tool, radius);
}

void checkOP(const Obj& o) {
    const auto& p = o.as<OPRec>();
    const auto& b = p.mfg;
    const double r = o.ws.toolRadius(b.ToolNumber);
    if (p.Radius <= 0) o.m.add(msg::Radius);
    if (p.Depth <= 0) o.m.add(msg::Depth);
    const bool inch = o.ws.isInch();
    if (r <= 0) o.m.add(msg::ToolRadius);
    if (exceedsLimit(r, p.Radius))
        addToolFit(o.m, msg::ToolRadiusFit, r, p.Radius, p.Radius, r, inch, radiusFits);
    if (b.UpZ <= 0) o.m.add(msg::ZUpper);
    checkStepDepth(o.m, b.StepDepth, p.Depth, inch);
    const auto fineFits = [&](double f) { return !(f > 0 && reachesLimit(r, p.Radius - f)); };
    if (!fineFits(b.FineWidth)) addFineWidth(o.m, p.Radius - r, inch, fineFits);
    estimateStep(o);
    finishPlain(o);
}

// Inner radius of a polygon whose `Radius` is its circumradius (Circle 1),
// or `Radius` itself when that is the inner radius.
double polygonInnerRadius(double radius, std::int32_t circle, std::int32_t nSided) {
    return circle == 1 ? radius * std::cos(std::numbers::pi / nSided) : radius;
}

// " Tool > Radius" of a polygon: the tool must fit its inner radius, which
// is `Radius` itself or, for a circumradius, `Radius` × cos(π / n).
void addPolygonToolFit(Msgs& m, double radius, std::int32_t circle, std::int32_t nSided, double r,
                       bool inch) {
    const double c = polygonInnerRadius(1.0, circle, nSided);
    addToolFit(m, msg::ToolRadiusFit, r / c, radius, polygonInnerRadius(radius, circle, nSided), r,
               inch, [&](double size, double tool) {
                   return !(tool > polygonInnerRadius(size, circle, nSided));
               });
}

void checkPP(const Obj& o) {
    const auto& p = o.as<PPRec>();
    const auto& b = p.mfg;
    const double r = o.ws.toolRadius(b.ToolNumber);
    const double rho = polygonInnerRadius(p.Radius, p.Circle, p.NSided);
    if (p.Radius <= 0) o.m.add(msg::Radius);
    if (p.Depth <= 0) o.m.add(msg::Depth);
    checkRotate(o.m, p.Rotate);
    const bool inch = o.ws.isInch();
    if (r <= 0) o.m.add(msg::ToolRadius);
    if (exceedsLimit(r, rho)) addPolygonToolFit(o.m, p.Radius, p.Circle, p.NSided, r, inch);
    if (b.UpZ <= 0) o.m.add(msg::ZUpper);
    checkStepDepth(o.m, b.StepDepth, p.Depth, inch);
    const auto fineFits = [&](double f) { return !(f > 0 && reachesLimit(r, rho - f)); };
    if (!fineFits(b.FineWidth)) addFineWidth(o.m, rho - r, inch, fineFits);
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
    checkStepDepth(o.m, b.StepDepth, p.Depth, o.ws.isInch());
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
    cornerTest(o.m, p.Fillet, p.Chamfer, p.InWidth, p.InLength, r, false, o.ws.isInch());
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
    checkStepDepth(o.m, b.StepDepth, p.Depth, o.ws.isInch());
    const auto fineFits = [&](double f) {
        return !(f > 0 && (reachesLimit(d, gapX - f) || reachesLimit(d, gapY - f)));
    };
    if (!fineFits(b.FineWidth)) addFineWidth(o.m, std::min(gapX, gapY) - d, inch, fineFits);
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
    checkStepDepth(o.m, b.StepDepth, p.Depth, o.ws.isInch());
    const auto fineFits = [&](double f) {
        return !(f > 0 && reachesLimit(d, p.OutRadius - p.InRadius - f));
    };
    if (!fineFits(b.FineWidth))
        addFineWidth(o.m, p.OutRadius - p.InRadius - d, o.ws.isInch(), fineFits);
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
    checkStepDepth(o.m, b.StepDepth, p.Depth, o.ws.isInch());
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
    checkStepDepth(o.m, b.StepDepth, p.Depth, o.ws.isInch());

    const PntList& inner = o.side.inner(o.objNo);
    const PntList& outer = o.side.list(kContourIsland, o.objNo);
    // Points out of range are reported under the heading of their contour,
    // before any analysis looks at them.
    std::vector<std::string> innerBad, outerBad, innerHints, outerHints;
    Msgs ib(innerBad, innerHints, o.m.tr()), ob(outerBad, outerHints, o.m.tr());
    const bool innerOut = pointsOutOfRange(ib, inner);
    const bool outerOut = pointsOutOfRange(ob, outer);
    if (innerOut || outerOut) {
        if (innerOut) {
            o.m.add(msg::InnerContour);
            for (std::size_t i = 0; i < innerBad.size(); ++i)
                o.m.addLine(std::move(innerBad[i]), std::move(innerHints[i]));
        }
        if (outerOut) {
            o.m.add(msg::OuterContour);
            for (std::size_t i = 0; i < outerBad.size(); ++i)
                o.m.addLine(std::move(outerBad[i]), std::move(outerHints[i]));
        }
        o.res.hasErrors = true;
        return;
    }
    ContourListsResult c = checkContourLists(kContourIsland, outer, inner, r, false);
    addListFaults(o, c, r);
    estimateStep(o);
    if (!o.m.empty()) {
        o.res.hasErrors = true;
        return;
    }
    contourProgramSteps(o, c);
}

// ---------------------------------------------------------------- side kinds

// A side's finishing allowance lies within its band.
void fineWithinBand(const Obj& o, const SideBlock& b) {
    const auto fineFits = [&b](double f) { return !exceedsLimit(f, b.RemovalW); };
    if (!fineFits(b.FineWidth)) addFineWidth(o.m, b.RemovalW, o.ws.isInch(), fineFits);
}

// The checks every shape side ends with. `bandBound` is the kind's own
// limit of RemovalW, which counts only for a band inside the shape: a band
// as wide as it or wider (within the tolerance) is refused.
void sideTail(const Obj& o, const SideBlock& b, double depth, double bandBound) {
    const bool inch = o.ws.isInch();
    if (b.UpZ <= 0) o.m.add(msg::ZUpper);
    if (b.RemovalW <= 0) o.m.add(msg::RemovalWidth);
    const auto bandFits = [bandBound](double w) { return !reachesLimit(w, bandBound); };
    if (b.SideMode != 0 && !bandFits(b.RemovalW)) {
        o.m.add(msg::RemovalWidth);
        const auto v = passingOnGrid(bandBound, -1, inch, bandFits);
        if (v && *v > 0) o.m.hint(hint::AtMost, formatLimit(*v, inch));
    }
    checkStepDepth(o.m, b.StepDepth, depth, inch);
    fineWithinBand(o, b);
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
    cornerTest(o.m, p.Fillet, p.Chamfer, p.Width, p.Length, r, insideOut, o.ws.isInch());
    checkRotate(o.m, p.Rotate);
    const bool inch = o.ws.isInch();
    const auto diameterFits = [](double size, double tool) {
        return !exceedsLimit(2 * tool, size);
    };
    if (r <= 0) o.m.add(msg::ToolRadius);
    if (insideOut) {
        if (exceedsLimit(d, p.Width))
            addToolFit(o.m, msg::ToolWidth, d, p.Width, p.Width / 2, r, inch, diameterFits);
        if (exceedsLimit(d, p.Length))
            addToolFit(o.m, msg::ToolLength, d, p.Length, p.Length / 2, r, inch, diameterFits);
    }
    sideTail(o, b, p.Depth, 0.5 * std::min(p.Length, p.Width));
}

void checkOS(const Obj& o) {
    const auto& p = o.as<OSRec>();
    const auto& b = p.mfg;
    const double r = o.ws.toolRadius(b.ToolNumber);
    if (p.Radius <= 0) o.m.add(msg::Radius);
    if (p.Depth <= 0) o.m.add(msg::Depth);
    if (r <= 0) o.m.add(msg::ToolRadius);
    if (b.SideMode == 1 && exceedsLimit(r, p.Radius))
        addToolFit(o.m, msg::ToolRadiusFit, r, p.Radius, p.Radius, r, o.ws.isInch(), radiusFits);
    sideTail(o, b, p.Depth, p.Radius);
}

void checkPS(const Obj& o) {
    const auto& p = o.as<PSRec>();
    const auto& b = p.mfg;
    const double r = o.ws.toolRadius(b.ToolNumber);
    if (p.Radius <= 0) o.m.add(msg::Radius);
    if (p.Depth <= 0) o.m.add(msg::Depth);
    checkRotate(o.m, p.Rotate);
    if (r <= 0) o.m.add(msg::ToolRadius);
    if (b.SideMode == 1 && exceedsLimit(r, polygonInnerRadius(p.Radius, p.Circle, p.NSided)))
        addPolygonToolFit(o.m, p.Radius, p.Circle, p.NSided, r, o.ws.isInch());
    sideTail(o, b, p.Depth, p.Radius);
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
    checkStepDepth(o.m, b.StepDepth, p.Depth, o.ws.isInch());
    fineWithinBand(o, b);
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
    ContourListsResult c = checkContourLists(kContourEngraving, list, {}, r, false);
    o.m.addContourFaults(c);
    pointsOutOfRange(o.m, list);
    if (!o.m.empty()) {
        o.res.hasErrors = true;
        return;
    }
    contourProgramSteps(o, c);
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
template <class R> void holeTail(const Obj& o, const R& p) {
    if (o.ws.toolRadius(p.ToolNumber) <= 0) o.m.add(msg::ToolRadius);
    if (p.UpZ <= 0) o.m.add(msg::ZUpper);
    // The tap feeds by its pitch per revolution, written with the unit's
    // decimals: a pitch that prints as F0.000 would stall the tap in the hole.
    const bool inch = o.ws.isInch();
    const auto pitchPrints = [inch](double v) { return v > 0 && !printsAsZero(v, inch); };
    if (isTappingKind(o.kind) && !pitchPrints(p.Pitch)) {
        o.m.add(msg::Pitch);
        hintLimit(o.m, hint::AtLeast, 0, 1, inch, pitchPrints);
    }
    if (isDrillingKind(o.kind)) feedCheck(o.m, p.ZDirFeed, msg::ZFeed, msg::ZFeedHigh);
    // A tapping object with a drilling code would print a drilling cycle under
    // feed per revolution, and the other way round.
    const bool modeFits = isTappingKind(o.kind)
                              ? p.HoleMode >= kTapSimpleL && p.HoleMode <= kTapPeckR
                              : p.HoleMode >= kHoleSimple && p.HoleMode <= kHoleRetract;
    if (!modeFits) o.m.add(msg::HoleMode);
    if (isPeckMode(p.HoleMode)) checkStepDepth(o.m, p.StepDepth, p.Depth, inch);
}

void holeCount(Msgs& m, long long count) {
    if (count <= kHoleCountLimit) return;
    m.add(msg::HoleCount);
    m.hint(hint::Holes, wholeText(kHoleCountLimit), wholeText(count));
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
    if (angleOutside(p.StartAng)) addAngle(o.m, msg::StartAngle);
    if (angleOutside(p.DeltaAng)) addAngle(o.m, msg::DeltaAngle);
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
    pointsOutOfRange(
        o.m,
        o.side.list(p.HoleMode > kHoleRetract ? kIrregularTapping : kIrregularDrilling, o.objNo));
    finishPlain(o);
}

// ---------------------------------------------------------------- estimates

// A step width or step depth that gives no estimate. Only a value that is
// not positive (or not a number) does: the generators cut such an object in
// one level or one ring. A positive step, however small, is taken at its
// value, so a step depth of nanometres estimates millions of levels instead
// of none.
bool noStep(double v) {
    return !(v > 0);
}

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
double estimateOf(InsKind kind, int objNo, const R& p, const Workspace& ws, const SideData& side);

double positiveOrZero(double e, double v) {
    return e > 0 ? v : 0.0;
}

} // namespace

// ---------------------------------------------------------------- public

std::optional<double> passingValue(double bound, int dir, bool inch,
                                   const std::function<bool(double)>& passes) {
    return passingOnGrid(bound, dir, inch, passes);
}

std::string formatLimit(double v, bool inch) {
    std::string s = formatFixed(v, inch ? 4 : 3);
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

std::vector<std::string> withHints(const std::vector<std::string>& lines,
                                   const std::vector<std::string>& hints) {
    std::vector<std::string> out;
    out.reserve(lines.size() + hints.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out.push_back(lines[i]);
        if (i < hints.size() && !hints[i].empty()) out.push_back(hints[i]);
    }
    return out;
}

std::string formatMinOuter(double v, bool inch) {
    const int dec = inch ? 4 : 3;
    const double scale = inch ? 10000.0 : 1000.0;
    // Round up at the last decimal; the allowance absorbs the noise of a
    // value that is exact in decimal (58.5 must not become 58.501).
    const double up = std::ceil(v * scale - kRoundUpNoise) / scale;
    std::string s = formatFixed(up, dec);
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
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

namespace {

template <class R>
double estimateOf(InsKind kind, int objNo, const R& p, const Workspace& ws, const SideData& side) {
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
        const double e =
            (p.Circle == 1 ? p.Radius / std::cos(std::numbers::pi / p.NSided) : p.Radius) - 2 * r;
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
        return positiveOrZero(e, static_cast<double>(side.list(kind, objNo).size()) * e / s * L);
    }
}

} // namespace

// After the definition of estimateOf: the visitor's lambda instantiates it.
double estimatePaths(InsKind kind, int objNo, const void* rec, const Workspace& ws,
                     const SideData& side) {
    if (rec == nullptr || objNo < 1 || objNo > kObjectsPerKind || !isMachiningKind(kind)) return 0;
    return visitMachiningRecord(kind, rec, [&](const auto& p) -> double {
        using R = std::remove_cvref_t<decltype(p)>;
        if constexpr (std::is_same_v<R, FMRec>) {
            const double s = stepWidth(ws.toolRadius(p.ToolNumber), p.StepWid);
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

CheckResult checkObject(InsKind kind, int objNo, const void* rec, const Workspace& ws,
                        SideData& side, CheckMode mode, MsgLookup tr, std::optional<double> enterZ,
                        ProgramForm form) {
    CheckResult res;
    if (!isMachiningKind(kind) || objNo < 1 || objNo > kObjectsPerKind || rec == nullptr)
        return res;
    Msgs m(res.messages, res.hints, tr);
    const Obj o{kind, objNo, rec, ws, side, mode, res, m, enterZ, form};
    wordChecks(o, std::make_index_sequence<kKindCount - 1>{});
    switch (kind) {
    case kFaceMilling:
        checkFM(o);
        break;
    case kRectPocket:
        checkRP(o);
        break;
    case kRoundPocket:
        checkOP(o);
        break;
    case kPolygonPocket:
        checkPP(o);
        break;
    case kContourPocket:
        checkCP(o);
        break;
    case kRectIsland:
        checkRD(o);
        break;
    case kRoundIsland:
        checkOD(o);
        break;
    case kPolygonIsland:
        checkPD(o);
        break;
    case kContourIsland:
        checkCD(o);
        break;
    case kLineDrilling:
    case kLineTapping:
        checkLineHoles(o);
        break;
    case kArcDrilling:
    case kArcTapping:
        checkArcHoles(o);
        break;
    case kMatrixDrilling:
    case kMatrixTapping:
        checkMatrixHoles(o);
        break;
    case kCircularDrilling:
    case kCircularTapping:
        checkCircularHoles(o);
        break;
    case kIrregularDrilling:
    case kIrregularTapping:
        checkIrregularHoles(o);
        break;
    case kRectSide:
        checkRS(o);
        break;
    case kRoundSide:
        checkOS(o);
        break;
    case kPolygonSide:
        checkPS(o);
        break;
    case kContourSide:
        checkCS(o);
        break;
    case kContourEngraving:
        checkCC(o);
        break;
    case kTextEngraving:
        checkSC(o);
        break;
    default:
        break;
    }
    res.hints.resize(res.messages.size());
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

} // namespace pralvex
