// CNC export: file layout (separators, CR LF, the final M30), the error and
// warning collection of the schedule export and the single-object list.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <sstream>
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
        for (char c : it)
            out += c == '\n' ? std::string("\r\n") : std::string(1, c);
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
    ws->sched[1] = schedCode(kLineDrilling, 1); // position 2
    ws->sched[4] = schedCode(kLineDrilling, 1); // position 5, the same object again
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
    const auto dir =
        std::filesystem::temp_directory_path() /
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
// ---------------------------------------------------------------- one object after another

// One straight move of the tool, as the program text gives it.
struct Move {
    int obj = 1; // from the last ";// Obj-" line
    bool rapid = true;
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
};

// Far above any part: where the machine-Z retract puts the tool.
constexpr double kMachineTop = 1e6;

// Replays a program file: modal G00 / G01 / G02 / G03 with X, Y, Z words (an
// arc counts by its end point), G53 to the machine's top, and canned-cycle
// holes: a rapid to the hole at the current height, a feed down to the
// cycle's Z and back up (G98).
std::vector<Move> replay(const std::string& text) {
    std::vector<Move> moves;
    int obj = 1;
    bool rapidMode = true, cycle = false;
    double x = 0, y = 0, z = kMachineTop, cycleZ = 0;
    auto add = [&](bool rapid, double nx, double ny, double nz) {
        moves.push_back({obj, rapid, x, y, z, nx, ny, nz});
        x = nx, y = ny, z = nz;
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 2;
        if (line.rfind(";// Obj-", 0) == 0) {
            obj = std::stoi(line.substr(8));
            continue;
        }
        std::istringstream words(line);
        std::string w;
        bool g53 = false, motionWord = false, cycleDef = false, hasXY = false, hasZ = false;
        double nx = x, ny = y, nz = z;
        while (words >> w) {
            const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
            if (w == "G00")
                rapidMode = true, motionWord = true;
            else if (w == "G01" || w == "G02" || w == "G03")
                rapidMode = false, motionWord = true;
            else if (w == "G53")
                g53 = true;
            else if (w == "G73" || w == "G74" || w == "G82" || w == "G83" || w == "G84")
                cycleDef = true;
            else if (c == 'X')
                nx = std::stod(w.substr(1)), hasXY = true;
            else if (c == 'Y')
                ny = std::stod(w.substr(1)), hasXY = true;
            else if (c == 'Z')
                nz = std::stod(w.substr(1)), hasZ = true;
        }
        if (g53) {
            add(true, x, y, kMachineTop);
        } else if (cycleDef) {
            cycle = true;
            cycleZ = nz;
        } else if (cycle && hasXY && !motionWord) {
            const double initial = z;
            add(true, nx, ny, z);
            add(false, nx, ny, cycleZ);
            add(true, nx, ny, initial);
        } else if (hasXY || hasZ) {
            if (motionWord) cycle = false;
            add(rapidMode, nx, ny, nz);
        }
    }
    return moves;
}

// Cutting moves (feeds and cycle plunges) of one object, without its number.
std::vector<std::vector<double>> cutsOf(const std::vector<Move>& moves, int obj) {
    std::vector<std::vector<double>> out;
    for (const Move& m : moves)
        if (m.obj == obj && !m.rapid) out.push_back({m.x0, m.y0, m.z0, m.x1, m.y1, m.z1});
    return out;
}

// A rect pocket 40 x 30 (Rect Pocket n) or three holes (Line Drilling n),
// each at its own place, with a surface at startZ and a safe height 5 above.
struct Placed {
    InsKind kind;
    int objNo;
    double startZ;
};

