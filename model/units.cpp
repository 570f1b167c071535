/*
 * Converts tool radii between the metric and inch fixed-point scales, and between an edit's text
 * and its fixed-point value. applyUnitChange runs convertRadius over the tool table, using the
 * unit flag the caller has already flipped. toolRadiusText and toolTextToFixed both take their
 * decimals from lengthDecimals, so a radius that is shown and one that is typed use the same
 * scale.
 */
#include "model/units.h"

#include <charconv>
#include <limits>

#include "model/numfmt.h"

namespace pralvex {

std::int32_t convertRadius(std::int32_t r, bool nowInch) {
    // For example, 25400 (25.4 mm) converted to inch gives 25400 * 100 / 254 = 10000 (1.0000 in),
    // and converting back gives 25400.
    const std::int64_t wide = nowInch ? std::int64_t{r} * 100 / 254 : std::int64_t{r} * 254 / 100;
    if (wide > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (wide < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(wide);
}

void applyUnitChange(Workspace& ws) {
    for (std::int32_t& r : ws.toolRadii)
        r = convertRadius(r, ws.isInch());
}

std::string toolRadiusText(std::int32_t r, bool inch) {
    return formatFixed(r / (inch ? 10000.0 : 1000.0), lengthDecimals(inch));
}

ToolText toolTextToFixed(std::string_view text, bool inch) {
    double v = 0.0;
    if (!parseReal(text, v)) v = 0.0;
    ToolText out;
    out.normalized = formatFixed(v, lengthDecimals(inch));
    std::string digits;
    for (char c : out.normalized)
        if (c != '.') digits += c;
    long long value = 0;
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    // For example, the inch text "0.5" is rewritten as "0.5000", whose digits "05000" read as
    // 5000.
    auto res = std::from_chars(first, last, value);
    if (res.ec != std::errc() || res.ptr != last ||
        value > std::numeric_limits<std::int32_t>::max() ||
        value < std::numeric_limits<std::int32_t>::min())
        value = 0;
    out.fixedPoint = static_cast<std::int32_t>(value);
    return out;
}

} // namespace pralvex
