// The headless exporter end to end: a station directory with its state
// file, small projects written by the project exporter, the program bytes,
// the messages and the exit codes.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "cli/cli_core.h"
#include "model/atomicfile.h"
#include "model/insfile.h"
#include "model/sidefiles.h"
#include "model/workspace.h"

namespace pralvex {
namespace {

namespace fs = std::filesystem;

// The line drilling object of the fixture as a schedule program at
// position 1, then the file end.
const char* const kLineDrillingFile =
    ";// Obj-1 starts from this line\r\n"
    "\r\n"
    "G90 \r\nG98 \r\nG94 \r\nM6,H2 \r\nS1500 \r\nM166\r\nT2 \r\nD2 \r\nH2 \r\nM3\r\n\r\n"
    "G00 Z5.000 \r\n"
    "X10.000 Y0.000 \r\n"
    "G82 Z-5.000 R0.000 P0.000 K0 F100\r\n"
    "x10.000 Y0.000\r\n"
    "x20.000 Y0.000\r\n"
    "G00 Z5.000 \r\n"
    "M05\r\n"
    "\r\n"
    "\r\n"
    "M30\r\n";

class CliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() / (std::string("pralvex_cli_") + info->name() + "_" +
                                            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::remove_all(root);
        station = root / "station";
        fs::create_directories(station);
        clearWorkspace(*ws);
        ws->toolRadii[1] = 2000; // tool 2: radius 2 mm
        ASSERT_TRUE(saveStateFile(*ws, station));

        // The job: Line Drilling 2 at position 1.
        LDrRec& r = ws->rec<kLineDrilling>(2);
        r.OriginX = 10;
        r.DeltaX = 10;
        r.Count = 2;
        r.UpZ = 5;
        r.Depth = 5;
        r.ZDirFeed = 100;
        r.ToolNumber = 2;
        r.SpindleRPM = 1500;
        ws->sched[0] = schedCode(kLineDrilling, 2);
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path writeProject(const char* name) {
        const fs::path p = root / name;
        EXPECT_TRUE(exportInsFile(p, *ws, *side).ok());
        return p;
    }
    int run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return runCli(args, out, err);
    }
    static std::string slurp(const fs::path& p) {
        std::string s;
        EXPECT_TRUE(readFile(p, s)) << p;
        return s;
    }
    static std::vector<std::string> names(const fs::path& dir) {
        std::vector<std::string> v;
        for (const auto& e : fs::directory_iterator(dir))
            v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }

    fs::path root, station;
    std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
    std::unique_ptr<SideData> side = std::make_unique<SideData>();
    std::ostringstream out, err;
};

TEST_F(CliTest, WritesTheScheduleProgram) {
    const fs::path prj = writeProject("JOB.INS");
    EXPECT_EQ(run({"--workspace", station.string(), prj.string()}), kCliWritten);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(slurp(root / "JOB.CNC"), kLineDrillingFile);
    // The station is read, never written.
    EXPECT_EQ(names(station), std::vector<std::string>{"insFile.bin"});
}

TEST_F(CliTest, ErrorsAreRefusedAndNothingIsWritten) {
    ws->rec<kLineDrilling>(2).DeltaX = 0;     // two holes on one spot
    ws->sched[3] = schedCode(kRectPocket, 1); // zero record: width, length, depth, ...
    const fs::path prj = writeProject("BAD.INS");
    const fs::path cnc = root / "BAD.CNC";
    EXPECT_EQ(run({"--workspace=" + station.string(), prj.string(), cnc.string()}), kCliRefused);
    const std::string msgs = err.str();
    EXPECT_EQ(
        msgs.rfind("Parameter Error\nJ-2 :\n Delta XY\n\nB-1 :\n Width\n Length\n Depth\n", 0), 0u)
        << msgs;
    EXPECT_FALSE(fs::exists(cnc));

    // --check reports the same and exits alike.
    EXPECT_EQ(run({"--check", "--workspace", station.string(), prj.string()}), kCliRefused);
    EXPECT_EQ(err.str(), msgs);
}

// Under a message that a limit refused, the line that says what would
// pass, as the dialog shows it; a message that only asks for a value above
// 0 stands alone.
TEST_F(CliTest, LimitsAreNamedUnderTheirMessages) {
    RPRec& r = ws->rec<kRectPocket>(1);
    r.Width = 40;
    r.Length = 30;
    r.Depth = 0;
    r.Fillet = 20;
    r.mfg.ToolNumber = 2; // the station's tool of radius 2
    r.mfg.UpZ = 5;
    r.mfg.StepDepth = 2;
    r.mfg.StepWid = 50;
    r.mfg.Feedrate = 500;
    r.mfg.ZDirFeed = 100;
    ws->sched[0] = schedCode(kRectPocket, 1);
    ws->sched[1] = 0;
    const fs::path prj = writeProject("FILLET.INS");
    EXPECT_EQ(run({"--check", "--workspace", station.string(), prj.string()}), kCliRefused);
    EXPECT_EQ(err.str(), "Parameter Error\nB-1 :\n Depth\n Fillet\n   largest: 15\n StepDepth\n\n");
}

TEST_F(CliTest, CheckWritesNothing) {
    const fs::path prj = writeProject("JOB.INS");
    EXPECT_EQ(run({"--check", "--workspace", station.string(), prj.string()}), kCliWritten);
    EXPECT_FALSE(fs::exists(root / "JOB.CNC"));
}

TEST_F(CliTest, ProjectSectionsAreReadIntoMemory) {
    // Irregular Drilling 1 at position 2, its holes embedded in the project.
    IDrRec& r = ws->rec<kIrregularDrilling>(1);
    r.Depth = 3;
    r.ToolNumber = 2;
    r.UpZ = 5;
    ws->sched[1] = schedCode(kIrregularDrilling, 1);
    CntrPnt a, b;
    a.posX = 7;
    a.posY = 3;
    b.posX = 12;
    b.posY = 4;
    side->list(kIrregularDrilling, 1) = {a, b};
    const fs::path prj = writeProject("HOLES.INS");

    // A stale side file of the station must lose against the project.
    CntrPnt stale;
    stale.posX = 99;
    ASSERT_TRUE(saveCntrFile(sideFileBase(kIrregularDrilling, 1), {stale}, station));
    const std::string staleBytes = slurp(station / "IDr1.CNTR");

    const fs::path cnc = root / "HOLES.CNC";
    EXPECT_EQ(run({"--workspace", station.string(), prj.string(), cnc.string()}), kCliWritten);
    const std::string text = slurp(cnc);
    EXPECT_NE(text.find("Obj-2 starts"), std::string::npos);
    EXPECT_NE(text.find("7.000 Y3.000"), std::string::npos) << text;
    EXPECT_NE(text.find("12.000 Y4.000"), std::string::npos) << text;
    EXPECT_EQ(text.find("99.000"), std::string::npos) << text;
    EXPECT_EQ(slurp(station / "IDr1.CNTR"), staleBytes);
}

TEST_F(CliTest, StationSideFileFillsAListTheProjectLacks) {
    IDrRec& r = ws->rec<kIrregularDrilling>(1);
    r.Depth = 3;
    r.ToolNumber = 2;
    r.UpZ = 5;
    ws->sched[0] = schedCode(kIrregularDrilling, 1);
    const fs::path prj = writeProject("NOSECTION.INS"); // empty list: no section
    CntrPnt p;
    p.posX = 31;
    p.posY = 2;
    ASSERT_TRUE(saveCntrFile(sideFileBase(kIrregularDrilling, 1), {p}, station));
    EXPECT_EQ(run({"--workspace", station.string(), prj.string()}), kCliWritten);
    EXPECT_NE(slurp(root / "NOSECTION.CNC").find("31.000 Y2.000"), std::string::npos);
}

TEST_F(CliTest, UsageAndInputFailures) {
    const fs::path prj = writeProject("JOB.INS");
    const struct {
        const char* name;
        std::vector<std::string> args;
        int code;
        const char* errHas;
    } cases[] = {
        {"no arguments", {}, kCliFailure, "no project file"},
        {"unknown option", {"--frobnicate", prj.string()}, kCliFailure, "unknown option"},
        {"workspace without directory", {prj.string(), "--workspace"}, kCliFailure, "--workspace"},
        {"too many files", {prj.string(), "a.CNC", "b.CNC"}, kCliFailure, "too many"},
        {"no state file",
         {"--workspace", root.string(), prj.string()},
         kCliFailure,
         "no state file"},
        {"missing project",
         {"--workspace", station.string(), (root / "NONE.INS").string()},
         kCliFailure,
         "NONE.INS"},
        {"output over the project",
         {"--workspace", station.string(), prj.string(), prj.string()},
         kCliFailure,
         "would replace"},
        {"output directory missing",
         {"--workspace", station.string(), prj.string(), (root / "no" / "X.CNC").string()},
         kCliFailure,
         "X.CNC: No such file or directory"},
        {"output is a directory",
         {"--workspace", station.string(), prj.string(), station.string()},
         kCliFailure,
         ": Is a directory"},
    };
    const std::string projectBytes = slurp(prj);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.args), c.code);
        EXPECT_NE(err.str().find(c.errHas), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
    EXPECT_EQ(slurp(prj), projectBytes);

    EXPECT_EQ(run({"--help"}), kCliWritten);
    EXPECT_EQ(out.str(), cliUsage());
    EXPECT_NE(out.str().find("Usage: pralvex-cnc"), std::string::npos);
}

