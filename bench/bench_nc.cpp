// NC output speed. Formatting a long path is compared with a bare loop that
// only converts the same numbers with std::to_chars into one buffer: the
// writer should stay within a factor of two of it. Whole programs of a
// 500-hole matrix and a 40-character text should take well under a
// millisecond each.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "model/sanitize.h"
#include "nc/ncwriter.h"
#include "nc/program.h"
#include "path/frame.h"

namespace pralvex {
namespace {

// 100,000 elements the way milling paths look: levels of line and arc cuts
// with a rapid, a plunge and an occasional whole circle.
const Path& longPath() {
    static const Path path = [] {
        Path p;
        p.reserve(100000);
        double x = 0, y = 0;
        for (std::size_t i = 0; p.size() < 100000; ++i) {
            if (i % 500 == 0) {
                p.push_back(rapidZ(5));
                p.push_back(rapidXY(x, y));
                p.push_back(plunge(-0.5 * static_cast<double>(i / 500 % 20 + 1), 300));
                continue;
            }
            CntrPnt c;
            x = 120.0 * std::sin(0.001 * static_cast<double>(i)) +
                0.37 * static_cast<double>(i % 7);
            y = -80.0 * std::cos(0.0013 * static_cast<double>(i)) -
                0.11 * static_cast<double>(i % 5);
            c.posX = x;
            c.posY = y;
            c.pntType = i % 3 == 0 ? kPntCCW : kPntLine;
            c.radius = c.pntType == kPntLine ? 0.0 : 50.0 + static_cast<double>(i % 11);
            p.push_back(cut(c, i % 1000 < 900 ? 1200 : 600));
        }
        return p;
    }();
    return path;
}

void BM_FormatPath100k(benchmark::State& state) {
    const Path& path = longPath();
    NcText out;
    for (auto _ : state) {
        out.clear();
        appendNcBlocks(path, false, out);
        benchmark::DoNotOptimize(out.text.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(path.size()));
    state.counters["bytes_out"] = static_cast<double>(out.text.size());
}
BENCHMARK(BM_FormatPath100k)->Unit(benchmark::kMillisecond);

// The same, returned as one std::string per line (the list form callers get).
void BM_FormatPath100kLines(benchmark::State& state) {
    const Path& path = longPath();
    for (auto _ : state) {
        auto lines = formatNcBlocks(path, false);
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(path.size()));
}
BENCHMARK(BM_FormatPath100kLines)->Unit(benchmark::kMillisecond);

// The floor: only the numbers the writer prints for the same path (X, Y and
// R of cuts, Z of Z moves, the feed), converted with std::to_chars into one
// buffer, without words, modal logic or line bookkeeping.
void BM_BareToChars100k(benchmark::State& state) {
    const Path& path = longPath();
    std::string buf(path.size() * 48, '\0');
    for (auto _ : state) {
        char* p = buf.data();
        char* end = buf.data() + buf.size();
        for (const PathElem& e : path) {
            if (e.words & kWordXY) {
                p = std::to_chars(p, end, e.pnt.posX, std::chars_format::fixed, 3).ptr;
                p = std::to_chars(p, end, e.pnt.posY, std::chars_format::fixed, 3).ptr;
                if (e.pnt.pntType >= kPntCW)
                    p = std::to_chars(p, end, e.pnt.radius, std::chars_format::fixed, 3).ptr;
            }
            if (e.words & kWordZ) p = std::to_chars(p, end, e.z, std::chars_format::fixed, 3).ptr;
            if (!e.rapid) p = std::to_chars(p, end, e.feed).ptr;
        }
        benchmark::DoNotOptimize(p);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(path.size()));
}
BENCHMARK(BM_BareToChars100k)->Unit(benchmark::kMillisecond);

struct Model {
    std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
    std::unique_ptr<SideData> sd = std::make_unique<SideData>();
    Model() { clearWorkspace(*ws); }
};

void BM_MatrixProgram500Holes(benchmark::State& state) {
    Model m;
    MDrRec& r = m.ws->rec<kMatrixDrilling>(1);
    r.CountX = 25;
    r.CountY = 20;
    r.DeltaX = 4;
    r.DeltaY = 5;
    r.Rotate = 15;
    r.OriginX = 10;
    r.Depth = 8;
    r.UpZ = 3;
    r.HoleMode = kHolePeck;
    r.StepDepth = 2;
    sanitize(r, *m.ws, kMatrixDrilling);
    std::size_t items = 0;
    for (auto _ : state) {
        auto prog = buildObjectProgram(kMatrixDrilling, 1, *m.ws, *m.sd, false);
        items = prog.size();
        benchmark::DoNotOptimize(prog.data());
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_MatrixProgram500Holes)->Unit(benchmark::kMicrosecond);

void BM_TextProgram40Chars(benchmark::State& state) {
    Model m;
    SCRec& r = m.ws->rec<kTextEngraving>(1);
    r.FntHeight = 10;
    r.Depth = 0.3;
    r.UpZ = 2;
    r.Rotate = 30;
    r.Alignment = kCenter;
    sanitize(r, *m.ws);
    m.sd->text(1) = "PRALVEX Station 2026: Engraving test #42"; // 40 characters
    std::size_t items = 0;
    for (auto _ : state) {
        auto prog = buildObjectProgram(kTextEngraving, 1, *m.ws, *m.sd, false);
        items = prog.size();
        benchmark::DoNotOptimize(prog.data());
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_TextProgram40Chars)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pralvex
