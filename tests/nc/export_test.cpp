// CNC export: file layout (separators, CR LF, the final M30), the error and
// warning collection of the schedule export and the single-object list.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "model/atomicfile.h"
#include "model/sanitize.h"
#include "nc/export.h"
#include "nc/program.h"
#include "testutil.h"

namespace pralvex {
namespace {

using Lines = std::vector<std::string>;
using testutil::lineList;

std::string crlf(const Lines& items) {
    std::string out;
    for (const auto& it : items) {
        for (char c : it) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        out += "\r\n";
    }
    return out;
}

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        clearWorkspace(*ws);
        ws->toolRadii[0] = 2500;
        // Line Drilling 1: three holes 10 apart.
        LDrRec& ld = ws->rec<kLineDrilling>(1);
        ld.Depth = 5;
        ld.DeltaX = 10;
        ld.Count = 3;
        ld.ToolNumber = 1;
        ld.UpZ = 2;
        ld.ZDirFeed = 120;
        ld.SpindleRPM = 1500;
        // Matrix Drilling 2: two holes on one spot (an error).
        MDrRec& md = ws->rec<kMatrixDrilling>(2);
        md.Depth = 5;
        md.CountX = 2;
        md.ToolNumber = 1;
        md.UpZ = 2;
        // Rect Pocket 3: width 0 (an error).
        RPRec& rp = ws->rec<kRectPocket>(3);
        rp.Length = 20;
        rp.Depth = 2;
        rp.mfg.ToolNumber = 1;
        rp.mfg.UpZ = 2;
    }
    // The object's schedule program as the generators give it.
    Lines program(InsKind kind, int objNo) {
        Workspace copy = *ws;
        sanitizeRecord(copy, kind, objNo);
        return buildObjectProgram(kind, objNo, copy, *sd, true);
    }
    std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
    std::unique_ptr<SideData> sd = std::make_unique<SideData>();
};

TEST_F(ExportTest, EmptyScheduleIsOneLine) {
    const ScheduleExport ex = exportSchedule(*ws, *sd);
    EXPECT_FALSE(ex.showDialog());
    EXPECT_TRUE(ex.mayWrite());
    EXPECT_EQ(ex.items, Lines{"M30"});
    EXPECT_EQ(cncFileText(ex.items), "M30\r\n");
}

TEST_F(ExportTest, SeparatorsCarryThePositionAndRepeatDuplicates) {
    ws->sched[1] = schedCode(kLineDrilling, 1);  // position 2
    ws->sched[4] = schedCode(kLineDrilling, 1);  // position 5, the same object again
    const ScheduleExport ex = exportSchedule(*ws, *sd);
    ASSERT_TRUE(ex.mayWrite());
    EXPECT_FALSE(ex.showDialog());

    const Lines prog = program(kLineDrilling, 1);
    ASSERT_GE(prog.size(), 3u);
    EXPECT_EQ(prog.back(), "M05");
    const std::string one = crlf(prog);
    const std::string want = ";// Obj-2 starts from this line\r\n\r\n" + one + "\r\n\r\n" +
                             ";// Obj-5 starts from this line\r\n\r\n" + one + "\r\n\r\n" +
                             "M30\r\n";
    EXPECT_EQ(cncFileText(ex.items), want);
    EXPECT_EQ(ws->lastObjNo[kLineDrilling - 1], 1);
}

TEST_F(ExportTest, FirstErrorStopsOutputButLaterErrorsAreCollected) {
    ws->sched[0] = schedCode(kLineDrilling, 1);
    ws->sched[2] = schedCode(kMatrixDrilling, 2);
    ws->sched[3] = schedCode(kLineDrilling, 1);
    ws->sched[6] = schedCode(kRectPocket, 3);
    const ScheduleExport ex = exportSchedule(*ws, *sd);
    EXPECT_TRUE(ex.anyError);
    EXPECT_FALSE(ex.mayWrite());
    EXPECT_TRUE(ex.showDialog());
    EXPECT_TRUE(ex.items.empty());
    EXPECT_TRUE(ex.warnings.empty());
    EXPECT_EQ(ex.dialogLines(),
              (Lines{"L-2 :", " Delta X", "", "B-3 :", " Width", " Tool > Width", ""}));
    EXPECT_EQ(dialogText(ex.dialogLines(), ex.anyError),
              "Parameter Error\nL-2 :\n Delta X\n\nB-3 :\n Width\n Tool > Width\n\n");
    // Every scheduled object was opened: sanitised and remembered.
    EXPECT_EQ(ws->lastObjNo[kRectPocket - 1], 3);
    EXPECT_EQ(ws->rec<kRectPocket>(3).mfg.SpindleRPM, 500);
}

TEST_F(ExportTest, SingleObjectDialogNamesTheKind) {
    sanitizeRecord(*ws, kRectPocket, 3);
    const ObjectExport bad = exportObject(kRectPocket, 3, *ws, *sd);
    EXPECT_TRUE(bad.hasErrors);
    EXPECT_FALSE(bad.mayWrite());
    EXPECT_EQ(bad.dialogLines, (Lines{"Rect Pocket 3 :", " Width", " Tool > Width"}));
    EXPECT_TRUE(bad.items.empty());

    sanitizeRecord(*ws, kLineDrilling, 1);
    const ObjectExport good = exportObject(kLineDrilling, 1, *ws, *sd);
    EXPECT_FALSE(good.showDialog());
    EXPECT_TRUE(good.mayWrite());
    ASSERT_FALSE(good.items.empty());
    EXPECT_EQ(good.items.back(), "\nM05 \nM30");
    EXPECT_EQ(crlf(good.items), cncFileText(good.items));
}

