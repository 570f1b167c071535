#include <gtest/gtest.h>

#include <cmath>

#include "path/generators.h"

namespace pralvex {
namespace {

PathElem move(double x, double y, std::int8_t type = 1, double r = 0,
              std::uint8_t words = kWordXY) {
    PathElem e;
    e.pnt.posX = x;
    e.pnt.posY = y;
    e.pnt.pntType = type;
    e.pnt.radius = r;
    e.words = words;
    e.feed = 300;
    return e;
}

// The centre a control finds for an R-form arc from its printed end points
// (the short arc, on the side its direction gives).
void rFormCentre(double x0, double y0, double x1, double y1, double r, bool cw, double& cx,
                 double& cy) {
    const double dx = x1 - x0, dy = y1 - y0, c = std::hypot(dx, dy);
    const double h = std::sqrt(std::max(0.0, r * r - c * c / 4));
    const double s = cw ? -1.0 : 1.0; // the centre lies right of a clockwise chord
    cx = (x0 + x1) / 2 - s * dy / c * h;
    cy = (y0 + y1) / 2 + s * dx / c * h;
}

double printed(double v) {
    return std::round(v * 1000) / 1000;
}

// A half circle becomes two arcs through its middle; each half, printed to
// three decimals, keeps its centre within a few thousandths, where the
// whole printed half circle can put it a tenth of a millimetre off.
TEST(WideArcs, HalfCircleIsPrintedInTwoHalves) {
    for (const bool cw : {true, false}) {
        SCOPED_TRACE(cw ? "clockwise" : "counter-clockwise");
        // Centre (10.3217, -4.4443), R 18, turned so that nothing rounds
        // exactly.
        const double a = 0.37, cx = 10.3217, cy = -4.4443, r = 18;
        const double sx = cx + r * std::cos(a), sy = cy + r * std::sin(a);
        const double ex = cx - r * std::cos(a), ey = cy - r * std::sin(a);
        Path p = {move(sx, sy), move(ex, ey, cw ? 2 : 3, r), move(ex + 5, ey)};
        splitWideArcs(p);
        ASSERT_EQ(p.size(), 4u);
        const PathElem& m = p[1];
        EXPECT_EQ(m.pnt.pntType, cw ? 2 : 3);
        EXPECT_EQ(m.feed, 300);
        EXPECT_NEAR(std::hypot(m.pnt.posX - cx, m.pnt.posY - cy), r, 1e-9);
        // The middle lies on the side the direction turns to: a clockwise arc
        // from S runs left of the chord S→E.
        const double side = (ex - sx) * (m.pnt.posY - sy) - (ey - sy) * (m.pnt.posX - sx);
        EXPECT_EQ(side > 0, cw);
        EXPECT_EQ(p[2].pnt.posX, ex);
        EXPECT_EQ(p[2].pnt.posY, ey);
        double qx = 0, qy = 0;
        rFormCentre(printed(sx), printed(sy), printed(m.pnt.posX), printed(m.pnt.posY), r, cw, qx,
                    qy);
        EXPECT_LT(std::hypot(qx - cx, qy - cy), 0.003);
        rFormCentre(printed(m.pnt.posX), printed(m.pnt.posY), printed(ex), printed(ey), r, cw, qx,
                    qy);
        EXPECT_LT(std::hypot(qx - cx, qy - cy), 0.003);
    }
}

// Arcs that a control reads well, whole circles, helical arcs and arcs with
// no known start are left as they are.
TEST(WideArcs, LeavesOtherMovesAlone) {
    PathElem circle = move(-18, 0, 2, 18);
    circle.cycleType = 1;
    PathElem helical = move(20, 0, 2, 10, kWordXY | kWordZ);
    const Path before = {
        move(20, 0, 2, 20),    // no start point yet: left whole
        move(0, 0),            //
        move(10, 10, 3, 10),   // a quarter circle
        circle,                // a whole circle in the centre form ends where it starts
        move(20, 0, 2, 10.05), // from (10, 10), a quarter: the circle moved nothing
        move(0, 0),
        helical, // 180° while moving in Z
    };
    Path p = before;
    splitWideArcs(p);
    ASSERT_EQ(p.size(), before.size());
    for (std::size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(p[i].pnt.posX, before[i].pnt.posX) << i;
        EXPECT_EQ(p[i].pnt.posY, before[i].pnt.posY) << i;
    }
}

} // namespace
} // namespace pralvex
