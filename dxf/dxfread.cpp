// Reading a drawing with dxflib: its callbacks deliver the entities of the
// whole file; what belongs to the part (model space, outside block
// definitions) becomes pieces in the drawing's unit, everything else is
// counted by name. The pieces are then scaled to the station's unit and
// chained (dxf/dxfchain.cpp).

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "dxf/dxfimport.h"
#include "path/tolerance.h"

namespace pralvex {

namespace {

bool finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Cosine and sine of an angle in degrees, exact at the multiples of 90°, so
// an arc from 0° to 90° ends on the axes and not a rounding away from them.
std::pair<double, double> cosSinDeg(double deg) {
    double a = std::fmod(deg, 360.0);
    if (a < 0) a += 360.0;
    if (a == 0) return {1, 0};
    if (a == 90) return {0, 1};
    if (a == 180) return {-1, 0};
    if (a == 270) return {0, -1};
    return {std::cos(a * kDegToRad), std::sin(a * kDegToRad)};
}

// The object coordinate system of an arc, circle or 2D polyline: its
// extrusion direction. The XY plane seen from above (0, 0, 1) is the
// drawing's own; seen from below (0, 0, -1) it is mirrored in X, as a
// drawing program writes a mirrored arc. Any other direction is not in the
// XY plane.
enum class Plane { Top, Bottom, Other };
Plane planeOf(DL_Extrusion* e) {
    if (!e) return Plane::Top;
    const double* d = e->getDirection();
    if (!finite({d[0], d[1], d[2]})) return Plane::Other;
    const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (len <= 0) return Plane::Top; // no direction given: the default
    if (std::fabs(d[0]) / len > 1e-9 || std::fabs(d[1]) / len > 1e-9) return Plane::Other;
    return d[2] > 0 ? Plane::Top : Plane::Bottom;
}

CntrPnt initPoint(double x, double y) {
    return cntrPnt(x, y, kPntInit);
}

// Appends an arc about (cx, cy) from the list's last point through `sweep`
// degrees (positive counter-clockwise) starting at angle `a0` to the point
// at a0 + sweep. An arc wider than a half circle goes in two halves: the
// kernel reads every arc as the short one through its ends. A sweep within
// the angle noise of a half circle is a half circle.
void appendArc(PntList& l, double cx, double cy, double r, double a0, double sweep) {
    const std::int32_t type = sweep > 0 ? kPntCCW : kPntCW;
    const double wide = std::fabs(sweep) * kDegToRad;
    const int parts = wide > std::numbers::pi + kAngleNoise ? 2 : 1;
    for (int k = 1; k <= parts; ++k) {
        const auto [c, s] = cosSinDeg(a0 + sweep * k / parts);
        l.push_back(cntrPnt(cx + r * c, cy + r * s, type, r));
    }
}

// A polyline segment from the list's last point to (x, y) with the bulge
// of the vertex it starts at: the tangent of a quarter of the arc's
// included angle, positive counter-clockwise; 0 is a line.
void appendBulge(PntList& l, double x, double y, double bulge) {
    const CntrPnt& from = l.back();
    const double dx = x - from.posX, dy = y - from.posY;
    const double chord = std::hypot(dx, dy);
    if (bulge == 0 || chord == 0) {
        l.push_back(cntrPnt(x, y, kPntLine));
        return;
    }
    const std::int32_t type = bulge > 0 ? kPntCCW : kPntCW;
    const double b = std::fabs(bulge);
    const double r = chord * (1 + b * b) / (4 * b);
    // The included angle is 4·atan(b): wider than a half circle when b > 1
    // (beyond the angle noise). The arc's middle lies off the chord's
    // middle by the sagitta b·chord/2, to the right of the way for a
    // counter-clockwise bulge.
    if (4 * std::atan(b) > std::numbers::pi + kAngleNoise) {
        const double midX = from.posX + dx / 2 + bulge / 2 * dy;
        const double midY = from.posY + dy / 2 - bulge / 2 * dx;
        l.push_back(cntrPnt(midX, midY, type, r));
    }
    l.push_back(cntrPnt(x, y, type, r));
}

// Mirrors a piece drawn in a bottom-up object plane into the drawing's
// plane: X changes sign and so does the direction of every arc.
void mirrorX(PntList& l) {
    for (CntrPnt& p : l) {
        p.posX = -p.posX;
        if (p.pntType == kPntCW)
            p.pntType = kPntCCW;
        else if (p.pntType == kPntCCW)
            p.pntType = kPntCW;
    }
}

// The entity kinds the reader converts, and the parts of a polyline that
// come as entities of their own.
bool readKind(const std::string& name) {
    return name == "LINE" || name == "ARC" || name == "CIRCLE" || name == "LWPOLYLINE" ||
           name == "POLYLINE" || name == "VERTEX" || name == "SEQEND";
}

// Polyline flags: 1 closed, 4 spline-fit, 8 3D polyline, 16 3D mesh,
// 64 polyface mesh.
constexpr int kPolyClosed = 1;
constexpr int kPolySplineFit = 4;
constexpr int kPolyNotFlat = 8 | 16 | 64;
// Spline flags: 1 closed.
constexpr int kSplineClosed = 1;

class Reader : public DL_CreationAdapter {
  public:
    std::vector<DxfPiece> pieces;
    std::map<std::pair<std::string, DxfSkip>, int> skipped;
    int insUnits = 0;
    bool sawSection = false;

