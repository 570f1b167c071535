#include "path/textengrave.h"

#include <cmath>

#include "path/frame.h"
#include "path/generators.h"
#include "path/strokefont.h"
#include "path/tolerance.h"

namespace pralvex {

std::vector<int> textCodes(const std::string& utf8) {
    constexpr int kReplacement = 0xFFFD;
    std::vector<int> codes;
    codes.reserve(utf8.size());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        int len = 0;
        int cp = 0;
        if (b < 0x80) {
            codes.push_back(b);
            ++i;
            continue;
        }
        if ((b & 0xE0) == 0xC0) {
            len = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            cp = b & 0x07;
        }
        int got = 1;
        while (len > 0 && got < len && i + got < n &&
               (static_cast<unsigned char>(utf8[i + got]) & 0xC0) == 0x80) {
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + got]) & 0x3F);
            ++got;
        }
        if (len == 0 || got < len) {
            // A stray continuation byte, an invalid lead byte or a sequence
            // cut short: one replacement character for what was read.
            codes.push_back(kReplacement);
            i += static_cast<std::size_t>(got);
            continue;
        }
        codes.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return codes;
}

void textStart(const SCRec& rec, std::size_t charCount, double& x, double& y) {
    const double s = rec.FntHeight / kGlyphHeight;
    const double w = static_cast<double>(charCount) * kGlyphAdvance * s;
    const double h = rec.FntHeight;
    double a = 0, b = 0; // shift along the baseline (a) and across it (b)
    switch (rec.Alignment) {
    case 0:
        a = -w;
        break; // LowerRgt
    case 1:
        b = -h;
        break; // UpperLft
    case 2:
        a = -w;
        b = -h;
        break; // UpperRgt
    case 3:
        a = -w / 2;
        b = -h / 2;
        break; // Center
    default:
        break; // left end of the baseline
    }
    x = a;
    y = b;
    placePoint(x, y, rec.Rotate, rec.CenterX, rec.CenterY);
}

std::vector<PntList> placeTextGlyphs(const SCRec& rec, const std::string& text) {
    const std::vector<int> codes = textCodes(text);
    const double s = rec.FntHeight / kGlyphHeight;
    const double t = rec.Rotate * kDegToRad;
    const double advance = kGlyphAdvance * s;
    double x0 = 0, y0 = 0;
    textStart(rec, codes.size(), x0, y0);

    std::vector<PntList> glyphs;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        PntList g = glyphOf(codes[i]);
        if (g.empty()) continue;
        // Each character turns about its own glyph origin, which sits on the
        // turned baseline at its advance.
        const double ox = x0 + advance * static_cast<double>(i) * std::cos(t);
        const double oy = y0 + advance * static_cast<double>(i) * std::sin(t);
        for (CntrPnt& p : g) {
            p.posX *= s;
            p.posY *= s;
            // A height below zero turns the text half round (scaling both
            // axes by -1); the radius stays a length.
            p.radius *= std::fabs(s);
            placePoint(p.posX, p.posY, rec.Rotate, ox, oy);
        }
        glyphs.push_back(std::move(g));
    }
    return glyphs;
}

namespace {
// Whole-number feed of an engraving value. A positive feed below one unit
// gives 1, the slowest whole feed: F0 would stop the move on the controller.
std::int32_t engraveFeed(double v) {
    const std::int32_t f = truncFeed(v);
    return (f == 0 && v > 0) ? 1 : f;
}
} // namespace

// One pass at StartZ - Depth with the tool centre on the strokes. Every
// character is reached with a rapid at safeZ and a plunge; within a
// character the tool lifts to safeZ between strokes, so no rapid ever
// crosses the part at cutting depth.
Path genTextEngraving(PathJob& job, const Workspace& ws) {
    Path path;
    if (job.params == nullptr) return path;
    const SCRec& rec = job.rec<SCRec>();
    job.feed = engraveFeed(rec.Feedrate);
    job.zFeed = engraveFeed(rec.ZDirFeed);
    job.firstPass = true;
    const double safeZ = rec.StartZ + rec.UpZ;
    const double cutZ = rec.StartZ - rec.Depth;

    approach(job, ws, safeZ, path);
    if (job.text == nullptr) return path;

    for (const PntList& g : placeTextGlyphs(rec, *job.text)) {
        path.push_back(rapidXY(g.front()));
        path.push_back(plunge(cutZ, job.zFeed));
        for (std::size_t k = 0; k < g.size(); ++k) {
            // A stroke start is cut as a zero-length move where the tool
            // already stands; a one-point stroke is a dot made by the plunge.
            path.push_back(cut(g[k], job.feed));
            if (k + 1 < g.size() && g[k + 1].pntType == kPntInit) {
                path.push_back(rapidZ(safeZ));
                path.push_back(rapidXY(g[k + 1]));
                path.push_back(plunge(cutZ, job.zFeed));
            }
        }
        path.push_back(rapidZ(safeZ));
        checkPathRoom(path.size());
    }
    return path;
}

} // namespace pralvex
