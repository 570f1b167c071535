// Properties every path must keep, over many generated hole records and
// synthetic milling paths: arcs the controller can cut (a chord never longer
// than the diameter, a whole circle around a centre at its radius), and no
// rapid XY move inside the material (only at the safe height or after the
// machine-Z retract).

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "model/numfmt.h"
#include "model/sanitize.h"
#include "nc/ncwriter.h"
#include "path/cuts.h"
#include "path/frame.h"
#include "path/generators.h"
#include "path/holes.h"

namespace pralvex {
namespace {

// NaN marks a coordinate that is not yet known. Every comparison with NaN is false, so an unknown
// Z never counts as high enough.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Walks a path as the machine would and reports the first broken rule.
std::string checkPath(const Path& path, double safeZ) {
    // Position and height start unknown. A rapid XY before any Z word therefore fails, and so does
    // an arc before any XY.
    double x = kNaN, y = kNaN, z = kNaN;
    // Set by a machine-Z retract, which counts as high enough even though no work Z is known.
    bool atMachineTop = false;
    auto highEnough = [&] { return atMachineTop || (!std::isnan(z) && z >= safeZ - 1e-9); };
    for (std::size_t i = 0; i < path.size(); ++i) {
        const PathElem& e = path[i];
        const std::string at = " at element " + std::to_string(i);
        // After the retract the work Z is unknown until the next Z word. The retract element
        // itself carries nothing else the walker checks.
        if (e.words & kWordMachineZ) {
            atMachineTop = true;
            z = kNaN;
            continue;
        }
        // Z is applied before XY, so an element that carries both has its XY judged at the new
        // height.
        if (e.words & kWordZ) {
            z = e.z;
            atMachineTop = false;
        }
        // A canned cycle leaves XY at the hole and Z where it started, so only the position is
        // updated.
        if (e.words & kWordCycle) {
            // G98: the cycle positions and returns at the level it starts from.
            if (!highEnough()) return "canned cycle below the safe height" + at;
            x = e.pnt.posX;
            y = e.pnt.posY;
            continue;
        }
        if ((e.words & kWordXY) == 0) continue;
        if (e.rapid) {
            if (!highEnough()) return "rapid XY below the safe height" + at;
            x = e.pnt.posX;
            y = e.pnt.posY;
            continue;
        }
        const bool arc = e.pnt.pntType == kPntCW || e.pnt.pntType == kPntCCW;
        // A full circle ends where it started, so the tracked position stays the same. Only the
        // centre offset's length is checked against the radius, within 1e-6.
        if (arc && isCentreOffsetArc(e)) {
            if (std::fabs(std::hypot(e.pnt.posX, e.pnt.posY) - e.pnt.radius) > 1e-6)
                return "full circle centre not at its radius" + at;
            continue; // ends where it started
        }
        if (arc) {
            if (std::isnan(x)) return "arc from an unknown position" + at;
            // No arc of radius r joins two points farther apart than 2r. For example, a move from
            // (0, 0) to (10, 0) with radius 4 has chord 10 > 8 and fails.
            const double chord = std::hypot(e.pnt.posX - x, e.pnt.posY - y);
            if (chord > 2 * e.pnt.radius + 1e-6) return "arc chord longer than its diameter" + at;
        }
        x = e.pnt.posX;
        y = e.pnt.posY;
    }
    // An empty string means the whole path passed.
    return "";
}

// Every byte of the record is zero, so the fields a test doesn't set start from zero rather than
// from leftover memory.
template <class R> R zeroed() {
    R r;
    std::memset(&r, 0, sizeof r);
    return r;
}

class PathProps : public ::testing::Test {
  protected:
    // Each test starts from a cleared workspace. The fixed seed below makes every run draw the
    // same records.
    void SetUp() override { clearWorkspace(*ws); }
    std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
    std::mt19937 rng{20261213};
    double uni(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
    int pick(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }

    // StepDepth is drawn no larger than Depth. Tapping draws HoleMode from 3 to 6 and drilling
    // from 0 to 2. Rotate is only set when the record type has that field.
    template <class R> void fillHoleBlock(R& r, bool tapping) {
        r.StartZ = uni(-20, 20);
        r.UpZ = uni(0.5, 10);
        r.Depth = uni(0.5, 30);
        r.StepDepth = uni(0.1, r.Depth);
        r.PauseSec = pick(0, 3);
        r.ZDirFeed = uni(0.2, 500);
        r.Pitch = uni(0.2, 3);
        r.HoleMode = tapping ? pick(3, 6) : pick(0, 2);
        r.ToolNumber = pick(1, 10);
        r.SpindleRPM = pick(100, 20000);
        if constexpr (requires { r.Rotate; }) r.Rotate = uni(-360, 360);
    }
};

TEST_F(PathProps, HolePatterns) {
    for (int n = 0; n < 400; ++n) {
        ws->InitialHeight = pick(0, 1);
        ws->unitInch = pick(0, 1);
        const bool tapping = pick(0, 1) == 1;
        const int pattern = pick(0, 4);
        // The five hole patterns are consecutive kinds after the line kind of drilling or tapping,
        // so adding pattern selects the kind.
        const InsKind kind = (tapping ? kLineTapping : kLineDrilling) + pattern;
        SCOPED_TRACE("record " + std::to_string(n) + " kind " + std::to_string(kind));
        Path path;
        std::size_t holes = 0;
        double safeZ = 0, bottom = 0, pitch = 0;
        PntList list;
        auto runKind = [&](auto& r) {
            fillHoleBlock(r, tapping);
            sanitize(r, *ws, kind);
            // These values are read after sanitize, so the expected heights and pitch match what
            // the generator uses.
            safeZ = r.StartZ + r.UpZ;
            bottom = r.StartZ - r.Depth;
            pitch = r.Pitch;
            PathJob job(*ws, kind, &r);
            // The point list is only filled for the IDrRec pattern and stays empty for the others.
            job.points = &list;
            path = generatePath(job, *ws, false);
        };
        switch (pattern) {
        case 0: {
            auto r = zeroed<LDrRec>();
            r.OriginX = uni(-100, 100);
            r.DeltaX = uni(-10, 10);
            r.DeltaY = uni(-10, 10);
            r.Count = pick(1, 30);
            holes = static_cast<std::size_t>(r.Count);
            runKind(r);
            break;
        }
        case 1: {
            auto r = zeroed<ADrRec>();
            r.Radius = uni(1, 50);
            r.StartAng = uni(-180, 180);
            r.DeltaAng = uni(-60, 60);
            r.Count = pick(1, 30);
            holes = static_cast<std::size_t>(r.Count);
            runKind(r);
            break;
        }
        case 2: {
            auto r = zeroed<MDrRec>();
            r.DeltaX = uni(-10, 10);
            r.DeltaY = uni(-10, 10);
            r.CountX = pick(1, 12);
            r.CountY = pick(1, 12);
            holes = static_cast<std::size_t>(r.CountX * r.CountY);
            runKind(r);
            break;
        }
        case 3: {
            auto r = zeroed<CDrRec>();
            r.StartR = uni(0, 20);
            r.DeltaR = uni(0.5, 5);
            r.Count = pick(1, 6);
            r.NParts = pick(1, 12);
            holes = static_cast<std::size_t>(r.Count * r.NParts);
            runKind(r);
            break;
        }
        default: {
            auto r = zeroed<IDrRec>();
            // A count of zero is allowed, which covers a path with no holes.
            list.resize(static_cast<std::size_t>(pick(0, 20)));
            for (CntrPnt& p : list) {
                p.posX = uni(-50, 50);
                p.posY = uni(-50, 50);
            }
            holes = list.size();
            runKind(r);
            break;
        }
        }
        EXPECT_EQ(checkPath(path, safeZ), "");
        // Each hole takes one element. The path has three more elements when there are holes and
        // two when there are none.
        ASSERT_EQ(path.size(), holes + (holes ? 3u : 2u));
        for (const PathElem& e : path) {
            if ((e.words & kWordCycle) == 0) continue;
            // Every cycle element reaches the bottom, StartZ minus Depth, and carries a positive
            // feed in either feed or exactFeed.
            EXPECT_DOUBLE_EQ(e.z, bottom);
            EXPECT_GT(e.feed + e.exactFeed, 0);
        }
        // Printed: one line per element plus the first hole's own line, and
        // a tapping program feeds by its pitch, never by a truncated one.
        const auto lines = formatNcBlocks(path, *ws);
        EXPECT_EQ(lines.size(), path.size() + (holes ? 1u : 0u));
        if (holes && tapping) {
            // The feed word carries 4 decimals in inches and 3 in millimetres. The line must end
            // with the full pitch at that precision.
            const std::string f = "F" + formatFixed(pitch, ws->unitInch ? 4 : 3);
            EXPECT_EQ(lines[2].substr(lines[2].size() - f.size()), f);
        }
    }
}

// Random chains of lines and arcs, cut forwards or reversed on random depth
// schedules, with whole circles, placed anywhere.
TEST_F(PathProps, SyntheticMillingPaths) {
    for (int n = 0; n < 300; ++n) {
        SCOPED_TRACE("path " + std::to_string(n));
        ws->InitialHeight = pick(0, 1);
        PntList chain;
        CntrPnt p;
        p.posX = uni(-20, 20);
        p.posY = uni(-20, 20);
        p.pntType = kPntInit;
        chain.push_back(p);
        const int count = pick(1, 25);
        for (int k = 0; k < count; ++k) {
            CntrPnt q;
            q.posX = chain.back().posX + uni(-15, 15);
            q.posY = chain.back().posY + uni(-15, 15);
            // Each segment not of type kPntLine gets a radius of one to four times half its chord,
            // so its chord never exceeds the diameter.
            q.pntType = pick(1, 3);
            if (q.pntType != kPntLine) {
                const double half =
                    0.5 * std::hypot(q.posX - chain.back().posX, q.posY - chain.back().posY);
                q.radius = half * uni(1.0, 4.0);
            }
            chain.push_back(q);
        }
        // h1 and h2 are the two halves of a circle of radius rho that starts at (rho, 0), with
        // h1's X equal to -rho as the centre offset.
        const double rho = uni(0.5, 10);
        const int dir = pick(2, 3);
        CntrPnt h1, h2, start;
        h1.posX = -rho;
        h1.pntType = dir;
        h1.radius = rho;
        h2.posX = rho;
        h2.pntType = dir;
        h2.radius = rho;
        start.posX = rho;
        start.pntType = kPntLine;

        MillFrame f;
        f.startZ = uni(-5, 5);
        f.upZ = uni(0.5, 5);
        f.depth = uni(0.5, 20);
        f.stepDepth = uni(0.2, f.depth);
        // FineDepth is zero about half the time, so paths are drawn both with and without a
        // finishing depth.
        f.fineDepth = pick(0, 1) ? uni(0, f.stepDepth) : 0;
        f.feedrate = uni(1, 3000);
        f.zDirFeed = uni(1, 1000);
        f.fineFeed = uni(1, 1000);
        f.originX = uni(-100, 100);
        f.originY = uni(-100, 100);
        f.rotate = uni(-360, 360);
        const bool forwards = pick(0, 1) == 1;

        PathJob job(*ws);
        Path path;
        // millLevels calls the callback with a depth level and the Path to append that level's
        // cuts to.
        millLevels(job, *ws, f, path, [&](PathJob& j, const DepthLevel& lvl, Path& cuts) {
            appendContourCuts(cuts, chain, forwards, j.feed);
            // Lift, move over and cut a ring at the same level.
            cuts.push_back(rapidZ(f.safeZ()));
            cuts.push_back(rapidXY(start));
            cuts.push_back(plunge(lvl.z, j.zFeed));
            cuts.push_back(fullCircleCut(h1, h2, j.feed));
        });
        // The path is checked after placement, so origin and rotation are applied when the walker
        // sees it.
        placeElements(path, f);
        EXPECT_EQ(checkPath(path, f.safeZ()), "");
    }
}

// The walker itself must catch what it is there to catch.
TEST(PathWalker, CatchesFaults) {
    // From (0, 0) to (10, 0) with radius 4 the chord is 10, longer than the diameter 8.
    CntrPnt far;
    far.posX = 10;
    far.pntType = kPntCW;
    far.radius = 4;
    EXPECT_NE(checkPath({rapidZ(5), rapidXY(0, 0), plunge(-1, 1), cut(far, 1)}, 5), "");
    // The rapid XY follows a plunge to -1, below the safe height 5.
    EXPECT_NE(checkPath({rapidZ(5), rapidXY(0, 0), plunge(-1, 1), rapidXY(3, 3)}, 5), "");
    // No Z is known yet, so the rapid cannot count as high enough.
    EXPECT_NE(checkPath({rapidXY(0, 0)}, 5), "");
    // After a machine-Z retract a rapid XY passes even though no work Z is known.
    EXPECT_EQ(checkPath({machineZRetract(1), rapidXY(0, 0)}, 5), "");
}

} // namespace
} // namespace pralvex
