// Offsets, the self-crossing search and the scan-line engine as contours and
// regions grow.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "path/clearing.h"
#include "path/geometry.h"

namespace {

using namespace pralvex;

// A closed wavy ring of n points (concave and convex corners alternate).
PntList wavyRing(int n) {
    PntList l;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * std::numbers::pi * i / n;
        const double r = 100 + 3 * std::sin(16 * t);
        CntrPnt p;
        p.posX = r * std::cos(t);
        p.posY = r * std::sin(t);
        p.pntType = i == 0 ? kPntInit : kPntLine;
        l.push_back(p);
    }
    CntrPnt last = l.front();
    last.pntType = kPntLine;
    l.push_back(last);
    return l;
}

void BM_OffsetContour(benchmark::State& state) {
    const PntList ring = wavyRing(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(offsetContour(ring, true, 0, 2.0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OffsetContour)
    ->Arg(64)
    ->Arg(256)
    ->Arg(1024)
    ->Arg(4096)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

void BM_SelfCrossing(benchmark::State& state) {
    const PntList ring = wavyRing(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const CntrAnalysis a = analyseContour(ring, kContourPocket, false, 1);
        benchmark::DoNotOptimize(a.selfCrossing);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SelfCrossing)->Arg(1000)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond);

// A 200 x 200 square pocket cleared with a step chosen for the wanted number
// of scan lines.
void BM_BuildPaths(benchmark::State& state) {
    const double lines = static_cast<double>(state.range(0));
    PntList sq = rectContour(100, 100, 0, 0, false);
    const double step = (200.0 - 4.0) / lines;
    for (auto _ : state) {
        ClearingEngine e;
        e.setUpEngine(2, 0, false);
        e.loadContour(sq, false, false, false);
        e.buildPaths(step);
        benchmark::DoNotOptimize(e.pathCount);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BuildPaths)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

} // namespace
