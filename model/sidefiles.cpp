/*
 * Converts point lists and engraving texts to and from the CR LF text of ".CNTR" and ".STR" side
 * files. Saving builds every line in memory, through cntrPntToLine or utf8ToLatin1, and hands the
 * bytes to writeFileAtomic. Loading reads the whole file, cuts it with splitLines, then parses
 * each line with lineToCntrPnt or joins the lines and passes them through engravingTextFromFile. A
 * load changes the caller's list or text only after the read has succeeded. sideFileBase gives the
 * base name that both paths extend with ".CNTR" or ".STR".
 */
#include "model/sidefiles.h"

#include <algorithm>

#include "model/atomicfile.h"
#include "model/numfmt.h"

namespace pralvex {

std::string sideFileBase(InsKind kind, int objNo, bool inner) {
    // The number is checked before the kind, so an out-of-range number gives an empty base for
    // every kind.
    if (objNo < 1 || objNo > 4) return {};
    const char* prefix = nullptr;
    switch (kind) {
    case kContourPocket:
        prefix = "CP";
        break;
    case kContourIsland:
        // Only Contour Island reads the inner flag; every other kind ignores it.
        prefix = inner ? "CDIn" : "CDOut";
        break;
    case kIrregularDrilling:
        prefix = "IDr";
        break;
    case kIrregularTapping:
        prefix = "ITp";
        break;
    case kContourSide:
        prefix = "CS";
        break;
    case kContourEngraving:
        prefix = "CC";
        break;
    case kTextEngraving:
        prefix = "SC";
        break;
    default:
        return {};
    }
    // For example, kContourIsland, object 2 and inner give "CDIn2".
    return prefix + std::to_string(objNo);
}

namespace {
// A side-file line keeps its five pieces whatever a point holds: a value that
// is not finite is written as 0 (the line reads back as 0 too). No program
// is made from such a point: the object's check refuses it first.
void appendCoordinate(std::string& s, double v) {
    if (!appendFixed(s, v, 4)) s += "0.0000";
}
} // namespace

std::string cntrPntToLine(const CntrPnt& p) {
    std::string s;
    s.reserve(48);
    appendCoordinate(s, p.posX);
    s += ' ';
    appendCoordinate(s, p.posY);
    s += ' ';
    appendInt(s, p.pntType);
    s += ' ';
    appendCoordinate(s, p.radius);
    s += ' ';
    appendInt(s, p.vecMode);
    s += ' ';
    // The trailing blank after vecMode is part of the line; lineToCntrPnt stops after five pieces,
    // so the blank reads back without effect.
    return s;
}

CntrPnt lineToCntrPnt(std::string_view line) {
    std::string_view piece[5];
    std::size_t start = 0;
    for (int i = 0; i < 5; ++i) {
        // Keeps substr from being called with a start past the end of the line.
        if (start > line.size()) break;
        std::size_t blank = line.find(' ', start);
        // With no further blank, the rest of the line is the last piece, and every later piece
        // stays an empty view.
        if (blank == std::string_view::npos) {
            piece[i] = line.substr(start);
            break;
        }
        piece[i] = line.substr(start, blank - start);
        start = blank + 1;
    }
    // For example, "5 6" gives posX 5 and posY 6; pntType, radius and vecMode come from empty
    // pieces.
    CntrPnt p;
    p.posX = lenientReal(piece[0]);
    p.posY = lenientReal(piece[1]);
    p.pntType = lenientInt(piece[2]);
    p.radius = lenientReal(piece[3]);
    p.vecMode = lenientInt(piece[4]);
    return p;
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The loop stops once start reaches the end, so a closing LF adds no empty line: "a\r\nb\n"
    // gives "a" and "b", while "a\n\nb" keeps the empty middle line.
    while (start < text.size()) {
        std::size_t lf = text.find('\n', start);
        std::size_t end = lf == std::string_view::npos ? text.size() : lf;
        std::string_view line = text.substr(start, end - start);
        // Only a single CR directly before the break is removed; a CR anywhere else stays in the
        // line.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (lf == std::string_view::npos) break;
        start = lf + 1;
    }
    return lines;
}

bool saveCntrFile(std::string_view base, const PntList& list, const std::filesystem::path& dir) {
    std::error_code ec;
    return saveCntrFile(base, list, dir, ec);
}

bool saveCntrFile(std::string_view base, const PntList& list, const std::filesystem::path& dir,
                  std::error_code& ec) {
    std::string bytes;
    bytes.reserve(list.size() * 48);
    for (const CntrPnt& p : list) {
        bytes += cntrPntToLine(p);
        // Every point, the last one included, ends with CR LF, so an empty list writes an empty
        // file.
        bytes += "\r\n";
    }
    return writeFileAtomic(dir / (std::string(base) + ".CNTR"), bytes, ec);
}

bool loadCntrFile(std::string_view base, PntList& list, const std::filesystem::path& dir) {
    std::string bytes;
    if (!readFile(dir / (std::string(base) + ".CNTR"), bytes)) return false;
    // The old points are cleared only after a successful read and are then replaced, not appended
    // to. A blank line in the file still becomes a point, built from empty pieces.
    list.clear();
    for (const std::string& line : splitLines(bytes))
        list.push_back(lineToCntrPnt(line));
    return true;
}

bool saveStrFile(std::string_view base, std::string_view text, const std::filesystem::path& dir) {
    std::error_code ec;
    return saveStrFile(base, text, dir, ec);
}

bool saveStrFile(std::string_view base, std::string_view text, const std::filesystem::path& dir,
                 std::error_code& ec) {
    std::string bytes = utf8ToLatin1(text);
    // The closing CR LF is removed again on loading, because loadStrFile joins the lines without a
    // separator.
    bytes += "\r\n";
    return writeFileAtomic(dir / (std::string(base) + ".STR"), bytes, ec);
}

bool loadStrFile(std::string_view base, std::string& text, const std::filesystem::path& dir) {
    std::string bytes;
    if (!readFile(dir / (std::string(base) + ".STR"), bytes)) return false;
    std::string joined;
    for (const std::string& line : splitLines(bytes))
        joined += line;
    // The cut in engravingTextFromFile counts Latin-1 bytes, one byte per character, before they
    // are widened to UTF-8.
    text = engravingTextFromFile(joined);
    return true;
}

std::string engravingTextFromFile(std::string_view latin1) {
    // For example, 45 bytes keep only the first 40; each byte above 0x7F then becomes two UTF-8
    // bytes, so the result can be up to 80 bytes long.
    return latin1ToUtf8(latin1.substr(0, std::min(latin1.size(), kMaxTextChars)));
}

std::string utf8ToLatin1(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // The lead byte sets the sequence length: 110xxxxx gives two, 1110xxxx three, 11110xxx
        // four. A stray continuation byte or 0xF8..0xFF gives length 1, which counts as invalid.
        int len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        unsigned cp = len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
        // A sequence cut off by the end of the text is invalid.
        bool valid = len > 1 && i + static_cast<std::size_t>(len) <= s.size();
        for (int k = 1; valid && k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        // For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, written as one byte. E2 82 AC gives
        // 0x20AC, which is above 0xFF, so it becomes '?'.
        out += (valid && cp <= 0xFF) ? static_cast<char>(cp) : '?';
        // An invalid sequence moves on by one byte only, so each following byte is decoded afresh.
        i += valid ? static_cast<std::size_t>(len) : 1;
    }
    return out;
}

std::string latin1ToUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            // A byte of 0x80..0xFF becomes two bytes: 0xE9 gives C3 A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace pralvex
