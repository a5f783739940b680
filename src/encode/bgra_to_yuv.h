#pragma once

#include <cstdint>

#include "platform/row_kernels.h"

namespace vexa::encode {

// Converts an opaque BGRA picture (the canvas) to planar YUV 4:2:0 with the
// BT.601 studio-range matrix the encoders assume by default. Chroma is the
// mean of each 2x2 block (an odd last row or column stands alone). This is
// the per-frame conversion of every run, so it avoids the general scaler.
// Every choice of `kernels` gives the same samples.
void bgraToYuv420(const std::uint8_t* bgra, int bgraStride, int width, int height, std::uint8_t* y, int yStride,
                  std::uint8_t* u, int uStride, std::uint8_t* v, int vStride,
                  platform::RowKernels kernels = platform::fastestRowKernels());

} // namespace vexa::encode
