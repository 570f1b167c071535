#include "verify/heightfield.h"

#include <algorithm>
#include <cmath>

namespace pralvex::verify {

bool Stock::empty() const {
    const bool flat = !(top - bottom > 0);
    return cuboid ? (!(width > 0) || !(length > 0) || flat) : (!(radius > 0) || flat);
}

bool Stock::contains(double x, double y) const {
    if (cuboid) return std::fabs(x - cx) <= 0.5 * width && std::fabs(y - cy) <= 0.5 * length;
    return std::hypot(x - cx, y - cy) <= radius;
}

Stock stockOf(const MtrlRec& m) {
    Stock s;
    s.cuboid = m.Shape == 1;
    s.cx = -m.OffsetX;
    s.cy = -m.OffsetY;
    s.width = std::fabs(m.Width);
    s.length = std::fabs(m.Length);
    s.radius = std::fabs(m.Radius);
    s.top = -m.OffsetZ;
    s.bottom = s.top - std::fabs(m.Height);
    return s;
}

double HeightField::cellFor(double width, double length, bool inch) {
    const double finest = inch ? kFinestCellInch : kFinestCellMm;
    const double area = width * length;
    if (!(area > 0) || !std::isfinite(area)) return finest;
    return std::max(finest, std::sqrt(area / static_cast<double>(kMaxCells)) * 1.0001);
}

HeightField::HeightField(const Stock& stock, bool inch, double cell) : stock_(stock) {
    if (stock.empty()) return;
    const double w = stock.maxX() - stock.minX(), l = stock.maxY() - stock.minY();
    cell_ = std::max(cellFor(w, l, inch), std::isfinite(cell) ? cell : 0.0);
    nx_ = std::max(1, static_cast<int>(std::ceil(w / cell_ - 1e-9)));
    ny_ = std::max(1, static_cast<int>(std::ceil(l / cell_ - 1e-9)));
    // Centred on the material: the cells overhang it by less than one cell.
    x0_ = stock.cx - 0.5 * nx_ * cell_;
    y0_ = stock.cy - 0.5 * ny_ * cell_;
    const std::size_t n = static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_);
    h_.assign(n, static_cast<float>(stock.top));
    if (!stock.cuboid) {
        mask_.assign(n, 1);
        for (int j = 0; j < ny_; ++j)
            for (int i = 0; i < nx_; ++i)
                if (!stock.contains(cellX(i), cellY(j))) {
                    mask_[idx(i, j)] = 0;
                    h_[idx(i, j)] = static_cast<float>(stock.bottom);
                }
    }
}

int HeightField::colOf(double x) const {
    return static_cast<int>(std::floor((x - x0_) / cell_));
}
int HeightField::rowOf(double y) const {
    return static_cast<int>(std::floor((y - y0_) / cell_));
}

CellBox HeightField::boxOf(double xa, double ya, double xb, double yb, double margin) const {
    CellBox b;
    if (nx_ == 0) return b;
    auto clampI = [](double v, int hi) {
        return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(hi)));
    };
    b.i0 = clampI(std::floor((xa - margin - x0_) / cell_), nx_);
    b.i1 = clampI(std::floor((xb + margin - x0_) / cell_) + 1, nx_);
    b.j0 = clampI(std::floor((ya - margin - y0_) / cell_), ny_);
    b.j1 = clampI(std::floor((yb + margin - y0_) / cell_) + 1, ny_);
    return b;
}

void HeightField::cut(const NcMove& m, double r) {
    if (nx_ == 0) return;
    const float bottom = static_cast<float>(stock_.bottom);
    sweep(m, r, all(), [&](int j, int i0, int i1, double z) {
        const float zc = std::max(static_cast<float>(z), bottom);
        float* row = h_.data() + idx(0, j);
        for (int i = i0; i < i1; ++i)
            row[i] = std::min(row[i], zc);
    });
}

HeightField::Hit HeightField::rapidHit(const NcMove& m, double r) const {
    Hit hit;
    if (nx_ == 0) return hit;
    // Moving straight up never meets material the tool is not already in.
    if (m.x0 == m.x1 && m.y0 == m.y1 && m.z1 >= m.z0) return hit;
    sweep(m, r, all(), [&](int j, int i0, int i1, double z) {
        const float* row = h_.data() + idx(0, j);
        const std::uint8_t* in = mask_.empty() ? nullptr : mask_.data() + idx(0, j);
        for (int i = i0; i < i1; ++i) {
            const double d = row[i] - z;
            if ((!in || in[i]) && d > hit.depth) {
                hit.depth = d;
                hit.x = cellX(i);
                hit.y = cellY(j);
                hit.z = z;
            }
        }
    });
    return hit;
}

} // namespace pralvex::verify