void setUpPlaced(Workspace& ws, const Placed& o) {
    if (o.kind == kRectPocket) {
        RPRec& r = ws.rec<kRectPocket>(o.objNo);
        r.CenterX = 30.0 * o.objNo;
        r.StartZ = o.startZ;
        r.Width = 40;
        r.Length = 30;
        r.Depth = 3;
        r.mfg.ToolNumber = 1;
        r.mfg.UpZ = 5;
        r.mfg.StepDepth = 3;
        r.mfg.StepWid = 50;
    } else {
        LDrRec& r = ws.rec<kLineDrilling>(o.objNo);
        r.OriginX = -50.0 * o.objNo;
        r.OriginY = 40;
        r.StartZ = o.startZ;
        r.Depth = 5;
        r.DeltaX = 10;
        r.Count = 3;
        r.ToolNumber = 1;
        r.UpZ = 5;
        r.ZDirFeed = 120;
    }
}

TEST_F(ExportTest, NextObjectMovesOverAtTheHigherSafeHeightThenDescends) {
    const struct {
        const char* name;
        std::vector<Placed> objects;
        std::int32_t initialHeight;
    } rows[] = {
        {"drilling at 0 after a pocket at 20 (floor 17)",
         {{kRectPocket, 2, 20}, {kLineDrilling, 2, 0}},
         0},
        {"pocket at 0 after drilling at 20", {{kLineDrilling, 2, 20}, {kRectPocket, 2, 0}}, 0},
        {"each object lower than the one before",
         {{kRectPocket, 2, 30}, {kLineDrilling, 2, 15}, {kRectPocket, 4, 0}},
         0},
        {"drilling above the pocket before", {{kRectPocket, 2, 0}, {kLineDrilling, 2, 20}}, 0},
        {"same heights", {{kRectPocket, 2, 0}, {kLineDrilling, 2, 0}}, 0},
        {"Z Positive Limit: every object starts at the machine's top",
         {{kRectPocket, 2, 20}, {kLineDrilling, 2, 0}},
         1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        ws->InitialHeight = row.initialHeight;
        for (std::size_t i = 0; i < row.objects.size(); ++i) {
            setUpPlaced(*ws, row.objects[i]);
            ws->sched[i] = schedCode(row.objects[i].kind, row.objects[i].objNo);
        }
        const ScheduleExport ex = exportSchedule(*ws, *sd);
        ASSERT_TRUE(ex.mayWrite());
        ASSERT_FALSE(ex.showDialog()) << ex.dialogLines().front();
        const std::string file = cncFileText(ex.items);
        const std::vector<Move> moves = replay(file);

        std::string unjoined;
        bool anyLower = false;
        for (std::size_t i = 0; i < row.objects.size(); ++i) {
            const Placed& b = row.objects[i];
            const int obj = static_cast<int>(i) + 1;
            const Lines alone = program(b.kind, b.objNo);
            unjoined += ";// Obj-" + std::to_string(obj) + " starts from this line\r\n\r\n" +
                        crlf(alone) + "\r\n\r\n";
            // Whatever came before, the object cuts exactly what it cuts alone.
            EXPECT_EQ(cutsOf(moves, obj), cutsOf(replay(crlf(alone)), 1)) << "object " << obj;
            if (i == 0) continue;
            // Moving over: until the object's first move across, the tool
            // stays at the higher safe height of the two objects, above the
            // part it leaves.
            const double high = std::max(row.objects[i - 1].startZ, b.startZ) + 5;
            anyLower = anyLower || (b.startZ < row.objects[i - 1].startZ && row.initialHeight == 0);
            bool crossed = false;
            for (const Move& m : moves) {
                if (m.obj != obj || crossed) continue;
                EXPECT_GE(m.z1, high - 1e-9) << "object " << obj;
                if (m.x0 != m.x1 || m.y0 != m.y1) {
                    crossed = true;
                    EXPECT_TRUE(m.rapid);
                    EXPECT_GE(m.z0, high - 1e-9) << "object " << obj;
                }
            }
            EXPECT_TRUE(crossed);
        }
        // A program that does not go lower keeps its own text.
        if (!anyLower)
            EXPECT_EQ(file, unjoined + "M30\r\n");
        else
            EXPECT_NE(file, unjoined + "M30\r\n");
    }
}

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
        sd->inner(1) = lineList({{20, 10},
                                 {40, 10},
                                 {40, 30},
                                 {32, 30},
                                 {32, 22},
                                 {28, 22},
                                 {28, 30},
                                 {20, 30},
                                 {20, 10}});
    }
};

