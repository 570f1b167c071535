// End to end over many valid objects: the printed program, read back the way
// a controller reads it (modal motion, G53 retract, canned cycles returning
// to their initial level), never moves rapidly in X/Y below the object's safe
// height, and never prints an arc whose chord exceeds its diameter.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "model/numfmt.h"
#include "model/sanitize.h"
#include "nc/program.h"
#include "nc/validate.h"
#include "path/frame.h"

namespace pralvex {
namespace {

// Draws 600 random objects from twenty kinds, keeps the ones checkObject accepts, prints each
// one's program and replays it with readBack. readBack is a small reader that tracks the modal
// motion, the X/Y/Z position and a flag set by a G53 Z retract. It fails on a rapid XY move below
// the object's safe height, a cycle defined or a hole positioned low, or an arc whose chord
// exceeds twice its R. The fixture's fill randomizes a record, and prepare sanitizes it and
// returns that safe height. kNaN marks a coordinate the reader does not know yet.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Reads the block items of a program (header and end excluded) and returns
// the first rule broken, or "".
std::string readBack(const std::vector<std::string>& items, double safeZ, double tol) {
    int motion = -1; // 0 rapid, 1 line, 2/3 arcs, 4 canned cycle
    double x = kNaN, y = kNaN, z = kNaN;
    // top is set by a G53 Z move and cleared by the next G00/G01 Z, so a machine-coordinate
    // retract counts as high whatever its work value. A z that is still unknown (NaN) counts as
    // low unless top is set.
    bool top = false;
    auto high = [&] { return top || (!std::isnan(z) && z >= safeZ - tol); };
    // Item 0 (the header) and the last item (the end) are skipped; writing i + 1 < size avoids an
    // unsigned underflow on an empty list. One item may hold several lines split at '\n'.
    for (std::size_t i = 1; i + 1 < items.size(); ++i) {
        std::string_view item = items[i];
        while (!item.empty()) {
            const std::size_t nl = item.find('\n');
            std::string_view line = item.substr(0, nl);
            item = nl == std::string_view::npos ? std::string_view() : item.substr(nl + 1);
            bool machine = false, cycleDef = false, hole = false, hasXY = false, hasZ = false,
                 hasR = false;
            // nx and ny start from the current position, so a line giving only X keeps the old Y;
            // nz starts unknown.
            double nx = x, ny = y, nz = kNaN, r = 0;
            std::size_t p = 0;
            while (p < line.size()) {
                if (line[p] == ' ') {
                    ++p;
                    continue;
                }
                const char letter = line[p++];
                std::size_t q = p;
                // A word's number runs up to a space or the next letter, e.g. "x10.000 Y0.000"
                // yields x = 10 then Y = 0.
                while (q < line.size() && line[q] != ' ' &&
                       !(std::isalpha(static_cast<unsigned char>(line[q]))))
                    ++q;
                const std::string_view num = line.substr(p, q - p);
                p = q;
                const double v = lenientReal(num);
                switch (letter) {
                case 'G': {
                    // G0 to G3 set the modal motion, G53 only marks the line, and the five canned
                    // cycles set motion 4 and mark a cycle definition. Other G codes, such as G43
                    // or G90, are ignored.
                    const int g = static_cast<int>(v);
                    if (g <= 3)
                        motion = g;
                    else if (g == 53)
                        machine = true;
                    else if (g == 73 || g == 74 || g == 82 || g == 83 || g == 84) {
                        motion = 4;
                        cycleDef = true;
                    }
                    break;
                }
                case 'X':
                    nx = v;
                    hasXY = true;
                    break;
                // A lowercase x marks one hole of the active cycle, the form the builder gives
                // repeated hole items.
                case 'x':
                    nx = v;
                    hasXY = true;
                    hole = true;
                    break;
                case 'Y':
                    ny = v;
                    hasXY = true;
                    break;
                case 'Z':
                    nz = v;
                    hasZ = true;
                    break;
                case 'R':
                    r = v;
                    hasR = true;
                    break;
                default:
                    break;
                }
            }
            const std::string at = " in item " + std::to_string(i) + ": " + std::string(line);
            // After a G53 Z line the work Z is unknown but counted as high.
            if (machine && hasZ) {
                top = true;
                z = kNaN;
                continue;
            }
            // A cycle definition is only checked for height; its Z is the hole depth, and the
            // tracked z stays unchanged because the cycle returns to its initial level.
            if (cycleDef) {
                if (!high()) return "cycle defined below the safe height" + at;
                continue;
            }
            if (hole) {
                if (motion != 4) return "hole position outside a cycle" + at;
                if (!high()) return "hole positioned below the safe height" + at;
                x = nx;
                y = ny;
                continue;
            }
            // Only rapid or linear moves adopt a new Z, including moves before any G word (motion
            // -1).
            if (hasZ && motion <= 1) {
                z = nz;
                top = false;
            }
            if (!hasXY) continue;
            // With safeZ 5, a G00 X1 Y1 after G01 Z-1 fails here because -1 < 5 - 0.002.
            if (motion == 0 && !high()) return "rapid XY below the safe height" + at;
            if ((motion == 2 || motion == 3) && hasR) {
                if (std::isnan(x)) return "arc from an unknown position" + at;
                // Example: from (0,0) to (9,0) with R4 the chord is 9, over 2 · 4 + 0.002, so the
                // arc is refused.
                if (std::hypot(nx - x, ny - y) > 2 * r + tol)
                    return "arc chord longer than its diameter" + at;
            }
            x = nx;
            y = ny;
        }
    }
    return "";
}

class ProgramProps : public ::testing::Test {
  protected:
    // Every tool radius is drawn from 500 to 6000, which is 0.5 to 6 in the thousandths the tool
    // table stores.
    void SetUp() override {
        clearWorkspace(*ws);
        for (auto& t : ws->toolRadii)
            t = pick(500, 6000);
    }
    std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
    std::unique_ptr<SideData> sd = std::make_unique<SideData>();
    // The fixed seed makes the 600 objects the same on every run, so a failure repeats.
    std::mt19937 rng{41};
    double uni(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
    int pick(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }

    // Every double of the record plausible, then the choices and the depth
    // block set so that a fair share of the objects pass their checks.
    template <class R> void fill(R& r) {
        // Writes a random double from 0.5 to 60 into every whole 8-byte slot of the record,
        // whatever field sits there; trailing bytes short of a slot keep their old value. The
        // fields named below are then set over this.
        for (std::size_t o = 0; o + 8 <= sizeof r; o += 8) {
            const double v = uni(0.5, 60);
            std::memcpy(reinterpret_cast<char*>(&r) + o, &v, 8);
        }
        // The manufacturing fields sit either in r.mfg or on the record itself; each
        // requires-expression skips a member the record lacks.
        auto block = [&](auto& b) {
            b.ToolNumber = pick(1, 10);
            b.SpindleRPM = pick(500, 20000);
            b.SpindleDir = pick(0, 1);
            b.UpZ = uni(1, 5);
            if constexpr (requires { b.StepDepth; }) b.StepDepth = uni(0.5, 5);
            if constexpr (requires { b.CutDir; }) b.CutDir = pick(0, 1);
            if constexpr (requires { b.SideMode; }) b.SideMode = pick(0, 1);
            if constexpr (requires { b.StepWid; }) b.StepWid = pick(5, 100);
            // Half the objects get no finishing allowance, so runs with and without finishing
            // passes both occur.
            if constexpr (requires { b.FineDepth; }) b.FineDepth = pick(0, 1) ? uni(0, 0.5) : 0;
            if constexpr (requires { b.FineWidth; }) b.FineWidth = pick(0, 1) ? uni(0, 0.5) : 0;
            if constexpr (requires { b.FaceMode; }) b.FaceMode = pick(0, 3);
            if constexpr (requires { b.Alignment; }) b.Alignment = pick(0, 4);
            if constexpr (requires { b.HoleMode; }) b.HoleMode = pick(0, 2);
            if constexpr (requires { b.PauseSec; }) b.PauseSec = pick(0, 2);
        };
        if constexpr (requires { r.mfg; })
            block(r.mfg);
        else
            block(r);
        if constexpr (requires { r.NSided; }) {
            r.NSided = pick(3, 8);
            r.Circle = pick(0, 1);
        }
        if constexpr (requires { r.Rotate; }) r.Rotate = uni(-180, 180);
        if constexpr (requires { r.Count; }) r.Count = pick(1, 12);
        if constexpr (requires { r.NParts; }) r.NParts = pick(1, 8);
        if constexpr (requires { r.CountX; }) {
            r.CountX = pick(1, 8);
            r.CountY = pick(1, 8);
        }
        if constexpr (requires { r.StartAng; }) {
            r.StartAng = uni(-180, 180);
            r.DeltaAng = uni(-90, 90);
        }
        // StartZ is drawn from -5 to 5, so safe heights are not always positive.
        r.StartZ = uni(-5, 5);
    }

    // Returns the height the reader checks against: StartZ + UpZ for hole kinds, and the frame's
    // safeZ for all others.
    template <InsKind K> double prepare() {
        auto& r = ws->rec<K>(1);
        fill(r);
        if constexpr (isHoleKind(K)) {
            // Tapping kinds shift the picked 0..2 up by 3, so their modes are drawn from 3..5.
            if constexpr (isTappingKind(K)) r.HoleMode += 3;
            sanitize(r, *ws, K);
            return r.StartZ + r.UpZ;
        } else {
            sanitize(r, *ws);
            return frameOf(r).safeZ();
        }
    }

    // prepare needs the kind as a template argument, so each kind the test draws is mapped by
    // hand; kind 25 is the default branch.
    double prepareKind(InsKind k) {
        switch (k) {
        case 1:
            return prepare<1>();
        case 2:
            return prepare<2>();
        case 3:
            return prepare<3>();
        case 4:
            return prepare<4>();
        case 6:
            return prepare<6>();
        case 7:
            return prepare<7>();
        case 10:
            return prepare<10>();
        case 11:
            return prepare<11>();
        case 12:
            return prepare<12>();
        case 13:
            return prepare<13>();
        case 14:
            return prepare<14>();
        case 15:
            return prepare<15>();
        case 16:
            return prepare<16>();
        case 17:
            return prepare<17>();
        case 18:
            return prepare<18>();
        case 19:
            return prepare<19>();
        case 20:
            return prepare<20>();
        case 21:
            return prepare<21>();
        case 22:
            return prepare<22>();
        default:
            return prepare<25>();
        }
    }
};

TEST_F(ProgramProps, ValidObjectsReadBackSafely) {
    const InsKind kinds[] = {1,  2,  3,  4,  6,  7,  10, 11, 12, 13,
                             14, 15, 16, 17, 18, 19, 20, 21, 22, 25};
    // Gives object 1 of the text kind something to engrave.
    sd->text(1) = "Pralvex 09 {x}";
    // Both irregular kinds get six points inside ±40 for object 1.
    for (InsKind k : {kIrregularDrilling, kIrregularTapping}) {
        PntList& l = sd->list(k, 1);
        l.resize(6);
        for (CntrPnt& p : l) {
            p.posX = uni(-40, 40);
            p.posY = uni(-40, 40);
        }
    }
    int checked = 0;
    for (int n = 0; n < 600; ++n) {
        const InsKind k = kinds[pick(0, static_cast<int>(std::size(kinds)) - 1)];
        // InitialHeight flips between 0 and 1, so both approaches occur: the G53 block and the G00
        // Z move.
        ws->InitialHeight = pick(0, 1);
        const double safeZ = prepareKind(k);
        // Only objects with errors are skipped; objects with warnings still produce a program and
        // are read back.
        if (checkObject(k, 1, *ws, *sd, kSingleObject).hasErrors) continue;
        ++checked;
        SCOPED_TRACE("object " + std::to_string(n) + " kind " + std::to_string(k));
        // The printed numbers are rounded to 3 decimals.
        EXPECT_EQ(readBack(buildObjectProgram(k, 1, *ws, *sd, false), safeZ, 0.002), "");
    }
    // Requires more than 200 of the 600 objects to pass their checks, so the read-back assertions
    // run on a real sample and not on a handful.
    EXPECT_GT(checked, 200);
}

// The reader must see what it is there to see.
TEST(ProgramReadBack, CatchesFaults) {
    const std::string head = "header";
    const std::string end = "end";
    // A rapid XY move right after the plunge to Z-1 sits below safe height 5.
    EXPECT_NE(readBack({head, "G00 Z5.000 ", "X0.000 Y0.000 ", "G01 Z-1.000 F100",
                        "G00 X1.000 Y1.000 ", end},
                       5, 0.002),
              "");
    // A G02 from (0,0) to (9,0) with R4 has chord 9, more than the diameter 8.
    EXPECT_NE(readBack({head, "G00 Z5.000 ", "X0.000 Y0.000 ", "G01 Z-1.000 F100",
                        "G02 X9.000 Y0.000 R4.000 ", end},
                       5, 0.002),
              "");
    // The first rapid XY move happens at Z1, below safe height 5.
    EXPECT_NE(readBack({head, "G00 Z1.000 ", "X0.000 Y0.000 ", end}, 5, 0.002), "");
    // The golden matrix tapping program from ProgramTest, G53 retract included, reads back without
    // fault at safe height 10.
    EXPECT_EQ(readBack({head, "G49\nG53 Z0.000\nG43", "G00 X5.000 Y5.000 ",
                        "G84 Z-12.000 R0.000 P0.000 Q4.000 K0 F1.250", "x5.000 Y5.000",
                        "G00 Z10.000 ", end},
                       10, 0.002),
              "");
}

} // namespace
} // namespace pralvex
