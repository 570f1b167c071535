// Contour Engraving: one pass at StartZ - Depth along the object's point
// list, on the line itself or offset by the tool radius to one side.

#include <cmath>

#include "path/cuts.h"
#include "path/frame.h"
#include "path/generators.h"
#include "path/geometry.h"

namespace pralvex {

Path genContourEngraving(PathJob& job, const Workspace& ws) {
    Path path;
    if (job.params == nullptr) return path;
    const CCRec& rec = job.rec<CCRec>();
    job.status = 0;
    job.feed = truncFeed(rec.Feedrate);
    job.zFeed = truncFeed(rec.ZDirFeed);
    job.firstPass = true;
    const double safeZ = rec.StartZ + rec.UpZ;
    const double cutZ = rec.StartZ - rec.Depth;

    approach(job, ws, safeZ, path);
    if (job.points == nullptr || job.points->empty()) return path;

    const PntList& drawn = *job.points;
    const bool closed =
        drawn.size() >= 3 && analyseContour(drawn, kContourEngraving, false, 0).closed;
    PntList placed = transformPoints(drawn, rec.Rotate, rec.CenterX, rec.CenterY);
    if (rec.CompDir == kCompLeft || rec.CompDir == kCompRight) {
        const double r = ws.toolRadius(rec.ToolNumber);
        placed = offsetContour(placed, closed, rec.CompDir == kCompLeft ? 0 : 1, r);
        if (placed.empty()) return path; // nothing left to engrave
    }

    // The tool stands on the first point after the plunge: its move there is
    // a straight one of no length (an arc of no length would read as a whole
    // circle on some controllers).
    placed.front().pntType = kPntLine;
    placed.front().radius = 0;
    path.push_back(rapidXY(placed.front()));
    path.push_back(plunge(cutZ, job.zFeed));
    appendContourCuts(path, placed, true, job.feed);
    path.push_back(rapidZ(safeZ));
    return path;
}

} // namespace pralvex