// A lookup that runs out of memory as the checks put the first message of
// Rect Pocket 3 together: the export ends as on a parameter error on that
// object, with nothing to write, instead of aborting the station.
std::string lookupOutOfMemory(const char* source) {
    if (std::string_view(source) == " Width") throw std::bad_alloc();
    return source;
}

TEST_F(ExportTest, OutOfMemoryIsAnErrorNotAnAbort) {
    ws->sched[0] = schedCode(kLineDrilling, 1);
    ws->sched[6] = schedCode(kRectPocket, 3);
    ws->sched[8] = schedCode(kLineDrilling, 1);
    const ScheduleExport ex = exportSchedule(*ws, *sd, lookupOutOfMemory);
    EXPECT_FALSE(ex.mayWrite());
    EXPECT_TRUE(ex.items.empty());
    EXPECT_EQ(ex.dialogLines(), (Lines{"B-3 :", " Out of memory", ""}));

    const ObjectExport one = exportObject(kRectPocket, 3, *ws, *sd, lookupOutOfMemory);
    EXPECT_FALSE(one.mayWrite());
    EXPECT_TRUE(one.items.empty());
    EXPECT_EQ(one.dialogLines, (Lines{"Rect Pocket 3 :", " Out of memory"}));
}

TEST_F(ExportTest, WrittenFileHasCrLfOnly) {
    ws->sched[0] = schedCode(kLineDrilling, 1);
    const ScheduleExport ex = exportSchedule(*ws, *sd);
    const auto dir = std::filesystem::temp_directory_path() /
                     ("pralvex_export_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                      "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(dir);
    const auto file = dir / "OUT.CNC";
    ASSERT_TRUE(writeCncFile(file, ex.items));
    std::string bytes;
    ASSERT_TRUE(readFile(file, bytes));
    EXPECT_EQ(bytes, cncFileText(ex.items));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at " << i;
        }
    }
    EXPECT_FALSE(writeCncFile(dir / "missing" / "OUT.CNC", ex.items));
    std::filesystem::remove_all(dir);
}

TEST(DialogText, WarningHeadingAndOneLine) {
    EXPECT_EQ(dialogText({" Width"}, false), "Parameter Warning\n Width\n");
    EXPECT_EQ(dialogText({}, true), "Parameter Error\n");
}

// Contour Island 1: an island with a notch narrower than the tool, which
// validates with a slot warning.
class ScheduleWarningTest : public ExportTest {
protected:
    void SetUp() override {
        ExportTest::SetUp();
        ws->toolRadii[1] = 3000;
        CDRec& cd = ws->rec<kContourIsland>(1);
        cd.Depth = 2;
        cd.mfg.ToolNumber = 2;
        cd.mfg.UpZ = 2;
        cd.mfg.StepWid = 50;
        sd->list(kContourIsland, 1) = lineList({{0, 0}, {60, 0}, {60, 40}, {0, 40}, {0, 0}});
        sd->inner(1) = lineList({{20, 10}, {40, 10}, {40, 30}, {32, 30}, {32, 22}, {28, 22},
                                 {28, 30}, {20, 30}, {20, 10}});
    }
};

const Lines kIslandWarning = {"I-1 :", "\n Inner Contour:", " ToolR > Cntr Slot At:",
                              "   (P4)", "   (P5)", "   (P6)", ""};

TEST_F(ScheduleWarningTest, WarningsOnlyAreShownAndWritten) {
    ws->sched[0] = schedCode(kContourIsland, 1);
    ws->sched[1] = schedCode(kLineDrilling, 1);
    const ScheduleExport ex = exportSchedule(*ws, *sd);
    EXPECT_FALSE(ex.anyError);
    EXPECT_TRUE(ex.showDialog());
    EXPECT_TRUE(ex.mayWrite());
    EXPECT_EQ(ex.dialogLines(), kIslandWarning);
    EXPECT_TRUE(dialogText(ex.dialogLines(), false).starts_with("Parameter Warning\nI-1 :\n\n"));
    ASSERT_FALSE(ex.items.empty());
    EXPECT_EQ(ex.items.front(), ";// Obj-1 starts from this line\n");
    const std::string text = cncFileText(ex.items);
    EXPECT_NE(text.find(";// Obj-2 starts from this line"), std::string::npos);
    EXPECT_TRUE(text.ends_with("M05\r\n\r\n\r\nM30\r\n"));
}

TEST_F(ScheduleWarningTest, WarningBeforeAnErrorShowsOnlyTheError) {
    ws->sched[0] = schedCode(kContourIsland, 1);
    ws->sched[2] = schedCode(kMatrixDrilling, 2);
    ws->sched[5] = schedCode(kContourIsland, 1);  // warnings after the error are dropped
    const ScheduleExport ex = exportSchedule(*ws, *sd);
    EXPECT_TRUE(ex.anyError);
    EXPECT_FALSE(ex.mayWrite());
    EXPECT_EQ(ex.warnings, kIslandWarning);  // collected before the error, not shown
    EXPECT_EQ(ex.dialogLines(), (Lines{"L-2 :", " Delta X", ""}));
    EXPECT_TRUE(ex.items.empty());
}

}  // namespace
}  // namespace pralvex
