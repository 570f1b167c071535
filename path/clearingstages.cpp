/*
 * Carries out the stages behind ClearingEngine::buildPaths. The extent and step give the Y of each
 * scan line; every first-offset segment adds its crossings with the lines in its Y range; and only
 * the crossings where the line enters or leaves the region are kept, renumbered by X. The
 * CrossingIndex finds a crossing by line number and position. linkCrossings joins each crossing to
 * its neighbours in travel order along its contour, and zigzagPaths walks those links, taking a
 * pass to the partner crossing and then a link along the offset in turn, removing every crossing
 * it uses until no line is left.
 */
#include "path/clearingstages.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "path/geometry.h"
#include "path/tolerance.h"

namespace pralvex {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Maps any angle into [0, 2π); the last test catches a result that rounds up to 2π after the
// addition.
double normAngle(double a) {
    a = std::fmod(a, kTwoPi);
    if (a < 0) a += kTwoPi;
    if (a >= kTwoPi) a = 0;
    return a;
}

// Where a point on a segment lies, in its direction of travel: distance
// from the start for a line, swept angle for an arc.
double alongSeg(const Seg& s, double x, double y) {
    if (pointsEqual(x, y, s.x0, s.y0)) return 0;
    if (s.isArc()) {
        if (pointsEqual(x, y, s.x1, s.y1)) return std::fabs(s.sweep);
        const double t = std::atan2(y - s.cy, x - s.cx);
        double u = s.sweep >= 0 ? normAngle(t - s.a0) : normAngle(s.a0 - t);
        // An arc point just before the start wraps round to nearly 2π. With a sweep of π/2 and a
        // point 1e-12 rad before the start, u is about 2π, more than the sweep and more than π, so
        // it becomes 0.
        if (u > std::fabs(s.sweep) + kAngleNoise && u > std::numbers::pi)
            u = 0; // just before the start
        return u;
    }
    return std::hypot(x - s.x0, y - s.y0);
}

// Running a segment backwards swaps CW and CCW; every other type becomes a line.
std::int32_t reversedType(std::int32_t t) {
    if (t == kPntCW) return kPntCCW;
    if (t == kPntCCW) return kPntCW;
    return kPntLine;
}

// Checked access: an index out of range throws ListCode with the given text instead of reading
// past the list.
template <class V> auto& at(V& v, std::size_t i, const char* what) {
    if (i >= v.size()) throw ListCode(what);
    return v[i];
}

// Binary search by position. It needs the crossings sorted by position, which holds because
// positions are given in order and erasing keeps the rest in order.
auto findPosition(std::vector<Crossing>& cs, std::int32_t position) {
    return std::lower_bound(cs.begin(), cs.end(), position,
                            [](const Crossing& c, std::int32_t p) { return c.position < p; });
}

} // namespace

// ---------------------------------------------------------------- 1, 2

void scanExtent(const std::vector<PntList>& firstOffsets, double& minY, double& maxY) {
    for (const PntList& fo : firstOffsets) {
        // Lists with fewer than two points have no segment and add nothing to the extent.
        if (fo.size() < 2) continue;
        const Bounds b = contourBounds(fo);
        minY = std::min(minY, b.minY);
        maxY = std::max(maxY, b.maxY);
    }
}

std::vector<double> scanLineYs(double minY, double maxY, double step) {
    std::vector<double> ys;
    // An extent still at its starting values (minY above maxY), or one containing NaN, gives no
    // line.
    if (!(minY <= maxY)) return ys; // nothing measured
    const double s = std::fabs(step);
    if (!std::isfinite(s) || s < kTol || !std::isfinite(minY) || !std::isfinite(maxY)) return ys;
    // The +2 counts both end lines, so a region just under the cap still gets every line it needs.
    if ((maxY - minY) / s + 2 > static_cast<double>(ClearingEngine::kMaxScanLines)) return ys;
    // Every scan line inside the region is a pass of the path: more lines
    // than the path element limit end the generation here, before the
    // crossings of millions of lines are listed.
    if ((maxY - minY) / s > static_cast<double>(kPathElemLimit)) throw PathLimitExceeded();

    // When minY and maxY agree within the tolerance the increment is negative, and the loop stops
    // after one line at minY.
    const double inc = lessTol(minY, maxY) ? s : -s;
    double y = minY;
    for (std::int64_t k = 0; k < ClearingEngine::kMaxScanLines; ++k) {
        // Example: minY 0, maxY 10, step 3 gives 0, 3, 6, 9, and then 12 is clamped to 10, which
        // ends the list.
        if (y >= maxY) y = maxY;
        ys.push_back(y);
        if (equalTol(y, maxY) || inc < 0) break;
        y = minY + static_cast<double>(k + 1) * inc; // no drift over many lines
    }
    return ys;
}

