#pragma once
// Test helper: what a tool path really machines.
//
// walkPath follows a Path the way the controller does (absolute positions,
// G02/G03 with R as the short arc, the centre-offset full circle relative to
// where the tool stands) and groups the feed moves in the plane by the Z at
// which they run. It also collects the faults a machinist would meet at the
// machine: a rapid in the plane below the safe height, an arc whose chord is
// longer than its diameter, a full circle not written in the I/J/K0 form,
// a feed of zero, a coordinate that is not a number.
//
// coverage compares the disk of radius r swept along the cuts of one level
// with the region the operator asked for, sampled on a fine grid: every grid
// point of the region must lie within r of a cut (a grid point near a convex
// corner that no disk of radius r inside the region can reach is excused,
// and so is the finishing allowance along the walls when asked), and no grid
// point outside the region may lie within r of a cut. The distances are
// exact at the grid points; only the sampling is discrete, so a sliver of
// material narrower than a cell can slip through, nothing else.
//
// The geometry here is written independently of the kernel on purpose: it is
// the yardstick the kernel and the generators are measured with.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/cntrpnt.h"
#include "path/pathjob.h"

namespace pralvex::cover {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct Box {
    double minX = kInf, minY = kInf, maxX = -kInf, maxY = -kInf;
    void add(double x, double y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    void add(const Box& b) {
        if (b.minX <= b.maxX) {
            add(b.minX, b.minY);
            add(b.maxX, b.maxY);
        }
    }
    void grow(double d) {
        minX -= d;
        minY -= d;
        maxX += d;
        maxY += d;
    }
    bool empty() const { return !(minX <= maxX && minY <= maxY); }
};

inline double angleOf(double x, double y) {
    return std::atan2(y, x);
}

// Whether angle t lies on the arc that starts at a0 and sweeps da (signed).
inline bool onSweep(double t, double a0, double da) {
    constexpr double kTwoPi = 2 * std::numbers::pi;
    double rel = t - a0;
    if (da >= 0) {
        rel = std::fmod(rel, kTwoPi);
        if (rel < 0) rel += kTwoPi;
        return rel <= da + 1e-12;
    }
    rel = std::fmod(-rel, kTwoPi);
    if (rel < 0) rel += kTwoPi;
    return rel <= -da + 1e-12;
}

// One piece of tool-centre travel in the plane.
struct Sweep {
    enum Kind { Line, Arc, Circle } kind = Line;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0; // ends (a circle starts and ends at x0, y0)
    double cx = 0, cy = 0, radius = 0;     // arcs and circles
    double a0 = 0, da = 0;                 // arcs: start angle and signed sweep, radians
    std::size_t elem = 0;                  // index of the element in the path

    double distance(double px, double py) const {
        switch (kind) {
        case Line: {
            const double dx = x1 - x0, dy = y1 - y0;
            const double len2 = dx * dx + dy * dy;
            double t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
        }
        case Circle:
            return std::fabs(std::hypot(px - cx, py - cy) - radius);
        case Arc:
            if (onSweep(angleOf(px - cx, py - cy), a0, da))
                return std::fabs(std::hypot(px - cx, py - cy) - radius);
            return std::min(std::hypot(px - x0, py - y0), std::hypot(px - x1, py - y1));
        }
        return kInf;
    }

