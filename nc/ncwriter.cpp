#include "nc/ncwriter.h"

#include <cmath>
#include <cstring>

#include "model/numfmt.h"
#include "path/tolerance.h"

namespace pralvex {

namespace {

constexpr std::string_view kMotionWords[10] = {
    "G00 ", "G01 ", "G02 ", "G03 ", "G82 ", "G73 ", "G83 ", "G74 ", "G84 ", "G49\nG53 ",
};
constexpr int kMachineZIndex = 9;

inline int motionIndex(const PathElem& e) {
    if (e.rapid != 0) return 0;
    if (e.words & kWordZ) return 1;
    if (e.words & kWordXY) {
        switch (e.pnt.pntType) {
        case kPntInit:
        case kPntLine:
            return 1;
        case kPntCW:
            return 2;
        case kPntCCW:
            return 3;
        default:
            return -1;
        }
    }
    if (e.words & kWordCycle) {
        switch (e.cycleType) {
        case 0:
            return 4;
        case 1:
            return 5;
        case 2:
            return 6;
        case 3:
        case 5:
            return 7;
        case 4:
        case 6:
            return 8;
        default:
            return -1;
        }
    }
    if (e.words & kWordMachineZ) return kMachineZIndex;
    return 0;
}

inline bool sameFeed(const PathElem& a, const PathElem& b) {
    return a.feed == b.feed && a.exactFeed == b.exactFeed;
}

// Appends `prefix`, the number in the unit's decimals, and `suffix`; a
// value that is not finite leaves the whole word out and clears `ok`.
inline void num(std::string& s, std::string_view prefix, double v, int dec, std::string_view suffix,
                bool& ok) {
    // The whole word in one piece where the number takes the short way.
    char word[8 + kFixedShortMax + 1 + 8];
    if (prefix.size() <= 8 && suffix.size() <= 8) {
        std::memcpy(word, prefix.data(), prefix.size());
        if (char* end = writeFixedShort(word + prefix.size(), v, dec)) {
            std::memcpy(end, suffix.data(), suffix.size());
            s.append(word, end + suffix.size());
            return;
        }
    }
    const std::size_t start = s.size();
    s.append(prefix);
    if (!appendFixed(s, v, dec)) {
        s.resize(start);
        ok = false;
        return;
    }
    s.append(suffix);
}

// Hole position inside an active cycle: lower-case x, no trailing blank.
inline void holePosition(std::string& s, const PathElem& e, int dec, bool& ok) {
    num(s, "x", e.pnt.posX, dec, " ", ok);
    num(s, "Y", e.pnt.posY, dec, "", ok);
}

inline void feedWord(std::string& s, const PathElem& e, int dec) {
    s += 'F';
    if (e.exactFeed > 0 && std::isfinite(e.exactFeed))
        appendFixed(s, e.exactFeed, dec);
    else
        appendInt(s, e.feed);
}

// Which words a canned-cycle definition of type t carries besides Z and R.
inline bool cycleDwell(int t) {
    return t != 1 && t != 2;
}
inline bool cyclePeck(int t) {
    return t == 1 || t == 2 || t == 5 || t == 6;
}

} // namespace

int gWordIndex(PathElem e) {
    return motionIndex(e);
}

std::string_view motionWord(int index) {
    return index >= 0 && index < 10 ? kMotionWords[index] : std::string_view();
}

std::vector<std::string> NcText::lines() const {
    std::vector<std::string> out;
    out.reserve(ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i)
        out.emplace_back(line(i));
    return out;
}

namespace {

// The one block loop of both text forms: `endLine` is called after every
// line the path prints (the blocks are never formatted twice).
template <class EndLine>
bool formatBlocks(const Path& path, bool inch, std::string& s, EndLine endLine) {
    const int dec = inch ? 4 : 3;
    bool ok = true;

    int cycleState = 0; // 0 no cycle yet, 1 defined by this element, 2 active
    int prevIndex = 0;
    const PathElem* prev = nullptr;
    // Where the tool stands, as printed (empty until a move in the plane).
    std::string atX, atY, endX, endY;
    const double minArc = minArcRadius(inch);
    for (const PathElem& e : path) {
        int idx = motionIndex(e);
        bool endPrinted = false; // endX, endY hold this element's X and Y as printed

        // The last guard against an arc a controller refuses or reads as a
        // whole circle (the generators write none): a whole circle or an
        // arc that ends where it starts, as printed, is a point and is left
        // out; an arc whose radius is below the smallest arc is a straight
        // move to its end.
        if (idx == 2 || idx == 3) {
            if (e.cycleType != 0) {
                if (!(std::hypot(e.pnt.posX, e.pnt.posY) >= minArc)) continue;
            } else {
                endX.clear();
                endY.clear();
                endPrinted = appendFixed(endX, e.pnt.posX, dec);
                endPrinted = appendFixed(endY, e.pnt.posY, dec) && endPrinted;
                if (!atX.empty() && endX == atX && endY == atY) continue;
                if (!(e.pnt.radius >= minArc)) idx = 1;
            }
        }

        // Motion word, modal; the machine-Z retract always carries its own.
        if (idx >= 0 && (prev == nullptr || idx != prevIndex || idx == kMachineZIndex))
            s += kMotionWords[idx];

        // X/Y words, or the centre offset of a whole circle.
        if (e.words & kWordXY) {
            if (e.cycleType != 0 && (idx == 2 || idx == 3)) {
                num(s, "I", e.pnt.posX, dec, " ", ok);
                num(s, "J", e.pnt.posY, dec, " ", ok);
                num(s, "K", e.z, dec, " ", ok);
            } else {
                if (endPrinted) {
                    // An arc's end is printed once, for the test above.
                    s += 'X';
                    s += endX;
                    s += " Y";
                    s += endY;
                    s += ' ';
                    atX.swap(endX);
                    atY.swap(endY);
                } else {
                    const std::size_t xAt = s.size();
                    num(s, "X", e.pnt.posX, dec, " ", ok);
                    const std::size_t yAt = s.size();
                    num(s, "Y", e.pnt.posY, dec, " ", ok);
                    atX.assign(s, xAt + 1, yAt - xAt - 2);
                    atY.assign(s, yAt + 1, s.size() - yAt - 2);
                }
                if (idx == 2 || idx == 3) num(s, "R", e.pnt.radius, dec, " ", ok);
            }
        }

        if (e.words & kWordZ) num(s, "Z", e.z, dec, " ", ok);

        // Canned cycle: the first hole defines the cycle (K0: no repeat here),
        // every later one is a hole-position line.
        if (e.words & kWordCycle) {
            if (cycleState == 0) {
                // Every cycle has its depth and R plane; dwell cycles (0, 3,
                // 4) add P, peck cycles (1, 2) Q, and 5 and 6 both.
                const int t = e.cycleType;
                if (t >= 0 && t <= 6) {
                    num(s, "Z", e.z, dec, " ", ok);
                    num(s, "R", e.rPlane, dec, " ", ok);
                    const bool dwell = cycleDwell(t);
                    const bool peck = cyclePeck(t);
                    if (dwell) num(s, "P", e.dwell, dec, peck ? " " : " K0 ", ok);
                    if (peck) num(s, "Q", e.peck, dec, " K0 ", ok);
                }
                cycleState = 1;
            } else {
                holePosition(s, e, dec, ok);
            }
            atX.clear(); // the hole positions are not followed
        }

        if (e.words & kWordMachineZ) num(s, "Z", e.z, dec, "\nG43", ok);

        // F: not on rapids nor on the retract; repeated whenever it differs
        // from the element before, whatever that was (after a rapid, whose
        // feed is 0, the next feed move carries F again).
        if (e.rapid == 0 && (e.words & kWordMachineZ) == 0 &&
            (prev == nullptr || !sameFeed(e, *prev)))
            feedWord(s, e, dec);

        endLine();

        // The first hole is drilled by its own line right after the definition.
        if (cycleState == 1) {
            holePosition(s, e, dec, ok);
            endLine();
            cycleState = 2;
        }
        prevIndex = idx;
        prev = &e;
    }
    return ok;
}

// A generous bound of the bytes per block (about 21 on a pocket): the text
// is reserved once and never grown and copied; pages never written are
// never touched either.
constexpr std::size_t kBlockBytes = 28;

} // namespace

bool appendNcBlocks(const Path& path, bool inch, NcText& out) {
    std::string& s = out.text;
    s.reserve(s.size() + path.size() * kBlockBytes);
    out.ends.reserve(out.ends.size() + path.size() + 1);
    return formatBlocks(path, inch, s, [&] { out.ends.push_back(s.size()); });
}

bool appendNcLines(const Path& path, bool inch, std::string& text) {
    text.reserve(text.size() + path.size() * kBlockBytes);
    // No huge pages here: the room is for the longest blocks, and most are
    // shorter, so a huge page at the end would be mapped but half used.
    return formatBlocks(path, inch, text, [&] { text += '\n'; });
}

char unwritableWord(const Path& path, bool inch) {
    // A value fits when it prints within the limit: half a unit of the last
    // decimal above it still rounds down to the limit.
    const double fits = inch ? kNcWordLimitInch + 0.00005 : kNcWordLimitMetric + 0.0005;
    const auto bad = [fits](double v) { return !(std::fabs(v) < fits); }; // NaN too
    bool cycleDefined = false;
    for (const PathElem& e : path) {
        const int idx = motionIndex(e);
        if (e.words & kWordXY) {
            if (e.cycleType != 0 && (idx == 2 || idx == 3)) {
                if (bad(e.pnt.posX)) return 'I';
                if (bad(e.pnt.posY)) return 'J';
                if (bad(e.z)) return 'K';
            } else {
                if (bad(e.pnt.posX)) return 'X';
                if (bad(e.pnt.posY)) return 'Y';
                if ((idx == 2 || idx == 3) && bad(e.pnt.radius)) return 'R';
            }
        }
        if ((e.words & kWordZ) && bad(e.z)) return 'Z';
        if (e.words & kWordCycle) {
            const int t = e.cycleType;
            if (!cycleDefined && t >= 0 && t <= 6) {
                if (bad(e.z)) return 'Z';
                if (bad(e.rPlane)) return 'R';
                if (cycleDwell(t) && bad(e.dwell)) return 'P';
                if (cyclePeck(t) && bad(e.peck)) return 'Q';
            }
            cycleDefined = true;
            if (bad(e.pnt.posX)) return 'X';
            if (bad(e.pnt.posY)) return 'Y';
        }
        if ((e.words & kWordMachineZ) && bad(e.z)) return 'Z';
        if (e.rapid == 0 && (e.words & kWordMachineZ) == 0 && e.exactFeed > 0 &&
            std::isfinite(e.exactFeed) && bad(e.exactFeed))
            return 'F';
    }
    return '\0';
}

std::vector<std::string> formatNcBlocks(const Path& path, bool inch) {
    NcText t;
    appendNcBlocks(path, inch, t);
    return t.lines();
}

std::vector<std::string> formatNcBlocks(const Path& path, const Workspace& ws) {
    return formatNcBlocks(path, ws.unitInch != 0);
}

} // namespace pralvex
