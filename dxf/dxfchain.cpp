// Chaining the pieces of a drawing end to end. Ends closer than the chain
// tolerance are one node; a chain goes on through every node where exactly
// two ends meet and stops where one end (a gap) or three and more (a fork)
// meet. Closed pieces (circles, closed polylines) are outlines by
// themselves.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <deque>
#include <limits>
#include <map>
#include <numeric>
#include <tuple>
#include <utility>
#include <vector>

#include "dxf/dxfimport.h"
#include "path/tolerance.h"

namespace pralvex {

namespace {

std::int32_t flipped(std::int32_t type) {
    if (type == kPntCW) return kPntCCW;
    if (type == kPntCCW) return kPntCW;
    return type;
}

// The same piece walked the other way: the segment ending at point k now
// ends at point n - 1 - k, arcs turn the other way.
PntList reversed(const PntList& l) {
    const std::size_t n = l.size();
    PntList r(n);
    for (std::size_t k = 0; k < n; ++k) {
        r[k] = l[n - 1 - k];
        if (k == 0) {
            r[k].pntType = kPntInit;
            r[k].radius = 0;
        } else {
            r[k].pntType = flipped(l[n - k].pntType);
            r[k].radius = l[n - k].radius;
        }
    }
    return r;
}

bool near(double ax, double ay, double bx, double by, double tol) {
    return std::hypot(ax - bx, ay - by) < tol;
}

bool sameWay(const PntList& a, const PntList& b, double tol) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!near(a[i].posX, a[i].posY, b[i].posX, b[i].posY, tol)) return false;
        if (i == 0) continue;
        if (a[i].pntType != b[i].pntType || std::fabs(a[i].radius - b[i].radius) >= tol)
            return false;
    }
    return true;
}

// A piece drawn twice, in either direction.
bool samePiece(const DxfPiece& a, const DxfPiece& b, double tol) {
    return a.entity == b.entity && a.convertible == b.convertible &&
           (sameWay(a.points, b.points, tol) || sameWay(a.points, reversed(b.points), tol));
}

// Clusters of ends: union-find over ends closer than the tolerance, found
// by a sweep in X.
struct Ends {
    struct End {
        double x, y;
        int piece, side; // side 0 start, 1 end
    };
    std::vector<End> ends;
    std::vector<int> parent;

    int find(int i) {
        while (parent[i] != i) {
            parent[i] = parent[parent[i]];
            i = parent[i];
        }
        return i;
    }

    void cluster(double tol) {
        parent.resize(ends.size());
        std::iota(parent.begin(), parent.end(), 0);
        std::vector<int> byX(ends.size());
        std::iota(byX.begin(), byX.end(), 0);
        std::sort(byX.begin(), byX.end(), [&](int a, int b) { return ends[a].x < ends[b].x; });
        for (std::size_t i = 0; i < byX.size(); ++i) {
            const End& a = ends[byX[i]];
            for (std::size_t j = i + 1; j < byX.size() && ends[byX[j]].x - a.x < tol; ++j) {
                const End& b = ends[byX[j]];
                if (near(a.x, a.y, b.x, b.y, tol)) parent[find(byX[i])] = find(byX[j]);
            }
        }
    }
};

struct Step {
    int piece;
    bool reverse;
};

// An arc whose ends moved apart when the chain closed a small gap keeps
// reaching them: its radius grows to half its chord, the smallest arc
// through both ends (which is how the kernel reads it anyway).
void keepArcsReaching(PntList& l) {
    for (std::size_t k = 1; k < l.size(); ++k) {
        CntrPnt& p = l[k];
        if (p.pntType != kPntCW && p.pntType != kPntCCW) continue;
        const double half = std::hypot(p.posX - l[k - 1].posX, p.posY - l[k - 1].posY) / 2;
        p.radius = std::max(p.radius, half);
    }
}

void countInto(std::vector<DxfCount>& counts, const std::string& entity) {
    for (DxfCount& c : counts)
        if (c.entity == entity) {
            ++c.count;
            return;
        }
    counts.push_back({entity, DxfSkip::Kind, 1});
}

// The outline of a chain of steps through the pieces.
DxfOutline outlineOf(const std::vector<DxfPiece>& pieces, const std::vector<Step>& steps,
                     bool closed) {
    DxfOutline o;
    o.closed = closed;
    for (const Step& s : steps) {
        const DxfPiece& p = pieces[static_cast<std::size_t>(s.piece)];
        const PntList pts = s.reverse ? reversed(p.points) : p.points;
        const int first = o.points.empty() ? 0 : static_cast<int>(o.points.size()) - 1;
        // Each piece starts where the one before it ended: its own start,
        // within the tolerance of that end, is not repeated.
        o.points.insert(o.points.end(), pts.begin() + (o.points.empty() ? 0 : 1), pts.end());
        if (!p.convertible) {
            o.traced.emplace_back(first, static_cast<int>(o.points.size()) - 1);
            countInto(o.notConvertible, p.entity);
        }
    }
    if (closed && o.points.size() > 1) {
        o.points.back().posX = o.points.front().posX;
        o.points.back().posY = o.points.front().posY;
    }
    keepArcsReaching(o.points);
    return o;
}

} // namespace

