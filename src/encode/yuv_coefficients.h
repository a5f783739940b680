#pragma once

namespace vexa::encode {

// BT.601 studio range, coefficients scaled by 2^15: luma from one pixel
// (rounded, shifted by 15), chroma from the channel sums of a 2x2 block
// (shifted by 17).
inline constexpr int kYR = 8414, kYG = 16519, kYB = 3208;
inline constexpr int kUR = -4857, kUG = -9535, kUB = 14392;
inline constexpr int kVR = 14392, kVG = -12052, kVB = -2341;
inline constexpr int kLumaBias = (16 << 15) + (1 << 14);
inline constexpr int kChromaBias = (128 << 17) + (1 << 16);

} // namespace vexa::encode
