#pragma once

#include "platform/bitmap.h"

namespace vexa::platform {

// Quarter turns (clockwise) and mirrors, pixel for pixel; alpha travels with
// its pixel, so opaque pictures stay opaque.
Bitmap rotated90(const Bitmap& src);   // dst(x, y) = src(y, h - 1 - x)
Bitmap rotated180(const Bitmap& src);  // dst(x, y) = src(w - 1 - x, h - 1 - y)
Bitmap rotated270(const Bitmap& src);  // a half turn, then a quarter turn
Bitmap mirrored(const Bitmap& src);    // left-right
Bitmap flippedVertically(const Bitmap& src);

// Turns clockwise by 0, 90, 180 or 270 degrees; other angles return a copy.
Bitmap rotatedClockwise(const Bitmap& src, int degrees);

} // namespace vexa::platform
