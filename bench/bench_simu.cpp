// One paint of the simulation view's isometric view of a busy scene at
// 982 × 600: a 500-hole matrix and a 40-character text engraved on a cuboid.
// A paint must stay under 10 ms. A wheel step only re-projects and repaints
// the retained scene: the zoom benchmark checks that no layer of the scene
// was reallocated or resized across its steps.
// Counters: walls and line segments of the scene.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QWheelEvent>
#include <array>
#include <cstring>
#include <memory>

#include "model/records.h"
#include "model/workspace.h"
#include "simu/inssimu.h"
#include "simu/previews.h"

namespace {

using namespace pralvex;

constexpr int kW = 982, kH = 600;

template <class R> R zero() {
    R r;
    std::memset(&r, 0, sizeof(R));
    return r;
}

enum class Busy { Matrix, Text };

// The view with the scene of a 300 × 200 × 30 cuboid carrying either 25 × 20
// holes of radius 3 or a 40-character text of 6 mm engraved with a 1 mm
// radius tool; isometric view, zoom step chosen by the first paint.
struct Scene {
    std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
    std::unique_ptr<SideData> side = std::make_unique<SideData>();
    InsSimu sim;

    explicit Scene(Busy which) {
        clearWorkspace(*ws);
        ws->toolRadii[0] = 3000; // tool 1: radius 3 mm
        ws->toolRadii[1] = 1000; // tool 2: radius 1 mm
        sim.setStock(kCuboid, 300, 200, 30, 0, 0, 0, 0);
        build(which);
        sim.setViewMode(kViewIso);
        sim.renderImage(kW, kH); // settles the fit
    }

    void build(Busy which) {
        if (which == Busy::Text) {
            side->text(1) = "PRALVEX ENGRAVING TEST 0123456789 ABCDEF";
            auto r = zero<SCRec>();
            r.FntHeight = 6, r.Depth = 1, r.Alignment = 3, r.ToolNumber = 2;
            drawPreview(sim, kTextEngraving, &r, *ws, *side, 1);
        } else {
            auto r = zero<MDrRec>();
            r.OriginX = -120, r.OriginY = -90, r.DeltaX = 10, r.DeltaY = 9;
            r.CountX = 25, r.CountY = 20;
            r.Depth = 10, r.ToolNumber = 1;
            drawPreview(sim, kMatrixDrilling, &r, *ws, *side, 1);
        }
    }

    void count(benchmark::State& state) const {
        std::size_t walls = 0, segs = 0;
        for (int n = 0; n < kSimLayers; ++n) {
            walls += sim.wallLayer(n).size();
            segs += sim.lineLayer(n).size();
        }
        state.counters["walls"] = double(walls);
        state.counters["segments"] = double(segs);
    }

    // Storage and size of every layer: equal before and after when the
    // scene was left alone.
    struct Footprint {
        std::array<const void*, 2 * kSimLayers> data{};
        std::array<std::size_t, 2 * kSimLayers> size{};
        bool operator==(const Footprint&) const = default;
    };
    Footprint footprint() const {
        Footprint f;
        for (int n = 0; n < kSimLayers; ++n) {
            f.data[n] = sim.lineLayer(n).data();
            f.size[n] = sim.lineLayer(n).size();
            f.data[kSimLayers + n] = sim.wallLayer(n).data();
            f.size[kSimLayers + n] = sim.wallLayer(n).size();
        }
        return f;
    }
};

void paint(benchmark::State& state, Busy which) {
    Scene s(which);
    for (auto _ : state) {
        QImage img = s.sim.renderImage(kW, kH);
        benchmark::DoNotOptimize(img.constBits());
    }
    s.count(state);
}

void BM_PaintMatrix500(benchmark::State& state) {
    paint(state, Busy::Matrix);
}
void BM_PaintText40(benchmark::State& state) {
    paint(state, Busy::Text);
}

// A wheel step through the widget's own handler, then the paint it asks for.
// Steps alternate towards and away from the user, so the zoom stays within
// one step of the fitted one.
void zoom(benchmark::State& state, Busy which) {
    Scene s(which);
    const Scene::Footprint before = s.footprint();
    const int fitted = s.sim.zoomStep();
    bool in = true;
    for (auto _ : state) {
        const QPoint at(kW / 2, kH / 2);
        QWheelEvent e(at, at, QPoint(), QPoint(0, in ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&s.sim, &e);
        in = !in;
        QImage img = s.sim.renderImage(kW, kH);
        benchmark::DoNotOptimize(img.constBits());
    }
    if (!(s.footprint() == before))
        state.SkipWithError("the scene was rebuilt by a wheel step");
    else if (s.sim.zoomStep() != fitted && s.sim.zoomStep() != fitted - 1)
        state.SkipWithError("the wheel did not step the zoom");
    s.count(state);
}

void BM_WheelZoomMatrix500(benchmark::State& state) {
    zoom(state, Busy::Matrix);
}
void BM_WheelZoomText40(benchmark::State& state) {
    zoom(state, Busy::Text);
}

// For comparison: what a wheel step would cost if it rebuilt the scene from
// the record before painting.
void BM_RebuildAndPaintMatrix500(benchmark::State& state) {
    Scene s(Busy::Matrix);
    for (auto _ : state) {
        s.build(Busy::Matrix);
        s.sim.setViewMode(kViewIso);
        QImage img = s.sim.renderImage(kW, kH);
        benchmark::DoNotOptimize(img.constBits());
    }
    s.count(state);
}

BENCHMARK(BM_PaintMatrix500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintText40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WheelZoomMatrix500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WheelZoomText40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildAndPaintMatrix500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The view draws its labels with the toolkit's text engine, which needs
    // an application; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
