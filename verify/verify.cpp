#include "verify/verify.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "model/bigbuffer.h"
#include "model/sidebyside.h"
#include "path/geometry.h"

namespace pralvex::verify {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr float kFar = 1e20f;

// ---------------------------------------------------------------- distances

// Below this many cells a distance transform or a pass over the intended
// region runs on one thread (the moves into the field split from a million).
constexpr std::size_t kSplitPassCells = 250'000;

// The lower envelope of the parabolas (q − p)² + f[p] over one line of a
// grid (Felzenszwalb and Huttenlocher), with its working memory.
class Envelope {
  public:
    explicit Envelope(int n) : zb_(std::size_t(n) + 1), v_(std::size_t(n)) {}

    void pass(const float* f, float* out, int len) {
        int k = 0;
        v_[0] = 0;
        zb_[0] = -kFar;
        zb_[1] = kFar;
        for (int q = 1; q < len; ++q) {
            if (f[q] >= kFar) continue;
            if (f[v_[k]] >= kFar) {
                v_[k] = q;
                continue;
            }
            for (;;) {
                const int p = v_[k];
                const float s = ((f[q] + float(q) * q) - (f[p] + float(p) * p)) / (2.0f * (q - p));
                if (s <= zb_[k] && k > 0) {
                    --k;
                    continue;
                }
                ++k;
                v_[k] = q;
                zb_[k] = s;
                zb_[k + 1] = kFar;
                break;
            }
        }
        if (f[v_[0]] >= kFar && k == 0) {
            for (int q = 0; q < len; ++q)
                out[q] = kFar;
            return;
        }
        k = 0;
        for (int q = 0; q < len; ++q) {
            while (zb_[k + 1] < q)
                ++k;
            const float dq = float(q - v_[k]);
            out[q] = dq * dq + f[v_[k]];
        }
    }

