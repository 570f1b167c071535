#include "cli/cli_core.h"

#include <filesystem>
#include <new>
#include <system_error>

#include "model/insfile.h"
#include "model/workspace.h"
#include "nc/export.h"

namespace pralvex {

namespace fs = std::filesystem;

std::string cliUsage() {
    return "Usage: pralvex-cnc [--workspace DIR] [--check] [--lenient] PROJECT.INS [OUT.CNC]\n"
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
           "or output that cannot be written.\n";
}

namespace {

struct CliArgs {
    fs::path workspace = ".";
    bool check = false;
    bool lenient = false;
    bool help = false;
    std::vector<std::string> files;
};

// False (with the reason in `why`) for arguments the tool cannot run on.
bool parseArgs(const std::vector<std::string>& args, CliArgs& a, std::string& why) {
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
    if (a.help) return true;
    if (a.files.empty()) {
        why = "no project file given";
        return false;
    }
    if (a.files.size() > 2) {
        why = "too many arguments";
        return false;
    }
    return true;
}

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
    const fs::path ca = fs::weakly_canonical(a, ec);
    if (ec) return false;
    const fs::path cb = fs::weakly_canonical(b, ec);
    if (ec) return false;
    return ca == cb;
}

}  // namespace

namespace {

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
    const fs::path project = a.files[0];
    fs::path output;
    if (a.files.size() > 1) {
        output = a.files[1];
    } else {
        output = project;
        output.replace_extension(".CNC");
    }
    if (!a.check && sameFile(project, output)) {
        err << "pralvex-cnc: the output " << output.string()
            << " would replace the project file\n";
        return kCliFailure;
    }

    std::error_code ec;
    const fs::path stateFile = a.workspace / kStateFileName;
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
    if (ex.showDialog()) err << dialogText(withHints(ex.dialogLines(), ex.dialogHints()), ex.anyError);
    if (!ex.mayWrite()) return kCliRefused;
    if (a.check) return kCliWritten;
    if (!writeCncFile(output, ex.items, ec)) {
        err << "pralvex-cnc: cannot write " << output.string() << ": " << ec.message() << "\n";
        return kCliFailure;
    }
    return kCliWritten;
}

}  // namespace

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

}  // namespace pralvex
