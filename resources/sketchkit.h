#pragma once
// A small drafting kit for the sketches drawn at build time: outlines, centre
// lines, dimension lines with arrows, hatched sections, level marks and tool
// symbols, in the style of a machining handbook. Every dimension letter goes
// through `letter`, which also records it, so a caller (the picture test) can
// see which letters a sketch carries and where.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <vector>

#include "model/cntrpnt.h"

namespace pralvex::sketch {

inline const QColor kInk(0, 0, 127);       // outlines, the same blue as the labels
inline const QColor kDim(40, 40, 40);      // dimension and extension lines
inline const QColor kLetter(200, 0, 0);    // dimension letters
inline const QColor kTool(0, 120, 60);     // tools and their moves
inline const QColor kHatch(120, 120, 160); // cut sections
inline const QColor kPaper(255, 255, 255);

struct Mark {
    char letter;
    QRectF box; // pixels of the letter's white plate
};

class Sheet {
  public:
    explicit Sheet(QImage& img);

    QPainter& painter() { return p_; }
    const std::vector<Mark>& marks() const { return marks_; }

    // Visible edges (thick ink), hidden edges (dashed), centre lines (dash-dot).
    void outline(const QPainterPath& path);
    void outline(QPointF a, QPointF b);
    void hidden(QPointF a, QPointF b);
    void centreLine(QPointF a, QPointF b);
    void centreCross(QPointF c, double half);
    void thin(QPointF a, QPointF b);

    // A section: hatched at 45° and outlined.
    void section(const QPainterPath& region, double spacing = 9.0);

    // A filled arrow head with its tip at `tip`, pointing away from `from`.
    void arrowHead(QPointF tip, QPointF from, const QColor& c);
    // A move: a line with a head at `to`.
    void arrow(QPointF from, QPointF to, const QColor& c);

    // The dimension letter, centred at `at` on a white plate; recorded now,
    // painted by `finish` above everything else.
    void letter(QPointF at, char c);
    void finish();

    // Linear dimension between a and b: extension lines from a and b, moved
    // by `offset` pixels to the left of a→b (negative: to the right), and the
    // dimension line with arrows at both ends. The letter sits outside the
    // middle of the dimension line, `gap` pixels further out.
    void dim(QPointF a, QPointF b, double offset, char c, double gap = 13.0);
    // Dimension with the arrows outside (for a short distance such as a
    // finishing allowance): arrows point in from both sides.
    void dimShort(QPointF a, QPointF b, double offset, char c, double gap = 13.0);
    // Radius leader from the centre to the circle at `angleDeg` (screen
    // degrees, counter-clockwise) with the letter beyond the arrow head.
    void radius(QPointF centre, double r, double angleDeg, char c, double out = 16.0);
    // Angle dimension: arc of radius r from a0 to a1 (degrees, counter-
    // clockwise on the screen) with an arrow at a1; the letter sits outside
    // the middle of the arc.
    void angle(QPointF centre, double r, double a0, double a1, char c);
    // Leader: a thin line from the letter at `at` with an arrow on `target`.
    void leader(QPointF at, QPointF target, char c);
    // Level mark: a small open triangle standing on the level at `at`, its
    // letter to the right. `lineLen` draws the level line leftwards.
    void level(QPointF at, char c, double lineLen = 0.0);

    // Side views of tools, tip centre at `tip`, diameter and shank length in pixels.
    void endMill(QPointF tip, double dia, double len);
    void drill(QPointF tip, double dia, double len);
    void tap(QPointF tip, double dia, double len);
    // A tool seen from above: its circle and centre.
    void toolCircle(QPointF c, double r);

    // The workpiece origin: short X and Y axes at `o`.
    void origin(QPointF o);
    // CenterX / CenterY (or OriginX / OriginY) dimensioned from the workpiece
    // origin `o` to the point `c`: X below the origin, Y left of it.
    void originDims(QPointF o, QPointF c, char cx = 'X', char cy = 'Y');

  private:
    // The extension lines of a dimension `offset` beside a-b (n: the unit
    // normal to its left); none when the dimension line sits on the part.
    void extensionLines(QPointF a, QPointF b, QPointF n, double offset);

    QPainter p_;
    std::vector<Mark> marks_;
};

// A point list (model units, Y up) as a painter path: scaled by `scale`
// pixels per unit about `centre`; arcs follow their radius and direction.
QPainterPath contourPath(const PntList& list, QPointF centre, double scale);

// Point on a circle in screen coordinates (angle counter-clockwise on screen).
QPointF polar(QPointF c, double r, double angleDeg);

} // namespace pralvex::sketch
