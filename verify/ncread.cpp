/*
 * Turns program text into the ordered move list of an NcProgram, one line at a time. run splits
 * the text into lines, and readLine tokenizes each one into Words, applies the modal G and M words
 * and hands the coordinates to linear, arc, defineCycle or hole. Those build NcMoves through from,
 * straight, straightZ and push. The Reader keeps modal state between lines (position, motion,
 * cycle, unit, feed, speed, tool, G98/G99) and stops at the first line it rejects. Separator lines
 * open a new NcObject, and after the last line closeObjects gives every object the end of its move
 * range.
 */
#include "verify/ncread.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace pralvex::verify {

namespace {

// End points of an arc written with 3 (4) decimals can miss the circle by
// the rounding of their words; more than this is a wrong arc, not rounding.
constexpr double kArcTolMm = 0.002;
constexpr double kMmPerInch = 25.4;

// The words of one line.
struct Words {
    // G and M codes keep their order and may repeat on a line; the address letters below may
    // appear once each.
    std::vector<int> g;
    std::vector<int> m;
    // Indexed by letter minus 'A'; an absent letter keeps has false and val 0, so at() returns 0
    // for a word that is not there.
    bool has[26] = {};
    double val[26] = {};
    bool lowerX = false;     // the hole form "x.. Y.."
    bool toolChange = false; // "M6,Hn"
    double toolChangeH = 0;

    bool any(char c) const { return has[c - 'A']; }
    double at(char c) const { return val[c - 'A']; }
};

// The motion in force between lines: None until the first motion word and again after G80, Cycle
// while a canned cycle is the motion.
enum class Motion { None, Rapid, Feed, CW, CCW, Cycle };

// Stored by defineCycle and read by runHole for every following hole line while cycleActive_
// holds.
struct CycleDef {
    int code = 0; // 73, 74, 81, 82, 83, 84
    // z, r and q are in the returned unit; p is kept as written and becomes the dwell of the last
    // feed leg.
    double z = 0, r = 0, p = 0, q = 0;
    double initialZ = 0; // where the tool stood when the cycle was defined
};

class Reader {
  public:
    explicit Reader(const ReadOptions& o) : opt_(o), z_(o.machineZ) {}

    // Lines split on LF with a trailing CR dropped, so CR LF and LF both work; a text ending in a
    // line break gives no extra empty line. On a rejected line the loop breaks, but lineCount, the
    // object ranges and the moves read so far are still returned.
    ReadResult run(std::string_view text) {
        ReadResult res;
        std::size_t at = 0;
        int lineNo = 0;
        while (at < text.size()) {
            std::size_t end = text.find('\n', at);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(at, end - at);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ++lineNo;
            // line_ is the source line that push and startObject stamp on moves and objects.
            line_ = lineNo;
            std::string why;
            if (!readLine(line, why)) {
                res.error = ReadError{lineNo, std::string(line), why};
                break;
            }
            at = end + 1;
        }
        prog_.lineCount = lineNo;
        closeObjects();
        res.program = std::move(prog_);
        return res;
    }

  private:
    const ReadOptions opt_;
    NcProgram prog_;
    int line_ = 0;
    // Position: unknown XY until the first X Y word; Z starts at the
    // machine's limit, where a program begins.
    double x_ = 0, y_ = 0, z_;
    // Set once a move names X Y (every straight leg does); until then push marks moves as having
    // no known XY.
    bool xyKnown_ = false;
    Motion motion_ = Motion::None;
    bool cycleActive_ = false;
    CycleDef cycle_;
    // G99 returns a cycle to R after each hole; G98, the state until G99 is read, returns to the
    // higher of R and the Z where the cycle was defined.
    bool g99_ = false;
    bool perRev_ = false;
    bool programInch_ = false;
    bool unitSet_ = false;
    double feed_ = 0, rpm_ = 0;
    int tool_ = 0;

    // Program numbers to the returned unit.
    double len(double v) const {
        // Without G20 or G21 the numbers are taken to be in the returned unit and never converted.
        // Example: inch output with G21 in force turns 25.4 into 1.0.
        const bool progInch = unitSet_ ? programInch_ : opt_.inch;
        if (progInch == opt_.inch) return v;
        return progInch ? v * kMmPerInch : v / kMmPerInch;
    }
    // The arc tolerance is kept in millimetres and divided down when lengths are returned in
    // inches.
    double arcTol() const { return opt_.inch ? kArcTolMm / kMmPerInch : kArcTolMm; }

