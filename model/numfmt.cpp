#include "model/numfmt.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace pralvex {

char* writeFixedShort(char* out, double v, int decimals) {
    // The value scaled by 10^decimals is rounded once in double; below 2^31
    // that rounding is off by at most 1.2e-7, so wherever the scaled value
    // is not within 1e-6 of a half, the nearest whole number is the one the
    // exact decimal expansion rounds to, and std::to_chars would print the
    // same digits. The rest (near a half, too large, not finite, more
    // decimals than kept here) is left to std::to_chars.
    static constexpr double kScale[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    if (decimals < 0 || decimals > 6) return nullptr;
    const double t = std::fabs(v) * kScale[decimals];
    if (!(t < 2147483647.0)) return nullptr;
    const auto whole = static_cast<std::uint32_t>(t); // t ≥ 0: the whole part
    const double frac = t - static_cast<double>(whole);
    if (std::fabs(frac - 0.5) <= 1e-6) return nullptr;
    std::uint32_t q = whole + (frac > 0.5 ? 1u : 0u);
    // A value written as all zeros carries no sign (see appendFixed).
    if (std::signbit(v) && q != 0) *out++ = '-';
    // Digits from the last: the decimals, the point, the whole part; at
    // most 10 digits and the point.
    static constexpr std::uint32_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    char buf[kFixedShortMax];
    char* p = buf + sizeof buf;
    auto pair = [&p](std::uint32_t n) { // n < 100, two digits
        p -= 2;
        std::memcpy(p, kPairs + 2 * n, 2);
    };
    if (decimals > 0) {
        std::uint32_t f = q % kPow10[decimals];
        int count = decimals;
        for (; count >= 2; count -= 2, f /= 100)
            pair(f % 100);
        if (count == 1) *--p = static_cast<char>('0' + f);
        *--p = '.';
    }
    std::uint32_t w = q / kPow10[decimals];
    for (; w >= 100; w /= 100)
        pair(w % 100);
    if (w >= 10)
        pair(w);
    else
        *--p = static_cast<char>('0' + w);
    const auto n = static_cast<std::size_t>(buf + sizeof buf - p);
    std::memcpy(out, p, n);
    return out + n;
}

bool appendFixed(std::string& out, double v, int decimals) {
    if (!std::isfinite(v)) return false;
    char shortForm[kFixedShortMax + 1];
    if (char* end = writeFixedShort(shortForm, v, decimals)) {
        out.append(shortForm, end);
        return true;
    }
    // The largest double with five decimals needs a little over 315 characters.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    if (res.ec != std::errc()) return false;
    std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    // "-0.000" reads as a different number to an operator; drop the sign
    // when every written digit is zero.
    if (!text.empty() && text[0] == '-' &&
        text.find_first_of("123456789") == std::string_view::npos)
        text.remove_prefix(1);
    out.append(text);
    return true;
}

std::string formatFixed(double v, int decimals) {
    std::string s;
    appendFixed(s, v, decimals);
    return s;
}

void appendInt(std::string& out, long long v) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}

std::string formatG(double v) {
    if (!std::isfinite(v)) v = 0.0;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
    std::string s(buf, res.ptr);
    if (s == "-0") s = "0";
    return s;
}

namespace {
std::string_view skipBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' ||
                          s.front() == '\n' || s.front() == '\f' || s.front() == '\v'))
        s.remove_prefix(1);
    return s;
}
} // namespace

double lenientReal(std::string_view s) {
    s = skipBlanks(s);
    bool neg = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        neg = s.front() == '-';
        s.remove_prefix(1);
    }
    // Only plain decimal text counts as a number here: "nan" and "inf" would
    // otherwise slip into coordinates.
    if (s.empty() || !((s.front() >= '0' && s.front() <= '9') || s.front() == '.')) return 0.0;
    double v = 0.0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (res.ec != std::errc() || !std::isfinite(v)) return 0.0;
    return neg ? -v : v;
}

namespace {

// The sign and the magnitude of an integer text after leading blanks.
struct IntText {
    bool neg = false;
    long long magnitude = 0;
    std::errc ec{};
};

IntText readIntText(std::string_view s) {
    IntText t;
    s = skipBlanks(s);
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        t.neg = s.front() == '-';
        s.remove_prefix(1);
    }
    t.ec = std::from_chars(s.data(), s.data() + s.size(), t.magnitude).ec;
    return t;
}

constexpr long long kI32Lo = std::numeric_limits<std::int32_t>::min();
constexpr long long kI32Hi = std::numeric_limits<std::int32_t>::max();

} // namespace

std::int32_t lenientInt(std::string_view s) {
    const IntText t = readIntText(s);
    if (t.ec != std::errc()) return 0;
    const long long v = t.neg ? -t.magnitude : t.magnitude;
    if (v < kI32Lo || v > kI32Hi) return 0;
    return static_cast<std::int32_t>(v);
}

std::int32_t saturatingInt(std::string_view s) {
    IntText t = readIntText(s);
    if (t.ec == std::errc::result_out_of_range)
        t.magnitude = std::numeric_limits<long long>::max();
    else if (t.ec != std::errc())
        return 0;
    if (t.neg) return static_cast<std::int32_t>(t.magnitude > -kI32Lo ? kI32Lo : -t.magnitude);
    return static_cast<std::int32_t>(t.magnitude > kI32Hi ? kI32Hi : t.magnitude);
}

bool parseReal(std::string_view s, double& out) {
    s = skipBlanks(s);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    bool neg = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        neg = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty() || !((s.front() >= '0' && s.front() <= '9') || s.front() == '.')) return false;
    double v = 0.0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
    out = neg ? -v : v;
    return true;
}

} // namespace pralvex
