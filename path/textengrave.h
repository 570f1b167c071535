#pragma once
// Text Engraving: the object's text written with the stroke font, placed by
// the object's reference point, alignment and rotation. The generator itself
// (genTextEngraving) is declared in generators.h; the placed strokes are
// shared with the preview, which must draw exactly what is cut.

#include <string>
#include <vector>

#include "model/cntrpnt.h"
#include "model/records.h"

namespace pralvex {

// The characters of an engraving text, which is held as UTF-8: one code
// point per character. A malformed byte counts as one character of its own
// (U+FFFD), so the count never depends on where a broken sequence ends.
std::vector<int> textCodes(const std::string& utf8);

// Where the text starts: the glyph origin of its first character, in
// workpiece coordinates. The reference point (CenterX, CenterY) is the
// point of the text box named by Alignment (0 right end of the baseline,
// 1 left end of the top line, 2 right end of the top line, 3 centre of the
// box, any other value the left end of the baseline); the box is
// n * 20 * FntHeight / 40 long and FntHeight high, turned by Rotate.
void textStart(const SCRec& rec, std::size_t charCount, double& x, double& y);

// The glyphs of the text scaled to FntHeight and placed: one list per
// character that has strokes, in text order (the space and characters
// outside printable ASCII take their advance and give no list). Points of
// type 0 start a stroke. Arc directions are kept: the placement only turns
// and moves.
std::vector<PntList> placeTextGlyphs(const SCRec& rec, const std::string& text);

} // namespace pralvex
