#pragma once
// The software renderer of the drawing widget: camera projections, clipping,
// the pixel rasterizer with its dash and blend rules, the colour model of the
// solid view, the solid passes and the fixed decorations. Everything here is
// a plain function over an image held in memory (QImage, 32-bit RGB), so the
// rules are testable without a window; the widget only owns the scene and
// calls these at every paint.
//
// Pixel coordinates: column from the left, row from the top of the image.
// Screen coordinates: relative to the drawing-area centre, X to the right and
// Y upwards, in pixels (already scaled).

#include <QColor>
#include <QImage>
#include <vector>

namespace pralvex {

// ---------------------------------------------------------------- scene records

struct P3 {
    double x = 0, y = 0, z = 0;
};

// One world line segment.
struct WorldSeg {
    P3 a, b;
};

// One solid wall: a straight edge at height z, hanging down (pass 0) or
// standing up (pass 1 and up) by `height`.
struct WorldWall {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, z = 0;
    double height = 0;
    double angle = 0; // degrees, −45..135
    int side = 0;     // 0, 1, or −1 for an edge-only wall
    int pass = 0;
};

// Screen forms, rebuilt at every paint.
struct LineShot {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct WallShot {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double ph = 0; // projected height in pixels
    double angle = 0;
    int side = 0;
    int pass = 0;
};

// ---------------------------------------------------------------- colours

namespace simcolor {
constexpr QRgb kFrame = 0xff333333; // (51, 51, 51)
constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kYellow = 0xffffff00;
constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kGreen = 0xff00ff00;
constexpr QRgb kBlue = 0xff0000ff;
constexpr QRgb kMarker = 0xff32ff3c;  // (50, 255, 60)
constexpr QRgb kTopBlue = 0xff0064ff; // (0, 100, 255)
constexpr QRgb kMagenta = 0xffff00c8; // (255, 0, 200)
constexpr QRgb kLayer1 = 0xff0077ff;  // (0, 119, 255)
constexpr QRgb kLayer2 = 0xffff7700;  // (255, 119, 0)
} // namespace simcolor

// ---------------------------------------------------------------- canvas

constexpr int kLineSolid = 0;
constexpr int kLineDashed = 4;

struct Canvas {
    QImage img; // Format_RGB32
    QRgb pen = simcolor::kBlack;
    QRgb bg = simcolor::kBlack;
    int lineStyle = kLineSolid;