// ---------------------------------------------------------------- 3

std::vector<std::vector<Crossing>> lineCrossings(const std::vector<PntList>& firstOffsets,
                                                 const std::vector<double>& ys, double minY,
                                                 double maxY, bool keepEdgeCrossings) {
    // One list of crossings per entry of ys, in the same order.
    std::vector<std::vector<Crossing>> lineCross(ys.size());
    // Each segment visits only the lines within its Y range.
    for (std::size_t c = 0; c < firstOffsets.size(); ++c) {
        const PntList& fo = firstOffsets[c];
        for (std::size_t k = 0; k + 1 < fo.size(); ++k) {
            const Seg sg = makeSeg(fo[k], fo[k + 1]);
            // A segment of no length meets no line.
            if (sg.point) continue;
            PntList one = {fo[k], fo[k + 1]};
            one[0].pntType = kPntInit;
            // The two-point list, with its first point marked kPntInit, gives the bounds of this
            // one segment.
            const Bounds b = contourBounds(one);
            // The first line at or above the segment's lowest Y, within tolerance; the inner loop
            // stops past its highest Y.
            const auto lo = std::lower_bound(ys.begin(), ys.end(), b.minY - kTol);
            for (auto it = lo; it != ys.end() && *it <= b.maxY + kTol; ++it) {
                const double y = *it;
                // Without keepEdgeCrossings the lines at minY and maxY get no crossings: there the
                // offsets only touch the line.
                if (!keepEdgeCrossings && !(lessTol(y, maxY) && greaterTol(y, minY))) continue;
                auto add = [&](double x) {
                    // A point that is not finite, or not on the segment within tolerance, is
                    // dropped; this also discards circle points outside the arc's sweep.
                    if (!std::isfinite(x) || pointSegDistance(sg, x, y) > kTol) return;
                    Crossing cr;
                    cr.contourIndex = static_cast<std::int32_t>(c);
                    cr.segmentIndex = static_cast<std::int32_t>(k);
                    cr.pnt.posX = x;
                    cr.pnt.posY = y;
                    cr.along = alongSeg(sg, x, y);
                    lineCross[static_cast<std::size_t>(it - ys.begin())].push_back(cr);
                };
                if (!sg.isArc()) {
                    // A horizontal line segment adds both of its end points when it lies on the
                    // scan line, and nothing otherwise.
                    if (equalTol(sg.y0, sg.y1)) {
                        // Lying on the line: both end points; otherwise apart.
                        if (equalTol(sg.y0, y)) {
                            add(sg.x0);
                            add(sg.x1);
                        }
                        continue;
                    }
                    const LineMeet m =
                        lineRelation(SegLine{0, 1, -y}, segLine(sg.x0, sg.y0, sg.x1, sg.y1));
                    if (m.rel == LineRelation::Crossing) add(m.x);
                    continue;
                }
                const double dy = y - sg.cy;
                const double disc = sg.radius * sg.radius - dy * dy;
                // The circle meets y at cx ± sqrt(r² − dy²); a tangent line (disc ≤ 0) gives cx
                // alone.
                const double dx = disc > 0 ? std::sqrt(disc) : 0.0;
                add(sg.cx - dx);
                // The second point is added only when it lies at least kTol from the first, so a
                // near-tangent is not counted twice.
                if (dx >= kTol) add(sg.cx + dx);
            }
        }
    }
    return lineCross;
}

