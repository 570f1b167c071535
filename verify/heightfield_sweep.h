#pragma once
// The cell visitors of HeightField (templates, included by heightfield.h).

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pralvex::verify {

namespace sweepdetail {

// Columns whose cell centres lie in [xl, xr], clipped to the box.
inline void columns(double x0, double cell, double xl, double xr, const CellBox& box, int& i0,
                    int& i1) {
    const double a = std::ceil((xl - x0) / cell - 0.5);
    const double b = std::floor((xr - x0) / cell - 0.5) + 1;
    i0 = static_cast<int>(std::clamp(a, double(box.i0), double(box.i1)));
    i1 = static_cast<int>(std::clamp(b, double(box.i0), double(box.i1)));
}

// The x range of the disc (cx, cy, r) on the line at height y; false when the
// line misses it.
inline bool discSpan(double cx, double cy, double r, double y, double& xl, double& xr) {
    const double dy = y - cy;
    const double q = r * r - dy * dy;
    if (q < 0) return false;
    const double s = std::sqrt(q);
    xl = cx - s;
    xr = cx + s;
    return true;
}

} // namespace sweepdetail

template <class F>
void HeightField::sweepDisc(double x, double y, double z, double r, const CellBox& box,
                            F&& f) const {
    const CellBox b = boxOf(x, y, x, y, r);
    const int j0 = std::max(b.j0, box.j0), j1 = std::min(b.j1, box.j1);
    for (int j = j0; j < j1; ++j) {
        double xl, xr;
        if (!sweepdetail::discSpan(x, y, r, cellY(j), xl, xr)) continue;
        int i0, i1;
        sweepdetail::columns(x0_, cell_, xl, xr, box, i0, i1);
        if (i0 < i1) f(j, i0, i1, z);
    }
}

template <class F>
void HeightField::sweepLine(double ax, double ay, double bx, double by, double za, double zb,
                            double r, const CellBox& box, F&& f) const {
    const double dx = bx - ax, dy = by - ay;
    const double L = std::hypot(dx, dy);
    if (!(L > 1e-9)) {
        sweepDisc(ax, ay, std::min(za, zb), r, box, f);
        return;
    }
    const double ux = dx / L, uy = dy / L;
    const double nx = -uy * r, ny = ux * r;
    // The band's corners, in order round it.
    const double qx[4] = {ax + nx, bx + nx, bx - nx, ax - nx};
    const double qy[4] = {ay + ny, by + ny, by - ny, ay - ny};
    const bool flat = std::fabs(zb - za) < 1e-9;
    const CellBox b =
        boxOf(std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by), r);
    const int j0 = std::max(b.j0, box.j0), j1 = std::min(b.j1, box.j1);
    // An edge parallel to the Y axis (a move along X or Y) meets every row
    // at its own x: no division.
    double ex[4];
    for (int k = 0; k < 4; ++k)
        ex[k] = qx[(k + 1) % 4] - qx[k];
    // The columns of the last span: a move along Y has the same span on
    // all its rows but the ends.
    double lastLo = 0, lastHi = -1;
    int i0 = 0, i1 = 0;
    for (int j = j0; j < j1; ++j) {
        const double y = cellY(j);
        double lo = 1e300, hi = -1e300, xl, xr;
        if (sweepdetail::discSpan(ax, ay, r, y, xl, xr))
            lo = std::min(lo, xl), hi = std::max(hi, xr);
        if (sweepdetail::discSpan(bx, by, r, y, xl, xr))
            lo = std::min(lo, xl), hi = std::max(hi, xr);
        for (int k = 0; k < 4; ++k) {
            const double y1 = qy[k], y2 = qy[(k + 1) % 4];
            if ((y1 <= y && y <= y2) || (y2 <= y && y <= y1)) {
                const double x =
                    y1 == y2 || ex[k] == 0 ? qx[k] : qx[k] + (y - y1) / (y2 - y1) * ex[k];
                lo = std::min(lo, x);
                hi = std::max(hi, x);
                if (y1 == y2)
                    hi = std::max(hi, qx[(k + 1) % 4]), lo = std::min(lo, qx[(k + 1) % 4]);
            }
        }
        if (lo > hi) continue;
        if (lo != lastLo || hi != lastHi) {
            sweepdetail::columns(x0_, cell_, lo, hi, box, i0, i1);
            lastLo = lo;
            lastHi = hi;
        }
        if (i0 >= i1) continue;
        if (flat) {
            f(j, i0, i1, std::min(za, zb));
            continue;
        }
        // A ramp: each cell gets the lowest tool bottom of the stretch of the
        // move whose disc covers it (an end of that stretch, Z being linear).
        for (int i = i0; i < i1; ++i) {
            const double px = cellX(i) - ax, py = y - ay;
            const double t = px * ux + py * uy; // along, in length
            const double d2 = px * px + py * py - t * t;
            const double h = std::sqrt(std::max(0.0, r * r - d2));
            const double t0 = std::clamp((t - h) / L, 0.0, 1.0),
                         t1 = std::clamp((t + h) / L, 0.0, 1.0);
            const double z = std::min(za + t0 * (zb - za), za + t1 * (zb - za));
            f(j, i, i + 1, z);
        }
    }
}