    // Every group of the file, before dxflib acts on it: the sections, the
    // name of each entity and its space (group 67). dxflib delivers an
    // entity when the next one begins, so the entity it is delivering is
    // `lastName`, begun in `lastSection`.
    void processCodeValuePair(unsigned int code, const std::string& value) override {
        if (code == 0) {
            finishRaw();
            lastName = rawName;
            lastSection = rawSection;
            rawName = value;
            rawSection = section;
            rawPaper = false;
            if (value == "SECTION") {
                sawSection = true;
                section.clear();
                expectSectionName = true;
            } else if (value == "ENDSEC") {
                section.clear();
            }
            return;
        }
        if (code == 2 && expectSectionName) {
            section = value;
            expectSectionName = false;
        } else if (code == 67) {
            rawPaper = value.find('1') != std::string::npos;
        }
    }

    void setVariableInt(const std::string& key, int value, int) override {
        if (key == "$INSUNITS") insUnits = value;
    }

    void addBlock(const DL_BlockData&) override {
        finishPending();
        inBlock = true;
    }
    void endBlock() override {
        finishPending();
        inBlock = false;
    }
    void endSection() override {}

    void addLine(const DL_LineData& d) override {
        finishPending();
        if (!partOfPart()) return;
        if (!finite({d.x1, d.y1, d.x2, d.y2})) return skip("LINE", DxfSkip::BadNumber);
        // A line's ends are world coordinates: no object plane to apply.
        DxfPiece p{"LINE", true, false, {initPoint(d.x1, d.y1), cntrPnt(d.x2, d.y2, kPntLine)}};
        pieces.push_back(std::move(p));
    }

    void addArc(const DL_ArcData& d) override {
        finishPending();
        if (!partOfPart()) return;
        if (!finite({d.cx, d.cy, d.radius, d.angle1, d.angle2}))
            return skip("ARC", DxfSkip::BadNumber);
        const Plane plane = planeOf(getExtrusion());
        if (plane == Plane::Other) return skip("ARC", DxfSkip::OutOfPlane);
        // Counter-clockwise from angle1 to angle2; equal angles (0 to 360)
        // are a whole turn.
        double sweep = std::fmod(d.angle2 - d.angle1, 360.0);
        if (sweep <= 0) sweep += 360.0;
        const double r = std::fabs(d.radius);
        const auto [c, s] = cosSinDeg(d.angle1);
        DxfPiece p{"ARC", true, false, {initPoint(d.cx + r * c, d.cy + r * s)}};
        appendArc(p.points, d.cx, d.cy, r, d.angle1, sweep);
        if (plane == Plane::Bottom) mirrorX(p.points);
        pieces.push_back(std::move(p));
    }

