// pralvex-cnc --verify and --verify-program: the table, the faults on
// standard error, the exit status, and the time options.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_core.h"
#include "gui/previewcases.h"
#include "model/atomicfile.h"
#include "model/insfile.h"
#include "model/workspace.h"
#include "testutil.h"

namespace pralvex {
namespace {

namespace fs = std::filesystem;

// A station with the preview fixtures' workpiece and tools, and a project
// scheduling Face Milling 1 and Rect Pocket 1 of the preview examples.
class VerifyCli : public ::testing::Test {
  protected:
    // Saves the state file into the temporary folder before exporting, because every run passes
    // that folder as the workspace, so the tool reads the same station and records the project was
    // exported from.
    void SetUp() override {
        clearWorkspace(*ws);
        ws->toolRadii[0] = 3000;
        ws->toolRadii[1] = 1000;
        ws->mtrl.Shape = kCuboid;
        ws->mtrl.Width = 100;
        ws->mtrl.Length = 80;
        ws->mtrl.Height = 30;
        for (const auto& c : test::cases()) {
            if (c.kind != kFaceMilling && c.kind != kRectPocket) continue;
            const auto b = c.make(*side);
            // The fixture's bytes overwrite record 1 of its kind; the copy relies on the fixture
            // being no longer than that record.
            std::memcpy(ws->record(c.kind, 1), b.data(), b.size());
        }
        // The schedule's order is the table's row order, so Face Milling is row 1 and Rect Pocket
        // is row 2.
        ws->sched[0] = schedCode(kFaceMilling, 1);
        ws->sched[1] = schedCode(kRectPocket, 1);
        ASSERT_TRUE(saveStateFile(*ws, dir.path));
        project = dir.path / "JOB.INS";
        ASSERT_TRUE(exportInsFile(project, *ws, *side).ok());
    }
    // Both streams are emptied so each call's output stands alone, and the workspace option goes
    // first so it applies to every call; the exit status is passed back.
    int run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        args.insert(args.begin(), {"--workspace", dir.path.string()});
        return runCli(args, out, err);
    }

    testutil::TempDir dir;
    std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
    std::unique_ptr<SideData> side = std::make_unique<SideData>();
    fs::path project;
    std::ostringstream out, err;
};

// The seconds of "Total time h:mm:ss.s".
double totalSeconds(const std::string& table) {
    const auto at = table.find("Total time ");
    if (at == std::string::npos) return -1;
    int h = 0, m = 0;
    double s = 0;
    // Skips the eleven characters of "Total time "; text that does not parse leaves the fields at
    // zero. For example, "0:01:23.4" gives 0 + 60 + 23.4 = 83.4.
    std::sscanf(table.c_str() + at + 11, "%d:%d:%lf", &h, &m, &s);
    return h * 3600 + m * 60 + s;
}

TEST_F(VerifyCli, ExportsAndVerifiesClean) {
    EXPECT_EQ(run({"--verify", project.string()}), kCliWritten) << err.str();
    EXPECT_TRUE(fs::exists(dir.path / "JOB.CNC"));
    const std::string t = out.str();
    EXPECT_NE(t.find("1   A-1"), std::string::npos) << t;
    EXPECT_NE(t.find("2   B-1"), std::string::npos) << t;
    EXPECT_GT(totalSeconds(t), 0) << t;
    EXPECT_EQ(err.str(), "");

    // Twice the rapid rate and acceleration: a shorter estimate.
    const double base = totalSeconds(t);
    EXPECT_EQ(run({"--verify", "--rapid", "20000", "--accel", "2000", project.string()}),
              kCliWritten);
    EXPECT_LT(totalSeconds(out.str()), base);
}

TEST_F(VerifyCli, HandEditedProgramWithAGougeExitsThree) {
    // The first run writes JOB.CNC, and verifying it unedited must pass, so the later fault comes
    // from the edit alone.
    ASSERT_EQ(run({project.string()}), kCliWritten) << err.str();
    std::string text = testutil::slurp(dir.path / "JOB.CNC");
    EXPECT_EQ(run({"--verify-program", (dir.path / "JOB.CNC").string(), project.string()}),
              kCliWritten)
        << err.str();
    // The pocket's plunge 1 mm deeper, then back to its floor.
    const std::string plunge = "G01 Z-10.000 F500\r\n";
    const auto at = text.find(plunge);
    ASSERT_NE(at, std::string::npos);
    const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
    // The inserted line follows the plunge, so the plunge keeps the line number the fault must
    // name.
    text.replace(at, plunge.size(), "G01 Z-11.000 F500\r\nZ-10.000\r\n");
    const fs::path edited = dir.path / "EDITED.CNC";
    testutil::spit(edited, text);
    EXPECT_EQ(run({"--verify-program", edited.string(), project.string()}), kCliVerifyFault);
    // The 1.000 mm is the depth reached, Z-11.000, less the floor at Z-10.000.
    EXPECT_NE(err.str().find("Obj-2 B-1: gouge 1.000 mm below the floor"), std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("(line " + std::to_string(line) + ")"), std::string::npos)
        << err.str();
}

TEST_F(VerifyCli, UnreadableProgramAndBadOptions) {
    const fs::path bad = dir.path / "BAD.CNC";
    testutil::spit(bad, "G90 \r\nG00 Z5.000 \r\nG17 W3\r\nM30\r\n");
    // A word the reader does not know is a failure, not a verify fault, and the message gives the
    // file and line.
    EXPECT_EQ(run({"--verify-program", bad.string(), project.string()}), kCliFailure);
    EXPECT_NE(err.str().find("BAD.CNC:3: unknown word W"), std::string::npos) << err.str();
    // Verifying a program needs the project as well.
    EXPECT_EQ(run({"--verify-program", bad.string()}), kCliFailure);
    EXPECT_EQ(run({"--verify", "--check", project.string()}), kCliFailure);
    // A rapid rate of zero is refused.
    EXPECT_EQ(run({"--verify", "--rapid", "0", project.string()}), kCliFailure);
}

} // namespace
} // namespace pralvex
