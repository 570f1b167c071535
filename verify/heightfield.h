#pragma once
// The workpiece as a height field: one top height per square cell over the
// XY extent of the material (cuboid or cylinder, placed by its offsets),
// lowered by sweeping a flat end mill along the moves of a program.
//
// Cell size. The heights take 4 bytes a cell and the comparison of one
// object about 14 bytes a cell more over the object's part of the field, so
// the cell count is capped at kMaxCells (16 million: 64 MB of heights,
// about 300 MB in all at the very worst). The cell is the finest step
// (0.05 mm, 0.002 in) unless the material is too large for the cap, then
// the square root of its area over the cap: a block of 200 × 200 mm still
// resolves 0.05 mm, a 1000 mm block 0.25 mm, a 4000 mm block 1 mm.
//
// A cell is cut when its centre lies within the tool radius of the tool's
// centre line; its height becomes the lowest tool bottom that reached it, and
// never less than the material's bottom (a cut through the part leaves the
// bottom height there).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/records.h"
#include "verify/ncread.h"

namespace pralvex::verify {

// The workpiece of a material record. top = −OffsetZ, bottom = top − Height;
// centred on (−OffsetX, −OffsetY).
struct Stock {
    bool cuboid = true;
    double cx = 0, cy = 0;
    double width = 0, length = 0; // cuboid X and Y sizes
    double radius = 0;            // cylinder
    double top = 0, bottom = 0;

    bool empty() const;
    double minX() const { return cuboid ? cx - 0.5 * width : cx - radius; }
    double maxX() const { return cuboid ? cx + 0.5 * width : cx + radius; }
    double minY() const { return cuboid ? cy - 0.5 * length : cy - radius; }
    double maxY() const { return cuboid ? cy + 0.5 * length : cy + radius; }
    bool contains(double x, double y) const;
};
Stock stockOf(const MtrlRec& m);

// A rectangle of cells: columns [i0, i1), rows [j0, j1).
struct CellBox {
    int i0 = 0, j0 = 0, i1 = 0, j1 = 0;
    bool empty() const { return i1 <= i0 || j1 <= j0; }
    int w() const { return i1 - i0; }
    int h() const { return j1 - j0; }
};

class HeightField {
  public:
    static constexpr std::size_t kMaxCells = 16'000'000;
    static constexpr double kFinestCellMm = 0.05;
    static constexpr double kFinestCellInch = 0.002;

    // The field of `stock` with the cell its size and the cap give, or
    // `cell` when that is positive and within the cap. A material without
    // extent or height gives a field of no cells.
    HeightField(const Stock& stock, bool inch, double cell = 0);
    // The cell size for a material of this extent.
    static double cellFor(double width, double length, bool inch);

    const Stock& stock() const { return stock_; }
    double cell() const { return cell_; }
    int nx() const { return nx_; }
    int ny() const { return ny_; }
    double cellX(int i) const { return x0_ + (i + 0.5) * cell_; }
    double cellY(int j) const { return y0_ + (j + 0.5) * cell_; }
    // Column / row whose cell holds x / y (may lie outside the field).
    int colOf(double x) const;
    int rowOf(double y) const;
    bool inStock(int i, int j) const { return mask_.empty() || mask_[idx(i, j)] != 0; }
    float height(int i, int j) const { return h_[idx(i, j)]; }
    void setHeight(int i, int j, float z) { h_[idx(i, j)] = z; }
    const std::vector<float>& heights() const { return h_; }
    std::size_t idx(int i, int j) const { return static_cast<std::size_t>(j) * nx_ + i; }
    CellBox all() const { return {0, 0, nx_, ny_}; }
    // Cells whose centres may lie within `margin` of the box [x0,x1]×[y0,y1],
    // clipped to the field.
    CellBox boxOf(double x0, double y0, double x1, double y1, double margin) const;

    // Lowers the field along one feed move with a flat end mill of radius
    // `toolRadius`. Rapid moves are not cuts; pass them to rapidHit.
    void cut(const NcMove& m, double toolRadius);

    // How deep a rapid move runs into material: the largest height of
    // material above the tool bottom over the cells it sweeps (0 when it runs
    // clear), and where.
    struct Hit {
        double depth = 0;
        double x = 0, y = 0, z = 0; // the cell and the tool bottom there
    };
    Hit rapidHit(const NcMove& m, double toolRadius) const;

    // A move as the field takes it in run(): a feed move cuts with a tool of
    // this radius, a rapid move is measured as rapidHit measures it.
    struct Step {
        const NcMove* move = nullptr;
        double toolRadius = 0;
    };
    // How run() divides the field: rows in bands of `bandRows`, the bands
    // shared among `parts` threads; 0 lets the field's size decide.
    struct Split {
        int parts = 0;
        int bandRows = 0;
    };
    // Takes `steps` in order, with the result of cut() and rapidHit() called
    // one move after the other: the heights bit for bit, and for each step
    // the Hit of a rapid move (none for a cut). The moves are applied a band
    // of rows at a time, every move to one band before the next band, so
    // that a band stays in the processor's cache while the moves sweep it;
    // lowering a cell to the least of its cuts does not depend on their
    // order, and each rapid move sees in every band exactly the moves before
    // it.
    std::vector<Hit> run(const std::vector<Step>& steps, Split split);
    std::vector<Hit> run(const std::vector<Step>& steps) { return run(steps, Split{}); }

    // Visits every cell within `r` of the tool's centre line of move `m` as
    // row spans: f(j, i0, i1, zLow) with zLow the lowest tool bottom over
    // cells [i0, i1) of row j. Cells are clipped to `box`.
    template <class F> void sweep(const NcMove& m, double r, const CellBox& box, F&& f) const;

  private:
    Stock stock_;
    double cell_ = 1;
    double x0_ = 0, y0_ = 0;
    int nx_ = 0, ny_ = 0;
    std::vector<float> h_;
    std::vector<std::uint8_t> mask_; // cells of a cylinder's disc; empty for a cuboid (all of it)

    void cutIn(const NcMove& m, double r, const CellBox& box);
    void measureIn(const NcMove& m, double r, const CellBox& box, Hit& hit) const;

    template <class F>
    void sweepLine(double ax, double ay, double bx, double by, double za, double zb, double r,
                   const CellBox& box, F&& f) const;
    template <class F> void sweepArc(const NcMove& m, double r, const CellBox& box, F&& f) const;
    template <class F>
    void sweepDisc(double x, double y, double z, double r, const CellBox& box, F&& f) const;
};

} // namespace pralvex::verify

#include "verify/heightfield_sweep.h"
