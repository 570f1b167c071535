#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "model/sidebyside.h"

namespace {

using namespace pralvex;

// Split or not, both pieces of work have run and ended when the call
// returns, and their results are there to read.
TEST(SideBySide, BothRunAndAreDoneOnReturn) {
    for (bool worthIt : {false, true}) {
        long a = 0, b = 0;
        std::thread::id ta, tb;
        runSideBySide(
            worthIt,
            [&] {
                for (int i = 1; i <= 100000; ++i)
                    a += i;
                ta = std::this_thread::get_id();
            },
            [&] {
                for (int i = 1; i <= 1000; ++i)
                    b += i;
                tb = std::this_thread::get_id();
            });
        EXPECT_EQ(a, 5000050000L);
        EXPECT_EQ(b, 500500L);
        EXPECT_EQ(ta, std::this_thread::get_id());
        if (!worthIt) {
            EXPECT_EQ(tb, std::this_thread::get_id());
        } else if (std::thread::hardware_concurrency() > 1) {
            EXPECT_NE(tb, std::this_thread::get_id());
        }
    }
}

// An exception from either side reaches the caller; from the first when
// both throw; the side that did not throw has finished by then.
TEST(SideBySide, ExceptionsReachTheCaller) {
    for (bool worthIt : {false, true}) {
        std::atomic<bool> secondDone{false};
        EXPECT_THROW(runSideBySide(
                         worthIt, [] { throw std::runtime_error("first"); },
                         [&] {
                             std::this_thread::sleep_for(std::chrono::milliseconds(20));
                             secondDone = true;
                         }),
                     std::runtime_error);
        if (worthIt && std::thread::hardware_concurrency() > 1) {
            EXPECT_TRUE(secondDone.load());
        }

        bool firstDone = false;
        EXPECT_THROW(
            runSideBySide(
                worthIt, [&] { firstDone = true; }, [] { throw std::logic_error("second"); }),
            std::logic_error);
        EXPECT_TRUE(firstDone);

        try {
            runSideBySide(
                worthIt, [] { throw std::runtime_error("first"); },
                [] { throw std::logic_error("second"); });
            ADD_FAILURE() << "nothing thrown";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "first");
        }
    }
}

} // namespace
