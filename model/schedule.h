#pragma once
// Rearranging the object schedule within its fifteen positions, and the one
// step of undo the station keeps for changes of the schedule and for a copy
// over an object. Nothing here changes the state file's layout: the
// schedule stays fifteen SchedEntry codes, and the undo step lives only in
// memory for the run.

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "model/workspace.h"

namespace pralvex {

// Positions are 1..15. Each operation returns false and leaves the schedule
// as it was when a position is out of range or the change is refused.

// Whether position 15 holds an object: an insert would push it out of the
// schedule, so it is refused.
bool lastPositionUsed(const Workspace& ws);
// An empty position at `pos`; the entries from `pos` on move one position
// down. Refused while position 15 is used.
bool insertSchedulePosition(Workspace& ws, int pos);
// Drops the entry at `pos`; the entries after it move one position up and
// position 15 becomes empty.
bool removeSchedulePosition(Workspace& ws, int pos);
// Takes the entry at `from` out and puts it in at `to`; the entries between
// close up behind it. Between neighbours this swaps the two. Moving a
// position onto itself is no change (false).
bool moveSchedulePosition(Workspace& ws, int from, int to);

// Where an object's side files are: "CP2.CNTR", "CDOut3.CNTR" and
// "CDIn3.CNTR", "SC1.STR" in `dir`. Empty for kinds without side files.
std::vector<std::filesystem::path> sideFilePaths(InsKind kind, int objNo,
                                                 const std::filesystem::path& dir);

// What one change touched, kept as it was before the change. Taking a new
// step replaces the old one: there is one level of undo and no redo.
class UndoStep {
  public:
    // Before a change of the schedule alone.
    void keepSchedule(const Workspace& ws);
    // Before a copy over (kind, objNo): the schedule, the object's record,
    // its point lists or text in memory, and its side files in `dir` (their
    // bytes, or that there was none).
    void keepObject(const Workspace& ws, const SideData& side, InsKind kind, int objNo,
                    const std::filesystem::path& dir);

    bool available() const { return held; }
    // Whether undoing would put back the record of (kind, objNo). An object
    // opened for editing after the copy must not lose its edits to an undo,
    // so the window forgets the step then.
    bool restoresObject(InsKind kind, int objNo) const;
    void forget();

    // Puts back everything the step holds and forgets it. Side files that
    // existed get their old bytes back all together or not at all; those
    // that did not exist are removed. When a file cannot be put back nothing
    // in memory changes, the step is kept, and `ec` and `failed` say why.
    bool restore(Workspace& ws, SideData& side, const std::filesystem::path& dir,
                 std::error_code& ec, std::filesystem::path& failed);

  private:
    struct SideFile {
        std::string name; // file name in the directory
        bool existed = false;
        std::string bytes;
    };

    bool held = false;
    SchedEntry sched[kSchedSize] = {};
    InsKind kind = 0; // 0: the schedule alone
    int objNo = 0;
    std::string record; // the record's bytes
    PntList list, inner;
    std::string text;
    std::vector<SideFile> files;
};

} // namespace pralvex