    // A circle is the list the editor makes for one: from its point on +X
    // two counter-clockwise half circles back to it.
    void addCircle(const DL_CircleData& d) override {
        finishPending();
        if (!partOfPart()) return;
        if (!finite({d.cx, d.cy, d.radius})) return skip("CIRCLE", DxfSkip::BadNumber);
        const Plane plane = planeOf(getExtrusion());
        if (plane == Plane::Other) return skip("CIRCLE", DxfSkip::OutOfPlane);
        const double r = std::fabs(d.radius);
        const double cx = plane == Plane::Bottom ? -d.cx : d.cx;
        DxfPiece p{"CIRCLE",
                   true,
                   true,
                   {initPoint(cx + r, d.cy), cntrPnt(cx - r, d.cy, kPntCCW, r),
                    cntrPnt(cx + r, d.cy, kPntCCW, r)}};
        pieces.push_back(std::move(p));
    }

    void addPolyline(const DL_PolylineData& d) override {
        finishPending();
        if (!partOfPart()) return;
        pending = std::make_unique<PendingPolyline>();
        pending->entity = lastName == "LWPOLYLINE" ? "LWPOLYLINE" : "POLYLINE";
        pending->flags = d.flags;
        pending->plane = planeOf(getExtrusion());
    }

    void addVertex(const DL_VertexData& d) override {
        if (!pending) return;
        if (!finite({d.x, d.y, d.bulge})) pending->badNumber = true;
        pending->vertices.push_back(d);
    }

    void addSpline(const DL_SplineData& d) override {
        finishPending();
        if (!partOfPart()) return;
        spline = std::make_unique<PendingSpline>();
        spline->closed = (d.flags & kSplineClosed) != 0;
        spline->degree = static_cast<int>(d.degree);
    }
    void addControlPoint(const DL_ControlPointData& d) override {
        if (!spline) return;
        spline->control.emplace_back(d.x, d.y);
        spline->weights.push_back(d.w);
    }
    void addKnot(const DL_KnotData& d) override {
        if (spline) spline->knots.push_back(d.k);
    }
    void addFitPoint(const DL_FitPointData& d) override {
        if (spline) spline->fit.emplace_back(d.x, d.y);
    }

    // An ellipse takes its place in a chain by its ends; its trace is drawn
    // through points a tenth of a radian of its parameter apart.
    void addEllipse(const DL_EllipseData& d) override {
        finishPending();
        if (!partOfPart()) return;
        if (!finite({d.cx, d.cy, d.mx, d.my, d.ratio, d.angle1, d.angle2})) return;
        const Plane plane = planeOf(getExtrusion());
        if (plane == Plane::Other) return;
        // The minor axis is the major one turned a quarter about the
        // extrusion direction, `ratio` as long.
        const double turn = plane == Plane::Top ? 1 : -1;
        const double nx = -d.my * d.ratio * turn, ny = d.mx * d.ratio * turn;
        double sweep = std::fmod(d.angle2 - d.angle1, 2 * std::numbers::pi);
        if (sweep <= 0) sweep += 2 * std::numbers::pi;
        const int steps = std::clamp(static_cast<int>(sweep / 0.1), 4, 64);
        DxfPiece p{"ELLIPSE", false, false, {}};
        for (int k = 0; k <= steps; ++k) {
            const double t = d.angle1 + sweep * k / steps;
            const double x = d.cx + d.mx * std::cos(t) + nx * std::sin(t);
            const double y = d.cy + d.my * std::cos(t) + ny * std::sin(t);
            p.points.push_back(k == 0 ? initPoint(x, y) : cntrPnt(x, y, kPntLine));
        }
        p.closed = std::fabs(sweep - 2 * std::numbers::pi) < kAngleNoise;
        if (p.closed) p.points.back() = cntrPnt(p.points[0].posX, p.points[0].posY, kPntLine);
        pieces.push_back(std::move(p));
    }

    // The entities dxflib reads but the station does not convert are
    // counted by their names as they end (finishRaw); these only end a
    // polyline in progress.
    void addPoint(const DL_PointData&) override { finishPending(); }
    void addText(const DL_TextData&) override { finishPending(); }
    void addMText(const DL_MTextData&) override { finishPending(); }
    void addInsert(const DL_InsertData&) override { finishPending(); }

