#include "path/clearing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "path/geometry.h"

namespace pralvex {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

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
        if (u > std::fabs(s.sweep) + 1e-9 && u > std::numbers::pi) u = 0;  // just before the start
        return u;
    }
    return std::hypot(x - s.x0, y - s.y0);
}

std::int32_t reversedType(std::int32_t t) {
    if (t == kPntCW) return kPntCCW;
    if (t == kPntCCW) return kPntCW;
    return kPntLine;
}

template <class V>
auto& at(V& v, std::size_t i, const char* what) {
    if (i >= v.size()) throw ListCode(what);
    return v[i];
}

}  // namespace

void ClearingEngine::setUpEngine(double r, double fineWidthIn, bool keepEdge) {
    cutterRadius = r;
    fineWidth = fineWidthIn;
    keepEdgeCrossings = keepEdge ? 1 : 0;
}

void ClearingEngine::loadContour(const PntList& contour, bool isClockwise, bool isIsland, bool useAllowance) {
    if (loadedCount >= kMaxContours) return;
    const int k = loadedCount;
    clockwise[k] = isClockwise ? 1 : 0;
    island[k] = isIsland ? 1 : 0;
    const int side = sideOf(k);
    contours.push_back(contour);
    // Without an allowance the first offset is the wall ring: worked out once.
    const double firstD = useAllowance ? cutterRadius + fineWidth : cutterRadius;
    PntList wall = offsetContour(contour, true, side, cutterRadius);
    firstOffsets.push_back(firstD == cutterRadius ? wall : offsetContour(contour, true, side, firstD));
    results.push_back(std::move(wall));
    ++loadedCount;
    pathCount = loadedCount;
}

PntList ClearingEngine::pathAt(int k) const {
    if (k < 0 || k >= pathCount || static_cast<std::size_t>(k) >= results.size())
        throw ListCode("clearing path index out of range");
    return results[static_cast<std::size_t>(k)];
}

PntList ClearingEngine::offsetLoaded(int k, double d) const {
    if (k < 0 || k >= loadedCount || static_cast<std::size_t>(k) >= contours.size())
        throw ListCode("loaded contour index out of range");
    return offsetContour(contours[static_cast<std::size_t>(k)], true, sideOf(k), d);
}

std::vector<PntList> ClearingEngine::regionsLoaded(int k, double d) const {
    if (k < 0 || k >= loadedCount || static_cast<std::size_t>(k) >= contours.size())
        throw ListCode("loaded contour index out of range");
    return offsetRegions(contours[static_cast<std::size_t>(k)], sideOf(k), d);
}

void ClearingEngine::loadRegion(const PntList& region) {
    if (loadedCount >= kMaxContours) return;
    const int k = loadedCount;
    clockwise[k] = contourArea(region) < 0 ? 1 : 0;
    island[k] = 0;
    contours.push_back(region);
    firstOffsets.push_back(region);
    results.push_back(region);
    ++loadedCount;
    pathCount = loadedCount;
}

void ClearingEngine::clearEngine() {
    loadedCount = 0;
    pathCount = 0;
    contours.clear();
    firstOffsets.clear();
    results.clear();
    scanLines.clear();
    maxY = -9000000000.0;
    minY = 9000000000.0;
    cutterRadius = 0;
    fineWidth = 0;
    clockwise.fill(0);
    island.fill(0);
    keepEdgeCrossings = 0;
}

