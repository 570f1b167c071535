// Values that must never reach a program wrong: hostile and damaged project
// files run through the headless exporter exactly as an operator would run
// them. Each row is refused with its message and leaves the output alone, or
// is written bounded; the neighbour just inside each limit still exports.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_core.h"
#include "model/atomicfile.h"
#include "model/insfile.h"
#include "model/workspace.h"
#include "testutil.h"

namespace pralvex {
namespace {

namespace fs = std::filesystem;
using testutil::slurp;
using testutil::spit;

// One value line of the project replaced: number and the text after it.
struct Patch {
    int number;
    const char* value;
};

// An object of the base workspace, alone at schedule position 1.
struct Obj {
    InsKind kind;
    int objNo;
};

constexpr Obj kPocket{kRectPocket, 1};
constexpr Obj kDrill{kLineDrilling, 1};
constexpr Obj kMatrix{kMatrixDrilling, 1};
constexpr Obj kTap{kLineTapping, 1};
constexpr Obj kIrregular{kIrregularDrilling, 1};
constexpr Obj kText{kTextEngraving, 1};

// Numbers of the fields the rows change (block base + 1000 * objNo + pos).
constexpr int kPocketRpm = 1526, kPocketZFeed = 1527, kPocketFineDepth = 1529,
              kPocketFineFeed = 1531, kPocketFeed = 1532, kPocketStepWid = 1538;
constexpr int kDrillRpm = 1650, kDrillZFeed = 1651, kDrillCount = 1654, kDrillDeltaX = 1656;
constexpr int kMatrixCountX = 1687;
constexpr int kTapRpm = 1701, kTapPitch = 1702;
constexpr int kTextCenterX = 1920, kTextHeight = 1923, kTextRpm = 1927;

// The most digits before the point of any real number in a program.
std::size_t widestRealWord(const std::string& text) {
    std::size_t widest = 0, run = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            ++run;
            continue;
        }
        if (c == '.' && run > widest) widest = run;
        run = 0;
    }
    return widest;
}

struct Row {
    const char* name;
    Obj obj;
    std::vector<Patch> patches;
    int exit;
    const char* errHas;   // in the messages; "" for none at all
    const char* outHas;   // in the written program (rows that write)
    const char* outLacks; // never in the written program; nullptr to skip
};

class BoundsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::make_unique<testutil::TempDir>();
        station = dir->path / "station";
        fs::create_directories(station);
        clearWorkspace(*ws);
        ws->toolRadii[0] = 2000; // tool 1: radius 2 mm
        ASSERT_TRUE(saveStateFile(*ws, station));

        RPRec& rp = ws->rec<kRectPocket>(1);
        rp.Width = 20;
        rp.Length = 20;
        rp.Depth = 2;
        rp.mfg.ToolNumber = 1;
        rp.mfg.SpindleRPM = 12000;
        rp.mfg.UpZ = 2;
        rp.mfg.StepWid = 50;
        rp.mfg.Feedrate = 800;
        rp.mfg.ZDirFeed = 300;

        MDrRec& md = ws->rec<kMatrixDrilling>(1);
        md.DeltaX = 10;
        md.DeltaY = 10;
        md.CountX = 2;
        md.CountY = 2;
        md.Depth = 5;
        md.UpZ = 2;
        md.ToolNumber = 1;
        md.SpindleRPM = 1500;
        md.ZDirFeed = 100;

        LTpRec& lt = ws->rec<kLineTapping>(1);
        lt.DeltaX = 10;
        lt.Count = 2;
        lt.Depth = 5;
        lt.UpZ = 2;
        lt.ToolNumber = 1;
        lt.SpindleRPM = 300;
        lt.Pitch = 1.25;
        lt.HoleMode = kTapSimpleR;

        IDrRec& id = ws->rec<kIrregularDrilling>(1);
        id.Depth = 3;
        id.UpZ = 2;
        id.ToolNumber = 1;
        id.SpindleRPM = 1500;
        id.ZDirFeed = 100;

        SCRec& sc = ws->rec<kTextEngraving>(1);
        sc.FntHeight = 10;
        sc.Depth = 0.5;
        sc.UpZ = 2;
        sc.ToolNumber = 1;
        sc.SpindleRPM = 10000;
        sc.Feedrate = 500;
        sc.ZDirFeed = 200;
        side->text(1) = "PR";

        LDrRec& ld = ws->rec<kLineDrilling>(1);
        ld.OriginX = 10;
        ld.DeltaX = 10;
        ld.Count = 3;
        ld.Depth = 5;
        ld.UpZ = 2;
        ld.ToolNumber = 1;
        ld.SpindleRPM = 1500;
        ld.ZDirFeed = 100;
    }

    // The project of `obj` alone with the patches applied to its value lines.
    std::string project(Obj obj, const std::vector<Patch>& patches) {
        Workspace copy = *ws;
        copy.sched[0] = schedCode(obj.kind, obj.objNo);
        std::string text = exportInsText(copy, *side);
        for (const Patch& p : patches) {
            const std::string head = formatInsLine(p.number, 0).substr(0, 5);
            const auto at = text.find("\r\n" + head);
            EXPECT_NE(at, std::string::npos) << "no line " << head;
            if (at == std::string::npos) continue;
            const auto end = text.find("\r\n", at + 2);
            text.replace(at + 2, end - at - 2, head + p.value);
        }
        return text;
    }

    // Runs the exporter on the project text; `cnc` holds "OLD" before.
    int run(const std::string& text, std::vector<std::string> extra = {}) {
        prj = dir->path / "JOB.INS";
        cnc = dir->path / "JOB.CNC";
        spit(prj, text);
        spit(cnc, "OLD");
        std::vector<std::string> args = {"--workspace", station.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back(prj.string());
        args.push_back(cnc.string());
        out.str("");
        err.str("");
        const auto t0 = std::chrono::steady_clock::now();
        const int code = runCli(args, out, err);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        return code;
    }

    void check(const Row& r) {
        SCOPED_TRACE(r.name);
        const int code = run(project(r.obj, r.patches));
        EXPECT_EQ(code, r.exit) << err.str();
        if (*r.errHas == '\0')
            EXPECT_EQ(err.str(), "");
        else
            EXPECT_NE(err.str().find(r.errHas), std::string::npos) << err.str();
        const std::string written = slurp(cnc);
        if (r.exit == kCliWritten) {
            EXPECT_NE(written.find(r.outHas), std::string::npos) << written;
            EXPECT_LE(widestRealWord(written), 5u) << written;
            if (r.outLacks) {
                EXPECT_EQ(written.find(r.outLacks), std::string::npos) << written;
            }
        } else {
            EXPECT_EQ(written, "OLD"); // nothing written on refusal
        }
        EXPECT_LT(seconds, 1.0);
    }

    std::unique_ptr<testutil::TempDir> dir;
    fs::path station, prj, cnc;
    std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
    std::unique_ptr<SideData> side = std::make_unique<SideData>();
    std::ostringstream out, err;
    double seconds = 0;
};

TEST_F(BoundsTest, FeedsAreStoredAsWholeNumbersAndWrittenAtLeastOne) {
    const Row rows[] = {
        {"base pocket", kPocket, {}, kCliWritten, "", "F800", nullptr},
        // The page shows 0.5 as 0 and stores 0, which sanitising replaces.
        {"cutting feed 0.5 is stored as 0 and defaults",
         kPocket,
         {{kPocketFeed, "0.5000"}},
         kCliWritten,
         "",
         "F1000",
         "F0\r"},
        {"plunge feed defaulting to half of feed 1",
         kPocket,
         {{kPocketFeed, "1.0000"}, {kPocketZFeed, "0.0000"}},
         kCliRefused,
         " Z Feed < 1",
         "",
         nullptr},
        {"feed 1 and plunge 1 are written",
         kPocket,
         {{kPocketFeed, "1.0000"}, {kPocketZFeed, "1.0000"}},
         kCliWritten,
         "",
         "Z-2.000 F1\r",
         "F0"},
        {"finishing feed below 1 with a floor allowance",
         kPocket,
         {{kPocketFeed, "1.0000"},
          {kPocketZFeed, "1.0000"},
          {kPocketFineDepth, "0.5000"},
          {kPocketFineFeed, "0.0000"}},
         kCliRefused,
         " Fine Feed < 1",
         "",
         nullptr},
        {"finishing feed unused without allowance",
         kPocket,
         {{kPocketFeed, "1.0000"}, {kPocketZFeed, "1.0000"}, {kPocketFineFeed, "0.7000"}},
         kCliWritten,
         "",
         "F1\r",
         "F0"},
        {"feed 2^31 does not wrap",
         kPocket,
         {{kPocketFeed, "2147483648.0000"}},
         kCliRefused,
         " Feedrate too large",
         "",
         nullptr},
        {"feed 2^31 - 1 is written",
         kPocket,
         {{kPocketFeed, "2147483647.0000"}},
         kCliWritten,
         "",
         "F2147483647",
         nullptr},
        {"plunge feed 3e9 does not wrap",
         kPocket,
         {{kPocketZFeed, "3000000000"}},
         kCliRefused,
         " Z Feed too large",
         "",
         nullptr},
        {"drilling plunge 0.9 is stored as 0 and defaults",
         kDrill,
         {{kDrillZFeed, "0.9000"}},
         kCliWritten,
         "",
         "K0 F1000",
         nullptr},
        {"drilling plunge 2^31",
         kDrill,
         {{kDrillZFeed, "2147483648"}},
         kCliRefused,
         " Z Feed too large",
         "",
         nullptr},
    };
    for (const Row& r : rows)
        check(r);
}

