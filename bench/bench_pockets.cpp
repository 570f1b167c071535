// The largest face and pocket objects the validation lets through (a
// path-count estimate just under 100,000), generated and printed as NC
// blocks: the whole program must be ready well within a click (100 ms).
// Counters: elements of the path, and the time per element.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "model/records.h"
#include "model/sanitize.h"
#include "model/workspace.h"
#include "nc/ncwriter.h"
#include "nc/validate.h"
#include "path/generators.h"

namespace {

using namespace pralvex;

struct Fixture {
    std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
    std::unique_ptr<SideData> side = std::make_unique<SideData>();
    Fixture() { ws->toolRadii[0] = 5000; } // tool 1: radius 5 mm
};

void fillMill(MillBlock& m, int stepWid, double stepDepth, double fineWidth) {
    m.ToolNumber = 1;
    m.SpindleRPM = 8000;
    m.UpZ = 5;
    m.CutDir = kCutCW;
    m.StepDepth = stepDepth;
    m.StepWid = stepWid;
    m.FineWidth = fineWidth;
    m.FineDepth = 0;
    m.Feedrate = 1200;
    m.ZDirFeed = 300;
    m.FineFeed = 600;
}

// Generates and prints the object each iteration; fails the benchmark when
// neither the estimate nor the path is just under the limit (the generators
// stop at the limit where the estimate counts fewer elements than they
// make), so the case stays the largest admitted one when the formulas change.
template <class Rec>
void runProgram(benchmark::State& state, Fixture& fx, InsKind kind, Rec& rec, const PntList* points,
                bool contourFlag) {
    sanitize(rec, *fx.ws);
    const double estimate = estimatePaths(kind, 1, &rec, *fx.ws, *fx.side);
    std::size_t made = 0;
    try {
        PathJob job(*fx.ws, kind, &rec);
        job.points = points;
        made = generatePath(job, *fx.ws, contourFlag).size();
    } catch (const PathLimitExceeded&) {
        state.SkipWithError("path reaches the path-count limit");
        return;
    }
    const double largest = std::max(estimate, static_cast<double>(made));
    if (!(estimate < kPathCountLimit && largest > 0.9 * kPathCountLimit)) {
        state.SkipWithError("estimate and path not just under the limit");
        return;
    }
    std::size_t elements = 0, lines = 0;
    for (auto _ : state) {
        PathJob job(*fx.ws, kind, &rec);
        job.points = points;
        const Path path = generatePath(job, *fx.ws, contourFlag);
        const std::vector<std::string> text = formatNcBlocks(path, *fx.ws);
        elements = path.size();
        lines = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["estimate"] = estimate;
    state.counters["elements"] = static_cast<double>(elements);
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["per_element"] = benchmark::Counter(
        static_cast<double>(elements),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// 1000 x 1000 with fillets, step 50 %: 891 elements per level estimated,
// 112 levels.
void BM_RectPocketFillet(benchmark::State& state) {
    Fixture fx;
    RPRec rec{};
    rec.Width = rec.Length = 1000;
    rec.Fillet = 20;
    rec.Depth = 112;
    fillMill(rec.mfg, 50, 1, 0.5);
    runProgram(state, fx, kRectPocket, rec, nullptr, false);
}
BENCHMARK(BM_RectPocketFillet)->Unit(benchmark::kMillisecond);

// Square at full step: the rings step closer than asked and get corner
// spurs, so the path holds more elements than the estimate counts; the
// generator's limit is the one that binds (96,661 elements at 270 levels,
// the worst case of the writer's load).
void BM_RectPocketSquareFullStep(benchmark::State& state) {
    Fixture fx;
    RPRec rec{};
    rec.Width = rec.Length = 1000;
    rec.Depth = 270;
    fillMill(rec.mfg, 100, 1, 0);
    runProgram(state, fx, kRectPocket, rec, nullptr, false);
}
BENCHMARK(BM_RectPocketSquareFullStep)->Unit(benchmark::kMillisecond);

void BM_RoundPocket(benchmark::State& state) {
    Fixture fx;
    OPRec rec{};
    rec.Radius = 500;
    rec.Depth = 340;
    fillMill(rec.mfg, 50, 1, 0.5);
    runProgram(state, fx, kRoundPocket, rec, nullptr, false);
}
BENCHMARK(BM_RoundPocket)->Unit(benchmark::kMillisecond);

// About 985 elements per level against 784 estimated: the generator's
// limit binds at 100 levels.
void BM_PolygonPocket(benchmark::State& state) {
    Fixture fx;
    PPRec rec{};
    rec.NSided = 8;
    rec.Radius = 500;
    rec.Rotate = 10;
    rec.Depth = 100;
    fillMill(rec.mfg, 50, 1, 0.5);
    runProgram(state, fx, kPolygonPocket, rec, nullptr, false);
}
BENCHMARK(BM_PolygonPocket)->Unit(benchmark::kMillisecond);

// Two raster points per line against one estimated: the generator's limit
// binds at 248 levels (99,945 elements).
void BM_FaceMilling(benchmark::State& state) {
    Fixture fx;
    FMRec rec{};
    rec.Width = rec.Length = 1000;
    rec.Depth = 248;
    rec.ToolNumber = 1;
    rec.UpZ = 5;
    rec.FaceMode = kBiDirX;
    rec.StepDepth = 1;
    rec.StepWid = 50;
    rec.Feedrate = 2000;
    runProgram(state, fx, kFaceMilling, rec, nullptr, false);
}
BENCHMARK(BM_FaceMilling)->Unit(benchmark::kMillisecond);

// 1000 x 500 rectangle: 10 x (2 x 500 / 5) = 2000 per level, 49 levels.
void BM_ContourPocket(benchmark::State& state) {
    Fixture fx;
    PntList& l = fx.side->list(kContourPocket, 1);
    const double pts[][2] = {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
        CntrPnt p;
        p.posX = pts[i][0];
        p.posY = pts[i][1];
        p.pntType = i == 0 ? kPntInit : kPntLine;
        l.push_back(p);
    }
    CPRec rec{};
    rec.Depth = 49;
    fillMill(rec.mfg, 50, 1, 0.5);
    runProgram(state, fx, kContourPocket, rec, &l, true);
}
BENCHMARK(BM_ContourPocket)->Unit(benchmark::kMillisecond);

} // namespace