std::vector<ScanLine> keepRegionCrossings(std::vector<std::vector<Crossing>>& lineCross,
                                          const std::vector<PntList>& firstOffsets,
                                          std::span<const std::uint8_t> island,
                                          const std::vector<double>& ys, double minY, double maxY) {
    const std::size_t nc = firstOffsets.size();
    const std::size_t nl = std::min(lineCross.size(), ys.size());
    auto isIsland = [&](std::size_t c) { return c < island.size() && island[c] != 0; };
    // Groups of coincident crossings.
    auto groupsOf = [](const std::vector<Crossing>& all, std::vector<std::size_t>& groupStart) {
        groupStart.clear();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (i == 0 || !equalTol(all[i].pnt.posX, all[i - 1].pnt.posX)) groupStart.push_back(i);
    };
    auto isSimple = [&](const std::vector<Crossing>& all,
                        const std::vector<std::size_t>& groupStart) {
        // One contour, no coincident crossings and an even count: then every crossing alternates
        // in and out and all are kept without testing.
        return nc == 1 && groupStart.size() == all.size() && all.size() % 2 == 0;
    };
    // The middles of all lines are tested together, contour by contour: one
    // sweep over a contour answers them all, where testing each alone walks
    // the whole contour (a Contour Island of 10,000 points has thousands of
    // middles).
    std::vector<std::size_t> groupStart;
    std::vector<std::pair<double, double>> middles;
    // This pass and the next must skip the same lines in the same order, since the second one
    // consumes the middles by nextMiddle; the sort done here also serves the second pass.
    for (std::size_t li = 0; li < nl; ++li) {
        std::vector<Crossing>& all = lineCross[li];
        if (all.size() < 2) continue;
        std::stable_sort(all.begin(), all.end(), [](const Crossing& a, const Crossing& b) {
            return a.pnt.posX < b.pnt.posX;
        });
        groupsOf(all, groupStart);
        if (isSimple(all, groupStart)) continue;
        // One middle between each two neighbouring groups, on the line's Y.
        for (std::size_t g = 0; g + 1 < groupStart.size(); ++g)
            middles.emplace_back(
                (all[groupStart[g]].pnt.posX + all[groupStart[g + 1]].pnt.posX) / 2, ys[li]);
    }
    std::vector<char> inRegion(middles.size(), 1);
    for (std::size_t c = 0; c < nc && !middles.empty(); ++c) {
        const std::vector<Seg> closedSegs = contourSegments(firstOffsets[c], true);
        if (closedSegs.empty()) continue;
        const std::vector<char> in = insideSegmentsMany(closedSegs, middles, !isIsland(c));
        for (std::size_t k = 0; k < middles.size(); ++k)
            if (isIsland(c) ? in[k] : !in[k]) inRegion[k] = 0;
    }
    std::size_t nextMiddle = 0;
    std::vector<ScanLine> lines;
    lines.reserve(nl);
    for (std::size_t li = 0; li < nl; ++li) {
        std::vector<Crossing>& all = lineCross[li];
        if (all.size() < 2) continue;
        groupsOf(all, groupStart);
        std::vector<Crossing> kept;
        if (isSimple(all, groupStart)) {
            kept = all;
        } else {
            bool before = false;
            for (std::size_t g = 0; g < groupStart.size(); ++g) {
                // The last group has no middle after it, so its after state is false.
                const bool after = g + 1 < groupStart.size() && inRegion[nextMiddle++] != 0;
                // A group's first crossing is kept where the in/out state changes. Groups at x 0,
                // 4, 6, 10 with middles in, out, in keep all four; had the middle at 5 been inside
                // too, only 0 and 10 would be kept.
                if (after != before) kept.push_back(all[groupStart[g]]);
                before = after;
            }
        }
        // Lines with fewer than two crossings kept are dropped, so line numbers may skip;
        // lineIndex is the position in ys.
        if (kept.size() < 2) continue;
        ScanLine line;
        line.lineIndex = static_cast<std::int32_t>(li);
        line.maxY = maxY;
        line.minY = minY;
        line.a = 0;
        line.b = 1;
        line.c = -ys[li];
        line.contours = &firstOffsets;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            // Positions are renumbered 0, 1, 2 … in X order, so crossings 2i and 2i + 1 bound one
            // pass.
            kept[i].position = static_cast<std::int32_t>(i);
            kept[i].lineIndex = line.lineIndex;
        }
        line.crossings = std::move(kept);
        lines.push_back(std::move(line));
    }
    // The raw crossings are no longer needed; their memory is freed.
    lineCross.clear();
    lineCross.shrink_to_fit();
    return lines;
}

