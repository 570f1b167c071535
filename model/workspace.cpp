#include "model/workspace.h"

#include <cstring>

#include "model/atomicfile.h"

namespace pralvex {

namespace {
struct KindArray {
    std::size_t offset, size;
};
KindArray arrayOf(InsKind kind) {
    switch (kind) {
    case 0: return {offsetof(Workspace, mtrl), sizeof(MtrlRec)};
    case 1: return {offsetof(Workspace, fm), sizeof(FMRec)};
    case 2: return {offsetof(Workspace, rp), sizeof(RPRec)};
    case 3: return {offsetof(Workspace, op), sizeof(OPRec)};
    case 4: return {offsetof(Workspace, pp), sizeof(PPRec)};
    case 5: return {offsetof(Workspace, cp), sizeof(CPRec)};
    case 6: return {offsetof(Workspace, rd), sizeof(RDRec)};
    case 7: return {offsetof(Workspace, od), sizeof(ODRec)};
    case 8: return {offsetof(Workspace, pd), sizeof(PDRec)};
    case 9: return {offsetof(Workspace, cd), sizeof(CDRec)};
    case 10: return {offsetof(Workspace, ldr), sizeof(LDrRec)};
    case 11: return {offsetof(Workspace, adr), sizeof(ADrRec)};
    case 12: return {offsetof(Workspace, mdr), sizeof(MDrRec)};
    case 13: return {offsetof(Workspace, cdr), sizeof(CDrRec)};
    case 14: return {offsetof(Workspace, idr), sizeof(IDrRec)};
    case 15: return {offsetof(Workspace, ltp), sizeof(LTpRec)};
    case 16: return {offsetof(Workspace, atp), sizeof(ATpRec)};
    case 17: return {offsetof(Workspace, mtp), sizeof(MTpRec)};
    case 18: return {offsetof(Workspace, ctp), sizeof(CTpRec)};
    case 19: return {offsetof(Workspace, itp), sizeof(ITpRec)};
    case 20: return {offsetof(Workspace, rs), sizeof(RSRec)};
    case 21: return {offsetof(Workspace, os), sizeof(OSRec)};
    case 22: return {offsetof(Workspace, ps), sizeof(PSRec)};
    case 23: return {offsetof(Workspace, cs), sizeof(CSRec)};
    case 24: return {offsetof(Workspace, cc), sizeof(CCRec)};
    case 25: return {offsetof(Workspace, sc), sizeof(SCRec)};
    default: return {0, 0};
    }
}
}  // namespace

std::size_t recordSize(InsKind kind) { return arrayOf(kind).size; }
std::size_t recordArrayOffset(InsKind kind) { return arrayOf(kind).offset; }

double Workspace::toolRadius(int toolNo) const {
    if (toolNo < 1 || toolNo > kToolCount) return 0.0;
    return toolRadii[toolNo - 1] / (unitInch ? 10000.0 : 1000.0);
}

void* Workspace::record(InsKind kind, int objNo) {
    return const_cast<void*>(static_cast<const Workspace*>(this)->record(kind, objNo));
}

const void* Workspace::record(InsKind kind, int objNo) const {
    KindArray a = arrayOf(kind);
    if (a.size == 0) return nullptr;
    if (kind == kMaterial) objNo = 1;
    if (objNo < 1 || objNo > 4) return nullptr;
    return reinterpret_cast<const unsigned char*>(this) + a.offset +
           static_cast<std::size_t>(objNo - 1) * a.size;
}

void clearWorkspace(Workspace& ws) { std::memset(&ws, 0, sizeof ws); }

void loadStateFile(Workspace& ws, const std::filesystem::path& dir) {
    clearWorkspace(ws);
    std::string bytes;
    if (!readFile(dir / kStateFileName, bytes, kWorkspaceBytes)) return;
    std::memcpy(&ws, bytes.data(), std::min(bytes.size(), kWorkspaceBytes));
}

std::string_view stateFileBytes(const Workspace& ws) {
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
    if (!readFile(dir / kStateFileName, bytes, offsetof(Workspace, language) + 4)) return 0;
    if (bytes.size() < offsetof(Workspace, language) + 4) return 0;
    std::int32_t lang = 0;
    std::memcpy(&lang, bytes.data() + offsetof(Workspace, language), sizeof lang);
    return lang;
}

}  // namespace pralvex
