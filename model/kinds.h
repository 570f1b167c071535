#pragma once
// Machining kinds, object letters and codes, and the vocabulary lists as
// source texts. The GUI passes every word through its translation lookup in
// the "QObject" context; the core only ever holds the English source.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pralvex {

using InsKind = std::int32_t;

enum Kind : InsKind {
    kMaterial = 0,
    kFaceMilling = 1,
    kRectPocket = 2,
    kRoundPocket = 3,
    kPolygonPocket = 4,
    kContourPocket = 5,
    kRectIsland = 6,
    kRoundIsland = 7,
    kPolygonIsland = 8,
    kContourIsland = 9,
    kLineDrilling = 10,
    kArcDrilling = 11,
    kMatrixDrilling = 12,
    kCircularDrilling = 13,
    kIrregularDrilling = 14,
    kLineTapping = 15,
    kArcTapping = 16,
    kMatrixTapping = 17,
    kCircularTapping = 18,
    kIrregularTapping = 19,
    kRectSide = 20,
    kRoundSide = 21,
    kPolygonSide = 22,
    kContourSide = 23,
    kContourEngraving = 24,
    kTextEngraving = 25,
};

constexpr InsKind kKindCount = 26; // material plus 25 machining kinds
constexpr int kObjectsPerKind = 4;

constexpr bool isMachiningKind(InsKind k) {
    return k >= 1 && k <= 25;
}
constexpr bool isDrillingKind(InsKind k) {
    return k >= 10 && k <= 14;
}
constexpr bool isTappingKind(InsKind k) {
    return k >= 15 && k <= 19;
}
constexpr bool isHoleKind(InsKind k) {
    return k >= 10 && k <= 19;
}
constexpr bool isPocketKind(InsKind k) {
    return k >= 2 && k <= 5;
}
constexpr bool isIslandKind(InsKind k) {
    return k >= 6 && k <= 9;
}
constexpr bool isSideKind(InsKind k) {
    return k >= 20 && k <= 23;
}
// Kinds whose geometry is a point list held beside the workspace.
constexpr bool hasPointList(InsKind k) {
    return k == kContourPocket || k == kContourIsland || k == kIrregularDrilling ||
           k == kIrregularTapping || k == kContourSide || k == kContourEngraving;
}

// 'A' for kind 1 up to 'Y' for kind 25.
constexpr char kindLetter(InsKind k) {
    return static_cast<char>(64 + k);
}

// "%c-%d": B-2 is the second Rect Pocket.
std::string objectCode(InsKind kind, int objNo);

// Short code of a kind as used in page class names ("RP" for Rect Pocket).
std::string_view kindCode(InsKind kind);

// Enumerations stored in records.
enum SpindleDir : std::int32_t { kSpindleCW = 0, kSpindleCCW = 1 };
enum CutDir : std::int32_t { kCutCW = 0, kCutCCW = 1 };
enum FaceMode : std::int32_t { kBiDirX = 0, kBiDirY = 1, kSglDirX = 2, kSglDirY = 3 };
enum PolyCircle : std::int32_t { kCircleIn = 0, kCircleCircum = 1 };
enum SideMode : std::int32_t { kOutsideIn = 0, kInsideOut = 1 };
enum CompDir : std::int32_t { kCompNone = 0, kCompLeft = 1, kCompRight = 2 };
enum HoleMode : std::int32_t {
    kHoleSimple = 0,
    kHolePeck = 1,
    kHoleRetract = 2,
    kTapSimpleL = 3,
    kTapSimpleR = 4,
    kTapPeckL = 5,
    kTapPeckR = 6,
};
constexpr bool isPeckMode(std::int32_t m) {
    return m == 1 || m == 2 || m == 5 || m == 6;
}
enum Alignment : std::int32_t { kLowerRgt = 0, kUpperLft = 1, kUpperRgt = 2, kCenter = 3 };
enum MtrlShape : std::uint8_t { kCylinder = 0, kCuboid = 1 };

// Vocabulary lists in index order; the index is the code stored in a record.
namespace vocab {
extern const std::vector<std::string> kindNames;
extern const std::vector<std::string> pageNames;
extern const std::vector<std::string> shapeNames;
extern const std::vector<std::string> spindleDirNames;
extern const std::vector<std::string> faceModeNames;
extern const std::vector<std::string> cutDirNames;
extern const std::vector<std::string> circleNames;
extern const std::vector<std::string> sideModeNames;
extern const std::vector<std::string> compDirNames;
extern const std::vector<std::string> drillModeNames;
extern const std::vector<std::string> tapModeNames;
extern const std::vector<std::string> alignmentNames;
extern const std::vector<std::string> pointTypeNames;
extern const std::vector<std::string> vecModeNames;
} // namespace vocab

} // namespace pralvex