  private:
    std::vector<float> zb_;
    std::vector<int> v_;
};

// Squared Euclidean distance (in cells) from every cell of a w × h grid to
// the nearest cell where `feature` is set; kFar where there is none. Exact
// (lower envelope of parabolas, row by row then column by column).
// `feature(k)` tells whether cell k (row-major) is a feature; it may read
// `d` at k itself, which is written only after. The result is written to
// `d`, which keeps its memory from one call to the next. Large grids are
// split between threads: rows, then blocks of columns, each part its own.
//
// A caller that only compares the distances with a bound passes it as
// `bound2`: distances up to it are exact, larger ones are only known to be
// larger. A cell whose row alone puts it beyond the bound cannot bring a
// cell within it, so its parabola is left out of the column pass, which
// then skips it (most of the inside of a large region).
template <class Feature>
void distance2(Feature feature, int w, int h, std::vector<float>& d, float bound2 = kFar) {
    const std::size_t cells = std::size_t(w) * h;
    if (d.capacity() < cells) reserveBig(d, cells);
    d.resize(cells);
    const int parts = cells >= kSplitPassCells ? partsAvailable() : 1;
    runParts(parts, [&](int part) {
        int j0, j1;
        partRange(h, part, parts, j0, j1);
        Envelope env(w);
        std::vector<float> f(static_cast<std::size_t>(w));
        for (int j = j0; j < j1; ++j) {
            const std::size_t k0 = std::size_t(j) * w;
            for (int i = 0; i < w; ++i)
                f[std::size_t(i)] = feature(k0 + std::size_t(i)) ? 0.0f : kFar;
            float* row = d.data() + k0;
            env.pass(f.data(), row, w);
            if (bound2 < kFar)
                for (int i = 0; i < w; ++i)
                    if (row[i] > bound2) row[i] = kFar;
        }
    });
    // Columns a block at a time: read row by row, a few cache lines each,
    // rather than one cell per row of a grid of megabytes.
    constexpr int kBlock = 16;
    runParts(parts, [&](int part) {
        int b0, b1;
        partRange((w + kBlock - 1) / kBlock, part, parts, b0, b1);
        Envelope env(h);
        std::vector<float> cols(std::size_t(kBlock) * h), colOut(static_cast<std::size_t>(h));
        for (int i0 = b0 * kBlock; i0 < std::min(w, b1 * kBlock); i0 += kBlock) {
            const int b = std::min(kBlock, w - i0);
            for (int j = 0; j < h; ++j) {
                const float* row = d.data() + std::size_t(j) * w + i0;
                for (int c = 0; c < b; ++c)
                    cols[std::size_t(c) * h + j] = row[c];
            }
            for (int c = 0; c < b; ++c) {
                float* col = cols.data() + std::size_t(c) * h;
                env.pass(col, colOut.data(), h);
                std::copy(colOut.begin(), colOut.end(), col);
            }
            for (int j = 0; j < h; ++j) {
                float* row = d.data() + std::size_t(j) * w + i0;
                for (int c = 0; c < b; ++c)
                    row[c] = std::min(cols[std::size_t(c) * h + j], kFar);
            }
        }
    });
}

// ---------------------------------------------------------------- the intended region

using Poly = std::vector<std::pair<double, double>>;

// An outline as a polygon whose chords stay within `sag` of its arcs.
Poly flatten(const PntList& l, double sag) {
    Poly p;
    for (std::size_t k = 0; k < l.size(); ++k) {
        if (k == 0) {
            p.emplace_back(l[0].posX, l[0].posY);
            continue;
        }
        const Seg s =
            makeSeg(l[k - 1].posX, l[k - 1].posY, l[k].posX, l[k].posY, l[k].pntType, l[k].radius);
        if (s.isArc() && !s.point) {
            const double step = 2 * std::acos(std::max(-1.0, 1 - sag / s.radius));
            const int n = std::clamp(
                static_cast<int>(std::ceil(std::fabs(s.sweep) / std::max(step, 1e-4))), 1, 100000);
            for (int i = 1; i < n; ++i) {
                const double a = s.a0 + s.sweep * i / n;
                p.emplace_back(s.cx + s.radius * std::cos(a), s.cy + s.radius * std::sin(a));
            }
        }
        p.emplace_back(l[k].posX, l[k].posY);
    }
    return p;
}

// The moves of the tool's centre lines of a stroke list.
std::vector<NcMove> strokeMoves(const std::vector<PntList>& strokes, double z) {
    std::vector<NcMove> out;
    for (const PntList& s : strokes)
        for (std::size_t k = 0; k < s.size(); ++k) {
            NcMove m;
            m.kind = MoveKind::Feed;
            m.z0 = m.z1 = z;
            m.x1 = s[k].posX;
            m.y1 = s[k].posY;
            if (k == 0 || s[k].pntType == kPntInit) {
                m.x0 = m.x1;
                m.y0 = m.y1;
                out.push_back(m);
                continue;
            }
            m.x0 = s[k - 1].posX;
            m.y0 = s[k - 1].posY;
            const Seg g = makeSeg(m.x0, m.y0, m.x1, m.y1, s[k].pntType, s[k].radius);
            if (g.isArc() && !g.point) {
                m.kind = g.type == kPntCW ? MoveKind::ArcCW : MoveKind::ArcCCW;
                m.cx = g.cx;
                m.cy = g.cy;
            }
            out.push_back(m);
        }
    return out;
}

struct Bbox {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    void add(double x, double y, double m = 0) {
        x0 = std::min(x0, x - m);
        y0 = std::min(y0, y - m);
        x1 = std::max(x1, x + m);
        y1 = std::max(y1, y + m);
    }
    bool valid() const { return x0 <= x1 && y0 <= y1; }
};

void addMove(Bbox& b, const NcMove& m, double r) {
    if (m.kind == MoveKind::ArcCW || m.kind == MoveKind::ArcCCW) {
        const double rho = std::hypot(m.x0 - m.cx, m.y0 - m.cy);
        b.add(m.cx, m.cy, rho + r);
    } else {
        b.add(m.x0, m.y0, r);
        b.add(m.x1, m.y1, r);
    }
}

// Region (1), allowed (2) and reachable-and-compared (4) bits of the cells
// of `win`.
constexpr std::uint8_t kRegion = 1, kAllowed = 2, kMust = 4;
constexpr std::uint8_t kOutlines = 0x78; // bit 3 + k: inside outline k (k < 4)
constexpr std::uint8_t kReach = 0x80;

std::vector<std::uint8_t> intentCells(const HeightField& field, const CellBox& win,
                                      const ObjectIntent& in, double latCells) {
    std::vector<float> d;
    const int w = win.w(), h = win.h();
    std::vector<std::uint8_t> bits;
    assignBig(bits, std::size_t(w) * h, std::uint8_t{0});
    auto at = [&](int i, int j) -> std::uint8_t& {
        return bits[std::size_t(j - win.j0) * w + (i - win.i0)];
    };
    // Every cell once, the rows shared out between threads on a large
    // window; f(k) may change cell k only.
    const int parts = bits.size() >= kSplitPassCells ? partsAvailable() : 1;
    auto eachCell = [&](auto&& f) {
        runParts(parts, [&](int part) {
            int r0, r1;
            partRange(h, part, parts, r0, r1);
            for (std::size_t k = std::size_t(r0) * w; k < std::size_t(r1) * w; ++k)
                f(k);
        });
    };
    using S = ObjectIntent::Shape;
    const double cell = field.cell();
    const double rc = in.toolRadius / cell;
    if (in.shape == S::Region) {
        std::vector<Poly> polys;
        for (const PntList& l : in.outlines)
            polys.push_back(flatten(l, 0.1 * cell));
        // Each row is filled on its own, the rows shared out as eachCell does.
        runParts(parts, [&](int part) {
            int r0, r1;
            partRange(h, part, parts, r0, r1);
            std::vector<double> xs;
            for (int j = win.j0 + r0; j < win.j0 + r1; ++j) {
                const double y = field.cellY(j);
                for (std::size_t k = 0; k < polys.size(); ++k) {
                    xs.clear();
                    const Poly& p = polys[k];
                    for (std::size_t e = 0; e + 1 < p.size(); ++e) {
                        const auto [ax, ay] = p[e];
                        const auto [bx, by] = p[e + 1];
                        if ((ay <= y) != (by <= y))
                            xs.push_back(ax + (y - ay) / (by - ay) * (bx - ax));
                    }
                    std::sort(xs.begin(), xs.end());
                    const std::uint8_t bit =
                        static_cast<std::uint8_t>(8u << std::min<std::size_t>(k, 3));
                    for (std::size_t q = 0; q + 1 < xs.size(); q += 2) {
                        int i0, i1;
                        sweepdetail::columns(field.cellX(0) - 0.5 * cell, cell, xs[q], xs[q + 1],
                                             win, i0, i1);
                        for (int i = i0; i < i1; ++i)
                            at(i, j) ^= bit;
                    }
                }
                for (int i = win.i0; i < win.i1; ++i) {
                    std::uint8_t& b = at(i, j);
                    const std::uint8_t outl_ = b >> 3;
                    bool parity = false;
                    for (std::size_t k = 0; k < std::min<std::size_t>(polys.size(), 4); ++k)
                        parity ^= ((outl_ >> k) & 1) != 0;
                    bool allowed = parity;
                    if (in.openOutline == 0) allowed = allowed || !(outl_ & 1);
                    if (in.openOutline > 0) allowed = allowed || ((outl_ >> in.openOutline) & 1);
                    b = static_cast<std::uint8_t>((b & kOutlines) | (parity ? kRegion : 0) |
                                                  (allowed ? kAllowed : 0));
                }
            }
        });
        if (in.bandWidth > 0 && in.outlines.size() == 2 && in.openOutline >= 0) {
            // A side's band: on the far side of the wall, within bandWidth of it.
            const int wall = in.openOutline == 0 ? 1 : 0;
            const bool outward = in.openOutline == 0;
            auto near = [&](std::size_t k) {
                const bool insideWall = (bits[k] >> (3 + wall)) & 1;
                return outward ? insideWall : !insideWall;
            };
            const double bw = in.bandWidth / cell;
            distance2(near, w, h, d, static_cast<float>(bw * bw));
            eachCell([&](std::size_t k) {
                const bool band = !near(k) && d[k] <= bw * bw;
                bits[k] = static_cast<std::uint8_t>((bits[k] & ~kRegion) | (band ? kRegion : 0));
            });
        }
    } else if (in.shape != S::None && in.toolRadius > 0) {
        // Holes and strokes are made of the tool's own disc: all of them is
        // reachable, and what is compared lies the lateral tolerance inside.
        auto marker = [&](std::uint8_t v) {
            return [&bits, &win, w, v](int j, int i0, int i1, double) {
                for (int i = i0; i < i1; ++i)
                    bits[std::size_t(j - win.j0) * w + (i - win.i0)] |= v;
            };
        };
        const double inner = in.toolRadius - latCells * cell;
        for (int pass = 0; pass < 2; ++pass) {
            const double r = pass == 0 ? in.toolRadius : inner;
            if (!(r > 0)) break;
            const auto mark = marker(pass == 0 ? (kRegion | kAllowed) : kMust);
            if (in.shape == S::Holes) {
                for (const HolePos& p : in.holes) {
                    NcMove m;
                    m.x0 = m.x1 = p.x;
                    m.y0 = m.y1 = p.y;
                    field.sweep(m, r, win, mark);
                }
            } else {
                for (const NcMove& m : strokeMoves(in.strokes, in.floorZ))
                    field.sweep(m, r, win, mark);
            }
        }
        return bits;
    }

    // What the tool can reach: the opening of the space it may move in by
    // its disc (a region with holes in the middle keeps its inner corners).
    if (in.shape == S::Region && rc > 0) {
        bool any = false;
        for (std::size_t k = 0; k < bits.size() && !any; ++k)
            any = !(bits[k] & kAllowed);
        if (any) {
            // Centres at least r from everything blocked, with half a cell
            // of slack so a slot exactly one tool wide keeps its centre line.
            const float lim = static_cast<float>(std::max(0.0, rc - 0.5));
            distance2([&](std::size_t k) { return !(bits[k] & kAllowed); }, w, h, d, lim * lim);
            distance2([&](std::size_t k) { return d[k] >= lim * lim; }, w, h, d,
                      static_cast<float>(rc * rc));
            eachCell([&](std::size_t k) {
                if ((bits[k] & kRegion) && d[k] <= rc * rc) bits[k] |= kReach;
            });
        } else {
            eachCell([&](std::size_t k) {
                if (bits[k] & kRegion) bits[k] |= kReach;
            });
        }
    } else {
        eachCell([&](std::size_t k) {
            if (bits[k] & kRegion) bits[k] |= kReach;
        });
    }
    // Compared for leftover only farther than the lateral tolerance from the
    // edge of what is reachable. A tolerance under √2 cells (any but a
    // coarse one: it is at least a cell) reaches the four neighbours only.
    // (Read in one pass and marked in another: a row's neighbours may be
    // another thread's.)
    if (latCells * latCells < 2) {
        std::vector<std::uint8_t> inner;
        assignBig(inner, bits.size(), std::uint8_t{0});
        eachCell([&](std::size_t k) {
            const std::size_t i = k % std::size_t(w), j = k / std::size_t(w);
            inner[k] = (bits[k] & kReach) && (i == 0 || (bits[k - 1] & kReach)) &&
                       (i + 1 == std::size_t(w) || (bits[k + 1] & kReach)) &&
                       (j == 0 || (bits[k - w] & kReach)) &&
                       (j + 1 == std::size_t(h) || (bits[k + w] & kReach));
        });
        eachCell([&](std::size_t k) {
            if (inner[k]) bits[k] |= kMust;
        });
        return bits;
    }
    distance2([&](std::size_t k) { return !(bits[k] & kReach); }, w, h, d);
    eachCell([&](std::size_t k) {
        if ((bits[k] & kReach) && d[k] > latCells * latCells) bits[k] |= kMust;
    });
    return bits;
}

// ---------------------------------------------------------------- time

double moveLength(const NcMove& m, double& sweep) {
    sweep = 0;
    if (m.kind == MoveKind::ArcCW || m.kind == MoveKind::ArcCCW) {
        const double rho = std::hypot(m.x0 - m.cx, m.y0 - m.cy);
        if (m.fullCircle) {
            sweep = 2 * std::numbers::pi;
        } else {
            const double a0 = std::atan2(m.y0 - m.cy, m.x0 - m.cx);
            const double a1 = std::atan2(m.y1 - m.cy, m.x1 - m.cx);
            double s = m.kind == MoveKind::ArcCCW ? a1 - a0 : a0 - a1;
            while (s <= 0)
                s += 2 * std::numbers::pi;
            sweep = s;
        }
        return std::hypot(rho * sweep, m.z1 - m.z0);
    }
    return std::sqrt((m.x1 - m.x0) * (m.x1 - m.x0) + (m.y1 - m.y0) * (m.y1 - m.y0) +
                     (m.z1 - m.z0) * (m.z1 - m.z0));
}

struct Dir {
    double x = 0, y = 0, z = 0;
};

// Unit direction at the start (end == false) or the end of a move.
Dir direction(const NcMove& m, bool end, double len) {
    Dir d;
    if (!(len > 0)) return d;
    if (m.kind == MoveKind::ArcCW || m.kind == MoveKind::ArcCCW) {
        const double px = (end ? m.x1 : m.x0) - m.cx, py = (end ? m.y1 : m.y0) - m.cy;
        const double rho = std::hypot(px, py);
        if (!(rho > 0)) return d;
        const double s = m.kind == MoveKind::ArcCCW ? 1 : -1;
        d.x = -s * py / rho;
        d.y = s * px / rho;
        return d;
    }
    d.x = (m.x1 - m.x0) / len;
    d.y = (m.y1 - m.y0) / len;
    d.z = (m.z1 - m.z0) / len;
    return d;
}

// Time of a move of length L from entry speed ve to exit speed vx with
// cruise speed v and acceleration a (a trapezoid, or a triangle when the
// move is too short to reach v).
double moveTime(double L, double ve, double vx, double v, double a) {
    if (!(L > 0)) return 0;
    if (!(a > 0)) return L / v;
    const double dAcc = (v * v - ve * ve) / (2 * a), dDec = (v * v - vx * vx) / (2 * a);
    if (dAcc + dDec <= L) return (v - ve) / a + (v - vx) / a + (L - dAcc - dDec) / v;
    const double vp = std::sqrt(std::max(0.0, (2 * a * L + ve * ve + vx * vx) / 2));
    return std::max(0.0, (vp - ve) / a) + std::max(0.0, (vp - vx) / a);
}

} // namespace

