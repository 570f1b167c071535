#include "verify/heightfield.h"

#include <algorithm>
#include <cmath>

#include "model/bigbuffer.h"
#include "model/sidebyside.h"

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
    assignBig(h_, n, static_cast<float>(stock.top));
    if (!stock.cuboid) {
        assignBig(mask_, n, std::uint8_t{1});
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
    cutIn(m, r, all());
}

void HeightField::cutIn(const NcMove& m, double r, const CellBox& box) {
    const float bottom = static_cast<float>(stock_.bottom);
    sweep(m, r, box, [&](int j, int i0, int i1, double z) {
        const float zc = std::max(static_cast<float>(z), bottom);
        float* row = h_.data() + idx(0, j);
        for (int i = i0; i < i1; ++i)
            row[i] = std::min(row[i], zc);
    });
}

namespace {
// Moving straight up never meets material the tool is not already in.
bool risesInPlace(const NcMove& m) {
    return m.x0 == m.x1 && m.y0 == m.y1 && m.z1 >= m.z0;
}
} // namespace

HeightField::Hit HeightField::rapidHit(const NcMove& m, double r) const {
    Hit hit;
    if (nx_ == 0 || risesInPlace(m)) return hit;
    measureIn(m, r, all(), hit);
    return hit;
}

// The first deepest cell in the order the sweep visits them (rows upwards),
// so that measuring band after band upwards finds the same cell as one
// sweep over the whole field.
void HeightField::measureIn(const NcMove& m, double r, const CellBox& box, Hit& hit) const {
    sweep(m, r, box, [&](int j, int i0, int i1, double z) {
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
}

namespace {
// A band of rows this large stays in a core's own cache (1 MB on the
// machines measured) with room for what else the sweep reads, while every
// level of a deep pocket passes over it: the field then crosses the memory
// bus about once per program rather than once per level.
constexpr std::size_t kBandBytes = 256 * 1024;
// Below this many cells one thread takes every band: starting a second costs
// more than it saves.
constexpr std::size_t kSplitFieldCells = 1'000'000;
} // namespace

std::vector<HeightField::Hit> HeightField::run(const std::vector<Step>& steps, Split split) {
    std::vector<Hit> hits(steps.size());
    if (nx_ == 0 || steps.empty()) return hits;
    const int rows = split.bandRows > 0
                         ? split.bandRows
                         : static_cast<int>(std::max<std::size_t>(
                               1, kBandBytes / (sizeof(float) * static_cast<std::size_t>(nx_))));
    const int bands = (ny_ - 1) / rows + 1;
    // The steps that may reach each band, in program order: the rows of the
    // move's extent grown by the tool, and a row more each side for the
    // rounding of the sweep's own bounds.
    std::vector<std::vector<std::uint32_t>> inBand(static_cast<std::size_t>(bands));
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const NcMove& m = *steps[k].move;
        if (m.kind == MoveKind::Rapid && risesInPlace(m)) continue;
        double ya = std::min(m.y0, m.y1), yb = std::max(m.y0, m.y1);
        if (m.kind == MoveKind::ArcCW || m.kind == MoveKind::ArcCCW) {
            const double rho = std::hypot(m.x0 - m.cx, m.y0 - m.cy);
            ya = std::min(ya, m.cy - rho);
            yb = std::max(yb, m.cy + rho);
        }
        const CellBox b = boxOf(m.x0, ya, m.x0, yb, steps[k].toolRadius + cell_);
        for (int band = b.j0 / rows; band < bands && band * rows < b.j1; ++band)
            inBand[static_cast<std::size_t>(band)].push_back(static_cast<std::uint32_t>(k));
    }
    const int parts = split.parts > 0                                           ? split.parts
                      : static_cast<std::size_t>(nx_) * ny_ >= kSplitFieldCells ? partsAvailable()
                                                                                : 1;
    // Part 0 measures into `hits`, the others into their own lists; each
    // part cuts only the rows of its bands.
    std::vector<std::vector<Hit>> partHits(static_cast<std::size_t>(std::max(0, parts - 1)));
    for (std::vector<Hit>& h : partHits)
        h.resize(steps.size());
    runParts(parts, [&](int p) {
        std::vector<Hit>& out = p == 0 ? hits : partHits[static_cast<std::size_t>(p - 1)];
        int b0, b1;
        partRange(bands, p, parts, b0, b1);
        for (int band = b0; band < b1; ++band) {
            const CellBox box{0, band * rows, nx_, std::min(ny_, (band + 1) * rows)};
            for (std::uint32_t k : inBand[static_cast<std::size_t>(band)]) {
                const NcMove& m = *steps[k].move;
                if (m.kind == MoveKind::Rapid)
                    measureIn(m, steps[k].toolRadius, box, out[k]);
                else
                    cutIn(m, steps[k].toolRadius, box);
            }
        }
    });
    // Later parts hold higher rows: a deeper hit there wins, an equal one
    // does not (the first deepest, as one sweep finds it).
    for (const std::vector<Hit>& ph : partHits)
        for (std::size_t k = 0; k < hits.size(); ++k)
            if (ph[k].depth > hits[k].depth) hits[k] = ph[k];
    return hits;
}

} // namespace pralvex::verify
