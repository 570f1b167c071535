// Fixed-point numbers of programs and files: the digits are those of
// std::to_chars (correct rounding of the exact binary value), whatever way
// appendFixed takes, and a value printed as zeros has no sign.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

#include "model/numfmt.h"

namespace pralvex {
namespace {

std::string reference(double v, int decimals) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    std::string s(buf, r.ptr);
    if (s[0] == '-' && s.find_first_of("123456789") == std::string::npos) s.erase(0, 1);
    return s;
}

// Values at, just below and just above a half of the last decimal (where
// a rounding taken in double could go the other way), whole steps, signs,
// and values too large for any shortcut.
TEST(FixedNumbers, DigitsOfCorrectRounding) {
    std::mt19937_64 gen(7);
    std::uniform_int_distribution<long long> steps(-200000000, 200000000);
    std::uniform_real_distribution<double> anywhere(-1e5, 1e5);
    for (int decimals = 0; decimals <= 7; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        for (int i = 0; i < 20000; ++i) {
            const double half = (static_cast<double>(steps(gen)) + 0.5) / scale;
            const double whole = static_cast<double>(steps(gen)) / scale;
            for (double v : {half, std::nextafter(half, -1e300), std::nextafter(half, 1e300), whole,
                             std::nextafter(whole, 0.0), anywhere(gen)}) {
                std::string got;
                ASSERT_TRUE(appendFixed(got, v, decimals));
                ASSERT_EQ(got, reference(v, decimals)) << v << " with " << decimals;
            }
        }
    }
    for (double v : {0.0, -0.0, 0.0005, -0.0005, -0.00049, 0.0625, -0.0625, 2.5, 99999.9995,
                     -99999.9995, 2147483.6475, 2147483.6485, 1e12 + 0.5, -1e300, 5e-324}) {
        for (int decimals : {0, 3, 4}) {
            std::string got = "X";
            ASSERT_TRUE(appendFixed(got, v, decimals));
            EXPECT_EQ(got, "X" + reference(v, decimals)) << v << " with " << decimals;
        }
    }
}

}  // namespace
}  // namespace pralvex
