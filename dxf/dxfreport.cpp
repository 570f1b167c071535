// The message lines of a drawing import: each source text is looked up
// first, then its %1, %2 ... are filled in, so a translation may put them
// in its own order. Lengths and positions are in the station's unit, with
// its decimals.

#include <string>
#include <vector>

#include "dxf/dxfimport.h"
#include "model/numfmt.h"
#include "model/units.h"

namespace pralvex {

namespace {

// Without a lookup function the source text is used untranslated, so every caller may pass a null
// MsgLookup.
std::string look(MsgLookup tr, const char* source) {
    return tr ? tr(source) : std::string(source);
}

std::string len(double v, bool inch) {
    return formatFixed(v, lengthDecimals(inch));
}

const char* stationUnitName(bool inch) {
    return inch ? dxfmsg::Inch : dxfmsg::Mm;
}

} // namespace

// Only %1 to %9 are placeholders, taken as args[0] to args[8]. A single digit is read, so "%10"
// becomes args[0] followed by "0". Example: "%2 at %1" with {"a","b"} gives "b at a".
std::string fillArgs(const std::string& text, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const std::size_t k = static_cast<std::size_t>(text[i + 1] - '1');
            // A placeholder with no matching argument, like %3 with two args, is copied literally
            // rather than dropped.
            if (k < args.size()) {
                out += args[k];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::vector<std::string> countLines(const std::vector<DxfCount>& counts, MsgLookup tr) {
    std::vector<std::string> out;
    for (const DxfCount& c : counts) {
        // This preset stays if c.why matches no case, so an unlisted reason still gets a line.
        const char* form = dxfmsg::SkipKind;
        switch (c.why) {
        case DxfSkip::Kind:
            form = dxfmsg::SkipKind;
            break;
        case DxfSkip::OutOfPlane:
            form = dxfmsg::SkipOutOfPlane;
            break;
        case DxfSkip::SplineFit:
            form = dxfmsg::SkipSplineFit;
            break;
        case DxfSkip::BadNumber:
            form = dxfmsg::SkipBadNumber;
            break;
        }
        // Each form receives the entity name as %1 and its count as %2.
        out.push_back(fillArgs(look(tr, form), {c.entity, std::to_string(c.count)}));
    }
    return out;
}

std::vector<std::string> outlineRefusal(const DxfOutline& o, bool openAllowed, bool inch,
                                        MsgLookup tr) {
    std::vector<std::string> out;
    // When there is no fault the result is empty, and callers take an empty list to mean the
    // outline is usable.
    switch (outlineFault(o, openAllowed)) {
    case OutlineFault::None:
        break;
    case OutlineFault::NotConvertible: {
        out.push_back(look(tr, dxfmsg::NotConvertible));
        const std::vector<std::string> lines = countLines(o.notConvertible, tr);
        out.insert(out.end(), lines.begin(), lines.end());
        break;
    }
    case OutlineFault::Open:
        for (const DxfGap& g : o.gaps) {
            // A gap that has a partner end reports its length, its end and the partner's position.
            // A lone end reports only where it is.
            if (g.hasPartner)
                out.push_back(fillArgs(look(tr, dxfmsg::Gap),
                                       {len(g.length, inch), len(g.x, inch), len(g.y, inch),
                                        len(g.toX, inch), len(g.toY, inch)}));
            else
                out.push_back(
                    fillArgs(look(tr, dxfmsg::LooseEnd), {len(g.x, inch), len(g.y, inch)}));
        }
        for (const DxfBranch& b : o.branches)
            out.push_back(fillArgs(look(tr, dxfmsg::Branch),
                                   {std::to_string(b.ends), len(b.x, inch), len(b.y, inch)}));
        // An open outline with no gaps or branches to report still gets one loose-end line, at its
        // last point. An outline with no points yields nothing.
        if (out.empty() && !o.points.empty())
            out.push_back(fillArgs(look(tr, dxfmsg::LooseEnd), {len(o.points.back().posX, inch),
                                                                len(o.points.back().posY, inch)}));
        break;
    case OutlineFault::TooManyPoints:
        out.push_back(fillArgs(look(tr, dxfmsg::TooManyPoints),
                               {std::to_string(o.points.size()), std::to_string(kMaxCntrPoints)}));
        break;
    }
    return out;
}

std::string drawingRefusal(const DxfDrawing& d, const std::string& fileName, MsgLookup tr) {
    switch (d.status) {
    case DxfStatus::CannotOpen:
        return fillArgs(look(tr, dxfmsg::CannotOpen), {fileName});
    case DxfStatus::NotADrawing:
        return fillArgs(look(tr, dxfmsg::NotADrawing), {fileName});
    case DxfStatus::Damaged:
        return fillArgs(look(tr, dxfmsg::Damaged), {fileName});
    case DxfStatus::UnknownUnit:
        // The raw unit number from the drawing is shown, since it has no name.
        return fillArgs(look(tr, dxfmsg::UnknownUnit), {std::to_string(d.insUnits)});
    case DxfStatus::Read:
        break;
    }
    // A read drawing with outlines yields the empty string, meaning no refusal. A read drawing
    // without outlines is refused.
    return d.outlines.empty() ? look(tr, dxfmsg::NoOutline) : std::string();
}

std::string unitLine(const DxfDrawing& d, MsgLookup tr) {
    const std::string station = look(tr, stationUnitName(d.stationInch));
    if (!d.unitStated) return fillArgs(look(tr, dxfmsg::UnitNone), {station});
    const DxfUnit u = dxfUnit(d.insUnits);
    // A unit without a name is shown with the millimetre text.
    const std::string drawing = look(tr, u.name ? u.name : dxfmsg::Mm);
    // This compares the drawing unit's millimetre factor with that of the station's own unit (code
    // 1 when in inches, else 4). If they are equal, no conversion is reported.
    if (u.mm == dxfUnit(d.stationInch ? 1 : 4).mm)
        return fillArgs(look(tr, dxfmsg::UnitSame), {drawing});
    return fillArgs(look(tr, dxfmsg::UnitConverted), {drawing, station});
}

} // namespace pralvex