    Box bounds() const {
        Box b;
        if (kind == Line) {
            b.add(x0, y0);
            b.add(x1, y1);
        } else if (kind == Circle) {
            b.add(cx - radius, cy - radius);
            b.add(cx + radius, cy + radius);
        } else {
            b.add(x0, y0);
            b.add(x1, y1);
            for (int q = 0; q < 4; ++q) {
                const double t = q * std::numbers::pi / 2;
                if (onSweep(t, a0, da)) b.add(cx + radius * std::cos(t), cy + radius * std::sin(t));
            }
        }
        return b;
    }
};

// Centre of the short arc from (x0, y0) to (x1, y1) with radius rho (the
// controller's reading of G02/G03 with a positive R). Returns false when the
// chord is longer than the diameter (beyond `tol`); the centre is then the
// chord's midpoint.
inline bool shortArcCentre(double x0, double y0, double x1, double y1, double rho, bool ccw,
                           double tol, double& cx, double& cy) {
    const double mx = 0.5 * (x0 + x1), my = 0.5 * (y0 + y1);
    const double dx = x1 - x0, dy = y1 - y0;
    const double chord = std::hypot(dx, dy);
    cx = mx;
    cy = my;
    if (chord == 0) return rho > 0;
    const double h2 = rho * rho - 0.25 * chord * chord;
    if (chord > 2 * rho + tol) return false;
    const double h = h2 > 0 ? std::sqrt(h2) : 0;
    // Left normal of the chord for a counter-clockwise arc, right for clockwise.
    const double nx = -dy / chord, ny = dx / chord;
    const double s = ccw ? 1.0 : -1.0;
    cx = mx + s * h * nx;
    cy = my + s * h * ny;
    return true;
}

inline Sweep arcSweep(double x0, double y0, double x1, double y1, double cx, double cy, bool ccw) {
    Sweep s;
    s.kind = Sweep::Arc;
    s.x0 = x0;
    s.y0 = y0;
    s.x1 = x1;
    s.y1 = y1;
    s.cx = cx;
    s.cy = cy;
    s.radius = 0.5 * (std::hypot(x0 - cx, y0 - cy) + std::hypot(x1 - cx, y1 - cy));
    s.a0 = angleOf(x0 - cx, y0 - cy);
    double a1 = angleOf(x1 - cx, y1 - cy);
    double da = a1 - s.a0;
    constexpr double kTwoPi = 2 * std::numbers::pi;
    if (ccw) {
        while (da < 0)
            da += kTwoPi;
    } else {
        while (da > 0)
            da -= kTwoPi;
    }
    s.da = da;
    return s;
}

// ---------------------------------------------------------------- the path walk

struct Level {
    double z = 0;
    std::vector<Sweep> sweeps;
};

struct Walk {
    std::vector<Level> levels;         // in order of the first cut at each Z
    std::vector<std::string> problems; // empty for a path a machine runs safely

