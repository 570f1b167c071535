#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "path/keysort.h"

namespace {

using namespace pralvex;

std::vector<KeyedIndex> numbered(const std::vector<double>& keys) {
    std::vector<KeyedIndex> v;
    for (std::size_t i = 0; i < keys.size(); ++i)
        v.emplace_back(keys[i], static_cast<std::uint32_t>(i));
    return v;
}

// What sortByKey must give: the order of a stable comparison sort.
std::vector<KeyedIndex> reference(std::vector<KeyedIndex> v) {
    std::stable_sort(v.begin(), v.end(),
                     [](const KeyedIndex& a, const KeyedIndex& b) { return a.first < b.first; });
    return v;
}

// Short lists and lists long enough for the sort on the bits: signs,
// magnitudes from the tiny to the huge, infinities, repeated keys (whose
// numbers must stay in order) and keys sharing their upper bits.
TEST(SortByKey, MatchesAStableComparisonSort) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> mag(-300, 300), unit(-1, 1);
    std::uniform_int_distribution<int> few(0, 6);
    for (std::size_t n : {0u, 1u, 5u, 1023u, 1024u, 5000u, 70000u}) {
        std::vector<double> keys(n);
        for (std::size_t i = 0; i < n; ++i) {
            switch (i % 5) {
            case 0:
                keys[i] = unit(rng) * std::pow(10.0, mag(rng));
                break;
            case 1:
                keys[i] = few(rng) - 3.0;
                break; // many equal keys
            case 2:
                keys[i] = 1000 + unit(rng) * 1e-9;
                break; // upper bits shared
            case 3:
                keys[i] = i % 15 == 3 ? -HUGE_VAL : (i % 15 == 8 ? HUGE_VAL : unit(rng));
                break;
            default:
                keys[i] = -unit(rng) * 1e-300;
                break;
            }
        }
        std::vector<KeyedIndex> v = numbered(keys);
        const std::vector<KeyedIndex> want = reference(v);
        sortByKey(v);
        EXPECT_EQ(v, want) << n << " keys";
    }
}

TEST(SortByKey, NegativeZeroBeforePositiveZero) {
    std::vector<double> keys(2000);
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = i % 2 == 0 ? 0.0 : -0.0;
    std::vector<KeyedIndex> v = numbered(keys);
    sortByKey(v);
    for (std::size_t i = 0; i < v.size(); ++i)
        EXPECT_EQ(std::signbit(v[i].first), i < 1000) << i;
    EXPECT_TRUE(std::is_sorted(v.begin(), v.begin() + 1000,
                               [](auto& a, auto& b) { return a.second < b.second; }));
}

} // namespace