// ---------------------------------------------------------------- index

CrossingIndex::CrossingIndex(std::vector<ScanLine>& lines, std::size_t lineCount)
    : lines_(&lines), slotOf_(lineCount, -1) {
    // slotOf_ maps a line number to its place in lines, −1 for numbers without a line; a line
    // number at or above lineCount throws ListCode.
    for (std::size_t i = 0; i < lines.size(); ++i)
        at(slotOf_, static_cast<std::size_t>(lines[i].lineIndex), "scan line number") =
            static_cast<std::int32_t>(i);
}

// Returns null for an unknown or forgotten line or a removed crossing. The pointer stays valid
// only until that line's crossings change.
Crossing* CrossingIndex::find(std::int32_t lineIndex, std::int32_t position) {
    if (lineIndex < 0 || static_cast<std::size_t>(lineIndex) >= slotOf_.size()) return nullptr;
    const std::int32_t slot = slotOf_[static_cast<std::size_t>(lineIndex)];
    if (slot < 0) return nullptr;
    std::vector<Crossing>& cs = (*lines_)[static_cast<std::size_t>(slot)].crossings;
    auto it = findPosition(cs, position);
    return it != cs.end() && it->position == position ? &*it : nullptr;
}

void CrossingIndex::remove(std::int32_t lineIndex, std::int32_t position) {
    // std::vector::at throws std::out_of_range for a bad line number, the base class of ListCode.
    const std::int32_t slot = slotOf_.at(static_cast<std::size_t>(lineIndex));
    std::vector<Crossing>& cs = at(*lines_, static_cast<std::size_t>(slot), "scan line").crossings;
    auto it = findPosition(cs, position);
    if (it == cs.end() || it->position != position) throw ListCode("crossing not in its line");
    // The other crossings keep their positions, so position ^ 1 still names the partner.
    cs.erase(it);
}

std::int32_t CrossingIndex::slotOf(std::int32_t lineIndex) const {
    // Unchecked; −1 for a forgotten line.
    return slotOf_[static_cast<std::size_t>(lineIndex)];
}

void CrossingIndex::forget(std::int32_t lineIndex) {
    // Afterwards find returns null for every crossing of the line.
    slotOf_[static_cast<std::size_t>(lineIndex)] = -1;
}

// ---------------------------------------------------------------- 4

void linkCrossings(std::vector<ScanLine>& lines, CrossingIndex& index, std::size_t contourCount) {
    struct Ref {
        std::int32_t seg;
        double along;
        std::int32_t line, pos;
    };
    // One chain per contour, filled from every kept crossing.
    std::vector<std::vector<Ref>> chains(contourCount);
    for (const ScanLine& l : lines)
        for (const Crossing& c : l.crossings)
            at(chains, static_cast<std::size_t>(c.contourIndex), "crossing of an unknown contour")
                .push_back({c.segmentIndex, c.along, c.lineIndex, c.position});
    for (std::vector<Ref>& ch : chains) {
        // Sorting by segment and then by place on the segment puts each chain in the order of
        // travel along the contour.
        std::stable_sort(ch.begin(), ch.end(), [](const Ref& a, const Ref& b) {
            return a.seg != b.seg ? a.seg < b.seg : a.along < b.along;
        });
        for (std::size_t i = 0; i < ch.size(); ++i) {
            const Ref& cur = ch[i];
            // The chain wraps, so the last crossing links to the first; a chain of one crossing
            // links to itself.
            const Ref& nx = ch[(i + 1) % ch.size()];
            Crossing* a = index.find(cur.line, cur.pos);
            Crossing* b = index.find(nx.line, nx.pos);
            // Each crossing in a chain was just taken from a line, so failing to find it is an
            // internal fault.
            if (!a || !b) throw ListCode("link chain lost a crossing");
            a->nextLine = b->lineIndex;
            a->nextPosition = b->position;
            b->prevLine = a->lineIndex;
            b->prevPosition = a->position;
        }
    }
}

