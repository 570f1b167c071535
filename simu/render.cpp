#include "simu/render.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "path/geometry.h"

namespace pralvex {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Drawing-area margins in pixels: left, right and top 14, bottom 38 (where
// the scale bar and the axis symbol sit).
constexpr int kMargin = 14;
constexpr int kBottomMargin = 38;

inline int chR(QRgb c) { return qRed(c); }
inline int chG(QRgb c) { return qGreen(c); }
inline int chB(QRgb c) { return qBlue(c); }

// Pixel-space (column, row as reals) of a screen point, before truncation.
inline double colOf(const Camera& cam, double X) { return cam.w / 2 + X; }
inline double rowOf(const Camera& cam, double Y) { return cam.h - (cam.h / 2 + Y); }

// Rows and columns of the drawing area in pixel coordinates.
inline int areaTopRow() { return kMargin; }
inline int areaBottomRow(const Camera& cam) { return cam.h - kBottomMargin; }
inline int areaLeftCol() { return kMargin; }
inline int areaRightCol(const Camera& cam) { return cam.w - kMargin; }

// A vertical run in column `col` from row a to row b (any order), clipped to
// the drawing area, plotted with the canvas pen (mode < 0) or blended.
void columnRun(Canvas& c, const Camera& cam, int col, double a, double b, int mode) {
    if (col < areaLeftCol() || col > areaRightCol(cam)) return;
    if (a > b) std::swap(a, b);
    int r0 = static_cast<int>(std::floor(a));
    int r1 = static_cast<int>(std::floor(b));
    r0 = std::max(r0, areaTopRow());
    r1 = std::min(r1, areaBottomRow(cam));
    if (r0 > r1) return;
    if (mode < 0)
        plotLine(c, col, r0, col, r1);
    else
        plotBlend(c, col, r0, col, r1, mode);
}

// One crossing of a wall edge with a pixel column.
struct Cross {
    int col;
    int group;
    double row;
    int wall;
};

// Crossings of the walls' edges (filtered by `use`) with the pixel columns
// of the drawing area; a column is crossed when its centre lies in the
// half-open span of the edge, so a shared vertex counts once.
template <class Use, class Group>
std::vector<Cross> crossings(const Camera& cam, const std::vector<WallShot>& walls, Use use,
                             Group group) {
    std::vector<Cross> out;
    const int left = areaLeftCol(), right = areaRightCol(cam);
    for (int i = 0; i < static_cast<int>(walls.size()); ++i) {
        const WallShot& s = walls[i];
        if (!use(s)) continue;
        const double fx1 = colOf(cam, s.x1), fx2 = colOf(cam, s.x2);
        const double fy1 = rowOf(cam, s.y1), fy2 = rowOf(cam, s.y2);
        const double lo = std::min(fx1, fx2), hi = std::max(fx1, fx2);
        if (!(hi > lo)) continue;
        int c0 = static_cast<int>(std::ceil(lo - 0.5));
        int c1 = static_cast<int>(std::ceil(hi - 0.5)) - 1;
        c0 = std::max(c0, left);
        c1 = std::min(c1, right);
        const int g = group(s);
        for (int col = c0; col <= c1; ++col) {
            const double t = (col + 0.5 - fx1) / (fx2 - fx1);
            out.push_back({col, g, fy1 + t * (fy2 - fy1), i});
        }
    }
    std::sort(out.begin(), out.end(), [](const Cross& a, const Cross& b) {
        if (a.col != b.col) return a.col < b.col;
        if (a.group != b.group) return a.group < b.group;
        return a.row < b.row;
    });
    return out;
}

struct Run {
    int col;
    double a, b;  // a <= b
    int wall;     // the wall whose crossing opens the run
};

// Even-odd runs per column and group: rows between the first and second
// crossing of a group, the third and fourth, and so on.
std::vector<Run> evenOddRuns(const std::vector<Cross>& xs) {
    std::vector<Run> runs;
    std::size_t i = 0;
    while (i < xs.size()) {
        std::size_t j = i;
        while (j < xs.size() && xs[j].col == xs[i].col && xs[j].group == xs[i].group) ++j;
        for (std::size_t k = i; k + 1 < j; k += 2) runs.push_back({xs[k].col, xs[k].row, xs[k + 1].row, xs[k].wall});
        i = j;
    }
    return runs;
}

// Runs merged per column into disjoint intervals, sorted by column and row.
std::vector<Run> unionRuns(std::vector<Run> runs) {
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
        return a.col != b.col ? a.col < b.col : a.a < b.a;
    });
    std::vector<Run> out;
    for (const Run& r : runs) {
        if (!out.empty() && out.back().col == r.col && r.a <= out.back().b + 1.0)
            out.back().b = std::max(out.back().b, r.b);
        else
            out.push_back(r);
    }
    return out;
}

