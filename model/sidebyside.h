#pragma once
// Two independent pieces of work at once, for the long computations of a
// large object (the offsets of a drawn boundary and of its island, the
// clearing paths beside the tests of the rings) on a machine with more than
// one core. The two must share nothing they change. Starting a thread costs
// tens of microseconds, so small jobs (`worthIt` false) and single-core
// machines run both in turn on the calling thread.

#include <future>
#include <system_error>
#include <thread>
#include <utility>

namespace pralvex {

// Runs `first` on the calling thread and `second` beside it, and returns
// when both are done. An exception from either reaches the caller (the
// one from `first` when both throw); neither is still running then.
template <class First, class Second>
void runSideBySide(bool worthIt, First&& first, Second&& second) {
    if (!worthIt || std::thread::hardware_concurrency() < 2) {
        first();
        second();
        return;
    }
    std::future<void> beside;
    try {
        beside = std::async(std::launch::async, [&second] { second(); });
    } catch (const std::system_error&) {
        // No thread to be had: the same work in turn.
        first();
        second();
        return;
    }
    try {
        first();
    } catch (...) {
        beside.wait();
        throw;
    }
    beside.get();
}

} // namespace pralvex
