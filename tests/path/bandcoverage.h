#pragma once
// Test helper for the island and side kinds, beside coverage.h: outlines of
// the standard shapes written out independently of the kernel, and the
// coverage of a side's band (the material within `width` of one wall, inside
// or outside the shape).

#include <cmath>
#include <numbers>
#include <vector>

#include "coverage.h"

namespace pralvex::cover {

inline void turnAbout(double& x, double& y, double deg, double cx, double cy) {
    const double t = deg * std::numbers::pi / 180, c = std::cos(t), s = std::sin(t);
    const double nx = x * c - y * s + cx, ny = x * s + y * c + cy;
    x = nx;
    y = ny;
}

// A list turned by `deg` about (0, 0) and moved by (cx, cy).
inline PntList placedOutline(PntList list, double deg, double cx, double cy) {
    for (CntrPnt& p : list)
        turnAbout(p.posX, p.posY, deg, cx, cy);
    return list;
}

// Counter-clockwise rectangle of half sizes hx, hy centred on (0, 0) with
// corners: 0 sharp, 1 fillet of radius `size`, 2 chamfer with legs `size`.
inline PntList cornerRectOutline(double hx, double hy, int corner, double size) {
    if (corner == 0 || !(size > 0)) return rectOutline(2 * hx, 2 * hy);
    const int t = corner == 1 ? kPntCCW : kPntLine;
    const double rad = corner == 1 ? size : 0;
    return {cntrPnt(hx, -hy + size),          cntrPnt(hx, hy - size),
            cntrPnt(hx - size, hy, t, rad),   cntrPnt(-hx + size, hy),
            cntrPnt(-hx, hy - size, t, rad),  cntrPnt(-hx, -hy + size),
            cntrPnt(-hx + size, -hy, t, rad), cntrPnt(hx - size, -hy),
            cntrPnt(hx, -hy + size, t, rad)};
}

// Regular polygon, counter-clockwise, vertex radius rc, first vertex at
// startDeg.
inline PntList polygonOutline(double rc, int n, double startDeg) {
    PntList out;
    for (int i = 0; i <= n; ++i) {
        const double t = (startDeg + 360.0 * (i % n) / n) * std::numbers::pi / 180;
        out.push_back(cntrPnt(rc * std::cos(t), rc * std::sin(t)));
    }
    return out;
}

// Whether (x, y) lies inside the closed outline (even-odd, horizontal ray).
inline bool insideOutline(const std::vector<Sweep>& walls, double x, double y) {
    int n = 0;
    for (const Sweep& s : walls) {
        if (s.kind == Sweep::Line) {
            if ((s.y0 <= y) != (s.y1 <= y) && s.x0 + (y - s.y0) * (s.x1 - s.x0) / (s.y1 - s.y0) > x)
                ++n;
        } else {
            const double dy = y - s.cy;
            if (std::fabs(dy) >= s.radius) continue;
            const double dx = std::sqrt(s.radius * s.radius - dy * dy);
            for (double px : {s.cx - dx, s.cx + dx})
                if (px > x &&
                    (s.kind == Sweep::Circle || onSweep(angleOf(px - s.cx, dy), s.a0, s.da)))
                    ++n;
        }
    }
    return n % 2 == 1;
}

// Coverage of a side's band: the points on the band's side of `wall`
// (inside the shape when `inside`) within `width` of it. Every such point
// must lie within r of a cut unless it is within `opt.allowance` of the wall
// or no tool centre on the band's side, r or more from the wall, reaches it.
// Nothing on the other side of the wall may be cut (the part). Inside the
// shape the tool may run past the band by at most 2·r (its first ring
// touches the band from beyond); outside, the sharp corners of a ring reach
// further out, into the open, and that is not measured.
inline Report bandCoverage(const std::vector<Sweep>& cuts, const PntList& wall, bool inside,
                           double width, const Options& opt) {
    Report rep;
    const double r = opt.toolRadius;
    const std::vector<Sweep> walls = contourSweeps(wall);
    Box box;
    for (const Sweep& s : walls)
        box.add(s.bounds());
    if (box.empty() || !(r > 0)) return rep;
    box.grow(width + 2 * r);
    for (const Sweep& s : cuts) {
        Box b = s.bounds();
        b.grow(r);
        box.add(b);
    }
    const double extent = std::max(box.maxX - box.minX, box.maxY - box.minY);
    double h = opt.cell > 0 ? opt.cell : std::min(r / 6, extent / 150);
    while ((extent / h + 3) * (extent / h + 3) > 1.5e6)
        h *= 1.25;
    rep.cell = h;
    box.grow(2 * h);
    const double ox = box.minX + 0.0137 * h, oy = box.minY + 0.0291 * h;
    const int nx = static_cast<int>(std::ceil((box.maxX - ox) / h)) + 1;
    const int ny = static_cast<int>(std::ceil((box.maxY - oy) / h)) + 1;
    auto X = [&](int i) { return ox + i * h; };
    auto Y = [&](int j) { return oy + j * h; };
    const std::size_t n = static_cast<std::size_t>(nx) * ny;

    std::vector<std::uint8_t> bandSide(n);
    std::vector<double> wd(n, kInf), dist(n, kInf);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const std::size_t k = static_cast<std::size_t>(j) * nx + i;
            bandSide[k] = insideOutline(walls, X(i), Y(j)) == inside;
            for (const Sweep& s : walls)
                wd[k] = std::min(wd[k], s.distance(X(i), Y(j)));
        }
    for (const Sweep& s : cuts) {
        Box b = s.bounds();
        b.grow(r + h);
        const int i0 = std::max(0, static_cast<int>(std::floor((b.minX - ox) / h)));
        const int i1 = std::min(nx - 1, static_cast<int>(std::ceil((b.maxX - ox) / h)));
        const int j0 = std::max(0, static_cast<int>(std::floor((b.minY - oy) / h)));
        const int j1 = std::min(ny - 1, static_cast<int>(std::ceil((b.maxY - oy) / h)));
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                double& d = dist[static_cast<std::size_t>(j) * nx + i];
                d = std::min(d, s.distance(X(i), Y(j)));
            }
    }
    const int reach = static_cast<int>(std::ceil(r / h));
    auto reachable = [&](int i, int j) {
        for (int dj = -reach; dj <= reach; ++dj)
            for (int di = -reach; di <= reach; ++di) {
                const int qi = i + di, qj = j + dj;
                if (qi < 0 || qj < 0 || qi >= nx || qj >= ny) continue;
                if (std::hypot(di * h, dj * h) > r) continue;
                const std::size_t q = static_cast<std::size_t>(qj) * nx + qi;
                if (bandSide[q] && wd[q] >= r - opt.tol) return true;
            }
        return false;
    };
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const std::size_t k = static_cast<std::size_t>(j) * nx + i;
            const double d = dist[k];
            if (bandSide[k] && wd[k] <= width) {
                ++rep.regionCells;
                if (d <= r + opt.tol) continue;
                if (opt.allowance > 0 && wd[k] < opt.allowance + opt.tol) continue;
                if (opt.reachableOnly && !reachable(i, j)) continue;
                if (rep.uncut++ == 0) {
                    rep.uncutX = X(i);
                    rep.uncutY = Y(j);
                }
                continue;
            }
            if (d >= r - opt.tol || wd[k] <= opt.tol) continue;
            if (bandSide[k] && !inside) continue;
            const double out = bandSide[k] ? wd[k] - width - 2 * r : wd[k];
            if (out <= opt.tol) continue;
            ++rep.overcut;
            if (out > rep.worstOvercut) {
                rep.worstOvercut = out;
                rep.overcutX = X(i);
                rep.overcutY = Y(j);
            }
        }
    return rep;
}

inline Report bottomBandCoverage(const Path& path, double safeZ, const PntList& wall, bool inside,
                                 double width, const Options& opt) {
    const Walk w = walkPath(path, safeZ);
    const Level* b = w.bottom();
    return bandCoverage(b ? b->sweeps : std::vector<Sweep>{}, wall, inside, width, opt);
}

} // namespace pralvex::cover
