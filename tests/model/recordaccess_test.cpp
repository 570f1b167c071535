/*
 * Checks the typed access to workspace records: for every kind, visitRecord hands the visitor the
 * record as Rec<K> at the address ws.record returns, and as const Rec<K> when given const bytes.
 * isRecordOf and recordAs are checked against the same kind table. Further tests pin which kinds
 * share one record type, which misuses throw std::logic_error, and that a write made through a
 * visitor lands only in the stored record of that kind and number.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "model/recordaccess.h"
#include "model/workspace.h"

using namespace pralvex;

namespace {

// For kind K: the visitor sees the record of K, as its own type, at the
// address the workspace keeps it, const when reached through const bytes.
template <InsKind K> void expectVisitReaches(Workspace& ws) {
    SCOPED_TRACE(testing::Message() << "kind " << K);
    // Object number 2 is used for every kind; a null pointer here would mean the kind has no
    // record in the workspace.
    void* bytes = ws.record(K, 2);
    ASSERT_NE(bytes, nullptr);
    // The generic lambda is instantiated for each record type the dispatch can pick, so
    // std::is_same_v on the deduced parameter type is true only when the kind led to Rec<K>.
    const bool sameType = visitRecord(K, bytes, [](auto& r) {
        return std::is_same_v<std::remove_reference_t<decltype(r)>, Rec<K>>;
    });
    EXPECT_TRUE(sameType);
    const void* seen = visitRecord(K, bytes, [](auto& r) -> const void* { return &r; });
    EXPECT_EQ(seen, bytes);
    const bool constType = visitRecord(K, static_cast<const void*>(bytes), [](auto& r) {
        return std::is_same_v<std::remove_reference_t<decltype(r)>, const Rec<K>>;
    });
    EXPECT_TRUE(constType);
    EXPECT_TRUE(isRecordOf<Rec<K>>(K));
    EXPECT_EQ(&recordAs<Rec<K>>(K, bytes), bytes);
}

// The comma fold runs expectVisitReaches once per kind, from 0 to kKindCount - 1, in order.
template <InsKind... K> void expectEveryVisit(Workspace& ws, std::integer_sequence<InsKind, K...>) {
    (expectVisitReaches<K>(ws), ...);
}

} // namespace

TEST(RecordAccess, EveryKindVisitsItsOwnRecord) {
    // The workspace is made on the heap and cleared before any record is reached.
    auto ws = std::make_unique<Workspace>();
    clearWorkspace(*ws);
    expectEveryVisit(*ws, std::make_integer_sequence<InsKind, kKindCount>{});
}

TEST(RecordAccess, RecordOfFollowsTheKindTable) {
    // A drilling kind and the tapping kind of its pattern share one record.
    EXPECT_TRUE(isRecordOf<LDrRec>(kLineDrilling));
    EXPECT_TRUE(isRecordOf<LDrRec>(kLineTapping));
    EXPECT_TRUE(isRecordOf<const IDrRec>(kIrregularTapping));
    EXPECT_FALSE(isRecordOf<LDrRec>(kArcDrilling));
    // Same layout, other kind: a Contour Island record is no Contour Pocket's.
    EXPECT_FALSE(isRecordOf<CDRec>(kContourPocket));
    EXPECT_FALSE(isRecordOf<MtrlRec>(kFaceMilling));
    // Kinds outside 0 to kKindCount - 1 give false rather than throwing.
    EXPECT_FALSE(isRecordOf<FMRec>(-1));
    EXPECT_FALSE(isRecordOf<SCRec>(kKindCount));
}

TEST(RecordAccess, MisuseThrows) {
    auto ws = std::make_unique<Workspace>();
    clearWorkspace(*ws);
    void* rp = ws->record(kRectPocket, 1);
    // recordAs throws when the type is not the kind's record or the bytes are null;
    // visitMachiningRecord refuses kMaterial, which plain visitRecord accepts further down.
    EXPECT_THROW(recordAs<OPRec>(kRectPocket, rp), std::logic_error);
    EXPECT_THROW(recordAs<CDRec>(kContourPocket, ws->record(kContourPocket, 1)), std::logic_error);
    EXPECT_THROW(recordAs<RPRec>(kRectPocket, static_cast<void*>(nullptr)), std::logic_error);
    const auto visitor = [](const auto&) { return 0; };
    EXPECT_THROW(visitMachiningRecord(kMaterial, ws->record(kMaterial, 1), visitor),
                 std::logic_error);
    EXPECT_THROW(visitRecord(kKindCount, rp, visitor), std::logic_error);
    EXPECT_THROW(visitRecord(-1, rp, visitor), std::logic_error);
    EXPECT_THROW(visitRecord(kRectPocket, static_cast<const void*>(nullptr), visitor),
                 std::logic_error);
    EXPECT_EQ(visitRecord(kMaterial, ws->record(kMaterial, 3), visitor), 0);
}

TEST(RecordAccess, VisitWritesTheStoredRecord) {
    auto ws = std::make_unique<Workspace>();
    clearWorkspace(*ws);
    visitMachiningRecord(kArcTapping, ws->record(kArcTapping, 4), [](auto& r) {
        // The requires-expression keeps the assignment only in instantiations whose record has a
        // Pitch member; for other types the visitor does nothing.
        if constexpr (requires { r.Pitch; }) r.Pitch = 1.25;
    });
    EXPECT_EQ(ws->rec<kArcTapping>(4).Pitch, 1.25);
    // Arc drilling record 4 and arc tapping record 3 stay at 0, so the write reached record 4 of
    // kArcTapping and nothing else.
    EXPECT_EQ(ws->rec<kArcDrilling>(4).Pitch, 0.0);
    EXPECT_EQ(ws->rec<kArcTapping>(3).Pitch, 0.0);
}
