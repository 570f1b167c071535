#pragma once
// The built-in single-stroke font of Text Engraving.
//
// One glyph per printable ASCII code, 32 (space) to 126 (tilde). A glyph is a
// point list in glyph units, read as pen strokes:
//   pntType 0  lift the pen and move to the point (starts a stroke);
//   pntType 1  straight stroke to the point;
//   pntType 2 / 3  clockwise / counter-clockwise arc to the point with
//              `radius` (never more than a half circle, as the NC writer's
//              R word requires).
// A stroke of a single point is a dot: the plunge alone cuts it.
//
// The glyph cell is 40 units high per font height and every character
// advances 20 units. The baseline is at y = 8, capitals and digits reach
// y = 33, the lower-case x-height is y = 24 and descenders go down to y = 3.
// Strokes stay within x 3 .. 17, so neighbours keep at least 3 units apart.

#include <array>

#include "model/cntrpnt.h"

namespace pralvex {

constexpr double kGlyphHeight = 40.0;  // glyph units per font height
constexpr double kGlyphAdvance = 20.0; // glyph units from one character to the next
constexpr double kGlyphBaseline = 8.0;
constexpr double kGlyphCapHeight = 33.0;
constexpr double kGlyphXHeight = 24.0;
constexpr int kFirstGlyphCode = 32;
constexpr int kLastGlyphCode = 126;
constexpr int kGlyphCount = kLastGlyphCode - kFirstGlyphCode + 1; // 95

// The whole font, indexed by code - 32. Built on first use and never changed
// afterwards, so any caller (a page, the exporter, a preview) finds it
// complete without preparing it first.
const std::array<PntList, kGlyphCount>& strokeFont();

// A copy of the glyph of a character code. Codes outside 32..126 (control
// characters, anything beyond ASCII) have no strokes: they engrave nothing
// and only take their advance, like the space.
PntList glyphOf(int code);

} // namespace pralvex
