// Programs of every kind verify clean; broken ones are caught with the
// object, the kind of fault and where.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "testutil.h"
#include "verifyfixture.h"

namespace pralvex::verify::test {
namespace {

// Calls f with the record of kind k at p as its own type.
template <InsKind K = 1, class F> void visitRecord(InsKind k, void* p, F&& f) {
    if constexpr (K <= 25) {
        if (k == K)
            f(*static_cast<Rec<K>*>(p));
        else
            visitRecord<K + 1>(k, p, f);
    }
}

// Exports (kind, 1) alone, verifies it and expects it clean: no gouge, no
// rapid into material, nothing left beyond what the tool cannot reach, the
// tool back at the safe height, and material actually removed.
void expectClean(Station& st, InsKind kind) {
    const std::string text = st.programText(kind);
    if (const char* dir = std::getenv("PRALVEX_VERIFY_DUMP"))
        testutil::spit(std::string(dir) + "/" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                           std::to_string(kind) + ".CNC",
                       text);
    ASSERT_FALSE(text.empty());
    const ScheduleReport r = st.verifyText(text, kind);
    ASSERT_EQ(r.objects.size(), 1u) << r.error;
    const ObjectReport& o = r.objects[0];
    EXPECT_FALSE(o.faulty(st.tolerances())) << describe(r);
    EXPECT_TRUE(o.endsAtSafeHeight) << describe(r);
    EXPECT_GT(o.removedVolume, 0) << describe(r);
    EXPECT_GT(o.cycleTime, 0) << describe(r);
}

// The examples of every kind: on the origin, one level or the pattern's own
// depth, the fillets, chamfers and arcs of the preview fixtures.
TEST(VerifyClean, EveryKindAsInTheExamples) {
    for (const auto& c : pralvex::test::cases()) {
        SCOPED_TRACE(c.name);
        Station st;
        st.place(c.kind, c.make(*st.side));
        expectClean(st, c.kind);
    }
}

// The same objects off the origin on a workpiece moved with them, turned by
// 30 degrees more, cut in levels of 3 with a fine level of 0.5, drilled with
// pecks and tapped with pecks.
TEST(VerifyClean, EveryKindOffOriginTurnedInLevels) {
    for (const auto& c : pralvex::test::cases()) {
        SCOPED_TRACE(c.name);
        Station st;
        st.ws->mtrl.OffsetX = -12; // the block's centre at (12, -7)
        st.ws->mtrl.OffsetY = 7;
        auto b = c.make(*st.side);
        visitRecord(c.kind, b.data(), [&](auto& r) {
            if constexpr (requires { r.OriginX; }) {
                r.OriginX += 12;
                r.OriginY -= 7;
            } else {
                r.CenterX += 12;
                r.CenterY -= 7;
            }
            if constexpr (requires { r.Rotate; }) r.Rotate += 30;
            if constexpr (requires { r.mfg.StepDepth; }) {
                r.mfg.StepDepth = 3;
                r.mfg.FineDepth = 0.5;
            } else if constexpr (requires { r.FineDepth; }) {
                r.StepDepth = 0.75;
                r.FineDepth = 0.5;
            } else if constexpr (requires { r.HoleMode; }) {
                r.StepDepth = 3;
                r.HoleMode = isTappingKind(c.kind) ? 6 : 2;
            }
        });
        // Irregular holes are placed by their list alone.
        if (c.kind == kIrregularDrilling || c.kind == kIrregularTapping)
            for (CntrPnt& p : st.side->list(c.kind, 1))
                p.posX += 12, p.posY -= 7;
        st.place(c.kind, b);
        expectClean(st, c.kind);
    }
}

// The turned Contour Side's half-round end used to be printed as one half
// circle in the R form ("G02 X38.321 Y-12.588 R18.000" after X20.321
// Y18.588): rounded to 3 decimals the chord came out a hair shorter than 2R,
// the centre a control finds moved off by about 0.1 mm and the tool cut that
// far into the side. It is printed in two halves now, and cuts as intended
// (the table above); no R-form arc of its program turns through a half
// circle.
TEST(VerifyClean, NoArcOfAProgramIsAHalfCircle) {
    for (const auto& c : pralvex::test::cases()) {
        if (c.kind != kContourSide && c.kind != kContourPocket) continue;
        SCOPED_TRACE(c.name);
        Station st;
        st.place(c.kind, c.make(*st.side));
        const std::string text = st.programText(c.kind);
        double x = 0, y = 0;
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t end = text.find('\n', at);
            const std::string line = text.substr(at, end - at);
            at = end == std::string::npos ? text.size() : end + 1;
            const auto word = [&](char w) {
                const std::size_t p = line.find(std::string(" ") + w);
                return p == std::string::npos ? NAN : std::strtod(line.c_str() + p + 2, nullptr);
            };
            const std::size_t xp = line.find('X');
            if (xp == std::string::npos || line.find('Y') == std::string::npos) continue;
            const double nx = std::strtod(line.c_str() + xp + 1, nullptr), ny = word('Y');
            const double r = word('R');
            if (std::isfinite(r) && line.find('I') == std::string::npos) {
                EXPECT_LT(std::hypot(nx - x, ny - y), 2 * r * std::sin(81 * std::numbers::pi / 180))
                    << line;
            }
            x = nx, y = ny;
        }
    }
}

// An island whose gap to its boundary is one tool wide, and a side band
// running past the workpiece's edge.
TEST(VerifyClean, IslandNearItsWallsAndSidePastTheEdge) {
    Station st;
    auto island = pralvex::test::blank<RDRec>();
    island.OutWidth = 70, island.OutLength = 50, island.InWidth = 58, island.InLength = 38;
    island.Depth = 6, island.Fillet = 2, island.mfg.ToolNumber = 1;
    st.place(kRectIsland, pralvex::test::bytes(island));
    expectClean(st, kRectIsland);

    auto side = pralvex::test::blank<RSRec>();
    side.CenterX = 30, side.Width = 60, side.Length = 40, side.Depth = 8, side.Fillet = 6;
    side.mfg.ToolNumber = 1, side.mfg.RemovalW = 6;
    st.place(kRectSide, pralvex::test::bytes(side));
    expectClean(st, kRectSide);
}

// An inch station: the workpiece, tools and objects in inches.
TEST(VerifyClean, InchStation) {
    Station st(true);
    auto pocket = pralvex::test::blank<RPRec>();
    pocket.CenterX = 0.4, pocket.CenterY = 0.2, pocket.Width = 2, pocket.Length = 1.2;
    pocket.Depth = 0.4, pocket.Fillet = 0.2, pocket.Rotate = 10, pocket.mfg.ToolNumber = 1;
    pocket.mfg.UpZ = 0.2, pocket.mfg.StepDepth = 0.15;
    st.place(kRectPocket, pralvex::test::bytes(pocket));
    expectClean(st, kRectPocket);

    auto holes = pralvex::test::blank<MDrRec>();
    holes.UpZ = 0.2;
    holes.OriginX = -1, holes.OriginY = -0.8, holes.DeltaX = 0.5, holes.DeltaY = 0.5;
    holes.CountX = 4, holes.CountY = 3, holes.Depth = 0.5, holes.ToolNumber = 2;
    st.place(kMatrixDrilling, pralvex::test::bytes(holes));
    expectClean(st, kMatrixDrilling);

    auto text = pralvex::test::blank<SCRec>();
    text.UpZ = 0.2;
    text.FntHeight = 0.5, text.Depth = 0.04, text.Alignment = 3, text.ToolNumber = 2,
    text.Rotate = 20;
    st.side->text(1) = "INCH 7";
    st.place(kTextEngraving, pralvex::test::bytes(text));
    expectClean(st, kTextEngraving);
}

} // namespace
} // namespace pralvex::verify::test
