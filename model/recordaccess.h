#pragma once
// Typed access to the record of a kind held as raw storage (the workspace
// block, a page's record, a path job). Every place that has a kind and an
// untyped record goes through here, so the type it reads the bytes as always
// follows from the kind: a visitor for code generic over kinds, a checked
// cast for code that knows which record it wants.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "model/kinds.h"
#include "model/records.h"

namespace pralvex {

// Every record must copy byte for byte and fit a 256-byte scratch copy;
// a record that grows past it (or gains a constructor) fails here, not in
// the copy.
constexpr std::size_t kMaxRecordBytes = 256;

namespace detail {
template <InsKind... K> constexpr bool allRecordsFit(std::integer_sequence<InsKind, K...>) {
    return ((sizeof(Rec<K>) <= kMaxRecordBytes && std::is_trivially_copyable_v<Rec<K>> &&
             std::is_standard_layout_v<Rec<K>>)&&...);
}

template <class R, InsKind... K>
constexpr bool isRecordOfAny(InsKind kind, std::integer_sequence<InsKind, K...>) {
    return ((kind == K && std::is_same_v<R, Rec<K>>) || ...);
}

// The record of K in `bytes`, const when the bytes are.
template <InsKind K> Rec<K>& recordAt(void* bytes) {
    return *static_cast<Rec<K>*>(bytes);
}
template <InsKind K> const Rec<K>& recordAt(const void* bytes) {
    return *static_cast<const Rec<K>*>(bytes);
}

[[noreturn]] inline void noRecord(InsKind kind) {
    throw std::logic_error("no record of kind " + std::to_string(kind));
}
} // namespace detail

static_assert(detail::allRecordsFit(std::make_integer_sequence<InsKind, kKindCount>{}),
              "every record must be trivially copyable, standard layout and at most 256 bytes");

// True when R is the record of `kind`. The drilling and tapping kinds of one
// pattern share a record, so LDrRec is the record of both Line kinds.
template <class R> constexpr bool isRecordOf(InsKind kind) {
    return detail::isRecordOfAny<std::remove_cv_t<R>>(
        kind, std::make_integer_sequence<InsKind, kKindCount>{});
}

// `rec` as the record R of `kind`. Throws std::logic_error when R is not the
// kind's record or there is no record: reading one record's bytes as
// another's would mix up fields silently, a fault of the caller.
template <class R> R& recordAs(InsKind kind, void* rec) {
    if (rec == nullptr || !isRecordOf<R>(kind)) detail::noRecord(kind);
    return *static_cast<R*>(rec);
}
template <class R> const R& recordAs(InsKind kind, const void* rec) {
    if (rec == nullptr || !isRecordOf<R>(kind)) detail::noRecord(kind);
    return *static_cast<const R*>(rec);
}

// Calls f with the record of machining kind 1..25 in `bytes` as its own
// type (a const reference when `bytes` is const) and returns what f returns;
// f is instantiated for every record, so it must give the same type for
// all. Throws std::logic_error for any other kind or null bytes.
template <class P, class F> decltype(auto) visitMachiningRecord(InsKind kind, P* bytes, F&& f) {
    static_assert(std::is_void_v<P>, "records are visited from untyped storage");
    if (bytes == nullptr) detail::noRecord(kind);
    switch (kind) {
    case kFaceMilling:
        return f(detail::recordAt<kFaceMilling>(bytes));
    case kRectPocket:
        return f(detail::recordAt<kRectPocket>(bytes));
    case kRoundPocket:
        return f(detail::recordAt<kRoundPocket>(bytes));
    case kPolygonPocket:
        return f(detail::recordAt<kPolygonPocket>(bytes));
    case kContourPocket:
        return f(detail::recordAt<kContourPocket>(bytes));
    case kRectIsland:
        return f(detail::recordAt<kRectIsland>(bytes));
    case kRoundIsland:
        return f(detail::recordAt<kRoundIsland>(bytes));
    case kPolygonIsland:
        return f(detail::recordAt<kPolygonIsland>(bytes));
    case kContourIsland:
        return f(detail::recordAt<kContourIsland>(bytes));
    case kLineDrilling:
        return f(detail::recordAt<kLineDrilling>(bytes));
    case kArcDrilling:
        return f(detail::recordAt<kArcDrilling>(bytes));
    case kMatrixDrilling:
        return f(detail::recordAt<kMatrixDrilling>(bytes));
    case kCircularDrilling:
        return f(detail::recordAt<kCircularDrilling>(bytes));
    case kIrregularDrilling:
        return f(detail::recordAt<kIrregularDrilling>(bytes));
    case kLineTapping:
        return f(detail::recordAt<kLineTapping>(bytes));
    case kArcTapping:
        return f(detail::recordAt<kArcTapping>(bytes));
    case kMatrixTapping:
        return f(detail::recordAt<kMatrixTapping>(bytes));
    case kCircularTapping:
        return f(detail::recordAt<kCircularTapping>(bytes));
    case kIrregularTapping:
        return f(detail::recordAt<kIrregularTapping>(bytes));
    case kRectSide:
        return f(detail::recordAt<kRectSide>(bytes));
    case kRoundSide:
        return f(detail::recordAt<kRoundSide>(bytes));
    case kPolygonSide:
        return f(detail::recordAt<kPolygonSide>(bytes));
    case kContourSide:
        return f(detail::recordAt<kContourSide>(bytes));
    case kContourEngraving:
        return f(detail::recordAt<kContourEngraving>(bytes));
    case kTextEngraving:
        return f(detail::recordAt<kTextEngraving>(bytes));
    default:
        detail::noRecord(kind);
    }
}

// As visitMachiningRecord, the material (kind 0) included.
template <class P, class F> decltype(auto) visitRecord(InsKind kind, P* bytes, F&& f) {
    static_assert(std::is_void_v<P>, "records are visited from untyped storage");
    if (kind == kMaterial && bytes != nullptr) return f(detail::recordAt<kMaterial>(bytes));
    return visitMachiningRecord(kind, bytes, std::forward<F>(f));
}

} // namespace pralvex