    // Each object's moves run up to the next object's first move, and the last object's run to the
    // end of the list. run calls this once, after an error too.
    void closeObjects() {
        for (std::size_t i = 0; i < prog_.objects.size(); ++i)
            prog_.objects[i].endMove =
                i + 1 < prog_.objects.size() ? prog_.objects[i + 1].firstMove : prog_.moves.size();
    }

    void startObject(int position) {
        // An object before the first separator that made no move (a
        // program's first lines are its header) is not an object.
        if (!prog_.objects.empty() && prog_.objects.back().firstMove == prog_.moves.size() &&
            prog_.objects.back().position == 0)
            prog_.objects.pop_back();
        // The new object's range starts with the next move pushed; its line is the separator's.
        NcObject o;
        o.position = position;
        o.line = line_;
        o.firstMove = prog_.moves.size();
        prog_.objects.push_back(o);
    }

    // `namesXY`: the move's own words give its X Y end point.
    void push(NcMove m, bool namesXY) {
        if (prog_.objects.empty()) {
            NcObject o;
            o.line = 1;
            prog_.objects.push_back(o);
        }
        // Before the first X Y the start is not known: the move starts where it ends and counts as
        // located only if its own words name X Y.
        if (!xyKnown_) {
            m.x0 = m.x1;
            m.y0 = m.y1;
            m.xyKnown = namesXY;
        }
        m.feed = feed_;
        m.perRev = perRev_;
        m.rpm = rpm_;
        m.tool = tool_;
        m.line = line_;
        m.object = static_cast<int>(prog_.objects.size()) - 1;
        // The end becomes the current position even when XY was not known, so the next move starts
        // from it.
        x_ = m.x1;
        y_ = m.y1;
        z_ = m.z1;
        prog_.moves.push_back(m);
    }

    // A zero-length move at the current position; callers overwrite its kind and end.
    NcMove from() const {
        NcMove m;
        m.x0 = x_;
        m.y0 = y_;
        m.z0 = z_;
        m.x1 = x_;
        m.y1 = y_;
        m.z1 = z_;
        return m;
    }

    // Used for the legs of cycles. It always supplies X and Y, so the position is known
    // afterwards.
    void straight(MoveKind k, double x, double y, double z, bool inCycle = false,
                  double dwell = 0) {
        NcMove m = from();
        m.kind = k;
        m.x1 = x;
        m.y1 = y;
        m.z1 = z;
        m.inCycle = inCycle;
        m.dwell = dwell;
        push(m, true);
        xyKnown_ = true;
    }

    // Accepts an optional sign and then a run of digits and dots with at least one character.
    // from_chars must consume the whole run and give a finite value, so "1.2.3", "." or a bare
    // sign fail. On success i moves past the number.
    static bool parseNumber(std::string_view s, std::size_t& i, double& v) {
        std::size_t j = i;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const std::size_t digits = j;
        while (j < s.size() && ((s[j] >= '0' && s[j] <= '9') || s[j] == '.'))
            ++j;
        if (j == digits) return false;
        // from_chars takes a leading minus but not a plus, so a plus is stepped over.
        const char* b = s.data() + i + (s[i] == '+' ? 1 : 0);
        const auto r = std::from_chars(b, s.data() + j, v);
        if (r.ec != std::errc() || r.ptr != s.data() + j || !std::isfinite(v)) return false;
        i = j;
        return true;
    }

    // The head, an integer, then the tail, with any text after the tail ignored. Example: ";//
    // Obj-3 starts from this line" gives position 3.
    static bool parseObjectSeparator(std::string_view line, int& position) {
        constexpr std::string_view head = ";// Obj-";
        constexpr std::string_view tail = " starts from this line";
        if (line.substr(0, head.size()) != head) return false;
        std::string_view rest = line.substr(head.size());
        const auto r = std::from_chars(rest.data(), rest.data() + rest.size(), position);
        if (r.ec != std::errc()) return false;
        return std::string_view(r.ptr, static_cast<std::size_t>(rest.data() + rest.size() - r.ptr))
                   .substr(0, tail.size()) == tail;
    }

