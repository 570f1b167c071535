/*
 * Turns kind numbers into their text forms: an object code built from the kind letter and a
 * number, a short code looked up in a fixed table, and English name lists in which each entry's
 * position is the value stored in a record.
 */
#include "model/kinds.h"

#include <array>

namespace pralvex {

// The code is the letter, a dash and the decimal number: kind 2 gives letter 64 + 2 = 'B', so
// objectCode(2, 2) is "B-2".
std::string objectCode(InsKind kind, int objNo) {
    std::string code;
    code += kindLetter(kind);
    code += '-';
    code += std::to_string(objNo);
    return code;
}

std::string_view kindCode(InsKind kind) {
    // The table is indexed by kind value, so its 26 entries must stay in Kind order with material
    // first: kind 3 reads codes[3], "OP".
    static constexpr std::array<std::string_view, kKindCount> codes = {
        "Mtrl", "FM",  "RP",  "OP",  "PP",  "CP",  "RD",  "OD", "PD", "CD", "LDr", "ADr", "MDr",
        "CDr",  "IDr", "LTp", "ATp", "MTp", "CTp", "ITp", "RS", "OS", "PS", "CS",  "CC",  "SC"};
    // The range check comes before the cast, so a negative kind never becomes a huge size_t index;
    // any kind outside 0..25 gives an empty view.
    if (kind < 0 || kind >= kKindCount) return {};
    return codes[static_cast<std::size_t>(kind)];
}

namespace vocab {
// kindNames[k] names kind k, so this list keeps the Kind order just as the code table does.
const std::vector<std::string> kindNames = {
    "Material",       "Face Milling", "Rect Pocket",     "Round Pocket",      "Polygon Pocket",
    "Contour Pocket", "Rect Island",  "Round Island",    "Polygon Island",    "Contour Island",
    "Line Drilling",  "Arc Drilling", "Matrix Drilling", "Circular Drilling", "Irregular Drilling",
    "Line Tapping",   "Arc Tapping",  "Matrix Tapping",  "Circular Tapping",  "Irregular Tapping",
    "Rect Side",      "Round Side",   "Polygon Side",    "Contour Side",      "Contour Engraving",
    "Text Engraving"};
const std::vector<std::string> pageNames = {"Geometry", "Manufacture"};
const std::vector<std::string> shapeNames = {"Cylinder", "Cuboid"};
const std::vector<std::string> spindleDirNames = {"CW", "CCW"};
const std::vector<std::string> faceModeNames = {"BiDirX", "BiDirY", "SglDirX", "SglDirY"};
const std::vector<std::string> cutDirNames = {"CW", "CCW"};
const std::vector<std::string> circleNames = {"In", "Circum"};
const std::vector<std::string> sideModeNames = {"OutsideIn", "InsideOut"};
const std::vector<std::string> compDirNames = {"None", "Left", "Right"};
const std::vector<std::string> drillModeNames = {"Simple", "Peck", "Retract"};
const std::vector<std::string> tapModeNames = {"SimpleL", "SimpleR", "PeckL", "PeckR"};
const std::vector<std::string> alignmentNames = {"LowerRgt", "UpperLft", "UpperRgt", "Center"};
const std::vector<std::string> pointTypeNames = {"Init", "Line", "CW", "CCW"};
const std::vector<std::string> vecModeNames = {"Abs-Cartesian", "Rel-Cartesian", "Abs-Polar",
                                               "Rel-Polar"};
} // namespace vocab

} // namespace pralvex
