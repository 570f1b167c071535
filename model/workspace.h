#pragma once
// The whole machining model of a run: four records per kind, the material,
// the schedule, the tool table and three settings. The block is written byte
// for byte to the state file "insFile.bin".

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "model/cntrpnt.h"
#include "model/kinds.h"
#include "model/records.h"

namespace pralvex {

// A schedule position: 0 empty, otherwise kind * 10 + object number.
using SchedEntry = std::int32_t;
constexpr int kSchedSize = 15;
constexpr int kToolCount = 10;
constexpr std::size_t kWorkspaceBytes = 13280;

constexpr SchedEntry schedCode(InsKind kind, int objNo) {
    return kind * 10 + objNo;
}
constexpr InsKind schedKind(SchedEntry e) {
    return e / 10;
}
constexpr int schedObjNo(SchedEntry e) {
    return e % 10;
}
// True when the code names an existing object (kind 1..25, number 1..4).
constexpr bool schedNamesObject(SchedEntry e) {
    return e > 0 && isMachiningKind(schedKind(e)) && schedObjNo(e) >= 1 && schedObjNo(e) <= 4;
}

struct Workspace {
    std::int32_t lastObjNo[25]; // kind k at index k - 1; 0 = never opened
    SchedEntry sched[kSchedSize];
    std::int32_t toolRadii[kToolCount]; // 1/1000 mm, or 1/10000 in when unitInch
    std::int32_t unitInch;
    std::int32_t InitialHeight; // 0 "Object Z Upper", 1 "Z Positive Limit"
    std::int32_t language;      // 0 English, 1 Traditional Chinese
    std::int32_t reserved;      // never used; written back as read
    MtrlRec mtrl;
    // Kind arrays in the order of the file: 1-9, 20-25, 10-19.
    FMRec fm[4];
    RPRec rp[4];
    OPRec op[4];
    PPRec pp[4];
    CPRec cp[4];
    RDRec rd[4];
    ODRec od[4];
    PDRec pd[4];
    CDRec cd[4];
    RSRec rs[4];
    OSRec os[4];
    PSRec ps[4];
    CSRec cs[4];
    CCRec cc[4];
    SCRec sc[4];
    LDrRec ldr[4];
    ADrRec adr[4];
    MDrRec mdr[4];
    CDrRec cdr[4];
    IDrRec idr[4];
    LTpRec ltp[4];
    ATpRec atp[4];
    MTpRec mtp[4];
    CTpRec ctp[4];
    ITpRec itp[4];

    // Radius of tool 1..10 in the current length unit. Callers guarantee the
    // range; an out-of-range number gives 0 rather than reading past the table.
    double toolRadius(int toolNo) const;
    bool isInch() const { return unitInch != 0; }
    int initialHeight() const { return InitialHeight; }

    // Record of (kind, objNo); objNo 1..4, the material ignores it. Returns
    // nullptr for a kind or number that names no record.
    void* record(InsKind kind, int objNo);
    const void* record(InsKind kind, int objNo) const;

    template <InsKind K> Rec<K>& rec(int objNo) { return *static_cast<Rec<K>*>(record(K, objNo)); }
    template <InsKind K> const Rec<K>& rec(int objNo) const {
        return *static_cast<const Rec<K>*>(record(K, objNo));
    }
};

// Size in bytes of a record of the kind (0 for an unknown kind).
std::size_t recordSize(InsKind kind);
// Offset of the kind's first record in the block (0 for an unknown kind).
std::size_t recordArrayOffset(InsKind kind);

static_assert(std::is_trivially_copyable_v<Workspace> && std::is_standard_layout_v<Workspace>);
static_assert(sizeof(Workspace) == kWorkspaceBytes);
static_assert(offsetof(Workspace, sched) == 100);
static_assert(offsetof(Workspace, toolRadii) == 160);
static_assert(offsetof(Workspace, unitInch) == 200);
static_assert(offsetof(Workspace, InitialHeight) == 204);
static_assert(offsetof(Workspace, language) == 208);
static_assert(offsetof(Workspace, reserved) == 212);
static_assert(offsetof(Workspace, mtrl) == 216);
static_assert(offsetof(Workspace, fm) == 288);
static_assert(offsetof(Workspace, rp) == 800);
static_assert(offsetof(Workspace, op) == 1440);
static_assert(offsetof(Workspace, pp) == 1952);
static_assert(offsetof(Workspace, cp) == 2528);
static_assert(offsetof(Workspace, rd) == 3040);
static_assert(offsetof(Workspace, od) == 3744);
static_assert(offsetof(Workspace, pd) == 4288);
static_assert(offsetof(Workspace, cd) == 4928);
static_assert(offsetof(Workspace, rs) == 5440);
static_assert(offsetof(Workspace, os) == 6112);
static_assert(offsetof(Workspace, ps) == 6656);
static_assert(offsetof(Workspace, cs) == 7264);
static_assert(offsetof(Workspace, cc) == 7808);
static_assert(offsetof(Workspace, sc) == 8160);
static_assert(offsetof(Workspace, ldr) == 8544);
static_assert(offsetof(Workspace, adr) == 8992);
static_assert(offsetof(Workspace, mdr) == 9472);
static_assert(offsetof(Workspace, cdr) == 9984);
static_assert(offsetof(Workspace, idr) == 10496);
static_assert(offsetof(Workspace, ltp) == 10912);
static_assert(offsetof(Workspace, atp) == 11360);
static_assert(offsetof(Workspace, mtp) == 11840);
static_assert(offsetof(Workspace, ctp) == 12352);
static_assert(offsetof(Workspace, itp) == 12864);

// A zero-filled block: the state of a first start.
void clearWorkspace(Workspace& ws);

// The state file. Loading zeroes the block, then reads up to 13280 bytes of
// "insFile.bin" from `dir`; a missing or short file leaves the rest zero.
// Only the language word is needed before the window exists.
constexpr const char* kStateFileName = "insFile.bin";
void loadStateFile(Workspace& ws, const std::filesystem::path& dir = ".");
// Writes the block atomically; returns false, with the system's reason in
// `ec`, when the file cannot be written.
bool saveStateFile(const Workspace& ws, const std::filesystem::path& dir, std::error_code& ec);
bool saveStateFile(const Workspace& ws, const std::filesystem::path& dir = ".");
// The bytes of the state file for `ws`.
std::string_view stateFileBytes(const Workspace& ws);
// The language word (offset 208) of the state file, 0 when it cannot be read.
std::int32_t readStateLanguage(const std::filesystem::path& dir = ".");

// Point lists and texts held beside the block for the whole run.
struct SideData {
    // One list per list-based kind and object number; Contour Island's outer
    // contour is lists[9][n], its inner contour is cdIn[n].
    PntList lists[kKindCount][4];
    PntList cdIn[4];
    std::string texts[4]; // Text Engraving, UTF-8
    // Polygon Island outline lists rebuilt by its check: [n][0] the polygon,
    // [n][1] the boundary rectangle.
    PntList pdOutline[4][2];

    PntList& list(InsKind kind, int objNo) { return lists[kind][objNo - 1]; }
    const PntList& list(InsKind kind, int objNo) const { return lists[kind][objNo - 1]; }
    PntList& inner(int objNo) { return cdIn[objNo - 1]; }
    const PntList& inner(int objNo) const { return cdIn[objNo - 1]; }
    std::string& text(int objNo) { return texts[objNo - 1]; }
    const std::string& text(int objNo) const { return texts[objNo - 1]; }
};

} // namespace pralvex
