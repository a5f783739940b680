#pragma once

#include <cstdint>

// The colour conversion's row loops with 256-bit vectors, for processors
// where canRun(RowKernels::Avx2). The same integer sums as the 128-bit loops
// of bgra_to_yuv.cpp, so every sample is the same.
namespace vexa::encode::avx2 {

// Luma of the row's pixels in whole steps of 32; returns how many were done.
int lumaRow(const std::uint8_t* bgra, std::uint8_t* y, int width);

// Chroma of a row pair (2x2 blocks) in whole steps of 16 blocks; returns how
// many blocks were done.
int chromaRow(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* u, std::uint8_t* v, int width);

} // namespace vexa::encode::avx2