    // Fills w from one line. It stops at ';' and skips parenthesised comments wherever they stand.
    // Only lowercase 'x' is accepted: it is read as X and flagged; any other lowercase letter is
    // an unknown character.
    bool tokenize(std::string_view s, Words& w, std::string& why) {
        std::size_t i = 0;
        while (i < s.size()) {
            const char c = s[i];
            if (c == ' ' || c == '\t') {
                ++i;
                continue;
            }
            if (c == ';') break; // the rest is a comment
            if (c == '(') {
                const std::size_t close = s.find(')', i);
                if (close == std::string_view::npos) {
                    why = "comment without its closing parenthesis";
                    return false;
                }
                i = close + 1;
                continue;
            }
            const bool lower = c == 'x';
            const char L = lower ? 'X' : c;
            if (L < 'A' || L > 'Z') {
                why = std::string("unknown character '") + c + "'";
                return false;
            }
            ++i;
            double v = 0;
            if (!parseNumber(s, i, v)) {
                why = std::string("word ") + c + " without a number";
                return false;
            }
            if (L == 'G' || L == 'M') {
                // G and M codes must be whole numbers from 0 to 999, so G1.5 or M-3 are rejected
                // rather than rounded.
                if (v != std::floor(v) || v < 0 || v > 999) {
                    why = std::string("unknown word ") + c;
                    return false;
                }
                const int code = static_cast<int>(v);
                if (L == 'M' && code == 6 && i < s.size() && s[i] == ',') {
                    // "M6,Hn": the tool change naming its length register.
                    ++i;
                    // The H value follows the same number rule; readLine takes its integer part as
                    // the tool.
                    if (i >= s.size() || s[i] != 'H' || !parseNumber(s, ++i, w.toolChangeH)) {
                        why = "tool change M6 without its H register";
                        return false;
                    }
                    w.toolChange = true;
                    continue;
                }
                (L == 'G' ? w.g : w.m).push_back(code);
                continue;
            }
            if (std::string_view("XYZIJKRPQFSTDH").find(L) == std::string_view::npos) {
                why = std::string("unknown word ") + c;
                return false;
            }
            // A second word of the same letter is rejected, and 'x' and 'X' on one line count as
            // the same letter.
            if (w.has[L - 'A']) {
                why = std::string("word ") + L + " twice on one line";
                return false;
            }
            w.has[L - 'A'] = true;
            w.val[L - 'A'] = v;
            if (lower) w.lowerX = true;
        }
        return true;
    }

