// Pixel rules of the simulation renderer, on small canvases.

#include <QtTest>
#include <cmath>
#include <numbers>

#include "simu/render.h"

using namespace pralvex;

namespace {

// Counts pixels whose RGB matches, comparing only the low 24 bits so that the alpha byte of either
// colour never affects the count.
int countColour(const Canvas& c, QRgb colour) {
    int n = 0;
    for (int y = 0; y < c.h(); ++y)
        for (int x = 0; x < c.w(); ++x)
            if ((c.get(x, y) & 0xffffff) == (colour & 0xffffff)) ++n;
    return n;
}

// Only mode, scale and size are set; every other field, such as center, keeps its default, which
// projections() relies on before it moves the centre.
Camera camera(int mode, int w, int h, double scale = 1.0) {
    Camera cam;
    cam.mode = mode;
    cam.scale = scale;
    cam.w = w;
    cam.h = h;
    return cam;
}

} // namespace

class TestRender : public QObject {
    Q_OBJECT

  private slots:
    // A horizontal line includes both end points: from x 2 to x 12 is 11 pixels, and x 13 stays
    // black.
    void solidLinePlotsEndPoints() {
        Canvas c = makeCanvas(30, 10);
        c.pen = simcolor::kRed;
        plotLine(c, 2, 5, 12, 5);
        QCOMPARE(countColour(c, simcolor::kRed), 11);
        QCOMPARE(c.get(2, 5), simcolor::kRed);
        QCOMPARE(c.get(12, 5), simcolor::kRed);
        QCOMPARE(c.get(13, 5), simcolor::kBlack);

        // A diagonal steps by the longer side; a point line is one pixel.
        Canvas d = makeCanvas(20, 20);
        d.pen = simcolor::kRed;
        // From (1,1) to (11,6) the longer side is 10, so 11 pixels are set. At x 2 the exact y is
        // 1 + 5/10 = 1.5, which must land on row 2.
        plotLine(d, 1, 1, 11, 6);
        QCOMPARE(countColour(d, simcolor::kRed), 11);
        QCOMPARE(d.get(2, 2), simcolor::kRed); // 1.5 rounds away from zero
        Canvas e = makeCanvas(5, 5);
        e.pen = simcolor::kRed;
        // Equal end points still set one pixel instead of none.
        plotLine(e, 3, 3, 3, 3);
        QCOMPARE(countColour(e, simcolor::kRed), 1);
    }

    // The dash pattern is 7 pixels of pen, then 7 pixels painted in the canvas background colour
    // rather than left untouched. From 0 to 27 that gives x 0–6 red, 7–13 blue, 14–20 red and
    // 21–27 blue, and x 28, past the end, stays black.
    void dashedLineAlternatesSevenPixels() {
        Canvas c = makeCanvas(40, 3);
        c.pen = simcolor::kRed;
        c.bg = simcolor::kBlue;
        c.lineStyle = kLineDashed;
        plotLine(c, 0, 1, 27, 1);
        for (int x = 0; x <= 27; ++x)
            QCOMPARE(c.get(x, 1), ((x / 7) % 2 == 0) ? simcolor::kRed : simcolor::kBlue);
        QCOMPARE(c.get(28, 1), simcolor::kBlack);
    }

    // With a 100 by 100 top-view camera the drawing area runs from column 14 to 86 and from row 14
    // to row 62 (h − 38), and screen (0,0) falls on pixel (50,50).
    void clippingAtTheMargin() {
        const int w = 100, h = 100;
        const Camera cam = camera(kViewTop, w, h);
        // Wholly in the bottom margin (rows below h − 38): not drawn.
        Canvas c = makeCanvas(w, h);
        c.pen = simcolor::kRed;
        // Screen y −45 maps to row 50 + 45 = 95, which is past row 62, so the whole segment is
        // dropped rather than drawn in the margin.
        drawScreenLine(c, cam, {-20, -45, 20, -45});
        QCOMPARE(countColour(c, simcolor::kRed), 0);
        // Crossing the left and right margins: cut at the drawing area.
        drawScreenLine(c, cam, {-100, 0, 100, 0});
        QCOMPARE(c.get(13, 50), simcolor::kBlack);
        QCOMPARE(c.get(14, 50), simcolor::kRed);
        QCOMPARE(c.get(86, 50), simcolor::kRed);
        QCOMPARE(c.get(87, 50), simcolor::kBlack);
        // Columns 14 to 86 inclusive are 73 pixels, so nothing outside the area was painted.
        QCOMPARE(countColour(c, simcolor::kRed), 73);
        // Crossing the top and bottom margins: rows 14 to h − 38.
        Canvas v = makeCanvas(w, h);
        v.pen = simcolor::kRed;
        drawScreenLine(v, cam, {0, -100, 0, 100});
        QCOMPARE(v.get(50, 13), simcolor::kBlack);
        QCOMPARE(v.get(50, 14), simcolor::kRed);
        QCOMPARE(v.get(50, 62), simcolor::kRed);
        QCOMPARE(v.get(50, 63), simcolor::kBlack);

        // The clip rule itself: cut along the line.
        const ClipBox b = clipBox(w, h);
        // The segment (−100,−10)–(0,0) is cut at the left edge. Column 14 is screen x 14 − 50 =
        // −36, so x1 becomes −36, and y, a tenth of x along this line, becomes −3.6.
        double x1 = -100, y1 = -10, x2 = 0, y2 = 0;
        QVERIFY(clipLine(b, x1, y1, x2, y2));
        QCOMPARE(x1, -36.0);
        QCOMPARE(y1, -3.6);
    }

