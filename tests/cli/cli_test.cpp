// The headless exporter end to end: a station directory with its state
// file, small projects written by the project exporter, the program bytes,
// the messages and the exit codes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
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
        root = fs::temp_directory_path() /
               (std::string("pralvex_cli_") + info->name() + "_" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::remove_all(root);
        station = root / "station";
        fs::create_directories(station);
        clearWorkspace(*ws);
        ws->toolRadii[1] = 2000;  // tool 2: radius 2 mm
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
        for (const auto& e : fs::directory_iterator(dir)) v.push_back(e.path().filename().string());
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
    ws->rec<kLineDrilling>(2).DeltaX = 0;  // two holes on one spot
    ws->sched[3] = schedCode(kRectPocket, 1);  // zero record: width, length, depth, ...
    const fs::path prj = writeProject("BAD.INS");
    const fs::path cnc = root / "BAD.CNC";
    EXPECT_EQ(run({"--workspace=" + station.string(), prj.string(), cnc.string()}), kCliRefused);
    const std::string msgs = err.str();
    EXPECT_EQ(msgs.rfind("Parameter Error\nJ-2 :\n Delta XY\n\nB-1 :\n Width\n Length\n Depth\n", 0),
              0u)
        << msgs;
    EXPECT_FALSE(fs::exists(cnc));

    // --check reports the same and exits alike.
    EXPECT_EQ(run({"--check", "--workspace", station.string(), prj.string()}), kCliRefused);
    EXPECT_EQ(err.str(), msgs);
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
    const fs::path prj = writeProject("NOSECTION.INS");  // empty list: no section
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
        {"no state file", {"--workspace", root.string(), prj.string()}, kCliFailure, "no state file"},
        {"missing project", {"--workspace", station.string(), (root / "NONE.INS").string()},
         kCliFailure, "NONE.INS"},
        {"output over the project", {"--workspace", station.string(), prj.string(), prj.string()},
         kCliFailure, "would replace"},
        {"output directory missing",
         {"--workspace", station.string(), prj.string(), (root / "no" / "X.CNC").string()},
         kCliFailure, "X.CNC: No such file or directory"},
        {"output is a directory", {"--workspace", station.string(), prj.string(), station.string()},
         kCliFailure, ": Is a directory"},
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

#ifdef PRALVEX_CNC_EXE
// One run of the real program: arguments, streams and exit status.
TEST_F(CliTest, ProcessRun) {
    const fs::path prj = writeProject("JOB.INS");
    const fs::path errFile = root / "stderr.txt";
    const std::string cmd = std::string("'") + PRALVEX_CNC_EXE + "' --workspace '" + station.string() +
                            "' '" + prj.string() + "' 2>'" + errFile.string() + "'";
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

}  // namespace
}  // namespace pralvex
