#include "path/geometry.h"
#include "path/offsetstages.h"

#include "model/bigbuffer.h"
#include "path/keysort.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <set>

namespace pralvex {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

bool finite2(double a, double b) {
    return std::isfinite(a) && std::isfinite(b);
}

bool listFinite(const PntList& l) {
    for (const CntrPnt& p : l) {
        if (!finite2(p.posX, p.posY)) return false;
        if ((p.pntType == kPntCW || p.pntType == kPntCCW) && !std::isfinite(p.radius)) return false;
    }
    return true;
}

// Angle into [0, 2π).
double normAngle(double a) {
    if (!std::isfinite(a)) return 0;
    a = std::fmod(a, kTwoPi);
    if (a < 0) a += kTwoPi;
    if (a >= kTwoPi) a = 0;
    return a;
}

double cross(double ax, double ay, double bx, double by) {
    return ax * by - ay * bx;
}

// ---------------------------------------------------------------- boxes and a grid

struct Box {
    double minX, minY, maxX, maxY;
    bool overlaps(const Box& o) const {
        return !(o.minX > maxX || o.maxX < minX || o.minY > maxY || o.maxY < minY);
    }
};

bool angleOnArc(const Seg& s, double t, double slack);

Box segBox(const Seg& s, double margin) {
    Box b{std::min(s.x0, s.x1), std::min(s.y0, s.y1), std::max(s.x0, s.x1), std::max(s.y0, s.y1)};
    if (s.isArc()) {
        const double ex[4] = {s.cx + s.radius, s.cx, s.cx - s.radius, s.cx};
        const double ey[4] = {s.cy, s.cy + s.radius, s.cy, s.cy - s.radius};
        for (int q = 0; q < 4; ++q) {
            if (angleOnArc(s, q * std::numbers::pi / 2, 0)) {
                b.minX = std::min(b.minX, ex[q]);
                b.maxX = std::max(b.maxX, ex[q]);
                b.minY = std::min(b.minY, ey[q]);
                b.maxY = std::max(b.maxY, ey[q]);
            }
        }
    }
    b.minX -= margin;
    b.minY -= margin;
    b.maxX += margin;
    b.maxY += margin;
    return b;
}

// A cell number from a real one, clamped to lo … hi before the conversion:
// a contour with huge or non-finite coordinates gives ratios an int cannot
// hold, and converting those is undefined. NaN counts as lo.
int cellIndex(double v, int lo, int hi) {
    if (!(v > lo)) return lo;
    if (!(v < hi)) return hi;
    return static_cast<int>(v);
}

// Grid over segment boxes with cells the size of a typical box, so a query
// touches the few segments near it instead of all of them. The segments of
// a drawn contour lie along a line, not over an area: cells sized to share
// the area out (one per segment) would each hold a stretch of hundreds of
// them on a densely drawn contour, and most cells none. Only cells that
// hold something are stored, found through a hash of their numbers. A box
// much larger than the cells (a long side beside a densely drawn fillet) is
// kept aside and offered to every query; a query box covering more cells
// than there are boxes looks at every box.
// Boxes that follow one another along a contour lie side by side, so runs
// of eight of them are gridded as one box around the run: the grid holds an
// eighth of the entries and a query tests the eight boxes of a run it meets
// one after the other. Where the boxes do not follow one another (their
// runs' boxes are far larger than the boxes together) each box is a run of
// its own.
class SegGrid {
  public:
    // The grid reads `boxes` where they lie: they must outlive it, unchanged.
    explicit SegGrid(const std::vector<Box>& boxes) : boxes_(boxes), runs_(&boxes) {
        if (boxes.empty()) return;
        groupRuns();
        const std::vector<Box>& runs = *runs_;
        Box all = runs[0];
        for (const Box& b : runs) {
            all.minX = std::min(all.minX, b.minX);
            all.minY = std::min(all.minY, b.minY);
            all.maxX = std::max(all.maxX, b.maxX);
            all.maxY = std::max(all.maxY, b.maxY);
        }
        all_ = all;
        assignBig(stamp_, runs.size(), -1);
        const double w = std::max(all.maxX - all.minX, kGridMinExtent);
        const double h = std::max(all.maxY - all.minY, kGridMinExtent);
        const std::size_t n = runs.size();
        // The cell side: nine runs in ten fit a cell, and no more than
        // 2^20 cells across (the numbers stay small; a contour that spread
        // out has fewer segments than cells anyway).
        std::vector<double> sides(n);
        for (std::size_t i = 0; i < n; ++i)
            sides[i] = std::max(runs[i].maxX - runs[i].minX, runs[i].maxY - runs[i].minY);
        const std::size_t at = n - 1 - n / 10;
        std::nth_element(sides.begin(), sides.begin() + static_cast<std::ptrdiff_t>(at),
                         sides.end());
        double side = sides[at];
        const double widest = std::max(w, h) / 1048576.0;
        if (!(side > widest)) side = std::max(widest, std::sqrt(w * h / static_cast<double>(n)));
        nx_ = cellIndex(w / side, 0, 1 << 21) + 1;
        ny_ = cellIndex(h / side, 0, 1 << 21) + 1;
        cw_ = side;
        ch_ = side;
        // The cells' lists one after the other (cell c holds items_[start_[c]
        // .. start_[c + 1]), keys_[c] its number, found through an open hash
        // of the numbers): a count pass, then a fill pass.
        std::vector<int> r;
        assignBig(r, 4 * n, 0);
        std::size_t entries = 0;
        for (std::size_t i = 0; i < n; ++i) {
            int* q = &r[4 * i];
            range(runs[i], q[0], q[1], q[2], q[3]);
            const std::int64_t cells =
                static_cast<std::int64_t>(q[2] - q[0] + 1) * (q[3] - q[1] + 1);
            if (cells > 64) {
                large_.push_back(static_cast<int>(i));
                q[2] = q[0] - 1; // in no cell
                continue;
            }
            entries += static_cast<std::size_t>(cells);
        }
        std::size_t cap = 16;
        while (cap < 2 * entries)
            cap *= 2;
        assignBig(slots_, cap, std::uint32_t{0});
        std::vector<std::size_t> count;
        auto cellOf = [&](std::uint64_t k) {
            std::size_t s = slotOf(k);
            for (; slots_[s] != 0; s = (s + 1) & (slots_.size() - 1))
                if (keys_[slots_[s] - 1] == k) return static_cast<std::size_t>(slots_[s] - 1);
            keys_.push_back(k);
            count.push_back(0);
            slots_[s] = static_cast<std::uint32_t>(keys_.size());
            return keys_.size() - 1;
        };
        std::vector<std::uint32_t> cellOfEntry;
        reserveBig(cellOfEntry, entries);
        for (std::size_t i = 0; i < n; ++i) {
            const int* q = &r[4 * i];
            for (int y = q[1]; y <= q[3]; ++y)
                for (int x = q[0]; x <= q[2]; ++x) {
                    const std::size_t c = cellOf(key(x, y));
                    ++count[c];
                    cellOfEntry.push_back(static_cast<std::uint32_t>(c));
                }
        }
        start_.assign(keys_.size() + 1, 0);
        for (std::size_t c = 0; c < keys_.size(); ++c)
            start_[c + 1] = start_[c] + count[c];
        assignBig(items_, entries, 0);
        std::vector<std::size_t> fill(start_.begin(), start_.end() - 1);
        std::size_t e = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const int* q = &r[4 * i];
            const std::size_t cells = q[2] < q[0] ? 0
                                                  : static_cast<std::size_t>(q[2] - q[0] + 1) *
                                                        static_cast<std::size_t>(q[3] - q[1] + 1);
            for (std::size_t k = 0; k < cells; ++k)
                items_[fill[cellOfEntry[e++]]++] = static_cast<int>(i);
        }
    }
    SegGrid(std::vector<Box>&&) = delete;
    SegGrid(const SegGrid&) = delete;
    SegGrid& operator=(const SegGrid&) = delete;
    // Indices whose box overlaps `b`, each once, in no particular order.
    void query(const Box& b, std::vector<int>& out) {
        out.clear();
        if (boxes_.empty() || !b.overlaps(all_)) return;
        ++query_;
        const std::vector<Box>& runs = *runs_;
        auto offer = [&](int g) {
            const auto k = static_cast<std::size_t>(g);
            if (stamp_[k] == query_) return;
            stamp_[k] = query_;
            if (!runs[k].overlaps(b)) return;
            if (run_ == 1) {
                out.push_back(g);
                return;
            }
            const std::size_t end = std::min(boxes_.size(), (k + 1) * run_);
            for (std::size_t i = k * run_; i < end; ++i)
                if (boxes_[i].overlaps(b)) out.push_back(static_cast<int>(i));
        };
        int x0, y0, x1, y1;
        range(b, x0, y0, x1, y1);
        if (static_cast<double>(x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<double>(runs.size())) {
            for (std::size_t i = 0; i < runs.size(); ++i)
                offer(static_cast<int>(i));
            return;
        }
        for (int i : large_)
            offer(i);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const std::uint64_t k = key(x, y);
                for (std::size_t s = slotOf(k); slots_[s] != 0; s = (s + 1) & (slots_.size() - 1)) {
                    const std::size_t c = slots_[s] - 1;
                    if (keys_[c] != k) continue;
                    for (std::size_t q = start_[c]; q < start_[c + 1]; ++q)
                        offer(items_[q]);
                    break;
                }
            }
    }

  private:
    static constexpr std::size_t kRun = 8;

    // The boxes around runs of kRun boxes, when the boxes follow one another
    // closely enough for them to pay: their sides add up to no more than
    // twice the boxes' own. A box that is not finite keeps every box apart.
    void groupRuns() {
        const std::size_t n = boxes_.size();
        if (n < 4 * kRun) return;
        auto sideOf = [](const Box& b) { return std::max(b.maxX - b.minX, b.maxY - b.minY); };
        double own = 0, grouped = 0;
        std::vector<Box> runs;
        reserveBig(runs, (n + kRun - 1) / kRun);
        for (std::size_t g = 0; g < n; g += kRun) {
            Box u = boxes_[g];
            const std::size_t end = std::min(n, g + kRun);
            for (std::size_t i = g; i < end; ++i) {
                const Box& b = boxes_[i];
                if (!std::isfinite(b.minX) || !std::isfinite(b.minY) || !std::isfinite(b.maxX) ||
                    !std::isfinite(b.maxY))
                    return;
                u.minX = std::min(u.minX, b.minX);
                u.minY = std::min(u.minY, b.minY);
                u.maxX = std::max(u.maxX, b.maxX);
                u.maxY = std::max(u.maxY, b.maxY);
                own += sideOf(b);
            }
            grouped += sideOf(u);
            runs.push_back(u);
        }
        if (!(grouped <= 2 * own)) return;
        ownRuns_ = std::move(runs);
        runs_ = &ownRuns_;
        run_ = kRun;
    }
    void range(const Box& b, int& x0, int& y0, int& x1, int& y1) const {
        auto cx = [&](double v) {
            return cellIndex(std::floor((v - all_.minX) / cw_), 0, nx_ - 1);
        };
        auto cy = [&](double v) {
            return cellIndex(std::floor((v - all_.minY) / ch_), 0, ny_ - 1);
        };
        x0 = cx(b.minX);
        x1 = cx(b.maxX);
        y0 = cy(b.minY);
        y1 = cy(b.maxY);
    }
    std::uint64_t key(int x, int y) const {
        return static_cast<std::uint64_t>(y) * static_cast<std::uint64_t>(nx_) +
               static_cast<std::uint64_t>(x);
    }
    std::size_t slotOf(std::uint64_t k) const {
        return static_cast<std::size_t>((k * 0x9E3779B97F4A7C15ull) >> 20) & (slots_.size() - 1);
    }
    const std::vector<Box>& boxes_;
    // The runs' boxes: ownRuns_, or the boxes themselves when each is a run.
    const std::vector<Box>* runs_;
    std::vector<Box> ownRuns_;
    std::size_t run_ = 1;
    std::vector<int> stamp_;
    std::vector<std::uint64_t> keys_;
    std::vector<std::size_t> start_;
    std::vector<int> items_;
    std::vector<int> large_;
    std::vector<std::uint32_t> slots_;
    Box all_{0, 0, 0, 0};
    int nx_ = 1, ny_ = 1;
    double cw_ = 1, ch_ = 1;
    int query_ = 0;
};