    // A separator takes the whole line. Otherwise the G codes set modes with at most one motion
    // word (G80 counts as one), the M codes are checked, T S F and M6's H update the state, and
    // the coordinate words go to the builder of the motion in force.
    bool readLine(std::string_view line, std::string& why) {
        int position = 0;
        if (parseObjectSeparator(line, position)) {
            startObject(position);
            return true;
        }
        Words w;
        if (!tokenize(line, w, why)) return false;

        // ---- modes
        bool g53 = false;
        std::optional<Motion> motionWord;
        int cycleCode = 0;
        for (int g : w.g) {
            std::optional<Motion> mw;
            switch (g) {
            case 0:
                mw = Motion::Rapid;
                break;
            case 1:
                mw = Motion::Feed;
                break;
            case 2:
                mw = Motion::CW;
                break;
            case 3:
                mw = Motion::CCW;
                break;
            case 73:
            case 74:
            case 81:
            case 82:
            case 83:
            case 84:
                mw = Motion::Cycle;
                cycleCode = g;
                break;
            case 80:
                mw = Motion::None;
                break;
            // Accepted with no effect on the moves or the reader's state.
            case 17:
            case 90:
            case 43:
            case 49:
                break;
            case 20:
                programInch_ = true;
                unitSet_ = true;
                break;
            case 21:
                programInch_ = false;
                unitSet_ = true;
                break;
            case 53:
                g53 = true;
                break;
            case 94:
                perRev_ = false;
                break;
            case 95:
                perRev_ = true;
                break;
            case 98:
                g99_ = false;
                break;
            case 99:
                g99_ = true;
                break;
            default:
                why = "unknown word G" + std::to_string(g);
                return false;
            }
            if (mw) {
                if (motionWord) {
                    why = "two motion words on one line";
                    return false;
                }
                motionWord = mw;
            }
        }
        for (int m : w.m) {
            switch (m) {
            // M2 and M30 only mark the program ended; reading goes on past them.
            case 2:
            case 30:
                prog_.ended = true;
                break;
            // Accepted without any effect on the moves.
            case 3:
            case 4:
            case 5:
            case 7:
            case 8:
            case 9:
            case 166:
                break;
            default:
                why = "unknown word M" + std::to_string(m);
                return false;
            }
        }
        // T is applied after M6's H, so T on the same line wins.
        if (w.toolChange) tool_ = static_cast<int>(w.toolChangeH);
        if (w.any('T')) tool_ = static_cast<int>(w.at('T'));
        if (w.any('S')) rpm_ = w.at('S');
        if (w.any('F')) feed_ = w.at('F');

        // Any of these words asks for a move; F S T D H alone only update the state.
        const bool coords = w.any('X') || w.any('Y') || w.any('Z') || w.any('I') || w.any('J') ||
                            w.any('R') || w.any('K') || w.any('P') || w.any('Q');
        if (g53) {
            // G53 must carry Z and no X, Y or motion word. Z counts from machineZ: with machineZ
            // 100, G53 Z0 rapids to 100 and G53 Z-20 to 80, flagged as the machine-Z retract.
            if (!w.any('Z') || w.any('X') || w.any('Y') || motionWord) {
                why = "G53 takes a Z word alone";
                return false;
            }
            // Z in machine coordinates: Z0 is the machine's limit, above any
            // workpiece.
            straightZ(MoveKind::Rapid, opt_.machineZ + len(w.at('Z')), true);
            return true;
        }
        if (motionWord) {
            // Any other motion word ends the cycle; a new cycle word redefines it below.
            if (*motionWord != Motion::Cycle) cycleActive_ = false;
            motion_ = *motionWord;
        }
        // A cycle word defines the cycle and may drill at once, whatever else the line holds.
        if (motionWord == Motion::Cycle) return defineCycle(w, cycleCode, why);
        // Lines with only modes, feeds or tools end here without a move.
        if (!coords) return true;
        if (motion_ == Motion::None) {
            why = "coordinates without a motion word in force";
            return false;
        }
        // Lowercase x marks a hole position, so it is allowed only while a cycle is the motion in
        // force.
        if (w.lowerX && motion_ != Motion::Cycle) {
            why = "hole position outside a drilling or tapping cycle";
            return false;
        }
        switch (motion_) {
        case Motion::Rapid:
        case Motion::Feed:
            return linear(w, why);
        case Motion::CW:
        case Motion::CCW:
            return arc(w, why);
        case Motion::Cycle:
            return hole(w, why);
        case Motion::None:
            break;
        }
        return true;
    }

    void straightZ(MoveKind k, double z, bool machineZ = false) {
        NcMove m = from();
        m.kind = k;
        m.z1 = z;
        m.machineZ = machineZ;
        push(m, false);
    }

    bool linear(const Words& w, std::string& why) {
        if (w.any('I') || w.any('J') || w.any('K') || w.any('R') || w.any('P') || w.any('Q')) {
            why = "arc or cycle words on a straight move";
            return false;
        }
        // Rapids need no feed; a feed move needs an F greater than zero already in force.
        if (motion_ == Motion::Feed && !(feed_ > 0)) {
            why = "feed move without a feed rate";
            return false;
        }
        // With XY unknown, naming only X or only Y would leave the other coordinate unknown, so
        // both or neither must be given. A Z-only move is pushed and marked as not located.
        if ((w.any('X') != w.any('Y')) && !xyKnown_) {
            why = "X and Y not both known";
            return false;
        }
        NcMove m = from();
        m.kind = motion_ == Motion::Rapid ? MoveKind::Rapid : MoveKind::Feed;
        if (w.any('X')) m.x1 = len(w.at('X'));
        if (w.any('Y')) m.y1 = len(w.at('Y'));
        if (w.any('Z')) m.z1 = len(w.at('Z'));
        const bool xy = w.any('X') || w.any('Y');
        push(m, xy);
        if (xy) xyKnown_ = true;
        return true;
    }

