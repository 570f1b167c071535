// The contour checks as drawn contours grow: closure and self-crossing, the
// in-out tests of a Contour Island (crossing pairs, inner points outside the
// outer contour), points inside a contour, and the contour editor's whole
// check of a Contour Island (with the first level of its path).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

#include "nc/contourcheck.h"
#include "nc/validate.h"
#include "path/geometry.h"

namespace {

using namespace pralvex;

// A closed counter-clockwise wavy ring of n points about (0, 0): radius r0
// with 20 waves of amplitude 2; every fifth segment is a counter-clockwise
// arc of radius 4 (above the 3 mm tool of the editor check).
PntList wavyRing(int n, double r0) {
    PntList l;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * std::numbers::pi * i / n;
        const double r = r0 + 2 * std::sin(20 * t);
        CntrPnt p;
        p.posX = r * std::cos(t);
        p.posY = r * std::sin(t);
        p.pntType = i == 0 ? kPntInit : kPntLine;
        if (i % 5 == 4) {
            p.pntType = kPntCCW;
            p.radius = 4;
        }
        l.push_back(p);
    }
    CntrPnt last = l.front();
    last.pntType = kPntLine;
    l.push_back(last);
    return l;
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)
        ->Arg(10000)
        ->Arg(100000)
        ->Complexity(benchmark::oNLogN)
        ->Unit(benchmark::kMillisecond);
}

void BM_ClosureSelfCrossing(benchmark::State& state) {
    const PntList ring = wavyRing(static_cast<int>(state.range(0)), 100);
    for (auto _ : state) {
        const CntrAnalysis a = analyseContour(ring, kContourPocket, false, 1);
        if (!a.closed || a.selfCrossing) state.SkipWithError("the ring must be usable");
        benchmark::DoNotOptimize(a.counterClockwise);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ClosureSelfCrossing)->Apply(sizes);

void BM_PointsInside(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const PntList outer = wavyRing(n, 100), inner = wavyRing(n, 60);
    for (auto _ : state)
        if (!pointsInside(outer, inner, true)) state.SkipWithError("the inner ring lies inside");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PointsInside)->Apply(sizes);

// Both island tests as the check runs them: the crossing pairs, then the
// inner points outside the outer contour (here the inner ring sticks out on
// one side, so both the pairs and the points are long lists).
void BM_IslandInOut(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const PntList outer = wavyRing(n, 100), inside = wavyRing(n, 60);
    PntList across = inside;
    for (CntrPnt& p : across)
        p.posX += 50;
    for (auto _ : state) {
        if (!contourCrossPairs(inside, outer).empty()) state.SkipWithError("no pair expected");
        if (!pointsOutside(outer, inside).empty()) state.SkipWithError("no point outside expected");
        const auto pairs = contourCrossPairs(across, outer);
        const auto outside = pointsOutside(outer, across);
        if (pairs.empty() || outside.empty()) state.SkipWithError("pairs and points expected");
        benchmark::DoNotOptimize(pairs.data());
        benchmark::DoNotOptimize(outside.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IslandInOut)->Apply(sizes);

// The editor's "Check" on a Contour Pocket and on a Contour Island (3 mm
// tool): the analyses, the island's in-out tests, and the path generation
// the check runs (all levels of the pocket, the first of the island) with
// its wall tests.
struct EditorCheck {
    EditorCheck() {
        clearWorkspace(*ws);
        ws->toolRadii[0] = 3000;
        cp.Depth = 2;
        cp.mfg.ToolNumber = 1;
        cp.mfg.StepDepth = 2;
        cp.mfg.StepWid = 50;
        cd.Depth = 2;
        cd.mfg.ToolNumber = 1;
        cd.mfg.StepDepth = 2;
        cd.mfg.StepWid = 50;
    }
    std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
    CPRec cp{};
    CDRec cd{};
    PntList none;
};

// The check must pass; at 100,000 points the wall ring alone holds more
// elements than a path may, so there the answer is the path-count message,
// which comes after every test of the contour and the wall has run.
void checked(benchmark::State& state, const ContourCheckResult& r) {
    const bool overLimit = state.range(0) >= static_cast<std::int64_t>(kPathElemLimit) &&
                           r.messages.size() == 1 && r.messages.front() == msg::PathCount;
    if (r.hasErrors && !overLimit)
        state.SkipWithError(r.messages.empty() ? "the check must pass"
                                               : r.messages.front().c_str());
    benchmark::DoNotOptimize(r.chkPath.data());
}

void BM_EditorCheckPocket(benchmark::State& state) {
    const PntList ring = wavyRing(static_cast<int>(state.range(0)), 100);
    const EditorCheck e;
    for (auto _ : state)
        checked(state, runContourCheck(kContourPocket, &e.cp, ring, e.none, e.none, *e.ws));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EditorCheckPocket)->Apply(sizes);

void BM_EditorCheckIsland(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const PntList outer = wavyRing(n, 100), inner = wavyRing(n, 60);
    const EditorCheck e;
    for (auto _ : state)
        checked(state, runContourCheck(kContourIsland, &e.cd, e.none, outer, inner, *e.ws));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EditorCheckIsland)->Apply(sizes);

} // namespace
