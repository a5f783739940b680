#pragma once

#include <cstdint>

#include "platform/resample_weights.h"

// The row passes of resample_rows.cpp with 256-bit vectors, two pixels (or
// eight in the vertical pass) per step. Built for any x86-64 processor and
// only called where canRun(RowKernels::Avx2). The integer arithmetic is that
// of the 128-bit passes, so every result is the same to the bit.
namespace vexa::platform::avx2 {

// As filterRowHorizontal for an axis with a multiple of four taps, no more
// than the source pixels; the padding of `out` is left to the caller.
void filterRowHorizontal(const std::uint32_t* source, const ResampleAxis& axis, const std::int32_t* pairs,
                         std::int16_t* out);

// As filterRowsVertical for an even number of taps.
void filterRowsVertical(const std::int16_t* const* rows, int taps, const std::int32_t* pairs, int pixels,
                        std::uint32_t* out);

} // namespace vexa::platform::avx2
