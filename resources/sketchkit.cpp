/*
 * Drawing primitives for the sketches, all painting through one QPainter bound to the target
 * image: outlines, hidden and centre lines, hatched sections, arrows, dimensions, tool shapes and
 * origin marks. Dimension helpers never paint their letters; letter() only records a Mark, and
 * finish() paints every recorded mark at the end, so finish() must be the last call on a Sheet.
 * contourPath turns a contour point list (Y up) into a screen path with Y flipped, flattening arcs
 * into straight segments.
 */
#include "resources/sketchkit.h"

#include <QFont>
#include <QPen>
#include <QPolygonF>

#include <cmath>
#include <numbers>

#include "path/geometry.h"

namespace pralvex::sketch {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// A zero vector yields (1,0) instead of dividing by zero, so arrowheads between coincident points
// still get a finite direction.
QPointF unit(QPointF v) {
    const double n = std::hypot(v.x(), v.y());
    return n > 0 ? v / n : QPointF(1, 0);
}

// Left normal on the screen (Y down): turning a→b by -90°.
QPointF leftOf(QPointF d) {
    // Example: d = (1,0), pointing right, gives (0,-1), which points up on the screen.
    return QPointF(d.y(), -d.x());
}

} // namespace

// Angles run counter-clockwise as seen on screen; Y is negated because screen Y grows downward, so
// r = 10 at 90° gives c + (0,-10), directly above c.
QPointF polar(QPointF c, double r, double angleDeg) {
    return c + QPointF(r * std::cos(angleDeg * kDeg), -r * std::sin(angleDeg * kDeg));
}

// A contour point (x,y) lands at centre + (x·scale, −y·scale); an empty list returns an empty
// path.
QPainterPath contourPath(const PntList& list, QPointF centre, double scale) {
    QPainterPath path;
    if (list.empty()) return path;
    auto screen = [&](double x, double y) { return centre + QPointF(x * scale, -y * scale); };
    path.moveTo(screen(list[0].posX, list[0].posY));
    for (std::size_t i = 1; i < list.size(); ++i) {
        const CntrPnt& a = list[i - 1];
        const CntrPnt& b = list[i];
        // An init point starts a new subpath, so no line joins it to the previous point.
        if (b.pntType == kPntInit) {
            path.moveTo(screen(b.posX, b.posY));
            continue;
        }
        // Arc points with radius ≤ 0 fall through and are drawn as straight lines.
        if ((b.pntType == kPntCW || b.pntType == kPntCCW) && b.radius > 0) {
            const bool ccw = b.pntType == kPntCCW;
            double cx = 0, cy = 0;
            arcCentre(a.posX, a.posY, b.posX, b.posY, b.radius, ccw, cx, cy);
            const double a0 = std::atan2(a.posY - cy, a.posX - cx);
            double a1 = std::atan2(b.posY - cy, b.posX - cx);
            // Forces the sweep into the arc's direction: a0 = 3.0, a1 = −3.0 counter-clockwise
            // becomes a1 ≈ 3.28, a short 0.28 rad sweep across ±π rather than the long way round.
            if (ccw && a1 <= a0) a1 += 2 * std::numbers::pi;
            if (!ccw && a1 >= a0) a1 -= 2 * std::numbers::pi;
            // The radius is measured from the start point, so the flattened arc starts exactly at
            // a.
            const double rr = std::hypot(a.posX - cx, a.posY - cy);
            // Every arc gets the same 48 segments, whatever its size.
            const int steps = 48;
            for (int s = 1; s <= steps; ++s) {
                const double t = a0 + (a1 - a0) * s / steps;
                path.lineTo(screen(cx + rr * std::cos(t), cy + rr * std::sin(t)));
            }
            continue;
        }
        path.lineTo(screen(b.posX, b.posY));
    }
    return path;
}

// The painter stays active on img for as long as the Sheet lives.
Sheet::Sheet(QImage& img) : p_(&img) {
    p_.setRenderHint(QPainter::Antialiasing, true);
    p_.setRenderHint(QPainter::TextAntialiasing, true);
}

void Sheet::outline(const QPainterPath& path) {
    p_.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p_.setBrush(Qt::NoBrush);
    p_.drawPath(path);
}

void Sheet::outline(QPointF a, QPointF b) {
    p_.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
    p_.drawLine(a, b);
}

void Sheet::hidden(QPointF a, QPointF b) {
    p_.setPen(QPen(kInk, 1.3, Qt::DashLine));
    p_.drawLine(a, b);
}

