#pragma once
// Scan-line clearing: the tool-centre paths that clear the region inside a
// boundary contour and outside its islands, as straight passes parallel to X
// one step apart in Y, joined into zig-zag paths along the region's first
// offsets; plus each contour's wall ring (offset by the tool radius).
// Plane only: no Z, feeds or path elements; the generators read the rings and
// paths back as point lists and turn them into cuts.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "model/cntrpnt.h"
#include "path/pathjob.h"

namespace pralvex {

// An internal fault of the engine's lists: a position outside a list, an
// empty list asked for its first element, a link chain that came out empty.
// Never a user error; the generators let it escape and their caller reports
// " Generate Path Error".
class ListCode : public std::out_of_range {
  public:
    explicit ListCode(const char* what) : std::out_of_range(what) {}
};

// A point where a scan line meets a first offset. All zero when new, so an
// unset link reads as line 0, position 0.
struct Crossing {
    std::int32_t contourIndex = 0;
    std::int32_t segmentIndex = 0; // k: the segment from point k to point k + 1
    std::int32_t lineIndex = 0;
    std::int32_t position = 0; // place among its line's sorted crossings; kept on removal
    std::int32_t prevLine = 0, prevPosition = 0; // met just before, travelling along the contour
    std::int32_t nextLine = 0, nextPosition = 0; // met just after
    CntrPnt pnt;                                 // posX, posY; type 0, radius 0
    double along = 0;                            // where on its segment, in the direction of travel
};

// One horizontal pass line a·x + b·y + c = 0 (a 0, b 1, c −y).
struct ScanLine {
    std::vector<Crossing> crossings; // sorted by X
    std::int32_t lineIndex = 0;      // 0 at minY, counting upwards
    double maxY = 0, minY = 0;
    double a = 0, b = 1, c = 0;
    // The first offsets the crossings refer to: the engine's own list, shared
    // by every line rather than copied per line (100,000 lines would hold
    // 100,000 copies).
    const std::vector<PntList>* contours = nullptr;
};

class ClearingEngine {
  public:
    static constexpr int kMaxContours = 100;
    // More scan lines than this are not built: buildPaths then adds no
    // clearing path (the page's path-count limit refuses such objects long
    // before).
    static constexpr std::int64_t kMaxScanLines = 4000000;

    std::int32_t loadedCount = 0;
    std::int32_t pathCount = 0;
    std::vector<PntList> contours;     // loaded, unchanged
    std::vector<PntList> firstOffsets; // bound the cleared region
    std::vector<PntList> results;      // wall rings in load order, then clearing paths
    std::vector<ScanLine> scanLines;   // working list of buildPaths
    double maxY = -9000000000.0, minY = 9000000000.0;
    double cutterRadius = 0, fineWidth = 0;
    std::array<std::uint8_t, kMaxContours> clockwise{};
    std::array<std::uint8_t, kMaxContours> island{};
    std::uint8_t keepEdgeCrossings = 0;

    void setUpEngine(double r, double fineWidthIn, bool keepEdge);

    // Stores the contour, its first offset (by r + fineWidth with
    // useAllowance, else r) and appends its wall ring (by r) to the results.
    // Both go left when `clockwise` equals `isIsland` (into a boundary, out
    // of an island), right otherwise. Ignored once 100 contours are loaded.
    void loadContour(const PntList& contour, bool isClockwise, bool isIsland, bool useAllowance);
    // loadContour in two steps, so that the offsets of several contours can
    // be worked out at once: prepareContour changes nothing in the engine,
    // loadPrepared stores what it made as the next contour.
    struct PreparedContour {
        PntList contour, firstOffset, wall;
        bool isClockwise = false, isIsland = false;
    };
    PreparedContour prepareContour(const PntList& contour, bool isClockwise, bool isIsland,
                                   bool useAllowance) const;
    void loadPrepared(PreparedContour&& prepared);

    // Builds the clearing paths with step |step| and appends them, by the
    // stages of path/clearingstages.h. A step below the tolerance or not
    // finite, or a region needing more than kMaxScanLines lines, adds no
    // path; a region needing more lines than the path element limit throws
    // PathLimitExceeded. A lone pass along a straight edge of any island's
    // first offset cuts nothing and is not added. Throws ListCode on an
    // internal fault.
    void buildPaths(double step);

    // Copy of entry k of the results; ListCode outside 0 … pathCount − 1.
    PntList pathAt(int k) const;

    // Loaded contour k offset by d to the side its flags give; ListCode
    // outside 0 … loadedCount − 1.
    PntList offsetLoaded(int k, double d) const;

    // Every region of loaded contour k offset by d (offsetRegions), to the
    // side its flags give: the one offsetLoaded gives first, then the
    // regions the offset falls apart into where the tool does not fit
    // through a neck of the contour. ListCode outside 0 … loadedCount − 1.
    std::vector<PntList> regionsLoaded(int k, double d) const;

    // Loads a region whose first offset is already known, as a boundary: one
    // of the regions a contour's offset fell apart into, cleared by an
    // engine of its own. The region is stored as the contour, its first
    // offset and its wall ring alike. Ignored once 100 contours are loaded.
    void loadRegion(const PntList& region);

    void clearEngine();

  private:
    int sideOf(int k) const { return clockwise[k] == island[k] ? 0 : 1; }
};

} // namespace pralvex
