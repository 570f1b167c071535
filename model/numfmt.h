#pragma once
// The one place where numbers are turned into text for files and programs,
// and text back into numbers. Always "." as decimal point whatever the
// user's locale; never NaN or infinity in the output.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pralvex {

// Fixed notation with `decimals` digits after the point ("%.3f"). Negative
// zero after rounding is written without its sign. A value that is not
// finite is refused: nothing is appended and the result is false. Neither
// "nan" nor a 0 that nobody gave may reach a controller or a file; a caller
// that must write something decides what, and says so.
bool appendFixed(std::string& out, double v, int decimals);
// The same as a string; empty for a value that is not finite.
std::string formatFixed(double v, int decimals);
// The short way of appendFixed, for the values programs are made of: writes
// the same characters to `out` (room for kFixedShortMax + 1) and returns
// their end, or nullptr, writing nothing, for a value it leaves to
// appendFixed (not finite, 2^31 units of the last decimal or more, more
// than six decimals, or within a hair of a half of the last decimal).
constexpr std::size_t kFixedShortMax = 16;
char* writeFixedShort(char* out, double v, int decimals);

// Whole number in decimal.
void appendInt(std::string& out, long long v);

// Six significant digits, shortest form, like "%g" in the C locale.
std::string formatG(double v);

// Lenient conversions in the manner of atof / atoi: leading blanks are
// skipped, the longest numeric prefix is used and anything else gives 0.
// Unlike the C functions, a result that is not finite, or an integer that
// does not fit 32 bits, also gives 0, so junk never becomes undefined
// behaviour or a NaN coordinate.
double lenientReal(std::string_view s);
std::int32_t lenientInt(std::string_view s);

// A typed count, speed or code: as lenientInt, but digits beyond the 32-bit
// range saturate, so a count typed far too large stays far too large and is
// refused or clamped by the checks, instead of reading as 0 and becoming a
// default such as one hole.
std::int32_t saturatingInt(std::string_view s);

// Strict conversion of a whole text to a real (surrounding blanks allowed).
// Returns false when the text is not one finite number.
bool parseReal(std::string_view s, double& out);

} // namespace pralvex