// Inputs that once ran for minutes or filled memory, beside their just-inside
// neighbours. A hostile row is refused with the path-count message (nothing
// written) or bounded (the program of the bounded input); a neighbour
// exports the very bytes it exported before the limits were mended (FNV-1a
// of the file). Every row finishes well within a second.
std::uint64_t fnv1a(const std::string& s) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : s)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

PntList circlePoints(double radius, int n) {
    PntList l;
    for (int i = 0; i <= n; ++i) {
        const double a = 2 * std::acos(-1.0) * (i % n) / n;
        l.push_back(
            cntrPnt(radius * std::cos(a), radius * std::sin(a), i == 0 ? kPntInit : kPntLine));
    }
    return l;
}

void millBlock(MillBlock& m, std::int32_t stepWid, double stepDepth) {
    m.ToolNumber = 2; // radius 2
    m.SpindleRPM = 3000;
    m.UpZ = 5;
    m.StepWid = stepWid;
    m.StepDepth = stepDepth;
    m.Feedrate = 500;
    m.ZDirFeed = 100;
}

// The project file keeps four decimals: a step depth below them is put into
// its text by hand, as an edited file would hold it.
constexpr double kStepMark = 0.1234;

struct HostileRow {
    const char* name;
    std::function<void(Workspace&, SideData&)> build;
    std::string stepDepthText; // replaces kStepMark in the project text; empty: none
    int exitCode;
    const char* messages;  // standard error
    std::uint64_t cncHash; // of the program written; 0 with nothing written
    const char* sameAs;    // or: the program must equal that row's
};

void rectPocket(Workspace& ws, SideData&) {
    RPRec& r = ws.rec<kRectPocket>(1);
    r.Width = 20;
    r.Length = 20;
    r.Depth = 10;
    millBlock(r.mfg, 50, kStepMark);
    ws.sched[0] = schedCode(kRectPocket, 1);
}

// Round Side whose band is narrower than one step: its estimate is 0 however
// many levels it has, so only the generator's own limit can stop it.
void roundSide(Workspace& ws, SideData&) {
    OSRec& r = ws.rec<kRoundSide>(1);
    r.Radius = 10;
    r.Depth = 10;
    r.mfg.ToolNumber = 2;
    r.mfg.SpindleRPM = 3000;
    r.mfg.UpZ = 5;
    r.mfg.RemovalW = 1;
    r.mfg.StepWid = 50;
    r.mfg.StepDepth = kStepMark;
    r.mfg.Feedrate = 500;
    r.mfg.ZDirFeed = 100;
    ws.sched[0] = schedCode(kRoundSide, 1);
}

std::function<void(Workspace&, SideData&)> circlePocket(double radius, int points,
                                                        double stepDepth) {
    return [=](Workspace& ws, SideData& side) {
        CPRec& r = ws.rec<kContourPocket>(1);
        r.Depth = 10;
        millBlock(r.mfg, 25, stepDepth);
        side.list(kContourPocket, 1) = circlePoints(radius, points);
        ws.sched[0] = schedCode(kContourPocket, 1);
    };
}

std::function<void(Workspace&, SideData&)> text(std::size_t length) {
    return [=](Workspace& ws, SideData& side) {
        SCRec& r = ws.rec<kTextEngraving>(1);
        r.FntHeight = 5;
        r.Depth = 0.5;
        r.ToolNumber = 2;
        r.SpindleRPM = 3000;
        r.UpZ = 5;
        r.Feedrate = 200;
        r.ZDirFeed = 50;
        std::string t;
        for (std::size_t i = 0; i < length; ++i)
            t += static_cast<char>('A' + i % 26);
        side.text(1) = t;
        ws.sched[0] = schedCode(kTextEngraving, 1);
    };
}

