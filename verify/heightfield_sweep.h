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

}  // namespace sweepdetail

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
    const CellBox b = boxOf(std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by), r);
    const int j0 = std::max(b.j0, box.j0), j1 = std::min(b.j1, box.j1);
    for (int j = j0; j < j1; ++j) {
        const double y = cellY(j);
        double lo = 1e300, hi = -1e300, xl, xr;
        if (sweepdetail::discSpan(ax, ay, r, y, xl, xr)) lo = std::min(lo, xl), hi = std::max(hi, xr);
        if (sweepdetail::discSpan(bx, by, r, y, xl, xr)) lo = std::min(lo, xl), hi = std::max(hi, xr);
        for (int k = 0; k < 4; ++k) {
            const double y1 = qy[k], y2 = qy[(k + 1) % 4];
            if ((y1 <= y && y <= y2) || (y2 <= y && y <= y1)) {
                const double x = y1 == y2 ? qx[k] : qx[k] + (y - y1) / (y2 - y1) * (qx[(k + 1) % 4] - qx[k]);
                lo = std::min(lo, x);
                hi = std::max(hi, x);
                if (y1 == y2) hi = std::max(hi, qx[(k + 1) % 4]), lo = std::min(lo, qx[(k + 1) % 4]);
            }
        }
        if (lo > hi) continue;
        int i0, i1;
        sweepdetail::columns(x0_, cell_, lo, hi, box, i0, i1);
        if (i0 >= i1) continue;
        if (flat) {
            f(j, i0, i1, std::min(za, zb));
            continue;
        }
        // A ramp: each cell gets the lowest tool bottom of the stretch of the
        // move whose disc covers it (an end of that stretch, Z being linear).
        for (int i = i0; i < i1; ++i) {
            const double px = cellX(i) - ax, py = y - ay;
            const double t = px * ux + py * uy;  // along, in length
            const double d2 = px * px + py * py - t * t;
            const double h = std::sqrt(std::max(0.0, r * r - d2));
            const double t0 = std::clamp((t - h) / L, 0.0, 1.0), t1 = std::clamp((t + h) / L, 0.0, 1.0);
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
    constexpr double kTwoPi = 2 * std::numbers::pi;
    double aStart = 0, span = kTwoPi;
    if (!m.fullCircle) {
        const double a0 = std::atan2(m.y0 - m.cy, m.x0 - m.cx);
        const double a1 = std::atan2(m.y1 - m.cy, m.x1 - m.cx);
        // Counter-clockwise from aStart by span.
        aStart = m.kind == MoveKind::ArcCCW ? a0 : a1;
        span = std::fmod((m.kind == MoveKind::ArcCCW ? a1 - a0 : a0 - a1) + 2 * kTwoPi, kTwoPi);
        if (span < 1e-12) span = kTwoPi;  // an arc whose ends meet is a whole circle
        sweepDisc(m.x0, m.y0, z, r, box, f);
        sweepDisc(m.x1, m.y1, z, r, box, f);
    }
    const bool whole = span >= kTwoPi - 1e-12;
    const CellBox b = boxOf(m.cx, m.cy, m.cx, m.cy, ro);
    const int j0 = std::max(b.j0, box.j0), j1 = std::min(b.j1, box.j1);
    auto span1 = [&](int j, double y, double xl, double xr) {
        int i0, i1;
        sweepdetail::columns(x0_, cell_, xl, xr, box, i0, i1);
        if (i0 >= i1) return;
        if (whole) {
            f(j, i0, i1, z);
            return;
        }
        int run = -1;
        for (int i = i0; i < i1; ++i) {
            const double a = std::atan2(y - m.cy, cellX(i) - m.cx);
            const bool in = std::fmod(a - aStart + 2 * kTwoPi, kTwoPi) <= span;
            if (in && run < 0) run = i;
            if (!in && run >= 0) {
                f(j, run, i, z);
                run = -1;
            }
        }
        if (run >= 0) f(j, run, i1, z);
    };
    for (int j = j0; j < j1; ++j) {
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

}  // namespace pralvex::verify
