#pragma once
// The rows of every machining kind's two parameter pages, as data: for each
// row its label (a source text translated in the context "QObject"), the
// record field it edits, the editor, and for option boxes the word list, for
// buttons the side data they show and edit (which also names the editor the
// button opens). The page classes build, store and refresh their rows from
// these tables.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "model/kinds.h"
#include "model/recordaccess.h"

namespace pralvex {

enum class RowEditor : std::uint8_t {
    SignedReal, // f64, signedRealEdit
    Real,       // f64, realEdit
    Int,        // i32, intEdit
    Feed,       // f64 shown and stored as a whole number, intEdit
    Option,     // i32 code, optionBox
    Button,     // side data, sideButton; edits no record field
};

enum class RowWords : std::uint8_t {
    None,
    SpindleDir,
    FaceMode,
    CutDir,
    Circle,
    SideMode,
    CompDir,
    DrillMode,
    TapMode,
    Alignment,
};

// What a button row shows and edits.
enum class RowSide : std::uint8_t {
    None,
    List,  // the object's point list
    Outer, // Contour Island: the outer contour
    Inner, // Contour Island: the inner contour
    Text,  // Text Engraving: the text
};

// A row reaches its field through the field's address in the record a page
// edits. The rows are made by the builders below from member pointers, so
// the editor follows from the field's type (a real row cannot be put on an
// i32), and the record type is checked against the page's kind on every
// access (std::logic_error when a row of one record is used on another's).
struct RowDesc {
    const char* label;
    RowEditor editor;
    RowWords words = RowWords::None;
    RowSide side = RowSide::None;
    double* (*real)(InsKind kind, void* rec) = nullptr;          // Real, SignedReal, Feed
    std::int32_t* (*integer)(InsKind kind, void* rec) = nullptr; // Int, Option
};

namespace rowfield {
template <class M> struct Member;
template <class C, class V> struct Member<V C::*> { using Class = C; };

// The field at the end of a member path: <&R::Width> or <&R::mfg, &MillBlock::UpZ>.
template <auto First, auto... Rest>
constexpr auto& follow(typename Member<decltype(First)>::Class& obj) {
    if constexpr (sizeof...(Rest) == 0)
        return obj.*First;
    else
        return follow<Rest...>(obj.*First);
}

template <auto First, auto... Rest> struct FieldPath {
    using Record = typename Member<decltype(First)>::Class;
    using Field =
        std::remove_reference_t<decltype(follow<First, Rest...>(std::declval<Record&>()))>;
    static Field* at(InsKind kind, void* rec) {
        return &follow<First, Rest...>(recordAs<Record>(kind, rec));
    }
};
} // namespace rowfield

// A real field: Real (the default), SignedReal, or Feed (a whole number).
template <auto... Fields>
constexpr RowDesc realRow(const char* label, RowEditor editor = RowEditor::Real) {
    static_assert(std::is_same_v<typename rowfield::FieldPath<Fields...>::Field, double>,
                  "a real row edits an f64 field");
    if (editor != RowEditor::Real && editor != RowEditor::SignedReal && editor != RowEditor::Feed)
        throw "a real row shows a real editor"; // stops the constant table from compiling
    return {label,  editor, RowWords::None, RowSide::None, &rowfield::FieldPath<Fields...>::at,
            nullptr};
}

template <auto... Fields> constexpr RowDesc intRow(const char* label) {
    static_assert(std::is_same_v<typename rowfield::FieldPath<Fields...>::Field, std::int32_t>,
                  "an int row edits an i32 field");
    return {label,         RowEditor::Int, RowWords::None,
            RowSide::None, nullptr,        &rowfield::FieldPath<Fields...>::at};
}

// An option box over the word list; the field holds the code.
template <auto... Fields> constexpr RowDesc optionRow(const char* label, RowWords words) {
    static_assert(std::is_same_v<typename rowfield::FieldPath<Fields...>::Field, std::int32_t>,
                  "an option row edits an i32 code");
    return {label,         RowEditor::Option, words,
            RowSide::None, nullptr,           &rowfield::FieldPath<Fields...>::at};
}

// A button over side data; it edits no record field.
constexpr RowDesc buttonRow(const char* label, RowSide side) {
    return {label, RowEditor::Button, RowWords::None, side, nullptr, nullptr};
}

struct PageTable {
    const RowDesc* rows = nullptr;
    int count = 0;
};

// The table of page 0 or 1 of kind 1..25; an empty table otherwise.
PageTable pageTable(InsKind kind, int page);

// The ToolNumber row of the kind (row 0 of page 1); nullptr for a kind
// without pages.
const RowDesc* toolNumberRow(InsKind kind);

// Tapping codes start at 3: the box shows code - 3.
constexpr int kTapModeBase = 3;

} // namespace pralvex
