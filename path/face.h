#pragma once
// Face milling: the raster of one level, shared with the object preview.

#include "model/cntrpnt.h"

namespace pralvex {

// Tool-centre raster of one level over a face of `width` (X) by `length` (Y)
// centred on (0, 0), all line points. faceMode 0 BiDirX, 1 BiDirY, 2 SglDirX,
// 3 SglDirY (anything else reads as BiDirX). Lines run from r beyond one edge
// to r beyond the other; the first lies one step inside the far edge plus r
// (top edge for X modes, left edge for Y modes), and the last is the first
// whose offset comes within r of the near edge, clamped onto that edge.
// BiDir rasters zig-zag (line, step, line, ...); SglDir rasters list each
// line as its start and end point, every line cut in the same direction.
// A step that is not positive (or too small to move the line) gives an empty
// raster rather than an endless one. The raster stops once it holds
// `maxPoints` points (the generator passes the path element limit).
PntList faceRaster(double length, double width, double r, int faceMode, double step,
                   std::size_t maxPoints = static_cast<std::size_t>(-1));

} // namespace pralvex
