#pragma once
// Length units and the tool table arithmetic. Tool radii are fixed-point
// integers: thousandths of a millimetre in metric mode, ten-thousandths of
// an inch in inch mode. Only the tool table is converted on a unit switch;
// every other number is read in the new unit as it stands.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/workspace.h"

namespace pralvex {

// Decimals of every length shown or written in G-code: 4 in inch, 3 in mm.
constexpr int lengthDecimals(bool inch) {
    return inch ? 4 : 3;
}

// Converts one radius after the unit flag has flipped: to inch
// r * 100 / 254, to metric r * 254 / 100, truncating toward zero. The product
// is formed in 64 bits so it cannot overflow; a result beyond the 32-bit
// range (only a metric value of a radius above about 8.4 m can be) is
// saturated to INT32_MAX / INT32_MIN.
std::int32_t convertRadius(std::int32_t r, bool nowInch);

// Converts the whole tool table for the unit that `ws.unitInch` now holds.
// The caller flips `unitInch` first.
void applyUnitChange(Workspace& ws);

// The text a tool radius edit shows: "%.4f" of r / 10000 in inch, "%.3f" of
// r / 1000 in metric.
std::string toolRadiusText(std::int32_t r, bool inch);

// The tool table dialog's rule for one edit. The text is read as a real
// (anything that is not a number counts as 0) and rewritten with the unit's
// decimals (`normalized`); the fixed-point value is then that text with
// every "." removed, read as a base-10 integer: digit for digit, with no
// floating-point scaling. A value that does not fit 32 bits stores 0.
struct ToolText {
    std::string normalized;
    std::int32_t fixedPoint = 0;
};
ToolText toolTextToFixed(std::string_view text, bool inch);

} // namespace pralvex