VerifyTolerances VerifyTolerances::forUnit(bool inch) {
    VerifyTolerances t;
    if (inch) {
        t.lateral /= kMmPerInch;
        t.vertical /= kMmPerInch;
        t.leftoverArea /= kMmPerInch * kMmPerInch;
    }
    return t;
}

MachineRates MachineRates::defaults(bool inch) {
    MachineRates r;
    if (inch) {
        r.rapid /= kMmPerInch;
        r.accel /= kMmPerInch;
    }
    return r;
}

double cycleTime(const NcProgram& prog, std::size_t first, std::size_t end,
                 const MachineRates& rates) {
    end = std::min(end, prog.moves.size());
    if (first >= end) return 0;
    const std::size_t n = end - first;
    std::vector<double> len(n), speed(n), junction(n + 1, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        const NcMove& m = prog.moves[first + k];
        double sweep;
        len[k] = moveLength(m, sweep);
        double v = rates.rapid / 60;
        if (m.kind != MoveKind::Rapid) {
            const double f = m.perRev ? m.feed * m.rpm : m.feed;
            if (f > 0) v = f / 60;
        }
        speed[k] = v;
    }
    const double a = rates.accel;
    // Speeds at the joints: the slower neighbour's, scaled by how little the
    // direction turns; a stop between rapids and feeds, around a dwell and
    // at a reversal.
    for (std::size_t k = 1; k < n; ++k) {
        const NcMove& p = prog.moves[first + k - 1];
        const NcMove& m = prog.moves[first + k];
        if ((p.kind == MoveKind::Rapid) != (m.kind == MoveKind::Rapid) || p.dwell > 0 ||
            !(len[k - 1] > 0) || !(len[k] > 0))
            continue;
        const Dir d0 = direction(p, true, len[k - 1]), d1 = direction(m, false, len[k]);
        const double c = d0.x * d1.x + d0.y * d1.y + d0.z * d1.z;
        junction[k] = std::min(speed[k - 1], speed[k]) * std::max(0.0, c);
    }
    if (a > 0) {
        for (std::size_t k = n; k-- > 1;)
            junction[k] = std::min(junction[k],
                                   std::sqrt(junction[k + 1] * junction[k + 1] + 2 * a * len[k]));
        for (std::size_t k = 1; k < n; ++k)
            junction[k] = std::min(
                junction[k], std::sqrt(junction[k - 1] * junction[k - 1] + 2 * a * len[k - 1]));
    }
    double t = 0;
    for (std::size_t k = 0; k < n; ++k) {
        t += moveTime(len[k], junction[k], junction[k + 1], speed[k], a);
        t += prog.moves[first + k].dwell;
    }
    return t;
}