    // The lowest level (the floor); null when nothing was cut.
    const Level* bottom() const {
        const Level* b = nullptr;
        for (const Level& l : levels)
            if (b == nullptr || l.z < b->z) b = &l;
        return b;
    }
    const Level* at(double z, double tol = 1e-6) const {
        for (const Level& l : levels)
            if (std::fabs(l.z - z) <= tol) return &l;
        return nullptr;
    }
};

// Follows the path from an unknown position (a cut before the first move in
// the plane is a problem). `safeZ` is the height at which rapids in the plane
// are allowed; after the machine-Z retract the tool stands at the machine's
// limit, above everything. `tol` is the slack of the geometric checks.
inline Walk walkPath(const Path& path, double safeZ, double tol = 1e-4) {
    Walk w;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double x = nan, y = nan, z = nan;
    auto problem = [&](std::size_t i, const std::string& what) {
        std::ostringstream s;
        s << "element " << i << ": " << what;
        w.problems.push_back(s.str());
    };
    auto levelAt = [&](double lz) -> Level& {
        for (Level& l : w.levels)
            if (std::fabs(l.z - lz) <= 1e-9) return l;
        w.levels.push_back(Level{lz, {}});
        return w.levels.back();
    };
    for (std::size_t i = 0; i < path.size(); ++i) {
        const PathElem& e = path[i];
        if (!std::isfinite(e.pnt.posX) || !std::isfinite(e.pnt.posY) || !std::isfinite(e.z) ||
            !std::isfinite(e.pnt.radius)) {
            problem(i, "a coordinate is not a number");
            continue;
        }
        if (e.words & kWordMachineZ) {
            z = kInf;
            continue;
        }
        if (e.words & kWordCycle) continue; // holes are not milling
        if (e.words & kWordZ) {
            if (!e.rapid && e.feed <= 0) problem(i, "Z feed move without a feed");
            z = e.z;
            continue;
        }
        if ((e.words & kWordXY) == 0) {
            problem(i, "element without words");
            continue;
        }
        if (e.rapid) {
            if (!(z >= safeZ - tol))
                problem(i, "rapid move in the plane below the safe height (z " + std::to_string(z) +
                               ", safe " + std::to_string(safeZ) + ")");
            x = e.pnt.posX;
            y = e.pnt.posY;
            continue;
        }
        // A feed move in the plane.
        if (e.feed <= 0) problem(i, "feed move without a feed");
        if (std::isnan(x) || std::isnan(z)) {
            problem(i, "cut from an unknown position");
            x = e.pnt.posX;
            y = e.pnt.posY;
            continue;
        }
        const bool arc = e.pnt.pntType == kPntCW || e.pnt.pntType == kPntCCW;
        Sweep s;
        s.elem = i;
        if (arc && e.cycleType != 0) {
            // Full circle: I, J is the centre seen from where the tool stands.
            const double rho = std::hypot(e.pnt.posX, e.pnt.posY);
            if (e.z != 0) problem(i, "full circle with K other than 0");
            if (!(rho > tol)) problem(i, "full circle of no size");
            if (std::fabs(rho - e.pnt.radius) > tol)
                problem(i, "full circle whose radius differs from its centre offset");
            s.kind = Sweep::Circle;
            s.x0 = s.x1 = x;
            s.y0 = s.y1 = y;
            s.cx = x + e.pnt.posX;
            s.cy = y + e.pnt.posY;
            s.radius = rho;
        } else if (arc) {
            double cx, cy;
            if (!(e.pnt.radius > 0)) problem(i, "arc without a radius");
            if (!shortArcCentre(x, y, e.pnt.posX, e.pnt.posY, e.pnt.radius,
                                e.pnt.pntType == kPntCCW, tol, cx, cy)) {
                std::ostringstream m;
                m << "arc chord " << std::hypot(e.pnt.posX - x, e.pnt.posY - y)
                  << " longer than twice its radius " << e.pnt.radius;
                problem(i, m.str());
            }
            if (std::hypot(e.pnt.posX - x, e.pnt.posY - y) <= tol) {
                // Zero-length arc: a controller reads it as nothing (or a full
                // circle); neither is meant.
                problem(i, "arc that ends where it starts");
                s.kind = Sweep::Line;
                s.x0 = s.x1 = x;
                s.y0 = s.y1 = y;
            } else {
                s = arcSweep(x, y, e.pnt.posX, e.pnt.posY, cx, cy, e.pnt.pntType == kPntCCW);
                s.elem = i;
            }
            x = e.pnt.posX;
            y = e.pnt.posY;
        } else {
            if (e.cycleType != 0) problem(i, "straight cut with a cycle type");
            s.kind = Sweep::Line;
            s.x0 = x;
            s.y0 = y;
            s.x1 = e.pnt.posX;
            s.y1 = e.pnt.posY;
            x = e.pnt.posX;
            y = e.pnt.posY;
        }
        levelAt(z).sweeps.push_back(s);
    }
    return w;
}

// ---------------------------------------------------------------- regions

// Segment k of a closed contour runs from point k - 1 to point k, kind and
// radius from point k (1 line, 2 clockwise arc, 3 counter-clockwise arc);
// a contour whose last point differs from its first is closed by a line.
inline std::vector<Sweep> contourSweeps(const PntList& c) {
    std::vector<Sweep> out;
    if (c.size() < 2) return out;
    auto add = [&](const CntrPnt& a, const CntrPnt& b) {
        if (a.posX == b.posX && a.posY == b.posY) return;
        const bool arc = (b.pntType == kPntCW || b.pntType == kPntCCW) && b.radius > 0;
        if (arc) {
            double cx, cy;
            shortArcCentre(a.posX, a.posY, b.posX, b.posY, b.radius, b.pntType == kPntCCW, 1e-9, cx,
                           cy);
            out.push_back(arcSweep(a.posX, a.posY, b.posX, b.posY, cx, cy, b.pntType == kPntCCW));
        } else {
            Sweep s;
            s.x0 = a.posX;
            s.y0 = a.posY;
            s.x1 = b.posX;
            s.y1 = b.posY;
            out.push_back(s);
        }
    };
    for (std::size_t k = 1; k < c.size(); ++k)
        add(c[k - 1], c[k]);
    CntrPnt close = c.front();
    close.pntType = kPntLine;
    close.radius = 0;
    add(c.back(), close);
    return out;
}

// The region: the points inside an odd number of the contours (so a second
// contour inside the first is an island).
struct Region {
    std::vector<PntList> contours;
};

// Axis-parallel rectangle centred on (cx, cy), turned by `deg` about its centre.
inline PntList rectOutline(double w, double l, double cx = 0, double cy = 0, double deg = 0) {
    const double c = std::cos(deg * std::numbers::pi / 180),
                 s = std::sin(deg * std::numbers::pi / 180);
    const double hx[] = {w / 2, -w / 2, -w / 2, w / 2}, hy[] = {l / 2, l / 2, -l / 2, -l / 2};
    PntList out;
    for (int i = 0; i <= 4; ++i) {
        const int k = i % 4;
        out.push_back(cntrPnt(cx + hx[k] * c - hy[k] * s, cy + hx[k] * s + hy[k] * c));
    }
    return out;
}

// Circle as two counter-clockwise half arcs.
inline PntList circleOutline(double rho, double cx = 0, double cy = 0) {
    return {cntrPnt(cx + rho, cy), cntrPnt(cx - rho, cy, kPntCCW, rho),
            cntrPnt(cx + rho, cy, kPntCCW, rho)};
}

// ---------------------------------------------------------------- coverage

struct Options {
    double toolRadius = 0;
    double cell = 0;           // grid spacing; 0 chooses r/8 (down to r/16 for large regions)
    double tol = 1e-4;         // slack on both sides of the tool's edge
    double allowance = 0;      // band along the walls that may stay uncut
    bool reachableOnly = true; // excuse what no disk of radius r inside the region reaches
    // Points outside the region that may be cut (a face cutter running past
    // the edge of the stock); null: none.
    std::function<bool(double, double)> mayCut;
};

constexpr long kUncutCap = 500;

struct Report {
    long regionCells = 0;
    long uncut = 0, overcut = 0;
    bool uncutCapped = false;          // more than kUncutCap uncut cells; counting stopped
    double uncutX = 0, uncutY = 0;     // first uncut grid point
    double overcutX = 0, overcutY = 0; // deepest overcut grid point
    double worstOvercut = 0;           // how far outside the region that point lies
    double cell = 0;

