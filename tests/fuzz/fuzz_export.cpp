// Fuzz target for the whole headless export: a project text is imported,
// every scheduled object is validated and generated as the schedule export
// does, and the program text is put together.
// Built by tools/fuzz.sh export with clang++ -fsanitize=fuzzer,address,undefined.
//
// Besides surviving any input in bounded time and memory, it checks what
// must always hold:
// - an export with errors names them and has nothing to write; one without
//   ends with M30;
// - no object's program passes the path-count limit;
// - every number of a written program is finite and within the range a
//   machine can travel.

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "model/insfile.h"
#include "model/workspace.h"
#include "nc/export.h"
#include "path/pathjob.h"

using namespace pralvex;

namespace {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// Lines of a program item (items may hold line breaks of their own).
std::size_t lineCount(const std::string& item) {
    std::size_t n = 1;
    for (char c : item)
        n += c == '\n';
    return n;
}

// Every number in the item: a sign, digits and at most one point, as the
// block writer prints them. No letter sequence may spell a non-finite value.
void checkNumbers(const std::string& item) {
    std::string lower;
    for (char c : item)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    check(lower.find("nan") == std::string::npos, "NaN in a program");
    check(lower.find("inf") == std::string::npos, "infinity in a program");
    std::size_t i = 0;
    while (i < item.size()) {
        if (!std::isdigit(static_cast<unsigned char>(item[i]))) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < item.size() &&
               (std::isdigit(static_cast<unsigned char>(item[j])) || item[j] == '.'))
            ++j;
        // 1e9 of any length unit is far beyond every machine; a number that
        // long is a coordinate nobody entered.
        check(j - i <= 16, "number out of range in a program");
        const double v = std::strtod(item.substr(i, j - i).c_str(), nullptr);
        check(std::isfinite(v) && v < 1e9, "number out of range in a program");
        i = j;
    }
}

} // namespace

// Every run allocates a few 80 kB value tables; with the default quarantine
// each one lands on fresh pages and page faults dominate the run time.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=8";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // The station: tools 1 … 10 of radius 1 … 10 length units. The unit and
    // the initial height follow the input's length, so both settings are met.
    auto ws = std::make_unique<Workspace>();
    clearWorkspace(*ws);
    ws->unitInch = static_cast<std::int32_t>(size % 2);
    ws->InitialHeight = static_cast<std::int32_t>((size / 2) % 2);
    const std::int32_t unit = ws->unitInch != 0 ? 10000 : 1000;
    for (int t = 0; t < kToolCount; ++t)
        ws->toolRadii[t] = (t + 1) * unit;

    auto side = std::make_unique<SideData>();
    const InsResult res = importInsTextToMemory(text, *ws, *side);
    if (!res.ok()) return 0;

    const ScheduleExport ex = exportSchedule(*ws, *side);
    check(ex.mayWrite() == !ex.anyError, "mayWrite disagrees with the errors");
    if (ex.anyError) {
        check(!ex.errors.empty(), "refused without a message");
        check(ex.items.empty(), "refused with a program");
        return 0;
    }
    check(!ex.items.empty() && ex.items.back() == "M30", "program does not end with M30");

    // One object's program is its path plus a few header and end lines; the
    // schedule holds at most kSchedSize of them.
    std::size_t lines = 0;
    for (const std::string& item : ex.items) {
        lines += lineCount(item);
        checkNumbers(item);
    }
    check(lines < static_cast<std::size_t>(kSchedSize) * (kPathElemLimit + 100),
          "program longer than the path-count limit allows");
    return 0;
}
