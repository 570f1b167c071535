#pragma once
// Work split over the machine's cores for the passes over the height field
// that are large enough to pay for starting a thread (a few tens of
// microseconds): each part writes only its own rows or columns, so the
// result does not depend on how many parts there are.

#include <exception>
#include <thread>
#include <vector>

namespace pralvex::verify {

// Parts worth running at once: two where the machine has two cores or more
// (the passes are bound by memory traffic, which a third core does not
// widen on the machines the station runs on), one otherwise.
inline int partsAvailable() {
    static const int parts = std::thread::hardware_concurrency() >= 2 ? 2 : 1;
    return parts;
}

// Calls f(part) for part = 0 .. parts − 1, part 0 on the calling thread and
// the others on threads of their own, and returns when all are done. An
// exception from any part is rethrown here (the first part's first).
template <class F> void runParts(int parts, F&& f) {
    if (parts <= 1) {
        f(0);
        return;
    }
    std::vector<std::exception_ptr> errors(static_cast<std::size_t>(parts));
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(parts - 1));
    for (int p = 1; p < parts; ++p)
        threads.emplace_back([&f, &errors, p] {
            try {
                f(p);
            } catch (...) {
                errors[static_cast<std::size_t>(p)] = std::current_exception();
            }
        });
    try {
        f(0);
    } catch (...) {
        errors[0] = std::current_exception();
    }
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

} // namespace pralvex::verify
