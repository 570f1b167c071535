// The height field taking a program's moves in bands of rows, on one thread
// or several, ends exactly where cutting and measuring them one after the
// other ends.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "verify/heightfield.h"

namespace pralvex::verify {
namespace {

NcMove line(MoveKind kind, double x0, double y0, double z0, double x1, double y1, double z1) {
    NcMove m;
    m.kind = kind;
    m.x0 = x0, m.y0 = y0, m.z0 = z0;
    m.x1 = x1, m.y1 = y1, m.z1 = z1;
    return m;
}

NcMove arc(MoveKind kind, double x0, double y0, double x1, double y1, double cx, double cy,
           double z, bool full = false) {
    NcMove m = line(kind, x0, y0, z, x1, y1, z);
    m.cx = cx, m.cy = cy;
    m.fullCircle = full;
    return m;
}

// Cuts at several depths, each crossing many bands of a few rows: slanted,
// vertical and horizontal lines, ramps, arcs both ways and a whole circle,
// a plunge, a cut through the bottom; rapids between them that run into
// what is left (over a flat top, where many cells are equally deep), clear
// of it, and straight up.
std::vector<NcMove> program() {
    using K = MoveKind;
    return {
        line(K::Rapid, -12, -8, 5, -12, -8, -1),    // down into the top: 1 deep
        line(K::Feed, -12, -8, -1, 11, 7, -1),      // diagonal across the field
        line(K::Feed, 11, 7, -1, 11, -8, -3),       // ramping down a column
        line(K::Rapid, 11, -8, -3, -5, 6, -0.5),    // through material at an angle
        line(K::Feed, -13, 0.3, -2, 13, 0.3, -2),   // along a row
        arc(K::ArcCCW, 6, 0, -3, 5.1962, 0, 0, -4), // 120° left turn
        arc(K::ArcCW, -3, 5.1962, -6, 0, 0, 0, -2.5),
        arc(K::ArcCCW, 0, -6, 0, -6, 0, -3, -1.5, true), // whole circle off centre
        line(K::Feed, 4, 4, 2, 4, 4, -6),                // plunge
        line(K::Feed, -9, 8, -25, -9, -8, -25),          // below the bottom
        line(K::Rapid, -9, -8, -25, -9, -8, 10),         // straight up: never a hit
        line(K::Rapid, -14, 9, -0.5, 14, -9, -0.5),      // across everything
        line(K::Rapid, -14, 9, 3, 14, -9, 3),            // clear above the top
        line(K::Feed, 7, -9.5, -5, -7, 9.5, -0.25),      // a long ramp
        line(K::Rapid, 14, 9.5, -0.1, -14, 9.5, -0.1),   // the top row, barely in
    };
}

struct Split {
    int parts, bandRows;
};

void expectSameAsMoveByMove(const Stock& stock, double cell) {
    const std::vector<NcMove> moves = program();
    const double r = 1.5;
    HeightField one(stock, false, cell);
    std::vector<HeightField::Hit> want;
    for (const NcMove& m : moves) {
        want.push_back(m.kind == MoveKind::Rapid ? one.rapidHit(m, r) : HeightField::Hit{});
        if (m.kind != MoveKind::Rapid) one.cut(m, r);
    }
    int hitting = 0;
    for (const HeightField::Hit& h : want)
        hitting += h.depth > 0;
    ASSERT_GE(hitting, 3); // the rapids do run into material

    std::vector<HeightField::Step> steps;
    for (const NcMove& m : moves)
        steps.push_back({&m, r});
    // One band, bands of a few rows on one and on two threads, more parts
    // than bands can keep busy.
    for (const Split s : {Split{1, 100000}, Split{1, 7}, Split{2, 7}, Split{2, 1}, Split{2, 13},
                          Split{3, 50}, Split{2, 0}}) {
        SCOPED_TRACE(::testing::Message() << s.parts << " parts, bands of " << s.bandRows);
        HeightField banded(stock, false, cell);
        const std::vector<HeightField::Hit> got = banded.run(steps, {s.parts, s.bandRows});
        ASSERT_EQ(banded.heights().size(), one.heights().size());
        EXPECT_EQ(0, std::memcmp(banded.heights().data(), one.heights().data(),
                                 one.heights().size() * sizeof(float)));
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t k = 0; k < want.size(); ++k) {
            EXPECT_EQ(got[k].depth, want[k].depth) << "move " << k;
            EXPECT_EQ(got[k].x, want[k].x) << "move " << k;
            EXPECT_EQ(got[k].y, want[k].y) << "move " << k;
            EXPECT_EQ(got[k].z, want[k].z) << "move " << k;
        }
    }
}

TEST(HeightFieldBands, SameHeightsAndRapidHitsAsMoveByMove) {
    Stock block;
    block.width = 26;
    block.length = 19;
    block.top = 0;
    block.bottom = -20;
    expectSameAsMoveByMove(block, 0.1);

    Stock round; // a cylinder's cells outside its disc are never hit
    round.cuboid = false;
    round.cx = 0.4;
    round.radius = 10;
    round.top = 0;
    round.bottom = -20;
    expectSameAsMoveByMove(round, 0.07);
}

} // namespace
} // namespace pralvex::verify
