// Object previews: the scene each kind builds, and a golden image of every
// kind's preview in the isometric view. Set PRALVEX_UPDATE_GOLDEN=1 to write
// the images afresh (then look at them before checking them in).

#include <QDir>
#include <QtTest>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>

#include "model/workspace.h"
#include "path/textengrave.h"
#include "previewcases.h"
#include "simu/previews.h"
#include "simu/simulation.h"
#include <QElapsedTimer>
#include <QWidget>

using namespace pralvex;
using namespace pralvex::test;

namespace {

QString goldenDir() {
    // Not from __FILE__: a compiler cache may hand out a relative one.
    return QStringLiteral(PRALVEX_GUI_TEST_DIR "/golden");
}

// Pixels whose channels differ by more than `tol`.
int differing(const QImage& a, const QImage& b, int tol) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tol || std::abs(qGreen(p) - qGreen(q)) > tol ||
                std::abs(qBlue(p) - qBlue(q)) > tol)
                ++n;
        }
    return n;
}

int countColour(const QImage& img, QRgb c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xffffff) == (c & 0xffffff)) ++n;
    return n;
}

struct Fixture {
    Workspace ws;
    std::unique_ptr<SideData> side = std::make_unique<SideData>();
    InsSimu sim;

    Fixture() {
        clearWorkspace(ws);
        ws.toolRadii[0] = 3000; // tool 1: radius 3 mm
        ws.toolRadii[1] = 1000; // tool 2: radius 1 mm
        sim.setStock(kCuboid, 100, 80, 30, 0, 0, 0, 0);
    }
};

} // namespace

class TestPreviews : public QObject {
    Q_OBJECT

  private slots:
    void golden_data() {
        QTest::addColumn<int>("index");
        const auto cs = cases();
        for (int i = 0; i < int(cs.size()); ++i)
            QTest::newRow(cs[i].name) << i;
    }
    void golden() {
        QFETCH(int, index);
        const Case c = cases()[index];
        Fixture f;
        const auto rec = c.make(*f.side);
        drawPreview(f.sim, c.kind, rec.data(), f.ws, *f.side, 1);
        f.sim.setViewMode(kViewIso);
        const QImage img = f.sim.renderImage(240, 180).convertToFormat(QImage::Format_RGB32);
        const QString path = goldenDir() + "/" + c.name + ".png";
        if (qEnvironmentVariableIsSet("PRALVEX_UPDATE_GOLDEN")) {
            QDir().mkpath(goldenDir());
            QVERIFY(img.save(path));
        }
        QImage want(path);
        QVERIFY2(!want.isNull(), qPrintable("no golden image " + path));
        want = want.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(want.size(), img.size());
        // Labels are antialiased text: allow a few pixels and small shifts.
        const int diff = differing(img, want, 8);
        QVERIFY2(diff <= 40, qPrintable(QString("%1 pixels differ").arg(diff)));
        // Every preview shows the workpiece: its top, or the milled face.
        QVERIFY(countColour(img, simcolor::kTopBlue) + countColour(img, simcolor::kMarker) > 5000);
    }

    void roundPocketAboveTheTop() {
        Fixture f;
        auto r = zero<OPRec>();
        r.StartZ = 15, r.Radius = 10, r.Depth = 5; // floor at 10, top at 0
        drawPreview(f.sim, kRoundPocket, &r, f.ws, *f.side, 1);
        QVERIFY(!f.sim.lineLayer(0).empty());
        QVERIFY(f.sim.wallLayer(1).empty());
        QVERIFY(f.sim.wallLayer(3).empty());
        QVERIFY(!f.sim.wallLayer(2).empty()); // the workpiece is still drawn
        QCOMPARE(f.sim.fitW(), 20.0);
        QCOMPARE(f.sim.viewCenter().z, 12.5);
    }

    void pocketFloorDepths() {
        // Deeper than the workpiece: down to its bottom only.
        Fixture f;
        auto r = zero<OPRec>();
        r.Radius = 10, r.Depth = 50;
        drawPreview(f.sim, kRoundPocket, &r, f.ws, *f.side, 1);
        QVERIFY(!f.sim.wallLayer(1).empty());
        for (const WorldWall& w : f.sim.wallLayer(1))
            QCOMPARE(w.z, -30.0);
        for (const WorldWall& w : f.sim.wallLayer(3)) {
            QCOMPARE(w.z, 0.0);
            QCOMPARE(w.height, 30.0);
        }
        // A workpiece of no height: from StartZ down by Depth.
        f.sim.setStock(kCuboid, 100, 80, 0, 0, 0, 0, 0);
        r.StartZ = -2, r.Depth = 7;
        drawPreview(f.sim, kRoundPocket, &r, f.ws, *f.side, 1);
        QVERIFY(!f.sim.wallLayer(3).empty());
        for (const WorldWall& w : f.sim.wallLayer(3)) {
            QCOMPARE(w.z, -2.0);
            QCOMPARE(w.height, 7.0);
        }
    }