void Sheet::centreLine(QPointF a, QPointF b) {
    p_.setPen(QPen(kDim, 0.9, Qt::DashDotLine));
    p_.drawLine(a, b);
}

void Sheet::centreCross(QPointF c, double half) {
    centreLine(c - QPointF(half, 0), c + QPointF(half, 0));
    centreLine(c - QPointF(0, half), c + QPointF(0, half));
}

void Sheet::thin(QPointF a, QPointF b) {
    p_.setPen(QPen(kDim, 1.0));
    p_.drawLine(a, b);
}

// Hatch lines rise at 45° across the bounding box and are clipped to the region; t starts at
// −height so the lines also cover the box's lower-left corner. save/restore drops the clip before
// the outline is drawn.
void Sheet::section(const QPainterPath& region, double spacing) {
    p_.save();
    p_.setClipPath(region);
    p_.setPen(QPen(kHatch, 1.0));
    const QRectF r = region.boundingRect();
    const double span = r.width() + r.height();
    for (double t = -r.height(); t < span; t += spacing)
        p_.drawLine(QPointF(r.left() + t, r.bottom()), QPointF(r.left() + t + r.height(), r.top()));
    p_.restore();
    outline(region);
}

// Filled triangle 11 px long and 7.2 px wide, its point at tip, pointing away from `from`.
void Sheet::arrowHead(QPointF tip, QPointF from, const QColor& c) {
    const QPointF d = unit(tip - from);
    const QPointF n = leftOf(d);
    const double len = 11.0, half = 3.6;
    QPolygonF head;
    head << tip << tip - d * len + n * half << tip - d * len - n * half;
    p_.setPen(Qt::NoPen);
    p_.setBrush(c);
    p_.drawPolygon(head);
    p_.setBrush(Qt::NoBrush);
}

void Sheet::arrow(QPointF from, QPointF to, const QColor& c) {
    p_.setPen(QPen(c, 1.6));
    // The line stops 6 px short of `to` so its end stays hidden under the arrowhead.
    p_.drawLine(from, to - unit(to - from) * 6.0);
    arrowHead(to, from, c);
}

void Sheet::letter(QPointF at, char c) {
    // Only records the letter; the 18 × 20 plate is centred on `at`.
    marks_.push_back({c, QRectF(at.x() - 9, at.y() - 10, 18, 20)});
}

void Sheet::finish() {
    // Letters go on last, on white plates, so no line drawn later crosses them.
    QFont f("DejaVu Sans");
    f.setPixelSize(17);
    f.setBold(true);
    p_.setFont(f);
    for (const Mark& m : marks_) {
        p_.setPen(Qt::NoPen);
        p_.setBrush(kPaper);
        p_.drawRect(m.box);
        p_.setBrush(Qt::NoBrush);
        p_.setPen(kLetter);
        p_.drawText(m.box, Qt::AlignCenter, QString(QChar(m.letter)));
    }
}

// Extension lines start 3 px off the part and run 5 px past the dimension line.
void Sheet::extensionLines(QPointF a, QPointF b, QPointF n, double offset) {
    // Offsets of 4 px or less draw no extension lines, since the dimension line then sits on the
    // part.
    if (std::abs(offset) <= 4) return;
    // With offset −30 the lines run along −n from 3 px to 35 px off the part, mirroring the
    // positive case.
    const double sg = offset >= 0 ? 1.0 : -1.0;
    thin(a + n * (3 * sg), a + n * offset + n * (5 * sg));
    thin(b + n * (3 * sg), b + n * offset + n * (5 * sg));
}

// The dimension line is a–b shifted `offset` along the left normal: for a = (0,0), b = (100,0),
// offset 20 it lies at y = −20 and the letter at (50, −20 − gap). The line is trimmed 5 px at each
// end under the arrowheads.
void Sheet::dim(QPointF a, QPointF b, double offset, char c, double gap) {
    const QPointF d = unit(b - a);
    const QPointF n = leftOf(d);
    const double sg = offset >= 0 ? 1.0 : -1.0;
    const QPointF a2 = a + n * offset, b2 = b + n * offset;
    extensionLines(a, b, n, offset);
    p_.setPen(QPen(kDim, 1.0));
    p_.drawLine(a2 + d * 5.0, b2 - d * 5.0);
    arrowHead(a2, b2, kDim);
    arrowHead(b2, a2, kDim);
    letter((a2 + b2) / 2 + n * (gap * sg), c);
}

