#pragma once

#include <QPainterPath>
#include <QPolygon>
#include <QRect>

// The outlines a sticker can be cut to: 0 rectangle, 1 ellipse, 2 circle,
// 3 star, 4 pentagon, 5 hexagon, 6 diamond, 7 trapezoid, 8 parallelogram.
namespace vexa::overlay {

// The outline of `shape` for a sticker drawn into `box` (winding fill); a
// shape number outside 0..8 gives the rectangle.
QPainterPath stickerOutline(int shape, const QRect& box);

// True for the shapes the picture is clipped to (all but the rectangle).
bool stickerShapeClips(int shape);

// The ten-point star: outer points on the largest radius that keeps the
// star inside the box's height (wide boxes) or just over its width.
QPolygon stickerStar(const QRect& box);

} // namespace vexa::overlay
