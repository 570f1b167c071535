/*
 * Keeps the widget's scene as world-space segments and walls in seven layers and turns them into a
 * picture at each paint. The add methods check the layer and finiteness, and split arcs and
 * circles into straight pieces: 7° steps for lines, 6° for walls. setStock rebuilds the workpiece
 * into line layer 1 and wall layers 0 and 2. renderImage projects every layer through one linear
 * map built from the camera, hands the projected shots to paintScene, then paints the overlay
 * lines, the scale bar and the axis symbol over them. Mouse and wheel events change the view mode,
 * the pan and the zoom step; a resize or a new extent makes the next render choose its zoom step
 * again.
 */
#include "simu/inssimu.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace pralvex {

namespace {

constexpr double kArcStepDeg = 7.0;     // lines of arcs and circles
constexpr double kWallArcStepDeg = 6.0; // walls of arcs and circles

// Every add and clear method below silently drops a layer number outside 0..kSimLayers-1 instead
// of indexing past the arrays.
bool validLayer(int n) {
    return n >= 0 && n < kSimLayers;
}
// Rejects NaN and infinite coordinates, which would otherwise reach the projection and the
// rasterizer.
bool finite3(const P3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

} // namespace

// Only zero is rejected, so negative sizes still count as drawable; the cylinder branch of
// drawStock takes the absolute radius.
bool SimStock::drawable() const {
    if (Shape == kCuboid) return Width != 0 && Length != 0 && Height != 0;
    return Radius != 0 && Height != 0;
}

InsSimu::InsSimu(QWidget* parent) : QWidget(parent) {
    // The image from renderImage covers every pixel of the widget, so Qt need not erase the
    // background before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// ---------------------------------------------------------------- scene

void InsSimu::clearLayer(int n) {
    if (validLayer(n)) lines_[n].clear();
}

void InsSimu::clearWallLayers() {
    for (auto& l : walls_)
        l.clear();
}

void InsSimu::clearWallLayer(int n) {
    if (validLayer(n)) walls_[n].clear();
}

void InsSimu::addLine(const P3& p1, const P3& p2, int layer) {
    // A segment with a bad layer or a non-finite end is dropped without notice.
    if (!validLayer(layer) || !finite3(p1) || !finite3(p2)) return;
    lines_[layer].push_back({p1, p2});
}

void InsSimu::addArc(const P3& p1, const P3& p2, bool clockwise, double radius, const P3& normal,
                     int layer) {
    // Each consecutive pair of arc points becomes one segment; addLine still filters each piece,
    // so a bad point loses only its neighbouring pieces.
    const auto pts = arcPoints(p1, p2, clockwise, radius, normal, kArcStepDeg);
    for (std::size_t i = 1; i < pts.size(); ++i)
        addLine(pts[i - 1], pts[i], layer);
}

void InsSimu::addCircle(const P3& centre, double radius, const P3& normal, int layer) {
    const auto pts = circlePoints(centre, radius, normal, kArcStepDeg);
    for (std::size_t i = 1; i < pts.size(); ++i)
        addLine(pts[i - 1], pts[i], layer);
}

void InsSimu::addWall(double x1, double y1, double x2, double y2, double z, bool edgeOnly,
                      double height, int pass, int layer) {
    if (!validLayer(layer)) return;
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2) ||
        !std::isfinite(z) || !std::isfinite(height))
        return;
    // angle and side start at 0, and wallDirection fills them from the two ends and the edgeOnly
    // flag.
    WorldWall w{x1, y1, x2, y2, z, height, 0, 0, pass};
    wallDirection(x1, y1, x2, y2, edgeOnly, w.angle, w.side);
    walls_[layer].push_back(w);
}

void InsSimu::addWallArc(double x1, double y1, double x2, double y2, double z, bool clockwise,
                         double radius, bool edgeOnly, double height, int pass, int layer) {
    // A wall arc lies in the plane z, so the normal is always +Z and the 6° wall step applies.
    const auto pts =
        arcPoints({x1, y1, z}, {x2, y2, z}, clockwise, radius, {0, 0, 1}, kWallArcStepDeg);
    for (std::size_t i = 1; i < pts.size(); ++i)
        addWall(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, z, edgeOnly, height, pass, layer);
}

void InsSimu::addWallCircle(double cx, double cy, double z, double radius, bool edgeOnly,
                            double height, int pass, int layer) {
    const auto pts = circlePoints({cx, cy, z}, radius, {0, 0, 1}, kWallArcStepDeg);
    for (std::size_t i = 1; i < pts.size(); ++i)
        addWall(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, z, edgeOnly, height, pass, layer);
}