    void endEntity() override {
        if (pending && pending->entity == "LWPOLYLINE") finishPending();
        if (spline) finishSpline();
    }
    void endSequence() override { finishPending(); }

    void finish() {
        finishRaw();
        finishPending();
        if (spline) finishSpline();
    }

  private:
    struct PendingPolyline {
        std::string entity;
        int flags = 0;
        Plane plane = Plane::Top;
        bool badNumber = false;
        std::vector<DL_VertexData> vertices;
    };
    struct PendingSpline {
        bool closed = false;
        int degree = 0;
        std::vector<std::pair<double, double>> control, fit;
        std::vector<double> weights, knots;
    };

    bool partOfPart() {
        return !inBlock && lastSection == "ENTITIES" && !getAttributes().isInPaperSpace();
    }

    void skip(const std::string& entity, DxfSkip why) { ++skipped[{entity, why}]; }

    // The entity that just ended, when dxflib has nothing the station
    // converts to make of it.
    void finishRaw() {
        if (rawSection != "ENTITIES" || rawPaper || readKind(rawName) || rawName == "ENDSEC")
            return;
        skip(rawName, DxfSkip::Kind);
    }

    void finishPending() {
        if (!pending) return;
        const std::unique_ptr<PendingPolyline> pl = std::move(pending);
        if (pl->badNumber) return skip(pl->entity, DxfSkip::BadNumber);
        if (pl->flags & kPolyNotFlat) return skip(pl->entity, DxfSkip::OutOfPlane);
        if (pl->flags & kPolySplineFit) return skip(pl->entity, DxfSkip::SplineFit);
        if (pl->plane == Plane::Other) return skip(pl->entity, DxfSkip::OutOfPlane);
        const auto& v = pl->vertices;
        if (v.empty()) return;
        DxfPiece p{pl->entity, true, (pl->flags & kPolyClosed) != 0, {initPoint(v[0].x, v[0].y)}};
        for (std::size_t i = 1; i < v.size(); ++i)
            appendBulge(p.points, v[i].x, v[i].y, v[i - 1].bulge);
        if (p.closed) appendBulge(p.points, v[0].x, v[0].y, v.back().bulge);
        if (pl->plane == Plane::Bottom) mirrorX(p.points);
        pieces.push_back(std::move(p));
    }

    // A spline takes its place in a chain by its ends and is drawn along
    // its curve (the points of its knot vector's span), or through its fit
    // or control points when its knots do not make a curve.
    void finishSpline() {
        const std::unique_ptr<PendingSpline> sp = std::move(spline);
        std::vector<std::pair<double, double>> trace = splineTrace(*sp);
        if (trace.empty()) trace = sp->fit.empty() ? sp->control : sp->fit;
        DxfPiece p{"SPLINE", false, sp->closed, {}};
        for (const auto& [x, y] : trace) {
            if (!finite({x, y})) return;
            p.points.push_back(p.points.empty() ? initPoint(x, y) : cntrPnt(x, y, kPntLine));
        }
        if (p.points.empty()) return;
        if (p.closed) p.points.push_back(cntrPnt(p.points[0].posX, p.points[0].posY, kPntLine));
        pieces.push_back(std::move(p));
    }

