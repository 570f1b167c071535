#include "model/numfmt.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace pralvex {

bool appendFixed(std::string& out, double v, int decimals) {
    if (!std::isfinite(v)) return false;
    // The largest double with five decimals needs a little over 315 characters.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    if (res.ec != std::errc()) return false;
    std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    // "-0.000" reads as a different number to an operator; drop the sign
    // when every written digit is zero.
    if (!text.empty() && text[0] == '-' && text.find_first_of("123456789") == std::string_view::npos)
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
}  // namespace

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

}  // namespace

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
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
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

}  // namespace pralvex
