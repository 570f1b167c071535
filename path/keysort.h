#pragma once
// Sorting numbered coordinates by coordinate in linear time. The region and
// crossing tests of a drawn contour sort tens of thousands of ends and
// points at a time; a comparison sort spends most of its time there on
// branches it cannot predict, a radix sort on the bits of the numbers does
// not branch on them at all.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

namespace pralvex {

using KeyedIndex = std::pair<double, std::uint32_t>;

// Sorts by the coordinate, smallest first; equal coordinates keep their
// order. -0 comes before +0. The coordinates must not be NaN.
inline void sortByKey(std::vector<KeyedIndex>& v) {
    const std::size_t n = v.size();
    if (n < 1024) {
        std::stable_sort(v.begin(), v.end(), [](const KeyedIndex& a, const KeyedIndex& b) {
            return a.first < b.first;
        });
        return;
    }
    // The bits of a double, turned so that unsigned order is numeric order:
    // negative numbers have every bit flipped, others only the sign bit.
    auto bitsOf = [](double d) {
        const auto u = std::bit_cast<std::uint64_t>(d);
        return (u >> 63) != 0 ? ~u : u | (std::uint64_t{1} << 63);
    };
    constexpr int kDigit = 8, kPasses = 8, kBuckets = 1 << kDigit;
    std::vector<std::uint64_t> keys(n);
    for (std::size_t i = 0; i < n; ++i)
        keys[i] = bitsOf(v[i].first);
    std::vector<std::array<std::uint32_t, kBuckets>> counts(kPasses);
    for (auto& c : counts)
        c.fill(0);
    for (std::uint64_t k : keys)
        for (int p = 0; p < kPasses; ++p)
            ++counts[static_cast<std::size_t>(p)][(k >> (p * kDigit)) & (kBuckets - 1)];
    std::vector<KeyedIndex> tmp(n);
    std::vector<std::uint64_t> tmpKeys(n);
    for (int p = 0; p < kPasses; ++p) {
        auto& c = counts[static_cast<std::size_t>(p)];
        const int shift = p * kDigit;
        // A digit every key shares moves nothing.
        if (c[(keys[0] >> shift) & (kBuckets - 1)] == n) continue;
        std::uint32_t sum = 0;
        for (std::uint32_t& x : c) {
            const std::uint32_t here = x;
            x = sum;
            sum += here;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t to = c[(keys[i] >> shift) & (kBuckets - 1)]++;
            tmp[to] = v[i];
            tmpKeys[to] = keys[i];
        }
        v.swap(tmp);
        keys.swap(tmpKeys);
    }
}

} // namespace pralvex
