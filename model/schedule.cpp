/*
 * Edits the fixed array of kSchedSize schedule entries in place, where 0 marks an empty position.
 * It also keeps one UndoStep holding a copy of the schedule and, for a copy over an object, that
 * object's record bytes, point lists or text, and side files. keepSchedule or keepObject must run
 * before the change they guard. restore puts the side files back before touching memory, then
 * forgets the step.
 */
#include "model/schedule.h"

#include <algorithm>
#include <cstring>

#include "model/atomicfile.h"
#include "model/sidefiles.h"

namespace pralvex {

namespace {

bool validPosition(int pos) {
    return pos >= 1 && pos <= kSchedSize;
}

SchedEntry* slot(Workspace& ws, int pos) {
    // Positions are 1-based, so position 1 is sched[0]; callers check the range with validPosition
    // first.
    return ws.sched + (pos - 1);
}

} // namespace

bool lastPositionUsed(const Workspace& ws) {
    return ws.sched[kSchedSize - 1] != 0;
}

bool insertSchedulePosition(Workspace& ws, int pos) {
    if (!validPosition(pos) || lastPositionUsed(ws)) return false;
    // Moves the entries at pos..14 to pos+1..15, overwriting position 15, which lastPositionUsed
    // has shown to be empty. For example, inserting at 3 shifts 3..14 down one place and clears 3.
    std::copy_backward(slot(ws, pos), slot(ws, kSchedSize), slot(ws, kSchedSize) + 1);
    *slot(ws, pos) = 0;
    return true;
}

bool removeSchedulePosition(Workspace& ws, int pos) {
    if (!validPosition(pos)) return false;
    // Shifts positions pos+1..15 up by one, so removing 4 moves 5..15 to 4..14; position 15 is
    // then emptied.
    std::copy(slot(ws, pos) + 1, slot(ws, kSchedSize) + 1, slot(ws, pos));
    *slot(ws, kSchedSize) = 0;
    return true;
}

bool moveSchedulePosition(Workspace& ws, int from, int to) {
    if (!validPosition(from) || !validPosition(to) || from == to) return false;
    // Moving 2 to 5 rotates 2..5 left: 3..5 become 2..4 and the old 2 lands at 5. Moving 5 to 2
    // rotates right, and the old 5 lands at 2.
    if (from < to)
        std::rotate(slot(ws, from), slot(ws, from) + 1, slot(ws, to) + 1);
    else
        std::rotate(slot(ws, to), slot(ws, from), slot(ws, from) + 1);
    return true;
}

std::vector<std::filesystem::path> sideFilePaths(InsKind kind, int objNo,
                                                 const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    const std::string base = sideFileBase(kind, objNo);
    if (base.empty()) return out;
    if (kind == kTextEngraving) {
        out.push_back(dir / (base + ".STR"));
        return out;
    }
    out.push_back(dir / (base + ".CNTR"));
    // The island kind has a second contour file, named from the base that sideFileBase gives with
    // its third argument set.
    if (kind == kContourIsland) out.push_back(dir / (sideFileBase(kind, objNo, true) + ".CNTR"));
    return out;
}

// ---------------------------------------------------------------- undo

void UndoStep::keepSchedule(const Workspace& ws) {
    // Clearing first leaves kind at 0, so a schedule-only step never restores an object kept by an
    // earlier step.
    forget();
    std::copy(std::begin(ws.sched), std::end(ws.sched), sched);
    held = true;
}

void UndoStep::keepObject(const Workspace& ws, const SideData& side, InsKind k, int n,
                          const std::filesystem::path& dir) {
    const void* rec = ws.record(k, n);
    if (!isMachiningKind(k) || !rec) {
        forget();
        return;
    }
    keepSchedule(ws);
    kind = k;
    objNo = n;
    record.assign(static_cast<const char*>(rec), recordSize(k));
    if (hasPointList(k)) list = side.list(k, n);
    if (k == kContourIsland) inner = side.inner(n);
    if (k == kTextEngraving) text = side.text(n);
    for (const std::filesystem::path& file : sideFilePaths(k, n, dir)) {
        SideFile kept;
        kept.name = file.filename().string();
        std::error_code ec;
        // A file that is missing or cannot be read is kept as not existing, and restore then
        // removes it.
        kept.existed = std::filesystem::is_regular_file(file, ec) && readFile(file, kept.bytes);
        files.push_back(std::move(kept));
    }
}

bool UndoStep::restoresObject(InsKind k, int n) const {
    // A kind of 0 excludes schedule-only steps.
    return held && kind != 0 && kind == k && objNo == n;
}

void UndoStep::forget() {
    held = false;
    kind = 0;
    objNo = 0;
    record.clear();
    list.clear();
    inner.clear();
    text.clear();
    files.clear();
}

bool UndoStep::restore(Workspace& ws, SideData& side, const std::filesystem::path& dir,
                       std::error_code& ec, std::filesystem::path& failed) {
    ec.clear();
    failed.clear();
    if (!held) return false;

    // Files first: memory changes only once every file is as it was.
    std::vector<FileWrite> writes;
    for (const SideFile& f : files)
        if (f.existed) writes.push_back({dir / f.name, f.bytes});
    if (!writes.empty() && !writeFilesAtomic(writes, ec, failed)) return false;
    for (const SideFile& f : files) {
        if (f.existed) continue;
        const std::filesystem::path file = dir / f.name;
        // Removing a file that is already gone is no error: remove returns false and leaves ec
        // clear.
        std::filesystem::remove(file, ec);
        if (ec) {
            failed = file;
            return false;
        }
    }

    std::copy(std::begin(sched), std::end(sched), ws.sched);
    if (kind != 0) {
        // record holds the recordSize(kind) bytes taken by keepObject, copied back over the live
        // record.
        if (void* rec = ws.record(kind, objNo)) std::memcpy(rec, record.data(), record.size());
        if (hasPointList(kind)) side.list(kind, objNo) = list;
        if (kind == kContourIsland) side.inner(objNo) = inner;
        if (kind == kTextEngraving) side.text(objNo) = text;
    }
    // Forgetting makes a second restore return false until a new step is kept.
    forget();
    return true;
}

} // namespace pralvex
