// Object previews: the scene each kind builds, and a golden image of every
// kind's preview in the isometric view. Set PRALVEX_UPDATE_GOLDEN=1 to write
// the images afresh (then look at them before checking them in).

#include <QDir>
#include <QFileInfo>
#include <QtTest>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include "model/workspace.h"
#include "path/textengrave.h"
#include "simu/previews.h"
#include "simu/simulation.h"
#include <QElapsedTimer>
#include <QWidget>

using namespace pralvex;

namespace {

CntrPnt pt(double x, double y, int type = kPntLine, double radius = 0) {
    CntrPnt p;
    p.posX = x;
    p.posY = y;
    p.pntType = type;
    p.radius = radius;
    return p;
}

QString goldenDir() { return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/golden"; }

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
        ws.toolRadii[0] = 3000;  // tool 1: radius 3 mm
        ws.toolRadii[1] = 1000;  // tool 2: radius 1 mm
        sim.setStock(kCuboid, 100, 80, 30, 0, 0, 0, 0);
    }
};

template <class R>
std::vector<unsigned char> bytes(const R& r) {
    std::vector<unsigned char> b(sizeof(R));
    std::memcpy(b.data(), &r, sizeof(R));
    return b;
}

template <class R>
R zero() {
    R r;
    std::memset(&r, 0, sizeof(R));
    return r;
}

struct Case {
    const char* name;
    InsKind kind;
    std::function<std::vector<unsigned char>(SideData&)> make;
};