// ---------------------------------------------------------------- arc helpers

// Whether angle t lies on the arc, with `slack` radians beyond its ends.
bool angleOnArc(const Seg& s, double t, double slack) {
    const double w = std::fabs(s.sweep);
    const double u = s.sweep >= 0 ? normAngle(t - s.a0) : normAngle(s.a0 - t);
    return u <= w + slack || u >= kTwoPi - slack;
}

// Whether a point already on the arc's circle lies on the arc within the
// tolerance (measured along the circle, or at the end points).
bool pointOnArc(const Seg& s, double px, double py) {
    if (pointsEqual(px, py, s.x0, s.y0) || pointsEqual(px, py, s.x1, s.y1)) return true;
    const double t = std::atan2(py - s.cy, px - s.cx);
    return angleOnArc(s, t, kTol / std::max(s.radius, kTol));
}

// A point already on the line lies on the segment within the tolerance.
bool pointOnLine(const Seg& s, double px, double py) {
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const double len = std::hypot(dx, dy);
    if (len == 0) return pointsEqual(px, py, s.x0, s.y0);
    const double t = ((px - s.x0) * dx + (py - s.y0) * dy) / len;
    return t >= -kTol && t <= len + kTol;
}

bool atEnd(const Seg& s, double px, double py) {
    return pointsEqual(px, py, s.x0, s.y0) || pointsEqual(px, py, s.x1, s.y1);
}

// Unit tangent in the direction of travel at the start (atStart) or end.
void tangent(const Seg& s, bool atStart, double& tx, double& ty) {
    if (s.isArc()) {
        const double t = atStart ? s.a0 : s.a0 + s.sweep;
        const double sg = s.sweep >= 0 ? 1.0 : -1.0;
        tx = -std::sin(t) * sg;
        ty = std::cos(t) * sg;
        return;
    }
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const double len = std::hypot(dx, dy);
    if (len == 0) {
        tx = 1;
        ty = 0;
        return;
    }
    tx = dx / len;
    ty = dy / len;
}

// Signed side of a point against a segment's line or circle.
double sideOf(const Seg& s, double px, double py) {
    if (s.isArc()) return std::hypot(px - s.cx, py - s.cy) - s.radius;
    double tx, ty;
    tangent(s, true, tx, ty);
    return cross(tx, ty, px - s.x0, py - s.y0);
}

void midPoint(const Seg& s, double& mx, double& my) {
    if (s.isArc()) {
        const double t = s.a0 + s.sweep / 2;
        mx = s.cx + s.radius * std::cos(t);
        my = s.cy + s.radius * std::sin(t);
        return;
    }
    mx = (s.x0 + s.x1) / 2;
    my = (s.y0 + s.y1) / 2;
}

// The same segment with new end points on its own line or circle.
Seg retrim(const Seg& s, double x0, double y0, double x1, double y1) {
    if (s.isArc()) return makeArcAbout(x0, y0, x1, y1, s.cx, s.cy, s.type == kPntCCW);
    return makeSeg(x0, y0, x1, y1, kPntLine, 0);
}

void addPoint(SegMeet& m, double x, double y, MeetKind k) {
    for (int i = 0; i < m.count; ++i)
        if (pointsEqual(m.x[i], m.y[i], x, y)) {
            if (k > m.pointKind[i]) m.pointKind[i] = k;
            if (k > m.kind) m.kind = k;
            return;
        }
    if (m.count >= 2) return;
    m.x[m.count] = x;
    m.y[m.count] = y;
    m.pointKind[m.count] = k;
    ++m.count;
    if (k > m.kind) m.kind = k;
}

MeetKind classify(const Seg& a, const Seg& b, double x, double y) {
    return (atEnd(a, x, y) || atEnd(b, x, y)) ? MeetKind::Touching : MeetKind::Crossing;
}

// ---------------------------------------------------------------- pairs

SegMeet meetPointSeg(const Seg& p, const Seg& s) {
    SegMeet m;
    if (pointSegDistance(s, p.x0, p.y0) <= kTol) addPoint(m, p.x0, p.y0, MeetKind::Touching);
    return m;
}

SegMeet meetLineLine(const Seg& a, const Seg& b) {
    SegMeet m;
    const double dax = a.x1 - a.x0, day = a.y1 - a.y0;
    const double dbx = b.x1 - b.x0, dby = b.y1 - b.y0;
    const double la = std::hypot(dax, day), lb = std::hypot(dbx, dby);
    const double ua = std::fabs(cross(dax / la, day / la, b.x0 - a.x0, b.y0 - a.y0));
    const double ub = std::fabs(cross(dax / la, day / la, b.x1 - a.x0, b.y1 - a.y0));
    if (ua <= kTol && ub <= kTol) {
        // Same line: the shared stretch of the two projections.
        const double ta = 0, tb = la;
        double t0 = ((b.x0 - a.x0) * dax + (b.y0 - a.y0) * day) / la;
        double t1 = ((b.x1 - a.x0) * dax + (b.y1 - a.y0) * day) / la;
        if (t0 > t1) std::swap(t0, t1);
        const double lo = std::max(ta, t0), hi = std::min(tb, t1);
        if (hi - lo > kTol) {
            m.kind = MeetKind::Overlapping;
            m.count = 2;
            m.x[0] = a.x0 + dax / la * lo;
            m.y[0] = a.y0 + day / la * lo;
            m.x[1] = a.x0 + dax / la * hi;
            m.y[1] = a.y0 + day / la * hi;
            m.pointKind[0] = m.pointKind[1] = MeetKind::Overlapping;
        } else if (hi - lo >= -kTol) {
            const double t = (lo + hi) / 2;
            addPoint(m, a.x0 + dax / la * t, a.y0 + day / la * t, MeetKind::Touching);
        }
        return m;
    }
    const double den = cross(dax, day, dbx, dby);
    if (den != 0) {
        const double t = cross(b.x0 - a.x0, b.y0 - a.y0, dbx, dby) / den;
        const double x = a.x0 + dax * t, y = a.y0 + day * t;
        if (std::isfinite(x) && std::isfinite(y) && pointOnLine(a, x, y) && pointOnLine(b, x, y))
            addPoint(m, x, y, classify(a, b, x, y));
    }
    (void)lb;
    return m;
}

SegMeet meetLineArc(const Seg& l, const Seg& c) {
    SegMeet m;
    double tx, ty;
    tangent(l, true, tx, ty);
    const double along = (c.cx - l.x0) * tx + (c.cy - l.y0) * ty;
    const double fx = l.x0 + tx * along, fy = l.y0 + ty * along;
    const double h = std::hypot(c.cx - fx, c.cy - fy);
    const double disc = c.radius * c.radius - h * h;
    auto tryPoint = [&](double x, double y, bool tangentHit) {
        if (!pointOnLine(l, x, y) || !pointOnArc(c, x, y)) return;
        addPoint(m, x, y, tangentHit ? MeetKind::Touching : classify(l, c, x, y));
    };
    if (disc < 0) {
        if (h - c.radius <= kTol) {
            // Tangent within the tolerance: the touching point on the circle.
            const double k = h > 0 ? c.radius / h : 0;
            tryPoint(c.cx + (fx - c.cx) * k, c.cy + (fy - c.cy) * k, true);
        }
        return m;
    }
    const double s = std::sqrt(disc);
    if (s < kTol) {
        tryPoint(fx, fy, true);
        return m;
    }
    tryPoint(fx - tx * s, fy - ty * s, false);
    tryPoint(fx + tx * s, fy + ty * s, false);
    return m;
}

SegMeet meetArcArc(const Seg& a, const Seg& b) {
    SegMeet m;
    const double dx = b.cx - a.cx, dy = b.cy - a.cy;
    const double dc = std::hypot(dx, dy);
    if (dc < kTol && std::fabs(a.radius - b.radius) < kTol) {
        // One circle: the shared angular stretch, both read counter-clockwise.
        auto ccwStart = [](const Seg& s) { return s.sweep >= 0 ? s.a0 : s.a0 + s.sweep; };
        const double w1 = std::fabs(a.sweep), w2 = std::fabs(b.sweep);
        const double s1 = ccwStart(a);
        const double d = normAngle(ccwStart(b) - s1);
        const double slack = kTol / std::max(a.radius, kTol);
        const double r = a.radius;
        for (double off : {d, d - kTwoPi}) {
            const double lo = std::max(0.0, off), hi = std::min(w1, off + w2);
            if (hi - lo > slack) {
                m.kind = MeetKind::Overlapping;
                m.count = 2;
                m.x[0] = a.cx + r * std::cos(s1 + lo);
                m.y[0] = a.cy + r * std::sin(s1 + lo);
                m.x[1] = a.cx + r * std::cos(s1 + hi);
                m.y[1] = a.cy + r * std::sin(s1 + hi);
                m.pointKind[0] = m.pointKind[1] = MeetKind::Overlapping;
                return m;
            }
            if (hi - lo >= -slack) {
                const double t = s1 + (lo + hi) / 2;
                addPoint(m, a.cx + r * std::cos(t), a.cy + r * std::sin(t), MeetKind::Touching);
            }
        }
        return m;
    }
    if (dc < kTol) return m; // concentric, different radii
    const double ux = dx / dc, uy = dy / dc;
    const double along = (dc * dc + a.radius * a.radius - b.radius * b.radius) / (2 * dc);
    const double hsq = a.radius * a.radius - along * along;
    auto tryPoint = [&](double x, double y, bool tangentHit) {
        if (!pointOnArc(a, x, y) || !pointOnArc(b, x, y)) return;
        addPoint(m, x, y, tangentHit ? MeetKind::Touching : classify(a, b, x, y));
    };
    if (hsq < 0) {
        const bool tangentOut = std::fabs(dc - (a.radius + b.radius)) <= kTol;
        const bool tangentIn = std::fabs(dc - std::fabs(a.radius - b.radius)) <= kTol;
        if (tangentOut || tangentIn) {
            const double k = along >= 0 ? a.radius : -a.radius;
            tryPoint(a.cx + ux * k, a.cy + uy * k, true);
        }
        return m;
    }
    const double h = std::sqrt(hsq);
    const double px = a.cx + ux * along, py = a.cy + uy * along;
    if (h < kTol) {
        tryPoint(px, py, true);
        return m;
    }
    tryPoint(px - uy * h, py + ux * h, false);
    tryPoint(px + uy * h, py - ux * h, false);
    return m;
}