    bool arc(const Words& w, std::string& why) {
        if (!xyKnown_) {
            why = "arc from a position that is not known";
            return false;
        }
        if (!(feed_ > 0)) {
            why = "arc without a feed rate";
            return false;
        }
        if (w.any('P') || w.any('Q')) {
            why = "cycle words on an arc";
            return false;
        }
        if (w.any('K') && w.at('K') != 0) {
            why = "K on an arc in the XY plane";
            return false;
        }
        const bool ccw = motion_ == Motion::CCW;
        NcMove m = from();
        m.kind = ccw ? MoveKind::ArcCCW : MoveKind::ArcCW;
        if (w.any('Z')) m.z1 = len(w.at('Z'));
        const bool end = w.any('X') || w.any('Y');
        if (end) {
            m.x1 = w.any('X') ? len(w.at('X')) : x_;
            m.y1 = w.any('Y') ? len(w.at('Y')) : y_;
        }
        if (w.any('R')) {
            if (w.any('I') || w.any('J') || !end) {
                why = "an R arc needs its end point and no I J";
                return false;
            }
            const double rho = len(w.at('R'));
            const double dx = m.x1 - x_, dy = m.y1 - y_;
            const double chord = std::hypot(dx, dy);
            // Zero and negative R are rejected. A chord up to arcTol longer than the diameter
            // counts as rounding: h is clamped to zero below and the centre sits at the chord's
            // midpoint.
            if (!(rho > 0) || chord > 2 * rho + arcTol() || chord < 1e-12) {
                why = "arc radius cannot reach its end point";
                return false;
            }
            // The short arc (at most a half circle): its centre lies to the
            // left of the chord for G03 and to the right for G02.
            const double h = std::sqrt(std::max(0.0, rho * rho - 0.25 * chord * chord));
            // Example: from (0,0) to (6,0) with R5 the chord is 6 and h is 4. The left normal is
            // (0,1), so G03 puts the centre at (3,4) and G02 at (3,-4).
            const double nx = -dy / chord, ny = dx / chord;
            const double side = ccw ? 1 : -1;
            m.cx = 0.5 * (x_ + m.x1) + side * h * nx;
            m.cy = 0.5 * (y_ + m.y1) + side * h * ny;
        } else if (w.any('I') || w.any('J')) {
            m.cx = x_ + (w.any('I') ? len(w.at('I')) : 0);
            m.cy = y_ + (w.any('J') ? len(w.at('J')) : 0);
            const double r0 = std::hypot(x_ - m.cx, y_ - m.cy);
            if (!(r0 > 0)) {
                why = "arc of no radius";
                return false;
            }
            // Without an end point the move comes back to its start: a whole circle, possibly with
            // a Z change.
            if (!end) {
                m.fullCircle = true;
            } else if (std::fabs(std::hypot(m.x1 - m.cx, m.y1 - m.cy) - r0) > arcTol()) {
                why = "arc end point is not on the circle of its centre";
                return false;
            }
        } else {
            why = "arc without R or I J";
            return false;
        }
        push(m, true);
        return true;
    }

    // Checks the cycle words and stores them in the returned unit, with initialZ the Z the tool
    // stands at. It also makes the cycle the motion in force.
    bool defineCycle(const Words& w, int code, std::string& why) {
        if (!w.any('Z') || !w.any('R')) {
            why = "cycle without Z and R";
            return false;
        }
        if (w.any('X') || w.any('Y') || w.any('I') || w.any('J')) {
            why = "position words on a cycle definition";
            return false;
        }
        if ((code == 83 || code == 73) && !(w.any('Q') && w.at('Q') > 0)) {
            why = "peck cycle without a positive Q";
            return false;
        }
        if (!(feed_ > 0)) {
            why = "cycle without a feed rate";
            return false;
        }
        if (!xyKnown_) {
            why = "cycle defined at a position that is not known";
            return false;
        }
        cycle_.code = code;
        cycle_.z = len(w.at('Z'));
        cycle_.r = len(w.at('R'));
        cycle_.p = w.any('P') ? w.at('P') : 0;
        cycle_.q = w.any('Q') ? len(w.at('Q')) : 0;
        cycle_.initialZ = z_;
        cycleActive_ = true;
        motion_ = Motion::Cycle;
        // K is the repeat count: K0 only defines the cycle; without K (or
        // with K1 and more) it also runs at the current position.
        const int repeats = w.any('K') ? static_cast<int>(w.at('K')) : 1;
        // K is cast before it is checked: K2.5 fails the floor test, and an absent K reads as 0
        // there and passes.
        if (repeats < 0 || w.at('K') != std::floor(w.at('K'))) {
            why = "cycle repeat count K is not a whole number";
            return false;
        }
        // Example: G81 Z-5 R2 K3 runs the hole three times at the current position; with K0 no
        // hole is run.
        for (int k = 0; k < repeats; ++k)
            runHole(x_, y_);
        return true;
    }