    // The expected values fit X = (x + y)/√2 and Y = (y − x)/√6 + z·√(2/3). Unit x gives (0.707,
    // −0.408), unit y gives (0.707, 0.408) and unit z gives (0, 0.816), and projectedHeight of 1
    // equals that z term.
    void projections() {
        Camera iso = camera(kViewIso, 200, 200);
        double X, Y;
        projectPoint(iso, {1, 0, 0}, X, Y);
        QVERIFY(std::fabs(X - 0.7071067811865475) < 1e-12);
        QVERIFY(std::fabs(Y + 0.4082482904638631) < 1e-12);
        projectPoint(iso, {0, 1, 0}, X, Y);
        QVERIFY(std::fabs(X - 0.7071067811865475) < 1e-12);
        QVERIFY(std::fabs(Y - 0.4082482904638631) < 1e-12);
        projectPoint(iso, {0, 0, 1}, X, Y);
        QVERIFY(std::fabs(X) < 1e-12);
        QVERIFY(std::fabs(Y - 0.8164965809277261) < 1e-12);
        QVERIFY(std::fabs(projectedHeight(iso, 1) - 0.8164965809277261) < 1e-12);

        // The view centre maps to the centre pixel; scale multiplies.
        iso.center = {5, 5, 5};
        // After the centre moves to (5,5,5), that point projects to (0,0) whatever the scale, and
        // screenToPixel puts (0,0) at column w/2, row h/2, here (100,100).
        iso.scale = 7.6;
        projectPoint(iso, {5, 5, 5}, X, Y);
        QVERIFY(std::fabs(X) < 1e-9 && std::fabs(Y) < 1e-9);
        int col, row;
        screenToPixel(iso, X, Y, col, row);
        QCOMPARE(col, 100);
        QCOMPARE(row, 100);

        // The top view keeps x and y and the front view keeps x and z, both multiplied by the
        // scale 2, so (3,4,9) gives (6,8) and (6,18). The top view shows no height, so its
        // projectedHeight is 0.
        Camera top = camera(kViewTop, 200, 200, 2);
        projectPoint(top, {3, 4, 9}, X, Y);
        QCOMPARE(X, 6.0);
        QCOMPARE(Y, 8.0);
        Camera front = camera(kViewFront, 200, 200, 2);
        projectPoint(front, {3, 4, 9}, X, Y);
        QCOMPARE(X, 6.0);
        QCOMPARE(Y, 18.0);
        QCOMPARE(projectedHeight(top, 5), 0.0);
        // World +Y (top view) points up the screen: a smaller row.
        screenToPixel(top, 0, 8, col, row);
        QCOMPARE(row, 92);
    }

    void circlesAndArcsAsSegments() {
        // With radius 10 and 7-degree steps, 360/7 leaves 51 full steps plus a final 3-degree
        // step: 52 segments and 53 points. Each chord is 2·r·sin(step/2), which is how step7 and
        // step3 are computed below.
        const auto circle = circlePoints({0, 0, 0}, 10, {0, 0, 1}, 7);
        QCOMPARE(int(circle.size()), 53); // 52 segments
        auto chord = [](const P3& a, const P3& b) { return std::hypot(a.x - b.x, a.y - b.y); };
        const double step7 = 2 * 10 * std::sin(3.5 * std::numbers::pi / 180);
        const double step3 = 2 * 10 * std::sin(1.5 * std::numbers::pi / 180);
        for (int i = 1; i <= 51; ++i)
            QVERIFY(std::fabs(chord(circle[i - 1], circle[i]) - step7) < 1e-9);
        QVERIFY(std::fabs(chord(circle[51], circle[52]) - step3) < 1e-9);
        // Starts at 45 degrees and turns counter-clockwise.
        QVERIFY(std::fabs(circle[0].x - circle[0].y) < 1e-12 && circle[0].x > 0);
        QVERIFY(std::atan2(circle[1].y, circle[1].x) > std::atan2(circle[0].y, circle[0].x));

        // A half circle from (10,0) to (−10,0) counter-clockwise passes +Y.
        const auto arc = arcPoints({10, 0, 0}, {-10, 0, 0}, false, 10, {0, 0, 1}, 7);
        QCOMPARE(int(arc.size()), 27); // 25 steps of 7 degrees, one of 5
        QVERIFY(arc[13].y > 9);
        const auto cw = arcPoints({10, 0, 0}, {-10, 0, 0}, true, 10, {0, 0, 1}, 7);
        QVERIFY(cw[13].y < -9);
        // Wall arcs: 6-degree steps, 60 walls for a circle.
        QCOMPARE(int(circlePoints({0, 0, 0}, 3, {0, 0, 1}, 6).size()), 61);
        // In the front view's plane (normal +Y) the arc stays at y = 0.
        const auto vert = arcPoints({1, 0, 0}, {-1, 0, 0}, false, 1, {0, 1, 0}, 7);
        for (const P3& p : vert)
            QVERIFY(std::fabs(p.y) < 1e-12);
    }

