#pragma once
// The pictures the program embeds, drawn with the drafting kit: the sketch
// of every kind and page (480 × 440), the kind pictures of the object list
// (110 × 110) and the window icon. Drawing is deterministic: the same
// pixels on every run.

#include <QImage>

#include <vector>

#include "resources/sketchkit.h"

namespace pralvex::sketch {

constexpr int kSketchWidth = 480;
constexpr int kSketchHeight = 440;
constexpr int kKindPictureSize = 110;

// Sketch of kind 0..25 and page 0 (Geometry) or 1 (Manufacture); kind 0 is
// the workpiece: page 0 the cylinder, page 1 the cuboid. When `marks` is
// given it receives every dimension letter drawn, with its place.
QImage drawSketch(int kind, int page, std::vector<Mark>* marks = nullptr);

// Object-list picture of kind 1..25: a small drawing and the kind letter.
QImage drawKindPicture(int kind);

// The window icon, `size` pixels square.
QImage drawLogo(int size);

} // namespace pralvex::sketch
