#pragma once

#include <QPainterPath>

namespace vexa::render {

struct PictureArea;

// The clip outline of a picture area's shape in frame coordinates (before
// the area's turn); an empty path for shapes that clip nothing.
QPainterPath areaShapePath(const PictureArea& area);

} // namespace vexa::render