// Arrowheads sit outside the span and point inward along a line that reaches 22 px past each end;
// the letter goes 32 px beyond b.
void Sheet::dimShort(QPointF a, QPointF b, double offset, char c, double gap) {
    const QPointF d = unit(b - a);
    const QPointF n = leftOf(d);
    const QPointF a2 = a + n * offset, b2 = b + n * offset;
    extensionLines(a, b, n, offset);
    p_.setPen(QPen(kDim, 1.0));
    p_.drawLine(a2 - d * 22.0, b2 + d * 22.0);
    arrowHead(a2, a2 - d * 20.0, kDim);
    arrowHead(b2, b2 + d * 20.0, kDim);
    letter(b2 + d * 32.0, c);
    (void)gap;
}

// Draws an arrow from the centre to the rim at angleDeg and puts the letter `out` pixels beyond
// the rim on the same ray.
void Sheet::radius(QPointF centre, double r, double angleDeg, char c, double out) {
    const QPointF tip = polar(centre, r, angleDeg);
    p_.setPen(QPen(kDim, 1.0));
    p_.drawLine(centre, tip);
    arrowHead(tip, centre, kDim);
    letter(polar(centre, r + out, angleDeg), c);
}

// QPainterPath arcs also count degrees counter-clockwise, matching polar(), so the arrowhead lands
// on the arc's end.
void Sheet::angle(QPointF centre, double r, double a0, double a1, char c) {
    QPainterPath arc;
    arc.arcMoveTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), a0);
    arc.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), a0, a1 - a0);
    p_.setPen(QPen(kDim, 1.0));
    p_.drawPath(arc);
    // The arrowhead is aimed from a point 8° back along the arc, whichever way the arc sweeps.
    const double back = a1 > a0 ? -8.0 : 8.0;
    arrowHead(polar(centre, r, a1), polar(centre, r, a1 + back), kDim);
    letter(polar(centre, r + 14, (a0 + a1) / 2), c);
}

void Sheet::leader(QPointF at, QPointF target, char c) {
    const QPointF d = unit(target - at);
    p_.setPen(QPen(kDim, 1.0));
    // Starting 11 px from `at` keeps the line clear of the letter plate, which reaches 9 px to
    // each side.
    p_.drawLine(at + d * 11.0, target - d * 5.0);
    arrowHead(target, at, kDim);
    letter(at, c);
}

// Level mark: an open triangle pointing down to `at`, a bar across its top, and an optional thin
// line reaching lineLen to the left.
void Sheet::level(QPointF at, char c, double lineLen) {
    if (lineLen > 0) thin(at - QPointF(lineLen, 0), at + QPointF(6, 0));
    QPolygonF tri;
    tri << at << at + QPointF(-6, -10) << at + QPointF(6, -10);
    p_.setPen(QPen(kDim, 1.2));
    p_.setBrush(Qt::NoBrush);
    p_.drawPolygon(tri);
    thin(at + QPointF(-8, -10), at + QPointF(8, -10));
    letter(at + QPointF(19, -9), c);
}

// `tip` is the bottom centre; the fluted part takes 55 % of len and the narrower shank, 80 % of
// the radius, fills the rest.
void Sheet::endMill(QPointF tip, double dia, double len) {
    const double r = dia / 2;
    const double flute = len * 0.55;
    QPainterPath body;
    body.addRect(QRectF(tip.x() - r, tip.y() - flute, dia, flute));
    p_.setPen(QPen(kTool, 1.8));
    p_.setBrush(QColor(225, 245, 232));
    p_.drawPath(body);
    // Flutes as slanted lines.
    p_.save();
    p_.setClipPath(body);
    // Starting r below the tip and ending a diameter above the flutes lets the slanted lines reach
    // every corner of the clipped body.
    for (double y = tip.y() + r; y > tip.y() - flute - dia; y -= dia * 0.45)
        p_.drawLine(QPointF(tip.x() - r, y), QPointF(tip.x() + r, y - dia * 0.6));
    p_.restore();
    const double sr = r * 0.8;
    p_.setBrush(QColor(235, 235, 235));
    p_.drawRect(QRectF(tip.x() - sr, tip.y() - len, 2 * sr, len - flute));
    p_.setBrush(Qt::NoBrush);
    centreLine(tip + QPointF(0, 6), tip - QPointF(0, len + 6));
}

