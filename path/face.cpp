// Face Milling: a raster over the face rectangle, cut level by level.

#include "path/face.h"

#include <algorithm>
#include <cmath>

#include "model/records.h"
#include "path/frame.h"
#include "path/generators.h"
#include "path/rings.h"

namespace pralvex {

PntList faceRaster(double length, double width, double r, int faceMode, double step,
                   std::size_t maxPoints) {
    PntList out;
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(length) || !std::isfinite(width) ||
        !std::isfinite(r))
        return out;
    if (faceMode < kBiDirX || faceMode > kSglDirY) faceMode = kBiDirX;
    const bool xModes = faceMode == kBiDirX || faceMode == kSglDirX;
    const bool biDir = faceMode == kBiDirX || faceMode == kBiDirY;
    const double lineX = width + 2 * r;  // length of an X line
    const double lineY = length + 2 * r; // length of a Y line

    double x = xModes ? -width / 2 - r : -width / 2 - r + step;
    double y = xModes ? length / 2 + r - step : length / 2 + r;
    out.push_back(cntrPnt(x, y));

    int phase = 0;
    bool endFlag = false;
    for (;;) {
        const double before = xModes ? y : x; // the coordinate the steps move
        bool stepMove = false;                // the move just made stepped over
        bool lastCut = false;                 // SglDir: the move just made cut a line
        if (xModes) {
            if (biDir) {
                switch (phase) {
                case 0:
                    x += lineX;
                    break;
                case 1:
                    y -= step;
                    stepMove = true;
                    break;
                case 2:
                    x -= lineX;
                    break;
                default:
                    y -= step;
                    stepMove = true;
                    break;
                }
                phase = (phase + 1) % 4;
            } else if (phase == 0) {
                x += lineX;
                lastCut = true;
                phase = 1;
            } else {
                x -= lineX;
                y -= step;
                stepMove = true;
                phase = 0;
            }
            y = std::max(y, -length / 2);
        } else {
            if (biDir) {
                switch (phase) {
                case 0:
                    y -= lineY;
                    break;
                case 1:
                    x += step;
                    stepMove = true;
                    break;
                case 2:
                    y += lineY;
                    break;
                default:
                    x += step;
                    stepMove = true;
                    break;
                }
                phase = (phase + 1) % 4;
            } else if (phase == 0) {
                y -= lineY;
                lastCut = true;
                phase = 1;
            } else {
                x += step;
                y += lineY;
                stepMove = true;
                phase = 0;
            }
            x = std::min(x, width / 2);
        }
        // A step lost in the magnitude of the coordinates would never reach
        // the near edge.
        if (stepMove && (xModes ? y : x) == before &&
            !(xModes ? y <= -length / 2 + r : x >= width / 2 - r))
            break;
        const bool nearEdge = xModes ? y <= -length / 2 + r : x >= width / 2 - r;
        if (nearEdge) {
            if (biDir && stepMove) {
                if (endFlag) break;
                endFlag = true;
            } else if (!biDir && lastCut) {
                out.push_back(cntrPnt(x, y));
                break;
            }
        }
        out.push_back(cntrPnt(x, y));
        if (out.size() >= maxPoints) break;
    }
    return out;
}

Path genFaceMilling(PathJob& job, const Workspace& ws) {
    const FMRec& rec = job.rec<FMRec>();
    const double r = ws.toolRadius(rec.ToolNumber);
    const double step = stepWidth(r, rec.StepWid);
    const PntList raster = faceRaster(rec.Length, rec.Width, r, rec.FaceMode, step, kPathElemLimit);
    checkPathRoom(raster.size()); // every raster point is a cut
    const MillFrame f = frameOf(rec);
    const bool sglDir = rec.FaceMode == kSglDirX || rec.FaceMode == kSglDirY;

    Path path; // millLevels makes room for every level once the first is known
    millLevels(job, ws, f, path, [&](PathJob& j, const DepthLevel& lvl, Path& cuts) {
        for (std::size_t i = 0; i < raster.size(); ++i) {
            cuts.push_back(cut(raster[i], j.feed));
            if (!sglDir) continue;
            // Each line starts at an even point and ends at an odd one: lift
            // after a line, return above the material, plunge at the next.
            if (i % 2 == 1)
                cuts.push_back(rapidZ(f.safeZ()));
            else
                cuts.push_back(plunge(lvl.z, j.zFeed));
        }
    });
    placeElements(path, f);
    return path;
}

} // namespace pralvex
