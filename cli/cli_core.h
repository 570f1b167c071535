#pragma once
// The headless exporter: validates the schedule of a project exactly as the
// window's schedule export does and writes its program.

#include <ostream>
#include <string>
#include <vector>

namespace pralvex {

// Exit codes of pralvex-cnc.
enum CliExit : int {
    kCliWritten = 0,     // written (or, with --check, would be written)
    kCliRefused = 1,     // the schedule has errors: nothing written
    kCliFailure = 2,     // bad usage, unreadable or (without --lenient) damaged input, or an
                         // output that cannot be written
    kCliVerifyFault = 3, // --verify / --verify-program: a gouge, a rapid into material
                         // or material left beyond the tolerance
};

// Runs the tool on its arguments (without the program name). Messages go to
// `err` in the layout of the parameter error dialog; --help goes to `out`.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The usage text of --help.
std::string cliUsage();

} // namespace pralvex
