// Fuzz target for the project reader and the side-file line parser.
// Built by tools/fuzz.sh with clang++ -fsanitize=fuzzer,address,undefined.
//
// Besides surviving any input, it checks what must always hold:
// - a side-file line read and written again is stable after one pass;
// - escaping a side-file line never yields a header, and unescaping undoes it;
// - whatever a project import accepts exports to a project that imports
//   without complaint and exports to the very same text (a fixed point).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "model/insfile.h"
#include "model/sidefiles.h"
#include "model/workspace.h"

using namespace pralvex;

namespace {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

void checkSideLine(std::string_view line) {
    std::string once = cntrPntToLine(lineToCntrPnt(line));
    std::string twice = cntrPntToLine(lineToCntrPnt(once));
    check(once == twice, "side-file line not stable after one pass");
    std::string escaped = escapeSideLine(line);
    check(!isInsHeaderLine(escaped), "escaped side-file line reads as a header");
    check(unescapeSideLine(escaped) == line, "side-file line does not survive escaping");
}

} // namespace

// Every run allocates a few 80 kB value tables; with the default quarantine
// each one lands on fresh pages and page faults dominate the run time.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=8";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);

    // Side-file lines: the input cut at line ends, as the readers cut it.
    std::size_t start = 0, lines = 0;
    while (start <= text.size() && lines++ < 256) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        checkSideLine(text.substr(start, end - start));
        start = end + 1;
    }

    auto ws = std::make_unique<Workspace>();
    clearWorkspace(*ws);
    auto side = std::make_unique<SideData>();
    InsResult res = importInsTextToMemory(text, *ws, *side);
    check(res.ok() == !(res.status != InsStatus::Ok), "status and ok() disagree");
    check(res.ok() || !res.message.empty(), "failure without a reason");
    if (!res.ok()) return 0;

    const std::string first = exportInsText(*ws, *side);
    auto ws2 = std::make_unique<Workspace>();
    clearWorkspace(*ws2);
    auto side2 = std::make_unique<SideData>();
    InsResult again = importInsTextToMemory(first, *ws2, *side2);
    check(again.ok(), "exported project does not import");
    check(again.warnings.empty(), "exported project imports with warnings");
    check(exportInsText(*ws2, *side2) == first, "export of a re-import differs");
    return 0;
}
