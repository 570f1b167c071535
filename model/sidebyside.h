#pragma once
// Work split over the machine's cores, for the long computations of a large
// object: the offsets of a drawn boundary and of its island, the clearing
// paths beside the tests of the rings, the passes of verification over its
// height field. The pieces must share nothing they change. Starting a thread
// costs a few tens of microseconds, so small jobs and single-core machines
// run everything on the calling thread.

#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace pralvex {

// Parts worth running at once: two where the machine has two cores or more
// (the long passes are bound by memory traffic, which a third core does not
// widen on the machines the station runs on), one otherwise.
inline int partsAvailable() {
    static const int parts = std::thread::hardware_concurrency() >= 2 ? 2 : 1;
    return parts;
}

// Calls f(part) for part = 0 .. parts − 1, part 0 on the calling thread and
// the others on threads of their own (on the calling thread too when no
// thread can be had), and returns when all are done. An exception from any
// part is rethrown here, the lowest part's when several throw; no part is
// still running then.
template <class F> void runParts(int parts, F&& f) {
    if (parts <= 1) {
        f(0);
        return;
    }
    std::vector<std::exception_ptr> errors(static_cast<std::size_t>(parts));
    auto run = [&f, &errors](int p) {
        try {
            f(p);
        } catch (...) {
            errors[static_cast<std::size_t>(p)] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(parts - 1));
    std::vector<int> here; // parts no thread could be had for
    for (int p = 1; p < parts; ++p) {
        try {
            threads.emplace_back(run, p);
        } catch (const std::system_error&) {
            here.push_back(p);
        }
    }
    run(0);
    for (int p : here)
        run(p);
    for (std::thread& t : threads)
        t.join();
    for (const std::exception_ptr& e : errors)
        if (e) std::rethrow_exception(e);
}

// The share [begin, end) of `n` items that part `p` of `parts` takes.
inline void partRange(int n, int p, int parts, int& begin, int& end) {
    begin = static_cast<int>(static_cast<long long>(n) * p / parts);
    end = static_cast<int>(static_cast<long long>(n) * (p + 1) / parts);
}

// Two different pieces of work: `first` on the calling thread, `second`
// beside it when `worthIt`, returning when both are done. An exception from
// either reaches the caller (the one from `first` when both throw).
template <class First, class Second>
void runSideBySide(bool worthIt, First&& first, Second&& second) {
    const int parts = worthIt ? partsAvailable() : 1;
    runParts(parts, [&](int part) {
        if (part == 0) first();
        if (part == 1 || parts == 1) second();
    });
}

} // namespace pralvex
