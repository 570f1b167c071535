// The drawing widget: camera cycle, zoom steps, fitting and the scene.

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>

#include "simu/inssimu.h"

using namespace pralvex;

namespace {

void wheel(InsSimu& sim, int delta) {
    const QPointF pos(10, 10);
    QWheelEvent e(pos, sim.mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&sim, &e);
}

int countColour(const QImage& img, QRgb c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xffffff) == (c & 0xffffff)) ++n;
    return n;
}

// Mean pixel position of a colour; (-1, -1) when it is absent.
QPointF centroid(const QImage& img, QRgb c) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xffffff) == (c & 0xffffff)) {
                sx += x;
                sy += y;
                ++n;
            }
    return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

void mouse(InsSimu& sim, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
           QPointF at) {
    QMouseEvent e(type, at, sim.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&sim, &e);
}

// A middle-button drag from `from` by `by` pixels.
void middleDrag(InsSimu& sim, QPointF from, QPointF by) {
    mouse(sim, QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, from);
    mouse(sim, QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, from + by / 2);
    mouse(sim, QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, from + by);
    mouse(sim, QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton, from + by);
}

bool near(QPointF a, QPointF b, double tol = 0.6) {
    return std::abs(a.x() - b.x()) < tol && std::abs(a.y() - b.y()) < tol;
}

std::size_t sceneSize(const InsSimu& sim) {
    std::size_t n = 0;
    for (int l = 0; l < kSimLayers; ++l)
        n += sim.lineLayer(l).size() + sim.wallLayer(l).size();
    return n;
}

} // namespace

class TestInsSimu : public QObject {
    Q_OBJECT

  private slots:
    void startState() {
        InsSimu sim;
        QCOMPARE(sim.viewMode(), kViewTop);
        QCOMPARE(sim.zoomStep(), 10);
        QVERIFY(!sim.modeLocked());
        QCOMPARE(sim.passCount(), 0);
        QCOMPARE(sceneSize(sim), std::size_t(0));
    }

    void clickCycle() {
        InsSimu sim;
        sim.resize(200, 150);
        QList<int> seen;
        for (int i = 0; i < 6; ++i) {
            QTest::mouseClick(&sim, Qt::LeftButton);
            seen << sim.viewMode();
        }
        QCOMPARE(seen,
                 (QList<int>{kViewFront, kViewIso, kViewTop, kViewFront, kViewIso, kViewTop}));
        // Other buttons and a locked view leave the mode alone.
        QTest::mouseClick(&sim, Qt::RightButton);
        QTest::mouseClick(&sim, Qt::MiddleButton);
        QCOMPARE(sim.viewMode(), kViewTop);
        sim.setViewMode(kViewIso);
        sim.setModeLocked(true);
        QTest::mouseClick(&sim, Qt::LeftButton);
        QCOMPARE(sim.viewMode(), kViewIso);
    }

    void wheelLimits() {
        InsSimu sim;
        sim.setStock(kCuboid, 100, 80, 30, 0, 0, 0, 0);
        const std::size_t before = sceneSize(sim);
        for (int i = 0; i < 3; ++i)
            wheel(sim, -120);
        QCOMPARE(sim.zoomStep(), 13);
        QCOMPARE(QString::fromLatin1(kScaleLabels[sim.zoomStep()]), QStringLiteral("10000"));
        wheel(sim, -120);
        QCOMPARE(sim.zoomStep(), 13);
        wheel(sim, 0);
        QCOMPARE(sim.zoomStep(), 13);
        for (int i = 0; i < 20; ++i)
            wheel(sim, 120);
        QCOMPARE(sim.zoomStep(), 0);
        QCOMPARE(QString::fromLatin1(kScaleLabels[sim.zoomStep()]), QStringLiteral("  0.5"));
        // The wheel re-projects only: the scene is the same, no fit is set.
        QCOMPARE(sceneSize(sim), before);
        QVERIFY(!sim.fitPending());
        const QImage a = sim.renderImage(200, 150);
        QCOMPARE(sim.zoomStep(), 0);
        wheel(sim, -120);
        const QImage b = sim.renderImage(200, 150);
        QVERIFY(a != b);
        QCOMPARE(sceneSize(sim), before);
    }

