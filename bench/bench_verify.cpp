// Verification of a program, as pralvex-cnc --verify runs it after the
// export: the program text read, every move swept into the height field of
// the workpiece at the finest cell the memory cap allows, each object
// compared with its intended part, the time estimated. Rows: the preview
// examples of every kind (ordinary jobs on a 100 x 80 block), the largest
// admitted Rect Pocket (4000.99 square on a 4100 mm block: the field is at
// its cell cap) and a matrix of 500 holes. Counters: moves, cells, and the
// process's peak resident memory.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/sanitize.h"
#include "model/workspace.h"
#include "nc/export.h"
#include "nc/program.h"
#include "path/generators.h"
#include "tests/gui/previewcases.h"
#include "verify/verify.h"

namespace {

using namespace pralvex;

struct Job {
    std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
    std::unique_ptr<SideData> side = std::make_unique<SideData>();
    std::string text; // the program file
    InsKind kind = 0;

    Job() { clearWorkspace(*ws); }
    void block(double w, double l, double h) {
        ws->mtrl.Shape = kCuboid;
        ws->mtrl.Width = w;
        ws->mtrl.Length = l;
        ws->mtrl.Height = h;
    }
    bool exportIt(InsKind k) {
        kind = k;
        storeRecord(*ws, k, 1);
        const ObjectExport ex = exportObject(k, 1, *ws, *side);
        if (!ex.mayWrite()) return false;
        text = cncFileText(ex.items);
        return true;
    }
};

double peakMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void run(benchmark::State& state, const Job& job) {
    const bool inch = job.ws->isInch();
    const verify::VerifyTolerances tol = verify::VerifyTolerances::forUnit(inch);
    const verify::MachineRates rates = verify::MachineRates::defaults(inch);
    std::size_t moves = 0;
    bool clean = true;
    for (auto _ : state) {
        const verify::ReadResult rr = verify::readProgram(job.text, {inch, 100});
        if (!rr.ok()) {
            state.SkipWithError(("unreadable: " + rr.error->message).c_str());
            return;
        }
        const verify::ScheduleReport rep = verify::verifyProgram(
            rr.program, *job.ws, *job.side, tol, rates, verify::ObjectRef{job.kind, 1});
        moves = rr.program.moves.size();
        clean = !rep.faulty(tol);
        benchmark::DoNotOptimize(rep.totalTime);
    }
    const verify::HeightField f(verify::stockOf(job.ws->mtrl), inch);
    state.counters["moves"] = static_cast<double>(moves);
    state.counters["cells"] = static_cast<double>(f.nx()) * f.ny();
    state.counters["cell_mm"] = f.cell();
    state.counters["clean"] = clean ? 1 : 0;
    state.counters["peak_MB"] = peakMb();
}

void BM_VerifyExample(benchmark::State& state) {
    const auto cases = test::cases();
    const auto& c = cases[static_cast<std::size_t>(state.range(0))];
    Job job;
    job.block(100, 80, 30);
    job.ws->toolRadii[0] = 3000;
    job.ws->toolRadii[1] = 1000;
    const auto b = c.make(*job.side);
    std::memcpy(job.ws->record(c.kind, 1), b.data(), b.size());
    if (!job.exportIt(c.kind)) {
        state.SkipWithError("not exported");
        return;
    }
    state.SetLabel(c.name);
    run(state, job);
}
BENCHMARK(BM_VerifyExample)
    ->DenseRange(0, 24)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// 4000.99 square at full step with tool radius 5, the deepest whose path
// stays under the element limit (as the export benchmark's row).
void BM_VerifyLargestRectPocket(benchmark::State& state) {
    Job job;
    job.block(4100, 4100, 200);
    job.ws->toolRadii[0] = 5000;
    RPRec& p = job.ws->rec<kRectPocket>(1);
    p.Width = p.Length = 4000.99;
    p.Depth = 100;
    p.mfg.ToolNumber = 1;
    p.mfg.SpindleRPM = 8000;
    p.mfg.UpZ = 5;
    p.mfg.StepDepth = 1;
    p.mfg.StepWid = 100;
    p.mfg.Feedrate = 1200;
    p.mfg.ZDirFeed = 300;
    for (;;) {
        storeRecord(*job.ws, kRectPocket, 1);
        PathJob pj = makeObjectJob(kRectPocket, 1, *job.ws, *job.side);
        try {
            generatePath(pj, *job.ws, false);
            break;
        } catch (const PathLimitExceeded&) {
        }
        if (p.Depth <= 1) break;
        p.Depth -= 1;
    }
    if (!job.exportIt(kRectPocket)) {
        state.SkipWithError("not exported");
        return;
    }
    state.SetLabel("depth " + std::to_string(static_cast<int>(p.Depth)));
    run(state, job);
}
BENCHMARK(BM_VerifyLargestRectPocket)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime();

// The hole limit: 500 holes, 20 x 25 at 10 mm, on a 220 x 270 block.
void BM_VerifyMatrix500(benchmark::State& state) {
    Job job;
    job.block(220, 270, 20);
    job.ws->mtrl.OffsetX = -95;
    job.ws->mtrl.OffsetY = -120;
    job.ws->toolRadii[0] = 2500;
    MDrRec& p = job.ws->rec<kMatrixDrilling>(1);
    p.DeltaX = p.DeltaY = 10;
    p.CountX = 20;
    p.CountY = 25;
    p.Depth = 5;
    p.UpZ = 2;
    p.ToolNumber = 1;
    p.SpindleRPM = 1500;
    p.ZDirFeed = 100;
    if (!job.exportIt(kMatrixDrilling)) {
        state.SkipWithError("not exported");
        return;
    }
    run(state, job);
}
BENCHMARK(BM_VerifyMatrix500)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace
