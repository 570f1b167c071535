/*
 * Draws every embedded picture with QPainter into QImages: drawSketch picks one drawing function
 * by kind and page, drawKindPicture draws the small picture for a kind with its letter, and
 * drawLogo draws the icon at any size. Geometry pages share one fixed layout: a plan view around
 * kCentre in the upper part and a section strip between kTop and kBottom below it, with section
 * cut extents taken from kCentre.x() so plan and section line up. Manufacture pages use the screen
 * levels in Levels instead. Every drawing function draws onto one Sheet, and drawSketch calls
 * s.finish() only after the chosen function has drawn, then adds the frame and copies the marks.
 * Contour point lists hold model coordinates with y up, so the code negates posY wherever it
 * places a screen point by hand.
 */
#include "resources/sketches.h"

#include <QFont>
#include <QPainterPathStroker>
#include <QTransform>

#include <cmath>
#include <numbers>
#include <string>

#include "model/kinds.h"
#include "path/geometry.h"
#include "path/strokefont.h"

namespace pralvex::sketch {

namespace {

// ---- sheet layout (pixels) -------------------------------------------------
// Geometry pages: plan view above, section through the centre below.
const QPointF kOrigin(56, 250);  // workpiece origin in the plan view
// Plan-view reference point; section cuts are placed at kCentre.x() plus or minus a half width, so
// a plan shape and its section share the same screen x.
const QPointF kCentre(272, 134); // where the object's reference point sits
// Cut depths are pixels added to this value, so a larger depth lies lower on the screen.
constexpr double kTop = 340;     // material top (StartZ) in the section
constexpr double kBottom = 426;
// kLeft and kRight bound the section; a Cut whose x0 is not greater than kLeft, or whose x1 is not
// less than kRight, removes that end edge instead of leaving a wall (see section()).
constexpr double kLeft = 14;
constexpr double kRight = 466;

// Maps local coordinates with their origin at c onto the sheet. The mapping rotates first, then
// translates. With y pointing down, a positive Qt angle turns clockwise on the screen, so the
// negated angle makes a positive angleDeg turn counter-clockwise. Example: angle 90 maps local (1,
// 0) to c + (0, -1), straight up.
QTransform placeAt(QPointF c, double angleDeg) {
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotate(-angleDeg); // counter-clockwise on the screen
    return t;
}

// ---- section views ---------------------------------------------------------

enum class Floor { Flat, DrillPoint, Thread, Vee };

// One recess in the section; section() expects x0 < x1, and the cuts in its list sorted by x0
// without overlap.
struct Cut {
    double x0, x1; // extent across the section
    double depth;  // pixels below the top
    Floor floor = Floor::Flat;
};

// The material in section with its cuts; the top at kTop.
void section(Sheet& s, const std::vector<Cut>& cuts) {
    // Builds one closed outline of the material. It starts at the lower left and walks along the
    // top from left to right, dropping into each cut in turn. It then goes down the right end and
    // closes along the bottom. Example: a single cut {kLeft, 100, 52} skips the climb to kTop at
    // the left, so the outline runs from (kLeft, kBottom) straight to (kLeft, 392), along to (100,
    // 392), then back up to (100, kTop).
    QPainterPath m;
    // A cut that reaches the end of the section takes the end down with it.
    m.moveTo(kLeft, kBottom);
    if (cuts.empty() || cuts.front().x0 > kLeft) m.lineTo(kLeft, kTop);
    for (const Cut& c : cuts) {
        const double y = kTop + c.depth;
        if (c.x0 > kLeft) m.lineTo(c.x0, kTop);
        switch (c.floor) {
        case Floor::Flat:
            m.lineTo(c.x0, y);
            m.lineTo(c.x1, y);
            break;
        case Floor::DrillPoint:
        case Floor::Thread:
            m.lineTo(c.x0, y);
            // The drill point dips below the floor by 0.3 of the cut width: an 18-pixel hole gets
            // a tip 5.4 pixels below its floor.
            m.lineTo((c.x0 + c.x1) / 2, y + (c.x1 - c.x0) * 0.3);
            m.lineTo(c.x1, y);
            break;
        case Floor::Vee:
            // A Vee has no flat floor: the outline falls from the top at x0 to the middle at full
            // depth, and the climb at x1 below closes the second flank.
            m.lineTo((c.x0 + c.x1) / 2, y);
            break;
        }
        // A cut reaching kRight makes no climb here, and the check after the loop then skips the
        // top edge at the right too, so the outline goes straight down the right end.
        if (c.x1 < kRight) m.lineTo(c.x1, kTop);
    }
    if (cuts.empty() || cuts.back().x1 < kRight) m.lineTo(kRight, kTop);
    m.lineTo(kRight, kBottom);
    m.closeSubpath();
    s.section(m);
    for (const Cut& c : cuts) {
        if (c.floor != Floor::Thread) continue;
        // Thread roots as thin lines just outside the drilled wall.
        const double y = kTop + c.depth * 0.85;
        s.thin(QPointF(c.x0 - 3, kTop), QPointF(c.x0 - 3, y));
        s.thin(QPointF(c.x1 + 3, kTop), QPointF(c.x1 + 3, y));
    }
}

// StartZ: a level mark on the material top.
void startZ(Sheet& s, double x) {
    s.level(QPointF(x, kTop), 'Z');
}

// Depth: a vertical dimension from the top down `depth` pixels at x, drawn
// `offset` pixels to the right (negative: left).
void depthDim(Sheet& s, double x, double depth, double offset, char c = 'D') {
    // The letter defaults to 'D'; the dimension spans from kTop down to kTop + depth at the same
    // x.
    s.dim(QPointF(x, kTop), QPointF(x, kTop + depth), offset, c);
}

// ---- plan views ------------------------------------------------------------

// Rectangle w × h centred on (0, 0), y down: fillets at the upper right and
// lower left, chamfers at the upper left and lower right, so one sketch shows
// both corner forms.
QPainterPath cornerRect(double w, double h, double r, double c) {
    // The walk starts just after the upper-left chamfer and runs clockwise on the screen: top
    // edge, upper-right fillet (arc from 90 degrees with a sweep of -90), right edge, lower-right
    // chamfer, bottom edge, lower-left fillet, left edge. closeSubpath then draws the upper-left
    // chamfer. The corners fit only while 2*r and c leave room within w and h; larger values make
    // the edges cross.
    const double x = w / 2, y = h / 2;
    QPainterPath p;
    p.moveTo(-x + c, -y);
    p.lineTo(x - r, -y);
    p.arcTo(QRectF(x - 2 * r, -y, 2 * r, 2 * r), 90, -90);
    p.lineTo(x, y - c);
    p.lineTo(x - c, y);
    p.lineTo(-x + r, y);
    p.arcTo(QRectF(-x, y - 2 * r, 2 * r, 2 * r), 270, -90);
    p.lineTo(-x, -y + c);
    p.closeSubpath();
    return p;
}

// The rectangle of Rect Pocket, Rect Side and the inner Rect Island with its
// W, L, R, C letters; `dimOut` is the distance of the W and L dimension lines.
void rectWithCorners(Sheet& s, const QTransform& t, double w, double h, double dimOut) {
    // The fillet radius 22 and chamfer 20 are fixed here. rectGeometry and rectIslandGeometry fill
    // the same rectangle with cornerRect(…, 22, 20) on their own, so a change here must be made
    // there too or the fill no longer matches the outline.
    const double r = 22, c = 20;
    s.outline(t.map(cornerRect(w, h, r, c)));
    s.dim(t.map(QPointF(-w / 2, -h / 2)), t.map(QPointF(w / 2, -h / 2)), dimOut, 'W');
    s.dim(t.map(QPointF(w / 2, -h / 2)), t.map(QPointF(w / 2, h / 2)), dimOut, 'L');
    // Recovers the rotation of t by mapping the unit x vector and taking atan2 with y negated for
    // screen coordinates, giving degrees counter-clockwise. Example: t from placeAt(…, 12) gives a
    // = 12. Adding a to 225 keeps the R mark pointing into the lower-left fillet, whatever the
    // rotation.
    const double a = std::atan2(-(t.map(QPointF(1, 0)) - t.map(QPointF(0, 0))).y(),
                                (t.map(QPointF(1, 0)) - t.map(QPointF(0, 0))).x()) *
                     180 / std::numbers::pi;
    // (-w/2 + r, h/2 - r) is the centre of the lower-left fillet in local coordinates.
    s.radius(t.map(QPointF(-w / 2 + r, h / 2 - r)), r, 225 + a, 'R', 15);
    // The leader ends at (w/2 - c/2, h/2 - c/2), the middle of the lower-right chamfer, and starts
    // 14 right of and 22 below the corner.
    s.leader(t.map(QPointF(w / 2 + 14, h / 2 + 22)), t.map(QPointF(w / 2 - c / 2, h / 2 - c / 2)),
             'C');
}

// Rotate: the horizontal reference and the object's rotated axis, with the
// angle between them.
void rotateDim(Sheet& s, QPointF c, double angleDeg, double r, char letter = 'A') {
    // Both lines run 12 pixels past the arc radius r, so the angle arc lies inside the lines it
    // measures.
    s.centreLine(c, c + QPointF(r + 12, 0));
    s.centreLine(c, polar(c, r + 12, angleDeg));
    s.angle(c, r, 0, angleDeg, letter);
}

// A hole seen from above; tapped holes show the thread as a three-quarter arc.
void hole(Sheet& s, QPointF c, bool tapped) {
    // Sets pen and brush on the shared painter and leaves them set; callers that draw with the
    // painter afterwards set their own pen first.
    QPainter& p = s.painter();
    p.setPen(QPen(kInk, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 6.5, 6.5);
    if (tapped) {
        p.setPen(QPen(kInk, 1.0));
        // drawArc angles are in sixteenths of a degree: the arc starts at 3 o'clock and covers 270
        // degrees counter-clockwise, leaving a quarter open.
        p.drawArc(QRectF(c.x() - 10, c.y() - 10, 20, 20), 0, 270 * 16);
    }
    s.centreCross(c, 12);
}

// A free contour with lines and arcs in model units (y up), about (0, 0).
PntList sampleContour(double scale) {
    // x, y and the radius all scale by the same factor, so every scale gives the same shape.
    auto pt = [scale](double x, double y, std::int32_t type, double r = 0) {
        CntrPnt p;
        p.posX = x * scale;
        p.posY = y * scale;
        p.pntType = type;
        p.radius = r * scale;
        return p;
    };
    // The list closes on itself: the last point repeats the first. x runs from -70 to 70 model
    // units, so the half width is 70 * scale. contourGeometry (70 * 1.45), contourIslandGeometry
    // (±115 and ±49) and shapeHalfWidth (70 / 72) rely on that value.
    return {pt(-70, -45, kPntInit), pt(40, -45, kPntLine), pt(70, -15, kPntCCW, 30),
            pt(70, 30, kPntLine),   pt(15, 55, kPntLine),  pt(-35, 25, kPntLine),
            pt(-70, 0, kPntCW, 40), pt(-70, -45, kPntLine)};
}

// ---- geometry sketches -----------------------------------------------------

void faceGeometry(Sheet& s) {
    // A face layer across a 300 × 160 rectangle; its W and L dimensions, the origin distances and
    // a section with the removed layer.
    const double w = 300, h = 160;
    s.painter().fillRect(QRectF(kCentre.x() - w / 2, kCentre.y() - h / 2, w, h),
                         QColor(236, 238, 250));
    QPainterPath r;
    r.addRect(QRectF(kCentre.x() - w / 2, kCentre.y() - h / 2, w, h));
    s.outline(r);
    s.centreCross(kCentre, 24);
    s.dim(QPointF(kCentre.x() - w / 2, kCentre.y() - h / 2),
          QPointF(kCentre.x() + w / 2, kCentre.y() - h / 2), 22, 'W');
    s.dim(QPointF(kCentre.x() + w / 2, kCentre.y() - h / 2),
          QPointF(kCentre.x() + w / 2, kCentre.y() + h / 2), 22, 'L');
    s.originDims(kOrigin, kCentre);
    // Section: the layer of depth D comes off the whole width.
    const double d = 26;
    // One cut across the whole face width, 26 pixels deep.
    section(s, {{kCentre.x() - w / 2, kCentre.x() + w / 2, d}});
    QPainter& p = s.painter();
    // The dashed line at kTop over the cut shows where the material top was before the layer came
    // off.
    p.setPen(QPen(kInk, 1.3, Qt::DashLine));
    p.drawLine(QPointF(kCentre.x() - w / 2, kTop), QPointF(kCentre.x() + w / 2, kTop));
    startZ(s, 60);
    // An offset of 0.1 keeps the depth dimension practically on the line x.
    depthDim(s, kCentre.x() + 40, d, 0.1);
}

// Without outsideIn the section shows one cut between x0 and x1. With outsideIn, two cuts run from
// each end of the section to the shape, so the material between x0 and x1 stands at full height.
// Both cases cut 52 pixels deep.
void pocketSection(Sheet& s, double x0, double x1, bool outsideIn = false) {
    const double d = 52;
    if (outsideIn) {
        section(s, {{kLeft, x0, d}, {x1, kRight, d}});
        // For the standing shape the Z mark goes 40 pixels left of its middle, on the uncut top;
        // for a pocket it goes on the material left of the cut.
        startZ(s, (x0 + x1) / 2 - 40);
        depthDim(s, x1, d, 24);
    } else {
        section(s, {{x0, x1, d}});
        startZ(s, (kLeft + x0) / 2);
        depthDim(s, x1, d, -24);
    }
}

// Draws the Rect Pocket (side false) or Rect Side (side true) page. The section uses the unrotated
// half width 115 of the 230-pixel rectangle, so a change of width must change both numbers.
void rectGeometry(Sheet& s, bool side) {
    const double angle = 12;
    const QTransform t = placeAt(kCentre, angle);
    // Only the side version is tinted, to show the shape as standing material.
    if (side) s.painter().fillPath(t.map(cornerRect(230, 130, 22, 20)), QColor(236, 238, 250));
    rectWithCorners(s, t, 230, 130, 24);
    s.centreCross(kCentre, 16);
    rotateDim(s, kCentre, angle, 70);
    s.originDims(kOrigin, kCentre);
    pocketSection(s, kCentre.x() - 115, kCentre.x() + 115, side);
}

// The circle of radius 95 with its R mark; the section spans the diameter, so it matches the plan
// at any rotation.
void roundGeometry(Sheet& s, bool side) {
    const double r = 95;
    if (side) {
        // The tint is drawn with no pen, so the outline drawn afterwards is the only edge; the
        // brush is reset so later painter calls do not fill.
        s.painter().setPen(Qt::NoPen);
        s.painter().setBrush(QColor(236, 238, 250));
        s.painter().drawEllipse(kCentre, r, r);
        s.painter().setBrush(Qt::NoBrush);
    }
    QPainterPath c;
    c.addEllipse(kCentre, r, r);
    s.outline(c);
    s.centreCross(kCentre, r + 12);
    s.radius(kCentre, r, 35, 'R');
    s.originDims(kOrigin, kCentre);
    pocketSection(s, kCentre.x() - r, kCentre.x() + r, side);
}

// Polygon with its circle: N sides, the circle C the radius R refers to.
void polygonPlan(Sheet& s, QPointF c, double r, double angle, bool fill) {
    // Builds the polygon about c with circumscribed radius r. The dashed circle of that radius
    // shows what R refers to.
    const PntList poly = polygonContour(r, 6, angle, false, false);
    const QPainterPath path = contourPath(poly, c, 1.0);
    if (fill) s.painter().fillPath(path, QColor(236, 238, 250));
    s.outline(path);
    QPainter& p = s.painter();
    p.setPen(QPen(kDim, 1.0, Qt::DashLine));
    p.drawEllipse(c, r, r);
    s.centreCross(c, 14);
    rotateDim(s, c, angle, r * 0.5);
    s.radius(c, r, angle + 120, 'R', 16);
    // N points at one side, C at the circle between two corners.
    const QPointF sideMid = (polar(c, r, angle + 240) + polar(c, r, angle + 300)) / 2;
    s.leader(sideMid + QPointF(-34, 34), sideMid, 'N');
    s.leader(polar(c, r + 32, angle + 210), polar(c, r, angle + 210), 'C');
}

// The section spans ±r, the circumscribed radius, not the width across the flats.
void polygonGeometry(Sheet& s, bool side) {
    const double r = 100, angle = 15;
    polygonPlan(s, kCentre, r, angle, side);
    s.originDims(kOrigin, kCentre);
    pocketSection(s, kCentre.x() - r, kCentre.x() + r, side);
}

// Three pages share this: the contour pocket (both false), the contour side (side true) and
// engraving (engrave true), which draws the path as a thick round-capped line and shows V grooves
// in section.
void contourGeometry(Sheet& s, bool side, bool engrave) {
    const double angle = 14;
    // The contour is scaled 1.45 and passed through transformPoints with the same angle that
    // rotateDim draws, so plan and angle mark agree.
    const PntList shape = transformPoints(sampleContour(1.45), angle, 0, 0);
    const QPainterPath path = contourPath(shape, kCentre, 1.0);
    if (side) s.painter().fillPath(path, QColor(236, 238, 250));
    if (engrave) {
        s.painter().setPen(QPen(kInk, 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        s.painter().drawPath(path);
    } else {
        s.outline(path);
    }
    s.centreCross(kCentre, 14);
    rotateDim(s, kCentre, angle, 60);
    // polar with radius 0 gives kCentre itself; the y of point 4 is negated because the model y
    // points up.
    const QPointF on = polar(kCentre, 0, 0) + QPointF(shape[4].posX, -shape[4].posY);
    s.leader(on + QPointF(28, -26), on, 'C');
    s.originDims(kOrigin, kCentre);
    // The section takes the unrotated half width 70 * 1.45 = 101.5, giving x0 = 170.5 and x1 =
    // 373.5.
    const double x0 = kCentre.x() - 70 * 1.45, x1 = kCentre.x() + 70 * 1.45;
    if (engrave) {
        // Engraving: two V grooves 14 pixels wide and 22 deep, centred on x0 and x1; the depth
        // dimension starts at the right flank of the second groove.
        section(s, {{x0 - 7, x0 + 7, 22, Floor::Vee}, {x1 - 7, x1 + 7, 22, Floor::Vee}});
        startZ(s, 60);
        depthDim(s, x1 + 7, 22, 26);
    } else {
        pocketSection(s, x0, x1, side);
    }
}

// Island: the band between an outer boundary and the island is cleared.
void islandSection(Sheet& s, double o0, double i0, double i1, double o1) {
    // The two cuts clear the bands from o0 to i0 and from i1 to o1, leaving the island between i0
    // and i1 at full height. section() needs o0 < i0 < i1 < o1.
    const double d = 52;
    section(s, {{o0, i0, d}, {i1, o1, d}});
    startZ(s, (kLeft + o0) / 2);
    depthDim(s, i1, d, 22);
}

// Tints the whole outer rectangle as the cleared area; callers must paint the island in white
// afterwards so the centre shows as material.
void outerRect(Sheet& s, const QTransform& t, double w, double h) {
    QPainterPath r;
    r.addRect(QRectF(-w / 2, -h / 2, w, h));
    QPainterPath band = t.map(r);
    s.painter().fillPath(band, QColor(236, 238, 250));
    s.outline(band);
    s.dim(t.map(QPointF(-w / 2, h / 2)), t.map(QPointF(w / 2, h / 2)), -20, 'I');
    s.dim(t.map(QPointF(-w / 2, -h / 2)), t.map(QPointF(-w / 2, h / 2)), -20, 'J');
}

// Outer 300 × 160, island 140 × 70; the section uses the unrotated half widths 150 and 70.
void rectIslandGeometry(Sheet& s) {
    const double angle = 8;
    const QTransform t = placeAt(kCentre, angle);
    outerRect(s, t, 300, 160);
    // Uses the same 22 and 20 as rectWithCorners so the white fill matches the island outline
    // drawn next.
    s.painter().fillPath(t.map(cornerRect(140, 70, 22, 20)), Qt::white);
    rectWithCorners(s, t, 140, 70, 18);
    s.centreCross(kCentre, 14);
    rotateDim(s, kCentre, angle, 30);
    s.originDims(kOrigin, kCentre);
    islandSection(s, kCentre.x() - 150, kCentre.x() - 70, kCentre.x() + 70, kCentre.x() + 150);
}

// Both discs are filled with no pen, and the outline path then holds both circles. The section
// uses the radii 112 and 58 directly.
void roundIslandGeometry(Sheet& s) {
    const double ro = 112, ri = 58;
    QPainter& p = s.painter();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 238, 250));
    p.drawEllipse(kCentre, ro, ro);
    p.setBrush(Qt::white);
    p.drawEllipse(kCentre, ri, ri);
    p.setBrush(Qt::NoBrush);
    QPainterPath c;
    c.addEllipse(kCentre, ro, ro);
    c.addEllipse(kCentre, ri, ri);
    s.outline(c);
    s.centreCross(kCentre, ro + 10);
    s.radius(kCentre, ri, 120, 'R', 15);
    s.radius(kCentre, ro, 30, 'O', 15);
    s.originDims(kOrigin, kCentre);
    islandSection(s, kCentre.x() - ro, kCentre.x() - ri, kCentre.x() + ri, kCentre.x() + ro);
}

// The island is a polygon with circumscribed radius 62 inside the 300 × 160 outer rectangle.
void polygonIslandGeometry(Sheet& s) {
    const double angle = 15, r = 62;
    const QTransform t = placeAt(kCentre, angle);
    outerRect(s, t, 300, 160);
    s.painter().setBrush(Qt::white);
    s.painter().setPen(Qt::NoPen);
    // The white disc covers the whole circle of radius r, so the area between the polygon sides
    // and that circle shows white too.
    s.painter().drawEllipse(kCentre, r, r);
    s.painter().setBrush(Qt::NoBrush);
    polygonPlan(s, kCentre, r, angle, false);
    s.originDims(kOrigin, kCentre);
    islandSection(s, kCentre.x() - 150, kCentre.x() - r, kCentre.x() + r, kCentre.x() + 150);
}

void contourIslandGeometry(Sheet& s) {
    const double angle = 10;
    const PntList outer = transformPoints(sampleContour(1.65), angle, 0, 0);
    const PntList inner = transformPoints(sampleContour(0.7), angle, 0, 0);
    const QPainterPath po = contourPath(outer, kCentre, 1.0);
    const QPainterPath pi = contourPath(inner, kCentre, 1.0);
    s.painter().fillPath(po, QColor(236, 238, 250));
    s.painter().fillPath(pi, Qt::white);
    s.outline(po);
    s.outline(pi);
    s.centreCross(kCentre, 12);
    rotateDim(s, kCentre, angle, 40);
    const QPointF onOut = kCentre + QPointF(outer[3].posX, -outer[3].posY);
    // A point on the chord from inner point 1 to inner point 2, weighted 0.4 and 0.6, with y
    // negated for the screen.
    const QPointF onIn = kCentre + QPointF(inner[1].posX * 0.4 + inner[2].posX * 0.6,
                                           -(inner[1].posY * 0.4 + inner[2].posY * 0.6));
    s.leader(onOut + QPointF(30, 0), onOut, 'O');
    s.leader(onIn + QPointF(22, 28), onIn, 'I');
    s.originDims(kOrigin, kCentre);
    islandSection(s, kCentre.x() - 115, kCentre.x() - 49, kCentre.x() + 49, kCentre.x() + 115);
}

// Hole sections: a row of drilled (or tapped) holes with Z and D.
void holeSection(Sheet& s, bool tapped) {
    // Four holes 18 pixels wide and 50 deep at x 120 to 360, 80 apart; the depth dimension at 369
    // stands on the right wall of the last hole (360 + 9).
    std::vector<Cut> cuts;
    for (double x : {120.0, 200.0, 280.0, 360.0})
        cuts.push_back({x - 9, x + 9, 50, tapped ? Floor::Thread : Floor::DrillPoint});
    section(s, cuts);
    startZ(s, 55);
    depthDim(s, 369, 50, 34);
}

void lineHoles(Sheet& s, bool tapped) {
    // Five holes from p0, each one step (72, -36) further up and right; the centre line runs 0.3
    // of a step past both ends.
    const QPointF p0(130, 205);
    const QPointF step(72, -36);
    for (int i = 0; i < 5; ++i)
        hole(s, p0 + step * i, tapped);
    s.centreLine(p0 - step * 0.3, p0 + step * 4.3);
    const QPointF p1 = p0 + step;
    s.dim(p0, QPointF(p1.x(), p0.y()), -26, 'I');
    s.thin(p1 + QPointF(0, 10), QPointF(p1.x(), p0.y() + 30));
    s.dim(QPointF(p1.x(), p0.y()), p1, -30, 'J');
    s.thin(p0 + QPointF(10, 0), QPointF(p1.x() + 34, p0.y()));
    const QPointF last = p0 + step * 4;
    // The leader ends 7 left of and 5 above the centre of the last hole, close to its rim of
    // radius 6.5.
    s.leader(last + QPointF(-34, -26), last + QPointF(-7, -5), 'N');
    s.originDims(kOrigin, p0);
    holeSection(s, tapped);
}

void arcHoles(Sheet& s, bool tapped) {
    // Five holes at 20, 50, …, 140 degrees on radius 140; the dashed arc runs from 10 to 155
    // degrees, a little past the first and last hole.
    const QPointF c(210, 205);
    const double r = 140;
    for (int i = 0; i < 5; ++i)
        hole(s, polar(c, r, 20 + 30 * i), tapped);
    QPainter& p = s.painter();
    p.setPen(QPen(kDim, 0.9, Qt::DashDotLine));
    p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 10 * 16, 145 * 16);
    s.centreCross(c, 12);
    s.centreLine(c, c + QPointF(r + 20, 0));
    s.centreLine(c, polar(c, r, 20));
    s.centreLine(c, polar(c, r, 50));
    // S measures from the horizontal to the first hole (0 to 20 degrees), D the step between holes
    // (20 to 50).
    s.angle(c, 62, 0, 20, 'S');
    s.angle(c, 100, 20, 50, 'D');
    s.radius(c, r, 95, 'R', 16);
    const QPointF last = polar(c, r, 140);
    s.leader(last + QPointF(-30, -24), last + QPointF(-6, -4), 'N');
    s.originDims(kOrigin, c);
    holeSection(s, tapped);
}

void matrixHoles(Sheet& s, bool tapped) {
    // A grid of 4 columns 70 apart and 3 rows 62 apart, rows running up the screen in local
    // coordinates, rotated 10 degrees about the first hole p0.
    const QPointF p0(128, 212);
    const double angle = 10;
    const QTransform t = placeAt(p0, angle);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i)
            hole(s, t.map(QPointF(70 * i, -62 * j)), tapped);
    s.dim(t.map(QPointF(0, 0)), t.map(QPointF(70, 0)), -24, 'I');
    s.dim(t.map(QPointF(0, 0)), t.map(QPointF(0, -62)), -28, 'J');
    // M points near the last hole of the first row (local 210, 0), N near the top hole of the
    // first column (local 0, -124).
    s.leader(t.map(QPointF(240, -30)), t.map(QPointF(215, -6)), 'M');
    s.leader(t.map(QPointF(-30, -150)), t.map(QPointF(-6, -128)), 'N');
    rotateDim(s, p0, angle, 250);
    s.originDims(kOrigin, p0);
    holeSection(s, tapped);
}

void circularHoles(Sheet& s, bool tapped) {
    // Three rings of radius 40, 72 and 104 on six spokes 60 degrees apart from 15 degrees: 18
    // holes in all.
    const QPointF c(262, 136);
    const double angle = 15;
    QPainter& p = s.painter();
    for (double r : {40.0, 72.0, 104.0}) {
        p.setPen(QPen(kDim, 0.8, Qt::DashDotLine));
        p.drawEllipse(c, r, r);
    }
    for (int j = 0; j < 6; ++j) {
        s.centreLine(c, polar(c, 116, angle + 60 * j));
        for (double r : {40.0, 72.0, 104.0})
            hole(s, polar(c, r, angle + 60 * j), tapped);
    }
    s.centreLine(c, c + QPointF(128, 0));
    s.angle(c, 128, 0, angle, 'A');
    s.radius(c, 40, angle + 30, 'R', 14);
    // DeltaR along the spoke at angle + 180, Count at the spoke below, NParts between two spokes.
    s.dim(polar(c, 40, angle + 180), polar(c, 72, angle + 180), 18, 'I');
    const QPointF outer = polar(c, 104, angle + 240);
    s.leader(outer + QPointF(-34, 12), outer + QPointF(-7, 3), 'N');
    // The second N arc spans from the spoke at 75 degrees to the one at 135, one part of the
    // circle.
    s.angle(c, 86, angle + 60, angle + 120, 'N');
    s.originDims(kOrigin, c);
    holeSection(s, tapped);
}

void irregularHoles(Sheet& s, bool tapped) {
    // Five holes at local points rotated 18 degrees about c; the local x axis and the horizontal
    // carry the angle A.
    const QPointF c(190, 205);
    const double angle = 18;
    const QTransform t = placeAt(c, angle);
    s.centreLine(c, t.map(QPointF(230, 0)));
    s.centreLine(c, t.map(QPointF(0, -150)));
    s.angle(c, 190, 0, angle, 'A');
    s.centreLine(c, c + QPointF(202, 0));
    const QPointF pts[] = {{40, -25}, {100, -80}, {165, -35}, {60, -110}, {190, -100}};
    for (const QPointF& q : pts)
        hole(s, t.map(q), tapped);
    // The P leader points at the second of the five holes.
    const QPointF target = t.map(pts[1]);
    s.leader(target + QPointF(-32, -30), target + QPointF(-6, -5), 'P');
    s.centreCross(c, 10);
    s.originDims(kOrigin, c);
    holeSection(s, tapped);
}

void textGeometry(Sheet& s) {
    const double angle = 10, h = 96;
    const QString text = QStringLiteral("PRX");
    // Scales the glyph height to 96 pixels; w is three advances at that scale.
    const double scale = h / kGlyphHeight;
    const double w = text.size() * kGlyphAdvance * scale;
    // Reference point: the right end of the baseline (LowerRgt), the start
    // of the baseline w to the left along the rotated text.
    const QPointF ref(384, 196);
    const QTransform t = placeAt(ref, angle); // local: u along the text, y down
    QPainter& p = s.painter();
    p.setPen(QPen(kInk, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (int i = 0; i < text.size(); ++i) {
        PntList g = glyphOf(text.at(i).unicode());
        for (CntrPnt& q : g) {
            // Each glyph is shifted by its advance, scaled, then moved left by w, so the text ends
            // at local x = 0, the reference point ref.
            q.posX = (q.posX + kGlyphAdvance * i) * scale - w;
            q.posY *= scale;
            q.radius *= scale;
        }
        p.drawPath(t.map(contourPath(g, QPointF(0, 0), 1.0)));
    }
    p.setPen(QPen(kDim, 0.9, Qt::DashLine));
    p.drawPolygon(t.map(QPolygonF(QRectF(-w, -h, w, h))));
    // The four alignment points; the chosen one carries X and Y.
    for (const QPointF& q : {QPointF(-w, -h), QPointF(0, -h), QPointF(-w / 2, -h / 2)}) {
        p.setPen(QPen(kDim, 1.2));
        p.drawEllipse(t.map(q), 4, 4);
    }
    p.setBrush(kDim);
    p.drawEllipse(ref, 4, 4);
    p.setBrush(Qt::NoBrush);
    s.leader(t.map(QPointF(-w - 26, -h - 22)), t.map(QPointF(-w - 3, -h - 3)), 'L');
    s.dim(t.map(QPointF(-w, 0)), t.map(QPointF(-w, -h)), 22, 'H');
    s.leader(t.map(QPointF(-w + 40, 34)), t.map(QPointF(-w + 4.5 * scale, -14 * scale)), 'S');
    s.centreLine(ref, ref + QPointF(72, 0));
    s.centreLine(ref, t.map(QPointF(72, 0)));
    s.angle(ref, 56, 0, angle, 'A');
    s.originDims(kOrigin, ref);
    // Three V grooves 14 wide and 18 deep; the depth dimension stands on the right flank of the
    // last groove.
    section(s,
            {{150, 164, 18, Floor::Vee}, {230, 244, 18, Floor::Vee}, {310, 324, 18, Floor::Vee}});
    startZ(s, 70);
    depthDim(s, 324, 18, 30);
}

// ---- manufacture sketches ----------------------------------------------------
// Section of the cut with the tool, the clearance and step levels and the
// feed moves below; the plan of the passes above.

enum class Mfg { Pocket, Island, Side, Face };

// Screen y values growing downward, so up < top < step1 < step2 < fine < floor. fine sits 14
// pixels above floor, the allowance that D measures.
struct Levels {
    double up = 232;    // clearance level (StartZ + UpZ)
    double top = 282;   // StartZ
    double step1 = 322; // first step level
    double step2 = 362;
    double fine = 384; // floor before finishing (FineDepth above the floor)
    double floor = 398;
};

void levelLine(Sheet& s, double y, double x0, double x1) {
    QPainter& p = s.painter();
    p.setPen(QPen(kDim, 0.9, Qt::DashLine));
    p.drawLine(QPointF(x0, y), QPointF(x1, y));
}

// Section of the cut: material with the wall at `wall` (the cut lies to its
// left), the clearance H, the steps Q, the finish allowances W and D, the
// tool with its plunge S and feed F.
void millSection(Sheet& s, Mfg kind, bool fineWidth) {
    // Draws one of three material shapes. Face is a slab below floor across the whole width, since
    // the layer above comes off everywhere. Island and Side are material only right of the wall.
    // Pocket has walls at x 60 and at wall with the floor between them. Levels and dimensions are
    // then drawn over it, with step lines only from x 70 to the wall.
    const Levels L;
    const double wall = 392, bottom = 430;
    QPainterPath m;
    if (kind == Mfg::Face) {
        m.addRect(QRectF(kLeft, L.floor, kRight - kLeft, bottom - L.floor));
    } else if (kind == Mfg::Island || kind == Mfg::Side) {
        // The material stands to the right of the wall; the cut is to its left.
        m.moveTo(kLeft, bottom);
        m.lineTo(kLeft, L.floor);
        m.lineTo(wall, L.floor);
        m.lineTo(wall, L.top);
        m.lineTo(kRight, L.top);
        m.lineTo(kRight, bottom);
        m.closeSubpath();
    } else {
        m.moveTo(kLeft, bottom);
        m.lineTo(kLeft, L.top);
        m.lineTo(60, L.top);
        m.lineTo(60, L.floor);
        m.lineTo(wall, L.floor);
        m.lineTo(wall, L.top);
        m.lineTo(kRight, L.top);
        m.lineTo(kRight, bottom);
        m.closeSubpath();
    }
    s.section(m, 10);
    if (kind == Mfg::Face) {
        levelLine(s, L.top, kLeft, kRight);
    }
    levelLine(s, L.up, kLeft, kRight);
    levelLine(s, L.step1, 70, wall);
    levelLine(s, L.step2, 70, wall);
    levelLine(s, L.fine, 70, wall);
    const double x = 110;
    // H spans clearance to top, Q the first step from top, and D the finish allowance between fine
    // and floor.
    s.dim(QPointF(x, L.up), QPointF(x, L.top), 0.1, 'H');
    s.dim(QPointF(x + 46, L.top), QPointF(x + 46, L.step1), 0.1, 'Q');
    s.dimShort(QPointF(x + 92, L.floor), QPointF(x + 92, L.fine), 0.1, 'D');
    // Without a finish width the tool stands 22 pixels left of the wall. With it, a dashed line
    // marks the allowance 12 pixels inside the wall and the tool moves to wall - 32, leaving that
    // allowance uncut.
    double toolX = wall - 22;
    if (fineWidth) {
        const double fw = 12;
        QPainter& p = s.painter();
        p.setPen(QPen(kDim, 0.9, Qt::DashLine));
        p.drawLine(QPointF(wall - fw, L.top), QPointF(wall - fw, L.floor));
        s.dimShort(QPointF(wall - fw, L.step2 + 12), QPointF(wall, L.step2 + 12), 0.1, 'W');
        toolX = wall - fw - 20;
    }
    s.endMill(QPointF(toolX, L.step1), 40, 108);
    // The plunge arrow S runs from just below the clearance level to the first step, 44 pixels
    // left of the tool; the feed arrow F runs along the first step toward the tool.
    s.arrow(QPointF(toolX - 44, L.up + 4), QPointF(toolX - 44, L.step1 - 2), kTool);
    s.letter(QPointF(toolX - 60, (L.up + L.step1) / 2), 'S');
    s.arrow(QPointF(toolX - 150, L.step1 + 10), QPointF(toolX - 40, L.step1 + 10), kTool);
    s.letter(QPointF(toolX - 95, L.step1 + 24), 'F');
}

// The plan of a shape: 0 rect, 1 round, 2 polygon, 3 contour, about `c`;
// `size` is half the width of the rectangle.
QPainterPath iconShape(int shape, QPointF c, double size) {
    // The four shapes scale from one size: the rectangle is 2 × size by 1.3 × size with 6-pixel
    // corners, the circle has radius 0.8 × size, the polygon circumscribed radius 0.85 × size, and
    // the contour scale size / 72, giving a half width of 70 / 72 of size.
    QPainterPath p;
    switch (shape) {
    case 0:
        p.addRoundedRect(QRectF(c.x() - size, c.y() - size * 0.65, 2 * size, 1.3 * size), 6, 6);
        break;
    case 1:
        p.addEllipse(c, size * 0.8, size * 0.8);
        break;
    case 2:
        p = contourPath(polygonContour(size * 0.85, 6, 0, false, false), c, 1.0);
        break;
    default:
        p = contourPath(sampleContour(size / 72.0), c, 1.0);
        break;
    }
    return p;
}

// Plan of the clearing passes of a pocket or round an island: rings inside
// the rounded wall, two neighbouring tool positions with the step-over K and
// the finishing pass along the wall with its feed E.
// Cutting direction: a curved arrow round the centre of the plan.
void cutDirection(Sheet& s, QPointF c, double r, char letter) {
    // The arc starts at 200 degrees and sweeps 250, ending at 450, that is 90; the arrowhead is
    // drawn between the polar points at 90 and 80 degrees.
    QPainter& p = s.painter();
    p.setPen(QPen(kTool, 1.6));
    p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 200 * 16, 250 * 16);
    s.arrowHead(polar(c, r, 90), polar(c, r, 80), kTool);
    s.letter(c, letter);
}

// Half width of a shape of `size` (iconShape) and the size whose outline
// lies `o` pixels further in.
double shapeHalfWidth(int shape, double size) {
    // Returns the factors iconShape uses. Example: a contour of size 88 has half width 88 × 70 /
    // 72 ≈ 85.6.
    switch (shape) {
    case 1:
        return size * 0.8;
    case 2:
        return size * 0.85;
    case 3:
        return size * 70.0 / 72.0;
    default:
        return size;
    }
}
double shapeInset(int shape, double size, double o) {
    // Solves for the size whose outline lies o further in. A circle has radius 0.8 × size, so size
    // - o / 0.8. For the six-sided polygon the distance to a side is 0.85 × 0.866 × size, so the
    // size drops by o / 0.736. Example: circle of size 100 with o = 18 gives 77.5, radius 62 = 80
    // - 18. The rectangle and the contour shrink size by o, so their height shrinks by less than
    // o.
    switch (shape) {
    case 1:
        return size - o / 0.8;
    case 2:
        return size - o / (0.85 * 0.866);
    default:
        return size - o;
    }
}

// Plan of a round, polygonal or contour pocket, or of such an island inside
// its outer boundary: the passes follow the shape.
void shapeMillPlan(Sheet& s, Mfg kind, int shape) {
    // In the shown code this is reached only from millManufacture with shape 1 to 3. The island
    // branch draws the shape as an island of size 30 inside a rounded 340 × 164 box, with rings
    // inset from the box. The pocket branch draws the shape at a size chosen per shape, with
    // passes following the shape inward.
    QPainter& p = s.painter();
    const double r = 18, step = 26;
    QPointF c(240, 108);
    if (kind == Mfg::Island) {
        const QRectF box(70, 26, 340, 164);
        QPainterPath wall;
        wall.addRoundedRect(box, 20, 20);
        s.outline(wall);
        const QPainterPath isl = iconShape(shape, c, 30);
        p.fillPath(isl, QColor(236, 238, 250));
        s.outline(isl);
        p.setPen(QPen(kTool, 1.0, Qt::DashLine));
        for (int i = 0; i < 2; ++i)
            p.drawRoundedRect(
                box.adjusted(r + step * i, r + step * i, -r - step * i, -r - step * i), 6, 6);
        const double y = c.y() + 20;
        s.toolCircle(QPointF(box.left() + r, y), r);
        s.toolCircle(QPointF(box.left() + r + step, y), r);
        s.dim(QPointF(box.left() + r, y), QPointF(box.left() + r + step, y), 30, 'K');
        s.arrow(QPointF(c.x() - 60, box.top() + r), QPointF(c.x() + 60, box.top() + r), kTool);
        s.letter(QPointF(c.x(), box.top() + r + 14), 'E');
        cutDirection(s, QPointF(c.x() + 100, c.y()), 20, 'C');
        return;
    }
    const double size = shape == 1 ? 100 : shape == 2 ? 96 : 88;
    if (shape == 3) c += QPointF(0, -6);
    s.outline(iconShape(shape, c, size));
    p.setPen(QPen(kTool, 1.0, Qt::DashLine));
    for (int i = 0; i < 3; ++i) {
        // Rings at insets 18, 44 and 70 are skipped once the inner size falls to 12 or below.
        // Circle of size 100: 77.5, 45 and 12.5, all drawn. Polygon of size 96: 71.6, 36.2 and
        // about 0.9, so the third is skipped.
        const double inner = shapeInset(shape, size, r + step * i);
        if (inner > 12) p.drawPath(iconShape(shape, c, inner));
    }
    // Tool positions at the left of the shape, on the two outer rings.
    const double half = shapeHalfWidth(shape, size);
    // For the contour the tool row sits 20 × size / 72 below c, in the lower part of the shape;
    // the other shapes use c.y().
    const double ty = shape == 3 ? c.y() + 20 * size / 72.0 : c.y();
    // The first tool centre sits r in from the leftmost point, r / 0.866 for the polygon.
    const double tx = c.x() - half + (shape == 2 ? r / 0.866 : r);
    s.toolCircle(QPointF(tx, ty), r);
    s.toolCircle(QPointF(tx + step, ty), r);
    s.dim(QPointF(tx, ty), QPointF(tx + step, ty), 30, 'K');
    // Finishing pass along the bottom wall with its feed E.
    const double yb = shape == 3
                          ? c.y() + 45 * size / 72.0 - r
                          : c.y() + shapeHalfWidth(shape, size) * (shape == 2 ? 0.866 : 1.0) - r;
    const double ex = shape == 3 ? c.x() + 30 : c.x();
    s.arrow(QPointF(ex - 34, yb), QPointF(ex + 34, yb), kTool);
    s.letter(QPointF(ex, yb - 14), 'E');
    cutDirection(s, QPointF(c.x() + 30, c.y() - 10), 16, 'C');
}

void millPlan(Sheet& s, Mfg kind) {
    // Rect pocket or rect island: the box is 340 × 164. The island is the box inset by 110 and 56,
    // 120 × 52, drawn before the rings so the dashed passes lie over it.
    const QRectF box(70, 26, 340, 164);
    QPainter& p = s.painter();
    QPainterPath wall;
    wall.addRoundedRect(box, 20, 20);
    if (kind == Mfg::Island) {
        QPainterPath isl;
        isl.addRoundedRect(box.adjusted(110, 56, -110, -56), 10, 10);
        p.fillPath(isl, QColor(236, 238, 250));
        s.outline(isl);
    }
    s.outline(wall);
    const double r = 18, step = 26;
    QRectF ring = box.adjusted(r, r, -r, -r);
    p.setPen(QPen(kTool, 1.0, Qt::DashLine));
    // Three rings, the first r = 18 in from the box, each next one 26 further in.
    for (int i = 0; i < 3; ++i) {
        p.drawRoundedRect(ring, 6, 6);
        ring = ring.adjusted(step, step, -step, -step);
    }
    const double y = box.center().y() + 20;
    s.toolCircle(QPointF(box.left() + r, y), r);
    s.toolCircle(QPointF(box.left() + r + step, y), r);
    s.dim(QPointF(box.left() + r, y), QPointF(box.left() + r + step, y), 30, 'K');
    s.arrow(QPointF(box.center().x() - 60, box.top() + r),
            QPointF(box.center().x() + 60, box.top() + r), kTool);
    s.letter(QPointF(box.center().x(), box.top() + r + 14), 'E');
}

// shape: 0 rect, 1 round, 2 polygon, 3 contour.
void millManufacture(Sheet& s, Mfg kind, int shape) {
    // Shape 0 uses the rect plan and adds the cutting direction here; the other shapes draw their
    // own cutting direction inside shapeMillPlan. drawSketch passes only Pocket or Island, so the
    // finish width is always shown here.
    if (shape == 0) {
        millPlan(s, kind);
        cutDirection(s, QPointF(240, 108), 24, 'C');
    } else {
        shapeMillPlan(s, kind, shape);
    }
    millSection(s, kind, kind != Mfg::Face);
}

void faceManufacture(Sheet& s) {
    // Plan: the face with zig-zag passes (mode M) and the step-over K.
    const QRectF box(70, 26, 340, 164);
    QPainter& p = s.painter();
    p.fillRect(box, QColor(236, 238, 250));
    QPainterPath r;
    r.addRect(box);
    s.outline(r);
    const double step = 30, tr = 20;
    QPainterPath zig;
    // The zig-zag starts 24 outside the left edge at top + 10 and alternates across with 24 of
    // overrun, stepping down 30 each time. With top 26 and bottom 190, it draws horizontal passes
    // at 36, 66, 96, 126 and 156, and the final step down ends at 186 with no pass there.
    double y = box.top() + 10;
    zig.moveTo(box.left() - 24, y);
    bool right = true;
    while (y < box.bottom() - 10) {
        zig.lineTo(right ? box.right() + 24 : box.left() - 24, y);
        y += step;
        zig.lineTo(right ? box.right() + 24 : box.left() - 24, y);
        right = !right;
    }
    p.setPen(QPen(kTool, 1.0, Qt::DashLine));
    p.drawPath(zig);
    // The two tool circles sit on the first two passes, so K shows the 30-pixel step.
    s.toolCircle(QPointF(box.center().x() + 50, box.top() + 10), tr);
    s.toolCircle(QPointF(box.center().x() + 50, box.top() + 40), tr);
    s.dim(QPointF(box.center().x() + 50, box.top() + 10),
          QPointF(box.center().x() + 50, box.top() + 40), -40, 'K');
    s.leader(QPointF(box.left() - 40, box.top() + 100), QPointF(box.left() - 24, box.top() + 72),
             'M');
    s.arrow(QPointF(box.center().x() - 130, box.top() + 130),
            QPointF(box.center().x() - 40, box.top() + 130), kTool);
    s.letter(QPointF(box.center().x() - 85, box.top() + 116), 'E');
    millSection(s, Mfg::Face, false);
}

// Side: the shape stands in the middle; rings run round it out to the
// removal width R, in the order of the side mode M.
void sideManufacture(Sheet& s) {
    // The part is 160 × 64; the stock outline lies 60 beyond it left and right and 56 above and
    // below.
    const QRectF part(160, 76, 160, 64);
    const QRectF stock = part.adjusted(-60, -56, 60, 56);
    QPainter& p = s.painter();
    p.setPen(QPen(kDim, 1.0, Qt::DashDotDotLine));
    p.drawRect(stock);
    QPainterPath wall;
    wall.addRoundedRect(part, 12, 12);
    p.fillPath(wall, QColor(236, 238, 250));
    s.outline(wall);
    const double r = 18, step = 26;
    p.setPen(QPen(kTool, 1.0, Qt::DashLine));
    for (int i = 0; i < 2; ++i) {
        const double o = r + step * i;
        // Corner radius 12 + o keeps each ring parallel to the part's 12-pixel corners at offset o
        // (18 and 44).
        p.drawRoundedRect(part.adjusted(-o, -o, o, o), 12 + o, 12 + o);
    }
    const double y = part.center().y() + 16;
    s.toolCircle(QPointF(part.left() - r, y), r);
    s.toolCircle(QPointF(part.left() - r - step, y), r);
    s.dim(QPointF(part.left() - r - step, y), QPointF(part.left() - r, y), 28, 'K');
    s.arrow(QPointF(part.center().x() - 50, part.top() - r),
            QPointF(part.center().x() + 50, part.top() - r), kTool);
    s.letter(QPointF(part.center().x(), part.top() - r - 14), 'E');
    cutDirection(s, part.center(), 20, 'C');
    // R spans from the part's right edge to the stock's, 60 pixels.
    s.dim(QPointF(part.right(), part.bottom() - 14), QPointF(stock.right(), part.bottom() - 14),
          -0.1, 'R');
    // Outside in: the outer ring first, then the next one in.
    s.arrow(QPointF(stock.right() + 26, part.top() - 4),
            QPointF(part.right() + r + 2, part.top() - 4), kTool);
    s.letter(QPointF(stock.right() + 40, part.top() - 4), 'M');
    millSection(s, Mfg::Side, true);
}

// Holes: the cycle in section: clearance H, start level Z… the tool, peck Q,
// dwell N at the bottom, feed S or pitch P, mode M.
void holeManufacture(Sheet& s, bool tapped) {
    const Levels L;
    // One hole with walls at x 230 and 262 and a drill point 12 pixels below the floor; the tool
    // is drawn at the first step level.
    const double x0 = 230, x1 = 262;
    QPainterPath m;
    m.moveTo(kLeft, 430);
    m.lineTo(kLeft, L.top);
    m.lineTo(x0, L.top);
    m.lineTo(x0, L.floor);
    m.lineTo((x0 + x1) / 2, L.floor + 12);
    m.lineTo(x1, L.floor);
    m.lineTo(x1, L.top);
    m.lineTo(kRight, L.top);
    m.lineTo(kRight, 430);
    m.closeSubpath();
    s.section(m, 10);
    levelLine(s, L.up, kLeft, kRight);
    levelLine(s, L.step1, x0 - 60, x1 + 60);
    const double xc = (x0 + x1) / 2;
    if (tapped)
        s.tap(QPointF(xc, L.step1), 30, 140);
    else
        s.drill(QPointF(xc, L.step1), 30, 140);
    s.dim(QPointF(110, L.up), QPointF(110, L.top), 0.1, 'H');
    s.dim(QPointF(x0 - 40, L.top), QPointF(x0 - 40, L.step1), 0.1, 'Q');
    // Dwell at the bottom: a small circular arrow.
    QPainter& p = s.painter();
    p.setPen(QPen(kTool, 1.4));
    p.drawArc(QRectF(xc + 26, L.floor - 16, 26, 26), 30 * 16, 300 * 16);
    s.arrowHead(polar(QPointF(xc + 39, L.floor - 3), 13, 30),
                polar(QPointF(xc + 39, L.floor - 3), 13, 0), kTool);
    s.letter(QPointF(xc + 72, L.floor - 4), 'N');
    if (tapped) {
        // Pitch: the distance between two thread crests.
        for (double y = L.top + 8; y < L.floor - 4; y += 14) {
            s.thin(QPointF(x0 - 4, y), QPointF(x0, y + 7));
            s.thin(QPointF(x1, y + 7), QPointF(x1 + 4, y));
        }
        s.dimShort(QPointF(x1 + 6, L.top + 8 + 14 * 4), QPointF(x1 + 6, L.top + 8 + 14 * 3), -16,
                   'P');
    } else {
        s.arrow(QPointF(xc + 50, L.up + 6), QPointF(xc + 50, L.step1 - 6), kTool);
        s.letter(QPointF(xc + 66, (L.up + L.step1) / 2), 'S');
    }
    // The cycle mode M as its motion diagram: feeds down (solid), each peck
    // of depth Q, retracts up (dashed), the dwell at the bottom.
    const double xs = 360, y0 = 40, q = 36;
    // Three feeds at x 360, 376 and 392 reach 36, 72 and 108 pixels down (one, two and three pecks
    // of q). After each of the first two, a dashed retract runs back up to the start of the next
    // feed.
    for (int i = 0; i < 3; ++i) {
        const double x = xs + 16 * i;
        s.arrow(QPointF(x, y0), QPointF(x, y0 + q * (i + 1)), kTool);
        if (i < 2) {
            p.setPen(QPen(kTool, 1.0, Qt::DashLine));
            p.drawLine(QPointF(x, y0 + q * (i + 1)), QPointF(x + 16, y0));
        }
    }
    s.thin(QPointF(xs - 14, y0), QPointF(xs + 50, y0));
    s.leader(QPointF(xs - 34, y0 + 60), QPointF(xs - 2, y0 + 40), 'M');
}

void engraveManufacture(Sheet& s, bool compensation) {
    // Drawn with compensation for kind 24 and without for kind 25, as drawSketch calls it.
    const Levels L;
    // Plan: the engraved line, with the tool to its side for the compensation C.
    const QPointF pc(250, 92);
    const double k = 1.1;
    const PntList shape = sampleContour(k);
    const QPainterPath path = contourPath(shape, pc, 1.0);
    s.outline(path);
    if (compensation) {
        // The tool beside the line: compensation to the left or the right of it.
        const QPointF on = pc + QPointF(0, 45 * k);
        s.toolCircle(on + QPointF(0, 10), 10);
        s.leader(on + QPointF(-46, 34), on + QPointF(-9, 14), 'C');
    }
    // Section: a narrow groove with the engraving tool.
    const double x0 = 234, x1 = 250;
    QPainterPath m;
    m.moveTo(kLeft, 430);
    m.lineTo(kLeft, L.top);
    m.lineTo(x0, L.top);
    m.lineTo((x0 + x1) / 2, L.top + 22);
    m.lineTo(x1, L.top);
    m.lineTo(kRight, L.top);
    m.lineTo(kRight, 430);
    m.closeSubpath();
    s.section(m, 10);
    levelLine(s, L.up, kLeft, kRight);
    const double xc = (x0 + x1) / 2;
    s.drill(QPointF(xc, L.top + 22), 16, 96);
    s.dim(QPointF(110, L.up), QPointF(110, L.top), 0.1, 'H');
    s.arrow(QPointF(xc - 40, L.up + 6), QPointF(xc - 40, L.top + 16), kTool);
    s.letter(QPointF(xc - 56, (L.up + L.top) / 2 + 10), 'S');
    s.arrow(QPointF(xc + 20, L.top - 12), QPointF(xc + 130, L.top - 12), kTool);
    s.letter(QPointF(xc + 75, L.top - 28), 'F');
}

// ---- workpiece -------------------------------------------------------------

void cylinderSketch(Sheet& s) {
    // Top view: a circle of radius 90 with its R mark. Below it, the side view is a 180 × 140
    // rectangle with height H and the axis as a centre line.
    const QPointF c(240, 120);
    const double r = 90;
    QPainterPath top;
    top.addEllipse(c, r, r);
    s.painter().fillPath(top, QColor(236, 238, 250));
    s.outline(top);
    s.centreCross(c, r + 14);
    s.radius(c, r, 40, 'R');
    QPainterPath side;
    side.addRect(QRectF(c.x() - r, 270, 2 * r, 140));
    s.section(side);
    s.dim(QPointF(c.x() + r, 270), QPointF(c.x() + r, 410), 28, 'H');
    s.centreLine(QPointF(c.x(), 260), QPointF(c.x(), 420));
}

void cuboidSketch(Sheet& s) {
    // Top view 240 × 150 with W and L; the side view below has the same width and height H of 140.
    const QRectF box(120, 56, 240, 150);
    QPainterPath top;
    top.addRect(box);
    s.painter().fillPath(top, QColor(236, 238, 250));
    s.outline(top);
    s.centreCross(box.center(), 100);
    s.dim(box.topLeft(), box.topRight(), 22, 'W');
    s.dim(box.topRight(), box.bottomRight(), 22, 'L');
    QPainterPath side;
    side.addRect(QRectF(box.left(), 270, box.width(), 140));
    s.section(side);
    s.dim(QPointF(box.right(), 270), QPointF(box.right(), 410), 28, 'H');
}

} // namespace

// Page 0 draws the geometry sketch of a kind, and any other page the manufacture sketch. Kinds
// 10–14 and 15–19 share drawing functions, with tapped set for the second group. A kind without a
// case leaves blank paper with only the frame. The Sheet lives in an inner block, so it goes out
// of scope before img is returned.
QImage drawSketch(int kind, int page, std::vector<Mark>* marks) {
    QImage img(kSketchWidth, kSketchHeight, QImage::Format_RGB32);
    img.fill(kPaper);
    {
        Sheet s(img);
        if (page == 0) {
            switch (kind) {
            case 0:
                cylinderSketch(s);
                break;
            case 1:
                faceGeometry(s);
                break;
            case 2:
                rectGeometry(s, false);
                break;
            case 3:
                roundGeometry(s, false);
                break;
            case 4:
                polygonGeometry(s, false);
                break;
            case 5:
                contourGeometry(s, false, false);
                break;
            case 6:
                rectIslandGeometry(s);
                break;
            case 7:
                roundIslandGeometry(s);
                break;
            case 8:
                polygonIslandGeometry(s);
                break;
            case 9:
                contourIslandGeometry(s);
                break;
            case 10:
            case 15:
                lineHoles(s, kind == 15);
                break;
            case 11:
            case 16:
                arcHoles(s, kind == 16);
                break;
            case 12:
            case 17:
                matrixHoles(s, kind == 17);
                break;
            case 13:
            case 18:
                circularHoles(s, kind == 18);
                break;
            case 14:
            case 19:
                irregularHoles(s, kind == 19);
                break;
            case 20:
                rectGeometry(s, true);
                break;
            case 21:
                roundGeometry(s, true);
                break;
            case 22:
                polygonGeometry(s, true);
                break;
            case 23:
                contourGeometry(s, true, false);
                break;
            case 24:
                contourGeometry(s, false, true);
                break;
            case 25:
                textGeometry(s);
                break;
            default:
                break;
            }
        } else {
            switch (kind) {
            case 0:
                cuboidSketch(s);
                break;
            case 1:
                faceManufacture(s);
                break;
            case 2:
            case 3:
            case 4:
            case 5:
                millManufacture(s, Mfg::Pocket, kind - 2);
                break;
            case 6:
            case 7:
            case 8:
            case 9:
                millManufacture(s, Mfg::Island, kind - 6);
                break;
            case 10:
            case 11:
            case 12:
            case 13:
            case 14:
                holeManufacture(s, false);
                break;
            case 15:
            case 16:
            case 17:
            case 18:
            case 19:
                holeManufacture(s, true);
                break;
            case 20:
            case 21:
            case 22:
            case 23:
                sideManufacture(s);
                break;
            case 24:
                engraveManufacture(s, true);
                break;
            case 25:
                engraveManufacture(s, false);
                break;
            default:
                break;
            }
        }
        // finish runs after the kind's drawing and before the frame is drawn and the marks are
        // copied.
        s.finish();
        QPainter& p = s.painter();
        p.setPen(QPen(kInk, 2.0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1, 1, kSketchWidth - 2, kSketchHeight - 2));
        // marks may be null, and then nothing is copied.
        if (marks) *marks = s.marks();
    }
    return img;
}

namespace {

const QColor kStock(200, 208, 240); // material in the kind pictures

// Each hole is a white disc with an ink rim of radius 5, and a tapped hole adds a three-quarter
// arc of radius 8. Only the brush is reset at the end.
void iconHoles(QPainter& p, const std::vector<QPointF>& at, bool tapped) {
    for (const QPointF& c : at) {
        p.setPen(QPen(kInk, 2.0));
        p.setBrush(Qt::white);
        p.drawEllipse(c, 5, 5);
        if (tapped) {
            p.setPen(QPen(kInk, 1.0));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(c.x() - 8, c.y() - 8, 16, 16), 0, 270 * 16);
        }
    }
    p.setBrush(Qt::NoBrush);
}

std::vector<QPointF> holePattern(int pattern, QPointF c) {
    std::vector<QPointF> out;
    switch (pattern) {
    case 0: // line
        for (int i = 0; i < 4; ++i)
            out.push_back(c + QPointF(-33 + 22 * i, 20 - 13 * i));
        break;
    case 1: // arc
        for (int i = 0; i < 5; ++i)
            out.push_back(polar(c + QPointF(0, 22), 36, 20 + 35 * i));
        break;
    case 2: // matrix
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                out.push_back(c + QPointF(-24 + 24 * i, -24 + 24 * j));
        break;
    case 3: // circular
        out.push_back(c);
        for (int j = 0; j < 6; ++j)
            out.push_back(polar(c, 30, 60 * j));
        break;
    default: // irregular
        for (const QPointF& q : {QPointF(-30, 18), QPointF(-8, -22), QPointF(14, 8),
                                 QPointF(32, -28), QPointF(28, 28)})
            out.push_back(c + q);
        break;
    }
    return out;
}

// Picks the picture by kind range. Kind 0 and any kind outside 1–25 draw only the thin frame round
// the stock at the end. The outline lambda sets pen and brush each time, so earlier painter state
// does not leak into outlines.
void kindIcon(QPainter& p, int kind) {
    const QPointF c(58, 64);
    const QRectF stock(12, 28, 92, 72);
    auto outline = [&p](const QPainterPath& path, double w = 2.0) {
        p.setPen(QPen(kInk, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    };
    QPainterPath box;
    box.addRect(stock);
    if (kind == 1) {
        p.fillPath(box, kStock);
        outline(box);
        p.setPen(QPen(kTool, 1.6));
        for (int i = 0; i < 4; ++i) {
            const double y = stock.top() + 10 + 17 * i;
            p.drawLine(QPointF(stock.left() + 6, y), QPointF(stock.right() - 6, y));
            if (i < 3) {
                // Odd rows join at the left, even rows at the right, so the four passes 17 apart
                // form one zig-zag.
                const double x = i % 2 ? stock.left() + 6 : stock.right() - 6;
                p.drawLine(QPointF(x, y), QPointF(x, y + 17));
            }
        }
    } else if (kind >= 2 && kind <= 5) {
        p.fillPath(box, kStock);
        const QPainterPath hole = iconShape(kind - 2, c, 34);
        p.fillPath(hole, Qt::white);
        outline(hole);
    } else if (kind >= 6 && kind <= 9) {
        QPainterPath outer;
        outer.addRoundedRect(stock.adjusted(4, 4, -4, -4), 8, 8);
        p.fillPath(box, kStock);
        p.fillPath(outer, Qt::white);
        outline(outer, 1.4);
        const QPainterPath isl = iconShape(kind - 6, c, 22);
        p.fillPath(isl, kStock);
        outline(isl);
    } else if (kind >= 10 && kind <= 19) {
        p.fillPath(box, kStock);
        iconHoles(p, holePattern((kind - 10) % 5, c), kind >= 15);
    } else if (kind >= 20 && kind <= 23) {
        // The part is drawn at size 28. A 14-pixel stroke round its outline is clipped to the area
        // outside the part, so only the outer half of the ring shows, as dashed edges.
        const QPainterPath part = iconShape(kind - 20, c, 28);
        p.fillPath(part, kStock);
        outline(part);
        // The tool path round the outside.
        QPainterPathStroker ring;
        ring.setWidth(14);
        ring.setJoinStyle(Qt::RoundJoin);
        QPainterPath outside;
        outside.addRect(QRectF(0, 0, kKindPictureSize, kKindPictureSize));
        p.save();
        p.setClipPath(outside.subtracted(part));
        p.setPen(QPen(kTool, 1.2, Qt::DashLine));
        p.drawPath(ring.createStroke(part).simplified());
        p.restore();
    } else if (kind == 24) {
        p.fillPath(box, kStock);
        outline(iconShape(3, c, 34), 3.5);
    } else if (kind == 25) {
        p.fillPath(box, kStock);
        p.setPen(QPen(kInk, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const double scale = 1.6;
        const char* text = "Ab";
        // Runs until the terminating zero of text; each glyph is shifted by its advance and scaled
        // 1.6, and placed 14 right of the stock's left edge and 2 below its bottom.
        for (int i = 0; text[i]; ++i) {
            PntList g = glyphOf(text[i]);
            for (CntrPnt& q : g) {
                q.posX = (q.posX + kGlyphAdvance * i) * scale;
                q.posY *= scale;
                q.radius *= scale;
            }
            p.drawPath(contourPath(g, QPointF(stock.left() + 14, stock.bottom() + 2), 1.0));
        }
    }
    p.setPen(QPen(kInk, 1.0));
    p.setBrush(Qt::NoBrush);
    // Drawn last, so this thin frame lies over whatever the kind drew inside the stock.
    p.drawRect(stock);
}

} // namespace

// Paper, the kind's drawing, a 2-pixel frame, then the kind's letter in bold 22-pixel type at the
// upper left. The letter comes last so nothing covers it.
QImage drawKindPicture(int kind) {
    QImage img(kKindPictureSize, kKindPictureSize, QImage::Format_RGB32);
    img.fill(kPaper);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    kindIcon(p, kind);
    p.setPen(QPen(kInk, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, kKindPictureSize - 2, kKindPictureSize - 2));
    QFont f("DejaVu Sans");
    f.setPixelSize(22);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kLetter);
    p.drawText(QRectF(8, 2, 30, 26), Qt::AlignLeft | Qt::AlignVCenter,
               QString(QChar(kindLetter(kind))));
    return img;
}

// All coordinates are in a 32-unit grid scaled by u = size / 32: size 32 gives u = 1, size 256
// gives u = 8. The ARGB image starts transparent, so only the rounded square and what lies on it
// are opaque.
QImage drawLogo(int size) {
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const double u = size / 32.0;
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRoundedRect(QRectF(1 * u, 1 * u, 30 * u, 30 * u), 6 * u, 6 * u);
    // An end mill over a pocket.
    p.setBrush(QColor(255, 170, 0));
    // The orange bar spans 20 to 27 on the grid. The white cut into its top (20 to 24) and the
    // white shank above it (5 to 20) meet at y 20, so they read as one piece.
    p.drawRect(QRectF(6 * u, 20 * u, 20 * u, 7 * u));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(11 * u, 20 * u, 10 * u, 4 * u));
    p.drawRect(QRectF(13 * u, 5 * u, 6 * u, 15 * u));
    return img;
}

} // namespace pralvex::sketch