// A whole number beyond 32 bits saturates, so the hole-count refusal or the
// sanitising clamp sees it; read as 0 it would become a default.
TEST_F(BoundsTest, IntegersBeyond32BitsSaturate) {
    const Row rows[] = {
        {"count 2^31",
         kDrill,
         {{kDrillCount, "2147483648"}},
         kCliRefused,
         " Hole Counts exceed limit",
         "",
         nullptr},
        {"count 1e9",
         kDrill,
         {{kDrillCount, "1000000000"}},
         kCliRefused,
         " Hole Counts exceed limit",
         "",
         nullptr},
        {"count 500 is the limit",
         kDrill,
         {{kDrillCount, "500.0000"}},
         kCliWritten,
         "",
         "x5000.000 Y0.000",
         nullptr},
        {"matrix columns 1e10",
         kMatrix,
         {{kMatrixCountX, "1e10"}},
         kCliRefused,
         " Hole Counts exceed limit",
         "",
         nullptr},
        {"matrix 2 x 2", kMatrix, {}, kCliWritten, "", "x10.000 Y10.000", nullptr},
    };
    for (const Row& r : rows)
        check(r);

    // StepWid 1e10 clamps to 100 % instead of falling to the 5 % default.
    ASSERT_EQ(run(project(kPocket, {{kPocketStepWid, "100.0000"}})), kCliWritten);
    const std::string full = slurp(cnc);
    ASSERT_EQ(run(project(kPocket, {{kPocketStepWid, "5.0000"}})), kCliWritten);
    ASSERT_NE(slurp(cnc), full);
    ASSERT_EQ(run(project(kPocket, {{kPocketStepWid, "10000000000"}})), kCliWritten);
    EXPECT_EQ(slurp(cnc), full);
    EXPECT_LT(seconds, 1.0);
}

// Coordinates, spacings, heights and points never reach a program unbounded:
// record fields are held to the record range, points beyond it are refused,
// and a word the controller cannot take refuses the object.
TEST_F(BoundsTest, CoordinatesAreBounded) {
    const Row rows[] = {
        {"spacing 1e300 is held to the range, the far hole refused",
         kDrill,
         {{kDrillDeltaX, "1e300"}},
         kCliRefused,
         " NC word out of range: X",
         "",
         nullptr},
        {"spacing 40000 reaches 80010",
         kDrill,
         {{kDrillDeltaX, "40000.0000"}},
         kCliWritten,
         "",
         "x80010.000 Y0.000",
         nullptr},
        {"text height 1e300 is held to the range",
         kText,
         {{kTextHeight, "1e300"}},
         kCliWritten,
         "",
         "G01 Z-0.500 F200",
         nullptr},
        {"text height 1e300 far from the origin",
         kText,
         {{kTextHeight, "1e300"}, {kTextCenterX, "-50000.0000"}},
         kCliRefused,
         " NC word out of range: X",
         "",
         nullptr},
        {"text height 10", kText, {}, kCliWritten, "", "G01 Z-0.500 F200", nullptr},
        {"pitch 1e6 (no upper bound of its own)",
         kTap,
         {{kTapPitch, "1000000"}},
         kCliRefused,
         " NC word out of range: F",
         "",
         nullptr},
        {"pitch 1.25", kTap, {}, kCliWritten, "", "K0 F1.250", nullptr},
    };
    for (const Row& r : rows)
        check(r);

    // A hole far beyond the range is refused before anything is generated;
    // the limit itself is drilled.
    side->list(kIrregularDrilling, 1) = {cntrPnt(5, 5), cntrPnt(1e300, 0)};
    check({"irregular point 1e300",
           kIrregular,
           {},
           kCliRefused,
           " Point out of range #2",
           "",
           nullptr});
    side->list(kIrregularDrilling, 1) = {cntrPnt(5, 5), cntrPnt(-99999.999, 0)};
    check({"irregular point at the limit",
           kIrregular,
           {},
           kCliWritten,
           "",
           "x-99999.999 Y0.000",
           nullptr});
}

