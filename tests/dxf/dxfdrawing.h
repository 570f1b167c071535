#pragma once
// Drawings for the import tests, written with dxflib's own writer: a header
// with or without $INSUNITS, then the entities in the order they were
// added. Shared by the core tests and the window tests.

#include <dl_dxf.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pralvex::testdxf {

struct Vertex {
    double x, y, bulge = 0;
};

class Drawing {
  public:
    // `insUnits` < 0 writes no unit; R12 (AC1009) writes old-style
    // POLYLINE / VERTEX / SEQEND where later versions write LWPOLYLINE.
    explicit Drawing(int insUnits = 4, DL_Codes::version version = DL_Codes::AC1015)
        : units(insUnits), version(version) {}

    Drawing& line(double x1, double y1, double x2, double y2) {
        return add([=](DL_Dxf& f, DL_WriterA& w) {
            f.writeLine(w, DL_LineData(x1, y1, 0, x2, y2, 0), attr());
        });
    }
    // Counter-clockwise from a1 to a2, degrees.
    Drawing& arc(double cx, double cy, double r, double a1, double a2) {
        return add([=](DL_Dxf& f, DL_WriterA& w) {
            f.writeArc(w, DL_ArcData(cx, cy, 0, r, a1, a2), attr());
        });
    }
    // An arc in the object plane seen from below (extrusion 0, 0, -1), as
    // a drawing program writes an arc it mirrored: X of the centre and the
    // sense of the angles are those of that plane.
    Drawing& arcFromBelow(double cx, double cy, double r, double a1, double a2) {
        return add([=](DL_Dxf&, DL_WriterA& w) {
            w.dxfString(0, "ARC");
            w.dxfString(8, "0");
            w.dxfReal(10, cx);
            w.dxfReal(20, cy);
            w.dxfReal(30, 0);
            w.dxfReal(40, r);
            w.dxfReal(210, 0);
            w.dxfReal(220, 0);
            w.dxfReal(230, -1);
            w.dxfReal(50, a1);
            w.dxfReal(51, a2);
        });
    }
    Drawing& circle(double cx, double cy, double r) {
        return add([=](DL_Dxf& f, DL_WriterA& w) {
            f.writeCircle(w, DL_CircleData(cx, cy, 0, r), attr());
        });
    }
    Drawing& polyline(std::vector<Vertex> v, bool closed) {
        return add([v, closed](DL_Dxf& f, DL_WriterA& w) {
            f.writePolyline(w, DL_PolylineData(static_cast<int>(v.size()), 0, 0, closed ? 1 : 0),
                            attr());
            for (const Vertex& p : v)
                f.writeVertex(w, DL_VertexData(p.x, p.y, 0, p.bulge));
            f.writePolylineEnd(w);
        });
    }
    // A cubic spline through its control points, clamped at both ends.
    Drawing& spline(std::vector<std::pair<double, double>> control) {
        return add([control](DL_Dxf& f, DL_WriterA& w) {
            const int n = static_cast<int>(control.size());
            f.writeSpline(w, DL_SplineData(3, n + 4, n, 0, 8), attr());
            for (const auto& [x, y] : control)
                f.writeControlPoint(w, DL_ControlPointData(x, y, 0, 1));
            for (int k = 0; k < n + 4; ++k)
                f.writeKnot(w, DL_KnotData(k < 4 ? 0 : k >= n ? 1 : double(k - 3) / (n - 3)));
        });
    }
    // A whole ellipse, major semi-axis `a` along X.
    Drawing& ellipse(double cx, double cy, double a, double ratio) {
        return add([=](DL_Dxf& f, DL_WriterA& w) {
            f.writeEllipse(w, DL_EllipseData(cx, cy, 0, a, 0, 0, ratio, 0, 2 * 3.141592653589793),
                           attr());
        });
    }
    Drawing& text(double x, double y, const std::string& s) {
        return add([=](DL_Dxf& f, DL_WriterA& w) {
            f.writeText(w, DL_TextData(x, y, 0, x, y, 0, 2.5, 1, 0, 0, 0, s, "STANDARD", 0),
                        attr());
        });
    }
    // A line in paper space (group 67), which is not part of the part.
    Drawing& paperLine(double x1, double y1, double x2, double y2) {
        return add([=](DL_Dxf&, DL_WriterA& w) {
            w.dxfString(0, "LINE");
            w.dxfInt(67, 1);
            w.dxfString(8, "0");
            w.dxfReal(10, x1);
            w.dxfReal(20, y1);
            w.dxfReal(11, x2);
            w.dxfReal(21, y2);
        });
    }
    // The four sides of an axis-parallel rectangle as LINE entities.
    Drawing& rect(double x0, double y0, double x1, double y1) {
        return line(x0, y0, x1, y0).line(x1, y0, x1, y1).line(x1, y1, x0, y1).line(x0, y1, x0, y0);
    }
    // A block definition holding a square: drawn only where it is inserted,
    // which these drawings never do.
    Drawing& blockWithSquare() {
        blockSquare = true;
        return *this;
    }

    bool write(const std::filesystem::path& file) const {
        DL_Dxf f;
        std::unique_ptr<DL_WriterA> w(f.out(file.c_str(), version));
        if (!w) return false;
        f.writeHeader(*w);
        if (units >= 0) {
            w->dxfString(9, "$INSUNITS");
            w->dxfInt(70, units);
        }
        w->sectionEnd();
        if (blockSquare) {
            w->sectionBlocks();
            f.writeBlock(*w, DL_BlockData("SQUARE", 0, 0, 0, 0));
            f.writeLine(*w, DL_LineData(0, 0, 0, 1, 0, 0), attr());
            f.writeLine(*w, DL_LineData(1, 0, 0, 1, 1, 0), attr());
            f.writeLine(*w, DL_LineData(1, 1, 0, 0, 1, 0), attr());
            f.writeLine(*w, DL_LineData(0, 1, 0, 0, 0, 0), attr());
            f.writeEndBlock(*w, "SQUARE");
            w->sectionEnd();
        }
        w->sectionEntities();
        for (const auto& e : entities)
            e(f, *w);
        w->sectionEnd();
        w->dxfEOF();
        w->close();
        return true;
    }

  private:
    static DL_Attributes attr() { return DL_Attributes("0", 256, -1, "BYLAYER", 1.0); }
    Drawing& add(std::function<void(DL_Dxf&, DL_WriterA&)> e) {
        entities.push_back(std::move(e));
        return *this;
    }

    int units;
    DL_Codes::version version;
    bool blockSquare = false;
    std::vector<std::function<void(DL_Dxf&, DL_WriterA&)>> entities;
};

} // namespace pralvex::testdxf
