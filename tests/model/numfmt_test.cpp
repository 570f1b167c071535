#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "model/numfmt.h"

using namespace pralvex;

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
        if (c.want != kMax && c.want != kMin) EXPECT_EQ(lenientInt(c.text), c.want) << c.text;
    }
}