// A visible face of a wall in one column: from its edge row down by the
// projected height.
struct FaceRun {
    int col;
    double top, bottom;
    QRgb colour;
};

// Faces of the walls that face the viewer across an opening (side 1 on an
// outline that keeps the machined region on its left), nearest last.
std::vector<FaceRun> openingFaces(const Camera& cam, const std::vector<WallShot>& walls) {
    const auto xs = crossings(cam, walls, [](const WallShot& s) { return s.side == 1; },
                              [](const WallShot&) { return 0; });
    std::vector<FaceRun> faces;
    faces.reserve(xs.size());
    for (const Cross& x : xs) {
        const WallShot& s = walls[x.wall];
        faces.push_back({x.col, x.row, x.row + s.ph, shadeColor(1, 1, s.angle)});
    }
    // Walls hanging from one height: the one whose edge is lower on the
    // screen is nearer the viewer and is painted last.
    std::sort(faces.begin(), faces.end(), [](const FaceRun& a, const FaceRun& b) {
        return a.col != b.col ? a.col < b.col : a.top < b.top;
    });
    return faces;
}

// Paints the opening intervals: first the background colour `fill` (with
// `fillMode`, −1 for plain pixels), then the faces clipped to them.
void paintOpenings(Canvas& c, const Camera& cam, const std::vector<Run>& openings,
                   const std::vector<FaceRun>& faces, QRgb fill, int fillMode, int faceMode) {
    std::size_t f = 0;
    for (const Run& o : openings) {
        c.pen = fill;
        columnRun(c, cam, o.col, o.a, o.b, fillMode);
        while (f < faces.size() && faces[f].col < o.col) ++f;
        for (std::size_t k = f; k < faces.size() && faces[k].col == o.col; ++k) {
            const double a = std::max(faces[k].top, o.a);
            const double b = std::min(faces[k].bottom, o.b);
            if (a > b) continue;
            c.pen = faces[k].colour;
            columnRun(c, cam, o.col, a, b, faceMode);
        }
    }
}

}  // namespace

const double kScaleTable[14] = {0.5, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000};
const char* const kScaleLabels[14] = {"  0.5", "    1", "    2", "    5", "   10",
                                      "   20", "   50", "  100", "  200", "  500",
                                      " 1000", " 2000", " 5000", "10000"};

Canvas makeCanvas(int w, int h) {
    Canvas c;
    c.img = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    c.img.fill(simcolor::kBlack);
    return c;
}