    // In these rows a direction from −45 to 135 degrees keeps its angle and gets side 0. Any other
    // direction is turned by 180 degrees and gets side 1, so 150 becomes −30 and −90 becomes 90.
    // Zero length gives angle 0 and side 0, and the edge-only flag gives side −1.
    void wallSideAndAngle_data() {
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::addColumn<bool>("edgeOnly");
        QTest::addColumn<double>("angle");
        QTest::addColumn<int>("side");
        const double c150 = std::cos(150 * std::numbers::pi / 180),
                     s150 = std::sin(150 * std::numbers::pi / 180);
        QTest::newRow("150 deg") << c150 << s150 << false << -30.0 << 1;
        QTest::newRow("90 deg") << 0.0 << 1.0 << false << 90.0 << 0;
        QTest::newRow("180 deg") << -1.0 << 0.0 << false << 0.0 << 1;
        QTest::newRow("-90 deg") << 0.0 << -1.0 << false << 90.0 << 1;
        QTest::newRow("-45 deg") << 1.0 << -1.0 << false << -45.0 << 0;
        QTest::newRow("135 deg") << -1.0 << 1.0 << false << 135.0 << 0;
        QTest::newRow("zero length") << 0.0 << 0.0 << false << 0.0 << 0;
        QTest::newRow("edge-only") << -1.0 << 0.0 << true << 0.0 << -1;
    }
    void wallSideAndAngle() {
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(bool, edgeOnly);
        QFETCH(double, angle);
        QFETCH(int, side);
        double a;
        int s;
        wallDirection(2, 3, 2 + dx, 3 + dy, edgeOnly, a, s);
        QVERIFY2(std::fabs(a - angle) < 1e-9, qPrintable(QString::number(a)));
        QCOMPARE(s, side);
    }

    // Exact RGB triples are compared, so any change in the rounding of the shade formula breaks
    // these rows.
    void shadeColors() {
        QCOMPARE(shadeColor(1, 0, 90), qRgb(200, 45, 150));
        QCOMPARE(shadeColor(1, 1, 90), qRgb(255, 85, 199));
        QCOMPARE(shadeColor(1, -1, 12), qRgb(255, 0, 200));
        QCOMPARE(shadeColor(1, 7, 12), qRgb(0, 0, 0));
        QCOMPARE(shadeColor(0, -1, 40), qRgb(0, 100, 255));
        QCOMPARE(shadeColor(0, 0, -45), qRgb(242, 249, 255));
        QCOMPARE(shadeColor(0, 1, 135), qRgb(2, 129, 255)); // h = 60
        QCOMPARE(shadeColor(0, 0, 0), qRgb(182, 219, 255)); // h = 15
    }