    int w() const { return img.width(); }
    int h() const { return img.height(); }
    QRgb get(int x, int y) const { return reinterpret_cast<const QRgb*>(img.constScanLine(y))[x]; }
    void set(int x, int y, QRgb c) {
        if (x >= 0 && y >= 0 && x < img.width() && y < img.height())
            reinterpret_cast<QRgb*>(img.scanLine(y))[x] = c | 0xff000000u;
    }
    bool inside(int x, int y) const {
        return x >= 0 && y >= 0 && x < img.width() && y < img.height();
    }
};

// A canvas of w × h, every pixel black.
Canvas makeCanvas(int w, int h);

// Rounds half away from zero.
int roundAway(double v);

// Pixels of the line from (x0, y0) to (x1, y1): n + 1 of them, n the larger
// coordinate difference; dashed (lineStyle 4) alternates 7 pen pixels and
// 7 background pixels. Pixels outside the image are skipped.
void plotLine(Canvas& c, int x0, int y0, int x1, int y1);
// The same stepping, each pixel the blend of the pen colour with the pixel
// already drawn, by mode 0..5.
void plotBlend(Canvas& c, int x0, int y0, int x1, int y1, int mode);
QRgb blendPixel(QRgb pen, QRgb existing, int mode);

// Colour of a solid face: face kind 0 (top surfaces) or 1 (walls and
// floors), side −1/0/1, angle −45..135.
QRgb shadeColor(int faceKind, int side, double angle);

// ---------------------------------------------------------------- camera

constexpr int kViewTop = 0;
constexpr int kViewFront = 1;
constexpr int kViewIso = 3;

// World length shown by the 76-pixel scale bar, by zoom step.
extern const double kScaleTable[14];
extern const char* const kScaleLabels[14];
constexpr int kZoomSteps = 14;
constexpr int kScaleBarPixels = 76;

struct Camera {
    int mode = kViewTop;
    P3 center;
    double scale = 76.0 / 1000.0; // pixels per world unit
    int w = 0, h = 0;
};

// Screen point of a world point.
void projectPoint(const Camera& cam, const P3& p, double& X, double& Y);
// Screen length of a vertical drop of `height`.
double projectedHeight(const Camera& cam, double height);
// Pixel of a screen point: column ⌊w/2⌋ + X, row h − (⌊h/2⌋ + Y), truncated.
void screenToPixel(const Camera& cam, double X, double Y, int& col, int& row);

// Drawing area relative to the centre: left, right, bottom, top.
struct ClipBox {
    double left, right, bottom, top;
};
ClipBox clipBox(int w, int h);
// Cuts the line to the box; false when nothing of it is inside.
bool clipLine(const ClipBox& b, double& x1, double& y1, double& x2, double& y2);

// Clips and plots one screen line with the canvas pen and style.
void drawScreenLine(Canvas& c, const Camera& cam, const LineShot& s);

// Zoom step that fits (fitW, fitH) in a drawing area of w × h.
int chooseZoomStep(double fitW, double fitH, int w, int h);

// ---------------------------------------------------------------- scene helpers

// Angle and side of a wall edge: the direction in degrees, normalised to
// −45..135 (side 1 when it had to be turned by 180); side −1 when edge-only.
void wallDirection(double x1, double y1, double x2, double y2, bool edgeOnly, double& angle,
                   int& side);

// Points of an arc from p1 to p2 (first p1, last p2) in steps of `stepDeg`
// degrees about its centre, in the plane normal to `normal`; the centre by
// the kernel's arc-centre rule, the arc of at most a half circle.
std::vector<P3> arcPoints(const P3& p1, const P3& p2, bool clockwise, double radius,
                          const P3& normal, double stepDeg);
// Points of a full circle, starting at 45 degrees, counter-clockwise about
// the normal; first and last equal.
std::vector<P3> circlePoints(const P3& centre, double radius, const P3& normal, double stepDeg);

// ---------------------------------------------------------------- passes

// Fill passes of the isometric view (each takes the screen walls of its layer).
void passFloor(Canvas& c, const Camera& cam, const std::vector<WallShot>& walls,
               const std::vector<WallShot>& sideWalls);                                 // pass 1
void passPocketWalls(Canvas& c, const Camera& cam, const std::vector<WallShot>& walls); // 2
void passStockTop(Canvas& c, const Camera& cam, const std::vector<WallShot>& walls);    // 3
void passIslandTops(Canvas& c, const Camera& cam, const std::vector<WallShot>& walls,
                    int passCount);                                                   // 4
void passHoles(Canvas& c, const Camera& cam, const std::vector<WallShot>& walls);     // 5
void passEngraving(Canvas& c, const Camera& cam, const std::vector<WallShot>& walls); // 6
void passSideWalls(Canvas& c, const Camera& cam, const std::vector<WallShot>& walls); // 7
void passBackEdges(Canvas& c, const Camera& cam, const std::vector<WallShot>& walls); // 8

// One wall of layer 0 drawn as a vertical face (pass 7's rule).
void drawWallFace(Canvas& c, const Camera& cam, const WallShot& w);

// Steps 2, 5, 6 and 7 of a paint into `c` (of the camera's size): the frame
// and the black drawing area, the line layers of the view, and in the
// isometric view the solid passes 1 to 8, the workpiece edges (line layer 1)
// otherwise. `lineShots` and `wallShots` are the seven screen layers of each
// kind, `lineColours` the colours of the seven line layers. Draws into a
// column-major buffer, where the column runs of the solid passes are
// contiguous, and copies it into the image once.
void paintScene(Canvas& c, const Camera& cam, const std::vector<LineShot>* lineShots,
                const QRgb* lineColours, const std::vector<WallShot>* wallShots, int passCount);

// ---------------------------------------------------------------- decorations

// Frame colour everywhere, black drawing area.
void drawFrame(Canvas& c);
void drawScaleBar(Canvas& c, int zoomStep);
void drawAxisSymbol(Canvas& c, const Camera& cam);

} // namespace pralvex
