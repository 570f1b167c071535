#include "simu/verifyview.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "simu/previews.h"

namespace pralvex {

using verify::HeightField;
using verify::MoveKind;
using verify::NcMove;
using verify::ObjectIntent;

// ---------------------------------------------------------------- loops

namespace {

// Edge midpoints in doubled coordinates (integers), packed into one key.
std::uint64_t key(long long x2, long long y2) {
    return (static_cast<std::uint64_t>(x2 + 4) << 32) | static_cast<std::uint64_t>(y2 + 4);
}
GridPoint pointOf(std::uint64_t k) {
    return {0.5 * (static_cast<double>(k >> 32) - 4),
            0.5 * (static_cast<double>(k & 0xffffffffu) - 4)};
}

} // namespace

std::vector<GridLoop> traceLoops(const std::vector<std::uint8_t>& set, int w, int h) {
    std::vector<GridLoop> loops;
    if (w <= 0 || h <= 0 || set.size() < static_cast<std::size_t>(w) * h) return loops;
    auto at = [&](int i, int j) {
        return i >= 0 && j >= 0 && i < w && j < h && set[static_cast<std::size_t>(j) * w + i] != 0;
    };
    // Every square of four neighbouring centres, the grid padded by one unset
    // cell all round so every loop closes. Corners counter-clockwise from the
    // bottom left, edge k from corner k to corner k + 1. A boundary segment
    // runs from an edge where the corners go from set to unset to the next
    // edge (counter-clockwise) where they go from unset to set: the set
    // corners then lie to its left. At a saddle this joins the set corners.
    std::unordered_map<std::uint64_t, std::uint64_t> next;
    for (int j = -1; j < h; ++j)
        for (int i = -1; i < w; ++i) {
            const bool c[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            if (c[0] == c[1] && c[1] == c[2] && c[2] == c[3]) continue;
            // Edge midpoints (doubled): bottom, right, top, left.
            const long long mx[4] = {2LL * i + 1, 2LL * i + 2, 2LL * i + 1, 2LL * i};
            const long long my[4] = {2LL * j, 2LL * j + 1, 2LL * j + 2, 2LL * j + 1};
            for (int k = 0; k < 4; ++k) {
                if (!(c[k] && !c[(k + 1) % 4])) continue;
                for (int d = 1; d < 4; ++d) {
                    const int m = (k + d) % 4;
                    if (!c[m] && c[(m + 1) % 4]) {
                        next[key(mx[k], my[k])] = key(mx[m], my[m]);
                        break;
                    }
                }
            }
        }
    while (!next.empty()) {
        GridLoop loop;
        const std::uint64_t start = next.begin()->first;
        std::uint64_t k = start;
        for (;;) {
            const auto it = next.find(k);
            if (it == next.end()) break;
            loop.push_back(pointOf(k));
            k = it->second;
            next.erase(it);
            if (k == start) break;
        }
        if (loop.size() >= 3) loops.push_back(std::move(loop));
    }
    return loops;
}

GridLoop simplifyLoop(const GridLoop& loop, double eps) {
    const std::size_t n = loop.size();
    if (n <= 4) return loop;
    // Starting at a point that stays: the one farthest from the first.
    std::size_t s = 0;
    double far = -1;
    for (std::size_t k = 0; k < n; ++k) {
        const double d = std::hypot(loop[k].x - loop[0].x, loop[k].y - loop[0].y);
        if (d > far) far = d, s = k;
    }
    GridLoop out{loop[s]};
    std::size_t anchor = s;
    // Extends the stretch from the anchor while every point between stays
    // within eps of the chord; the last point that fitted is kept.
    std::size_t last = (s + 1) % n;
    for (std::size_t step = 2; step <= n; ++step) {
        const std::size_t cand = (s + step) % n;
        const GridPoint a = loop[anchor], b = loop[cand];
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        bool fits = len > 0;
        for (std::size_t k = (anchor + 1) % n; fits && k != cand; k = (k + 1) % n)
            fits = std::fabs((loop[k].x - a.x) * dy - (loop[k].y - a.y) * dx) <= eps * len;
        if (!fits) {
            out.push_back(loop[last]);
            anchor = last;
        }
        last = cand;
    }
    return out;
}

double loopArea(const GridLoop& loop) {
    double a = 0;
    for (std::size_t k = 0; k < loop.size(); ++k) {
        const GridPoint p = loop[k], q = loop[(k + 1) % loop.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return 0.5 * a;
}

// ---------------------------------------------------------------- tool path

void addToolPath(InsSimu& sim, const verify::NcProgram& prog, std::size_t first, std::size_t end) {
    end = std::min(end, prog.moves.size());
    constexpr double kStep = 7.0 * std::numbers::pi / 180.0; // the renderer's arc step
    // Rapids first: a cycle's retract runs back along its feed, which shows.
    for (std::size_t k = first; k < end; ++k) {
        const NcMove& m = prog.moves[k];
        if (m.kind == MoveKind::Rapid)
            sim.addOverlayLine({m.x0, m.y0, m.z0}, {m.x1, m.y1, m.z1}, verifycolor::kRapid, true);
    }
    for (std::size_t k = first; k < end; ++k) {
        const NcMove& m = prog.moves[k];
        const P3 a{m.x0, m.y0, m.z0}, b{m.x1, m.y1, m.z1};
        if (m.kind == MoveKind::Rapid) continue;
        if (m.kind == MoveKind::Feed) {
            sim.addOverlayLine(a, b, verifycolor::kFeed, false);
            continue;
        }
        const double r = std::hypot(m.x0 - m.cx, m.y0 - m.cy);
        const double a0 = std::atan2(m.y0 - m.cy, m.x0 - m.cx);
        double sweep = std::atan2(m.y1 - m.cy, m.x1 - m.cx) - a0;
        const bool ccw = m.kind == MoveKind::ArcCCW;
        if (m.fullCircle) {
            sweep = ccw ? 2 * std::numbers::pi : -2 * std::numbers::pi;
        } else if (ccw) {
            while (sweep <= 0)
                sweep += 2 * std::numbers::pi;
        } else {
            while (sweep >= 0)
                sweep -= 2 * std::numbers::pi;
        }
        const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / kStep)));
        P3 p = a;
        for (int i = 1; i <= n; ++i) {
            const double t = double(i) / n, ang = a0 + t * sweep;
            const P3 q = i == n ? b
                                : P3{m.cx + r * std::cos(ang), m.cy + r * std::sin(ang),
                                     m.z0 + t * (m.z1 - m.z0)};
            sim.addOverlayLine(p, q, verifycolor::kFeed, false);
            p = q;
        }
    }
}

// ---------------------------------------------------------------- scene

namespace {

// The display grid over the object's window of the field.
struct Display {
    int w = 0, h = 0;
    int step = 1;          // field cells per display cell, each way
    double x0 = 0, y0 = 0; // world corner of the window
    double size = 0;       // world size of a display cell
    std::vector<std::uint8_t> cut;
    std::vector<std::uint8_t> mark; // 0, 1 leftover, 2 gouge
    std::vector<float> z;           // the field height the cell shows
    std::vector<float> markZ;       // the highest leftover, the lowest gouge