void InsSimu::setStock(int shape, double width, double length, double height, double radius,
                       double offsetX, double offsetY, double offsetZ) {
    // Any shape value other than kCuboid is stored as a cylinder.
    stock_ = {shape == kCuboid ? kCuboid : kCylinder,
              width,
              length,
              height,
              radius,
              offsetX,
              offsetY,
              offsetZ};
    // Line layers 0, 1 and 6 and every wall layer are emptied before the new workpiece goes in, so
    // the outline of an old stock does not remain next to the new one.
    clearLayer(0);
    clearLayer(1);
    clearLayer(6);
    clearWallLayers();
    drawStock();
}

void InsSimu::addOverlayLine(const P3& a, const P3& b, QRgb colour, bool dashed) {
    // Overlay segments with a non-finite end are dropped.
    if (!finite3(a) || !finite3(b)) return;
    overlay_.push_back({a, b, colour, dashed});
}

void InsSimu::setStock(const MtrlRec& m) {
    setStock(m.Shape, m.Width, m.Length, m.Height, m.Radius, m.OffsetX, m.OffsetY, m.OffsetZ);
}

void InsSimu::drawStock() {
    const SimStock& s = stock_;
    if (!s.drawable()) return;
    const double top = s.top(), bot = s.bottom();
    // The stock's centre is the negated offset: an OffsetX of 10 puts the centre at x = −10.
    const double cx = -s.OffsetX, cy = -s.OffsetY;
    if (s.Shape == kCuboid) {
        const double x0 = cx - 0.5 * s.Width, x1 = cx + 0.5 * s.Width;
        const double y0 = cy - 0.5 * s.Length, y1 = cy + 0.5 * s.Length;
        // Corners run low-X/low-Y, high-X/low-Y, high-X/high-Y, low-X/high-Y, so (i + 1) % 4 walks
        // around the rectangle and closes it.
        const double xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            addLine({xs[i], ys[i], top}, {xs[j], ys[j], top}, 1);
            addLine({xs[i], ys[i], bot}, {xs[j], ys[j], bot}, 1);
            // Twelve lines in all: four top edges, four bottom edges and four verticals.
            addLine({xs[i], ys[i], top}, {xs[i], ys[i], bot}, 1);
        }
        // The two faces the isometric view sees: low Y and high X.
        addWall(x0, y0, x1, y0, top, false, s.Height, 0, 0);
        addWall(x1, y0, x1, y1, top, false, s.Height, 0, 0);
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            // The top rim as edge-only walls of no height on wall layer 2.
            addWall(xs[i], ys[i], xs[j], ys[j], top, true, 0, 0, 2);
        }
    } else {
        const double r = std::fabs(s.Radius);
        addCircle({cx, cy, top}, r, {0, 0, 1}, 1);
        addCircle({cx, cy, bot}, r, {0, 0, 1}, 1);
        // Four vertical lines at ±r in X and Y mark the mantle's outline in the top and front
        // views.
        addLine({cx + r, cy, top}, {cx + r, cy, bot}, 1);
        addLine({cx - r, cy, top}, {cx - r, cy, bot}, 1);
        addLine({cx, cy + r, top}, {cx, cy + r, bot}, 1);
        addLine({cx, cy - r, top}, {cx, cy - r, bot}, 1);
        // Full-height mantle walls on wall layer 0 and an edge-only top rim on layer 2, matching
        // the cuboid's layers.
        addWallCircle(cx, cy, top, r, false, s.Height, 0, 0);
        addWallCircle(cx, cy, top, r, true, 0, 0, 2);
    }
}

// ---------------------------------------------------------------- camera

void InsSimu::setViewCenter(double x, double y, double z) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
    center_ = {x, y, z};
}

void InsSimu::setViewExtent(double width, double height) {
    // A non-finite size becomes 0; the extent is read only when the next render chooses the zoom
    // step.
    fitW_ = std::isfinite(width) ? width : 0;
    fitH_ = std::isfinite(height) ? height : 0;
    fitPending_ = true;
}

void InsSimu::setViewMode(int mode) {
    // An unknown mode is ignored and the current one stays.
    if (mode == kViewTop || mode == kViewFront || mode == kViewIso) viewMode_ = mode;
}