void ClearingEngine::buildPaths(double step) {
    scanLines.clear();
    const std::size_t nc = firstOffsets.size();
    if (nc == 0) return;

    // 1. Extent of the first offsets.
    for (const PntList& fo : firstOffsets) {
        if (fo.size() < 2) continue;
        const Bounds b = contourBounds(fo);
        minY = std::min(minY, b.minY);
        maxY = std::max(maxY, b.maxY);
    }
    if (!(minY <= maxY)) return;  // nothing measured
    const double s = std::fabs(step);
    if (!std::isfinite(s) || s < kTol || !std::isfinite(minY) || !std::isfinite(maxY)) return;
    if ((maxY - minY) / s + 2 > static_cast<double>(kMaxScanLines)) return;
    // Every scan line inside the region is a pass of the path: more lines
    // than the path element limit end the generation here, before the
    // crossings of millions of lines are listed.
    if ((maxY - minY) / s > static_cast<double>(kPathElemLimit)) throw PathLimitExceeded();

    // 2. Scan lines at minY, minY + s, … and a last one exactly at maxY.
    std::vector<double> ys;
    {
        const double inc = lessTol(minY, maxY) ? s : -s;
        double y = minY;
        for (std::int64_t k = 0; k < kMaxScanLines; ++k) {
            if (y >= maxY) y = maxY;
            ys.push_back(y);
            if (equalTol(y, maxY) || inc < 0) break;
            y = minY + static_cast<double>(k + 1) * inc;  // no drift over many lines
        }
    }
    const std::size_t nl = ys.size();

    // 3. Crossings. Each segment visits only the lines within its Y range.
    std::vector<std::vector<Crossing>> lineCross(nl);
    PntList one(2);  // the segment alone, for its bounds
    for (std::size_t c = 0; c < nc; ++c) {
        const PntList& fo = firstOffsets[c];
        for (std::size_t k = 0; k + 1 < fo.size(); ++k) {
            const Seg sg = makeSeg(fo[k], fo[k + 1]);
            if (sg.point) continue;
            one[0] = fo[k];
            one[0].pntType = kPntInit;
            one[1] = fo[k + 1];
            const Bounds b = contourBounds(one);
            const auto lo = std::lower_bound(ys.begin(), ys.end(), b.minY - kTol);
            for (auto it = lo; it != ys.end() && *it <= b.maxY + kTol; ++it) {
                const double y = *it;
                if (!keepEdgeCrossings && !(lessTol(y, maxY) && greaterTol(y, minY))) continue;
                auto add = [&](double x) {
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
                    if (equalTol(sg.y0, sg.y1)) {
                        // Lying on the line: both end points; otherwise apart.
                        if (equalTol(sg.y0, y)) {
                            add(sg.x0);
                            add(sg.x1);
                        }
                        continue;
                    }
                    const LineMeet m = lineRelation(SegLine{0, 1, -y}, segLine(sg.x0, sg.y0, sg.x1, sg.y1));
                    if (m.rel == LineRelation::Crossing) add(m.x);
                    continue;
                }
                const double dy = y - sg.cy;
                const double disc = sg.radius * sg.radius - dy * dy;
                const double dx = disc > 0 ? std::sqrt(disc) : 0.0;
                add(sg.cx - dx);
                if (dx >= kTol) add(sg.cx + dx);
            }
        }
    }

    // Keep of each line the crossings where the line enters or leaves the
    // region, so that they pair up from the left. With one contour and only
    // clean crossings that is all of them; coincident crossings (a vertex,
    // a tangent point, an edge lying on the line) and two or more contours
    // are settled by testing the middle of every stretch. The middles of
    // all lines are tested together, contour by contour: one sweep over a
    // contour answers them all, where testing each alone walks the whole
    // contour (a Contour Island of 10,000 points has thousands of middles).
    auto groupsOf = [](const std::vector<Crossing>& all, std::vector<std::size_t>& groupStart) {
        groupStart.clear();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (i == 0 || !equalTol(all[i].pnt.posX, all[i - 1].pnt.posX)) groupStart.push_back(i);
    };
    auto isSimple = [&](const std::vector<Crossing>& all, const std::vector<std::size_t>& groupStart) {
        return nc == 1 && groupStart.size() == all.size() && all.size() % 2 == 0;
    };
    std::vector<std::size_t> groupStart;
    std::vector<std::pair<double, double>> middles;
    for (std::size_t li = 0; li < nl; ++li) {
        std::vector<Crossing>& all = lineCross[li];
        if (all.size() < 2) continue;
        std::stable_sort(all.begin(), all.end(),
                         [](const Crossing& a, const Crossing& b) { return a.pnt.posX < b.pnt.posX; });
        groupsOf(all, groupStart);
        if (isSimple(all, groupStart)) continue;
        for (std::size_t g = 0; g + 1 < groupStart.size(); ++g)
            middles.emplace_back((all[groupStart[g]].pnt.posX + all[groupStart[g + 1]].pnt.posX) / 2, ys[li]);
    }
    std::vector<char> inRegion(middles.size(), 1);
    for (std::size_t c = 0; c < nc && !middles.empty(); ++c) {
        const std::vector<Seg> closedSegs = contourSegments(firstOffsets[c], true);
        if (closedSegs.empty()) continue;
        const std::vector<char> in = insideSegmentsMany(closedSegs, middles, !island[c]);
        for (std::size_t k = 0; k < middles.size(); ++k)
            if (island[c] ? in[k] : !in[k]) inRegion[k] = 0;
    }
    std::size_t nextMiddle = 0;
    scanLines.reserve(nl);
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
                const bool after = g + 1 < groupStart.size() && inRegion[nextMiddle++] != 0;
                if (after != before) kept.push_back(all[groupStart[g]]);
                before = after;
            }
        }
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
            kept[i].position = static_cast<std::int32_t>(i);
            kept[i].lineIndex = line.lineIndex;
        }
        line.crossings = std::move(kept);
        scanLines.push_back(std::move(line));
    }
    lineCross.clear();
    lineCross.shrink_to_fit();
    if (scanLines.empty()) return;

    // Lines by lineIndex; crossings of a line by position (kept on removal).
    std::vector<std::int32_t> slotOf(nl, -1);
    for (std::size_t i = 0; i < scanLines.size(); ++i) slotOf[static_cast<std::size_t>(scanLines[i].lineIndex)] = static_cast<std::int32_t>(i);
    auto find = [&](std::int32_t lineIndex, std::int32_t position) -> Crossing* {
        if (lineIndex < 0 || static_cast<std::size_t>(lineIndex) >= nl) return nullptr;
        const std::int32_t slot = slotOf[static_cast<std::size_t>(lineIndex)];
        if (slot < 0) return nullptr;
        std::vector<Crossing>& cs = scanLines[static_cast<std::size_t>(slot)].crossings;
        auto it = std::lower_bound(cs.begin(), cs.end(), position,
                                   [](const Crossing& c, std::int32_t p) { return c.position < p; });
        return it != cs.end() && it->position == position ? &*it : nullptr;
    };

    // 4. Links: along each first offset, segment by segment, in the
    // direction of travel; the chain closes on the contour's first crossing.
    {
        struct Ref {
            std::int32_t seg;
            double along;
            std::int32_t line, pos;
        };
        std::vector<std::vector<Ref>> chains(nc);
        for (const ScanLine& l : scanLines)
            for (const Crossing& c : l.crossings)
                at(chains, static_cast<std::size_t>(c.contourIndex), "crossing of an unknown contour")
                    .push_back({c.segmentIndex, c.along, c.lineIndex, c.position});
        for (std::vector<Ref>& ch : chains) {
            std::stable_sort(ch.begin(), ch.end(), [](const Ref& a, const Ref& b) {
                return a.seg != b.seg ? a.seg < b.seg : a.along < b.along;
            });
            for (std::size_t i = 0; i < ch.size(); ++i) {
                const Ref& cur = ch[i];
                const Ref& nx = ch[(i + 1) % ch.size()];
                Crossing* a = find(cur.line, cur.pos);
                Crossing* b = find(nx.line, nx.pos);
                if (!a || !b) throw ListCode("link chain lost a crossing");
                a->nextLine = b->lineIndex;
                a->nextPosition = b->position;
                b->prevLine = a->lineIndex;
                b->prevPosition = a->position;
            }
        }
    }

    // Points of first offset c from crossing `from` to crossing `to`,
    // forwards or backwards along it, ending with `to`'s point.
    auto appendLink = [&](PntList& path, const Crossing& from, const Crossing& to, bool forward) {
        const PntList& fo = at(firstOffsets, static_cast<std::size_t>(from.contourIndex), "contour index");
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
            const std::int32_t t = (e.pntType == kPntCW || e.pntType == kPntCCW) ? e.pntType : kPntLine;
            return fwd ? t : reversedType(t);
        };
        auto segRadius = [&](std::int32_t k) { return at(fo, static_cast<std::size_t>(k + 1), "segment end").radius; };
        std::int32_t k = from.segmentIndex;
        if (forward) {
            if (!(k == to.segmentIndex && to.along >= from.along)) {
                push(at(fo, static_cast<std::size_t>(k + 1), "segment end"), segType(k, true), segRadius(k));
                for (std::int32_t guard = 0; guard <= nseg; ++guard) {
                    k = (k + 1) % nseg;
                    if (k == to.segmentIndex) break;
                    push(at(fo, static_cast<std::size_t>(k + 1), "segment end"), segType(k, true), segRadius(k));
                }
            }
            push(to.pnt, segType(to.segmentIndex, true), segRadius(to.segmentIndex));
        } else {
            if (!(k == to.segmentIndex && to.along <= from.along)) {
                push(at(fo, static_cast<std::size_t>(k), "segment start"), segType(k, false), segRadius(k));
                for (std::int32_t guard = 0; guard <= nseg; ++guard) {
                    k = (k + nseg - 1) % nseg;
                    if (k == to.segmentIndex) break;
                    push(at(fo, static_cast<std::size_t>(k), "segment start"), segType(k, false), segRadius(k));
                }
            }
            push(to.pnt, segType(to.segmentIndex, false), segRadius(to.segmentIndex));
        }
    };

    auto removeCrossing = [&](std::int32_t lineIndex, std::int32_t position) {
        const std::int32_t slot = slotOf.at(static_cast<std::size_t>(lineIndex));
        std::vector<Crossing>& cs = at(scanLines, static_cast<std::size_t>(slot), "scan line").crossings;
        auto it = std::lower_bound(cs.begin(), cs.end(), position,
                                   [](const Crossing& c, std::int32_t p) { return c.position < p; });
        if (it == cs.end() || it->position != position) throw ListCode("crossing not in its line");
        cs.erase(it);
    };

    // 5. Paths, from the lowest line left, until no line is left.
    std::vector<std::uint8_t> lineAlive(scanLines.size(), 1);
    std::size_t linesLeft = scanLines.size();
    std::size_t lowest = 0;
    std::vector<std::size_t> touched;
    auto dropIfThin = [&](std::size_t slot) {
        if (lineAlive[slot] && scanLines[slot].crossings.size() < 2) {
            lineAlive[slot] = 0;
            slotOf[static_cast<std::size_t>(scanLines[slot].lineIndex)] = -1;
            --linesLeft;
        }
    };
    while (linesLeft > 0) {
        while (lowest < scanLines.size() && !lineAlive[lowest]) ++lowest;
        if (lowest >= scanLines.size()) throw ListCode("scan line count out of step");
        ScanLine& low = scanLines[lowest];
        Crossing cur = at(low.crossings, 0, "lowest line has no crossing");
        low.crossings.erase(low.crossings.begin());
        touched.assign(1, lowest);
        PntList path;
        CntrPnt first;
        first.posX = cur.pnt.posX;
        first.posY = cur.pnt.posY;
        path.push_back(first);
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
            const Crossing* t = find(tl, tp);
            if (!t) break;
            const Crossing target = *t;
            if (along) {
                CntrPnt q;
                q.posX = target.pnt.posX;
                q.posY = target.pnt.posY;
                q.pntType = kPntLine;
                path.push_back(q);
            } else {
                appendLink(path, cur, target, forward);
            }
            removeCrossing(tl, tp);
            touched.push_back(static_cast<std::size_t>(slotOf[static_cast<std::size_t>(tl)]));
            cur = target;
        }
        for (std::size_t slot : touched) dropIfThin(slot);

        // A lone pass lying on a horizontal edge of the island's offset cuts
        // nothing but the island's wall line: not returned.
        if (loadedCount >= 2 && path.size() == 2 && firstOffsets.size() >= 2) {
            const PntList& isl = firstOffsets[1];
            const double py = path[0].posY;
            bool onEdge = false;
            for (std::size_t k = 1; k < isl.size() && !onEdge; ++k) {
                const CntrPnt& a = isl[k - 1];
                const CntrPnt& b = isl[k];
                if (b.pntType == kPntCW || b.pntType == kPntCCW) continue;
                if (!equalTol(a.posY, py) || !equalTol(b.posY, py)) continue;
                const double lo = std::min(a.posX, b.posX) - kTol, hi = std::max(a.posX, b.posX) + kTol;
                onEdge = path[0].posX >= lo && path[0].posX <= hi && path[1].posX >= lo && path[1].posX <= hi;
            }
            if (onEdge) continue;
        }
        results.push_back(std::move(path));
        ++pathCount;
    }
    scanLines.clear();
}

}  // namespace pralvex
