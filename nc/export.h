#pragma once
// CNC export: the program of the open object alone and the program of the
// whole schedule, with the separators between objects, the error and
// warning lists that decide whether anything is written, and the file
// layout (every text item followed by a line break, CR LF).

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "model/workspace.h"
#include "nc/validate.h"

namespace pralvex {

// One object exported alone (validation in single-object mode).
struct ObjectExport {
    // The parameter error dialog's list: "%1 %2 :" (kind name, object number)
    // followed by the messages; empty when there is nothing to show.
    std::vector<std::string> dialogLines;
    // The hint line under each of dialogLines (empty for none; see
    // CheckResult::hints).
    std::vector<std::string> dialogHints;
    bool hasErrors = false;
    // The program items; empty with errors.
    std::vector<std::string> items;

    bool showDialog() const { return !dialogLines.empty(); }
    // Errors stop the export whatever the user presses; warnings let it go on
    // once accepted.
    bool mayWrite() const { return !hasErrors; }
};

// Validates (kind, objNo) on its record as it stands (the caller has stored
// and sanitised it) and collects its program. Running out of memory gives
// the error " Out of memory".
ObjectExport exportObject(InsKind kind, int objNo, const Workspace& ws, SideData& side,
                          MsgLookup tr = nullptr);

// The whole schedule.
struct ScheduleExport {
    std::vector<std::string> errors;       // per object with errors: "%c-%d :", messages, ""
    std::vector<std::string> warnings;     // the same for warnings, only while no error was met
    std::vector<std::string> errorHints;   // the hint under each line of errors, or empty
    std::vector<std::string> warningHints; // the same for warnings
    std::vector<std::string> items;        // separators and programs; "M30" last when no error
    bool anyError = false;

    bool showDialog() const { return !errors.empty() || !warnings.empty(); }
    // What the dialog shows, under "Parameter Error" when anyError.
    const std::vector<std::string>& dialogLines() const { return anyError ? errors : warnings; }
    const std::vector<std::string>& dialogHints() const {
        return anyError ? errorHints : warningHints;
    }
    bool mayWrite() const { return !anyError; }
};

// Reads the side files of every point list and text in `dir` into `side`;
// a file that cannot be read leaves its list or text as it was. Opening an
// object's page reads its side file the same way, so a caller of
// exportSchedule loads these first.
void loadStationSideData(const std::filesystem::path& dir, SideData& side);

// Validates every filled position 1..15 in order in schedule mode, after
// storing its record in the workspace as its page would (storeRecord), and
// records the object number in lastObjNo of its kind. Point lists and texts
// come from `side` as the caller has loaded them. The first object with an
// error stops all further output; later objects are still checked and their
// errors collected. Each object after the first starts from the height the
// one before left the tool at: when its own safe height is lower, it moves
// over at that height and descends at its own start, never over the part
// it leaves. Running out of memory ends the export with the error
// " Out of memory" on the object in work and nothing to write.
// With `programs` false the schedule is only validated (a check that
// writes nothing): the messages and anyError are the same, no program is
// formatted and items stays empty.
ScheduleExport exportSchedule(Workspace& ws, SideData& side, MsgLookup tr = nullptr,
                              bool programs = true);

// The bytes of a program file: every item followed by a line break, every
// line break (those inside items too) written as CR LF.
std::string cncFileText(const std::vector<std::string>& items);

// Writes the items atomically; false, with the system's reason in `ec`, when
// the file cannot be written.
bool writeCncFile(const std::filesystem::path& file, const std::vector<std::string>& items,
                  std::error_code& ec);
// The same without the reason; false also when the file text does not fit
// in memory.
bool writeCncFile(const std::filesystem::path& file, const std::vector<std::string>& items);

// The parameter error dialog as plain text: its heading ("Parameter Error"
// or "Parameter Warning") on the first line, then every line of the list
// followed by a line break.
std::string dialogText(const std::vector<std::string>& lines, bool hasErrors,
                       MsgLookup tr = nullptr);

} // namespace pralvex
