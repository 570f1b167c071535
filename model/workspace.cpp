/*
 * Implements access to the Workspace block by kind, and its state file. arrayOf maps a kind number
 * to the offset of its array and the size of one record. recordSize, recordArrayOffset and
 * Workspace::record all go through arrayOf; record then adds (objNo - 1) * size to the block's
 * address. The state file holds the block's raw bytes: loading zeroes the block and then copies at
 * most kWorkspaceBytes, saving writes the whole block atomically, and readStateLanguage reads only
 * up to the language word.
 */
#include "model/workspace.h"

#include <cstring>
#include <type_traits>

#include "model/atomicfile.h"

namespace pralvex {

namespace {
// offset counts from the start of the block; size is one record's size, and 0 marks a kind that
// has no records.
struct KindArray {
    std::size_t offset, size;
};

// The array of kind K at `offset`: the member must hold K's records, so a
// line of the table below naming the wrong array does not compile.
template <InsKind K>
constexpr KindArray arrayAt(Rec<K> (Workspace::*)[kObjectsPerKind], std::size_t offset) {
    return {offset, sizeof(Rec<K>)};
}
#define PRALVEX_ARRAY(K, member) arrayAt<K>(&Workspace::member, offsetof(Workspace, member))

KindArray arrayOf(InsKind kind) {
    // The material is a single record, not an array of four, so it cannot go through arrayAt; this
    // assert ties its case to the member's type instead.
    static_assert(std::is_same_v<decltype(Workspace::mtrl), Rec<kMaterial>>);
    switch (kind) {
    // The cases use plain numbers; the template argument of PRALVEX_ARRAY checks at compile time
    // that each number matches the record type of the member named beside it.
    case 0:
        return {offsetof(Workspace, mtrl), sizeof(MtrlRec)};
    case 1:
        return PRALVEX_ARRAY(1, fm);
    case 2:
        return PRALVEX_ARRAY(2, rp);
    case 3:
        return PRALVEX_ARRAY(3, op);
    case 4:
        return PRALVEX_ARRAY(4, pp);
    case 5:
        return PRALVEX_ARRAY(5, cp);
    case 6:
        return PRALVEX_ARRAY(6, rd);
    case 7:
        return PRALVEX_ARRAY(7, od);
    case 8:
        return PRALVEX_ARRAY(8, pd);
    case 9:
        return PRALVEX_ARRAY(9, cd);
    case 10:
        return PRALVEX_ARRAY(10, ldr);
    case 11:
        return PRALVEX_ARRAY(11, adr);
    case 12:
        return PRALVEX_ARRAY(12, mdr);
    case 13:
        return PRALVEX_ARRAY(13, cdr);
    case 14:
        return PRALVEX_ARRAY(14, idr);
    case 15:
        return PRALVEX_ARRAY(15, ltp);
    case 16:
        return PRALVEX_ARRAY(16, atp);
    case 17:
        return PRALVEX_ARRAY(17, mtp);
    case 18:
        return PRALVEX_ARRAY(18, ctp);
    case 19:
        return PRALVEX_ARRAY(19, itp);
    case 20:
        return PRALVEX_ARRAY(20, rs);
    case 21:
        return PRALVEX_ARRAY(21, os);
    case 22:
        return PRALVEX_ARRAY(22, ps);
    case 23:
        return PRALVEX_ARRAY(23, cs);
    case 24:
        return PRALVEX_ARRAY(24, cc);
    case 25:
        return PRALVEX_ARRAY(25, sc);
    default:
        // Size 0 makes record return nullptr for an unknown kind.
        return {0, 0};
    }
}
#undef PRALVEX_ARRAY
} // namespace

std::size_t recordSize(InsKind kind) {
    return arrayOf(kind).size;
}
std::size_t recordArrayOffset(InsKind kind) {
    return arrayOf(kind).offset;
}

double Workspace::toolRadius(int toolNo) const {
    if (toolNo < 1 || toolNo > kToolCount) return 0.0;
    // For example, 12500 gives 12.5 in metric mode and 1.25 in inch mode.
    return toolRadii[toolNo - 1] / (unitInch ? 10000.0 : 1000.0);
}

void* Workspace::record(InsKind kind, int objNo) {
    // Delegates to the const overload, so the range checks exist only once.
    return const_cast<void*>(static_cast<const Workspace*>(this)->record(kind, objNo));
}

const void* Workspace::record(InsKind kind, int objNo) const {
    KindArray a = arrayOf(kind);
    if (a.size == 0) return nullptr;
    // The material has one record, so every objNo maps to it.
    if (kind == kMaterial) objNo = 1;
    if (objNo < 1 || objNo > 4) return nullptr;
    // For example, kind 5, object 3 gives the offset of cp (2528) plus 2 * sizeof(CPRec), that is
    // 2528 + 2 * 128 = 2784.
    return reinterpret_cast<const unsigned char*>(this) + a.offset +
           static_cast<std::size_t>(objNo - 1) * a.size;
}

void clearWorkspace(Workspace& ws) {
    // memset is allowed because the block is trivially copyable; every field, reserved included,
    // becomes 0.
    std::memset(&ws, 0, sizeof ws);
}

void loadStateFile(Workspace& ws, const std::filesystem::path& dir) {
    clearWorkspace(ws);
    std::string bytes;
    if (!readFile(dir / kStateFileName, bytes, kWorkspaceBytes)) return;
    // The copy is capped at the block size whatever readFile returned.
    std::memcpy(&ws, bytes.data(), std::min(bytes.size(), kWorkspaceBytes));
}

std::string_view stateFileBytes(const Workspace& ws) {
    // The view points at the live block, so it is valid only while ws exists and shows any later
    // change to it.
    return std::string_view(reinterpret_cast<const char*>(&ws), sizeof ws);
}

bool saveStateFile(const Workspace& ws, const std::filesystem::path& dir, std::error_code& ec) {
    return writeFileAtomic(dir / kStateFileName, stateFileBytes(ws), ec);
}

bool saveStateFile(const Workspace& ws, const std::filesystem::path& dir) {
    std::error_code ec;
    return saveStateFile(ws, dir, ec);
}

std::int32_t readStateLanguage(const std::filesystem::path& dir) {
    std::string bytes;
    // Only 212 bytes are asked for: the word's offset of 208 plus its 4 bytes.
    if (!readFile(dir / kStateFileName, bytes, offsetof(Workspace, language) + 4)) return 0;
    if (bytes.size() < offsetof(Workspace, language) + 4) return 0;
    std::int32_t lang = 0;
    // memcpy takes the word from a buffer of unknown alignment, in the machine's byte order, the
    // same order in which the block was written.
    std::memcpy(&lang, bytes.data() + offsetof(Workspace, language), sizeof lang);
    return lang;
}

} // namespace pralvex