    void pocketReachingPastTheWorkpiece() {
        // A pocket hanging over the low-Y edge: the floor stays on the
        // workpiece and its side is lowered to the floor where it is cut.
        Fixture f;
        auto r = zero<RPRec>();
        r.CenterY = -40, r.Width = 20, r.Length = 20, r.Depth = 10;
        drawPreview(f.sim, kRectPocket, &r, f.ws, *f.side, 1);
        for (const WorldWall& w : f.sim.wallLayer(1)) {
            QVERIFY(w.y1 >= -40 - 1e-9 && w.y2 >= -40 - 1e-9);
        }
        bool lowered = false;
        for (const WorldWall& w : f.sim.wallLayer(0))
            if (w.z == -10.0 && w.height == 20.0 && w.y1 == -40.0 && w.x1 == -10.0 && w.x2 == 10.0)
                lowered = true;
        QVERIFY(lowered);
    }

    void pocketPastTheSideEdgeGolden() {
        // Rect Pocket 2 at X 45, 30 wide on the 100 mm block: it runs 10 mm
        // past the high-X side. That side is lowered to the floor over the
        // pocket's width; no hole opens in it and the floor is whole.
        Fixture f;
        auto r = zero<RPRec>();
        r.CenterX = 45, r.Width = 30, r.Length = 40, r.Depth = 10;
        drawPreview(f.sim, kRectPocket, &r, f.ws, *f.side, 2);
        f.sim.setViewMode(kViewIso);
        const QImage img = f.sim.renderImage(240, 180).convertToFormat(QImage::Format_RGB32);
        const QString path = goldenDir() + "/rect_pocket_past_edge.png";
        if (qEnvironmentVariableIsSet("PRALVEX_UPDATE_GOLDEN")) QVERIFY(img.save(path));
        QImage want(path);
        QVERIFY2(!want.isNull(), qPrintable("no golden image " + path));
        QVERIFY2(differing(img, want.convertToFormat(QImage::Format_RGB32), 8) <= 40,
                 "the picture differs from its golden image");
    }

    void viewExtents() {
        Fixture f;
        auto l = zero<LDrRec>();
        l.Count = 1, l.Depth = 8, l.ToolNumber = 1, l.OriginX = 5;
        drawPreview(f.sim, kLineDrilling, &l, f.ws, *f.side, 1);
        QCOMPARE(f.sim.fitW(), 6.0);
        QCOMPARE(f.sim.fitH(), 8.0);
        QCOMPARE(f.sim.viewCenter().x, 5.0);

        auto p = zero<PPRec>();
        p.NSided = 7, p.Circle = 0, p.Radius = 10, p.Depth = 5;
        drawPreview(f.sim, kPolygonPocket, &p, f.ws, *f.side, 1);
        QVERIFY(std::fabs(f.sim.fitW() - 2 * 10 / std::cos(std::numbers::pi / 7)) < 1e-9);
        QVERIFY(std::fabs(f.sim.fitW() - 22.19) < 0.01);

        auto row = zero<LDrRec>();
        row.Count = 4, row.DeltaX = 10, row.DeltaY = -2, row.Depth = 6, row.StartZ = 1,
        row.ToolNumber = 1;
        drawPreview(f.sim, kLineTapping, &row, f.ws, *f.side, 1);
        QCOMPARE(f.sim.fitW(), 30.0);
        QCOMPARE(f.sim.fitH(), -6.0);
        QCOMPARE(f.sim.viewCenter().x, 15.0);
        QCOMPARE(f.sim.viewCenter().z, -2.0);
    }

    void overlappingHolesMerge() {
        Fixture f;
        f.side->list(kIrregularDrilling, 1) = {cntrPnt(0, 0, kPntInit), cntrPnt(4, 0)};
        auto r = zero<IDrRec>();
        r.Depth = 5, r.ToolNumber = 1;
        drawPreview(f.sim, kIrregularDrilling, &r, f.ws, *f.side, 1);
        const auto& walls = f.sim.wallLayer(5);
        QCOMPARE(int(walls.size()), 120);
        int inner = 0;
        for (const WorldWall& w : walls)
            if (w.side == -1) ++inner;
        // Each circle's arc inside the other: 2·acos(4/6) ≈ 96° of 6-degree walls.
        QVERIFY2(inner >= 30 && inner <= 34, qPrintable(QString::number(inner)));
        // Apart, no wall is hidden.
        f.side->list(kIrregularDrilling, 1) = {cntrPnt(0, 0, kPntInit), cntrPnt(7, 0)};
        drawPreview(f.sim, kIrregularDrilling, &r, f.ws, *f.side, 1);
        for (const WorldWall& w : f.sim.wallLayer(5))
            QVERIFY(w.side != -1);
    }