ObjectReport verifyObject(HeightField& field, const NcProgram& prog, std::size_t first,
                          std::size_t end, const ObjectIntent& in, const Workspace& ws,
                          const VerifyTolerances& tol, const MachineRates& rates,
                          const VerifyProgress& progress) {
    ObjectReport rep;
    rep.kind = in.kind;
    rep.objNo = in.objNo;
    rep.safeZ = in.safeZ;
    end = std::min(end, prog.moves.size());
    if (first < end) rep.firstLine = prog.moves[first].line;
    rep.cycleTime = cycleTime(prog, first, end, rates);
    if (first < end) {
        const NcMove& last = prog.moves[end - 1];
        rep.endZ = last.z1;
        rep.endsAtSafeHeight = last.machineZ || last.z1 >= in.safeZ - tol.vertical;
    }
    if (field.nx() == 0) return rep;

    auto radiusOf = [&](const NcMove& m) {
        return m.tool >= 1 && m.tool <= kToolCount ? ws.toolRadius(m.tool) : in.toolRadius;
    };

    // The cells this object may touch: its intended region and what its
    // moves sweep, with room for the tool and the tolerance around them.
    const double margin = 2 * in.toolRadius + tol.lateral + 3 * field.cell();
    Bbox b;
    for (const PntList& l : in.outlines)
        for (const CntrPnt& p : l)
            b.add(p.posX, p.posY, margin + (p.radius > 0 ? p.radius : 0));
    for (const HolePos& p : in.holes)
        b.add(p.x, p.y, margin);
    for (const PntList& l : in.strokes)
        for (const CntrPnt& p : l)
            b.add(p.posX, p.posY, margin + (p.radius > 0 ? p.radius : 0));
    for (std::size_t k = first; k < end; ++k)
        if (prog.moves[k].kind != MoveKind::Rapid)
            addMove(b, prog.moves[k], radiusOf(prog.moves[k]) + field.cell());
    CellBox win;
    if (b.valid()) win = field.boxOf(b.x0, b.y0, b.x1, b.y1, 0);
    const int w = win.w(), h = win.h();
    std::vector<float> before;
    if (!win.empty()) {
        reserveBig(before, std::size_t(w) * h);
        before.resize(std::size_t(w) * h);
        for (int j = win.j0; j < win.j1; ++j)
            for (int i = win.i0; i < win.i1; ++i)
                before[std::size_t(j - win.j0) * w + (i - win.i0)] = field.height(i, j);
    }

    // The moves in order: rapids are checked against what is there, feeds
    // cut. The field takes them a stretch at a time, up to the next moment
    // the caller hears how far it got (all of them when nobody listens).
    constexpr std::size_t kProgressMoves = 256;
    std::vector<HeightField::Step> steps;
    for (std::size_t from = first; from < end;) {
        std::size_t to = end;
        if (progress) {
            // Progress is heard before moves first + 255, first + 511, ...
            const std::size_t done = from - first;
            const std::size_t next = done - done % kProgressMoves + kProgressMoves - 1;
            if (done % kProgressMoves == kProgressMoves - 1) {
                if (!progress(static_cast<double>(done) / static_cast<double>(end - first)))
                    return rep;
                to = std::min(end, from + kProgressMoves);
            } else {
                to = std::min(end, first + next);
            }
        }
        steps.clear();
        for (std::size_t k = from; k < to; ++k)
            if (prog.moves[k].xyKnown) steps.push_back({&prog.moves[k], radiusOf(prog.moves[k])});
        const std::vector<HeightField::Hit> hits = field.run(steps);
        for (std::size_t s = 0; s < steps.size(); ++s) {
            const NcMove& m = *steps[s].move;
            if (m.kind == MoveKind::Rapid && hits[s].depth > tol.vertical &&
                rep.rapidsIntoMaterial.size() < kMaxRapidHits)
                rep.rapidsIntoMaterial.push_back(
                    {m.line, hits[s].depth, hits[s].x, hits[s].y, hits[s].z});
        }
        from = to;
    }
    if (win.empty()) return rep;

    const double cell = field.cell(), cellArea = cell * cell;
    const double latCells = std::max(1.0, tol.lateral / cell);
    const std::vector<std::uint8_t> bits = intentCells(field, win, in, latCells);
    const Stock& st = field.stock();
    const double floorEff = std::max(in.floorZ, st.bottom);
    const bool floorCuts =
        st.top > floorEff + tol.vertical && in.shape != ObjectIntent::Shape::None;
    const bool floorAboveBottom = in.floorZ > st.bottom + tol.vertical;
    rep.window = win;
    assignBig(rep.marks, bits.size(), std::uint8_t{0});

    // Cuts outside what is allowed count only beyond the lateral tolerance:
    // the distance to the allowed cells is needed only when there are any.
    // A tolerance under √2 cells reaches the four neighbours only: a cut
    // cell next to an allowed one is within it, and a program that stays
    // clean needs no distance at all.
    auto allowedNear = [&](std::size_t k, int i, int j) {
        if (latCells * latCells >= 2) return false;
        return (i > win.i0 && (bits[k - 1] & kAllowed)) ||
               (i + 1 < win.i1 && (bits[k + 1] & kAllowed)) ||
               (j > win.j0 && (bits[k - w] & kAllowed)) ||
               (j + 1 < win.j1 && (bits[k + w] & kAllowed));
    };
    bool outsideCuts = false;
    for (int j = win.j0; j < win.j1 && !outsideCuts; ++j)
        for (int i = win.i0; i < win.i1; ++i) {
            const std::size_t k = std::size_t(j - win.j0) * w + (i - win.i0);
            if (!(bits[k] & kAllowed) && field.inStock(i, j) &&
                before[k] - field.height(i, j) > tol.vertical && !allowedNear(k, i, j)) {
                outsideCuts = true;
                break;
            }
        }
    std::vector<float> dAllowed;
    if (outsideCuts) {
        distance2([&](std::size_t k) { return (bits[k] & kAllowed) != 0; }, w, h, dAllowed);
    }

    int gi = -1, gj = -1, li = -1, lj = -1;
    for (int j = win.j0; j < win.j1; ++j)
        for (int i = win.i0; i < win.i1; ++i) {
            if (!field.inStock(i, j)) continue;
            const std::size_t k = std::size_t(j - win.j0) * w + (i - win.i0);
            const double after = field.height(i, j);
            const double removed = before[k] - after;
            if (removed > 0) rep.removedVolume += removed * cellArea;
            double gouge = 0;
            bool below = false;
            if (floorAboveBottom && removed > tol.vertical && after < in.floorZ - tol.vertical) {
                gouge = std::min(removed, in.floorZ - after);
                below = true;
            }
            if (outsideCuts && !(bits[k] & kAllowed) && removed > tol.vertical &&
                dAllowed[k] > latCells * latCells && removed > gouge) {
                gouge = removed;
                below = false;
            }
            if (gouge > 0) {
                rep.marks[k] = 2;
                rep.gouge.area += cellArea;
                rep.gouge.volume += gouge * cellArea;
                // The deepest; of equally deep ones (a wall cut through its
                // whole depth) the one farthest beyond the edge.
                const double beyond = below ? 0 : std::sqrt(dAllowed[k]) * cell;
                if (gouge > rep.gouge.depth + 1e-6 ||
                    (gouge > rep.gouge.depth - 1e-6 && beyond > rep.gouge.beyond)) {
                    rep.gouge.depth = std::max(gouge, rep.gouge.depth);
                    rep.gouge.belowFloor = below;
                    rep.gouge.beyond = beyond;
                    gi = i;
                    gj = j;
                }
                continue;
            }
            if (floorCuts && (bits[k] & kMust) && after > floorEff + tol.vertical) {
                const double left = after - floorEff;
                rep.marks[k] = 1;
                rep.leftover.area += cellArea;
                rep.leftover.volume += left * cellArea;
                if (left > rep.leftover.height) {
                    rep.leftover.height = left;
                    li = i;
                    lj = j;
                }
            }
        }

    // The line that made the worst gouge: the first move whose disc reaches
    // that cell as deep as it now is.
    auto worst = [&](int i, int j, WorstPoint& wp, bool findLine) {
        wp.x = field.cellX(i);
        wp.y = field.cellY(j);
        wp.z = field.height(i, j);
        if (!findLine) return;
        const CellBox one{i, j, i + 1, j + 1};
        for (std::size_t k = first; k < end && wp.line == 0; ++k) {
            const NcMove& m = prog.moves[k];
            if (m.kind == MoveKind::Rapid) continue;
            bool hit = false;
            field.sweep(m, radiusOf(m), one, [&](int, int, int, double z) {
                if (z <= wp.z + tol.vertical) hit = true;
            });
            if (hit) wp.line = m.line;
        }
    };
    if (gi >= 0) worst(gi, gj, rep.gouge.worst, true);
    if (li >= 0) worst(li, lj, rep.leftover.worst, false);
    return rep;
}

