#pragma once
// The rows of every machining kind's two parameter pages, as data: for each
// row its label (a source text translated in the context "QObject"), the
// byte offset of the record field it edits, the editor, and for option
// boxes the word list, for buttons the side data they show and edit (which
// also names the editor the button opens).
// The page classes build, store and refresh their rows from these tables.

#include <cstddef>
#include <cstdint>

#include "model/kinds.h"

namespace pralvex {

enum class RowEditor : std::uint8_t {
    SignedReal,   // f64, signedRealEdit
    Real,         // f64, realEdit
    Int,          // i32, intEdit
    Feed,         // f64 shown and stored as a whole number, intEdit
    Option,       // i32 code, optionBox
    Button,       // side data, sideButton; edits no record field
};

enum class RowWords : std::uint8_t {
    None, SpindleDir, FaceMode, CutDir, Circle, SideMode, CompDir, DrillMode, TapMode, Alignment,
};

// What a button row shows and edits.
enum class RowSide : std::uint8_t {
    None,
    List,    // the object's point list
    Outer,   // Contour Island: the outer contour
    Inner,   // Contour Island: the inner contour
    Text,    // Text Engraving: the text
};

struct RowDesc {
    const char* label;
    std::uint16_t offset;   // byte offset of the field in the kind's record
    RowEditor editor;
    RowWords words = RowWords::None;
    RowSide side = RowSide::None;
};

struct PageTable {
    const RowDesc* rows = nullptr;
    int count = 0;
};

// The table of page 0 or 1 of kind 1..25; an empty table otherwise.
PageTable pageTable(InsKind kind, int page);

// Offset of the ToolNumber field in the kind's record (row 0 of page 1).
std::uint16_t toolNumberOffset(InsKind kind);

// Tapping codes start at 3: the box shows code - 3.
constexpr int kTapModeBase = 3;

}  // namespace pralvex