    double worldX(double gx) const { return x0 + (gx + 0.5) * size; }
    double worldY(double gy) const { return y0 + (gy + 0.5) * size; }
};

// A cell is cut when the object took more than this off the workpiece top:
// the comparison's own vertical tolerance.
Display sampleDisplay(const HeightField& f, const verify::ObjectReport& rep, double tolZ) {
    Display d;
    const verify::CellBox& win = rep.window;
    if (win.empty()) return d;
    d.step = std::max(
        1, static_cast<int>(std::ceil(double(std::max(win.w(), win.h())) / kVerifyDisplayCells)));
    d.w = (win.w() + d.step - 1) / d.step;
    d.h = (win.h() + d.step - 1) / d.step;
    d.size = d.step * f.cell();
    d.x0 = f.cellX(win.i0) - 0.5 * f.cell();
    d.y0 = f.cellY(win.j0) - 0.5 * f.cell();
    const std::size_t n = static_cast<std::size_t>(d.w) * d.h;
    d.cut.assign(n, 0);
    d.mark.assign(n, 0);
    d.z.assign(n, 0);
    d.markZ.assign(n, 0);
    const double top = f.stock().top;
    const bool marks = rep.marks.size() == static_cast<std::size_t>(win.w()) * win.h();
    for (int b = 0; b < d.h; ++b)
        for (int a = 0; a < d.w; ++a) {
            const std::size_t k = static_cast<std::size_t>(b) * d.w + a;
            const int i0 = win.i0 + a * d.step, j0 = win.j0 + b * d.step;
            const int i1 = std::min(i0 + d.step, win.i1), j1 = std::min(j0 + d.step, win.j1);
            const int ic = (i0 + i1 - 1) / 2, jc = (j0 + j1 - 1) / 2;
            if (f.inStock(ic, jc)) {
                d.z[k] = f.height(ic, jc);
                d.cut[k] = d.z[k] < top - tolZ;
            }
            if (!marks) continue;
            for (int j = j0; j < j1; ++j)
                for (int i = i0; i < i1; ++i) {
                    const std::uint8_t m =
                        rep.marks[static_cast<std::size_t>(j - win.j0) * win.w() + (i - win.i0)];
                    if (m == 0) continue;
                    const float z = f.height(i, j);
                    if (m > d.mark[k]) {
                        d.mark[k] = m;
                        d.markZ[k] = z;
                    } else if (m == d.mark[k]) {
                        d.markZ[k] = m == 2 ? std::min(d.markZ[k], z) : std::max(d.markZ[k], z);
                    }
                }
        }
    return d;
}

// A loop traced from cell centres stops half a cell short of the workpiece
// edge where the cut reaches it: such points are moved just past the edge,
// so the solids see the cut open the workpiece's side there (they clip to
// the workpiece themselves).
GridPoint worldPoint(const Display& d, const verify::Stock& st, GridPoint p) {
    double x = d.worldX(p.x), y = d.worldY(p.y);
    const double reach = d.size, past = 0.01 * d.size;
    if (st.cuboid) {
        if (x < st.minX() + reach) x = st.minX() - past;
        if (x > st.maxX() - reach) x = st.maxX() + past;
        if (y < st.minY() + reach) y = st.minY() - past;
        if (y > st.maxY() - reach) y = st.maxY() + past;
    } else {
        const double dx = x - st.cx, dy = y - st.cy, r = std::hypot(dx, dy);
        if (r > st.radius - reach && r > 0) {
            x = st.cx + dx * (st.radius + past) / r;
            y = st.cy + dy * (st.radius + past) / r;
        }
    }
    return {x, y};
}

PntList worldList(const Display& d, const verify::Stock& st, const GridLoop& loop) {
    PntList l;
    l.reserve(loop.size() + 1);
    for (const GridPoint& p : loop) {
        const GridPoint w = worldPoint(d, st, p);
        l.push_back(cntrPnt(w.x, w.y, l.empty() ? kPntInit : kPntLine));
    }
    if (!loop.empty()) l.push_back(l.front()), l.back().pntType = kPntLine;
    return l;
}

bool insideLoop(const GridLoop& l, GridPoint p) {
    bool in = false;
    for (std::size_t a = 0, b = l.size() - 1; a < l.size(); b = a++)
        if ((l[a].y > p.y) != (l[b].y > p.y) &&
            p.x < (l[b].x - l[a].x) * (p.y - l[a].y) / (l[b].y - l[a].y) + l[a].x)
            in = !in;
    return in;
}

// The loops of the cut cells drawn with the solids the object's kind uses
// in its preview: holes as holes, strokes as engraving, regions as a floor
// with walls (and islands standing in it).
void addCutSolids(InsSimu& sim, const Display& d, const verify::Stock& st, const ObjectIntent& in,
                  double top, double floorZ) {
    std::vector<GridLoop> loops = traceLoops(d.cut, d.w, d.h);
    std::vector<GridLoop> outer, holes;
    for (GridLoop& l : loops) {
        GridLoop s = simplifyLoop(l, 0.35);
        if (s.size() < 3) continue;
        (loopArea(s) > 0 ? outer : holes).push_back(std::move(s));
    }
    if (outer.empty()) return;
    const double depth = top - floorZ;
    std::vector<PntList> all;
    for (const GridLoop& l : outer)
        all.push_back(worldList(d, st, l));
    for (const GridLoop& l : holes)
        all.push_back(worldList(d, st, l));

    if (in.shape == ObjectIntent::Shape::Holes) {
        holeWalls(sim, std::vector<PntList>(all.begin(), all.begin() + outer.size()), top, depth);
    } else if (in.shape == ObjectIntent::Shape::Strokes) {
        // Each stroke with the holes inside it is one even-odd region.
        for (std::size_t o = 0; o < outer.size(); ++o) {
            auto edge = [&](const GridLoop& l) {
                for (std::size_t k = 0; k < l.size(); ++k) {
                    const GridPoint p = l[k], q = l[(k + 1) % l.size()];
                    sim.addWall(d.worldX(p.x), d.worldY(p.y), d.worldX(q.x), d.worldY(q.y), top,
                                true, 0, static_cast<int>(o), 6);
                }
            };
            edge(outer[o]);
            for (const GridLoop& hl : holes)
                if (insideLoop(outer[o], hl[0])) edge(hl);
        }
    } else {
        // Each outer loop with the islands standing in it; an island goes to
        // the smallest loop round it.
        std::vector<std::vector<PntList>> parts(outer.size());
        for (std::size_t o = 0; o < outer.size(); ++o)
            parts[o].push_back(all[o]);
        for (std::size_t k = 0; k < holes.size(); ++k) {
            std::size_t best = outer.size();
            for (std::size_t o = 0; o < outer.size(); ++o)
                if (insideLoop(outer[o], holes[k][0]) &&
                    (best == outer.size() || loopArea(outer[o]) < loopArea(outer[best])))
                    best = o;
            if (best < outer.size()) parts[best].push_back(all[outer.size() + k]);
        }
        std::size_t most = 1;
        for (const auto& p : parts) {
            islandWalls(sim, p, top, depth);
            most = std::max(most, p.size());
        }
        sim.setPassCount(static_cast<int>(most));
    }
    regionFloor(sim, all, floorZ, true);
}

// Marked cells as filled rows: one overlay line per run of equal marks in a
// display row, at the run's extreme height.
void addMarks(InsSimu& sim, const Display& d) {
    for (int b = 0; b < d.h; ++b) {
        int a = 0;
        while (a < d.w) {
            const std::size_t k = static_cast<std::size_t>(b) * d.w + a;
            const std::uint8_t m = d.mark[k];
            if (m == 0) {
                ++a;
                continue;
            }
            int e = a;
            float z = d.markZ[k];
            while (e + 1 < d.w && d.mark[k + (e + 1 - a)] == m) {
                ++e;
                const float ze = d.markZ[k + (e - a)];
                z = m == 2 ? std::min(z, ze) : std::max(z, ze);
            }
            const QRgb colour = m == 2 ? verifycolor::kGouge : verifycolor::kLeftover;
            sim.addOverlayLine({d.worldX(a - 0.5), d.worldY(b), z},
                               {d.worldX(e + 0.5), d.worldY(b), z}, colour, false);
            a = e + 1;
        }
    }
}

} // namespace

void drawVerification(InsSimu& sim, const MtrlRec& mtrl, const HeightField& field,
                      const ObjectIntent& in, const verify::ObjectReport& rep,
                      const verify::VerifyTolerances& tol, const verify::NcProgram& prog,
                      std::size_t first, std::size_t end) {
    // The workpiece's edges (line layer 1); its solids are drawn as the
    // previews draw them, from empty wall layers.
    sim.setStock(mtrl);
    sim.clearWallLayers();
    for (int n = 2; n <= 5; ++n)
        sim.clearLayer(n);
    sim.clearOverlay();
    sim.setPassCount(1);
    stockBack(sim);
    stockTop(sim, 2);

    const verify::Stock& st = field.stock();
    const double top = st.top;
    const double floorZ = std::max(in.floorZ, st.bottom);
    // The intended part's outline on the top and front views.
    for (const PntList& l : in.outlines)
        cntrFrame(sim, l, in.startZ, in.startZ - in.floorZ);
    for (const verify::HolePos& p : in.holes)
        cylFrame(sim, p.x, p.y, in.startZ, in.toolRadius, in.startZ - in.floorZ, 0);

    const Display d = sampleDisplay(field, rep, tol.vertical);
    if (d.w > 0 && top > floorZ) addCutSolids(sim, d, st, in, top, floorZ);
    if (d.w > 0) addMarks(sim, d);
    addToolPath(sim, prog, first, end);

    // The view shows the object's window, half way down to its floor.
    if (d.w > 0) {
        sim.setViewCenter(d.x0 + 0.5 * d.w * d.size, d.y0 + 0.5 * d.h * d.size,
                          0.5 * (in.startZ + floorZ));
        sim.setViewExtent(d.w * d.size, d.h * d.size);
    } else {
        sim.setViewCenter(-mtrl.OffsetX, -mtrl.OffsetY, 0.5 * (in.startZ + floorZ));
        sim.setViewExtent(st.maxX() - st.minX(), st.maxY() - st.minY());
    }
    sim.update();
}

} // namespace pralvex