template <class F>
void HeightField::sweepArc(const NcMove& m, double r, const CellBox& box, F&& f) const {
    const double rho = std::hypot(m.x0 - m.cx, m.y0 - m.cy);
    const double z = std::min(m.z0, m.z1);
    const double ro = rho + r, ri = rho - r;
    // The sector, counter-clockwise from unit vector (ax, ay) to (bx, by).
    double ax = 1, ay = 0, bx = 1, by = 0;
    bool whole = m.fullCircle || !(rho > 0);
    CellBox b = boxOf(m.cx, m.cy, m.cx, m.cy, ro);
    if (!whole) {
        const double sx = (m.x0 - m.cx) / rho, sy = (m.y0 - m.cy) / rho;
        const double r1 = std::hypot(m.x1 - m.cx, m.y1 - m.cy);
        const double ex = r1 > 0 ? (m.x1 - m.cx) / r1 : sx, ey = r1 > 0 ? (m.y1 - m.cy) / r1 : sy;
        const bool ccw = m.kind == MoveKind::ArcCCW;
        ax = ccw ? sx : ex, ay = ccw ? sy : ey;
        bx = ccw ? ex : sx, by = ccw ? ey : sy;
        if (std::fabs(ax - bx) < 1e-12 && std::fabs(ay - by) < 1e-12) whole = true; // ends meet
    }
    // The sector test: cross products only. Spans of up to a half circle
    // lie left of a and right of b; longer ones are the rest of the
    // circle's complement.
    const bool wide = ax * by - ay * bx < 0 || (ax * bx + ay * by < -1 + 1e-15);
    auto inSector = [&](double vx, double vy) {
        const bool afterA = ax * vy - ay * vx >= 0, beforeB = vx * by - vy * bx >= 0;
        return wide ? (afterA || beforeB) : (afterA && beforeB);
    };
    if (!whole) {
        sweepDisc(m.x0, m.y0, z, r, box, f);
        sweepDisc(m.x1, m.y1, z, r, box, f);
        // Rows and columns of the arc's own extent: its ends and the axis
        // points it passes, grown by the tool.
        double x0 = std::min(m.x0, m.x1), x1 = std::max(m.x0, m.x1);
        double y0 = std::min(m.y0, m.y1), y1 = std::max(m.y0, m.y1);
        if (inSector(1, 0)) x1 = m.cx + rho;
        if (inSector(-1, 0)) x0 = m.cx - rho;
        if (inSector(0, 1)) y1 = m.cy + rho;
        if (inSector(0, -1)) y0 = m.cy - rho;
        const CellBox e = boxOf(x0, y0, x1, y1, r);
        b = {std::max(b.i0, e.i0), std::max(b.j0, e.j0), std::min(b.i1, e.i1),
             std::min(b.j1, e.j1)};
    }
    const CellBox clip{std::max(b.i0, box.i0), std::max(b.j0, box.j0), std::min(b.i1, box.i1),
                       std::min(b.j1, box.j1)};
    if (clip.empty()) return;
    auto span1 = [&](int j, double y, double xl, double xr) {
        int i0, i1;
        sweepdetail::columns(x0_, cell_, xl, xr, clip, i0, i1);
        if (i0 >= i1) return;
        if (whole) {
            f(j, i0, i1, z);
            return;
        }
        int run = -1;
        const double vy = y - m.cy;
        for (int i = i0; i < i1; ++i) {
            const bool in = inSector(cellX(i) - m.cx, vy);
            if (in && run < 0) run = i;
            if (!in && run >= 0) {
                f(j, run, i, z);
                run = -1;
            }
        }
        if (run >= 0) f(j, run, i1, z);
    };
    for (int j = clip.j0; j < clip.j1; ++j) {
        const double y = cellY(j);
        double ol, orr;
        if (!sweepdetail::discSpan(m.cx, m.cy, ro, y, ol, orr)) continue;
        double il, ir;
        if (ri > 0 && sweepdetail::discSpan(m.cx, m.cy, ri, y, il, ir)) {
            // Cells strictly inside the inner circle stay: nudge the inner
            // span so a centre exactly on it counts as covered.
            span1(j, y, ol, std::nextafter(il, -1e300));
            span1(j, y, std::nextafter(ir, 1e300), orr);
        } else {
            span1(j, y, ol, orr);
        }
    }
}

template <class F>
void HeightField::sweep(const NcMove& m, double r, const CellBox& box, F&& f) const {
    if (m.kind == MoveKind::ArcCW || m.kind == MoveKind::ArcCCW)
        sweepArc(m, r, box, f);
    else
        sweepLine(m.x0, m.y0, m.x1, m.y1, m.z0, m.z1, r, box, f);
}

} // namespace pralvex::verify
