#pragma once

#include <cstdint>

#include "transitions/effect_families.h"

namespace vexa::transitions {

// The fade of entry 119, also used for edge changes (FadeOverAt).
void fadeStep(platform::Bitmap& display, const platform::Bitmap& image, const StepContext& step);

// The fade rule of mixPixel on a run of pixels, two bytes per multiply:
// o + ((a * (n - o)) >> 8) equals (o * (256 - a) + n * a) >> 8, whose terms
// never leave 16 bits per byte. `out` and `in` may not overlap.
inline void fadeRow(std::uint32_t* __restrict out, const std::uint32_t* __restrict in, int count, int a)
{
    const std::uint32_t keep = static_cast<std::uint32_t>(256 - a);
    const std::uint32_t take = static_cast<std::uint32_t>(a);
    for (int i = 0; i < count; ++i) {
        const std::uint32_t o = out[i];
        const std::uint32_t n = in[i];
        const std::uint32_t rb = (((o & 0x00FF00FFu) * keep + (n & 0x00FF00FFu) * take) >> 8) & 0x00FF00FFu;
        const std::uint32_t ag = (((o >> 8) & 0x00FF00FFu) * keep + ((n >> 8) & 0x00FF00FFu) * take) & 0xFF00FF00u;
        out[i] = rb | ag;
    }
}

// The parts of the pixel family, each in a file of its own.
void addTurnEffects(ProcTable& procs);      // 120-123: turning in about a corner
void addPushEffects(ProcTable& procs);      // 129-136 push and squeeze, 173-176 slide out
void addPixelateEffect(ProcTable& procs);   // 168
void addSeededEffects(ProcTable& procs);    // 169-172: dissolve, random rows and columns, colour channels

} // namespace vexa::transitions