std::vector<Case> cases() {
    std::vector<Case> c;
    c.push_back({"face_milling", kFaceMilling, [](SideData&) {
        auto r = zero<FMRec>();
        r.Width = 100, r.Length = 80, r.Depth = 2, r.ToolNumber = 1, r.StepWid = 70;
        return bytes(r);
    }});
    c.push_back({"rect_pocket", kRectPocket, [](SideData&) {
        auto r = zero<RPRec>();
        r.CenterX = 10, r.CenterY = 5, r.Width = 50, r.Length = 30, r.Depth = 10, r.Fillet = 5, r.Rotate = 15;
        r.mfg.ToolNumber = 1;
        return bytes(r);
    }});
    c.push_back({"round_pocket", kRoundPocket, [](SideData&) {
        auto r = zero<OPRec>();
        r.CenterX = -10, r.CenterY = 5, r.Radius = 20, r.Depth = 12, r.mfg.ToolNumber = 1;
        return bytes(r);
    }});
    c.push_back({"polygon_pocket", kPolygonPocket, [](SideData&) {
        auto r = zero<PPRec>();
        r.NSided = 6, r.Circle = 1, r.Radius = 25, r.Depth = 8, r.Rotate = 10, r.mfg.ToolNumber = 1;
        return bytes(r);
    }});
    c.push_back({"contour_pocket", kContourPocket, [](SideData& s) {
        s.list(kContourPocket, 1) = {pt(-30, -20, kPntInit), pt(30, -20), pt(30, 10),
                                     pt(-30, 10, kPntCCW, 30), pt(-30, -20)};
        auto r = zero<CPRec>();
        r.Depth = 10, r.mfg.ToolNumber = 1;
        return bytes(r);
    }});
    c.push_back({"rect_island", kRectIsland, [](SideData&) {
        auto r = zero<RDRec>();
        r.InWidth = 30, r.InLength = 20, r.OutWidth = 70, r.OutLength = 50, r.Depth = 10, r.Fillet = 3;
        r.mfg.ToolNumber = 1;
        return bytes(r);
    }});
    c.push_back({"round_island", kRoundIsland, [](SideData&) {
        auto r = zero<ODRec>();
        r.InRadius = 10, r.OutRadius = 30, r.Depth = 10, r.mfg.ToolNumber = 1;
        return bytes(r);
    }});
    c.push_back({"polygon_island", kPolygonIsland, [](SideData&) {
        auto r = zero<PDRec>();
        r.NSided = 5, r.Circle = 1, r.Radius = 15, r.OutWidth = 70, r.OutLength = 50, r.Depth = 10;
        r.mfg.ToolNumber = 1;
        return bytes(r);
    }});
    c.push_back({"contour_island", kContourIsland, [](SideData& s) {
        s.list(kContourIsland, 1) = {pt(-35, -25, kPntInit), pt(35, -25), pt(35, 25), pt(-35, 25), pt(-35, -25)};
        s.inner(1) = {pt(-10, -10, kPntInit), pt(15, -5), pt(0, 12), pt(-10, -10)};
        auto r = zero<CDRec>();
        r.Depth = 10, r.mfg.ToolNumber = 1;
        return bytes(r);
    }});
    c.push_back({"line_drilling", kLineDrilling, [](SideData&) {
        auto r = zero<LDrRec>();
        r.OriginX = -30, r.Depth = 15, r.DeltaX = 15, r.DeltaY = 5, r.Count = 5, r.ToolNumber = 1;
        return bytes(r);
    }});
    c.push_back({"arc_drilling", kArcDrilling, [](SideData&) {
        auto r = zero<ADrRec>();
        r.Radius = 30, r.DeltaAng = 45, r.Count = 6, r.Depth = 15, r.ToolNumber = 1;
        return bytes(r);
    }});
    c.push_back({"matrix_drilling", kMatrixDrilling, [](SideData&) {
        auto r = zero<MDrRec>();
        r.OriginX = -30, r.OriginY = -20, r.DeltaX = 15, r.DeltaY = 13, r.CountX = 5, r.CountY = 4;
        r.Depth = 10, r.ToolNumber = 1;
        return bytes(r);
    }});
    c.push_back({"circular_drilling", kCircularDrilling, [](SideData&) {
        auto r = zero<CDrRec>();
        r.StartR = 10, r.DeltaR = 12, r.Count = 3, r.NParts = 6, r.Depth = 10, r.ToolNumber = 1;
        return bytes(r);
    }});
    c.push_back({"irregular_drilling", kIrregularDrilling, [](SideData& s) {
        // The first two holes overlap and make one opening.
        s.list(kIrregularDrilling, 1) = {pt(-20, -10, kPntInit), pt(-16, -8), pt(20, 15)};
        auto r = zero<IDrRec>();
        r.Depth = 12, r.ToolNumber = 1;
        return bytes(r);
    }});
    c.push_back({"matrix_tapping", kMatrixTapping, [](SideData&) {
        auto r = zero<MTpRec>();
        r.OriginX = -20, r.OriginY = -10, r.DeltaX = 20, r.DeltaY = 20, r.CountX = 3, r.CountY = 2;
        r.Rotate = 20, r.Depth = 10, r.ToolNumber = 1, r.Pitch = 1;
        return bytes(r);
    }});
    c.push_back({"line_tapping", kLineTapping, [](SideData&) {
        auto r = zero<LTpRec>();
        r.OriginX = -25, r.OriginY = -10, r.Depth = 12, r.DeltaX = 12, r.DeltaY = 6, r.Count = 4;
        r.ToolNumber = 1, r.Pitch = 1.25;
        return bytes(r);
    }});
    c.push_back({"arc_tapping", kArcTapping, [](SideData&) {
        auto r = zero<ATpRec>();
        r.Radius = 25, r.StartAng = 30, r.DeltaAng = 60, r.Count = 4, r.Depth = 12;
        r.ToolNumber = 1, r.Pitch = 1;
        return bytes(r);
    }});
    c.push_back({"circular_tapping", kCircularTapping, [](SideData&) {
        auto r = zero<CTpRec>();
        r.StartR = 12, r.DeltaR = 14, r.Count = 2, r.NParts = 5, r.Rotate = 18, r.Depth = 10;
        r.ToolNumber = 1, r.Pitch = 1;
        return bytes(r);
    }});
    c.push_back({"irregular_tapping", kIrregularTapping, [](SideData& s) {
        s.list(kIrregularTapping, 1) = {pt(-25, -15, kPntInit), pt(0, 10), pt(25, -5), pt(10, -20)};
        auto r = zero<ITpRec>();
        r.Depth = 10, r.ToolNumber = 1, r.Pitch = 1.5;
        return bytes(r);
    }});
    c.push_back({"rect_side", kRectSide, [](SideData&) {
        auto r = zero<RSRec>();
        r.Width = 40, r.Length = 30, r.Depth = 10, r.Chamfer = 4, r.mfg.ToolNumber = 1, r.mfg.RemovalW = 5;
        return bytes(r);
    }});
    c.push_back({"round_side", kRoundSide, [](SideData&) {
        auto r = zero<OSRec>();
        r.Radius = 25, r.Depth = 10, r.mfg.ToolNumber = 1, r.mfg.SideMode = 1, r.mfg.RemovalW = 4;
        return bytes(r);
    }});
    c.push_back({"polygon_side", kPolygonSide, [](SideData&) {
        auto r = zero<PSRec>();
        r.NSided = 6, r.Radius = 15, r.Depth = 10, r.mfg.ToolNumber = 1, r.mfg.RemovalW = 5;
        return bytes(r);
    }});
    c.push_back({"contour_side", kContourSide, [](SideData& s) {
        s.list(kContourSide, 1) = {pt(-20, -15, kPntInit), pt(20, -15), pt(20, 15, kPntCCW, 15),
                                   pt(-20, 15), pt(-20, -15)};
        auto r = zero<CSRec>();
        r.Depth = 10, r.mfg.ToolNumber = 1, r.mfg.RemovalW = 4;
        return bytes(r);
    }});
    c.push_back({"contour_engraving", kContourEngraving, [](SideData& s) {
        s.list(kContourEngraving, 1) = {pt(-30, -20, kPntInit), pt(0, 20), pt(30, -20, kPntCW, 40)};
        auto r = zero<CCRec>();
        r.Depth = 2, r.ToolNumber = 2;
        return bytes(r);
    }});
    c.push_back({"text_engraving", kTextEngraving, [](SideData& s) {
        s.text(1) = "PRALVEX 25";
        auto r = zero<SCRec>();
        r.FntHeight = 12, r.Depth = 1, r.Alignment = 3, r.ToolNumber = 2;
        return bytes(r);
    }});
    return c;
}

}  // namespace