// Speeds from a million on would print in exponent form; every speed
// below prints as a plain whole number, as before.
TEST_F(BoundsTest, SpindleSpeedsBelowAMillion) {
    const Row rows[] = {
        {"speed 1000000",
         kPocket,
         {{kPocketRpm, "1000000"}},
         kCliRefused,
         " SpindleRPM > 999999",
         "",
         nullptr},
        {"speed 999999",
         kPocket,
         {{kPocketRpm, "999999"}},
         kCliWritten,
         "",
         "\r\nS999999 \r\n",
         "e+"},
        {"a slip of the Tab key",
         kPocket,
         {{kPocketRpm, "5001200"}},
         kCliRefused,
         " SpindleRPM > 999999",
         "",
         nullptr},
        {"speed 1e12 saturates and is refused",
         kPocket,
         {{kPocketRpm, "1e12"}},
         kCliRefused,
         " SpindleRPM > 999999",
         "",
         nullptr},
        {"drilling speed 1234567",
         kDrill,
         {{kDrillRpm, "1234567"}},
         kCliRefused,
         " SpindleRPM > 999999",
         "",
         nullptr},
        {"tapping speed 999999", kTap, {{kTapRpm, "999999"}}, kCliWritten, "", "S999999 ", "e+"},
        {"engraving speed 2e6",
         kText,
         {{kTextRpm, "2000000"}},
         kCliRefused,
         " SpindleRPM > 999999",
         "",
         nullptr},
    };
    for (const Row& r : rows)
        check(r);
}

// A project that did not read cleanly is not exported unless the operator
// says --lenient: a cut-off file would otherwise replace the program with
// "M30" alone, and a number cut inside would silently read as 0.
TEST_F(BoundsTest, DamagedProjectsAreNotReportedAsSuccess) {
    const std::string whole = project(kDrill, {});
    const std::string cutOff = whole.substr(0, 300);
    const std::string cutNumber = project(kDrill, {{1659, "-"}}); // StartZ of J-1
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> extra;
        int exit;
        const char* errHas;
        const char* written; // the whole file, or a part of it; nullptr: untouched
    } rows[] = {
        {"whole project", whole, {}, kCliWritten, "", "x30.000 Y0.000"},
        {"cut off after 300 bytes", cutOff, {}, kCliFailure, "values are missing", nullptr},
        // The schedule line was cut away: an empty schedule, as the operator allowed.
        {"cut off, lenient", cutOff, {"--lenient"}, kCliWritten, "values are missing", "M30\r\n"},
        {"cut off, check", cutOff, {"--check"}, kCliFailure, "--lenient", nullptr},
        {"number cut to its sign",
         cutNumber,
         {},
         kCliFailure,
         "1 value is not a plain number",
         nullptr},
        {"number cut, lenient",
         cutNumber,
         {"--lenient"},
         kCliWritten,
         "1 value is not a plain number",
         "G82 Z-5.000 R0.000"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(run(r.text, r.extra), r.exit) << err.str();
        if (*r.errHas == '\0')
            EXPECT_EQ(err.str(), "");
        else
            EXPECT_NE(err.str().find(r.errHas), std::string::npos) << err.str();
        if (r.exit == kCliFailure) {
            EXPECT_NE(err.str().find("not exported"), std::string::npos) << err.str();
        }
        const std::string got = slurp(cnc);
        if (r.written && std::string(r.written) == "M30\r\n")
            EXPECT_EQ(got, r.written);
        else if (r.written)
            EXPECT_NE(got.find(r.written), std::string::npos) << got;
        else
            EXPECT_EQ(got, "OLD");
        EXPECT_LT(seconds, 1.0);
    }
}

} // namespace
} // namespace pralvex