    // Points along a (rational) B-spline by de Boor's algorithm; none when
    // its degree, knots and weights do not make one.
    static std::vector<std::pair<double, double>> splineTrace(const PendingSpline& sp) {
        const int deg = sp.degree;
        const int n = static_cast<int>(sp.control.size());
        const std::vector<double>& u = sp.knots;
        if (deg < 1 || n < deg + 1 || static_cast<int>(u.size()) != n + deg + 1 ||
            static_cast<int>(sp.weights.size()) != n)
            return {};
        if (!std::is_sorted(u.begin(), u.end()) ||
            !(u[static_cast<std::size_t>(n)] > u[static_cast<std::size_t>(deg)]))
            return {};
        for (double w : sp.weights)
            if (!(w > 0) || !std::isfinite(w)) return {};
        const auto at = [&](std::size_t i) { return u[i]; };
        const int samples = std::clamp(n * 8, 16, 256);
        std::vector<std::pair<double, double>> out;
        for (int s = 0; s <= samples; ++s) {
            const double t =
                at(static_cast<std::size_t>(deg)) +
                (at(static_cast<std::size_t>(n)) - at(static_cast<std::size_t>(deg))) * s / samples;
            int k = deg;
            while (k < n - 1 && !(t < at(static_cast<std::size_t>(k + 1))))
                ++k;
            // Homogeneous points: x·w, y·w, w.
            std::vector<std::array<double, 3>> d(static_cast<std::size_t>(deg + 1));
            for (int j = 0; j <= deg; ++j) {
                const std::size_t i = static_cast<std::size_t>(j + k - deg);
                const double w = sp.weights[i];
                d[static_cast<std::size_t>(j)] = {sp.control[i].first * w, sp.control[i].second * w,
                                                  w};
            }
            for (int r = 1; r <= deg; ++r)
                for (int j = deg; j >= r; --j) {
                    const std::size_t i = static_cast<std::size_t>(j + k - deg);
                    const double span = at(i + static_cast<std::size_t>(deg - r + 1)) - at(i);
                    const double a = span > 0 ? (t - at(i)) / span : 0.0;
                    for (int c = 0; c < 3; ++c)
                        d[static_cast<std::size_t>(j)][static_cast<std::size_t>(c)] =
                            (1 - a) *
                                d[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(c)] +
                            a * d[static_cast<std::size_t>(j)][static_cast<std::size_t>(c)];
                }
            const auto& q = d[static_cast<std::size_t>(deg)];
            out.emplace_back(q[0] / q[2], q[1] / q[2]);
        }
        return out;
    }

    std::string section;
    bool expectSectionName = false;
    std::string rawName, lastName, rawSection, lastSection;
    bool rawPaper = false;
    bool inBlock = false;
    std::unique_ptr<PendingPolyline> pending;
    std::unique_ptr<PendingSpline> spline;
};

// Scales a piece to the station's unit and drops its segments of no length
// (a vertex given twice). A piece of no length at all is nothing.
enum class Scaled { Kept, Empty, Overflow };
Scaled scalePiece(DxfPiece& p, double scale) {
    PntList out;
    out.reserve(p.points.size());
    for (CntrPnt q : p.points) {
        q.posX *= scale;
        q.posY *= scale;
        q.radius *= scale;
        if (!finite({q.posX, q.posY, q.radius})) return Scaled::Overflow;
        if (!out.empty() && pointsEqual(out.back(), q)) continue;
        out.push_back(q);
    }
    p.points = std::move(out);
    return p.points.size() >= 2 ? Scaled::Kept : Scaled::Empty;
}

std::vector<DxfCount> countsOf(const std::map<std::pair<std::string, DxfSkip>, int>& m) {
    std::vector<DxfCount> out;
    for (const auto& [key, n] : m)
        out.push_back({key.first, key.second, n});
    return out;
}

// dxflib sizes its buffers by the counts an entity announces (a
// polyline's vertices, a spline's knots, control and fit points, a
// leader's vertices, a hatch's loops and edges) before it reads what
// follows. A count below zero, or above the number of lines in the whole
// file, is a damaged file, and would ask for more memory than there is.
bool countsFit(const std::string& bytes) {
    const long long lines = std::count(bytes.begin(), bytes.end(), '\n') + 1;
    std::string entity;
    std::size_t pos = 0;
    auto nextLine = [&](std::string& out) {
        if (pos >= bytes.size()) return false;
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string::npos) end = bytes.size();
        out.assign(bytes, pos, end - pos);
        pos = end + 1;
        const auto first = out.find_first_not_of(" \t\r");
        const auto last = out.find_last_not_of(" \t\r");
        out = first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
        return true;
    };
    std::string codeText, value;
    while (nextLine(codeText) && nextLine(value)) {
        const long long code = std::strtoll(codeText.c_str(), nullptr, 10);
        if (code == 0) {
            entity = value;
            continue;
        }
        const bool count = (entity == "LWPOLYLINE" && code == 90) ||
                           (entity == "SPLINE" && code >= 72 && code <= 74) ||
                           (entity == "LEADER" && code == 76) ||
                           (entity == "HATCH" && (code == 91 || code == 93));
        if (!count) continue;
        const long long n = std::strtoll(value.c_str(), nullptr, 10);
        if (n < 0 || n > lines) return false;
    }
    return true;
}

} // namespace

