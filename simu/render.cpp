#include "simu/render.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "path/geometry.h"
#include "path/tolerance.h"

namespace pralvex {

namespace {

// Drawing-area margins in pixels: left, right and top 14, bottom 38 (where
// the scale bar and the axis symbol sit).
constexpr int kMargin = 14;
constexpr int kBottomMargin = 38;
constexpr QRgb kOpaque = 0xff000000u;

inline int chR(QRgb c) {
    return qRed(c);
}
inline int chG(QRgb c) {
    return qGreen(c);
}
inline int chB(QRgb c) {
    return qBlue(c);
}

// Pixel-space (column, row as reals) of a screen point, before truncation.
inline double colOf(const Camera& cam, double X) {
    return cam.w / 2 + X;
}
inline double rowOf(const Camera& cam, double Y) {
    return cam.h - (cam.h / 2 + Y);
}

// Rows and columns of the drawing area in pixel coordinates.
inline int areaTopRow() {
    return kMargin;
}
inline int areaBottomRow(const Camera& cam) {
    return cam.h - kBottomMargin;
}
inline int areaLeftCol() {
    return kMargin;
}
inline int areaRightCol(const Camera& cam) {
    return cam.w - kMargin;
}

// The pixels the rasterizer draws into, with the pen state of a canvas.
// Pixel (x, y) lives at p[x·sx + y·sy]: a canvas's image is row-major
// (sx 1); the paint works in a column-major buffer (sy 1), because the solid
// passes fill and blend whole column runs, which are then contiguous.
struct Surface {
    QRgb* p = nullptr;
    int w = 0, h = 0;
    qsizetype sx = 1, sy = 0;
    QRgb pen = simcolor::kBlack;
    QRgb bg = simcolor::kBlack;
    int lineStyle = kLineSolid;

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    QRgb& at(int x, int y) const { return p[x * sx + y * sy]; }
};

// The canvas's image as a surface (one detach check for the whole call).
Surface surfaceOf(Canvas& c) {
    Surface s;
    s.p = reinterpret_cast<QRgb*>(c.img.bits());
    s.w = c.img.width();
    s.h = c.img.height();
    s.sx = 1;
    s.sy = c.img.bytesPerLine() / 4;
    s.pen = c.pen;
    s.bg = c.bg;
    s.lineStyle = c.lineStyle;
    return s;
}

void syncPen(Canvas& c, const Surface& s) {
    c.pen = s.pen;
    c.bg = s.bg;
    c.lineStyle = s.lineStyle;
}

// Draws on the canvas's surface; the pen state the drawing leaves goes back
// to the canvas.
template <class F> void onSurface(Canvas& c, F draw) {
    Surface s = surfaceOf(c);
    draw(s);
    syncPen(c, s);
}

// Rows ra..rb (clamped to the surface) of column x through f(existing).
template <class F> void columnPixels(Surface& s, int x, int y0, int y1, F f) {
    if (x < 0 || x >= s.w) return;
    const int ra = std::max(std::min(y0, y1), 0), rb = std::min(std::max(y0, y1), s.h - 1);
    if (ra > rb) return;
    QRgb* q = &s.at(x, ra);
    const int n = rb - ra + 1;
    if (s.sy == 1) {
        for (int i = 0; i < n; ++i)
            q[i] = f(q[i]);
    } else {
        const qsizetype st = s.sy;
        for (int i = 0; i < n; ++i)
            q[i * st] = f(q[i * st]);
    }
}

// plotLine's rule on a surface.
void linePixels(Surface& s, int x0, int y0, int x1, int y1) {
    const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    if (n == 0) {
        if (s.inside(x0, y0)) s.at(x0, y0) = s.pen | kOpaque;
        return;
    }
    const bool dashed = s.lineStyle == kLineDashed;
    if (!dashed && x0 == x1) {
        // A column run, the common case of the solid passes.
        const QRgb col = s.pen | kOpaque;
        if (x0 < 0 || x0 >= s.w) return;
        const int ra = std::max(std::min(y0, y1), 0), rb = std::min(std::max(y0, y1), s.h - 1);
        if (ra > rb) return;
        QRgb* q = &s.at(x0, ra);
        if (s.sy == 1)
            std::fill(q, q + (rb - ra + 1), col);
        else
            for (int i = 0; i <= rb - ra; ++i)
                q[i * s.sy] = col;
        return;
    }
    const double dx = double(x1 - x0) / n, dy = double(y1 - y0) / n;
    for (int i = 0; i <= n; ++i) {
        const int x = roundAway(x0 + i * dx), y = roundAway(y0 + i * dy);
        if (s.inside(x, y)) s.at(x, y) = ((dashed && (i / 7) % 2 == 1) ? s.bg : s.pen) | kOpaque;
    }
}

// plotBlend's rule on a surface.
void blendPixels(Surface& s, int x0, int y0, int x1, int y1, int mode) {
    const QRgb pen = s.pen;
    if (x0 == x1) {
        // A column run: the same pixels as the general stepping below. The
        // mode is fixed along a run: choose its rule once.
        switch (mode) {
        case 1: {
            // The top over what lies below: the marker stays, a colour of
            // red above 250 shows through, anything else is covered.
            const int pr = 65 * qRed(pen), pg = 65 * qGreen(pen), pb = 65 * qBlue(pen);
            const QRgb marker = simcolor::kMarker & 0xffffff;
            const QRgb covered = pen | kOpaque;
            auto blend = [=](QRgb e) -> QRgb {
                if ((e & 0xffffff) == marker) return e | kOpaque;
                if (qRed(e) > 250)
                    return qRgb((pr + 190 * qRed(e)) / 255, (pg + 190 * qGreen(e)) / 255,
                                (pb + 190 * qBlue(e)) / 255);
                return covered;
            };
            if (s.sy == 1 && x0 >= 0 && x0 < s.w) {
                // The top covers mostly plain black: eight pixels at a time
                // are covered when none of them is the marker or a red.
                const int ra = std::max(std::min(y0, y1), 0),
                          rb = std::min(std::max(y0, y1), s.h - 1);
                if (ra > rb) break;
                QRgb* q = &s.at(x0, ra);
                const int n = rb - ra + 1;
                int i = 0;
                for (; i + 8 <= n; i += 8) {
                    bool special = false;
                    for (int k = 0; k < 8; ++k)
                        special |=
                            ((q[i + k] & 0xffffff) == marker) | ((q[i + k] & 0xff0000) > 0xfa0000);
                    if (!special)
                        std::fill(q + i, q + i + 8, covered);
                    else
                        for (int k = 0; k < 8; ++k)
                            q[i + k] = blend(q[i + k]);
                }
                for (; i < n; ++i)
                    q[i] = blend(q[i]);
                break;
            }
            columnPixels(s, x0, y0, y1, blend);
            break;
        }
        case 2: {
            const QRgb v = blendPixel(pen, 0, 2) | kOpaque;
            columnPixels(s, x0, y0, y1, [v](QRgb) { return v; });
            break;
        }
        case 5: {
            // A face over the hole's bottom: the untouched top stays.
            const QRgb top = simcolor::kTopBlue & 0xffffff;
            const QRgb covered = pen | kOpaque;
            columnPixels(s, x0, y0, y1, [=](QRgb e) -> QRgb {
                return (e & 0xffffff) == top ? e | kOpaque : covered;
            });
            break;
        }
        default:
            columnPixels(s, x0, y0, y1,
                         [pen, mode](QRgb e) { return blendPixel(pen, e, mode) | kOpaque; });
            break;
        }
        return;
    }
    const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    const double dx = n ? double(x1 - x0) / n : 0, dy = n ? double(y1 - y0) / n : 0;
    for (int i = 0; i <= n; ++i) {
        const int x = roundAway(x0 + i * dx), y = roundAway(y0 + i * dy);
        if (!s.inside(x, y)) continue;
        QRgb& px = s.at(x, y);
        px = blendPixel(pen, px, mode) | kOpaque;
    }
}

// A vertical run in column `col` from row a to row b (any order), clipped to
// the drawing area, plotted with the pen (mode < 0) or blended.
void columnRun(Surface& s, const Camera& cam, int col, double a, double b, int mode) {
    if (col < areaLeftCol() || col > areaRightCol(cam)) return;
    if (a > b) std::swap(a, b);
    // Far outside the area (and safe to convert): one row beyond it.
    const double lim0 = areaTopRow() - 1, lim1 = areaBottomRow(cam) + 1;
    int r0 = static_cast<int>(std::floor(std::clamp(a, lim0, lim1)));
    int r1 = static_cast<int>(std::floor(std::clamp(b, lim0, lim1)));
    r0 = std::max(r0, areaTopRow());
    r1 = std::min(r1, areaBottomRow(cam));
    if (r0 > r1) return;
    if (mode < 0)
        linePixels(s, col, r0, col, r1);
    else
        blendPixels(s, col, r0, col, r1, mode);
}

// One crossing of a wall edge with a pixel column.
struct Cross {
    int col;
    int group;
    double row;
    int wall;
};

// Crossings of the walls' edges (filtered by `use`) with the pixel columns
// of the drawing area, sorted by column, then group, then row; a column is
// crossed when its centre lies in the half-open span of the edge, so a
// shared vertex counts once. Bucketed by column: a busy scene has tens of
// thousands of crossings, but only a few dozen in any one column.
template <class Use, class Group>
std::vector<Cross> crossings(const Camera& cam, const std::vector<WallShot>& walls, Use use,
                             Group group) {
    std::vector<Cross> out;
    const int left = areaLeftCol(), right = areaRightCol(cam);
    if (right < left) return out;
    // Column span of each used wall: c0 > c1 when it crosses none.
    struct Span {
        int c0, c1;
    };
    std::vector<Span> spans(walls.size(), Span{1, 0});
    const int ncol = right - left + 1;
    // Crossings per column in difference form: +1 from c0, −1 after c1.
    std::vector<int> diff(static_cast<std::size_t>(ncol) + 1, 0);
    std::size_t total = 0;
    for (std::size_t i = 0; i < walls.size(); ++i) {
        const WallShot& s = walls[i];
        if (!use(s)) continue;
        const double fx1 = colOf(cam, s.x1), fx2 = colOf(cam, s.x2);
        const double lo = std::min(fx1, fx2), hi = std::max(fx1, fx2);
        if (!(hi > lo)) continue;
        // Far outside the area (and safe to convert): one column beyond it.
        const double lim0 = left - 1, lim1 = right + 1;
        int c0 = static_cast<int>(std::ceil(std::clamp(lo, lim0, lim1) - 0.5));
        int c1 = static_cast<int>(std::ceil(std::clamp(hi, lim0, lim1) - 0.5)) - 1;
        c0 = std::max(c0, left);
        c1 = std::min(c1, right);
        if (c0 > c1) continue;
        spans[i] = {c0, c1};
        ++diff[c0 - left];
        --diff[c1 - left + 1];
        total += static_cast<std::size_t>(c1 - c0 + 1);
    }
    if (total == 0) return out;
    // start[k]: the first slot of column left + k; start[ncol] = total.
    std::vector<int> start(static_cast<std::size_t>(ncol) + 1, 0);
    for (int k = 0, count = 0; k < ncol; ++k) {
        count += diff[k];
        start[k + 1] = start[k] + count;
    }
    out.resize(total);
    std::vector<int> next(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < walls.size(); ++i) {
        const Span sp = spans[i];
        if (sp.c0 > sp.c1) continue;
        const WallShot& s = walls[i];
        const double fx1 = colOf(cam, s.x1), fx2 = colOf(cam, s.x2);
        const double fy1 = rowOf(cam, s.y1), fy2 = rowOf(cam, s.y2);
        const int g = group(s);
        for (int col = sp.c0; col <= sp.c1; ++col) {
            const double t = (col + 0.5 - fx1) / (fx2 - fx1);
            out[next[col - left]++] = {col, g, fy1 + t * (fy2 - fy1), static_cast<int>(i)};
        }
    }
    for (std::size_t k = 0; k + 1 < start.size(); ++k) {
        if (start[k + 1] - start[k] < 2) continue;
        std::sort(out.begin() + start[k], out.begin() + start[k + 1],
                  [](const Cross& a, const Cross& b) {
                      if (a.group != b.group) return a.group < b.group;
                      return a.row < b.row;
                  });
    }
    return out;
}

struct Run {
    int col;
    double a, b; // a <= b
    int wall;    // the wall whose crossing opens the run
};

// Even-odd runs per column and group: rows between the first and second
// crossing of a group, the third and fourth, and so on. In column order.
std::vector<Run> evenOddRuns(const std::vector<Cross>& xs) {
    std::vector<Run> runs;
    runs.reserve(xs.size() / 2);
    std::size_t i = 0;
    while (i < xs.size()) {
        std::size_t j = i;
        while (j < xs.size() && xs[j].col == xs[i].col && xs[j].group == xs[i].group)
            ++j;
        for (std::size_t k = i; k + 1 < j; k += 2)
            runs.push_back({xs[k].col, xs[k].row, xs[k + 1].row, xs[k].wall});
        i = j;
    }
    return runs;
}

// Runs (in column order) merged per column into disjoint intervals, sorted
// by column and row.
std::vector<Run> unionRuns(std::vector<Run> runs) {
    for (std::size_t i = 0; i < runs.size();) {
        std::size_t j = i + 1;
        while (j < runs.size() && runs[j].col == runs[i].col)
            ++j;
        if (j - i > 1)
            std::sort(runs.begin() + i, runs.begin() + j,
                      [](const Run& a, const Run& b) { return a.a < b.a; });
        i = j;
    }
    std::vector<Run> out;
    out.reserve(runs.size());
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
// outline that keeps the machined region on its left), nearest last: walls
// hanging from one height, the one whose edge is lower on the screen is
// nearer the viewer and is painted last. The crossings come sorted by
// column and row, which is that order.
std::vector<FaceRun> openingFaces(const Camera& cam, const std::vector<WallShot>& walls) {
    const auto xs = crossings(
        cam, walls, [](const WallShot& s) { return s.side == 1; },
        [](const WallShot&) { return 0; });
    std::vector<FaceRun> faces;
    faces.reserve(xs.size());
    for (const Cross& x : xs) {
        const WallShot& s = walls[x.wall];
        faces.push_back({x.col, x.row, x.row + s.ph, shadeColor(1, 1, s.angle)});
    }
    return faces;
}

// Paints the opening intervals: first the background colour `fill` (with
// `fillMode`, −1 for plain pixels), then the faces clipped to them.
void paintOpenings(Surface& c, const Camera& cam, const std::vector<Run>& openings,
                   const std::vector<FaceRun>& faces, QRgb fill, int fillMode, int faceMode) {
    std::size_t f = 0;
    for (const Run& o : openings) {
        c.pen = fill;
        columnRun(c, cam, o.col, o.a, o.b, fillMode);
        while (f < faces.size() && faces[f].col < o.col)
            ++f;
        for (std::size_t k = f; k < faces.size() && faces[k].col == o.col; ++k) {
            const double a = std::max(faces[k].top, o.a);
            const double b = std::min(faces[k].bottom, o.b);
            if (a > b) continue;
            c.pen = faces[k].colour;
            columnRun(c, cam, o.col, a, b, faceMode);
        }
    }
}

// Clips and plots one screen line with the surface's pen and style.
void screenLine(Surface& c, const Camera& cam, const LineShot& s) {
    double x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    if (!clipLine(clipBox(cam.w, cam.h), x1, y1, x2, y2)) return;
    int c0, r0, c1, r1;
    screenToPixel(cam, x1, y1, c0, r0);
    screenToPixel(cam, x2, y2, c1, r1);
    linePixels(c, c0, r0, c1, r1);
}

// Frame colour everywhere, black drawing area.
void framePixels(Surface& s) {
    const int aw = s.w - 2 * kMargin, ah = s.h - kMargin - kBottomMargin;
    // Black columns [x0, x1) and rows [y0, y1), empty on a tiny surface.
    const int x0 = std::min(kMargin, s.w), x1 = std::clamp(kMargin + aw, x0, s.w);
    const int y0 = std::min(kMargin, s.h), y1 = std::clamp(kMargin + ah, y0, s.h);
    // Along the contiguous direction of the surface.
    if (s.sy == 1) {
        for (int x = 0; x < s.w; ++x) {
            QRgb* col = &s.at(x, 0);
            if (x < x0 || x >= x1) {
                std::fill(col, col + s.h, simcolor::kFrame);
                continue;
            }
            std::fill(col, col + y0, simcolor::kFrame);
            std::fill(col + y0, col + y1, simcolor::kBlack);
            std::fill(col + y1, col + s.h, simcolor::kFrame);
        }
    } else {
        for (int y = 0; y < s.h; ++y) {
            QRgb* row = &s.at(0, y);
            if (y < y0 || y >= y1) {
                std::fill(row, row + s.w, simcolor::kFrame);
                continue;
            }
            std::fill(row, row + x0, simcolor::kFrame);
            std::fill(row + x0, row + x1, simcolor::kBlack);
            std::fill(row + x1, row + s.w, simcolor::kFrame);
        }
    }
}

} // namespace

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
    Surface s = surfaceOf(c);
    linePixels(s, x0, y0, x1, y1);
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
            return qRgb((50 * chR(P) + 14000) / 255, 50 * chG(P) / 255,
                        (50 * chB(P) + 25500) / 255);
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
    Surface s = surfaceOf(c);
    blendPixels(s, x0, y0, x1, y1, mode);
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
    Surface sf = surfaceOf(c);
    screenLine(sf, cam, s);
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
    angle = (std::fabs(dx) < kTol && std::fabs(dy) < kTol)
                ? 0.0
                : std::atan2(dy, dx) * 180.0 / std::numbers::pi;
    side = 0;
    if (angle > 135 || angle < -45) {
        side = 1;
        angle += 180;
        if (angle > 135) angle -= 360;
    }
    if (edgeOnly) side = -1;
}

namespace {

P3 sub(const P3& a, const P3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double dot(const P3& a, const P3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
P3 cross(const P3& a, const P3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
P3 scaled(const P3& a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
P3 add(const P3& a, const P3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// Orthonormal axes e1, e2 of the plane normal to n, with e1 × e2 = n, so a
// positive angle in (e1, e2) turns counter-clockwise about the normal.
bool planeAxes(const P3& normal, P3& e1, P3& e2, P3& n) {
    const double len = std::sqrt(dot(normal, normal));
    if (!(len > kDrawNormalMin) || !std::isfinite(len)) return false;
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
    const double step = stepDeg * std::numbers::pi / 180.0;
    const double total = std::fabs(sweep);
    const double sgn = sweep < 0 ? -1.0 : 1.0;
    int k = 1;
    for (; k * step < total - kDrawSweepNoise && k < 100000; ++k) {
        const double a = a0 + sgn * k * step;
        out.push_back(add(c, add(scaled(e1, rad * std::cos(a)), scaled(e2, rad * std::sin(a)))));
    }
    out.push_back(end);
}

} // namespace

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
        while (sweep >= 0)
            sweep -= 2 * std::numbers::pi;
    } else {
        while (sweep <= 0)
            sweep += 2 * std::numbers::pi;
    }
    const double rad = std::sqrt(cu * cu + cv * cv);
    sweepPoints(pts, c, e1, e2, rad, a0, sweep, stepDeg, p2);
    return pts;
}

std::vector<P3> circlePoints(const P3& centre, double radius, const P3& normal, double stepDeg) {
    std::vector<P3> pts;
    P3 e1, e2, n;
    if (!planeAxes(normal, e1, e2, n) || !std::isfinite(radius)) return pts;
    const double a0 = std::numbers::pi / 4;
    const P3 start =
        add(centre, add(scaled(e1, radius * std::cos(a0)), scaled(e2, radius * std::sin(a0))));
    pts.push_back(start);
    sweepPoints(pts, centre, e1, e2, radius, a0, 2 * std::numbers::pi, stepDeg, start);
    return pts;
}

// ---------------------------------------------------------------- passes

namespace {

// The openings of the side walls of pockets and islands (wall layer 3):
// even-odd over every wall's edge at the workpiece top, and, where a region
// runs past the workpiece's edge, the notch it cuts into a side face turned
// to the viewer. Such an edge lies on the workpiece outline and has no wall
// of its own (edge-only); its face is turned to the viewer when the opening
// lies above it on the screen and not below it. Through the notch the floor
// and the region's far walls show from the top edge down to the floor.
std::vector<Run> pocketOpenings(const Camera& cam, const std::vector<WallShot>& walls) {
    const auto xs = crossings(
        cam, walls, [](const WallShot&) { return true; }, [](const WallShot&) { return 0; });
    std::vector<Run> runs = unionRuns(evenOddRuns(xs));
    auto inside = [&](int col, double row) {
        const auto at = std::lower_bound(runs.begin(), runs.end(), col,
                                         [](const Run& r, int c) { return r.col < c; });
        for (auto it = at; it != runs.end() && it->col == col; ++it)
            if (row >= it->a && row <= it->b) return true;
        return false;
    };
    std::vector<Run> notches;
    for (const Cross& x : xs) {
        const WallShot& s = walls[x.wall];
        if (s.side != -1 || !(s.ph > 0)) continue;
        if (inside(x.col, x.row - 0.75) && !inside(x.col, x.row + 0.75))
            // One column more on each side: the side faces beside the notch
            // stop a column short of their end, which would leave a black
            // seam; where they do reach, pass 7 paints over it.
            for (int d = -1; d <= 1; ++d)
                notches.push_back({x.col + d, x.row, x.row + s.ph, x.wall});
    }
    if (notches.empty()) return runs;
    runs.insert(runs.end(), notches.begin(), notches.end());
    std::stable_sort(runs.begin(), runs.end(),
                     [](const Run& a, const Run& b) { return a.col < b.col; });
    return unionRuns(std::move(runs));
}

// Pass 1: floors of the outer regions (wall layer 1, pass 0). Where the
// region has side walls (wall layer 3), the floor is drawn only inside their
// opening at the top: the rest of it lies under material and must not show
// through the blended top of pass 3.
void floorPass(Surface& c, const Camera& cam, const std::vector<WallShot>& walls,
               const std::vector<WallShot>& sideWalls) {
    const auto xs = crossings(
        cam, walls, [](const WallShot& s) { return s.pass == 0; },
        [](const WallShot&) { return 0; });
    std::vector<Run> openings;
    if (!sideWalls.empty()) openings = pocketOpenings(cam, sideWalls);
    std::size_t o = 0;
    for (const Run& r : evenOddRuns(xs)) {
        const WallShot& s = walls[r.wall];
        c.pen = shadeColor(1, s.side, s.angle);
        if (sideWalls.empty()) {
            columnRun(c, cam, r.col, r.a, r.b, -1);
            continue;
        }
        while (o < openings.size() && openings[o].col < r.col)
            ++o;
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
void pocketWallsPass(Surface& c, const Camera& cam, const std::vector<WallShot>& walls) {
    if (walls.empty()) return;
    paintOpenings(c, cam, pocketOpenings(cam, walls), openingFaces(cam, walls), simcolor::kMarker,
                  -1, -1);
}

// Pass 3: the workpiece top (wall layer 2), blended: the marker green of an
// opening stays, a floor or face of a red above 250 shows through.
void stockTopPass(Surface& c, const Camera& cam, const std::vector<WallShot>& walls) {
    const auto xs = crossings(
        cam, walls, [](const WallShot&) { return true; }, [](const WallShot& s) { return s.pass; });
    c.pen = shadeColor(0, -1, 0);
    for (const Run& r : unionRuns(evenOddRuns(xs)))
        columnRun(c, cam, r.col, r.a, r.b, 1);
}

// Pass 4: island tops (wall layer 1, passes 1 .. passCount − 1).
void islandTopsPass(Surface& c, const Camera& cam, const std::vector<WallShot>& walls,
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
void holesPass(Surface& c, const Camera& cam, const std::vector<WallShot>& walls) {
    if (walls.empty()) return;
    const auto xs = crossings(
        cam, walls, [](const WallShot&) { return true; }, [](const WallShot& s) { return s.pass; });
    const auto openings = unionRuns(evenOddRuns(xs));
    paintOpenings(c, cam, openings, openingFaces(cam, walls), shadeColor(1, -1, 0), -1, 5);
}

// Pass 6: engraved strokes (wall layer 6), each stroke (pass number) its own
// even-odd region, painted in the edge colour.
void engravingPass(Surface& c, const Camera& cam, const std::vector<WallShot>& walls) {
    const auto xs = crossings(
        cam, walls, [](const WallShot&) { return true; }, [](const WallShot& s) { return s.pass; });
    c.pen = shadeColor(1, -1, 0);
    for (const Run& r : unionRuns(evenOddRuns(xs)))
        columnRun(c, cam, r.col, r.a, r.b, -1);
}

void wallFace(Surface& c, const Camera& cam, const WallShot& w) {
    if (w.pass == 0 && w.side == 1) return; // faces away from the viewer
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
void sideWallsPass(Surface& c, const Camera& cam, const std::vector<WallShot>& walls) {
    for (auto it = walls.rbegin(); it != walls.rend(); ++it)
        wallFace(c, cam, *it);
}

// Pass 8: the workpiece's back and bottom edges (wall layer 4) in black.
void backEdgesPass(Surface& c, const Camera& cam, const std::vector<WallShot>& walls) {
    c.pen = simcolor::kBlack;
    c.lineStyle = kLineSolid;
    for (const WallShot& w : walls)
        screenLine(c, cam, {w.x1, w.y1, w.x2, w.y2});
}

// Column-major buffer → the image's rows, in tiles that stay in the cache.
void transposeInto(const QRgb* t, int w, int h, QImage& img) {
    constexpr int kTile = 16;
    QRgb* base = reinterpret_cast<QRgb*>(img.bits());
    const qsizetype stride = img.bytesPerLine() / 4;
    for (int y0 = 0; y0 < h; y0 += kTile) {
        const int y1 = std::min(h, y0 + kTile);
        for (int x0 = 0; x0 < w; x0 += kTile) {
            const int x1 = std::min(w, x0 + kTile);
            for (int y = y0; y < y1; ++y) {
                QRgb* row = base + y * stride;
                for (int x = x0; x < x1; ++x)
                    row[x] = t[qsizetype(x) * h + y];
            }
        }
    }
}

} // namespace

void passFloor(Canvas& c, const Camera& cam, const std::vector<WallShot>& walls,
               const std::vector<WallShot>& sideWalls) {
    onSurface(c, [&](Surface& s) { floorPass(s, cam, walls, sideWalls); });
}

void passPocketWalls(Canvas& c, const Camera& cam, const std::vector<WallShot>& walls) {
    onSurface(c, [&](Surface& s) { pocketWallsPass(s, cam, walls); });
}

void passStockTop(Canvas& c, const Camera& cam, const std::vector<WallShot>& walls) {
    onSurface(c, [&](Surface& s) { stockTopPass(s, cam, walls); });
}

void passIslandTops(Canvas& c, const Camera& cam, const std::vector<WallShot>& walls,
                    int passCount) {
    onSurface(c, [&](Surface& s) { islandTopsPass(s, cam, walls, passCount); });
}

void passHoles(Canvas& c, const Camera& cam, const std::vector<WallShot>& walls) {
    onSurface(c, [&](Surface& s) { holesPass(s, cam, walls); });
}

void passEngraving(Canvas& c, const Camera& cam, const std::vector<WallShot>& walls) {
    onSurface(c, [&](Surface& s) { engravingPass(s, cam, walls); });
}

void drawWallFace(Canvas& c, const Camera& cam, const WallShot& w) {
    onSurface(c, [&](Surface& s) { wallFace(s, cam, w); });
}

void passSideWalls(Canvas& c, const Camera& cam, const std::vector<WallShot>& walls) {
    onSurface(c, [&](Surface& s) { sideWallsPass(s, cam, walls); });
}

void passBackEdges(Canvas& c, const Camera& cam, const std::vector<WallShot>& walls) {
    onSurface(c, [&](Surface& s) { backEdgesPass(s, cam, walls); });
}

void paintScene(Canvas& c, const Camera& cam, const std::vector<LineShot>* lineShots,
                const QRgb* lineColours, const std::vector<WallShot>* wallShots, int passCount) {
    const int w = c.w(), h = c.h();
    // The column-major buffer of the paint, kept between paints (one paint
    // at a time per thread; the widget paints on the GUI thread only).
    thread_local std::vector<QRgb> buffer;
    buffer.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    Surface s;
    s.p = buffer.data();
    s.w = w;
    s.h = h;
    s.sx = h;
    s.sy = 1;
    s.pen = c.pen;
    s.bg = c.bg;
    s.lineStyle = c.lineStyle;
    framePixels(s);
    const bool iso = cam.mode == kViewIso;
    auto drawLayer = [&](int n, int style) {
        s.pen = lineColours[n];
        s.bg = simcolor::kBlack;
        s.lineStyle = style;
        for (const LineShot& l : lineShots[n])
            screenLine(s, cam, l);
        s.lineStyle = kLineSolid;
    };
    // Line layers: 0 and 6 (dashed) in the top and front views, 2 to 5 in all.
    if (!iso) {
        drawLayer(0, kLineSolid);
        drawLayer(6, kLineDashed);
    }
    for (int n = 2; n <= 5; ++n)
        drawLayer(n, kLineSolid);
    // Solids in the isometric view, the workpiece edges otherwise.
    if (iso) {
        floorPass(s, cam, wallShots[1], wallShots[3]);
        pocketWallsPass(s, cam, wallShots[3]);
        stockTopPass(s, cam, wallShots[2]);
        if (passCount > 1) islandTopsPass(s, cam, wallShots[1], passCount);
        holesPass(s, cam, wallShots[5]);
        engravingPass(s, cam, wallShots[6]);
        sideWallsPass(s, cam, wallShots[0]);
        backEdgesPass(s, cam, wallShots[4]);
    } else {
        drawLayer(1, kLineSolid);
    }
    transposeInto(buffer.data(), w, h, c.img);
    syncPen(c, s);
}

// ---------------------------------------------------------------- decorations

void drawFrame(Canvas& c) {
    Surface s = surfaceOf(c);
    framePixels(s);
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
inline int rowFromBottom(const Canvas& c, int y) {
    return c.h() - y;
}

} // namespace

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
                  cam.mode == kViewFront ? QStringLiteral("Z") : QStringLiteral("Y"),
                  Qt::AlignCenter);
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

} // namespace pralvex
