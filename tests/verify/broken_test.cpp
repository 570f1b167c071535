// Deliberately broken programs: each fault is reported on the object that
// has it, as the kind of fault it is, where it is; the object before it in
// the schedule stays clean.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "verifyfixture.h"

namespace pralvex::verify::test {
namespace {

using Lines = std::vector<std::string>;

// Splits on "\r\n" only, so a bare "\n" stays inside its line; a final "\r\n" adds no empty line,
// because `at` jumps past the end. For example, "A\r\n\r\nB\r\n" gives {"A", "", "B"}.
Lines splitLines(const std::string& text) {
    Lines out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

// Ends every line with "\r\n", so join(splitLines(t)) gives back t when t ends in "\r\n"; edits to
// the lines then reach the verifier in the exported line format.
std::string join(const Lines& l) {
    std::string s;
    for (const auto& x : l)
        s += x + "\r\n";
    return s;
}

// Indices of the lines starting with `prefix`.
std::vector<std::size_t> linesWith(const Lines& l, const std::string& prefix) {
    std::vector<std::size_t> v;
    // rfind(prefix, 0) can match only at position 0, so this tests whether the line starts with
    // the prefix.
    for (std::size_t k = 0; k < l.size(); ++k)
        if (l[k].rfind(prefix, 0) == 0) v.push_back(k);
    return v;
}

// Reads the number after the first occurrence of the letter anywhere in the line, and 0 when the
// letter is absent. For example, 'I' in "G02 I-12.500 J0.000" gives -12.5.
double wordValue(const std::string& line, char w) {
    const auto at = line.find(w);
    return at == std::string::npos ? 0 : std::atof(line.c_str() + at + 1);
}

// Chooses the branch of the test's switch that checks the broken object's report; LeftoverOrGouge
// accepts either finding near the expected place.
enum class Fault { Leftover, GougeBelow, GougeOutside, Rapid, LeftoverOrGouge };

// One broken program: the object kind to export, an optional edit of its record, the edit of the
// exported lines, and the fault the verifier must report.
struct Broken {
    const char* name;
    InsKind kind;
    std::function<void(std::vector<unsigned char>&)> tweak; // the record, before export
    // Breaks the program; sets the expected location (x, y, within) and the
    // expected line (0: any).
    std::function<void(Lines&, double& x, double& y, double& within, int& line)> breakIt;
    Fault fault;
};

// Views the start of the byte buffer as record type R; the buffer must hold at least sizeof(R)
// bytes.
template <class R> R& as(std::vector<unsigned char>& b) {
    return *reinterpret_cast<R*>(b.data());
}

// Built once, on first use, and shared by every later call.
const std::vector<Broken>& brokenRows() {
    static const std::vector<Broken> rows = {
        {"a ring left out", kRoundPocket, [](auto& b) { as<OPRec>(b).mfg.StepWid = 70; },
         [](Lines& l, double& x, double& y, double& within, int&) {
             // Whole-circle rings "G02 I.. J0.000 K0.000": the middle one goes.
             auto rings = linesWith(l, "G02 I");
             // The rings may be written in either direction, so G03 is tried when no G02 ring is
             // found.
             if (rings.empty()) rings = linesWith(l, "G03 I");
             ASSERT_GE(rings.size(), 3u);
             // The middle ring: with 5 rings this is index 2, so neighbours remain on both sides
             // and the gap lies inside the pocket.
             const std::size_t k = rings[rings.size() / 2];
             const double rho = std::fabs(wordValue(l[k], 'I'));
             l.erase(l.begin() + static_cast<long>(k));
             // Material stays in the ring's band around the centre (-10, 5).
             x = -10 + rho;
             y = 5;
             within = -rho; // a negative radius: the distance from the centre is compared
         },
         Fault::Leftover},
        {"a pass shifted by 0.5 mm", kRectPocket,
         [](auto& b) {
             // No rotation and no fillet keep the side an axis-parallel straight line, so its X
             // appears literally as "X32.000".
             auto& r = as<RPRec>(b);
             r.Rotate = 0;
             r.Fillet = 0;
         },
         [](Lines& l, double& x, double& y, double& within, int& line) {
             // The last ring's side at X 32 (wall at X 35, tool radius 3)
             // moves to X 32.5.
             std::vector<std::size_t> at;
             for (std::size_t k = 0; k < l.size(); ++k)
                 if (l[k].find("X32.000") != std::string::npos) at.push_back(k);
             ASSERT_GE(at.size(), 2u);
             // The last two matches are the two ends of that side, so the whole side moves by 0.5.
             for (std::size_t k : {at[at.size() - 2], at.back()})
                 l[k].replace(l[k].find("X32.000"), 7, "X32.500");
             // 32.5 + 3 puts the tool's edge 0.5 past the wall at 35.
             x = 35.5;
             y = wordValue(l[at.back()], 'Y');
             within = 15; // anywhere along that wall
             line = 0;
         },
         Fault::GougeOutside},
        {"one plunge 1 mm too deep", kRectPocket, nullptr,
         [](Lines& l, double& x, double& y, double& within, int& line) {
             const auto p = linesWith(l, "G01 Z-10.000");
             ASSERT_FALSE(p.empty());
             // The plunge goes 1 deeper, and the inserted Z-10.000 brings the tool back, so every
             // later line runs at its original depth.
             l[p[0]] = "G01 Z-11.000 F500";
             l.insert(l.begin() + static_cast<long>(p[0]) + 1, "Z-10.000 ");
             x = 10, y = 5, within = 3; // under the tool where it plunged
             // The vector index p[0] is line p[0] + 1 counted from 1, the edited plunge.
             line = static_cast<int>(p[0]) + 1;
         },
         Fault::GougeBelow},
        {"a rapid through the stock", kRectPocket, nullptr,
         [](Lines& l, double& x, double& y, double& within, int& line) {
             const auto p = linesWith(l, "X10.000 Y5.000");
             ASSERT_FALSE(p.empty());
             const long at = static_cast<long>(p[0]) + 1;
             // Inserted right after the move to (10, 5): down to Z-5, across to (40, 30), up and
             // back to (10, 5); the reported line is the first inserted one.
             l.insert(l.begin() + at,
                      {"Z-5.000 ", "X40.000 Y30.000 ", "Z5.000 ", "X10.000 Y5.000 "});
             x = 10, y = 5, within = 3;
             line = static_cast<int>(at) + 1;
         },
         Fault::Rapid},
        {"an arc with the wrong direction", kContourPocket, nullptr,
         [](Lines& l, double& x, double& y, double& within, int& line) {
             // The longest arc: the ring along the half-round end of the
             // pocket (centre (0, 10), radius 30), which nothing else cuts.
             std::size_t k = l.size();
             // k == l.size() means no arc found yet; px, py follow the last X Y seen, which is
             // where each arc starts.
             double longest = 0, px = 0, py = 0;
             for (std::size_t q = 0; q < l.size(); ++q) {
                 if (l[q].find('X') == std::string::npos || l[q].find('Y') == std::string::npos)
                     continue;
                 const double qx = wordValue(l[q], 'X'), qy = wordValue(l[q], 'Y');
                 if (l[q].rfind("G02 X", 0) == 0 || l[q].rfind("G03 X", 0) == 0) {
                     const double chord = std::hypot(qx - px, qy - py);
                     if (chord > longest) longest = chord, k = q;
                 }
                 px = qx, py = qy;
             }
             ASSERT_LT(k, l.size());
             // Character 2 is the digit of "G02" or "G03"; swapping it turns the arc the other way
             // round with the same end point and centre words.
             l[k][2] = l[k][2] == '2' ? '3' : '2';
             // On the half circle the arc should have run along.
             x = 0;
             y = 10;
             // Radius 30 about (0, 10) plus 1, so any point on the half circle counts as near.
             within = 31;
             line = 0;
         },
         Fault::LeftoverOrGouge},
        {"a hole cycle 2 mm too deep", kLineDrilling, nullptr,
         [](Lines& l, double& x, double& y, double& within, int&) {
             const auto c = linesWith(l, "G82 Z-15.000");
             ASSERT_EQ(c.size(), 1u);
             // Characters 4 to 11 of "G82 Z-15.000" are exactly "Z-15.000", 8 characters.
             l[c[0]].replace(4, 8, "Z-17.000");
             x = 0, y = 10, within = 40; // on one of the holes (checked below)
         },
         Fault::GougeBelow},
    };
    return rows;
}

TEST(VerifyBroken, FaultsAreFoundOnTheirObjectKindAndPlace) {
    for (const Broken& row : brokenRows()) {
        SCOPED_TRACE(row.name);
        Station st;
        // The face milling and the object under test are placed from the same preview cases; tweak
        // edits the bytes before they are stored.
        for (const auto& c : pralvex::test::cases()) {
            if (c.kind == kFaceMilling) st.place(c.kind, c.make(*st.side));
            if (c.kind == row.kind) {
                auto b = c.make(*st.side);
                if (row.tweak) row.tweak(b);
                st.place(c.kind, b);
            }
        }
        // Position 1 is the face milling and position 2 the broken object, as o.position checks.
        st.ws->sched[0] = schedCode(kFaceMilling, 1);
        st.ws->sched[1] = schedCode(row.kind, 1);
        const ScheduleExport ex = exportSchedule(*st.ws, *st.side);
        ASSERT_TRUE(ex.mayWrite());
        const std::string clean = cncFileText(ex.items);
        Lines lines = splitLines(clean);
        double x = 0, y = 0, within = 0;
        int line = 0;
        row.breakIt(lines, x, y, within, line);
        // A failed ASSERT inside breakIt ends only that lambda, so this return stops the whole
        // test rather than verifying an unbroken program.
        if (::testing::Test::HasFatalFailure()) return;

        // The clean program first: the faults below are the edit's.
        const ScheduleReport good = st.verifyText(clean, 0);
        ASSERT_EQ(good.objects.size(), 2u);
        EXPECT_FALSE(good.faulty(st.tolerances())) << describe(good);

        const ScheduleReport r = st.verifyText(join(lines), 0);
        ASSERT_EQ(r.objects.size(), 2u) << r.error;
        EXPECT_FALSE(r.objects[0].faulty(st.tolerances())) << describe(r);
        const ObjectReport& o = r.objects[1];
        EXPECT_EQ(o.position, 2);
        EXPECT_EQ(o.kind, row.kind);
        EXPECT_TRUE(o.faulty(st.tolerances())) << describe(r);
        // For within >= 0 a point counts within that distance of (x, y). For within < 0 it counts
        // when its distance from (-10, 5) is within 3.5 of -within: with rho 20, from 16.5 to
        // 23.5.
        auto near = [&](double px, double py) {
            const double d = std::hypot(px - x, py - y);
            return within < 0 ? std::fabs(std::hypot(px + 10, py - 5) - (-within)) < 3.5
                              : d <= within;
        };
        switch (row.fault) {
        case Fault::Leftover:
            EXPECT_TRUE(o.leftoverBeyond(st.tolerances())) << describe(r);
            EXPECT_FALSE(o.hasGouge()) << describe(r);
            EXPECT_TRUE(near(o.leftover.worst.x, o.leftover.worst.y)) << describe(r);
            break;
        case Fault::GougeBelow:
            ASSERT_TRUE(o.hasGouge()) << describe(r);
            EXPECT_TRUE(o.gouge.belowFloor);
            // The drilling cycle went 2 deeper (-17 instead of -15) and the plunge 1 deeper.
            EXPECT_NEAR(o.gouge.depth, row.kind == kLineDrilling ? 2.0 : 1.0, 0.01) << describe(r);
            EXPECT_TRUE(near(o.gouge.worst.x, o.gouge.worst.y)) << describe(r);
            if (row.kind == kLineDrilling) {
                // Holes at (-30 + 15 i, 5 i), tool radius 3.
                const double i = std::round((o.gouge.worst.x + 30) / 15);
                EXPECT_LE(std::hypot(o.gouge.worst.x - (-30 + 15 * i), o.gouge.worst.y - 5 * i),
                          3.05);
            }
            if (line) {
                EXPECT_EQ(o.gouge.worst.line, line);
            }
            break;
        case Fault::GougeOutside:
            ASSERT_TRUE(o.hasGouge()) << describe(r);
            EXPECT_FALSE(o.gouge.belowFloor);
            // The reported overcut should match the 0.5 shift, within 0.15.
            EXPECT_NEAR(o.gouge.beyond, 0.5, 0.15) << describe(r);
            EXPECT_NEAR(o.gouge.worst.x, x, 0.15) << describe(r);
            EXPECT_TRUE(near(o.gouge.worst.x, o.gouge.worst.y)) << describe(r);
            break;
        case Fault::Rapid:
            ASSERT_FALSE(o.rapidsIntoMaterial.empty()) << describe(r);
            EXPECT_EQ(o.rapidsIntoMaterial[0].line, line);
            EXPECT_NEAR(o.rapidsIntoMaterial[0].depth, 3.0, 0.01);
            EXPECT_TRUE(near(o.rapidsIntoMaterial[0].x, o.rapidsIntoMaterial[0].y));
            EXPECT_FALSE(o.hasGouge()) << describe(r);
            break;
        case Fault::LeftoverOrGouge: {
            // An arc turned the other way can leave the half circle uncut or cut outside it, so
            // either finding near it passes.
            const bool left =
                o.leftoverBeyond(st.tolerances()) && near(o.leftover.worst.x, o.leftover.worst.y);
            const bool gouge = o.hasGouge() && near(o.gouge.worst.x, o.gouge.worst.y);
            EXPECT_TRUE(left || gouge) << describe(r);
            break;
        }
        }
    }
}

} // namespace
} // namespace pralvex::verify::test