// Segments of a list, from the last kept point on: duplicate points carry no
// segment. `no` is the list index of each segment's end point.

std::vector<NumSeg> listSegments(const PntList& l, bool closeIt) {
    std::vector<NumSeg> out;
    if (l.size() < 2) return out;
    out.reserve(l.size());
    std::size_t last = 0;
    for (std::size_t k = 1; k < l.size(); ++k) {
        if (pointsEqual(l[last], l[k])) continue;
        out.push_back({makeSeg(l[last], l[k]), static_cast<std::int32_t>(k)});
        last = k;
    }
    if (closeIt && !out.empty() && !pointsEqual(l[last], l[0]))
        out.push_back({makeSeg(l[last].posX, l[last].posY, l[0].posX, l[0].posY, kPntLine, 0), 0});
    return out;
}

} // namespace

// ==================================================================== lines

SegLine segLine(double x0, double y0, double x1, double y1) {
    SegLine l;
    const double dx = x1 - x0, dy = y1 - y0;
    // Within the tolerance of an axis: the ends agree in Y (or X).
    if (std::fabs(dy) < kTol) {
        l.a = 0;
        l.b = 1;
        l.c = -(y0 + y1) / 2;
        return l;
    }
    if (std::fabs(dx) < kTol) {
        l.a = 1;
        l.b = 0;
        l.c = -(x0 + x1) / 2;
        return l;
    }
    const double len = std::hypot(dx, dy);
    l.a = dy / len;
    l.b = -dx / len;
    if (l.a < 0) {
        l.a = -l.a;
        l.b = -l.b;
    }
    l.c = -(l.a * x0 + l.b * y0);
    return l;
}

LineMeet lineRelation(const SegLine& l1, const SegLine& l2) {
    LineMeet m;
    const double det = l1.a * l2.b - l1.b * l2.a;
    if (equalTol(det, 0)) {
        m.rel = std::fabs(l1.c - l2.c) / std::hypot(l1.a, l1.b) < kTol ? LineRelation::Same
                                                                       : LineRelation::Parallel;
        return m;
    }
    m.rel = LineRelation::Crossing;
    m.x = (l2.c * l1.b - l1.c * l2.b) / det;
    m.y = (l2.a * l1.c - l1.a * l2.c) / det;
    return m;
}

// ==================================================================== segments

double Seg::length() const {
    if (point) return 0;
    if (isArc()) return std::fabs(sweep) * radius;
    return std::hypot(x1 - x0, y1 - y0);
}

bool arcCentre(double px, double py, double qx, double qy, double radius, bool ccw, double& cx,
               double& cy) {
    const double mx = (px + qx) / 2, my = (py + qy) / 2;
    const double dx = qx - px, dy = qy - py;
    const double chord = std::hypot(dx, dy);
    cx = mx;
    cy = my;
    if (chord == 0) return false;
    double hsq = radius * radius - chord * chord / 4;
    const double h = hsq > 0 ? std::sqrt(hsq) : 0.0;
    // Left normal of PQ for a counter-clockwise arc, right for clockwise.
    const double nx = -dy / chord, ny = dx / chord;
    const double sg = ccw ? 1.0 : -1.0;
    cx = mx + sg * h * nx;
    cy = my + sg * h * ny;
    return true;
}

Seg makeArcAbout(double x0, double y0, double x1, double y1, double cx, double cy, bool ccw) {
    Seg s;
    s.x0 = x0;
    s.y0 = y0;
    s.x1 = x1;
    s.y1 = y1;
    if (pointsEqual(x0, y0, x1, y1)) {
        s.type = kPntLine;
        s.point = true;
        return s;
    }
    s.type = ccw ? kPntCCW : kPntCW;
    s.cx = cx;
    s.cy = cy;
    s.radius = (std::hypot(x0 - cx, y0 - cy) + std::hypot(x1 - cx, y1 - cy)) / 2;
    s.a0 = std::atan2(y0 - cy, x0 - cx);
    const double a1 = std::atan2(y1 - cy, x1 - cx);
    s.sweep = ccw ? normAngle(a1 - s.a0) : -normAngle(s.a0 - a1);
    return s;
}

Seg makeSeg(double x0, double y0, double x1, double y1, std::int32_t type, double radius) {
    Seg s;
    s.x0 = x0;
    s.y0 = y0;
    s.x1 = x1;
    s.y1 = y1;
    s.type = kPntLine;
    if (!finite2(x0, y0) || !finite2(x1, y1)) {
        s.point = true;
        return s;
    }
    if (pointsEqual(x0, y0, x1, y1)) {
        s.point = true;
        return s;
    }
    if ((type != kPntCW && type != kPntCCW) || !std::isfinite(radius) || radius <= 0) return s;
    const double chord = std::hypot(x1 - x0, y1 - y0);
    const double rho = std::max(radius, chord / 2);
    // Bulge of the short arc; below a tenth of the tolerance it is its chord.
    const double sag = rho - std::sqrt(std::max(0.0, rho * rho - chord * chord / 4));
    if (sag < kTol / 10) return s;
    double cx, cy;
    arcCentre(x0, y0, x1, y1, rho, type == kPntCCW, cx, cy);
    Seg a = makeArcAbout(x0, y0, x1, y1, cx, cy, type == kPntCCW);
    a.radius = rho;
    return a;
}

SegMeet segIntersect(const Seg& s1, const Seg& s2) {
    SegMeet m;
    if (s1.point && s2.point) {
        if (pointsEqual(s1.x0, s1.y0, s2.x0, s2.y0)) addPoint(m, s1.x0, s1.y0, MeetKind::Touching);
        return m;
    }
    if (s1.point) return meetPointSeg(s1, s2);
    if (s2.point) return meetPointSeg(s2, s1);
    if (!segBox(s1, kTol).overlaps(segBox(s2, kTol))) return m;
    if (!s1.isArc() && !s2.isArc())
        m = meetLineLine(s1, s2);
    else if (!s1.isArc())
        m = meetLineArc(s1, s2);
    else if (!s2.isArc())
        m = meetLineArc(s2, s1);
    else
        m = meetArcArc(s1, s2);
    if (m.count == 0) {
        // Near misses the closed forms lose to rounding: an end point within
        // the tolerance of the other segment is a touch.
        const double ex[4] = {s1.x0, s1.x1, s2.x0, s2.x1};
        const double ey[4] = {s1.y0, s1.y1, s2.y0, s2.y1};
        for (int i = 0; i < 4; ++i) {
            const Seg& other = i < 2 ? s2 : s1;
            if (pointSegDistance(other, ex[i], ey[i]) <= kTol)
                addPoint(m, ex[i], ey[i], MeetKind::Touching);
        }
    }
    return m;
}

double pointSegDistance(const Seg& s, double px, double py) {
    if (s.point) return std::hypot(px - s.x0, py - s.y0);
    if (s.isArc()) {
        const double dx = px - s.cx, dy = py - s.cy;
        const double d = std::hypot(dx, dy);
        if (d == 0) return s.radius;
        if (angleOnArc(s, std::atan2(dy, dx), 0)) return std::fabs(d - s.radius);
        return std::min(std::hypot(px - s.x0, py - s.y0), std::hypot(px - s.x1, py - s.y1));
    }
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const double l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((px - s.x0) * dx + (py - s.y0) * dy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (s.x0 + t * dx), py - (s.y0 + t * dy));
}

namespace {

// The least distance between two segments that segIntersect found apart.
double apartDistance(const Seg& s1, const Seg& s2) {
    double best =
        std::min({pointSegDistance(s2, s1.x0, s1.y0), pointSegDistance(s2, s1.x1, s1.y1),
                  pointSegDistance(s1, s2.x0, s2.y0), pointSegDistance(s1, s2.x1, s2.y1)});
    // Interior closest points: on an arc they lie on the normal of the
    // other line through the centre, or on the line of the two centres.
    auto arcCandidates = [&](const Seg& arc, const Seg& other) {
        double ux, uy;
        if (other.isArc()) {
            ux = other.cx - arc.cx;
            uy = other.cy - arc.cy;
        } else {
            double tx, ty;
            tangent(other, true, tx, ty);
            ux = -ty;
            uy = tx;
        }
        const double ul = std::hypot(ux, uy);
        if (ul == 0) return;
        ux /= ul;
        uy /= ul;
        for (double sg : {1.0, -1.0}) {
            const double x = arc.cx + sg * arc.radius * ux, y = arc.cy + sg * arc.radius * uy;
            if (angleOnArc(arc, std::atan2(y - arc.cy, x - arc.cx), 0))
                best = std::min(best, pointSegDistance(other, x, y));
        }
    };
    if (s1.isArc()) arcCandidates(s1, s2);
    if (s2.isArc()) arcCandidates(s2, s1);
    return best;
}

} // namespace

double segDistance(const Seg& s1, const Seg& s2) {
    if (segIntersect(s1, s2).kind != MeetKind::None) return 0;
    return apartDistance(s1, s2);
}

// ==================================================================== contour checks

std::vector<Seg> contourSegments(const PntList& contour, bool closeIt) {
    std::vector<Seg> out;
    if (!listFinite(contour)) return out;
    const std::vector<NumSeg> segs = listSegments(contour, closeIt);
    out.reserve(segs.size());
    for (const NumSeg& ns : segs)
        out.push_back(ns.s);
    return out;
}

bool insideContour(const PntList& contour, double px, double py, bool onCounts) {
    if (contour.empty() || !finite2(px, py) || !listFinite(contour)) return false;
    const std::vector<Seg> segs = contourSegments(contour, true);
    if (segs.empty()) return onCounts && pointsEqual(contour[0].posX, contour[0].posY, px, py);
    return insideSegments(segs, px, py, onCounts);
}