void appendLink(PntList& path, const std::vector<PntList>& firstOffsets, const Crossing& from,
                const Crossing& to, bool forward) {
    const PntList& fo =
        at(firstOffsets, static_cast<std::size_t>(from.contourIndex), "contour index");
    // The offset is taken as closed with nseg segments, so segment indices wrap modulo nseg.
    const std::int32_t nseg = static_cast<std::int32_t>(fo.size()) - 1;
    if (nseg < 1 || to.contourIndex != from.contourIndex) throw ListCode("link between contours");
    auto push = [&](const CntrPnt& p, std::int32_t type, double radius) {
        // A piece of no length (the crossing sits on the vertex) adds nothing.
        if (!path.empty() && pointsEqual(path.back(), p)) return;
        CntrPnt q;
        q.posX = p.posX;
        q.posY = p.posY;
        q.pntType = type;
        q.radius = type == kPntLine ? 0 : radius;
        path.push_back(q);
    };
    auto segType = [&](std::int32_t k, bool fwd) {
        const CntrPnt& e = at(fo, static_cast<std::size_t>(k + 1), "segment end");
        // Segment k takes its type and radius from its end point k + 1; any type other than CW or
        // CCW counts as a line.
        const std::int32_t t = (e.pntType == kPntCW || e.pntType == kPntCCW) ? e.pntType : kPntLine;
        return fwd ? t : reversedType(t);
    };
    auto segRadius = [&](std::int32_t k) {
        return at(fo, static_cast<std::size_t>(k + 1), "segment end").radius;
    };
    std::int32_t k = from.segmentIndex;
    if (forward) {
        // When the target lies further along the same segment, only the target point is added;
        // otherwise the walk goes through each vertex up to the target's segment.
        if (!(k == to.segmentIndex && to.along >= from.along)) {
            push(at(fo, static_cast<std::size_t>(k + 1), "segment end"), segType(k, true),
                 segRadius(k));
            // The guard ends the walk after at most nseg + 1 steps, even if the target segment is
            // never reached.
            for (std::int32_t guard = 0; guard <= nseg; ++guard) {
                k = (k + 1) % nseg;
                if (k == to.segmentIndex) break;
                push(at(fo, static_cast<std::size_t>(k + 1), "segment end"), segType(k, true),
                     segRadius(k));
            }
        }
        push(to.pnt, segType(to.segmentIndex, true), segRadius(to.segmentIndex));
    } else {
        // Going backwards, each piece ends at the start point of its segment and takes the
        // reversed type.
        if (!(k == to.segmentIndex && to.along <= from.along)) {
            push(at(fo, static_cast<std::size_t>(k), "segment start"), segType(k, false),
                 segRadius(k));
            for (std::int32_t guard = 0; guard <= nseg; ++guard) {
                k = (k + nseg - 1) % nseg;
                if (k == to.segmentIndex) break;
                push(at(fo, static_cast<std::size_t>(k), "segment start"), segType(k, false),
                     segRadius(k));
            }
        }
        push(to.pnt, segType(to.segmentIndex, false), segRadius(to.segmentIndex));
    }
}

// ---------------------------------------------------------------- 5

