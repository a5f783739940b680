#pragma once

#include <cstdint>

namespace vexa::transitions {

// Moves each byte of `old` toward `next` by weight a/256 (a = 0..256): old +
// ((a * (next - old)) >> 8), the arithmetic shift rounding toward minus
// infinity, so at a = 128 every byte moves exactly halfway, rounded down.
inline std::uint32_t mixPixel(std::uint32_t old, std::uint32_t next, int a)
{
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int o = static_cast<int>((old >> shift) & 0xFF);
        const int n = static_cast<int>((next >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>(o + ((a * (n - o)) >> 8)) << shift;
    }
    return out;
}

// The same on one byte lane only (shift 0, 8 or 16); the others stay.
inline std::uint32_t mixLane(std::uint32_t old, std::uint32_t next, int a, int shift)
{
    const int o = static_cast<int>((old >> shift) & 0xFF);
    const int n = static_cast<int>((next >> shift) & 0xFF);
    const std::uint32_t moved = static_cast<std::uint32_t>(o + ((a * (n - o)) >> 8));
    return (old & ~(0xFFu << shift)) | (moved << shift);
}

} // namespace vexa::transitions