std::vector<DxfOutline> chainPieces(std::vector<DxfPiece> pieces, bool inch, int* duplicates) {
    const double tol = chainTolerance(inch);
    const int n = static_cast<int>(pieces.size());
    std::vector<char> dropped(pieces.size(), 0);
    int dup = 0;

    // A piece that ends where it starts is closed, whether it says so or
    // not; a single segment that does so is shorter than the tolerance
    // (an arc wider than a half circle has two) and is nothing.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        DxfPiece& p = pieces[i];
        const CntrPnt &a = p.points.front(), &b = p.points.back();
        if (p.closed || !near(a.posX, a.posY, b.posX, b.posY, tol)) continue;
        if (p.points.size() > 2)
            p.closed = true;
        else
            dropped[i] = 1;
    }

    // Piece i is dropped when one of `same` (pieces kept before it, alike
    // in where they lie) is the same drawing; otherwise it joins them.
    auto dropIfDrawnBefore = [&](int i, std::vector<int>& same) {
        const DxfPiece& p = pieces[static_cast<std::size_t>(i)];
        for (int j : same)
            if (samePiece(pieces[static_cast<std::size_t>(j)], p, tol)) {
                dropped[static_cast<std::size_t>(i)] = 1;
                ++dup;
                return;
            }
        same.push_back(i);
    };

    // Closed pieces drawn twice: the same list from the same start.
    {
        std::map<std::tuple<std::size_t, long long, long long>, std::vector<int>> byStart;
        for (int i = 0; i < n; ++i) {
            const DxfPiece& p = pieces[static_cast<std::size_t>(i)];
            if (!p.closed || dropped[static_cast<std::size_t>(i)]) continue;
            const auto key = std::make_tuple(p.points.size(), std::llround(p.points[0].posX / tol),
                                             std::llround(p.points[0].posY / tol));
            std::vector<int>& same = byStart[key];
            dropIfDrawnBefore(i, same);
        }
    }

    // The nodes of the open pieces' ends.
    Ends e;
    for (int i = 0; i < n; ++i) {
        const DxfPiece& p = pieces[static_cast<std::size_t>(i)];
        if (p.closed || dropped[static_cast<std::size_t>(i)]) continue;
        e.ends.push_back({p.points.front().posX, p.points.front().posY, i, 0});
        e.ends.push_back({p.points.back().posX, p.points.back().posY, i, 1});
    }
    e.cluster(tol);
    std::vector<int> nodeOf(e.ends.size());
    for (std::size_t i = 0; i < e.ends.size(); ++i)
        nodeOf[i] = e.find(static_cast<int>(i));
    // endIndex[piece][side] -> index into e.ends
    std::vector<std::array<int, 2>> endIndex(pieces.size(), {-1, -1});
    for (std::size_t i = 0; i < e.ends.size(); ++i)
        endIndex[static_cast<std::size_t>(e.ends[i].piece)]
                [static_cast<std::size_t>(e.ends[i].side)] = static_cast<int>(i);
    auto node = [&](int piece, int side) {
        return nodeOf[static_cast<std::size_t>(
            endIndex[static_cast<std::size_t>(piece)][static_cast<std::size_t>(side)])];
    };

    // Open pieces drawn twice join the same two nodes.
    {
        std::map<std::pair<int, int>, std::vector<int>> byNodes;
        for (int i = 0; i < n; ++i) {
            const DxfPiece& p = pieces[static_cast<std::size_t>(i)];
            if (p.closed || dropped[static_cast<std::size_t>(i)]) continue;
            const int a = node(i, 0), b = node(i, 1);
            std::vector<int>& same = byNodes[{std::min(a, b), std::max(a, b)}];
            dropIfDrawnBefore(i, same);
        }
    }

    // The ends at each node.
    std::map<int, std::vector<std::pair<int, int>>> at; // node -> (piece, side)
    for (const Ends::End& end : e.ends) {
        if (dropped[static_cast<std::size_t>(end.piece)]) continue;
        at[node(end.piece, end.side)].emplace_back(end.piece, end.side);
    }
    auto degree = [&](int nd) { return static_cast<int>(at[nd].size()); };
    // The other end at a node of degree 2.
    auto other = [&](int nd, int piece, int side) {
        const auto& v = at[nd];
        return v[0] == std::pair{piece, side} ? v[1] : v[0];
    };

    // Loose ends, for the nearest partner of a gap: sorted in X.
    std::vector<std::pair<double, double>> loose;
    std::vector<int> looseNode;
    for (const auto& [nd, v] : at)
        if (v.size() == 1) {
            const Ends::End& end =
                e.ends[static_cast<std::size_t>(endIndex[static_cast<std::size_t>(v[0].first)]
                                                        [static_cast<std::size_t>(v[0].second)])];
            loose.emplace_back(end.x, end.y);
            looseNode.push_back(nd);
        }
    std::vector<std::size_t> looseByX(loose.size());
    std::iota(looseByX.begin(), looseByX.end(), 0);
    std::sort(looseByX.begin(), looseByX.end(),
              [&](std::size_t a, std::size_t b) { return loose[a].first < loose[b].first; });
    std::vector<double> looseX(loose.size());
    for (std::size_t i = 0; i < looseByX.size(); ++i)
        looseX[i] = loose[looseByX[i]].first;
    auto gapAt = [&](double x, double y, int nd) {
        DxfGap g{x, y};
        double best = std::numeric_limits<double>::infinity();
        const auto start = std::lower_bound(looseX.begin(), looseX.end(), x) - looseX.begin();
        auto look = [&](std::ptrdiff_t i) {
            const std::size_t k = looseByX[static_cast<std::size_t>(i)];
            if (looseNode[k] == nd) return;
            const double d = std::hypot(loose[k].first - x, loose[k].second - y);
            if (d < best) {
                best = d;
                g.hasPartner = true;
                g.toX = loose[k].first;
                g.toY = loose[k].second;
                g.length = d;
            }
        };
        for (std::ptrdiff_t i = start; i < static_cast<std::ptrdiff_t>(looseX.size()) &&
                                       looseX[static_cast<std::size_t>(i)] - x < best;
             ++i)
            look(i);
        for (std::ptrdiff_t i = start - 1; i >= 0 && x - looseX[static_cast<std::size_t>(i)] < best;
             --i)
            look(i);
        return g;
    };

    std::vector<DxfOutline> out;
    std::vector<char> used(pieces.size(), 0);
    for (int i = 0; i < n; ++i) {
        if (dropped[static_cast<std::size_t>(i)] || used[static_cast<std::size_t>(i)]) continue;
        used[static_cast<std::size_t>(i)] = 1;
        const DxfPiece& first = pieces[static_cast<std::size_t>(i)];
        if (first.closed) {
            out.push_back(outlineOf(pieces, {{i, false}}, true));
            continue;
        }
        std::deque<Step> chain{{i, false}};
        bool closed = false;
        // Forward from the first piece's end.
        int lastPiece = i, lastSide = 1;
        int tail = node(i, 1);
        while (degree(tail) == 2) {
            const auto [q, side] = other(tail, lastPiece, lastSide);
            if (q == i) {
                closed = true;
                break;
            }
            if (used[static_cast<std::size_t>(q)]) break;
            used[static_cast<std::size_t>(q)] = 1;
            chain.push_back({q, side == 1});
            lastPiece = q;
            lastSide = 1 - side;
            tail = node(q, lastSide);
        }
        // Backward from its start.
        int headPiece = i, headSide = 0;
        int head = node(i, 0);
        while (!closed && degree(head) == 2) {
            const auto [q, side] = other(head, headPiece, headSide);
            if (used[static_cast<std::size_t>(q)]) break;
            used[static_cast<std::size_t>(q)] = 1;
            chain.push_front({q, side == 0});
            headPiece = q;
            headSide = 1 - side;
            head = node(q, headSide);
        }
        DxfOutline o = outlineOf(pieces, {chain.begin(), chain.end()}, closed);
        if (!closed) {
            const CntrPnt &h = o.points.front(), &t = o.points.back();
            auto ends = [&](const CntrPnt& p, int nd) {
                const int deg = degree(nd);
                if (deg >= 3) {
                    o.branches.push_back({p.posX, p.posY, deg});
                } else if (deg == 1) {
                    o.gaps.push_back(gapAt(p.posX, p.posY, nd));
                }
            };
            ends(h, head);
            ends(t, tail);
            // The chain's own two ends facing each other are one gap.
            if (o.gaps.size() == 2 && o.gaps[0].hasPartner && o.gaps[1].hasPartner &&
                near(o.gaps[0].toX, o.gaps[0].toY, o.gaps[1].x, o.gaps[1].y, tol) &&
                near(o.gaps[1].toX, o.gaps[1].toY, o.gaps[0].x, o.gaps[0].y, tol))
                o.gaps.pop_back();
        }
        out.push_back(std::move(o));
    }
    if (duplicates) *duplicates = dup;
    return out;
}

OutlineFault outlineFault(const DxfOutline& o, bool openAllowed) {
    if (!o.convertible()) return OutlineFault::NotConvertible;
    if (!o.closed && !openAllowed) return OutlineFault::Open;
    if (o.points.size() > static_cast<std::size_t>(kMaxCntrPoints))
        return OutlineFault::TooManyPoints;
    return OutlineFault::None;
}

} // namespace pralvex