bool ScheduleReport::faulty(const VerifyTolerances& tol) const {
    if (!error.empty()) return true;
    for (const ObjectReport& o : objects)
        if (o.faulty(tol) || !o.endsAtSafeHeight) return true;
    return false;
}

ScheduleReport verifyProgram(const NcProgram& prog, const Workspace& ws, const SideData& side,
                             const VerifyTolerances& tol, const MachineRates& rates,
                             std::optional<ObjectRef> single, const VerifyProgress& progress) {
    ScheduleReport rep;
    if (prog.objects.empty()) {
        rep.error = "the program makes no move";
        return rep;
    }
    HeightField field(stockOf(ws.mtrl), ws.isInch(), tol.cell);
    const double total = static_cast<double>(std::max<std::size_t>(prog.moves.size(), 1));
    for (const NcObject& o : prog.objects) {
        if (progress && !progress(static_cast<double>(o.firstMove) / total)) {
            rep.cancelled = true;
            return rep;
        }
        ObjectRef ref;
        if (o.position == 0) {
            if (!single) {
                rep.error = "the program does not say which object it is for";
                return rep;
            }
            ref = *single;
        } else {
            const SchedEntry code = o.position <= kSchedSize ? ws.sched[o.position - 1] : 0;
            if (o.position < 1 || !schedNamesObject(code)) {
                rep.error = "line " + std::to_string(o.line) + ": schedule position " +
                            std::to_string(o.position) + " holds no object";
                return rep;
            }
            ref = {schedKind(code), schedObjNo(code)};
        }
        const ObjectIntent in = objectIntent(ref.kind, ref.objNo, ws, side);
        bool stopped = false;
        VerifyProgress within;
        if (progress) {
            const double from = static_cast<double>(o.firstMove) / total;
            const double share = static_cast<double>(o.endMove - o.firstMove) / total;
            within = [&](double done) { return !(stopped = !progress(from + done * share)); };
        }
        ObjectReport r =
            verifyObject(field, prog, o.firstMove, o.endMove, in, ws, tol, rates, within);
        if (stopped) {
            rep.cancelled = true;
            return rep;
        }
        r.position = o.position;
        if (r.firstLine == 0) r.firstLine = o.line;
        rep.totalTime += r.cycleTime;
        rep.objects.push_back(std::move(r));
    }
    if (progress) progress(1.0);
    return rep;
}

} // namespace pralvex::verify
