#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/resample_weights.h"
#include "platform/row_kernels.h"

namespace vexa::platform {

// The two passes of the separable filter over single rows. Between them a
// row holds 4 int16 per pixel (B, G, R, A scaled by 1 << kResampleExtraBits),
// which keeps the overshoot of the cubic's lobes and some sub-level precision.
inline constexpr int kResampleExtraBits = 6;
// Each pass's rounding shift from its sums back to its output scale.
inline constexpr int kHorizontalShift = kResampleWeightBits - kResampleExtraBits;
inline constexpr int kVerticalShift = kResampleWeightBits + kResampleExtraBits;

// Pixels in a row between the passes and in a finished row, padded to a
// multiple of four (the vertical pass works on four pixels at a time).
inline int paddedRowPixels(int pixels)
{
    return (pixels + 3) & ~3;
}

// Calls run(std::integral_constant<int, T>{}) with T = taps when the vertical
// loops unroll that count (2, 4, 6 or 8), else with T = 0 (any even count).
template <class Run>
void withUnrolledTaps(int taps, Run&& run)
{
    switch (taps) {
    case 2: return run(std::integral_constant<int, 2>{});
    case 4: return run(std::integral_constant<int, 4>{});
    case 6: return run(std::integral_constant<int, 6>{});
    case 8: return run(std::integral_constant<int, 8>{});
    default: return run(std::integral_constant<int, 0>{});
    }
}

// One axis's weights laid out for the vector loops: each pair of taps as one
// 32-bit word (low tap in the low half), repeated four times.
std::vector<std::int32_t> packTapPairs(const ResampleAxis& axis);

// Filters one source row along x into `out` (paddedRowPixels(axis.count())
// pixels; padding pixels are zeroed). `pairs` is packTapPairs(axis).
void filterRowHorizontal(const std::uint32_t* source, const ResampleAxis& axis,
                         const std::int32_t* pairs, std::int16_t* out,
                         RowKernels kernels = fastestRowKernels());

// Combines `taps` (even) filtered rows into one row of premultiplied pixels,
// clamped to [0, 255] and to colour <= alpha. `weights` are the row's taps and
// `pairs` their packed form; `out` holds paddedRowPixels(pixels) pixels.
void filterRowsVertical(const std::int16_t* const* rows, int taps, const std::int16_t* weights,
                        const std::int32_t* pairs, int pixels, std::uint32_t* out,
                        RowKernels kernels = fastestRowKernels());

} // namespace vexa::platform
