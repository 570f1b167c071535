// Fixed-point numbers of programs and files: the digits are those of
// std::to_chars (correct rounding of the exact binary value), whatever way
// appendFixed takes, and a value printed as zeros has no sign.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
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

} // namespace
} // namespace pralvex

namespace pralvex {

// A count typed far too large must stay far too large so the checks refuse
// it; read as 0 it would become the default of one hole.
TEST(SaturatingInt, TypedIntegersKeepTheirSizeAndSign) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const struct {
        const char* text;
        std::int32_t want;
    } kCases[] = {
        {"12", 12},
        {"  7", 7},
        {"2147483647", kMax},
        {"2147483648", kMax},
        {"99999999999", kMax},
        {"999999999999999999999999999", kMax},
        {"-2147483648", kMin},
        {"-99999999999", kMin},
        {"-999999999999999999999999999", kMin},
        {"", 0},
        {"abc", 0},
        {"5x", 5},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(saturatingInt(c.text), c.want) << '"' << c.text << '"';
        // The lenient reading stays as it was for point types and codes.
        if (c.want != kMax && c.want != kMin) {
            EXPECT_EQ(lenientInt(c.text), c.want) << c.text;
        }
    }
}

} // namespace pralvex