std::vector<PntList> zigzagPaths(std::vector<ScanLine>& lines, CrossingIndex& index,
                                 const std::vector<PntList>& firstOffsets) {
    std::vector<PntList> paths;
    // A line stays alive while it still has two or more crossings; linesLeft counts them.
    std::vector<std::uint8_t> lineAlive(lines.size(), 1);
    std::size_t linesLeft = lines.size();
    std::size_t lowest = 0;
    std::vector<std::size_t> touched;
    auto dropIfThin = [&](std::size_t slot) {
        if (lineAlive[slot] && lines[slot].crossings.size() < 2) {
            lineAlive[slot] = 0;
            index.forget(lines[slot].lineIndex);
            --linesLeft;
        }
    };
    while (linesLeft > 0) {
        while (lowest < lines.size() && !lineAlive[lowest])
            ++lowest;
        // linesLeft claims a live line but none is left: the counts fell out of step.
        if (lowest >= lines.size()) throw ListCode("scan line count out of step");
        ScanLine& low = lines[lowest];
        // Each path starts at the leftmost crossing left on the lowest live line, which is erased
        // directly rather than through the index.
        Crossing cur = at(low.crossings, 0, "lowest line has no crossing");
        low.crossings.erase(low.crossings.begin());
        touched.assign(1, lowest);
        PntList path;
        CntrPnt first;
        first.posX = cur.pnt.posX;
        first.posY = cur.pnt.posY;
        path.push_back(first);
        // A pass along the line (to the partner crossing, position ^ 1) and a
        // link along the offset take turns; the link goes to the neighbour on
        // the higher line.
        const std::size_t steps = 2 * linesLeft + 1;
        for (std::size_t st = 0; st < steps; ++st) {
            const bool along = (st % 2) == 0;
            std::int32_t tl, tp;
            bool forward = true;
            if (along) {
                tl = cur.lineIndex;
                tp = cur.position ^ 1;
            } else if (cur.prevLine < cur.nextLine) {
                tl = cur.nextLine;
                tp = cur.nextPosition;
            } else {
                tl = cur.prevLine;
                tp = cur.prevPosition;
                forward = false;
            }
            const Crossing* t = index.find(tl, tp);
            if (!t) break;
            const Crossing target = *t;
            if (along) {
                CntrPnt q;
                q.posX = target.pnt.posX;
                q.posY = target.pnt.posY;
                q.pntType = kPntLine;
                path.push_back(q);
            } else {
                appendLink(path, firstOffsets, cur, target, forward);
            }
            // Each crossing used is removed, so no later path can start at it or reach it.
            index.remove(tl, tp);
            touched.push_back(static_cast<std::size_t>(index.slotOf(tl)));
            cur = target;
        }
        // Only the lines this path touched can have thinned; those with fewer than two crossings
        // are dropped and forgotten, and any single crossing left on them goes unused.
        for (std::size_t slot : touched)
            dropIfThin(slot);
        paths.push_back(std::move(path));
    }
    return paths;
}

bool lonePassOnIslandEdge(const PntList& path, const std::vector<PntList>& firstOffsets,
                          std::span<const std::uint8_t> island) {
    // Only a path of two points, that is a single pass, is tested.
    if (path.size() != 2) return false;
    const double py = path[0].posY;
    for (std::size_t c = 0; c < firstOffsets.size() && c < island.size(); ++c) {
        if (!island[c]) continue;
        const PntList& isl = firstOffsets[c];
        for (std::size_t k = 1; k < isl.size(); ++k) {
            const CntrPnt& a = isl[k - 1];
            const CntrPnt& b = isl[k];
            // Arc segments are skipped; only straight segments lying on the pass's Y count.
            if (b.pntType == kPntCW || b.pntType == kPntCCW) continue;
            if (!equalTol(a.posY, py) || !equalTol(b.posY, py)) continue;
            const double lo = std::min(a.posX, b.posX) - kTol, hi = std::max(a.posX, b.posX) + kTol;
            // Both ends must lie within the segment's X range, widened by kTol on each side.
            if (path[0].posX >= lo && path[0].posX <= hi && path[1].posX >= lo &&
                path[1].posX <= hi)
                return true;
        }
    }
    return false;
}

} // namespace pralvex