class TestPreviews : public QObject {
    Q_OBJECT

private slots:
    void golden_data() {
        QTest::addColumn<int>("index");
        const auto cs = cases();
        for (int i = 0; i < int(cs.size()); ++i) QTest::newRow(cs[i].name) << i;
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
        r.StartZ = 15, r.Radius = 10, r.Depth = 5;  // floor at 10, top at 0
        drawPreview(f.sim, kRoundPocket, &r, f.ws, *f.side, 1);
        QVERIFY(!f.sim.lineLayer(0).empty());
        QVERIFY(f.sim.wallLayer(1).empty());
        QVERIFY(f.sim.wallLayer(3).empty());
        QVERIFY(!f.sim.wallLayer(2).empty());  // the workpiece is still drawn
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
        for (const WorldWall& w : f.sim.wallLayer(1)) QCOMPARE(w.z, -30.0);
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
        QVERIFY(std::fabs(f.sim.fitW() - 2 * 10 / std::cos(M_PI / 7)) < 1e-9);
        QVERIFY(std::fabs(f.sim.fitW() - 22.19) < 0.01);

        auto row = zero<LDrRec>();
        row.Count = 4, row.DeltaX = 10, row.DeltaY = -2, row.Depth = 6, row.StartZ = 1, row.ToolNumber = 1;
        drawPreview(f.sim, kLineTapping, &row, f.ws, *f.side, 1);
        QCOMPARE(f.sim.fitW(), 30.0);
        QCOMPARE(f.sim.fitH(), -6.0);
        QCOMPARE(f.sim.viewCenter().x, 15.0);
        QCOMPARE(f.sim.viewCenter().z, -2.0);
    }

    void overlappingHolesMerge() {
        Fixture f;
        f.side->list(kIrregularDrilling, 1) = {pt(0, 0, kPntInit), pt(4, 0)};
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
        f.side->list(kIrregularDrilling, 1) = {pt(0, 0, kPntInit), pt(7, 0)};
        drawPreview(f.sim, kIrregularDrilling, &r, f.ws, *f.side, 1);
        for (const WorldWall& w : f.sim.wallLayer(5)) QVERIFY(w.side != -1);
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
            r.OriginX = -120, r.OriginY = -90, r.DeltaX = 10, r.DeltaY = 9, r.CountX = 25, r.CountY = 20;
            r.Depth = 10, r.ToolNumber = 1;
            drawPreview(f.sim, kMatrixDrilling, &r, f.ws, *f.side, 1);
        }
        f.sim.setViewMode(kViewIso);
        QImage img;
        QElapsedTimer t;
        t.start();
        QBENCHMARK { img = f.sim.renderImage(982, 600); }
        qInfo("paint of %d walls: %lld ms (last run)", int(f.sim.wallLayer(5).size() + f.sim.wallLayer(6).size()),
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
        m.Shape = kCuboid, m.Width = 100, m.Length = 60, m.Height = 20, m.OffsetX = 5, m.OffsetZ = 2;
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
