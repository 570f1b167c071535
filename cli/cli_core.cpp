/*
 * Turns the command line into a CliArgs, loads the station's state file and side data before
 * importing the project, then takes one of three paths: validate only (--check), export the
 * schedule to a CNC file (optionally verifying the formatted text afterwards), or read an existing
 * program and verify it against the project's stored records (--verify-program). Verification
 * prints a per-object table on the output stream and its faults on the error stream, and the
 * verdict decides the exit status. Every failure is reported as a "pralvex-cnc:" line on the error
 * stream and ends in one of the kCli status constants. runCli wraps the whole run so that running
 * out of memory also ends this way.
 */
#include "cli/cli_core.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <system_error>

#include "model/atomicfile.h"
#include "model/insfile.h"
#include "model/numfmt.h"
#include "model/sanitize.h"
#include "model/workspace.h"
#include "nc/export.h"
#include "verify/verify.h"

namespace pralvex {

namespace fs = std::filesystem;

// The same text goes to the output stream for --help and to the error stream after an argument
// error, so the exit status list here must match the kCli constants returned below.
std::string cliUsage() {
    return "Usage: pralvex-cnc [--workspace DIR] [--check] [--lenient] PROJECT.INS [OUT.CNC]\n"
           "       pralvex-cnc --verify [options] PROJECT.INS [OUT.CNC]\n"
           "       pralvex-cnc --verify-program [options] PROGRAM.CNC PROJECT.INS\n"
           "\n"
           "Validates the object schedule of a project and writes its CNC program, as\n"
           "the schedule export of the window does.\n"
           "\n"
           "  --workspace DIR  the station whose state file (insFile.bin) gives the tool\n"
           "                   table, the length unit and the initial height; the current\n"
           "                   directory by default. Point lists and texts the project\n"
           "                   does not carry are read from the side files there; no\n"
           "                   file in it is changed.\n"
           "  --check          validate only; write nothing.\n"
           "  --lenient        export a project whose reading reported problems (values\n"
           "                   missing or not numbers, lines or sections read over);\n"
           "                   without it such a project is refused.\n"
           "  --verify         export as usual, then simulate the program written on the\n"
           "                   workpiece and compare each object with its intended\n"
           "                   part: a table per object (time, removed volume,\n"
           "                   leftover, gouge, rapids into material) and the total time\n"
           "                   on standard output.\n"
           "  --verify-program verify an existing program (one edited by hand, say)\n"
           "                   against the project's schedule; nothing is written.\n"
           "  --rapid MM_PER_MIN  rapid traverse of the time estimate (default 10000;\n"
           "                   in/min on an inch station, default 393.7).\n"
           "  --accel MM_PER_S2   acceleration of the time estimate (default 1000;\n"
           "                   in/s^2 on an inch station, default 39.37).\n"
           "  --help           show this text.\n"
           "\n"
           "OUT.CNC defaults to PROJECT with the extension .CNC. The program is written\n"
           "only when the schedule has no errors; warnings are printed and accepted.\n"
           "Messages are printed to standard error in the layout of the parameter error\n"
           "dialog; under a message that a limit refused, an indented line says what\n"
           "would pass.\n"
           "\n"
           "Exit status: 0 written (with --check: would be written), 1 refused by\n"
           "validation, 2 bad usage, unreadable or damaged input (without --lenient)\n"
           "or output that cannot be written, 3 (--verify, --verify-program) a gouge, a\n"
           "rapid into material, material left beyond the tolerance or an object that\n"
           "does not end at its safe height.\n";
}

namespace {

// files keeps the positional arguments in the order given; rapid and accel stay empty unless their
// options are given, and then the station unit's defaults are used.
struct CliArgs {
    fs::path workspace = ".";
    bool check = false;
    bool lenient = false;
    bool help = false;
    bool verify = false;
    bool verifyProgram = false;
    std::optional<double> rapid, accel;
    std::vector<std::string> files;
};

// Consumes an option together with its value and moves i onto the value, so the caller's loop then
// steps past it. The test !(d > 0) rejects zero and negative numbers, and NaN too if one were
// parsed. For example "--rapid 0" or a trailing "--rapid" fails, and v is left unchanged.
bool rateArg(const std::vector<std::string>& args, std::size_t& i, std::optional<double>& v,
             std::string& why) {
    const std::string name = args[i];
    double d = 0;
    if (i + 1 >= args.size() || !parseReal(args[i + 1], d) || !(d > 0)) {
        why = name + " needs a positive number";
        return false;
    }
    v = d;
    ++i;
    return true;
}

// False (with the reason in `why`) for arguments the tool cannot run on.
bool parseArgs(const std::vector<std::string>& args, CliArgs& a, std::string& why) {
    // Once "--" has been seen, every later argument is a file, even one starting with '-'. An
    // empty argument or a lone "-" is always taken as a file.
    bool optionsDone = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& s = args[i];
        if (optionsDone || s.empty() || s[0] != '-' || s == "-") {
            a.files.push_back(s);
        } else if (s == "--") {
            optionsDone = true;
        } else if (s == "--help" || s == "-h") {
            a.help = true;
        } else if (s == "--check") {
            a.check = true;
        } else if (s == "--lenient") {
            a.lenient = true;
        } else if (s == "--verify") {
            a.verify = true;
        } else if (s == "--verify-program") {
            a.verifyProgram = true;
        } else if (s == "--rapid") {
            if (!rateArg(args, i, a.rapid, why)) return false;
        } else if (s == "--accel") {
            if (!rateArg(args, i, a.accel, why)) return false;
        } else if (s == "--workspace") {
            if (i + 1 >= args.size()) {
                why = "--workspace needs a directory";
                return false;
            }
            a.workspace = args[++i];
        } else if (s.rfind("--workspace=", 0) == 0) {
            a.workspace = s.substr(12);
        } else {
            why = "unknown option " + s;
            return false;
        }
    }
    // Help skips the file count checks, so "--help" works without a project, but an unknown option
    // met earlier in the loop has already failed.
    if (a.help) return true;
    if (a.files.empty()) {
        why = "no project file given";
        return false;
    }
    // Without --verify-program a second file is the output path; with it, the two files are the
    // program and the project.
    if (a.files.size() > 2) {
        why = "too many arguments";
        return false;
    }
    if (a.verify && a.verifyProgram) {
        why = "--verify and --verify-program exclude each other";
        return false;
    }
    if ((a.verify || a.verifyProgram) && a.check) {
        why = "--check writes and verifies nothing";
        return false;
    }
    if (a.verifyProgram && a.files.size() != 2) {
        why = "--verify-program needs PROGRAM.CNC and PROJECT.INS";
        return false;
    }
    return true;
}

// When formatFixed produces nothing for the value, the table shows "-" so that the columns keep a
// visible entry.
std::string fixed(double v, int decimals) {
    std::string s = formatFixed(v, decimals);
    return s.empty() ? "-" : s;
}

// Longer strings are never cut, so an oversized value pushes the following columns to the right.
std::string padLeft(std::string s, std::size_t w) {
    if (s.size() < w) s.insert(0, w - s.size(), ' ');
    return s;
}

std::string padRight(std::string s, std::size_t w) {
    if (s.size() < w) s.append(w - s.size(), ' ');
    return s;
}

// h:mm:ss.s
std::string clock(double seconds) {
    // Rounds to tenths before splitting, so a carry moves into the minutes rather than showing 60
    // seconds. For example, 3725.4 s gives 37254 tenths: h = 1, m = 62 % 60 = 2, s10 = 54, printed
    // as "1:02:05.4". Negative or non-finite times print "-".
    if (!std::isfinite(seconds) || seconds < 0) return "-";
    const long long tenths = std::llround(seconds * 10);
    const long long h = tenths / 36000, m = tenths / 600 % 60, s10 = tenths % 600;
    std::string out;
    appendInt(out, h);
    out += ':';
    if (m < 10) out += '0';
    appendInt(out, m);
    out += ':';
    if (s10 < 100) out += '0';
    appendInt(out, s10 / 10);
    out += '.';
    appendInt(out, s10 % 10);
    return out;
}

// The per-object table on `out`, the faults on `err`; the exit status.
int printVerifyReport(const verify::ScheduleReport& rep, const Workspace& ws,
                      const verify::VerifyTolerances& tol, std::ostream& out, std::ostream& err) {
    const bool inch = ws.isInch();
    // Lengths use dec decimals, areas dec-1 and volumes dec-2: 3, 2 and 1 in millimetres, or 4, 3
    // and 2 in inches. The header widths match the row widths below.
    const int dec = inch ? 4 : 3;
    const std::string u = inch ? "in" : "mm";
    out << padRight("Pos", 4) << padRight("Object", 8) << padLeft("Time", 11)
        << padLeft("Removed " + u + "3", 16) << padLeft("Leftover " + u + "2", 16)
        << padLeft("Gouge " + u, 12) << padLeft("Rapids in", 11) << "  End\n";
    for (const verify::ObjectReport& o : rep.objects) {
        // An object whose position is 0 or less has no schedule slot to show and prints "-".
        out << padRight(o.position > 0 ? std::to_string(o.position) : "-", 4)
            << padRight(objectCode(o.kind, o.objNo), 8) << padLeft(clock(o.cycleTime), 11)
            << padLeft(fixed(o.removedVolume, dec - 2), 16)
            << padLeft(fixed(o.leftover.area, dec - 1), 16)
            << padLeft(fixed(o.gouge.depth, dec), 12)
            << padLeft(std::to_string(o.rapidsIntoMaterial.size()), 11) << "  "
            << (o.endsAtSafeHeight ? "safe" : "low") << "\n";
    }
    out << "Total time " << clock(rep.totalTime) << "\n";

    const std::string unit = " " + u;
    // Second pass, after the whole table: each fault line is prefixed with the object's position
    // (when positive) and its code, so it can be traced to a row.
    for (const verify::ObjectReport& o : rep.objects) {
        std::string head = "pralvex-cnc: ";
        if (o.position > 0) head += "Obj-" + std::to_string(o.position) + " ";
        head += objectCode(o.kind, o.objNo) + ": ";
        if (o.hasGouge()) {
            err << head << "gouge " << fixed(o.gouge.depth, dec) << unit
                << (o.gouge.belowFloor ? " below the floor" : " into material outside the region");
            // The distance beyond the edge is given only for gouges into material outside the
            // region, and only when it is positive.
            if (!o.gouge.belowFloor && o.gouge.beyond > 0)
                err << ", " << fixed(o.gouge.beyond, dec) << unit << " beyond its edge";
            err << " at X" << fixed(o.gouge.worst.x, dec) << " Y" << fixed(o.gouge.worst.y, dec);
            if (o.gouge.worst.line > 0) err << " (line " << o.gouge.worst.line << ")";
            err << "\n";
        }
        for (const verify::RapidHit& h : o.rapidsIntoMaterial)
            err << head << "rapid move " << fixed(h.depth, dec) << unit << " into material at X"
                << fixed(h.x, dec) << " Y" << fixed(h.y, dec) << " Z" << fixed(h.z, dec)
                << " (line " << h.line << ")\n";
        // Any leftover area is reported. The prefix "within tolerance: " marks one that
        // leftoverBeyond does not count as a fault.
        if (o.leftover.area > 0)
            err << head << (o.leftoverBeyond(tol) ? "" : "within tolerance: ") << "material left, "
                << fixed(o.leftover.area, dec - 1) << unit << "2 up to "
                << fixed(o.leftover.height, dec) << unit << " above the floor, highest at X"
                << fixed(o.leftover.worst.x, dec) << " Y" << fixed(o.leftover.worst.y, dec) << "\n";
        if (!o.endsAtSafeHeight)
            err << head << "ends at Z" << fixed(o.endZ, dec) << ", below its safe height Z"
                << fixed(o.safeZ, dec) << "\n";
    }
    if (!rep.error.empty()) err << "pralvex-cnc: " << rep.error << "\n";
    // The status depends only on rep.faulty(tol), not on how many lines were printed above.
    return rep.faulty(tol) ? kCliVerifyFault : kCliWritten;
}

// Reads `text` as a program and verifies it against the schedule of `ws`.
int verifyText(const std::string& text, const std::string& name, const Workspace& ws,
               const SideData& side, const CliArgs& a, std::ostream& out, std::ostream& err) {
    const bool inch = ws.isInch();
    verify::ReadOptions ro;
    ro.inch = inch;
    // The machine Z passed to the reader depends on the station unit, just as the tolerances and
    // rates below do.
    ro.machineZ = inch ? 4.0 : 100.0;
    const verify::ReadResult rr = verify::readProgram(text, ro);
    if (!rr.ok()) {
        // Read errors use the layout name:line: message: offending text, and the run stops with
        // the failure status without verifying.
        err << "pralvex-cnc: " << name << ":" << rr.error->line << ": " << rr.error->message << ": "
            << rr.error->text << "\n";
        return kCliFailure;
    }
    verify::MachineRates rates = verify::MachineRates::defaults(inch);
    // Rates given on the command line replace only their own default; the other one keeps the
    // unit's value.
    if (a.rapid) rates.rapid = *a.rapid;
    if (a.accel) rates.accel = *a.accel;
    const verify::VerifyTolerances tol = verify::VerifyTolerances::forUnit(inch);
    // A program of one object carries no separator: it is the schedule's
    // only object.
    std::optional<verify::ObjectRef> single;
    // Counts the schedule entries that name an object. single keeps the last such entry but is
    // cleared unless there was exactly one, so with two objects verifyProgram receives no
    // reference.
    int filled = 0;
    for (SchedEntry e : ws.sched)
        if (schedNamesObject(e)) {
            ++filled;
            single = verify::ObjectRef{schedKind(e), schedObjNo(e)};
        }
    if (filled != 1) single.reset();
    const verify::ScheduleReport rep =
        verify::verifyProgram(rr.program, ws, side, tol, rates, single);
    return printVerifyReport(rep, ws, tol, out, err);
}

// When both paths exist, equivalence also catches links and different spellings of one file.
// Otherwise the weakly canonical forms are compared, which still catches an output path that is
// not yet written but resolves to the project. Any filesystem error counts as "not the same".
bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
    const fs::path ca = fs::weakly_canonical(a, ec);
    if (ec) return false;
    const fs::path cb = fs::weakly_canonical(b, ec);
    if (ec) return false;
    return ca == cb;
}

} // namespace

