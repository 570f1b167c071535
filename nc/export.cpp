#include "nc/export.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "model/atomicfile.h"
#include "model/bigbuffer.h"
#include "model/numfmt.h"
#include "model/sanitize.h"
#include "model/sidefiles.h"

namespace pralvex {

namespace {

std::string lookup(MsgLookup tr, const char* source) {
    return tr ? tr(source) : std::string(source);
}

// The items of one scheduled object in the file: the separator comment with
// the schedule position, the program (one item, its lines joined by line
// breaks, taken over rather than copied), and an item that leaves two empty
// lines after it.
void appendObjectOutput(std::vector<std::string>& out, int position, std::string&& program) {
    std::string sep = ";// Obj-";
    appendInt(sep, position);
    sep += " starts from this line\n";
    out.push_back(std::move(sep));
    out.push_back(std::move(program));
    out.emplace_back("\n");
}

// The block of one object and, beside it line by line, its hints (none for
// the heading and the closing empty line).
void appendBlock(std::vector<std::string>& out, std::vector<std::string>& hintsOut, InsKind kind,
                 int objNo, const std::vector<std::string>& messages,
                 const std::vector<std::string>& hints = {}) {
    out.push_back(objectCode(kind, objNo) + " :");
    out.insert(out.end(), messages.begin(), messages.end());
    out.emplace_back();
    hintsOut.emplace_back();
    for (std::size_t i = 0; i < messages.size(); ++i)
        hintsOut.push_back(i < hints.size() ? hints[i] : std::string());
    hintsOut.emplace_back();
}

} // namespace

void loadStationSideData(const std::filesystem::path& dir, SideData& side) {
    for (int n = 1; n <= kObjectsPerKind; ++n) {
        for (InsKind k : {kContourPocket, kContourIsland, kIrregularDrilling, kIrregularTapping,
                          kContourSide, kContourEngraving})
            loadCntrFile(sideFileBase(k, n), side.list(k, n), dir);
        loadCntrFile(sideFileBase(kContourIsland, n, true), side.inner(n), dir);
        loadStrFile(sideFileBase(kTextEngraving, n), side.text(n), dir);
    }
}

namespace {

ObjectExport exportObjectUnguarded(InsKind kind, int objNo, const Workspace& ws, SideData& side,
                                   MsgLookup tr) {
    ObjectExport ex;
    CheckResult res = checkObject(kind, objNo, ws, side, kSingleObject, tr);
    ex.hasErrors = res.hasErrors;
    if (!res.messages.empty()) {
        std::string head = lookup(tr, vocab::kindNames[static_cast<std::size_t>(kind)].c_str());
        head += ' ';
        appendInt(head, objNo);
        head += " :";
        ex.dialogLines.push_back(std::move(head));
        ex.dialogLines.insert(ex.dialogLines.end(), res.messages.begin(), res.messages.end());
        ex.dialogHints.emplace_back();
        ex.dialogHints.insert(ex.dialogHints.end(), res.hints.begin(), res.hints.end());
    }
    if (!res.hasErrors) ex.items = std::move(res.ncLines);
    return ex;
}

ScheduleExport exportScheduleUnguarded(Workspace& ws, SideData& side, MsgLookup tr, bool programs,
                                       int& position) {
    const ProgramForm form = programs ? ProgramForm::kText : ProgramForm::kNone;
    ScheduleExport ex;
    // Where the object before left the tool: the next one moves over at the
    // higher of that and its own safe height before it descends.
    std::optional<double> toolZ;
    for (int i = 1; i <= kSchedSize; ++i) {
        position = i;
        const SchedEntry code = ws.sched[i - 1];
        if (code == 0) continue;
        // A code that names no object cannot be opened as a page; it has no
        // program either. The project and state file readers never leave
        // one, so it is passed over rather than guessed at.
        if (!schedNamesObject(code)) continue;
        const InsKind kind = schedKind(code);
        const int objNo = schedObjNo(code);
        ws.lastObjNo[kind - 1] = objNo;
        storeRecord(ws, kind, objNo);
        CheckResult res = checkObject(kind, objNo, ws, side, kScheduleObject, tr, toolZ, form);
        if (res.messages.empty()) {
            if (!ex.anyError) {
                appendObjectOutput(ex.items, i, std::move(res.ncText));
                toolZ = res.exitZ;
            }
            continue;
        }
        if (!ex.anyError) ex.anyError = res.hasErrors;
        if (res.hasErrors)
            appendBlock(ex.errors, ex.errorHints, kind, objNo, res.messages, res.hints);
        if (!ex.anyError) {
            appendBlock(ex.warnings, ex.warningHints, kind, objNo, res.messages, res.hints);
            appendObjectOutput(ex.items, i, std::move(res.ncText));
            toolZ = res.exitZ;
        }
    }
    if (ex.anyError || !programs)
        ex.items.clear();
    else
        ex.items.emplace_back("M30");
    return ex;
}

} // namespace

// Running out of memory anywhere in an export (a generator, the program
// text) is reported like a parameter error on the object being exported:
// nothing is written and the station keeps running. What the failed export
// held is freed by then, so composing the message has room.
ObjectExport exportObject(InsKind kind, int objNo, const Workspace& ws, SideData& side,
                          MsgLookup tr) {
    if (!isMachiningKind(kind) || objNo < 1 || objNo > kObjectsPerKind) return {};
    try {
        return exportObjectUnguarded(kind, objNo, ws, side, tr);
    } catch (const std::bad_alloc&) {
        ObjectExport ex;
        ex.hasErrors = true;
        std::string head = lookup(tr, vocab::kindNames[static_cast<std::size_t>(kind)].c_str());
        head += ' ';
        appendInt(head, objNo);
        head += " :";
        ex.dialogLines = {std::move(head), lookup(tr, msg::OutOfMemory)};
        return ex;
    }
}

ScheduleExport exportSchedule(Workspace& ws, SideData& side, MsgLookup tr, bool programs) {
    int position = 0;
    try {
        return exportScheduleUnguarded(ws, side, tr, programs, position);
    } catch (const std::bad_alloc&) {
        ScheduleExport ex;
        ex.anyError = true;
        const SchedEntry code = position >= 1 ? ws.sched[position - 1] : 0;
        std::vector<std::string> messages{lookup(tr, msg::OutOfMemory)};
        if (schedNamesObject(code))
            appendBlock(ex.errors, ex.errorHints, schedKind(code), schedObjNo(code), messages);
        else
            ex.errors = {messages.front(), std::string()};
        return ex;
    }
}

namespace {

// Hands the file text of `items` to `put` in pieces of about 64 KB: every
// line of every item, each ending in CR LF. A program of a hundred thousand
// lines is thus written without a second copy of it in memory.
bool putCncText(const std::vector<std::string>& items, const BytePut& put) {
    constexpr std::size_t kPiece = std::size_t{64} << 10;
    std::string buf;
    buf.reserve(kPiece + 2);
    const auto full = [&] {
        if (buf.size() < kPiece) return true;
        const bool ok = put(buf);
        buf.clear();
        return ok;
    };
    for (const auto& it : items) {
        const char* p = it.data();
        const char* const end = p + it.size();
        for (;;) {
            const void* at = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
            const char* const stop = at ? static_cast<const char*>(at) : end;
            while (p < stop) {
                const std::size_t n =
                    std::min(kPiece - buf.size(), static_cast<std::size_t>(stop - p));
                buf.append(p, n);
                p += n;
                if (!full()) return false;
            }
            buf += "\r\n";
            if (!full()) return false;
            if (!at) break;
            p = stop + 1;
        }
    }
    return buf.empty() || put(buf);
}

} // namespace

std::string cncFileText(const std::vector<std::string>& items) {
    // Exactly the bytes written: every character, one more per line break.
    std::size_t n = 0;
    for (const auto& it : items)
        n += it.size() + 2 + static_cast<std::size_t>(std::count(it.begin(), it.end(), '\n'));
    std::string out;
    reserveBig(out, n);
    putCncText(items, [&out](std::string_view piece) {
        out += piece;
        return true;
    });
    return out;
}

bool writeCncFile(const std::filesystem::path& file, const std::vector<std::string>& items,
                  std::error_code& ec) {
    return writeFileAtomic(
        file, [&items](const BytePut& put) { return putCncText(items, put); }, ec);
}

bool writeCncFile(const std::filesystem::path& file, const std::vector<std::string>& items) {
    try {
        std::error_code ec;
        return writeCncFile(file, items, ec);
    } catch (const std::bad_alloc&) {
        return false; // the file text did not fit in memory: nothing written
    }
}

std::string dialogText(const std::vector<std::string>& lines, bool hasErrors, MsgLookup tr) {
    std::string out = lookup(tr, hasErrors ? "Parameter Error" : "Parameter Warning");
    out += '\n';
    for (const auto& l : lines) {
        out += l;
        out += '\n';
    }
    return out;
}

} // namespace pralvex