TEST_F(CliTest, PathCountLimitHoldsForHostileInputs) {
    const char* const pathCount = "Parameter Error\nB-1 :\n Path Counts exceed limit\n\n";
    const std::vector<HostileRow> rows = {
        // Levels of nine nanometres: the estimate said 0.
        {"stepdepth", rectPocket, "0.000009", kCliRefused, pathCount, 0, nullptr},
        {"stepdepth-in", rectPocket, "0.01", kCliWritten, "", 0x6890aa135edbc693ull, nullptr},
        // Levels the estimate cannot see: only the generator's limit holds.
        {"side-levels", roundSide, "0.00001", kCliRefused,
         "Parameter Error\nU-1 :\n Path Counts exceed limit\n\n", 0, nullptr},
        {"side-levels-in", roundSide, "0.01", kCliWritten, "", 0xbb3d19b13999f801ull, nullptr},
        // A circle is refused whether drawn with 8 points or 10,000.
        {"circle-8", circlePocket(50, 8, 0.1), "", kCliRefused,
         "Parameter Error\nE-1 :\n Path Counts exceed limit\n\n", 0, nullptr},
        {"circle-10000", circlePocket(50, 10000, 0.1), "", kCliRefused,
         "Parameter Error\nE-1 :\n Path Counts exceed limit\n\n", 0, nullptr},
        {"circle-in", circlePocket(10, 100, 1), "", kCliWritten, "", 0x75766050c8096548ull,
         nullptr},
        // Texts are read up to the 40 characters the editor takes.
        {"text-40", text(40), "", kCliWritten, "", 0xd8aa3866692687a8ull, nullptr},
        {"text-41", text(41), "", kCliWritten, "", 0, "text-40"},
        {"text-1MB", text(1000000), "", kCliWritten, "", 0, "text-40"},
    };
    std::map<std::string, std::string> written;
    for (const HostileRow& row : rows) {
        SCOPED_TRACE(row.name);
        clearWorkspace(*ws);
        *side = SideData{};
        row.build(*ws, *side);
        const fs::path prj = writeProject((std::string(row.name) + ".INS").c_str());
        if (!row.stepDepthText.empty()) {
            std::string t = slurp(prj);
            const std::size_t at = t.find(" 0.1234\r\n");
            ASSERT_NE(at, std::string::npos);
            ASSERT_EQ(t.find(" 0.1234\r\n", at + 1), std::string::npos);
            t.replace(at + 1, 6, row.stepDepthText);
            ASSERT_TRUE(writeFileAtomic(prj, t));
        }
        const fs::path cnc = root / (std::string(row.name) + ".CNC");
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(run({"--workspace", station.string(), prj.string(), cnc.string()}), row.exitCode);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took.count(), 1.0);
        EXPECT_EQ(err.str(), row.messages);
        if (row.exitCode != kCliWritten) {
            EXPECT_FALSE(fs::exists(cnc));
            continue;
        }
        const std::string program = slurp(cnc);
        written[row.name] = program;
        if (row.sameAs != nullptr)
            EXPECT_EQ(program, written[row.sameAs]);
        else
            EXPECT_EQ(fnv1a(program), row.cncHash) << std::hex << fnv1a(program);
    }
}

#ifdef PRALVEX_CNC_EXE
// One run of the real program: arguments, streams and exit status.
TEST_F(CliTest, ProcessRun) {
    const fs::path prj = writeProject("JOB.INS");
    const fs::path errFile = root / "stderr.txt";
    const std::string cmd = std::string("'") + PRALVEX_CNC_EXE + "' --workspace '" +
                            station.string() + "' '" + prj.string() + "' 2>'" + errFile.string() +
                            "'";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(slurp(root / "JOB.CNC"), kLineDrillingFile);

    ws->rec<kLineDrilling>(2).DeltaX = 0;
    writeProject("JOB.INS");
    fs::remove(root / "JOB.CNC");
    status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(slurp(errFile), "Parameter Error\nJ-2 :\n Delta XY\n\n");
    EXPECT_FALSE(fs::exists(root / "JOB.CNC"));
}
#endif

} // namespace
} // namespace pralvex