    // The rows per mode show the rules. Mode 1 keeps the green marker and replaces a pixel with
    // red 250 by the pen, but not one with red 251. Mode 3 changes only the green marker, mode 4
    // paints only black, and mode 5 paints everything except that blue.
    void blendModes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QRgb>("pen");
        QTest::addColumn<QRgb>("existing");
        QTest::addColumn<QRgb>("result");
        const QRgb P = qRgb(100, 200, 50), E = qRgb(10, 20, 30);
        const QRgb green = qRgb(50, 255, 60), blue = qRgb(0, 100, 255);
        QTest::newRow("0 mix") << 0 << P << E << qRgb(64, 129, 42);
        QTest::newRow("1 marker kept") << 1 << P << green << green;
        QTest::newRow("1 red above 250") << 1 << P << qRgb(251, 0, 200) << qRgb(212, 50, 161);
        QTest::newRow("1 red 250 replaced") << 1 << P << qRgb(250, 0, 200) << P;
        QTest::newRow("2 fixed tint") << 2 << P << E << qRgb(86, 54, 109);
        QTest::newRow("3 on marker") << 3 << P << green << qRgb(74, 39, 109);
        QTest::newRow("3 elsewhere") << 3 << P << E << E;
        QTest::newRow("4 on black") << 4 << P << qRgb(0, 0, 0) << P;
        QTest::newRow("4 elsewhere") << 4 << P << E << E;
        QTest::newRow("5 on blue") << 5 << P << blue << blue;
        QTest::newRow("5 elsewhere") << 5 << P << E << P;
    }
    void blendModes() {
        QFETCH(int, mode);
        QFETCH(QRgb, pen);
        QFETCH(QRgb, existing);
        QFETCH(QRgb, result);
        QCOMPARE(blendPixel(pen, existing, mode) & 0xffffff, result & 0xffffff);
        // plotBlend reads the canvas pixel by pixel.
        Canvas c = makeCanvas(6, 2);
        c.img.fill(existing);
        c.pen = pen;
        plotBlend(c, 0, 0, 4, 0, mode);
        QCOMPARE(c.get(4, 0) & 0xffffff, result & 0xffffff);
        QCOMPARE(c.get(5, 0) & 0xffffff, existing & 0xffffff);
    }

    void zoomFit() {
        // 150 wide in a 600-pixel area: step 5 (20 per 76 px), not step 4.
        QCOMPARE(chooseZoomStep(150, 10, 628, 400), 5);
        QCOMPARE(chooseZoomStep(-150, 10, 628, 400), 5);
        QCOMPARE(chooseZoomStep(78, 10, 628, 400), 4);
        // Height decides when it is not smaller than the width.
        QCOMPARE(chooseZoomStep(10, 150, 2000, 652), 5);
        // In these calls an empty extent gives step 0 and a huge one gives 13.
        QCOMPARE(chooseZoomStep(0, 0, 628, 400), 0);
        QCOMPARE(chooseZoomStep(1e9, 0, 628, 400), 13);
    }

    void wallFaces() {
        // With a 100 by 100 iso camera, the front wall covers columns 40 to 59 and rows 50 to 58.
        // That is 9 rows per column, the edge row plus 8 for the height, so 20 × 9 pixels, while
        // column 60 and row 59 stay black.
        const Camera cam = camera(kViewIso, 100, 100);
        // A wall turned away from the viewer (side 1, pass 0) is not drawn.
        Canvas c = makeCanvas(100, 100);
        WallShot back{-10, 0, 10, 0, 8, 0, 1, 0};
        drawWallFace(c, cam, back);
        QCOMPARE(countColour(c, simcolor::kBlack), 100 * 100);
        // Side 0: 20 columns, each from the edge row down by the height.
        WallShot front{-10, 0, 10, 0, 8, 0, 0, 0};
        drawWallFace(c, cam, front);
        const QRgb shade = shadeColor(0, 0, 0);
        QCOMPARE(countColour(c, shade), 20 * 9);
        QCOMPARE(c.get(40, 50), shade);
        QCOMPARE(c.get(40, 58), shade);
        QCOMPARE(c.get(40, 59), simcolor::kBlack);
        QCOMPARE(c.get(60, 50), simcolor::kBlack);
    }

    // On a 200 by 120 canvas the frame is 14 pixels wide on the left and top. The open area ends
    // at column 185 (w − 15) and row 81, so the bottom frame starts at h − 38 = 82, the same
    // margin that clippingAtTheMargin uses.
    void frameAndScaleBar() {
        Canvas c = makeCanvas(200, 120);
        drawFrame(c);
        QCOMPARE(c.get(0, 0), simcolor::kFrame);
        QCOMPARE(c.get(13, 50), simcolor::kFrame);
        QCOMPARE(c.get(14, 14), simcolor::kBlack);
        QCOMPARE(c.get(185, 81), simcolor::kBlack);
        QCOMPARE(c.get(186, 81), simcolor::kFrame);
        QCOMPARE(c.get(185, 82), simcolor::kFrame);
        // The scale bar lies in the bottom frame: a line on row 106 from x 110 to 186, with an end
        // tick covering at least rows 102 to 110. Column 109 is still frame colour.
        drawScaleBar(c, 10);
        for (int x = 110; x <= 186; ++x)
            QCOMPARE(c.get(x, 106), simcolor::kYellow);
        QCOMPARE(c.get(110, 102), simcolor::kYellow);
        QCOMPARE(c.get(110, 110), simcolor::kYellow);
        QCOMPARE(c.get(109, 106), simcolor::kFrame);
    }
};

QTEST_MAIN(TestRender)
#include "tst_render.moc"
