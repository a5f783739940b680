#pragma once

#include <cstdint>
#include <vector>

namespace vexa::platform {

// Fixed-point weights are 14-bit: every destination pixel's taps sum to
// exactly 1 << kResampleWeightBits, so flat (and opaque) areas stay exact.
inline constexpr int kResampleWeightBits = 14;

// Where one floating-point span of the source lands on one floating-point
// span of the destination, along one axis.
struct ResampleSpan {
    double sourceStart = 0;
    double sourceLength = 0;
    int sourceSize = 0;      // src pixels along this axis
    double targetStart = 0;
    double targetLength = 0;
    int destinationSize = 0; // dst pixels along this axis
};

// The precomputed filter along one axis: for each destination pixel in
// [begin, end), `taps` consecutive source pixels starting at first[i] and
// their weights (tap k of pixel i at weights[i * taps + k]). Every run of taps
// lies inside the source (first[i] + usedTaps() <= sourceSize); padding taps
// carry weight 0. coverage[i] is how much of the pixel the target covers.
struct ResampleAxis {
    int begin = 0;
    int end = 0;
    int taps = 0;
    int sourceSize = 0;
    std::vector<int> first;
    std::vector<std::int16_t> weights;
    std::vector<float> coverage;

    int count() const { return end - begin; }
    bool empty() const { return end <= begin; }
    // Taps that may be read: padding beyond a tiny source is never read.
    int usedTaps() const { return taps < sourceSize ? taps : sourceSize; }
};

// Catmull-Rom cubic (a = -0.5), widened by the reduction factor when
// downscaling so it low-passes. Taps are padded to a multiple of
// `tapMultiple` (the SIMD loops read taps in groups). An empty axis when the
// span covers no destination pixel.
ResampleAxis bicubicAxis(const ResampleSpan& span, int tapMultiple);

// Destination pixels whose centre lies inside the target, each with the
// source pixel under its centre (one tap, coverage 1).
ResampleAxis nearestAxis(const ResampleSpan& span);

} // namespace vexa::platform