namespace {

// One stretch of a segment along which Y runs one way: a line is one, an arc
// is split where it turns in Y (its highest and lowest points). The ray
// towards +X crosses a stretch when exactly one of ya, yb lies above it
// (half-open in Y, so a vertex on the ray counts once).
struct RayPiece {
    double ya, yb;
    double ta, tb; // arcs: the angles at the two ends
};

int rayPieces(const Seg& s, RayPiece out[3]) {
    if (!s.isArc()) {
        out[0] = {s.y0, s.y1, 0, 0};
        return 1;
    }
    double angles[4];
    int na = 0;
    angles[na++] = 0;
    const double w = std::fabs(s.sweep);
    const double dir = s.sweep >= 0 ? 1.0 : -1.0;
    for (double turn : {std::numbers::pi / 2, 3 * std::numbers::pi / 2}) {
        const double u = dir > 0 ? normAngle(turn - s.a0) : normAngle(s.a0 - turn);
        if (u > 0 && u < w) angles[na++] = u;
    }
    if (na == 3 && angles[1] > angles[2]) std::swap(angles[1], angles[2]);
    angles[na++] = w;
    for (int i = 0; i + 1 < na; ++i) {
        const double ta = s.a0 + dir * angles[i], tb = s.a0 + dir * angles[i + 1];
        const double ya = i == 0 ? s.y0 : s.cy + s.radius * std::sin(ta);
        const double yb = i + 2 == na ? s.y1 : s.cy + s.radius * std::sin(tb);
        out[i] = {ya, yb, ta, tb};
    }
    return na - 1;
}

bool pieceSpans(const RayPiece& p, double py) {
    return (p.ya > py) != (p.yb > py);
}

// Where a stretch that spans py meets the ray's line.
double pieceX(const Seg& s, const RayPiece& p, double py) {
    if (!s.isArc()) return s.x0 + (py - s.y0) * (s.x1 - s.x0) / (s.y1 - s.y0);
    const double side = std::cos((p.ta + p.tb) / 2) >= 0 ? 1.0 : -1.0;
    const double dy = py - s.cy;
    return s.cx + side * std::sqrt(std::max(0.0, s.radius * s.radius - dy * dy));
}

// Crossings of the ray from (px, py) with one segment.
int rayCrossings(const Seg& s, double px, double py) {
    RayPiece pieces[3];
    const int n = rayPieces(s, pieces);
    int count = 0;
    for (int i = 0; i < n; ++i)
        if (pieceSpans(pieces[i], py) && pieceX(s, pieces[i], py) > px) ++count;
    return count;
}

// insideSegments for many points at once, in O((segments + points) · log)
// for the contours drawings give. Each segment gets its box, widened beyond
// what the tolerance and the rounding of pieceX can reach. A segment whose
// box holds the point is tested exactly as insideSegments tests it. Every
// other segment is either wholly left of the point (its pieces meet the ray's
// line left of it: no crossing) or wholly right of it (every stretch spanning
// py crosses), or misses py; so the crossings on the right are a count of
// stretches spanning py among the segments whose box starts right of px.
// Sweeping the points from the right, those segments enter a Fenwick tree
// over the stretches' Y ends. The count, and so the answer, is the one
// insideSegments gives, tie for tie.
std::vector<char> insideMany(const std::vector<Seg>& segs,
                             const std::vector<std::pair<double, double>>& pts, bool onCounts) {
    std::vector<char> result(pts.size(), 0);
    const std::size_t n = segs.size();
    std::vector<Box> boxes;
    boxes.reserve(n);
    bool finiteBoxes = true;
    for (const Seg& s : segs) {
        double scale =
            std::max({std::fabs(s.x0), std::fabs(s.y0), std::fabs(s.x1), std::fabs(s.y1)});
        double rel = kRelNoise;
        if (s.isArc()) {
            // sqrt(r² − dy²) near the top of a circle loses half the digits.
            scale = std::max(scale, std::fabs(s.cx) + std::fabs(s.cy) + s.radius);
            rel = kArcRelNoise;
        }
        const Box b = segBox(s, 2 * kTol + rel * scale);
        if (!std::isfinite(b.minX) || !std::isfinite(b.minY) || !std::isfinite(b.maxX) ||
            !std::isfinite(b.maxY))
            finiteBoxes = false;
        boxes.push_back(b);
    }
    if (!finiteBoxes || n < 16) {
        for (std::size_t k = 0; k < pts.size(); ++k)
            result[k] = insideSegments(segs, pts[k].first, pts[k].second, onCounts) ? 1 : 0;
        return result;
    }

    // The stretches with their Y ends on one sorted scale.
    // Segment i's stretches are pieces[firstPiece[i] .. firstPiece[i + 1]).
    std::vector<RayPiece> pieces;
    pieces.reserve(n + n / 2);
    std::vector<std::size_t> firstPiece(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        RayPiece p[3];
        const int np = rayPieces(segs[i], p);
        for (int k = 0; k < np; ++k)
            pieces.push_back(p[k]);
        firstPiece[i + 1] = pieces.size();
    }
    // Each stretch's low end (2q) and high end (2q + 1) sorted once; the
    // place of an end on the scale comes with it, not from a search.
    std::vector<KeyedIndex> ends;
    ends.reserve(2 * pieces.size());
    for (std::size_t q = 0; q < pieces.size(); ++q) {
        const RayPiece& p = pieces[q];
        ends.emplace_back(std::min(p.ya, p.yb), static_cast<std::uint32_t>(2 * q));
        ends.emplace_back(std::max(p.ya, p.yb), static_cast<std::uint32_t>(2 * q + 1));
    }
    sortByKey(ends);
    std::vector<double> ys;
    ys.reserve(ends.size());
    std::vector<std::uint32_t> place(ends.size());
    for (const KeyedIndex& e : ends) {
        if (ys.empty() || ys.back() != e.first) ys.push_back(e.first);
        place[e.second] = static_cast<std::uint32_t>(ys.size() - 1);
    }
    // Parity tree: a stretch [lo, hi) toggles lo and hi; the prefix up to py
    // is the parity of the stretches holding py.
    std::vector<unsigned char> tree(ys.size() + 1, 0);
    auto toggle = [&](std::size_t i) {
        for (++i; i < tree.size(); i += i & (~i + 1))
            tree[i] ^= 1;
    };
    auto prefix = [&](std::size_t count) {
        unsigned char v = 0;
        for (std::size_t i = count; i > 0; i -= i & (~i + 1))
            v ^= tree[i];
        return v;
    };

    // Segments by the left side of their boxes and points by X, both taken
    // from the right (ties in any order: a segment enters before every point
    // left of its box, whatever its place among its equals).
    std::vector<KeyedIndex> segOrder(n);
    for (std::size_t i = 0; i < n; ++i)
        segOrder[i] = {boxes[i].minX, static_cast<std::uint32_t>(i)};
    sortByKey(segOrder);
    std::vector<KeyedIndex> ptOrder;
    ptOrder.reserve(pts.size());
    for (std::size_t k = 0; k < pts.size(); ++k)
        if (finite2(pts[k].first, pts[k].second))
            ptOrder.emplace_back(pts[k].first, static_cast<std::uint32_t>(k));
    sortByKey(ptOrder);

    SegGrid grid(boxes);
    std::vector<int> near;
    std::size_t entered = 0;
    for (auto pt = ptOrder.rbegin(); pt != ptOrder.rend(); ++pt) {
        const std::size_t k = pt->second;
        const double px = pts[k].first, py = pts[k].second;
        while (entered < n && segOrder[n - 1 - entered].first > px) {
            const std::size_t i = segOrder[n - 1 - entered].second;
            for (std::size_t q = firstPiece[i]; q < firstPiece[i + 1]; ++q) {
                const RayPiece& p = pieces[q];
                if (p.ya == p.yb) continue;
                toggle(place[2 * q]);
                toggle(place[2 * q + 1]);
            }
            ++entered;
        }
        grid.query(Box{px, py, px, py}, near);
        bool on = false;
        for (int i : near)
            if (pointSegDistance(segs[static_cast<std::size_t>(i)], px, py) <= kTol) {
                on = true;
                break;
            }
        if (on) {
            result[k] = onCounts ? 1 : 0;
            continue;
        }
        const std::size_t below =
            static_cast<std::size_t>(std::upper_bound(ys.begin(), ys.end(), py) - ys.begin());
        int count = prefix(below);
        for (int i : near)
            count += rayCrossings(segs[static_cast<std::size_t>(i)], px, py);
        result[k] = (count & 1) != 0 ? 1 : 0;
    }
    return result;
}

// The answers of insideContour for every point of `points` against one
// contour, prepared once.
std::vector<char> pointsInsideContour(const PntList& container, const PntList& points,
                                      bool onCounts) {
    std::vector<char> in(points.size(), 0);
    if (container.empty() || !listFinite(container)) return in;
    const std::vector<Seg> segs = contourSegments(container, true);
    if (segs.empty()) {
        for (std::size_t k = 0; k < points.size(); ++k)
            in[k] = onCounts && pointsEqual(container[0], points[k]) ? 1 : 0;
        return in;
    }
    std::vector<std::pair<double, double>> pts;
    pts.reserve(points.size());
    for (const CntrPnt& p : points)
        pts.emplace_back(p.posX, p.posY);
    return insideMany(segs, pts, onCounts);
}

} // namespace

bool insideSegments(const std::vector<Seg>& segs, double px, double py, bool onCounts) {
    if (!finite2(px, py)) return false;
    for (const Seg& s : segs)
        if (pointSegDistance(s, px, py) <= kTol) return onCounts;
    int count = 0;
    for (const Seg& s : segs)
        count += rayCrossings(s, px, py);
    return (count & 1) != 0;
}

std::vector<char> insideSegmentsMany(const std::vector<Seg>& segs,
                                     const std::vector<std::pair<double, double>>& pts,
                                     bool onCounts) {
    return insideMany(segs, pts, onCounts);
}

bool pointsInside(const PntList& container, const PntList& points, bool onCounts) {
    if (points.empty()) return true;
    if (container.empty() || !listFinite(container)) return false;
    const std::vector<char> in = pointsInsideContour(container, points, onCounts);
    return std::all_of(in.begin(), in.end(), [](char c) { return c != 0; });
}

std::vector<std::int32_t> pointsOutside(const PntList& container, const PntList& points) {
    std::vector<std::int32_t> outside;
    const std::vector<char> in = pointsInsideContour(container, points, false);
    for (std::size_t k = 0; k < points.size(); ++k)
        if (!in[k]) outside.push_back(static_cast<std::int32_t>(k));
    return outside;
}