    bool ok() const { return uncut == 0 && overcut == 0 && regionCells > 0; }
    std::string describe() const {
        std::ostringstream s;
        s << regionCells << " region cells of " << cell << ": " << (uncutCapped ? "over " : "")
          << uncut << " uncut";
        if (uncut) s << " (first at " << uncutX << ", " << uncutY << ")";
        s << ", " << overcut << " cut outside";
        if (overcut)
            s << " (worst " << worstOvercut << " at " << overcutX << ", " << overcutY << ")";
        return s.str();
    }
};

inline Report coverage(const std::vector<Sweep>& cuts, const Region& region, const Options& opt) {
    Report rep;
    const double r = opt.toolRadius;
    std::vector<Sweep> walls;
    for (const PntList& c : region.contours) {
        std::vector<Sweep> w = contourSweeps(c);
        walls.insert(walls.end(), w.begin(), w.end());
    }
    Box box;
    for (const Sweep& s : walls)
        box.add(s.bounds());
    if (box.empty() || !(r > 0)) return rep;
    for (const Sweep& s : cuts) {
        Box b = s.bounds();
        b.grow(r);
        box.add(b);
    }
    const double extent = std::max(box.maxX - box.minX, box.maxY - box.minY);
    // An eighth of r, finer for a region much larger than the tool, but never
    // so fine that the reach search around an uncut point (a disk of r)
    // grows beyond a few hundred cells.
    double h = opt.cell > 0 ? opt.cell : std::max(std::min(r / 8, extent / 250), r / 16);
    // Keep the grid within a few million cells whatever the proportions.
    while ((extent / h + 3) * (extent / h + 3) > 4e6)
        h *= 1.25;
    rep.cell = h;
    box.grow(2 * h);
    // The grid is shifted by an odd fraction of a cell so that grid rows do
    // not run exactly through the vertices of round-numbered shapes.
    const double ox = box.minX + 0.5 * h + 0.0137 * h, oy = box.minY + 0.5 * h + 0.0291 * h;
    const int nx = static_cast<int>(std::ceil((box.maxX - ox) / h)) + 1;
    const int ny = static_cast<int>(std::ceil((box.maxY - oy) / h)) + 1;
    auto X = [&](int i) { return ox + i * h; };
    auto Y = [&](int j) { return oy + j * h; };
    const std::size_t n = static_cast<std::size_t>(nx) * ny;

    // Inside: even-odd crossings of each grid row with the walls.
    std::vector<std::uint8_t> inside(n, 0);
    std::vector<double> xs;
    for (int j = 0; j < ny; ++j) {
        const double y = Y(j);
        xs.clear();
        for (const Sweep& s : walls) {
            if (s.kind == Sweep::Line) {
                if ((s.y0 <= y) != (s.y1 <= y))
                    xs.push_back(s.x0 + (y - s.y0) * (s.x1 - s.x0) / (s.y1 - s.y0));
            } else {
                const double dy = y - s.cy;
                if (std::fabs(dy) >= s.radius) continue;
                const double dx = std::sqrt(s.radius * s.radius - dy * dy);
                for (double px : {s.cx - dx, s.cx + dx})
                    if (s.kind == Sweep::Circle || onSweep(angleOf(px - s.cx, dy), s.a0, s.da))
                        xs.push_back(px);
            }
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
            const int i0 = std::max(0, static_cast<int>(std::ceil((xs[k] - ox) / h)));
            const int i1 = std::min(nx - 1, static_cast<int>(std::floor((xs[k + 1] - ox) / h)));
            for (int i = i0; i <= i1; ++i)
                inside[static_cast<std::size_t>(j) * nx + i] = 1;
        }
    }

    // Distance from every grid point to the nearest cut, worked out for the
    // grid points of each row that can lie within r + h of the cut.
    std::vector<double> dist(n, kInf);
    const double reachR = r + h;
    for (const Sweep& s : cuts) {
        Box b = s.bounds();
        b.grow(reachR);
        const int j0 = std::max(0, static_cast<int>(std::floor((b.minY - oy) / h)));
        const int j1 = std::min(ny - 1, static_cast<int>(std::ceil((b.maxY - oy) / h)));
        for (int j = j0; j <= j1; ++j) {
            const double y = Y(j);
            double spans[2][2];
            int count = 0;
            if (s.kind == Sweep::Line) {
                const double dy = s.y1 - s.y0;
                double t0 = 0, t1 = 1;
                if (dy != 0) {
                    t0 = std::clamp(std::min((y - reachR - s.y0) / dy, (y + reachR - s.y0) / dy),
                                    0.0, 1.0);
                    t1 = std::clamp(std::max((y - reachR - s.y0) / dy, (y + reachR - s.y0) / dy),
                                    0.0, 1.0);
                }
                const double xa = s.x0 + t0 * (s.x1 - s.x0), xb = s.x0 + t1 * (s.x1 - s.x0);
                spans[0][0] = std::min(xa, xb) - reachR;
                spans[0][1] = std::max(xa, xb) + reachR;
                count = 1;
            } else {
                const double dy = y - s.cy;
                if (std::fabs(dy) > s.radius + reachR) continue;
                const double outer =
                    std::sqrt(std::max(0.0, (s.radius + reachR) * (s.radius + reachR) - dy * dy));
                if (s.radius > reachR && std::fabs(dy) < s.radius - reachR) {
                    const double inner =
                        std::sqrt((s.radius - reachR) * (s.radius - reachR) - dy * dy);
                    spans[0][0] = s.cx - outer;
                    spans[0][1] = s.cx - inner;
                    spans[1][0] = s.cx + inner;
                    spans[1][1] = s.cx + outer;
                    count = 2;
                } else {
                    spans[0][0] = s.cx - outer;
                    spans[0][1] = s.cx + outer;
                    count = 1;
                }
            }
            for (int k = 0; k < count; ++k) {
                const double lo = std::max(spans[k][0], b.minX), hi = std::min(spans[k][1], b.maxX);
                const int i0 = std::max(0, static_cast<int>(std::floor((lo - ox) / h)));
                const int i1 = std::min(nx - 1, static_cast<int>(std::ceil((hi - ox) / h)));
                for (int i = i0; i <= i1; ++i) {
                    double& d = dist[static_cast<std::size_t>(j) * nx + i];
                    d = std::min(d, s.distance(X(i), y));
                }
            }
        }
    }

    // Distance to the walls, worked out only where it is needed.
    std::vector<double> wallDist(n, -1);
    auto wallDistance = [&](int i, int j) {
        double& d = wallDist[static_cast<std::size_t>(j) * nx + i];
        if (d < 0) {
            d = kInf;
            for (const Sweep& s : walls)
                d = std::min(d, s.distance(X(i), Y(j)));
        }
        return d;
    };
    // A grid point is reachable when some grid point within r of it is a
    // legal tool centre (inside, at least r from every wall). Only witnesses
    // on the grid count, so the test leans towards excusing: a point is
    // reported uncut only when the tool could certainly have reached it.
    const int reach = static_cast<int>(std::ceil(r / h));
    std::vector<std::pair<int, int>> disk;
    for (int dj = -reach; dj <= reach; ++dj)
        for (int di = -reach; di <= reach; ++di)
            if (std::hypot(di * h, dj * h) <= r) disk.emplace_back(di, dj);
    auto reachable = [&](int i, int j) {
        for (const auto& [di, dj] : disk) {
            const int qi = i + di, qj = j + dj;
            if (qi < 0 || qj < 0 || qi >= nx || qj >= ny) continue;
            if (!inside[static_cast<std::size_t>(qj) * nx + qi]) continue;
            if (wallDistance(qi, qj) >= r - opt.tol) return true;
        }
        return false;
    };

    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const std::size_t k = static_cast<std::size_t>(j) * nx + i;
            const double d = dist[k];
            if (inside[k]) {
                ++rep.regionCells;
                if (d <= r + opt.tol) continue;
                if (opt.allowance > 0 && wallDistance(i, j) < opt.allowance + opt.tol) continue;
                // Past a few hundred confirmed cells the verdict is clear;
                // the rest of the search would only cost time.
                if (rep.uncut >= kUncutCap) {
                    rep.uncutCapped = true;
                    continue;
                }
                if (opt.reachableOnly && !reachable(i, j)) continue;
                if (rep.uncut++ == 0) {
                    rep.uncutX = X(i);
                    rep.uncutY = Y(j);
                }
            } else {
                if (d >= r - opt.tol) continue;
                if (opt.mayCut && opt.mayCut(X(i), Y(j))) continue;
                const double out = wallDistance(i, j);
                if (out <= opt.tol) continue; // on the wall itself
                ++rep.overcut;
                if (out > rep.worstOvercut) {
                    rep.worstOvercut = out;
                    rep.overcutX = X(i);
                    rep.overcutY = Y(j);
                }
            }
        }
    return rep;
}

// The cuts of the lowest level of `path` against the region.
inline Report bottomCoverage(const Path& path, double safeZ, const Region& region,
                             const Options& opt) {
    const Walk w = walkPath(path, safeZ);
    const Level* b = w.bottom();
    return coverage(b ? b->sweeps : std::vector<Sweep>{}, region, opt);
}

} // namespace pralvex::cover
