#pragma once

#include <vector>

#include "platform/bitmap.h"

namespace vexa::render {

// The blur's kernel: 2R + 1 weights in 16.16 fixed point, centre at index R.
struct BlurKernel {
    int radius = 0;
    std::vector<int> weights;
};

// The Gaussian kernel of `radius` and `sigma`. A radius below 1 takes
// round(|sigma|) + 2 when |sigma| >= 1, else 1. The weights are rounded to
// 16.16 and the rounding remainder goes to the centre, so they sum to exactly
// one and a flat picture stays flat.
BlurKernel gaussianKernel(int radius, double sigma);

// `GaussianBlur`: blurs all four channels of bmp in place, along the columns
// and then along the rows; pixels beyond the edge repeat the edge pixel.
// Large pictures are blurred in row bands on the worker pool.
void GaussianBlur(platform::Bitmap& bmp, int radius, double sigma);

} // namespace vexa::render