const Lines kIslandWarning = {
    "I-1 :", "\n Inner Contour:", " ToolR > Cntr Slot At:", "   (P4)", "   (P5)", "   (P6)", ""};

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
    ws->sched[5] = schedCode(kContourIsland, 1); // warnings after the error are dropped
    const ScheduleExport ex = exportSchedule(*ws, *sd);
    EXPECT_TRUE(ex.anyError);
    EXPECT_FALSE(ex.mayWrite());
    EXPECT_EQ(ex.warnings, kIslandWarning); // collected before the error, not shown
    EXPECT_EQ(ex.dialogLines(), (Lines{"L-2 :", " Delta X", ""}));
    EXPECT_TRUE(ex.items.empty());
}

// A check that writes nothing formats no program, and says exactly what
// the export says: warnings only, an error after a warning, clean.
TEST_F(ScheduleWarningTest, ValidationOnlyGivesTheExportsVerdict) {
    const std::vector<std::vector<SchedEntry>> schedules = {
        {schedCode(kContourIsland, 1), schedCode(kLineDrilling, 1)},
        {schedCode(kContourIsland, 1), schedCode(kMatrixDrilling, 2), schedCode(kRectPocket, 3)},
        {schedCode(kLineDrilling, 1), 0, schedCode(kLineDrilling, 1)},
    };
    for (const auto& sched : schedules) {
        std::fill(std::begin(ws->sched), std::end(ws->sched), 0);
        std::copy(sched.begin(), sched.end(), ws->sched);
        const ScheduleExport full = exportSchedule(*ws, *sd);
        const ScheduleExport check = exportSchedule(*ws, *sd, nullptr, false);
        EXPECT_EQ(check.anyError, full.anyError);
        EXPECT_EQ(check.errors, full.errors);
        EXPECT_EQ(check.warnings, full.warnings);
        EXPECT_TRUE(check.items.empty());
        EXPECT_EQ(full.items.empty(), full.anyError);
    }
}

// A point that is no number or lies beyond the record range refuses its
// object, whichever list holds it; it never becomes X0.000.
TEST_F(ExportTest, PointsOutOfRangeAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const PntList good = testutil::square(0, 0, 30);
    const struct {
        const char* name;
        InsKind kind;
        bool inner;
        CntrPnt bad;
        std::vector<std::string> lines; // the end of the object's message block
    } rows[] = {
        {"irregular hole NaN",
         kIrregularDrilling,
         false,
         cntrPnt(nan, 0),
         {" Point out of range #3", ""}},
        {"contour pocket infinity",
         kContourPocket,
         false,
         cntrPnt(0, -inf),
         {" Point out of range #3", ""}},
        {"contour side arc radius",
         kContourSide,
         false,
         cntrPnt(0, 5, kPntCW, 1e6),
         {" Point out of range #3", ""}},
        {"engraving beyond the range",
         kContourEngraving,
         false,
         cntrPnt(100000, 0),
         {" Point out of range #3", ""}},
        {"island inner contour",
         kContourIsland,
         true,
         cntrPnt(nan, nan),
         {" Inner Contour:", " Point out of range #3", ""}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        clearWorkspace(*ws);
        ws->toolRadii[0] = 2500;
        ws->sched[0] = schedCode(r.kind, 1);
        PntList list = good;
        list[2] = r.bad;
        (r.inner ? sd->inner(1) : sd->list(r.kind, 1)) = list;
        if (r.inner) sd->list(r.kind, 1) = testutil::square(-50, -50, 100);
        const ScheduleExport ex = exportSchedule(*ws, *sd);
        EXPECT_TRUE(ex.anyError);
        EXPECT_TRUE(ex.items.empty());
        const Lines& got = ex.errors;
        ASSERT_GE(got.size(), r.lines.size());
        EXPECT_EQ(Lines(got.end() - static_cast<long>(r.lines.size()), got.end()), r.lines);
    }
}

} // namespace
} // namespace pralvex