namespace {

// A segment as its chord and how far it can stray from it: a line is its
// chord; a short arc (at most a half circle) lies over its chord, within its
// bulge of it; a longer one (only rounding makes one) within its diameter.
// The least distance between two chords less both slacks is then a lower
// bound of the distance between the segments, near the real distance for
// the short segments of a densely drawn contour.
struct ChordHull {
    double x0, y0, x1, y1, slack;
};

ChordHull chordHull(const Seg& s) {
    ChordHull h{s.x0, s.y0, s.x1, s.y1, 0};
    if (s.isArc()) {
        const double w = std::fabs(s.sweep);
        // radius (1 − cos(w/2)) without the cancellation of 1 − cos.
        const double q = std::sin(w / 4);
        h.slack = w <= std::numbers::pi ? 2 * s.radius * q * q : 2 * s.radius;
    }
    return h;
}

// Squared distance from (px, py) to the segment (x0, y0)–(x1, y1).
double pointChord2(const ChordHull& c, double px, double py) {
    const double dx = c.x1 - c.x0, dy = c.y1 - c.y0;
    const double l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((px - c.x0) * dx + (py - c.y0) * dy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = px - (c.x0 + t * dx), ey = py - (c.y0 + t * dy);
    return ex * ex + ey * ey;
}

// Least distance between two chords: 0 when they cross, otherwise the
// nearest end point to the other chord.
double chordGap(const ChordHull& p, const ChordHull& q) {
    const double d1 = cross(p.x1 - p.x0, p.y1 - p.y0, q.x0 - p.x0, q.y0 - p.y0);
    const double d2 = cross(p.x1 - p.x0, p.y1 - p.y0, q.x1 - p.x0, q.y1 - p.y0);
    const double d3 = cross(q.x1 - q.x0, q.y1 - q.y0, p.x0 - q.x0, p.y0 - q.y0);
    const double d4 = cross(q.x1 - q.x0, q.y1 - q.y0, p.x1 - q.x0, p.y1 - q.y0);
    if ((d1 > 0) != (d2 > 0) && (d3 > 0) != (d4 > 0)) return 0;
    return std::sqrt(std::min({pointChord2(p, q.x0, q.y0), pointChord2(p, q.x1, q.y1),
                               pointChord2(q, p.x0, p.y0), pointChord2(q, p.x1, p.y1)}));
}

// Halving the segments of a list, pairs of neighbours at a time: each node
// holds the chord from its first segment's start to its last segment's end
// and a slack that keeps everything below it within that distance of the
// chord. Along a drawn contour a node's stretch hugs its chord, so a search
// for what comes near a segment opens only the few nodes near it on every
// level, however densely the contour is drawn (a uniform grid hands over
// every segment within the search box, and a box as wide as a tool radius
// holds more of them the denser the drawing).
class ChainTree {
  public:
    explicit ChainTree(std::vector<ChordHull> leaves) {
        levels_.push_back(std::move(leaves));
        while (levels_.back().size() > 1) {
            const std::vector<ChordHull>& below = levels_.back();
            std::vector<ChordHull> up;
            up.reserve((below.size() + 1) / 2);
            for (std::size_t j = 0; j < below.size(); j += 2) {
                if (j + 1 == below.size()) {
                    up.push_back(below[j]);
                    continue;
                }
                const ChordHull& a = below[j];
                const ChordHull& b = below[j + 1];
                ChordHull h{a.x0, a.y0, b.x1, b.y1, 0};
                // A child's chord strays from the node's chord most at one of
                // its ends (the distance to a segment is convex along a line).
                auto reachOf = [&](const ChordHull& c) {
                    return c.slack + std::sqrt(std::max(pointChord2(h, c.x0, c.y0),
                                                        pointChord2(h, c.x1, c.y1)));
                };
                h.slack = std::max(reachOf(a), reachOf(b));
                up.push_back(h);
            }
            levels_.push_back(std::move(up));
        }
    }

    // Calls visit(i) for every leaf i that may come within `reach` of `q`
    // (its chord and slack), `noise` added for the rounding of the
    // coordinates; stops at the first visit that returns false and returns
    // false then.
    template <class F> bool each(const ChordHull& q, double reach, double noise, F&& visit) const {
        if (levels_.front().empty()) return true;
        stack_.clear();
        stack_.push_back({levels_.size() - 1, 0});
        while (!stack_.empty()) {
            const auto [level, j] = stack_.back();
            stack_.pop_back();
            const ChordHull& h = levels_[level][j];
            const double slack = h.slack + q.slack;
            if (chordGap(h, q) - slack > reach + noise + kRelNoise * slack) continue;
            if (level == 0) {
                if (!visit(j)) return false;
                continue;
            }
            const std::size_t below = levels_[level - 1].size();
            if (2 * j + 1 < below) stack_.push_back({level - 1, 2 * j + 1});
            stack_.push_back({level - 1, 2 * j});
        }
        return true;
    }

    // Calls visit(i, j) for every leaf i of `a` and leaf j of `b` that may
    // come within `reach` of each other, as `each` does for one segment; the
    // two lists are halved together, so neighbouring segments of `b` share
    // the work of finding what is near them.
    template <class F>
    static bool eachPair(const ChainTree& a, const ChainTree& b, double reach, double noise,
                         F&& visit) {
        if (a.levels_.front().empty() || b.levels_.front().empty()) return true;
        struct Pair {
            std::size_t la, ia, lb, ib;
        };
        std::vector<Pair> stack{{a.levels_.size() - 1, 0, b.levels_.size() - 1, 0}};
        while (!stack.empty()) {
            const Pair p = stack.back();
            stack.pop_back();
            const ChordHull& ha = a.levels_[p.la][p.ia];
            const ChordHull& hb = b.levels_[p.lb][p.ib];
            const double slack = ha.slack + hb.slack;
            if (chordGap(ha, hb) - slack > reach + noise + kRelNoise * slack) continue;
            if (p.la == 0 && p.lb == 0) {
                if (!visit(p.ia, p.ib)) return false;
                continue;
            }
            // Open the higher of the two nodes.
            if (p.la >= p.lb && p.la > 0) {
                if (2 * p.ia + 1 < a.levels_[p.la - 1].size())
                    stack.push_back({p.la - 1, 2 * p.ia + 1, p.lb, p.ib});
                stack.push_back({p.la - 1, 2 * p.ia, p.lb, p.ib});
            } else {
                if (2 * p.ib + 1 < b.levels_[p.lb - 1].size())
                    stack.push_back({p.la, p.ia, p.lb - 1, 2 * p.ib + 1});
                stack.push_back({p.la, p.ia, p.lb - 1, 2 * p.ib});
            }
        }
        return true;
    }

  private:
    std::vector<std::vector<ChordHull>> levels_;
    mutable std::vector<std::pair<std::size_t, std::size_t>> stack_;
};

// The largest coordinate magnitude of a list, for the rounding margin of
// distances worked out from its points.
double largestCoordinate(const PntList& l) {
    double m = 0;
    for (const CntrPnt& p : l)
        m = std::max({m, std::fabs(p.posX), std::fabs(p.posY)});
    return m;
}

} // namespace

bool wallClearance(const PntList& contour, const PntList& path, double d) {
    if (contour.size() < 2 || path.size() < 2) return true;
    if (!listFinite(contour) || !listFinite(path) || !std::isfinite(d)) return false;
    const std::vector<NumSeg> a = listSegments(contour, false);
    const std::vector<NumSeg> b = listSegments(path, false);
    if (a.empty() || b.empty()) return true;
    // A wall at the distance from a densely drawn contour has hundreds of
    // the contour's segments within the distance's reach of each of its
    // own, and dozens within a few hundredths of the distance. A pair fails
    // only when it meets (which no pair farther apart than three tolerances
    // does) or comes closer than the distance by the tolerance; one whose
    // chords, less their slack and the rounding of the coordinates, stay
    // farther apart than that is never worked out. The wall's own distance
    // from the contour passes, so the pairs at the distance are sorted out
    // without working them out.
    auto treeOf = [](const std::vector<NumSeg>& segs) {
        std::vector<ChordHull> hulls;
        hulls.reserve(segs.size());
        for (const NumSeg& s : segs)
            hulls.push_back(chordHull(s.s));
        return ChainTree(std::move(hulls));
    };
    const double apart = std::max(d - kTol, 3 * kTol);
    const double noise =
        4 * kRelNoise * std::max(largestCoordinate(contour), largestCoordinate(path));
    return ChainTree::eachPair(treeOf(a), treeOf(b), apart, noise,
                               [&](std::size_t i, std::size_t j) {
                                   const Seg& sa = a[i].s;
                                   const Seg& sb = b[j].s;
                                   return segIntersect(sb, sa).kind == MeetKind::None &&
                                          !lessTol(apartDistance(sb, sa), d);
                               });
}

std::vector<std::pair<std::int32_t, std::int32_t>> meetingSegmentPairs(const PntList& a,
                                                                       const PntList& b) {
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    if (a.size() < 2 || b.size() < 2) return pairs;
    std::vector<Seg> as;
    as.reserve(a.size() - 1);
    for (std::size_t j = 1; j < a.size(); ++j)
        as.push_back(makeSeg(a[j - 1], a[j]));
    auto coordsFinite = [](const PntList& l) {
        return std::all_of(l.begin(), l.end(),
                           [](const CntrPnt& p) { return finite2(p.posX, p.posY); });
    };
    // segIntersect finds nothing between two segments whose boxes widened by
    // the tolerance are apart; a zero-length segment meets what passes within
    // the tolerance of its point, which a box twice as wide holds.
    auto boxOf = [](const Seg& s) { return segBox(s, s.point ? 2 * kTol : kTol); };
    std::vector<Box> boxes;
    bool finiteBoxes = coordsFinite(a) && coordsFinite(b);
    if (finiteBoxes) {
        boxes.reserve(as.size());
        for (const Seg& s : as) {
            boxes.push_back(boxOf(s));
            const Box& x = boxes.back();
            if (!std::isfinite(x.minX) || !std::isfinite(x.minY) || !std::isfinite(x.maxX) ||
                !std::isfinite(x.maxY))
                finiteBoxes = false;
        }
    }
    if (!finiteBoxes) {
        for (std::size_t k = 1; k < b.size(); ++k) {
            const Seg sb = makeSeg(b[k - 1], b[k]);
            for (std::size_t j = 0; j < as.size(); ++j)
                if (segIntersect(as[j], sb).kind != MeetKind::None)
                    pairs.emplace_back(static_cast<std::int32_t>(j + 1),
                                       static_cast<std::int32_t>(k));
        }
        return pairs;
    }
    SegGrid grid(boxes);
    std::vector<int> cand;
    for (std::size_t k = 1; k < b.size(); ++k) {
        const Seg sb = makeSeg(b[k - 1], b[k]);
        grid.query(boxOf(sb), cand);
        std::sort(cand.begin(), cand.end());
        for (int j : cand)
            if (segIntersect(as[static_cast<std::size_t>(j)], sb).kind != MeetKind::None)
                pairs.emplace_back(j + 1, static_cast<std::int32_t>(k));
    }
    return pairs;
}

Bounds contourBounds(const PntList& contour) {
    Bounds b;
    if (contour.size() < 2) return b;
    auto take = [&](double x, double y) {
        if (!finite2(x, y)) return;
        b.minX = std::min(b.minX, x);
        b.maxX = std::max(b.maxX, x);
        b.minY = std::min(b.minY, y);
        b.maxY = std::max(b.maxY, y);
    };
    take(contour[0].posX, contour[0].posY);
    for (std::size_t k = 1; k < contour.size(); ++k) {
        take(contour[k].posX, contour[k].posY);
        const Seg s = makeSeg(contour[k - 1], contour[k]);
        if (!s.isArc()) continue;
        const Box box = segBox(s, 0);
        take(box.minX, box.minY);
        take(box.maxX, box.maxY);
    }
    return b;
}

double contourArea(const PntList& contour) {
    if (!listFinite(contour)) return 0;
    double area = 0;
    for (const NumSeg& ns : listSegments(contour, true)) {
        const Seg& s = ns.s;
        area += (s.x0 * s.y1 - s.x1 * s.y0) / 2;
        if (s.isArc()) area += s.radius * s.radius / 2 * (s.sweep - std::sin(s.sweep));
    }
    return area;
}

namespace {

// Whether two segments of one contour meet other than at the point they
// share as neighbours.
bool contourSegsHit(const Seg& a, const Seg& b, bool nextTo, bool prevTo) {
    const SegMeet m = segIntersect(a, b);
    if (m.kind == MeetKind::None) return false;
    if (m.kind == MeetKind::Overlapping) return true;
    for (int i = 0; i < m.count; ++i) {
        const bool shared = (nextTo && pointsEqual(m.x[i], m.y[i], a.x1, a.y1)) ||
                            (prevTo && pointsEqual(m.x[i], m.y[i], a.x0, a.y0));
        if (!shared) return true;
    }
    return false;
}

} // namespace

namespace {

// The orientation of a closed contour from its segments: the sum of the
// turning angles (arc sweeps included) is not negative.
bool turnsCounterClockwise(const PntList& list, const std::vector<NumSeg>& segs) {
    const std::size_t m = segs.size();
    double sum = 0;
    bool reversal = false;
    for (std::size_t i = 0; i < m; ++i) {
        const Seg& s = segs[i].s;
        if (s.isArc()) sum += s.sweep;
        const Seg& nx = segs[(i + 1) % m].s;
        double ax, ay, bx, by;
        tangent(s, false, ax, ay);
        tangent(nx, true, bx, by);
        const double cr = cross(ax, ay, bx, by), dt = ax * bx + ay * by;
        if (std::fabs(cr) < kParallelCross && dt < 0) reversal = true;
        sum += std::atan2(cr, dt);
    }
    // A turn back on itself is +180° or -180° by the sign of rounding
    // noise; there the area decides.
    return reversal ? contourArea(list) >= 0 : sum >= -kAngleNoise;
}

} // namespace

bool closedContourTurnsCounterClockwise(const PntList& list) {
    if (list.empty() || !pointsEqual(list.front(), list.back()) || !listFinite(list)) return false;
    const std::vector<NumSeg> segs = listSegments(list, false);
    return !segs.empty() && turnsCounterClockwise(list, segs);
}

CntrAnalysis analyseContour(const PntList& list, InsKind kind, bool sideFlag, double toolRadius) {
    CntrAnalysis an;
    an.list = &list;
    an.toolRadius = toolRadius;
    if (list.empty()) return an;
    an.closed = pointsEqual(list.front(), list.back());
    if (!listFinite(list)) {
        an.selfCrossing = true; // nothing usable: refuse it as crossing
        return an;
    }
    const std::vector<NumSeg> segs = listSegments(list, false);
    const std::size_t m = segs.size();

    // Self-crossing: first pair (i, j), i < j, in the order of testing every
    // pair; the grid only skips pairs whose boxes are apart.
    if (m >= 2) {
        std::vector<Box> boxes;
        boxes.reserve(m);
        for (const NumSeg& s : segs)
            boxes.push_back(segBox(s.s, 2 * kTol));
        SegGrid grid(boxes);
        std::vector<int> cand;
        for (std::size_t i = 0; i < m && !an.selfCrossing; ++i) {
            grid.query(boxes[i], cand);
            std::sort(cand.begin(), cand.end());
            for (int jj : cand) {
                const std::size_t j = static_cast<std::size_t>(jj);
                if (j <= i) continue;
                const bool next = j == i + 1;
                const bool wrap = an.closed && i == 0 && j == m - 1;
                // For neighbours i, j: a meets b at a's end (next) or at a's
                // start (the closing pair, where j ends at the first point).
                if (contourSegsHit(segs[i].s, segs[j].s, next, wrap)) {
                    an.selfCrossing = true;
                    an.crossA = segs[i].no;
                    an.crossB = segs[j].no;
                    break;
                }
            }
        }
    }

    if (an.closed && m >= 1) an.counterClockwise = turnsCounterClockwise(list, segs);

    const bool checkRadius =
        kind == kContourPocket || kind == kContourIsland || (kind == kContourSide && sideFlag);
    if (an.closed && !an.selfCrossing && checkRadius) {
        const std::int32_t wanted = an.counterClockwise ? kPntCCW : kPntCW;
        for (std::size_t k = 1; k < list.size(); ++k) {
            const CntrPnt& p = list[k];
            if (p.pntType == wanted && p.radius > kTol && lessTol(p.radius, toolRadius))
                an.smallRadiusPoints.push_back(static_cast<std::int32_t>(k));
        }
    }
    return an;
}

// ==================================================================== offset

namespace {

// Position along a segment (length for lines, swept angle for arcs), used
// to order meeting points in the direction of travel.
double paramOn(const Seg& s, double x, double y) {
    if (s.isArc()) {
        const double t = std::atan2(y - s.cy, x - s.cx);
        return s.sweep >= 0 ? normAngle(t - s.a0) : normAngle(s.a0 - t);
    }
    return (x - s.x0) * (s.x1 - s.x0) + (y - s.y0) * (s.y1 - s.y0);
}

// A segment's offset: a parallel line, or the arc about the same centre
// with its radius changed. An arc whose radius falls below zero turns
// inside out (its ends swap sides of the centre); one that falls to zero is
// the centre point.
Seg offsetSeg(const Seg& s, int side, double d) {
    if (!s.isArc()) {
        double tx, ty;
        tangent(s, true, tx, ty);
        const double nx = side == 0 ? -ty : ty, ny = side == 0 ? tx : -tx;
        return makeSeg(s.x0 + nx * d, s.y0 + ny * d, s.x1 + nx * d, s.y1 + ny * d, kPntLine, 0);
    }
    const bool ccw = s.type == kPntCCW;
    const bool shrink = (ccw && side == 0) || (!ccw && side == 1);
    const double rr = shrink ? s.radius - d : s.radius + d;
    const double ux0 = (s.x0 - s.cx) / s.radius, uy0 = (s.y0 - s.cy) / s.radius;
    const double ux1 = (s.x1 - s.cx) / s.radius, uy1 = (s.y1 - s.cy) / s.radius;
    if (std::fabs(rr) <= kTol) {
        Seg p = makeSeg(s.cx, s.cy, s.cx, s.cy, kPntLine, 0);
        return p;
    }
    Seg o = makeArcAbout(s.cx + rr * ux0, s.cy + rr * uy0, s.cx + rr * ux1, s.cy + rr * uy1, s.cx,
                         s.cy, ccw);
    if (!o.point) {
        o.radius = std::fabs(rr);
        o.sweep = s.sweep; // unchanged by the offset, even when inverted
        o.a0 = std::atan2(o.y0 - s.cy, o.x0 - s.cx);
    }
    return o;
}

// Signed area a segment adds to its closed ring: the chord's shoelace term
// and, for an arc, the segment between chord and arc.
double segArea(const Seg& s) {
    if (s.point) return 0;
    double a = (s.x0 * s.y1 - s.x1 * s.y0) / 2;
    if (s.isArc()) a += s.radius * s.radius / 2 * (s.sweep - std::sin(s.sweep));
    return a;
}

// Lines that continue in the same direction on the same line become one;
// the merged line keeps the number of its last point. Not across the start
// of a closed contour.
std::vector<NumSeg> mergeCollinear(const std::vector<NumSeg>& in) {
    std::vector<NumSeg> out;
    for (const NumSeg& ns : in) {
        if (!out.empty() && !out.back().s.isArc() && !ns.s.isArc()) {
            const Seg& a = out.back().s;
            double ax, ay, bx, by;
            tangent(a, true, ax, ay);
            tangent(ns.s, true, bx, by);
            const double len = std::hypot(ns.s.x1 - a.x0, ns.s.y1 - a.y0);
            if (ax * bx + ay * by > 0 && len > 0) {
                // The dropped middle point must lie on the new line exactly
                // (to rounding), so the offset keeps its distance everywhere.
                const double dev = std::fabs(cross((ns.s.x1 - a.x0) / len, (ns.s.y1 - a.y0) / len,
                                                   a.x1 - a.x0, a.y1 - a.y0));
                const double scale = std::max({1.0, std::fabs(a.x0), std::fabs(a.y0),
                                               std::fabs(ns.s.x1), std::fabs(ns.s.y1)});
                if (dev <= kCollinearRel * scale) {
                    out.back().s = makeSeg(a.x0, a.y0, ns.s.x1, ns.s.y1, kPntLine, 0);
                    out.back().no = ns.no;
                    continue;
                }
            }
        }
        out.push_back(ns);
    }
    return out;
}

// Where the cleaning of an offset cuts a piece: the point, its place along
// the piece, and whether the meeting is a touch at the end of the later
// piece (that piece goes too) or at the end of this one (it stays whole).
struct Pick {
    double x = 0, y = 0, t = 0;
    bool dropJ = false, keepIEnd = false;
};

// Whether a touch at a vertex is a real pass from one side of `across` to
// the other: the pieces before and after the vertex lie on opposite sides.
bool passesThrough(const Seg& across, const Seg& before, const Seg& after) {
    double bx, by, ax, ay;
    midPoint(before, bx, by);
    midPoint(after, ax, ay);
    const double sb = sideOf(across, bx, by), sa = sideOf(across, ax, ay);
    return (sb > kTol && sa < -kTol) || (sb < -kTol && sa > kTol);
}

} // namespace

// ---------------------------------------------------------------- offset stages

std::vector<NumSeg> offsetSource(const PntList& contour, bool closed) {
    return mergeCollinear(listSegments(contour, closed));
}

double offsetSense(const std::vector<NumSeg>& src) {
    double srcArea = 0;
    for (const NumSeg& ns : src)
        srcArea += segArea(ns.s);
    return srcArea >= 0 ? 1.0 : -1.0;
}

std::vector<RawSeg> rawOffset(const std::vector<NumSeg>& src, bool closed, int side, double d) {
    const std::size_t m = src.size();
    std::vector<RawSeg> raw;
    if (m == 0) return raw;
    // Raw offset: the segments moved, corners joined or trimmed.
    std::vector<Seg> off(m);
    for (std::size_t i = 0; i < m; ++i)
        off[i] = d == 0 ? src[i].s : offsetSeg(src[i].s, side, d);
    std::vector<Seg> join(m);
    std::vector<bool> hasJoin(m, false);
    const std::size_t corners = closed ? m : m - 1;
    for (std::size_t i = 0; d > 0 && i < corners; ++i) {
        const std::size_t k = (i + 1) % m;
        Seg& A = off[i];
        Seg& B = off[k];
        const double vx = src[i].s.x1, vy = src[i].s.y1; // the corner
        const double ex = A.x1, ey = A.y1, sx = B.x0, sy = B.y0;
        if (pointsEqual(ex, ey, sx, sy)) {
            const double jx = (ex + sx) / 2, jy = (ey + sy) / 2;
            A = retrim(A, A.x0, A.y0, jx, jy);
            B = retrim(B, jx, jy, B.x1, B.y1);
            continue;
        }
        double ax, ay, bx, by;
        tangent(src[i].s, false, ax, ay);
        tangent(src[k].s, true, bx, by);
        const double cr = cross(ax, ay, bx, by), dt = ax * bx + ay * by;
        bool outside = std::fabs(cr) < kParallelCross ? dt < 0 : (side == 0 ? cr < 0 : cr > 0);
        if (outside && std::fabs(cr) < kParallelCross) {
            // Turning straight back: round the tip, unless one of the two
            // bends towards the offset side (a cusp between a line and an
            // arc), where the offsets meet as at a concave corner.
            const double sg = side == 0 ? 1.0 : -1.0;
            double mx, my;
            midPoint(src[k].s, mx, my);
            const double outBend = sg * cross(ax, ay, mx - vx, my - vy);
            midPoint(src[i].s, mx, my);
            const double inBend = sg * cross(bx, by, mx - vx, my - vy);
            if (outBend > kTol || inBend > kTol) outside = false;
        }
        const bool onRing = std::fabs(std::hypot(ex - vx, ey - vy) - d) <= kTol &&
                            std::fabs(std::hypot(sx - vx, sy - vy) - d) <= kTol;
        if (outside && onRing) {
            join[i] = makeArcAbout(ex, ey, sx, sy, vx, vy, side == 1);
            join[i].radius = d;
            hasJoin[i] = true;
            continue;
        }
        const SegMeet mt = segIntersect(A, B);
        if (mt.count > 0 && !outside) {
            int best = 0;
            if (mt.count == 2 &&
                std::hypot(mt.x[1] - vx, mt.y[1] - vy) < std::hypot(mt.x[0] - vx, mt.y[0] - vy))
                best = 1;
            const double jx = mt.x[best], jy = mt.y[best];
            A = retrim(A, A.x0, A.y0, jx, jy);
            B = retrim(B, jx, jy, B.x1, B.y1);
            continue;
        }
        // The offsets miss each other (a segment too short for the
        // distance): a straight connector, cut out by the cleaning below.
        join[i] = makeSeg(ex, ey, sx, sy, kPntLine, 0);
        hasJoin[i] = true;
    }
    raw.reserve(2 * m);
    for (std::size_t i = 0; i < m; ++i) {
        if (!off[i].point) raw.push_back({off[i], src[i].no, 0, true, raw.size()});
        if (hasJoin[i] && !join[i].point) raw.push_back({join[i], src[i].no, 0, true, raw.size()});
    }
    return raw;
}

struct OffsetStarts::Grids {
    std::vector<Box> sboxes, rboxes;
    SegGrid sgrid, rgrid;
    std::vector<int> scand, cand;
    Grids(std::vector<Box> s, std::vector<Box> r)
        : sboxes(std::move(s)), rboxes(std::move(r)), sgrid(sboxes), rgrid(rboxes) {}
};

namespace {
std::vector<Box> boxesOf(const std::vector<NumSeg>& segs) {
    std::vector<Box> b(segs.size());
    for (std::size_t i = 0; i < segs.size(); ++i)
        b[i] = segBox(segs[i].s, kTol);
    return b;
}
std::vector<Box> boxesOf(const std::vector<RawSeg>& segs) {
    std::vector<Box> b(segs.size());
    for (std::size_t i = 0; i < segs.size(); ++i)
        b[i] = segBox(segs[i].s, kTol);
    return b;
}
} // namespace

OffsetStarts::OffsetStarts(const std::vector<NumSeg>& src, const std::vector<RawSeg>& raw, double d)
    : src_(src), raw_(raw), d_(d), grids_(std::make_unique<Grids>(boxesOf(src), boxesOf(raw))) {}

OffsetStarts::~OffsetStarts() = default;

bool OffsetStarts::keepsDistance(const Seg& s) {
    const double d = d_;
    double mx, my;
    midPoint(s, mx, my);
    grids_->sgrid.query(Box{mx - d, my - d, mx + d, my + d}, grids_->scand);
    for (int q : grids_->scand)
        if (pointSegDistance(src_[static_cast<std::size_t>(q)].s, mx, my) < d - kTol) return false;
    return true;
}

bool OffsetStarts::crossed(std::size_t i) {
    const std::size_t R = raw_.size();
    grids_->rgrid.query(grids_->rboxes[i], grids_->cand);
    for (int jj : grids_->cand) {
        const std::size_t j = static_cast<std::size_t>(jj);
        const bool nextTo =
            j == i + 1 || i == j + 1 || (i == 0 && j == R - 1) || (j == 0 && i == R - 1);
        if (j == i || nextTo) continue;
        if (segIntersect(raw_[i].s, raw_[j].s).kind == MeetKind::Crossing) return true;
    }
    return false;
}

std::size_t OffsetStarts::startAmong(const std::vector<std::uint8_t>& skip, bool& found) {
    std::size_t start = 0;
    found = false;
    for (std::size_t i = 0; i < raw_.size(); ++i) {
        if (skip[i] || !keepsDistance(raw_[i].s)) continue;
        if (!found) {
            found = true;
            start = i;
        }
        if (!crossed(i)) return i;
    }
    return start;
}

std::vector<RawSeg> cleanOffset(const std::vector<RawSeg>& raw, bool closed, std::size_t start,
                                bool keepStart, double sense) {
    const std::size_t R = raw.size();
    if (R == 0) return {};
    std::vector<int> cand;
    std::vector<RawSeg> work = raw;
    if (closed && start != 0)
        std::rotate(work.begin(), work.begin() + static_cast<std::ptrdiff_t>(start), work.end());
    std::vector<Box> boxes(R);
    for (std::size_t i = 0; i < R; ++i)
        boxes[i] = segBox(work[i].s, kTol);
    SegGrid grid(boxes);

    // Cut out the loops: a segment that crosses a later, non-adjacent
    // one ends at the first such crossing; what lies between is dropped.
    // On a closed ring the crossing splits it in two loops; the raw
    // offset's false loops run against the contour's sense, so when the
    // piece in between keeps the contour's sense and the rest does not,
    // the rest is what goes.
    std::size_t firstAlive = 0, lastAlive = R - 1;
    auto ringArea = [&](std::size_t from, std::size_t to) {
        double sum = 0;
        for (std::size_t q = from; q <= to && q < R; ++q)
            if (work[q].alive) sum += segArea(work[q].s);
        return sum;
    };
    // Where piece i meets the later piece j: the crossing first along i,
    // or a touch at a vertex that passes from one side to the other.
    auto pickMeet = [&](std::size_t i, std::size_t j, Pick& out) {
        const Seg& a = work[i].s;
        const Seg& b = work[j].s;
        const SegMeet mt = segIntersect(a, b);
        if (mt.kind == MeetKind::None || mt.kind == MeetKind::Overlapping) return false;
        int best = -1;
        for (int p = 0; p < mt.count; ++p) {
            const double x = mt.x[p], y = mt.y[p];
            bool take = mt.pointKind[p] == MeetKind::Crossing;
            bool pDropJ = false, pKeepI = false;
            if (!take) {
                const bool atIEnd = pointsEqual(x, y, a.x1, a.y1);
                const bool atIStart = pointsEqual(x, y, a.x0, a.y0);
                const bool atJEnd = pointsEqual(x, y, b.x1, b.y1);
                const bool atJStart = pointsEqual(x, y, b.x0, b.y0);
                if (atJEnd && !atIEnd && !atIStart && j + 1 <= lastAlive &&
                    passesThrough(a, b, work[j + 1].s)) {
                    take = pDropJ = true;
                } else if (atIEnd && !atJEnd && !atJStart && i + 1 < j &&
                           passesThrough(b, a, work[i + 1].s)) {
                    take = pKeepI = true;
                }
            }
            if (!take) continue;
            const double t = paramOn(a, x, y);
            if (best < 0 || t < out.t) {
                best = p;
                out = Pick{x, y, t, pDropJ, pKeepI};
            }
        }
        return best >= 0;
    };
    // Cuts the ring where piece i meets piece j; returns the piece the
    // walk goes on with.
    auto cutAt = [&](std::size_t i, std::size_t j, const Pick& pk) {
        const Seg a = work[i].s;
        const Seg b = work[j].s;
        const double x = pk.x, y = pk.y;
        const bool dropJ = pk.dropJ, keepIEnd = pk.keepIEnd;
        const std::size_t lastBetween = dropJ ? j : j - 1;
        bool keepBetween = false;
        if (closed && !keepStart) {
            // The loop from the crossing over the pieces in between.
            double inArea = keepIEnd ? 0.0 : segArea(retrim(a, x, y, a.x1, a.y1));
            inArea += ringArea(i + 1, lastBetween);
            if (!dropJ) inArea += segArea(retrim(b, b.x0, b.y0, x, y));
            const double restArea = ringArea(firstAlive, lastAlive) - inArea;
            keepBetween = inArea * sense > 0 && restArea * sense < 0;
        }
        if (keepBetween) {
            std::size_t newFirst = i;
            if (keepIEnd) {
                work[i].alive = false;
                newFirst = i + 1;
            } else {
                work[i].s = retrim(a, x, y, a.x1, a.y1);
            }
            if (!dropJ) work[j].s = retrim(b, b.x0, b.y0, x, y);
            work[j].mark = 1;
            for (std::size_t q = firstAlive; q < newFirst; ++q)
                work[q].alive = false;
            for (std::size_t q = j + 1; q <= lastAlive; ++q)
                work[q].alive = false;
            firstAlive = newFirst;
            lastAlive = j;
            return newFirst;
        }
        if (!keepIEnd) work[i].s = retrim(a, a.x0, a.y0, x, y);
        work[i].mark = 1;
        for (std::size_t q = i + 1; q <= lastBetween; ++q)
            work[q].alive = false;
        const std::size_t next = dropJ ? j + 1 : j;
        Seg& n = work[next].s;
        n = retrim(n, x, y, n.x1, n.y1);
        return next;
    };
    std::size_t i = 0;
    while (i <= lastAlive && i < R) {
        if (!work[i].alive) {
            ++i;
            continue;
        }
        grid.query(boxes[i], cand);
        std::sort(cand.begin(), cand.end());
        bool cut = false;
        // Read from a start that must stay, the cleaning cuts at the
        // meeting that comes first along the piece (at one point, the
        // farthest piece met), so what stays is the ring through the start.
        Pick first;
        std::size_t firstJ = 0;
        bool haveFirst = false;
        for (int jj : cand) {
            const std::size_t j = static_cast<std::size_t>(jj);
            if (j < i + 2 || j > lastAlive || !work[j].alive) continue;
            if (closed && i == firstAlive && j == lastAlive) continue; // neighbours round the start
            Pick pk;
            if (!pickMeet(i, j, pk)) continue;
            if (keepStart) {
                const bool samePoint = haveFirst && pointsEqual(pk.x, pk.y, first.x, first.y);
                if (!haveFirst || (samePoint ? j > firstJ : pk.t < first.t)) {
                    first = pk;
                    firstJ = j;
                    haveFirst = true;
                }
                continue;
            }
            i = cutAt(i, j, pk);
            cut = true;
            break;
        }
        if (haveFirst) {
            i = cutAt(i, firstJ, first);
            cut = true;
        }
        if (!cut) ++i;
    }
    std::vector<RawSeg> kept;
    kept.reserve(R);
    for (const RawSeg& r : work)
        if (r.alive && !r.s.point) kept.push_back(r);
    const std::size_t K = kept.size();
    if (K == 0) return kept;

    markStillCrossing(kept, closed);
    return kept;
}

void markStillCrossing(std::vector<RawSeg>& kept, bool closed) {
    const std::size_t K = kept.size();
    if (K == 0) return;
    auto adjacentIn = [&](std::size_t n, std::size_t i, std::size_t j) {
        return j == i + 1 || i == j + 1 ||
               (closed && ((i == 0 && j == n - 1) || (j == 0 && i == n - 1)));
    };
    std::vector<Box> boxes(K);
    for (std::size_t q = 0; q < K; ++q)
        boxes[q] = segBox(kept[q].s, kTol);
    SegGrid grid2(boxes);
    std::vector<int> cand;
    for (std::size_t q = 0; q < K; ++q) {
        grid2.query(boxes[q], cand);
        for (int jj : cand) {
            const std::size_t j = static_cast<std::size_t>(jj);
            if (j <= q || adjacentIn(K, q, j)) continue;
            if (segIntersect(kept[q].s, kept[j].s).kind != MeetKind::Crossing) continue;
            if (kept[q].mark == 0) kept[q].mark = 2;
            if (kept[j].mark == 0) kept[j].mark = 2;
        }
    }
}

PntList offsetPoints(const std::vector<RawSeg>& kept, const std::vector<NumSeg>& src,
                     const PntList& contour, bool closed) {
    PntList result;
    const std::size_t K = kept.size();
    CntrPnt first;
    first.posX = kept[0].s.x0;
    first.posY = kept[0].s.y0;
    first.pntType = kPntInit;
    first.srcNo = closed ? kept[K - 1].src : src[0].no - 1;
    if (!closed) {
        // The number of the contour point the open contour starts from.
        first.srcNo = 0;
        for (std::size_t k = 0; k < contour.size(); ++k)
            if (pointsEqual(contour[k].posX, contour[k].posY, src[0].s.x0, src[0].s.y0)) {
                first.srcNo = static_cast<std::int32_t>(k);
                break;
            }
    }
    result.push_back(first);
    for (const RawSeg& r : kept) {
        CntrPnt p;
        p.posX = r.s.x1;
        p.posY = r.s.y1;
        p.pntType = r.s.isArc() ? r.s.type : kPntLine;
        p.radius = r.s.isArc() ? r.s.radius : 0;
        p.srcNo = r.src;
        p.mark = r.mark;
        result.push_back(p);
    }
    if (closed) {
        result.back().posX = result.front().posX;
        result.back().posY = result.front().posY;
    }
    for (CntrPnt& p : result)
        if (!finite2(p.posX, p.posY) || !std::isfinite(p.radius)) return PntList{};
    return result;
}

namespace {

// The offset and, with `allRegions` on a closed contour, every further
// region it falls apart into (see offsetRegions).
std::vector<PntList> offsetLoops(const PntList& contour, bool closed, int side, double distance,
                                 bool allRegions) {
    std::vector<PntList> loops;
    if (contour.size() < 2 || !listFinite(contour) || !std::isfinite(distance)) return loops;
    side = side == 0 ? 0 : 1;
    double d = distance;
    if (d < 0) {
        d = -d;
        side = 1 - side;
    }
    const std::vector<NumSeg> src = offsetSource(contour, closed);
    if (src.empty()) return loops;
    const std::vector<RawSeg> raw = rawOffset(src, closed, side, d);
    if (raw.empty()) return loops;
    const std::size_t R = raw.size();

    if (!(d > 0)) {
        loops.push_back(offsetPoints(raw, src, contour, closed));
        return loops;
    }
    const double sense = offsetSense(src);
    if (!closed) {
        const std::vector<RawSeg> kept = cleanOffset(raw, false, 0, false, sense);
        if (!kept.empty()) loops.push_back(offsetPoints(kept, src, contour, false));
        return loops;
    }

    OffsetStarts starts(src, raw, d);
    std::vector<std::uint8_t> covered(R, 0);
    bool found = false;
    const std::vector<RawSeg> main =
        cleanOffset(raw, true, starts.startAmong(covered, found), false, sense);
    if (main.empty()) return loops;
    loops.push_back(offsetPoints(main, src, contour, true));
    if (!allRegions) return loops;

    // Where the tool does not fit between two parts of the contour the
    // offset falls apart into regions; the cleaning keeps the one it
    // started in. Every piece that keeps the distance and is in no ring yet
    // belongs to another region: the cleaning started on it keeps that one.
    // A ring is kept when it runs in the contour's sense, holds the piece it
    // started on and keeps the distance everywhere; only a kept ring's
    // pieces count as placed, so a start that fails spoils nothing.
    for (const RawSeg& r : main)
        covered[r.orig] = 1;
    for (std::size_t tries = 0; tries < R; ++tries) {
        const std::size_t start = starts.startAmong(covered, found);
        if (!found) break;
        covered[start] = 1;
        const std::vector<RawSeg> ring = cleanOffset(raw, true, start, true, sense);
        bool holdsStart = false, keeps = !ring.empty();
        double area = 0;
        for (const RawSeg& r : ring) {
            holdsStart |= r.orig == start;
            area += segArea(r.s);
            keeps = keeps && starts.keepsDistance(r.s);
        }
        if (!keeps || !holdsStart || !(area * sense > 0)) continue;
        if (!pointsEqual(ring.front().s.x0, ring.front().s.y0, ring.back().s.x1, ring.back().s.y1))
            continue;
        PntList l = offsetPoints(ring, src, contour, true);
        if (l.empty()) continue;
        for (const RawSeg& r : ring)
            covered[r.orig] = 1;
        loops.push_back(std::move(l));
    }
    return loops;
}

} // namespace

PntList offsetContour(const PntList& contour, bool closed, int side, double distance) {
    std::vector<PntList> loops = offsetLoops(contour, closed, side, distance, false);
    return loops.empty() ? PntList{} : std::move(loops.front());
}

std::vector<PntList> offsetRegions(const PntList& contour, int side, double distance) {
    return offsetLoops(contour, true, side, distance, true);
}

std::vector<std::int32_t> slotPoints(const PntList& ring, const PntList& contour) {
    std::vector<std::int32_t> out;
    const std::int32_t n = static_cast<std::int32_t>(contour.size());
    if (ring.size() < 2 || n < 2) return out;
    const bool closed =
        pointsEqual(ring.front(), ring.back()) && pointsEqual(contour.front(), contour.back());
    auto add = [&](std::int32_t k) {
        if (std::find(out.begin(), out.end(), k) == out.end()) out.push_back(k);
    };
    for (std::size_t p = 1; p < ring.size(); ++p) {
        if (ring[p].mark != 1) continue;
        std::size_t q = p + 1;
        if (q >= ring.size()) {
            if (!closed) continue;
            q = 1;
        }
        const std::int32_t from = ring[p].srcNo, to = ring[q].srcNo;
        if (from == to) {
            if (from >= 1 && from < n) add(from);
            continue;
        }
        // The contour segments after the one the ring was cut on, up to the
        // one it resumes on; segment numbers run 1 … n-1 and wrap on a
        // closed contour.
        std::int32_t k = from;
        for (std::int32_t steps = 0; steps < n; ++steps) {
            ++k;
            if (k >= n) {
                if (!closed) break;
                k = 1;
            }
            if (k >= 1) add(k);
            if (k == to) break;
        }
    }
    return out;
}

std::vector<std::pair<std::int32_t, std::int32_t>> crossingPairs(const PntList& outerRing,
                                                                 const PntList& innerRing) {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    if (outerRing.size() < 2 || innerRing.size() < 2) return out;
    if (!listFinite(outerRing) || !listFinite(innerRing)) return out;
    std::vector<Seg> inner;
    std::vector<Box> boxes;
    std::vector<std::int32_t> innerNo;
    for (std::size_t k = 1; k < innerRing.size(); ++k) {
        inner.push_back(makeSeg(innerRing[k - 1], innerRing[k]));
        boxes.push_back(segBox(inner.back(), kTol));
        innerNo.push_back(innerRing[k].srcNo);
    }
    SegGrid grid(boxes);
    std::vector<int> cand;
    std::set<std::pair<std::int32_t, std::int32_t>> listed;
    for (std::size_t k = 1; k < outerRing.size(); ++k) {
        const Seg o = makeSeg(outerRing[k - 1], outerRing[k]);
        grid.query(segBox(o, kTol), cand);
        std::sort(cand.begin(), cand.end());
        for (int j : cand) {
            if (segIntersect(o, inner[j]).kind == MeetKind::None) continue;
            const std::pair<std::int32_t, std::int32_t> pr{innerNo[j], outerRing[k].srcNo};
            if (listed.insert(pr).second) out.push_back(pr);
        }
    }
    return out;
}

// ==================================================================== shape builders

PntList circleContour(double rho, bool clockwise) {
    const std::int32_t t = clockwise ? kPntCW : kPntCCW;
    PntList l(3);
    l[0].posX = rho;
    l[0].pntType = kPntLine;
    l[1].posX = -rho;
    l[1].pntType = t;
    l[1].radius = rho;
    l[2].posX = rho;
    l[2].pntType = t;
    l[2].radius = rho;
    return l;
}

PntList polygonContour(double a, int n, double startAngle, bool apothem, bool reverse) {
    if (n < 3) n = 3;
    const double half = std::numbers::pi / n;
    const double rv = apothem ? a / std::cos(half) : a;
    const double stepDeg = (reverse ? -360.0 : 360.0) / n;
    PntList l(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const double t = (startAngle + i * stepDeg) * kDegToRad;
        l[i].posX = rv * std::cos(t);
        l[i].posY = rv * std::sin(t);
        l[i].pntType = kPntLine;
    }
    l[n].posX = l[0].posX; // exactly closed
    l[n].posY = l[0].posY;
    return l;
}

PntList rectContour(double halfY, double halfX, int cornerType, double size, bool clockwise) {
    PntList l;
    auto add = [&](double x, double y, std::int32_t t, double r) {
        l.push_back(cntrPnt(x, y, t, r));
    };
    const bool corners = (cornerType == 1 || cornerType == 2) && size > 0;
    if (!corners) {
        add(halfX, 0, kPntLine, 0);
        add(halfX, halfY, kPntLine, 0);
        add(-halfX, halfY, kPntLine, 0);
        add(-halfX, -halfY, kPntLine, 0);
        add(halfX, -halfY, kPntLine, 0);
        add(halfX, 0, kPntLine, 0);
    } else {
        const std::int32_t ct = cornerType == 1 ? kPntCCW : kPntLine;
        const double cr = cornerType == 1 ? size : 0;
        add(halfX, 0, kPntLine, 0);
        add(halfX, halfY - size, kPntLine, 0);
        add(halfX - size, halfY, ct, cr);
        add(size - halfX, halfY, kPntLine, 0);
        add(-halfX, halfY - size, ct, cr);
        add(-halfX, size - halfY, kPntLine, 0);
        add(size - halfX, -halfY, ct, cr);
        add(halfX - size, -halfY, kPntLine, 0);
        add(halfX, size - halfY, ct, cr);
        add(halfX, 0, kPntLine, 0);
    }
    if (!clockwise) return l;
    // Reverse: each point takes the segment that ends at it when read
    // backwards (the one stored on its successor), arcs turn clockwise.
    PntList r(l.size());
    for (std::size_t i = 0; i < l.size(); ++i) {
        const std::size_t k = l.size() - 1 - i;
        r[i] = l[k];
        if (i == 0) continue;
        const CntrPnt& seg = l[k + 1];
        r[i].pntType = seg.pntType == kPntCCW ? kPntCW : seg.pntType;
        r[i].radius = seg.radius;
    }
    r[0].pntType = kPntLine;
    r[0].radius = 0;
    return r;
}

PntList transformPoints(const PntList& list, double angle, double originX, double originY) {
    const double t = angle * kDegToRad;
    const double c = std::cos(t), s = std::sin(t);
    PntList out = list;
    for (CntrPnt& p : out) {
        const double x = p.posX, y = p.posY;
        p.posX = x * c - y * s + originX;
        p.posY = x * s + y * c + originY;
    }
    return out;
}

bool isClosedList(const PntList& l) {
    return l.size() >= 3 &&
           pointsEqual(l.front().posX, l.front().posY, l.back().posX, l.back().posY);
}

PntList closedCopy(const PntList& l) {
    PntList c = l;
    if (c.size() >= 2 && !isClosedList(c)) {
        CntrPnt p = c.front();
        p.pntType = kPntLine;
        p.radius = 0;
        c.push_back(p);
    }
    return c;
}

} // namespace pralvex
