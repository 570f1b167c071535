#pragma once
// The drawing widget: a retained scene of line segments and solid walls in
// world coordinates (seven layers of each), drawn at every paint by the
// software renderer in the top, front or isometric view. Used by the
// parameter pages (object previews), the material page and the contour
// editor.

#include <QImage>
#include <QWidget>
#include <array>
#include <vector>

#include "model/records.h"
#include "simu/render.h"

namespace pralvex {

constexpr int kSimLayers = 7;

// The workpiece as the view draws it (a copy of the material description).
struct SimStock {
    int Shape = kCuboid; // 1 Cuboid, 0 Cylinder
    double Width = 0, Length = 0, Height = 0, Radius = 0;
    double OffsetX = 0, OffsetY = 0, OffsetZ = 0;

    double top() const { return -OffsetZ; }
    double bottom() const { return -OffsetZ - Height; }
    // Whether there is a solid to draw: a cuboid needs all three sizes, a
    // cylinder its radius and height.
    bool drawable() const;
};

class InsSimu : public QWidget {
    Q_OBJECT

  public:
    explicit InsSimu(QWidget* parent = nullptr);

    // ---- scene building (world coordinates; layer 0..6)
    void clearLayer(int n); // line layer n
    void clearWallLayers(); // every wall layer
    void clearWallLayer(int n);
    void addLine(const P3& p1, const P3& p2, int layer);
    void addArc(const P3& p1, const P3& p2, bool clockwise, double radius, const P3& normal,
                int layer);
    void addCircle(const P3& centre, double radius, const P3& normal, int layer);
    void addWall(double x1, double y1, double x2, double y2, double z, bool edgeOnly, double height,
                 int pass, int layer);
    void addWallArc(double x1, double y1, double x2, double y2, double z, bool clockwise,
                    double radius, bool edgeOnly, double height, int pass, int layer);
    void addWallCircle(double cx, double cy, double z, double radius, bool edgeOnly, double height,
                       int pass, int layer);
    void setStock(int shape, double width, double length, double height, double radius,
                  double offsetX, double offsetY, double offsetZ);
    void setStock(const MtrlRec& m);
    const SimStock& stock() const { return stock_; }

    // Lines drawn over the whole scene, the solids of the isometric view
    // included, in every view: the tool path and the marks of a
    // verification. Each has its own colour; a dashed one leaves its gaps
    // unpainted, so what lies under it shows through.
    struct OverlaySeg {
        P3 a, b;
        QRgb colour = simcolor::kBlack;
        bool dashed = false;
    };
    void addOverlayLine(const P3& a, const P3& b, QRgb colour, bool dashed);
    void clearOverlay() { overlay_.clear(); }
    const std::vector<OverlaySeg>& overlay() const { return overlay_; }

    // ---- camera
    void setViewCenter(double x, double y, double z);
    void setViewExtent(double width, double height);
    P3 viewCenter() const { return center_; }
    double fitW() const { return fitW_; }
    double fitH() const { return fitH_; }
    bool fitPending() const { return fitPending_; }

    int viewMode() const { return viewMode_; }
    void setViewMode(int mode);
    int zoomStep() const { return zoomStep_; }
    void setZoomStep(int step);
    bool modeLocked() const { return modeLocked_; }
    void setModeLocked(bool locked) { modeLocked_ = locked; }
    // Panning with the middle mouse button: how far the picture has been
    // dragged, in world units along the screen's right and up. The next fit
    // (a new extent, a resize) sets it back to 0.
    double panRight() const { return panRight_; }
    double panUp() const { return panUp_; }
    int passCount() const { return passCount_; }
    void setPassCount(int n) { passCount_ = n; }
    // Colours of line layers 3, 4 and 5.
    void setLayerColor(int layer, QRgb colour);
    QRgb layerColor(int layer) const;

    // ---- scene inspection
    const std::vector<WorldSeg>& lineLayer(int n) const { return lines_[n]; }
    const std::vector<WorldWall>& wallLayer(int n) const { return walls_[n]; }

    // The paint sequence into an image of the widget's size (steps 1 to 8):
    // what a paint copies to the screen. Choosing the zoom step of a pending
    // fit happens here, as at a paint.
    QImage renderImage();
    // The same at a given size, without touching the widget's geometry.
    QImage renderImage(int w, int h);

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

  private:
    Camera camera(int w, int h) const;
    void drawStock();

    int viewMode_ = kViewTop;
    int zoomStep_ = 10;
    bool modeLocked_ = false;
    double fitW_ = 0, fitH_ = 0;
    bool fitPending_ = false;
    // Kept in world units, so a wheel zoom keeps the dragged point where the
    // operator put it: at the centre it stays at the centre.
    double panRight_ = 0, panUp_ = 0;
    bool panning_ = false;
    QPointF panFrom_;
    SimStock stock_;
    P3 center_;
    std::array<QRgb, 3> layerColor_{simcolor::kBlack, simcolor::kBlack, simcolor::kBlack};
    std::array<std::vector<WorldSeg>, kSimLayers> lines_;
    std::array<std::vector<WorldWall>, kSimLayers> walls_;
    int passCount_ = 0;
    std::array<std::vector<LineShot>, kSimLayers> lineShots_;
    std::array<std::vector<WallShot>, kSimLayers> wallShots_;
    std::vector<OverlaySeg> overlay_;
};

} // namespace pralvex
