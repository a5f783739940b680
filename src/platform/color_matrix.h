#pragma once

#include <array>

#include "platform/bitmap.h"

namespace vexa::platform {

// A 5x5 colour matrix: a pixel's straight (not premultiplied) colour as the
// row vector (R, G, B, A, 1), each 0..1, is multiplied by it; row = input
// channel, column = output channel, row 4 adds constants.
using ColorMatrix = std::array<std::array<float, 5>, 5>;

ColorMatrix identityMatrix();

// dst = src through the matrix, pixel for pixel (dst is resized to src's size;
// it may be src itself). Results are clamped to 0..1.
void applyColorMatrix(const Bitmap& src, Bitmap& dst, const ColorMatrix& m);

} // namespace vexa::platform