void InsSimu::setZoomStep(int step) {
    // A step outside the table is clamped to its first or last entry.
    zoomStep_ = std::clamp(step, 0, kZoomSteps - 1);
}

void InsSimu::setLayerColor(int layer, QRgb colour) {
    // Only line layers 3, 4 and 5 have a settable colour; renderImage fixes the others.
    if (layer >= 3 && layer <= 5) layerColor_[layer - 3] = colour;
}

QRgb InsSimu::layerColor(int layer) const {
    return (layer >= 3 && layer <= 5) ? layerColor_[layer - 3] : simcolor::kBlack;
}

Camera InsSimu::camera(int w, int h) const {
    Camera cam;
    cam.mode = viewMode_;
    cam.center = center_;
    // Pixels per world unit: the scale bar's pixel length over the world length of the current
    // step. For example, a 100-pixel bar and a 50-unit step give 2 pixels per unit.
    cam.scale = kScaleBarPixels / kScaleTable[zoomStep_];
    cam.w = w;
    cam.h = h;
    return cam;
}

// ---------------------------------------------------------------- paint

QImage InsSimu::renderImage() {
    return renderImage(width(), height());
}

QImage InsSimu::renderImage(int w, int h) {
    // 1: pixel geometry. Step 2 (frame and black drawing area) writes every
    // pixel of the canvas, so it starts uninitialised.
    Canvas c;
    c.img = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    w = c.w();
    h = c.h();
    // 3: a pending fit chooses the zoom step.
    if (fitPending_) {
        // The fit also clears any pan, so a new extent or a resize puts the view centre back in
        // the middle.
        zoomStep_ = chooseZoomStep(fitW_, fitH_, w, h);
        fitPending_ = false;
        panRight_ = panUp_ = 0;
    }
    // 4: projection of every layer.
    const Camera cam = camera(w, h);
    // A vertical drop projects to the same screen length everywhere.
    const double dropPerUnit = projectedHeight(cam, 1.0);
    // The projection is linear: screen = M · (p − viewCenter), M taken from
    // the projections of the unit vectors.
    double mx[3], my[3];
    {
        // A copy of the camera centred on the origin projects each unit axis, giving one column of
        // M per axis.
        Camera unit = cam;
        unit.center = {};
        projectPoint(unit, {1, 0, 0}, mx[0], my[0]);
        projectPoint(unit, {0, 1, 0}, mx[1], my[1]);
        projectPoint(unit, {0, 0, 1}, mx[2], my[2]);
    }
    const P3 cen = center_;
    // The pan is kept in world units and turned into screen units at the current scale, so a zoom
    // scales the pan along with the picture.
    const double panX = panRight_ * cam.scale, panY = panUp_ * cam.scale;
    auto project = [&](double x, double y, double z, double& X, double& Y) {
        const double dx = x - cen.x, dy = y - cen.y, dz = z - cen.z;
        X = mx[0] * dx + mx[1] * dy + mx[2] * dz + panX;
        Y = my[0] * dx + my[1] * dy + my[2] * dz + panY;
    };
    const bool isoView = viewMode_ == kViewIso;
    for (int n = 0; n < kSimLayers; ++n) {
        auto& ls = lineShots_[n];
        ls.clear();
        // Line layers 0, 1 and 6 are not drawn in the isometric view.
        const bool drawn = !(isoView && (n == 0 || n == 1 || n == 6));
        // A hidden layer keeps an empty shot list, so paintScene draws nothing from it.
        if (drawn) {
            ls.reserve(lines_[n].size());
            for (const WorldSeg& s : lines_[n]) {
                LineShot sh;
                project(s.a.x, s.a.y, s.a.z, sh.x1, sh.y1);
                project(s.b.x, s.b.y, s.b.z, sh.x2, sh.y2);
                ls.push_back(sh);
            }
        }
        auto& ws = wallShots_[n];
        ws.clear();
        if (!isoView) continue; // walls are drawn in the isometric view only
        ws.reserve(walls_[n].size());
        for (const WorldWall& wl : walls_[n]) {
            WallShot sh;
            project(wl.x1, wl.y1, wl.z, sh.x1, sh.y1);
            project(wl.x2, wl.y2, wl.z, sh.x2, sh.y2);
            // A vertical drop projects to the same length everywhere, so one per-unit factor times
            // the wall height gives its screen drop.
            sh.ph = dropPerUnit * wl.height;
            sh.angle = wl.angle;
            sh.side = wl.side;
            sh.pass = wl.pass;
            ws.push_back(sh);
        }
    }
    // 2, 5, 6, 7: frame, line layers, and the solids of the isometric view.
    const QRgb colours[kSimLayers] = {simcolor::kMagenta, simcolor::kLayer1, simcolor::kLayer2,
                                      layerColor(3),      layerColor(4),     layerColor(5),
                                      simcolor::kMagenta};
    // passCount_ goes to paintScene along with the pass number of each wall.
    paintScene(c, cam, lineShots_.data(), colours, wallShots_.data(), passCount_);
    // Over the scene: the overlay lines, clipped to the drawing area.
    const ClipBox box = clipBox(w, h);
    for (const OverlaySeg& o : overlay_) {
        double x1, y1, x2, y2;
        project(o.a.x, o.a.y, o.a.z, x1, y1);
        project(o.b.x, o.b.y, o.b.z, x2, y2);
        // clipLine may move the ends onto the box; a false result skips the segment.
        if (!clipLine(box, x1, y1, x2, y2)) continue;
        int c0, r0, c1, r1;
        screenToPixel(cam, x1, y1, c0, r0);
        screenToPixel(cam, x2, y2, c1, r1);
        // The rasterizer's stepping; a dash is 7 pixels on, 7 off.
        const int n = std::max(std::abs(c1 - c0), std::abs(r1 - r0));
        for (int i = 0; i <= n; ++i) {
            // With n = 20, a dashed line paints pixels 0–6 and 14–20 and leaves 7–13 untouched.
            if (o.dashed && (i / 7) % 2 == 1) continue;
            // t runs from 0 to 1 over n + 1 pixels; a segment that lands on one pixel (n = 0)
            // paints just that pixel.
            const double t = n ? double(i) / n : 0.0;
            c.set(roundAway(c0 + t * (c1 - c0)), roundAway(r0 + t * (r1 - r0)), o.colour);
        }
    }
    // 8: scale bar and axis symbol.
    drawScaleBar(c, zoomStep_);
    drawAxisSymbol(c, cam);
    return c.img;
}