DxfUnit dxfUnit(int insUnits) {
    switch (insUnits) {
    case 1:
        return {dxfmsg::Inch, 25.4};
    case 2:
        return {dxfmsg::Foot, 304.8};
    case 4:
        return {dxfmsg::Mm, 1};
    case 5:
        return {dxfmsg::Cm, 10};
    case 6:
        return {dxfmsg::M, 1000};
    case 14:
        return {dxfmsg::Dm, 100};
    default:
        return {};
    }
}

DxfDrawing readDxf(const std::filesystem::path& file, bool stationInch) {
    DxfDrawing d;
    d.stationInch = stationInch;

    // A file that cannot be opened or read says why: dxflib only says
    // whether it could open it.
    std::string bytes;
    {
        errno = 0;
        std::FILE* f = std::fopen(file.c_str(), "rb");
        if (!f) {
            d.status = DxfStatus::CannotOpen;
            d.error = std::error_code(errno ? errno : EIO, std::generic_category());
            return d;
        }
        char buf[1 << 16];
        std::size_t got;
        while ((got = std::fread(buf, 1, sizeof buf, f)) > 0)
            bytes.append(buf, got);
        const int err = std::ferror(f) ? (errno ? errno : EIO) : 0;
        std::fclose(f);
        if (err) {
            d.status = DxfStatus::CannotOpen;
            d.error = std::error_code(err, std::generic_category());
            return d;
        }
    }
    if (!countsFit(bytes)) {
        d.status = DxfStatus::Damaged;
        return d;
    }

    // dxflib reads reals through streams in the C++ global locale, which it
    // sets to the classic one while it reads: "." whatever the user's
    // locale. Only its reading from a named file hands every group to
    // processCodeValuePair.
    // Counts that fit the file may still ask for more memory than there is.
    Reader reader;
    DL_Dxf dxf;
    try {
        if (!dxf.in(file.string(), &reader)) {
            d.status = DxfStatus::CannotOpen;
            d.error = std::error_code(EIO, std::generic_category());
            return d;
        }
    } catch (const std::bad_alloc&) {
        d.status = DxfStatus::Damaged;
        return d;
    } catch (const std::length_error&) {
        d.status = DxfStatus::Damaged;
        return d;
    }
    reader.finish();
    if (!reader.sawSection) {
        d.status = DxfStatus::NotADrawing;
        return d;
    }

    d.insUnits = reader.insUnits;
    if (d.insUnits != 0) {
        const DxfUnit u = dxfUnit(d.insUnits);
        if (!u.name) {
            d.status = DxfStatus::UnknownUnit;
            return d;
        }
        d.unitStated = true;
        const DxfUnit station = dxfUnit(stationInch ? 1 : 4);
        d.scale = u.mm == station.mm ? 1.0 : u.mm / station.mm;
    }

    std::vector<DxfPiece> pieces;
    pieces.reserve(reader.pieces.size());
    for (DxfPiece& p : reader.pieces) {
        switch (scalePiece(p, d.scale)) {
        case Scaled::Kept:
            pieces.push_back(std::move(p));
            break;
        case Scaled::Overflow:
            // Entities of other kinds are counted by their name already.
            if (p.convertible) ++reader.skipped[{p.entity, DxfSkip::BadNumber}];
            break;
        case Scaled::Empty:
            break;
        }
    }
    d.outlines = chainPieces(std::move(pieces), stationInch, &d.duplicates);
    d.notRead = countsOf(reader.skipped);
    return d;
}

} // namespace pralvex