    void fitting() {
        InsSimu sim;
        // 150 wide in a drawing area of 600 pixels: step 5, not 4.
        sim.setViewExtent(150, 10);
        QVERIFY(sim.fitPending());
        sim.renderImage(628, 400);
        QVERIFY(!sim.fitPending());
        QCOMPARE(sim.zoomStep(), 5);
        // The chosen step holds until the next fit.
        sim.renderImage(2000, 2000);
        QCOMPARE(sim.zoomStep(), 5);
    }

    void resizeRefits() {
        InsSimu sim;
        sim.resize(628, 400);
        sim.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sim));
        sim.setViewExtent(150, 10);
        sim.renderImage();
        QCOMPARE(sim.zoomStep(), 5);
        wheel(sim, -120);
        wheel(sim, -120);
        QCOMPARE(sim.zoomStep(), 7);
        sim.resize(1228, 400);         // area 1200: 150 ≤ 10 × 1200 / 76
        QApplication::processEvents(); // the resize sets a fit; a paint may run it
        sim.renderImage();
        QCOMPARE(sim.zoomStep(), 4);
    }

    // The middle button drags the picture with the pointer, in every view and
    // in a locked view too; it changes neither the mode nor the zoom, a move
    // without the button held does nothing, and the next fit centres again.
    void middleButtonPans_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("locked");
        QTest::newRow("top") << int(kViewTop) << false;
        QTest::newRow("isometric") << int(kViewIso) << false;
        QTest::newRow("locked top (contour editor)") << int(kViewTop) << true;
    }
    void middleButtonPans() {
        QFETCH(int, mode);
        QFETCH(bool, locked);
        InsSimu sim;
        sim.resize(400, 300);
        sim.setViewMode(mode);
        sim.setModeLocked(locked);
        // A small cross on layer 2, drawn in every view.
        sim.addLine({-2, 0, 0}, {2, 0, 0}, 2);
        sim.addLine({0, -2, 0}, {0, 2, 0}, 2);
        sim.setViewExtent(100, 100);
        const QImage start = sim.renderImage();
        const QPointF home = centroid(start, simcolor::kLayer2);
        QVERIFY(home.x() > 0);
        const int step = sim.zoomStep();

        middleDrag(sim, {200, 150}, {30, 20});
        QCOMPARE(sim.viewMode(), mode);
        QCOMPARE(sim.zoomStep(), step);
        const QPointF moved = centroid(sim.renderImage(), simcolor::kLayer2);
        // Within a pixel and a half: the rasterised cross may round
        // differently once it sits elsewhere on the pixel grid.
        QVERIFY2(near(moved, home + QPointF(30, 20), 1.5),
                 qPrintable(QStringLiteral("%1,%2 from %3,%4")
                                .arg(moved.x())
                                .arg(moved.y())
                                .arg(home.x())
                                .arg(home.y())));
        if (mode == kViewIso && !locked) {
            QDir().mkpath(PRALVEX_SCREENSHOT_DIR);
            start.save(QStringLiteral(PRALVEX_SCREENSHOT_DIR "/comfort_b_pan_before.png"));
            sim.renderImage().save(
                QStringLiteral(PRALVEX_SCREENSHOT_DIR "/comfort_b_pan_after.png"));
        }
        mouse(sim, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, {10, 10});
        QCOMPARE(centroid(sim.renderImage(), simcolor::kLayer2), moved);

        // A fit: the picture is centred again.
        sim.setViewExtent(100, 100);
        QVERIFY(near(centroid(sim.renderImage(), simcolor::kLayer2), home));
        QCOMPARE(sim.panRight(), 0.0);
        QCOMPARE(sim.panUp(), 0.0);
    }

    // The wheel still zooms after a drag; the point dragged to the centre
    // stays there.
    void wheelAfterPanKeepsTheCentre() {
        InsSimu sim;
        sim.resize(400, 300);
        sim.addLine({10, 0, 0}, {10, 0.001, 0}, 2);
        sim.setViewExtent(100, 100);
        const QImage start = sim.renderImage();
        const QPointF centreMark = centroid(start, simcolor::kLayer2);
        // Drag the mark at x 10 to where x 0 was (the centre of the area).
        sim.addLine({0, 0, 0}, {0, 0.001, 0}, 3);
        sim.setLayerColor(3, qRgb(0, 255, 255));
        const QPointF origin = centroid(sim.renderImage(), qRgb(0, 255, 255));
        middleDrag(sim, {200, 150}, origin - centreMark);
        // Within a pixel: the drag is in whole pixels, the mark at x 10 is not.
        QVERIFY(near(centroid(sim.renderImage(), simcolor::kLayer2), origin, 1.0));
        const int step = sim.zoomStep();
        wheel(sim, 120);
        QCOMPARE(sim.zoomStep(), step - 1);
        QVERIFY(near(centroid(sim.renderImage(), simcolor::kLayer2), origin, 1.0));
    }

    void emptySceneDrawsFrameAndDecorations() {
        InsSimu sim;
        const QImage img = sim.renderImage(300, 200);
        QCOMPARE(img.size(), QSize(300, 200));
        QCOMPARE(img.pixel(0, 0) & 0xffffff, simcolor::kFrame & 0xffffff);
        QCOMPARE(img.pixel(100, 60) & 0xffffff, 0u);
        // Scale bar in yellow, 14 pixels above the bottom edge.
        QCOMPARE(img.pixel(250, 186) & 0xffffff, simcolor::kYellow & 0xffffff);
        // World axes at the origin (the centre): red to the right, green up.
        QCOMPARE(img.pixel(170, 100) & 0xffffff, simcolor::kRed & 0xffffff);
        QCOMPARE(img.pixel(150, 80) & 0xffffff, simcolor::kGreen & 0xffffff);
        // Nothing else in the drawing area: every pixel is black, axis or label.
        int other = 0;
        for (int y = 14; y < 162; ++y)
            for (int x = 14; x < 286; ++x) {
                const QRgb c = img.pixel(x, y) & 0xffffff;
                if (c != 0 && c != (simcolor::kRed & 0xffffff) &&
                    c != (simcolor::kGreen & 0xffffff))
                    ++other;
            }
        QCOMPARE(other, 0);
    }

    void stockScene() {
        InsSimu sim;
        sim.addLine({0, 0, 0}, {1, 1, 1}, 0);
        sim.addLine({0, 0, 0}, {1, 1, 1}, 3);
        sim.setStock(kCuboid, 100, 80, 30, 0, 5, 0, 2);
        QCOMPARE(sim.lineLayer(0).size(), std::size_t(0)); // cleared
        QCOMPARE(sim.lineLayer(3).size(), std::size_t(1)); // kept
        QCOMPARE(sim.lineLayer(1).size(), std::size_t(12));
        QCOMPARE(sim.wallLayer(0).size(), std::size_t(2));
        QCOMPARE(sim.wallLayer(2).size(), std::size_t(4));
        for (const WorldWall& w : sim.wallLayer(2))
            QCOMPARE(w.side, -1);
        // Low-Y face and high-X face, hanging from the top by the height.
        const WorldWall& f = sim.wallLayer(0)[0];
        QCOMPARE(f.y1, -40.0);
        QCOMPARE(f.x1, -55.0);
        QCOMPARE(f.x2, 45.0);
        QCOMPARE(f.z, -2.0);
        QCOMPARE(f.height, 30.0);
        QCOMPARE(f.side, 0);
        QCOMPARE(sim.wallLayer(0)[1].angle, 90.0);

        // A cuboid without width is not drawn at all.
        sim.setStock(kCuboid, 0, 80, 30, 0, 0, 0, 0);
        QCOMPARE(sceneSize(sim), std::size_t(1));
        // A cylinder: two circles of 52 segments and four vertical lines.
        sim.setStock(kCylinder, 0, 0, 20, 25, 0, 0, 0);
        QCOMPARE(sim.lineLayer(1).size(), std::size_t(2 * 52 + 4));
        QCOMPARE(sim.wallLayer(0).size(), std::size_t(60));
        QCOMPARE(sim.wallLayer(2).size(), std::size_t(60));
    }

    void lineLayersByView() {
        InsSimu sim;
        sim.addLine({-20, 0, 0}, {20, 0, 0}, 0); // magenta, top and front only
        sim.setLayerColor(3, qRgb(1, 2, 3));
        sim.addLine({0, -20, 5}, {0, 20, 5}, 3); // every view
        sim.setZoomStep(5);
        const QImage top = sim.renderImage(300, 200);
        QVERIFY(countColour(top, simcolor::kMagenta) > 0);
        QVERIFY(countColour(top, qRgb(1, 2, 3)) > 0);
        sim.setViewMode(kViewIso);
        const QImage iso = sim.renderImage(300, 200);
        QCOMPARE(countColour(iso, simcolor::kMagenta), 0);
        QVERIFY(countColour(iso, qRgb(1, 2, 3)) > 0);
    }
};

QTEST_MAIN(TestInsSimu)
#include "tst_inssimu.moc"