// Pointed body: the flanks meet at `tip`, and the slanted lines cover only the lower 70 % of its
// length.
void Sheet::drill(QPointF tip, double dia, double len) {
    const double r = dia / 2;
    QPainterPath body;
    body.moveTo(tip);
    body.lineTo(tip + QPointF(r, -r * 0.6));
    body.lineTo(tip + QPointF(r, -len));
    body.lineTo(tip + QPointF(-r, -len));
    body.lineTo(tip + QPointF(-r, -r * 0.6));
    body.closeSubpath();
    p_.setPen(QPen(kTool, 1.8));
    p_.setBrush(QColor(225, 245, 232));
    p_.drawPath(body);
    p_.save();
    p_.setClipPath(body);
    for (double y = tip.y(); y > tip.y() - len * 0.7; y -= dia * 0.55)
        p_.drawLine(QPointF(tip.x() - r, y), QPointF(tip.x() + r, y - dia * 0.5));
    p_.restore();
    p_.setBrush(Qt::NoBrush);
    centreLine(tip + QPointF(0, 6), tip - QPointF(0, len + 6));
}

// The rectangle ends 4 px above the tip, where a chamfer narrows to 60 % of the radius.
void Sheet::tap(QPointF tip, double dia, double len) {
    const double r = dia / 2;
    QPainterPath body;
    body.addRect(QRectF(tip.x() - r, tip.y() - len, dia, len - 4));
    body.moveTo(tip + QPointF(-r, -4));
    body.lineTo(tip + QPointF(-r * 0.6, 0));
    body.lineTo(tip + QPointF(r * 0.6, 0));
    body.lineTo(tip + QPointF(r, -4));
    p_.setPen(QPen(kTool, 1.8));
    p_.setBrush(QColor(225, 245, 232));
    p_.drawPath(body);
    p_.setBrush(Qt::NoBrush);
    // Thread crests.
    for (double y = tip.y() - 6; y > tip.y() - len * 0.6; y -= 6)
        p_.drawLine(QPointF(tip.x() - r, y), QPointF(tip.x() + r, y - 3));
    centreLine(tip + QPointF(0, 6), tip - QPointF(0, len + 6));
}

void Sheet::toolCircle(QPointF c, double r) {
    p_.setPen(QPen(kTool, 1.8));
    p_.setBrush(QColor(225, 245, 232, 160));
    p_.drawEllipse(c, r, r);
    p_.setBrush(Qt::NoBrush);
    centreCross(c, r + 4);
}

// Axis arrows 34 px long point right (X) and up (Y) from a small circle filled with paper colour.
void Sheet::origin(QPointF o) {
    arrow(o, o + QPointF(34, 0), kDim);
    arrow(o, o + QPointF(0, -34), kDim);
    p_.setPen(QPen(kDim, 1.2));
    p_.setBrush(kPaper);
    p_.drawEllipse(o, 4, 4);
    p_.setBrush(Qt::NoBrush);
}

void Sheet::originDims(QPointF o, QPointF c, char cx, char cy) {
    origin(o);
    // X along the bottom, Y up the left side, each with its own extension line from c.
    const double yLine = o.y() + 18;
    const double xLine = o.x() - 18;
    thin(c + QPointF(0, 4), QPointF(c.x(), yLine + 5));
    thin(o + QPointF(0, 6), QPointF(o.x(), yLine + 5));
    p_.setPen(QPen(kDim, 1.0));
    p_.drawLine(QPointF(o.x() + 5, yLine), QPointF(c.x() - 5, yLine));
    arrowHead(QPointF(o.x(), yLine), QPointF(c.x(), yLine), kDim);
    arrowHead(QPointF(c.x(), yLine), QPointF(o.x(), yLine), kDim);
    letter(QPointF((o.x() + c.x()) / 2, yLine + 12), cx);
    thin(c - QPointF(4, 0), QPointF(xLine - 5, c.y()));
    thin(o - QPointF(6, 0), QPointF(xLine - 5, o.y()));
    p_.setPen(QPen(kDim, 1.0));
    p_.drawLine(QPointF(xLine, o.y() - 5), QPointF(xLine, c.y() + 5));
    arrowHead(QPointF(xLine, o.y()), QPointF(xLine, c.y()), kDim);
    arrowHead(QPointF(xLine, c.y()), QPointF(xLine, o.y()), kDim);
    letter(QPointF(xLine - 12, (o.y() + c.y()) / 2), cy);
}

} // namespace pralvex::sketch