int roundAway(double v) {
    return static_cast<int>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

void plotLine(Canvas& c, int x0, int y0, int x1, int y1) {
    // Direct writes into the image: one detach check per line, not per pixel.
    const int w = c.img.width(), h = c.img.height();
    QRgb* base = reinterpret_cast<QRgb*>(c.img.bits());
    const qsizetype stride = c.img.bytesPerLine() / 4;
    auto put = [&](int x, int y, QRgb col) {
        if (x >= 0 && y >= 0 && x < w && y < h) base[y * stride + x] = col | 0xff000000u;
    };
    const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    if (n == 0) {
        put(x0, y0, c.pen);
        return;
    }
    const bool dashed = c.lineStyle == kLineDashed;
    if (!dashed && x0 == x1) {
        // A column run, the common case of the solid passes.
        if (x0 < 0 || x0 >= w) return;
        const int ra = std::max(std::min(y0, y1), 0), rb = std::min(std::max(y0, y1), h - 1);
        const QRgb col = c.pen | 0xff000000u;
        for (int y = ra; y <= rb; ++y) base[y * stride + x0] = col;
        return;
    }
    const double dx = double(x1 - x0) / n, dy = double(y1 - y0) / n;
    for (int i = 0; i <= n; ++i) {
        const int x = roundAway(x0 + i * dx), y = roundAway(y0 + i * dy);
        put(x, y, (dashed && (i / 7) % 2 == 1) ? c.bg : c.pen);
    }
}

QRgb blendPixel(QRgb P, QRgb E, int mode) {
    // Per-pixel rules of the blend modes (integer arithmetic, truncating).
    const QRgb marker = simcolor::kMarker & 0xffffff;
    const QRgb e = E & 0xffffff;
    switch (mode) {
    case 0:
        return qRgb((155 * chR(P) + 100 * chR(E)) / 255, (155 * chG(P) + 100 * chG(E)) / 255,
                    (155 * chB(P) + 100 * chB(E)) / 255);
    case 1:
        if (e == marker) return E;
        if (chR(E) > 250)
            return qRgb((65 * chR(P) + 190 * chR(E)) / 255, (65 * chG(P) + 190 * chG(E)) / 255,
                        (65 * chB(P) + 190 * chB(E)) / 255);
        return P;
    case 2:
        return qRgb((50 * chR(P) + 17000) / 255, (50 * chG(P) + 4000) / 255,
                    (50 * chB(P) + 25500) / 255);
    case 3:
        if (e == marker)
            return qRgb((50 * chR(P) + 14000) / 255, 50 * chG(P) / 255, (50 * chB(P) + 25500) / 255);
        return E;
    case 4:
        return e != 0 ? E : P;
    case 5:
        return e == (simcolor::kTopBlue & 0xffffff) ? E : P;
    default:
        return P;
    }
}

void plotBlend(Canvas& c, int x0, int y0, int x1, int y1, int mode) {
    const int w = c.img.width(), h = c.img.height();
    QRgb* base = reinterpret_cast<QRgb*>(c.img.bits());
    const qsizetype stride = c.img.bytesPerLine() / 4;
    if (x0 == x1) {
        // A column run: the same pixels as the general stepping below.
        if (x0 < 0 || x0 >= w) return;
        const int ra = std::max(std::min(y0, y1), 0), rb = std::min(std::max(y0, y1), h - 1);
        const QRgb pen = c.pen;
        auto run = [&](auto blend) {
            for (int y = ra; y <= rb; ++y) {
                QRgb& px = base[y * stride + x0];
                px = blend(px) | 0xff000000u;
            }
        };
        // The mode is fixed along a run: choose its rule once.
        switch (mode) {
        case 1: {
            // The top over what lies below: the marker stays, a colour of
            // red above 250 shows through, anything else is covered.
            const int pr = 65 * qRed(pen), pg = 65 * qGreen(pen), pb = 65 * qBlue(pen);
            const QRgb marker = simcolor::kMarker & 0xffffff;
            run([=](QRgb e) -> QRgb {
                if ((e & 0xffffff) == marker) return e;
                if (qRed(e) > 250)
                    return qRgb((pr + 190 * qRed(e)) / 255, (pg + 190 * qGreen(e)) / 255,
                                (pb + 190 * qBlue(e)) / 255);
                return pen;
            });
            break;
        }
        case 2: {
            const QRgb v = blendPixel(pen, 0, 2);
            run([v](QRgb) { return v; });
            break;
        }
        default: run([pen, mode](QRgb e) { return blendPixel(pen, e, mode); }); break;
        }
        return;
    }
    const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    const double dx = n ? double(x1 - x0) / n : 0, dy = n ? double(y1 - y0) / n : 0;
    for (int i = 0; i <= n; ++i) {
        const int x = roundAway(x0 + i * dx), y = roundAway(y0 + i * dy);
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        QRgb& px = base[y * stride + x];
        px = blendPixel(c.pen, px, mode) | 0xff000000u;
    }
}

QRgb shadeColor(int faceKind, int side, double angle) {
    int h = static_cast<int>(std::floor((angle + 45) / 3));
    h = std::clamp(h, 0, 60);
    if (faceKind == 0) {
        if (side == -1) return qRgb(0, 100, 255);
        return qRgb(242 - 4 * h, 249 - 2 * h, 255);
    }
    if (side == 0) return qRgb(200, 180 - 3 * h, 195 - h);
    if (side == 1) return qRgb(255, 220 - 3 * h, 244 - h);
    if (side == -1) return qRgb(255, 0, 200);
    return qRgb(0, 0, 0);
}

// ---------------------------------------------------------------- camera

void projectPoint(const Camera& cam, const P3& p, double& X, double& Y) {
    double nx = 0, ny = 0, nz = 1;
    if (cam.mode == kViewFront) {
        nz = 0;
        ny = 1;
    } else if (cam.mode == kViewIso) {
        nx = 1;
        ny = -1;
        nz = 1;
    }
    const double nn = nx * nx + ny * ny + nz * nz;
    const double dp = (nx * p.x + ny * p.y + nz * p.z) / nn;
    const double dc = (nx * cam.center.x + ny * cam.center.y + nz * cam.center.z) / nn;
    const double dx = (p.x - nx * dp) - (cam.center.x - nx * dc);
    const double dy = (p.y - ny * dp) - (cam.center.y - ny * dc);
    const double dz = (p.z - nz * dp) - (cam.center.z - nz * dc);
    if (cam.mode == kViewFront) {
        X = dx;
        Y = dz;
    } else if (cam.mode == kViewIso) {
        constexpr double Ux = 0.7071067811865475;
        constexpr double Vx = -0.4082482904638631, Vz = 0.8164965809277261;
        Y = dz / Vz;
        X = (dx - Vx * Y) / Ux;
    } else {
        X = dx;
        Y = dy;
    }
    X *= cam.scale;
    Y *= cam.scale;
}

double projectedHeight(const Camera& cam, double height) {
    Camera c0 = cam;
    c0.center = {};
    double x0, y0, x1, y1;
    projectPoint(c0, {0, 0, 0}, x0, y0);
    projectPoint(c0, {0, 0, height}, x1, y1);
    return y1 - y0;
}

void screenToPixel(const Camera& cam, double X, double Y, int& col, int& row) {
    col = static_cast<int>(cam.w / 2 + X);
    row = static_cast<int>(cam.h - (cam.h / 2 + Y));
}

ClipBox clipBox(int w, int h) {
    return {double(kMargin - w / 2), double(w - kMargin - w / 2), double(kBottomMargin - h / 2),
            double(h - kMargin - h / 2)};
}

bool clipLine(const ClipBox& b, double& x1, double& y1, double& x2, double& y2) {
    if ((x1 < b.left && x2 < b.left) || (x1 > b.right && x2 > b.right) ||
        (y1 < b.bottom && y2 < b.bottom) || (y1 > b.top && y2 > b.top))
        return false;
    auto cutX = [](double& xa, double& ya, double xb, double yb, double bound) {
        ya += (bound - xa) * (yb - ya) / (xb - xa);
        xa = bound;
    };
    auto cutY = [](double& xa, double& ya, double xb, double yb, double bound) {
        xa += (bound - ya) * (xb - xa) / (yb - ya);
        ya = bound;
    };
    if (x1 < b.left) cutX(x1, y1, x2, y2, b.left);
    if (x2 < b.left) cutX(x2, y2, x1, y1, b.left);
    if (x1 > b.right) cutX(x1, y1, x2, y2, b.right);
    if (x2 > b.right) cutX(x2, y2, x1, y1, b.right);
    if ((y1 < b.bottom && y2 < b.bottom) || (y1 > b.top && y2 > b.top)) return false;
    if (y1 < b.bottom) cutY(x1, y1, x2, y2, b.bottom);
    if (y2 < b.bottom) cutY(x2, y2, x1, y1, b.bottom);
    if (y1 > b.top) cutY(x1, y1, x2, y2, b.top);
    if (y2 > b.top) cutY(x2, y2, x1, y1, b.top);
    return true;
}

void drawScreenLine(Canvas& c, const Camera& cam, const LineShot& s) {
    double x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
    if (!clipLine(clipBox(cam.w, cam.h), x1, y1, x2, y2)) return;
    int c0, r0, c1, r1;
    screenToPixel(cam, x1, y1, c0, r0);
    screenToPixel(cam, x2, y2, c1, r1);
    plotLine(c, c0, r0, c1, r1);
}

int chooseZoomStep(double fitW, double fitH, int w, int h) {
    fitW = std::fabs(fitW);
    fitH = std::fabs(fitH);
    const double a = std::max(fitW, fitH);
    const double c = fitW > fitH ? w - 2 * kMargin : h - kMargin - kBottomMargin;
    for (int k = 0; k <= 12; ++k)
        if (a <= kScaleTable[k] * c / kScaleBarPixels) return k;
    return 13;
}

// ---------------------------------------------------------------- scene helpers

void wallDirection(double x1, double y1, double x2, double y2, bool edgeOnly, double& angle,
                   int& side) {
    const double dx = x2 - x1, dy = y2 - y1;
    angle = (std::fabs(dx) < 1e-5 && std::fabs(dy) < 1e-5) ? 0.0 : std::atan2(dy, dx) * 180.0 / kPi;
    side = 0;
    if (angle > 135 || angle < -45) {
        side = 1;
        angle += 180;
        if (angle > 135) angle -= 360;
    }
    if (edgeOnly) side = -1;
}

namespace {

P3 sub(const P3& a, const P3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double dot(const P3& a, const P3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
P3 cross(const P3& a, const P3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
P3 scaled(const P3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
P3 add(const P3& a, const P3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// Orthonormal axes e1, e2 of the plane normal to n, with e1 × e2 = n, so a
// positive angle in (e1, e2) turns counter-clockwise about the normal.
bool planeAxes(const P3& normal, P3& e1, P3& e2, P3& n) {
    const double len = std::sqrt(dot(normal, normal));
    if (!(len > 1e-12) || !std::isfinite(len)) return false;
    n = scaled(normal, 1.0 / len);
    P3 a{1, 0, 0};
    if (std::fabs(dot(a, n)) > 0.9) a = {0, 1, 0};
    e1 = sub(a, scaled(n, dot(a, n)));
    e1 = scaled(e1, 1.0 / std::sqrt(dot(e1, e1)));
    e2 = cross(n, e1);
    return true;
}

// Points from angle a0 over `sweep` (radians, signed) about centre c in the
// plane (e1, e2): the start rotated in steps of `stepDeg`, the last step the
// remainder, the end point given exactly.
void sweepPoints(std::vector<P3>& out, const P3& c, const P3& e1, const P3& e2, double rad,
                 double a0, double sweep, double stepDeg, const P3& end) {
    const double step = stepDeg * kPi / 180.0;
    const double total = std::fabs(sweep);
    const double sgn = sweep < 0 ? -1.0 : 1.0;
    int k = 1;
    for (; k * step < total - 1e-9 && k < 100000; ++k) {
        const double a = a0 + sgn * k * step;
        out.push_back(add(c, add(scaled(e1, rad * std::cos(a)), scaled(e2, rad * std::sin(a)))));
    }
    out.push_back(end);
}

}  // namespace

std::vector<P3> arcPoints(const P3& p1, const P3& p2, bool clockwise, double radius,
                          const P3& normal, double stepDeg) {
    std::vector<P3> pts{p1};
    P3 e1, e2, n;
    if (!planeAxes(normal, e1, e2, n) || !std::isfinite(radius)) {
        pts.push_back(p2);
        return pts;
    }
    const P3 d = sub(p2, p1);
    const double u2 = dot(d, e1), v2 = dot(d, e2);
    double cu = 0, cv = 0;
    if (!arcCentre(0, 0, u2, v2, std::fabs(radius), !clockwise, cu, cv)) {
        pts.push_back(p2);
        return pts;
    }
    const P3 c = add(p1, add(scaled(e1, cu), scaled(e2, cv)));
    const double a0 = std::atan2(-cv, -cu);
    const double a1 = std::atan2(v2 - cv, u2 - cu);
    double sweep = a1 - a0;
    if (clockwise) {
        while (sweep >= 0) sweep -= 2 * kPi;
    } else {
        while (sweep <= 0) sweep += 2 * kPi;
    }
    const double rad = std::sqrt(cu * cu + cv * cv);
    sweepPoints(pts, c, e1, e2, rad, a0, sweep, stepDeg, p2);
    return pts;
}

std::vector<P3> circlePoints(const P3& centre, double radius, const P3& normal, double stepDeg) {
    std::vector<P3> pts;
    P3 e1, e2, n;
    if (!planeAxes(normal, e1, e2, n) || !std::isfinite(radius)) return pts;
    const double a0 = kPi / 4;
    const P3 start = add(centre, add(scaled(e1, radius * std::cos(a0)), scaled(e2, radius * std::sin(a0))));
    pts.push_back(start);
    sweepPoints(pts, centre, e1, e2, radius, a0, 2 * kPi, stepDeg, start);
    return pts;
}

// ---------------------------------------------------------------- passes

// Pass 1: floors of the outer regions (wall layer 1, pass 0). Where the
// region has side walls (wall layer 3), the floor is drawn only inside their
// opening at the top: the rest of it lies under material and must not show
// through the blended top of pass 3.
void passFloor(Canvas& c, const Camera& cam, const std::vector<WallShot>& walls,
               const std::vector<WallShot>& sideWalls) {
    const auto xs = crossings(cam, walls, [](const WallShot& s) { return s.pass == 0; },
                              [](const WallShot&) { return 0; });
    std::vector<Run> openings;
    if (!sideWalls.empty())
        openings = unionRuns(evenOddRuns(crossings(cam, sideWalls, [](const WallShot&) { return true; },
                                                   [](const WallShot&) { return 0; })));
    std::size_t o = 0;
    for (const Run& r : evenOddRuns(xs)) {
        const WallShot& s = walls[r.wall];
        c.pen = shadeColor(1, s.side, s.angle);
        if (sideWalls.empty()) {
            columnRun(c, cam, r.col, r.a, r.b, -1);
            continue;
        }
        while (o < openings.size() && openings[o].col < r.col) ++o;
        for (std::size_t k = o; k < openings.size() && openings[k].col == r.col; ++k) {
            const double a = std::max(r.a, openings[k].a), b = std::min(r.b, openings[k].b);
            if (a <= b) columnRun(c, cam, r.col, a, b, -1);
        }
    }
}

// Pass 2: side walls of pockets and islands (wall layer 3). The opening at
// the workpiece top (even-odd over every wall's edge) is marked with the
// marker green, which the top surface of pass 3 leaves alone, so the floor
// shows green through it; the faces turned to the viewer are painted over
// it in their shade, clipped to the opening.
void passPocketWalls(Canvas& c, const Camera& cam, const std::vector<WallShot>& walls) {
    if (walls.empty()) return;
    const auto xs = crossings(cam, walls, [](const WallShot&) { return true; },
                              [](const WallShot&) { return 0; });
    const auto openings = unionRuns(evenOddRuns(xs));
    paintOpenings(c, cam, openings, openingFaces(cam, walls), simcolor::kMarker, -1, -1);
}

// Pass 3: the workpiece top (wall layer 2), blended: the marker green of an
// opening stays, a floor or face of a red above 250 shows through.
void passStockTop(Canvas& c, const Camera& cam, const std::vector<WallShot>& walls) {
    const auto xs = crossings(cam, walls, [](const WallShot&) { return true; },
                              [](const WallShot& s) { return s.pass; });
    c.pen = shadeColor(0, -1, 0);
    for (const Run& r : unionRuns(evenOddRuns(xs))) columnRun(c, cam, r.col, r.a, r.b, 1);
}

// Pass 4: island tops (wall layer 1, passes 1 .. passCount − 1).
void passIslandTops(Canvas& c, const Camera& cam, const std::vector<WallShot>& walls,
                    int passCount) {
    const auto xs = crossings(
        cam, walls, [passCount](const WallShot& s) { return s.pass >= 1 && s.pass < passCount; },
        [](const WallShot& s) { return s.pass; });
    for (const Run& r : evenOddRuns(xs)) {
        const WallShot& s = walls[r.wall];
        c.pen = shadeColor(0, s.side, s.angle);
        columnRun(c, cam, r.col, r.a, r.b, -1);
    }
}

// Pass 5: holes (wall layer 5). Each hole (one pass number) is its own
// even-odd region; their union is the opening. The opening shows the hole's
// bottom in the edge colour; the inner faces turned to the viewer are blended
// with mode 5, so no face ever lands on an untouched pixel of the top.
void passHoles(Canvas& c, const Camera& cam, const std::vector<WallShot>& walls) {
    if (walls.empty()) return;
    const auto xs = crossings(cam, walls, [](const WallShot&) { return true; },
                              [](const WallShot& s) { return s.pass; });
    const auto openings = unionRuns(evenOddRuns(xs));
    paintOpenings(c, cam, openings, openingFaces(cam, walls), shadeColor(1, -1, 0), -1, 5);
}

// Pass 6: engraved strokes (wall layer 6), each stroke (pass number) its own
// even-odd region, painted in the edge colour.
void passEngraving(Canvas& c, const Camera& cam, const std::vector<WallShot>& walls) {
    const auto xs = crossings(cam, walls, [](const WallShot&) { return true; },
                              [](const WallShot& s) { return s.pass; });
    c.pen = shadeColor(1, -1, 0);
    for (const Run& r : unionRuns(evenOddRuns(xs))) columnRun(c, cam, r.col, r.a, r.b, -1);
}

void drawWallFace(Canvas& c, const Camera& cam, const WallShot& w) {
    if (w.pass == 0 && w.side == 1) return;  // faces away from the viewer
    const int k = (w.side == -1 || w.pass >= 1) ? 1 : 0;
    c.pen = shadeColor(k, k, w.angle);
    const int mode = w.side == -1 ? 2 : (w.pass >= 1 ? 3 : -1);
    int c0, r0i, c1, r1i;
    screenToPixel(cam, w.x1, w.y1, c0, r0i);
    screenToPixel(cam, w.x2, w.y2, c1, r1i);
    const double r0 = rowOf(cam, w.y1), r1 = rowOf(cam, w.y2);
    int n = std::max(std::abs(c1 - c0), 1);
    if (w.pass >= 1) ++n;
    const int dir = c1 >= c0 ? 1 : -1;
    const int span = std::abs(c1 - c0);
    for (int i = 0; i < n; ++i) {
        const int col = c0 + dir * i;
        const double row = span ? r0 + (r1 - r0) * std::min(i, span) / span : r0;
        if (w.pass >= 1)
            columnRun(c, cam, col, row + 0.5, row - 0.5 - w.ph, mode);
        else
            columnRun(c, cam, col, row, row + w.ph, mode);
    }
}

// Pass 7: workpiece side walls (wall layer 0), from the last added to the
// first so that earlier walls end up in front.
void passSideWalls(Canvas& c, const Camera& cam, const std::vector<WallShot>& walls) {
    for (auto it = walls.rbegin(); it != walls.rend(); ++it) drawWallFace(c, cam, *it);
}

// Pass 8: the workpiece's back and bottom edges (wall layer 4) in black.
void passBackEdges(Canvas& c, const Camera& cam, const std::vector<WallShot>& walls) {
    c.pen = simcolor::kBlack;
    c.lineStyle = kLineSolid;
    for (const WallShot& w : walls) drawScreenLine(c, cam, {w.x1, w.y1, w.x2, w.y2});
}

// ---------------------------------------------------------------- decorations

void drawFrame(Canvas& c) {
    c.img.fill(simcolor::kFrame);
    const int w = c.w(), h = c.h();
    const int aw = w - 2 * kMargin, ah = h - kMargin - kBottomMargin;
    for (int y = kMargin; y < kMargin + ah; ++y) {
        if (y < 0 || y >= h) continue;
        QRgb* line = reinterpret_cast<QRgb*>(c.img.scanLine(y));
        for (int x = kMargin; x < kMargin + aw && x < w; ++x) line[x] = simcolor::kBlack;
    }
}

namespace {

QFont labelFont() {
    QFont f;
    f.setFamilies({QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono"),
                   QStringLiteral("Monospace")});
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(11);
    return f;
}

void drawLabel(Canvas& c, const QRect& r, const QString& text, int align) {
    QPainter p(&c.img);
    p.setFont(labelFont());
    p.setPen(QColor(simcolor::kYellow));
    p.drawText(r, align, text);
}

// Bottom-left pixel coordinates to the image's rows.
inline int rowFromBottom(const Canvas& c, int y) { return c.h() - y; }

}  // namespace

void drawScaleBar(Canvas& c, int zoomStep) {
    const int w = c.w();
    c.pen = simcolor::kYellow;
    c.bg = simcolor::kFrame;
    c.lineStyle = kLineSolid;
    plotLine(c, w - 90, rowFromBottom(c, 14), w - 14, rowFromBottom(c, 14));
    plotLine(c, w - 90, rowFromBottom(c, 10), w - 90, rowFromBottom(c, 18));
    plotLine(c, w - 14, rowFromBottom(c, 10), w - 14, rowFromBottom(c, 18));
    zoomStep = std::clamp(zoomStep, 0, 13);
    drawLabel(c, QRect(w - 52, c.h() - 32, 49, 14), QString::fromLatin1(kScaleLabels[zoomStep]),
              Qt::AlignLeft | Qt::AlignVCenter);
}

void drawAxisSymbol(Canvas& c, const Camera& cam) {
    c.pen = simcolor::kYellow;
    c.lineStyle = kLineSolid;
    const int y0 = rowFromBottom(c, 14);
    if (cam.mode == kViewIso) {
        plotLine(c, 14, y0, 14, rowFromBottom(c, 34));
        plotLine(c, 14, y0, 32, rowFromBottom(c, 24));
        plotLine(c, 14, y0, 32, rowFromBottom(c, 4));
        drawLabel(c, QRect(2, rowFromBottom(c, 38), 10, 12), QStringLiteral("Z"), Qt::AlignCenter);
        drawLabel(c, QRect(34, rowFromBottom(c, 12), 10, 12), QStringLiteral("X"), Qt::AlignCenter);
        drawLabel(c, QRect(34, rowFromBottom(c, 32), 10, 12), QStringLiteral("Y"), Qt::AlignCenter);
    } else {
        plotLine(c, 14, y0, 34, y0);
        plotLine(c, 14, y0, 14, rowFromBottom(c, 34));
        drawLabel(c, QRect(36, y0 - 6, 10, 12), QStringLiteral("X"), Qt::AlignCenter);
        drawLabel(c, QRect(2, rowFromBottom(c, 38), 10, 12),
                  cam.mode == kViewFront ? QStringLiteral("Z") : QStringLiteral("Y"), Qt::AlignCenter);
    }
    // World axes at the projected origin, 30 pixels on the screen.
    double ox, oy;
    projectPoint(cam, {0, 0, 0}, ox, oy);
    struct Axis {
        double dx, dy;
        QRgb colour;
    };
    std::vector<Axis> axes;
    if (cam.mode == kViewIso) {
        axes = {{25.98076211353329, -14.99999999999977, simcolor::kRed},
                {25.98076211353329, 14.99999999999977, simcolor::kGreen},
                {0, 30, simcolor::kBlue}};
    } else {
        axes = {{30, 0, simcolor::kRed}, {0, 30, simcolor::kGreen}};
    }
    for (const Axis& a : axes) {
        c.pen = a.colour;
        drawScreenLine(c, cam, {ox, oy, ox + a.dx, oy + a.dy});
    }
}

}  // namespace pralvex