    void textEngravingDrawsTheCutStrokes() {
        Fixture f;
        f.side->text(1) = "AB";
        auto r = zero<SCRec>();
        r.CenterX = 3, r.FntHeight = 10, r.Depth = 1, r.Rotate = 30, r.ToolNumber = 2;
        drawPreview(f.sim, kTextEngraving, &r, f.ws, *f.side, 1);
        // Every placed stroke point has a vertical wireframe line.
        const auto glyphs = placeTextGlyphs(r, "AB");
        QVERIFY(!glyphs.empty());
        for (const PntList& g : glyphs)
            for (const CntrPnt& p : g) {
                bool found = false;
                for (const WorldSeg& s : f.sim.lineLayer(0))
                    if (std::fabs(s.a.x - p.posX) < 1e-9 && std::fabs(s.a.y - p.posY) < 1e-9 &&
                        std::fabs(s.b.x - p.posX) < 1e-9 && s.a.z == 0 && s.b.z == -1)
                        found = true;
                QVERIFY(found);
            }
        QVERIFY(!f.sim.wallLayer(6).empty());
        QCOMPARE(f.sim.passCount(), 1);
    }

    void simulationInHost() {
        Fixture f;
        f.ws.mtrl.Shape = kCuboid;
        f.ws.mtrl.Width = 60, f.ws.mtrl.Length = 40, f.ws.mtrl.Height = 10;
        auto& r = f.ws.rec<kRoundPocket>(2);
        r.Radius = 8, r.Depth = 4, r.mfg.ToolNumber = 1;
        QWidget host;
        QVERIFY(showSimulation(nullptr, kRoundPocket, 2, f.ws, *f.side) == nullptr);
        QVERIFY(showSimulation(&host, kRoundPocket, 9, f.ws, *f.side) == nullptr);
        InsSimu* view = showSimulation(&host, kRoundPocket, 2, f.ws, *f.side);
        QVERIFY(view != nullptr);
        QCOMPARE(view->stock().Width, 60.0);
        QVERIFY(!view->wallLayer(3).empty());
        QCOMPARE(view->fitW(), 16.0);
        // A second "Shape" reuses the view and rebuilds its scene.
        r.Radius = 5;
        QCOMPARE(showSimulation(&host, kRoundPocket, 2, f.ws, *f.side), view);
        QCOMPARE(host.findChildren<InsSimu*>().size(), 1);
        QCOMPARE(view->fitW(), 10.0);
    }

    // One paint of busy scenes in the isometric view at 982 × 600 (the
    // target is under 10 ms in an optimised build; this build may carry
    // sanitizers, so the time is reported, not asserted).
    void busyScenePaint_data() {
        QTest::addColumn<int>("which");
        QTest::newRow("40-character text") << 0;
        QTest::newRow("500-hole matrix") << 1;
    }
    void busyScenePaint() {
        QFETCH(int, which);
        Fixture f;
        f.sim.setStock(kCuboid, 300, 200, 30, 0, 0, 0, 0);
        if (which == 0) {
            f.side->text(1) = "PRALVEX ENGRAVING TEST 0123456789 ABCDEF";
            auto r = zero<SCRec>();
            r.FntHeight = 6, r.Depth = 1, r.Alignment = 3, r.ToolNumber = 2;
            drawPreview(f.sim, kTextEngraving, &r, f.ws, *f.side, 1);
        } else {
            auto r = zero<MDrRec>();
            r.OriginX = -120, r.OriginY = -90, r.DeltaX = 10, r.DeltaY = 9, r.CountX = 25,
            r.CountY = 20;
            r.Depth = 10, r.ToolNumber = 1;
            drawPreview(f.sim, kMatrixDrilling, &r, f.ws, *f.side, 1);
        }
        f.sim.setViewMode(kViewIso);
        QImage img;
        QElapsedTimer t;
        t.start();
        QBENCHMARK {
            img = f.sim.renderImage(982, 600);
        }
        qInfo("paint of %d walls: %lld ms (last run)",
              int(f.sim.wallLayer(5).size() + f.sim.wallLayer(6).size()),
              static_cast<long long>(t.elapsed()));
        // The strokes or holes cover a good part of the top.
        int cut = 0;
        for (int y = 14; y < 562; ++y)
            for (int x = 14; x < 968; ++x)
                if (qRed(img.pixel(x, y)) == 255) ++cut;
        QVERIFY2(cut > 5000, qPrintable(QString::number(cut)));
    }

    void materialPreview() {
        Fixture f;
        auto m = zero<MtrlRec>();
        m.Shape = kCuboid, m.Width = 100, m.Length = 60, m.Height = 20, m.OffsetX = 5,
        m.OffsetZ = 2;
        drawPreview(f.sim, kMaterial, &m, f.ws, *f.side, 1);
        QCOMPARE(f.sim.viewMode(), kViewIso);
        QVERIFY(f.sim.modeLocked());
        QCOMPARE(f.sim.passCount(), 0);
        QCOMPARE(f.sim.viewCenter().x, -5.0);
        QCOMPARE(f.sim.viewCenter().z, -12.0);
        const double e = 2 * std::sqrt(2 * 20.0 * 20.0);
        QVERIFY(std::fabs(f.sim.fitW() - std::sqrt(2 * 80.0 * 80.0)) < 1e-9);
        QVERIFY(std::fabs(f.sim.fitH() - (e / std::sqrt(3.0) + 20)) < 1e-9);
        QCOMPARE(f.sim.lineLayer(1).size(), std::size_t(12));
    }
};

QTEST_MAIN(TestPreviews)
#include "tst_previews.moc"