    // A hole line may carry X and Y besides F S T and modes. An absent coordinate keeps its
    // current value, and the cycle in force runs there.
    bool hole(const Words& w, std::string& why) {
        if (!cycleActive_) {
            why = "hole position without a cycle";
            return false;
        }
        if (w.any('Z') || w.any('R') || w.any('I') || w.any('J') || w.any('K') || w.any('P') ||
            w.any('Q')) {
            why = "only a hole position may follow a cycle definition";
            return false;
        }
        const double hx = w.any('X') ? len(w.at('X')) : x_;
        const double hy = w.any('Y') ? len(w.at('Y')) : y_;
        runHole(hx, hy);
        return true;
    }

    // One hole of the cycle in force, with the legs a controller makes.
    void runHole(double hx, double hy) {
        const CycleDef& c = cycle_;
        const bool tapping = c.code == 74 || c.code == 84;
        // Rapid over to the hole at the current Z, skipped when already there.
        if (hx != x_ || hy != y_ || !xyKnown_) straight(MoveKind::Rapid, hx, hy, z_, true);
        // Then a rapid to R unless the tool is already at it, as after a G99 hole.
        if (z_ != c.r) straight(MoveKind::Rapid, hx, hy, c.r, true);
        // A Z above R drills nothing below R: the cycle's bottom is the lower of the two.
        const double bottom = std::min(c.z, c.r);
        std::vector<double> depths;
        // Only G83, and G74 or G84 with a positive Q, peck; every other cycle reaches the bottom
        // in one feed leg.
        if ((c.code == 83 || (tapping && c.q > 0)) && c.q > 0) {
            // Pecks of Q from R down, the last to Z.
            for (double d = c.r - c.q; d > bottom; d -= c.q) {
                depths.push_back(d);
                // Caps the number of pecks when Q is tiny against a deep hole.
                if (depths.size() > 100000) break;
            }
        }
        // Example: R 2, Q 3 and Z -7 give the depths -1, -4 and -7. The drill feeds to each depth,
        // rapids back to R between pecks and rapids down to the depth last reached before feeding
        // on.
        depths.push_back(bottom);
        double reached = c.r;
        for (std::size_t k = 0; k < depths.size(); ++k) {
            const bool last = k + 1 == depths.size();
            // Tapping never rapids back down. Each leg feeds from R, and every leg, the last one
            // included, feeds back out to R.
            if (reached < c.r && !tapping) straight(MoveKind::Rapid, hx, hy, reached, true);
            straight(MoveKind::Feed, hx, hy, depths[k], true,
                     last && (c.code == 82 || tapping || c.code == 73 || c.code == 83) ? c.p : 0);
            reached = depths[k];
            if (!last || tapping)
                straight(tapping ? MoveKind::Feed : MoveKind::Rapid, hx, hy, c.r, true);
        }
        // G99 ends at R; G98 ends at the higher of R and the Z where the cycle was defined.
        const double back = g99_ ? c.r : std::max(c.initialZ, c.r);
        if (z_ != back) straight(MoveKind::Rapid, hx, hy, back, true);
    }
};

} // namespace

// A fresh Reader for each call, so no modal state carries over from one program to the next.
ReadResult readProgram(std::string_view text, const ReadOptions& opt) {
    Reader r(opt);
    return r.run(text);
}

} // namespace pralvex::verify
