/*
 * Checks the workspace schedule of kSchedSize entries and the one-level undo kept beside it.
 * Insert, remove and move shift entries inside the fixed array and report whether anything
 * changed, and lastPositionUsed tells whether the final entry is non-zero. sideFilePaths names the
 * files an object keeps in a directory. UndoStep keeps either the schedule alone or one object
 * with its record, point lists, text and side files; restore puts that back once, and keeps the
 * step when a file cannot be written. Positions are counted from 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "model/schedule.h"
#include "model/sidefiles.h"

#include "testutil.h"

using namespace pralvex;
namespace fs = std::filesystem;

namespace {

using testutil::slurp;
using testutil::spit;
using testutil::TempDir;

using Sched = std::vector<SchedEntry>;

// A schedule written as its leading positions; the rest are empty.
Sched padded(Sched lead) {
    // resize fills the remaining positions with 0, the empty entry.
    lead.resize(kSchedSize, 0);
    return lead;
}

Sched scheduleOf(const Workspace& ws) {
    return Sched(std::begin(ws.sched), std::end(ws.sched));
}

// The workspace is cleared first, then the given entries are copied over the start of its
// schedule; the vector must not be longer than kSchedSize.
std::unique_ptr<Workspace> workspaceWith(const Sched& sched) {
    auto ws = std::make_unique<Workspace>();
    clearWorkspace(*ws);
    std::copy(sched.begin(), sched.end(), ws->sched);
    return ws;
}

// Fifteen distinct non-zero entries in ascending order; the sort check in the reversibility test
// relies on that order.
const Sched kFull = {11, 22, 33, 44, 55, 61, 72, 83, 94, 101, 112, 123, 134, 141, 254};

enum class Op { Insert, Remove, Move };

} // namespace

// Insert opens an empty position at pos and pushes the later entries one down, so it is refused
// when the last position is used or pos is 0. Remove closes the position and empties the last.
// Move lifts an entry and shifts those between: moving 2 to 5 in {11,22,33,44,55} gives
// {11,33,44,55,22}. A move onto the same position returns false.
TEST(Schedule, Rearrange) {
    const struct {
        const char* name;
        Sched before;
        Op op;
        int pos, to;
        bool done;
        Sched after;
    } kCases[] = {
        {"insert at 1 moves every entry down", padded({11, 22, 33}), Op::Insert, 1, 0, true,
         padded({0, 11, 22, 33})},
        {"insert between keeps the earlier entries", padded({11, 22, 0, 33}), Op::Insert, 2, 0,
         true, padded({11, 0, 22, 0, 33})},
        {"insert at 15 with 15 empty", padded({11, 22}), Op::Insert, 15, 0, true, padded({11, 22})},
        {"insert refused when 15 is used", kFull, Op::Insert, 3, 0, false, kFull},
        {"insert refused when only 15 is used",
         Sched{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 254}, Op::Insert, 1, 0, false,
         Sched{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 254}},
        {"insert at 0 refused", padded({11}), Op::Insert, 0, 0, false, padded({11})},
        {"remove 1 moves every entry up and empties 15", kFull, Op::Remove, 1, 0, true,
         Sched{22, 33, 44, 55, 61, 72, 83, 94, 101, 112, 123, 134, 141, 254, 0}},
        {"remove 15", kFull, Op::Remove, 15, 0, true,
         Sched{11, 22, 33, 44, 55, 61, 72, 83, 94, 101, 112, 123, 134, 141, 0}},
        {"remove an empty gap closes it", padded({11, 0, 22}), Op::Remove, 2, 0, true,
         padded({11, 22})},
        {"remove 16 refused", kFull, Op::Remove, 16, 0, false, kFull},
        {"move down past others", padded({11, 22, 33, 44, 55}), Op::Move, 2, 5, true,
         padded({11, 33, 44, 55, 22})},
        {"move up past others", padded({11, 22, 33, 44, 55}), Op::Move, 5, 2, true,
         padded({11, 55, 22, 33, 44})},
        {"move up by one swaps", padded({11, 22, 33}), Op::Move, 3, 2, true, padded({11, 33, 22})},
        {"move 1 to 15 across empty positions", padded({11, 22}), Op::Move, 1, 15, true,
         Sched{22, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11}},
        {"move onto itself is no change", padded({11, 22}), Op::Move, 2, 2, false,
         padded({11, 22})},
        {"move down from 15 refused", kFull, Op::Move, 15, 16, false, kFull},
        {"move up from 1 refused", kFull, Op::Move, 1, 0, false, kFull},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto ws = workspaceWith(c.before);
        bool done = false;
        switch (c.op) {
        case Op::Insert:
            done = insertSchedulePosition(*ws, c.pos);
            break;
        case Op::Remove:
            done = removeSchedulePosition(*ws, c.pos);
            break;
        case Op::Move:
            done = moveSchedulePosition(*ws, c.pos, c.to);
            break;
        }
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(scheduleOf(*ws), c.after);
        // After every case, refused ones included, lastPositionUsed must agree with the final
        // entry being non-zero.
        EXPECT_EQ(lastPositionUsed(*ws), c.after.back() != 0);
    }
}

// Every move is taken back by the move the other way, and keeps the same
// entries: nothing is lost or doubled whichever two positions are chosen.
TEST(Schedule, EveryMoveIsReversible) {
    // All 210 ordered pairs of distinct positions among the 15 are tried.
    for (int from = 1; from <= kSchedSize; ++from)
        for (int to = 1; to <= kSchedSize; ++to) {
            if (from == to) continue;
            auto ws = workspaceWith(kFull);
            ASSERT_TRUE(moveSchedulePosition(*ws, from, to));
            EXPECT_EQ(ws->sched[to - 1], kFull[from - 1]) << from << " -> " << to;
            Sched sorted = scheduleOf(*ws);
            std::sort(sorted.begin(), sorted.end());
            // Sorting the result and comparing it with the ascending kFull shows the move only
            // permuted the entries.
            EXPECT_EQ(sorted, kFull) << from << " -> " << to; // kFull is in ascending order
            ASSERT_TRUE(moveSchedulePosition(*ws, to, from));
            EXPECT_EQ(scheduleOf(*ws), kFull) << from << " -> " << to << " and back";
        }
}

TEST(Schedule, InsertThenRemoveRestores) {
    // The gap at position 4 and the empty last position allow an insert at every position from 1
    // to 15.
    const Sched before = padded({11, 22, 33, 0, 44});
    for (int pos = 1; pos <= kSchedSize; ++pos) {
        auto ws = workspaceWith(before);
        ASSERT_TRUE(insertSchedulePosition(*ws, pos));
        // The opened position is empty, and removing it again must bring back the schedule
        // exactly.
        EXPECT_EQ(ws->sched[pos - 1], 0);
        ASSERT_TRUE(removeSchedulePosition(*ws, pos));
        EXPECT_EQ(scheduleOf(*ws), before) << pos;
    }
}

TEST(Schedule, SideFilePaths) {
    const fs::path dir = "station";
    // A contour pocket has one file and a contour island two, an outer and an inner, each named
    // with the object number; kinds without side files and object 5 give an empty list.
    EXPECT_EQ(sideFilePaths(kContourPocket, 2, dir), (std::vector<fs::path>{dir / "CP2.CNTR"}));
    EXPECT_EQ(sideFilePaths(kContourIsland, 3, dir),
              (std::vector<fs::path>{dir / "CDOut3.CNTR", dir / "CDIn3.CNTR"}));
    EXPECT_EQ(sideFilePaths(kTextEngraving, 1, dir), (std::vector<fs::path>{dir / "SC1.STR"}));
    EXPECT_TRUE(sideFilePaths(kRectPocket, 1, dir).empty());
    EXPECT_TRUE(sideFilePaths(kContourPocket, 5, dir).empty());
}

TEST(ScheduleUndo, ScheduleAloneComesBackOnce) {
    auto ws = workspaceWith(padded({11, 22, 33}));
    UndoStep undo;
    EXPECT_FALSE(undo.available());
    // keepSchedule keeps only the schedule, so the record edit made after it survives the restore.
    undo.keepSchedule(*ws);
    ASSERT_TRUE(removeSchedulePosition(*ws, 1));
    ws->rec<kRectPocket>(2).CenterX = 7.5; // an edit of a record is not part of this step
    std::unique_ptr<SideData> side = std::make_unique<SideData>();
    std::error_code ec;
    fs::path failed;
    // After the restore the step is used up, so available is false and a second restore fails.
    ASSERT_TRUE(undo.restore(*ws, *side, ".", ec, failed)) << ec.message();
    EXPECT_EQ(scheduleOf(*ws), padded({11, 22, 33}));
    EXPECT_EQ(ws->rec<kRectPocket>(2).CenterX, 7.5);
    EXPECT_FALSE(undo.available());
    EXPECT_FALSE(undo.restore(*ws, *side, ".", ec, failed)); // one level, no second undo
}

// A copy over an object, as the window does it: record, point lists or text
// in memory, side files written. Undo must put back all of it, including a
// side file that did not exist before (it goes again).
TEST(ScheduleUndo, CopyOverAnObjectComesBack) {
    const struct {
        const char* name;
        InsKind kind;
        int objNo;
        bool filesBefore;
    } kCases[] = {
        {"contour pocket with its file", kContourPocket, 3, true},
        {"contour island without files", kContourIsland, 2, false},
        {"contour island with both files", kContourIsland, 4, true},
        {"text engraving with its file", kTextEngraving, 1, true},
        {"text engraving without file", kTextEngraving, 2, false},
        {"rect pocket has no side files", kRectPocket, 4, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // Each entry is kind × 10 + object number, so the restored first entry can be recognised.
        auto ws = workspaceWith(padded({c.kind * 10 + c.objNo}));
        auto side = std::make_unique<SideData>();
        auto* rec = static_cast<unsigned char*>(ws->record(c.kind, c.objNo));
        ASSERT_NE(rec, nullptr);
        // The record gets a byte pattern of i × 7 taken mod 256, so a restore that misses part of
        // it shows in the byte comparison.
        for (std::size_t i = 0; i < recordSize(c.kind); ++i)
            rec[i] = static_cast<unsigned char>(i * 7);
        const std::string recordBefore(reinterpret_cast<char*>(rec), recordSize(c.kind));
        const PntList oldList = testutil::square(0, 0, 10);
        const PntList oldInner = testutil::square(2, 2, 3);
        if (hasPointList(c.kind)) side->list(c.kind, c.objNo) = oldList;
        if (c.kind == kContourIsland) side->inner(c.objNo) = oldInner;
        if (c.kind == kTextEngraving) side->text(c.objNo) = "OLD";
        const std::vector<fs::path> files = sideFilePaths(c.kind, c.objNo, dir.path);
        // Side files are written before the keep only in the cases that have them, each holding
        // its own file name.
        for (const fs::path& f : files)
            if (c.filesBefore) spit(f, "before " + f.filename().string());

        UndoStep undo;
        undo.keepObject(*ws, *side, c.kind, c.objNo, dir.path);
        // restoresObject is true only for the kind and number that were kept.
        EXPECT_TRUE(undo.restoresObject(c.kind, c.objNo));
        EXPECT_FALSE(undo.restoresObject(c.kind, c.objNo == 1 ? 2 : 1));

        // Everything is overwritten as a copy would do: record bytes 0xAB, new lists and text, and
        // side files written even where none existed.
        std::memset(rec, 0xAB, recordSize(c.kind));
        if (hasPointList(c.kind)) side->list(c.kind, c.objNo) = testutil::square(5, 5, 50);
        if (c.kind == kContourIsland) side->inner(c.objNo) = testutil::square(6, 6, 1);
        if (c.kind == kTextEngraving) side->text(c.objNo) = "NEW";
        for (const fs::path& f : files)
            spit(f, "copied");
        ws->sched[0] = 0; // the schedule comes back with the step too

        std::error_code ec;
        fs::path failed;
        ASSERT_TRUE(undo.restore(*ws, *side, dir.path, ec, failed))
            << ec.message() << " " << failed;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(rec), recordSize(c.kind)), recordBefore);
        EXPECT_EQ(ws->sched[0], c.kind * 10 + c.objNo);
        if (hasPointList(c.kind)) {
            ASSERT_EQ(side->list(c.kind, c.objNo).size(), oldList.size());
            EXPECT_EQ(side->list(c.kind, c.objNo)[1].posX, oldList[1].posX);
        }
        if (c.kind == kContourIsland) {
            ASSERT_EQ(side->inner(c.objNo).size(), oldInner.size());
            EXPECT_EQ(side->inner(c.objNo)[0].posX, oldInner[0].posX);
        }
        if (c.kind == kTextEngraving) {
            EXPECT_EQ(side->text(c.objNo), "OLD");
        }
        for (const fs::path& f : files) {
            // Each file exists after the restore exactly when it existed before, so a file the
            // copy created is removed and an old one gets back its content.
            EXPECT_EQ(fs::exists(f), c.filesBefore) << f;
            if (c.filesBefore) {
                EXPECT_EQ(slurp(f), "before " + f.filename().string());
            }
        }
        EXPECT_FALSE(undo.available());
    }
}

// A side file that cannot be put back leaves memory as it is and keeps the
// step, so the operator can try again once the obstacle is gone.
TEST(ScheduleUndo, FileThatCannotBePutBackKeepsEverything) {
    TempDir dir;
    auto ws = workspaceWith(padded({53}));
    auto side = std::make_unique<SideData>();
    // testutil::square gives a list of 5 points, the size checked after the second restore.
    side->list(kContourPocket, 3) = testutil::square(0, 0, 10);
    ws->rec<kContourPocket>(3).Depth = 1.0;
    const fs::path file = dir.path / "CP3.CNTR";
    spit(file, "before");

    UndoStep undo;
    undo.keepObject(*ws, *side, kContourPocket, 3, dir.path);
    ws->rec<kContourPocket>(3).Depth = 9.0;
    side->list(kContourPocket, 3).clear();
    fs::remove(file);
    // A directory holding a file sits where the side file must be written back, so writing it
    // fails.
    fs::create_directory(file); // something in the way of the old file
    spit(file / "keep", "x");

    std::error_code ec;
    fs::path failed;
    // The failed restore reports the error and the blocked path, and leaves depth 9 and the empty
    // list in memory.
    EXPECT_FALSE(undo.restore(*ws, *side, dir.path, ec, failed));
    EXPECT_TRUE(ec);
    EXPECT_EQ(failed, file);
    EXPECT_EQ(ws->rec<kContourPocket>(3).Depth, 9.0);
    EXPECT_TRUE(side->list(kContourPocket, 3).empty());
    EXPECT_TRUE(undo.available());

    // Once the obstacle is removed, the same kept step puts back depth 1.0, the 5 points and the
    // file content.
    fs::remove_all(file);
    ASSERT_TRUE(undo.restore(*ws, *side, dir.path, ec, failed)) << ec.message();
    EXPECT_EQ(ws->rec<kContourPocket>(3).Depth, 1.0);
    EXPECT_EQ(side->list(kContourPocket, 3).size(), 5u);
    EXPECT_EQ(slurp(file), "before");
}

// A second keep replaces the first: the object is no longer restored, and the restore brings back
// the schedule as it was at the second keep (22) while the record edit stays.
TEST(ScheduleUndo, NewStepReplacesTheOld) {
    auto ws = workspaceWith(padded({11}));
    auto side = std::make_unique<SideData>();
    UndoStep undo;
    undo.keepObject(*ws, *side, kRectPocket, 2, ".");
    ws->sched[0] = 22;
    undo.keepSchedule(*ws);
    EXPECT_FALSE(undo.restoresObject(kRectPocket, 2));
    ws->rec<kRectPocket>(2).CenterX = 3.0;
    ws->sched[0] = 33;
    std::error_code ec;
    fs::path failed;
    ASSERT_TRUE(undo.restore(*ws, *side, ".", ec, failed));
    EXPECT_EQ(ws->sched[0], 22);
    EXPECT_EQ(ws->rec<kRectPocket>(2).CenterX, 3.0);
}