namespace {

// The station and project of a run: false (with the message written) when
// they cannot be read.
bool loadJob(const CliArgs& a, const fs::path& project, Workspace& ws, SideData& side,
             std::ostream& err) {
    // Applies the same steps and order as the export path in runCliUnguarded: state file, then
    // station side data, then the project import, with the same refusal of warnings unless
    // --lenient is given.
    std::error_code ec;
    const fs::path stateFile = a.workspace / kStateFileName;
    if (!fs::is_regular_file(stateFile, ec)) {
        err << "pralvex-cnc: no state file " << stateFile.string()
            << " (the tool table comes from it)\n";
        return false;
    }
    // The state file and station side data are loaded first, so that whatever the project carries
    // overrides them.
    loadStateFile(ws, a.workspace);
    loadStationSideData(a.workspace, side);
    const InsResult imp = importInsFileToMemory(project, ws, side);
    if (!imp.ok()) {
        err << "pralvex-cnc: " << project.string() << ": " << imp.message << "\n";
        return false;
    }
    for (const std::string& w : imp.warnings)
        err << "pralvex-cnc: " << project.string() << ": " << w << "\n";
    if (!imp.warnings.empty() && !a.lenient) {
        err << "pralvex-cnc: " << project.string()
            << ": not used because the project did not read cleanly (--lenient uses it anyway)\n";
        return false;
    }
    return true;
}

int runVerifyProgram(const CliArgs& a, std::ostream& out, std::ostream& err) {
    const fs::path program = a.files[0], project = a.files[1];
    auto ws = std::make_unique<Workspace>();
    auto side = std::make_unique<SideData>();
    if (!loadJob(a, project, *ws, *side, err)) return kCliFailure;
    // Records as an export would use them: stored and sanitised.
    for (SchedEntry e : ws->sched)
        if (schedNamesObject(e)) storeRecord(*ws, schedKind(e), schedObjNo(e));
    std::string text;
    std::error_code ec;
    // On failure readFile sets ec, and its message is printed with the path.
    if (!readFile(program, text, ec)) {
        err << "pralvex-cnc: cannot read " << program.string() << ": " << ec.message() << "\n";
        return kCliFailure;
    }
    return verifyText(text, program.string(), *ws, *side, a, out, err);
}

int runCliUnguarded(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CliArgs a;
    std::string why;
    if (!parseArgs(args, a, why)) {
        err << "pralvex-cnc: " << why << "\n" << cliUsage();
        return kCliFailure;
    }
    if (a.help) {
        out << cliUsage();
        return kCliWritten;
    }
    // --verify-program returns here, before any output path is derived, because files[0] is then
    // the program, not the project.
    if (a.verifyProgram) return runVerifyProgram(a, out, err);
    const fs::path project = a.files[0];
    fs::path output;
    if (a.files.size() > 1) {
        output = a.files[1];
    } else {
        output = project;
        // replace_extension swaps any existing extension, so "job.ins" becomes "job.CNC", and a
        // name without an extension gets ".CNC" appended.
        output.replace_extension(".CNC");
    }
    // Skipped under --check because nothing is written; otherwise it refuses before any file is
    // loaded.
    if (!a.check && sameFile(project, output)) {
        err << "pralvex-cnc: the output " << output.string() << " would replace the project file\n";
        return kCliFailure;
    }

    std::error_code ec;
    const fs::path stateFile = a.workspace / kStateFileName;
    // A missing state file is a failure (status 2), checked before the project is even opened.
    if (!fs::is_regular_file(stateFile, ec)) {
        err << "pralvex-cnc: no state file " << stateFile.string()
            << " (the tool table comes from it)\n";
        return kCliFailure;
    }
    Workspace ws;
    loadStateFile(ws, a.workspace);

    // The station's side files first: a project that carries no section for
    // a scheduled list leaves the station's own list in use, as the window
    // would after an import.
    SideData side;
    loadStationSideData(a.workspace, side);
    const InsResult imp = importInsFileToMemory(project, ws, side);
    if (!imp.ok()) {
        err << "pralvex-cnc: " << project.string() << ": " << imp.message << "\n";
        return kCliFailure;
    }
    for (const std::string& w : imp.warnings)
        err << "pralvex-cnc: " << project.string() << ": " << w << "\n";
    // A project that did not read cleanly (cut off, a number cut inside)
    // would still validate and export; its program would be of another job.
    if (!imp.warnings.empty() && !a.lenient) {
        err << "pralvex-cnc: " << project.string()
            << ": not exported because the project did not read cleanly"
               " (--lenient exports it anyway)\n";
        return kCliFailure;
    }

    // A check formats no program: it validates exactly as the export does.
    const ScheduleExport ex = exportSchedule(ws, side, nullptr, !a.check);
    // The dialog text goes to the error stream even when the export proceeds, so warnings are
    // printed before the program is written.
    if (ex.showDialog())
        err << dialogText(withHints(ex.dialogLines(), ex.dialogHints()), ex.anyError);
    // Tested before the --check return, so a check of a refused schedule also ends with
    // kCliRefused.
    if (!ex.mayWrite()) return kCliRefused;
    if (a.check) return kCliWritten;
    if (!writeCncFile(output, ex.items, ec)) {
        err << "pralvex-cnc: cannot write " << output.string() << ": " << ec.message() << "\n";
        return kCliFailure;
    }
    // Verifies the text formatted from the same items that were written, not the file read back
    // from disk.
    if (a.verify) return verifyText(cncFileText(ex.items), output.string(), ws, side, a, out, err);
    return kCliWritten;
}

} // namespace

// Only std::bad_alloc is turned into a status here; any other exception passes out of runCli to
// the caller.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The export reports its own shortage as a parameter error; this catches
    // the rest (reading the project, the file text) so the tool ends with a
    // message and its failure status, never an abort.
    try {
        return runCliUnguarded(args, out, err);
    } catch (const std::bad_alloc&) {
        err << "pralvex-cnc: out of memory\n";
        return kCliFailure;
    }
}

} // namespace pralvex