void InsSimu::paintEvent(QPaintEvent*) {
    // The whole scene is projected and rasterized again at every paint.
    const QImage img = renderImage();
    QPainter p(this);
    p.drawImage(0, 0, img);
}

void InsSimu::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The next render chooses the zoom step again for the new size and clears the pan.
    fitPending_ = true;
    update();
}

void InsSimu::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::MiddleButton) {
        // A middle press starts a pan and never reaches the mode cycling below.
        panning_ = true;
        panFrom_ = e->position();
        setCursor(Qt::ClosedHandCursor);
        e->accept();
        return;
    }
    if (e->button() != Qt::LeftButton || modeLocked_) return;
    // A left click cycles top → front → isometric → top, unless setModeLocked has locked the mode.
    viewMode_ = viewMode_ == kViewTop ? kViewFront : viewMode_ == kViewFront ? kViewIso : kViewTop;
    update();
}

// The picture follows the pointer: a drag to the right and down moves it
// right and down on the screen, whatever the view.
void InsSimu::mouseMoveEvent(QMouseEvent* e) {
    // Moves without a pan in progress, or after the middle button was let go, are ignored.
    if (!panning_ || !(e->buttons() & Qt::MiddleButton)) return;
    const QPointF d = e->position() - panFrom_;
    panFrom_ = e->position();
    const double scale = kScaleBarPixels / kScaleTable[zoomStep_];
    // Pixels become world units. Y is subtracted because pixel rows grow downward while panUp_
    // counts upward. Example: at 2 pixels per unit, a 10-pixel drag to the right adds 5 to
    // panRight_.
    panRight_ += d.x() / scale;
    panUp_ -= d.y() / scale;
    e->accept();
    update();
}

void InsSimu::mouseReleaseEvent(QMouseEvent* e) {
    // Only the middle button's release ends a pan.
    if (e->button() != Qt::MiddleButton || !panning_) return;
    panning_ = false;
    unsetCursor();
    e->accept();
}

void InsSimu::wheelEvent(QWheelEvent* e) {
    const int delta = e->angleDelta().y();
    // A negative delta moves one step up the table and a positive one moves one step down,
    // whatever the delta's size; at either end the step stays where it is.
    if (delta < 0 && zoomStep_ < kZoomSteps - 1)
        ++zoomStep_;
    else if (delta > 0 && zoomStep_ > 0)
        --zoomStep_;
    e->accept();
    update();
}

} // namespace pralvex
