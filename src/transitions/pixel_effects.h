#pragma once

#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "transitions/effect_families.h"

namespace vexa::transitions {

// The fade of entry 119, also used for edge changes (FadeOverAt).
void fadeStep(platform::Bitmap& display, const platform::Bitmap& image, const StepContext& step);

// The fade rule of mixPixel on a run of pixels, two bytes per multiply:
// o + ((a * (n - o)) >> 8) equals (o * (256 - a) + n * a) >> 8, whose terms
// never leave 16 bits per byte (a = 0..256). `out` and `in` may not overlap.
inline void fadeRow(std::uint32_t* __restrict out, const std::uint32_t* __restrict in, int count, int a)
{
    int i = 0;
#ifdef __SSE2__
    // The same sums on 16-bit lanes, four pixels at a time.
    if (a >= 0 && a <= 256) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i keep = _mm_set1_epi16(static_cast<short>(256 - a));
        const __m128i take = _mm_set1_epi16(static_cast<short>(a));
        const auto mix = [&](__m128i o, __m128i n) {
            return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(o, keep), _mm_mullo_epi16(n, take)), 8);
        };
        for (; i + 4 <= count; i += 4) {
            const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
            const __m128i n = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            const __m128i low = mix(_mm_unpacklo_epi8(o, zero), _mm_unpacklo_epi8(n, zero));
            const __m128i high = mix(_mm_unpackhi_epi8(o, zero), _mm_unpackhi_epi8(n, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
        }
    }
#endif
    const std::uint32_t keep = static_cast<std::uint32_t>(256 - a);
    const std::uint32_t take = static_cast<std::uint32_t>(a);
    for (; i < count; ++i) {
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
