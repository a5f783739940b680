#include "platform/resample_rows_avx2.h"

#include "platform/resample_rows.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

// Only these functions use AVX2; the rest of the program stays runnable on
// any x86-64 processor.
#define VEXA_AVX2 __attribute__((target("avx2")))

namespace vexa::platform::avx2 {

namespace {

VEXA_AVX2 inline __m256i loadTwo(const void* low, const void* high)
{
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(static_cast<const __m128i*>(low))),
                                   _mm_loadu_si128(static_cast<const __m128i*>(high)), 1);
}

// Four taps of two output pixels, one in each 128-bit lane: the same
// pairing of neighbouring source pixels as the 128-bit pass.
VEXA_AVX2 inline __m256i fourTapsTwice(const std::uint32_t* sa, const std::uint32_t* sb, const std::int32_t* pa,
                                       const std::int32_t* pb)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i px = loadTwo(sa, sb);
    const __m256i next = _mm256_srli_si256(px, 4);
    const __m256i p01 = _mm256_unpacklo_epi8(_mm256_unpacklo_epi8(px, next), zero);
    const __m256i p23 = _mm256_unpacklo_epi8(_mm256_unpackhi_epi8(px, next), zero);
    return _mm256_add_epi32(_mm256_madd_epi16(p01, loadTwo(pa, pb)), _mm256_madd_epi16(p23, loadTwo(pa + 4, pb + 4)));
}

// Output pixels n and n + 1 as int32 B, G, R, A in the low and high lane.
template <int Groups>
VEXA_AVX2 inline __m256i twoPixels(const std::uint32_t* sa, const std::uint32_t* sb, const std::int32_t* pa,
                                   const std::int32_t* pb, int taps)
{
    __m256i acc = _mm256_set1_epi32(1 << (kHorizontalShift - 1));
    if constexpr (Groups > 0) {
        (void)taps;
        for (int g = 0; g < Groups; ++g)
            acc = _mm256_add_epi32(acc, fourTapsTwice(sa + 4 * g, sb + 4 * g, pa + 8 * g, pb + 8 * g));
    } else {
        for (int k = 0; k < taps; k += 4)
            acc = _mm256_add_epi32(acc, fourTapsTwice(sa + k, sb + k, pa + 2 * k, pb + 2 * k));
    }
    return _mm256_srai_epi32(acc, kHorizontalShift);
}

template <int Groups>
VEXA_AVX2 void horizontal(const std::uint32_t* source, const ResampleAxis& axis, const std::int32_t* pairs,
                          std::int16_t* out)
{
    const int taps = axis.taps;
    const int pairStride = 2 * taps; // 4 words per pair of taps
    const int count = axis.count();
    const int* first = axis.first.data();
    const auto pixelPair = [&](int n, int m) VEXA_AVX2 {
        return twoPixels<Groups>(source + first[n], source + first[m], pairs + n * pairStride, pairs + m * pairStride,
                                 taps);
    };
    int n = 0;
    for (; n + 3 < count; n += 4) {
        // The lanes hold (n, n+1) and (n+2, n+3); packing interleaves them,
        // the permutation puts the four pixels back in order.
        const __m256i packed = _mm256_packs_epi32(pixelPair(n, n + 1), pixelPair(n + 2, n + 3));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * n),
                            _mm256_permute4x64_epi64(packed, _MM_SHUFFLE(3, 1, 2, 0)));
    }
    for (; n < count; ++n) {
        // The last few one at a time, the same pixel in both lanes.
        const __m256i packed = _mm256_packs_epi32(pixelPair(n, n), _mm256_setzero_si256());
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 4 * n), _mm256_castsi256_si128(packed));
    }
}

// Caps each colour at its pixel's alpha (premultiplied validity).
VEXA_AVX2 inline __m256i capColoursAtAlpha(__m256i px)
{
    __m256i alpha = _mm256_srli_epi32(px, 24);
    alpha = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 8));
    alpha = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
    return _mm256_min_epu8(px, alpha);
}

// Adds two rows' taps for the four pixels at `offset` (int16 index): `lo`
// gets pixels 0 and 2, `hi` pixels 1 and 3 (one per lane).
VEXA_AVX2 inline void addTapPair(const std::int16_t* a, const std::int16_t* b, int offset, __m256i w, __m256i& lo,
                                 __m256i& hi)
{
    const __m256i ra = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + offset));
    const __m256i rb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + offset));
    lo = _mm256_add_epi32(lo, _mm256_madd_epi16(_mm256_unpacklo_epi16(ra, rb), w));
    hi = _mm256_add_epi32(hi, _mm256_madd_epi16(_mm256_unpackhi_epi16(ra, rb), w));
}

// Eight pixels' sums to eight capped 8-bit pixels, in order.
VEXA_AVX2 inline __m256i finishEightPixels(__m256i lo0, __m256i hi0, __m256i lo1, __m256i hi1)
{
    const __m256i first =
        _mm256_packs_epi32(_mm256_srai_epi32(lo0, kVerticalShift), _mm256_srai_epi32(hi0, kVerticalShift));
    const __m256i second =
        _mm256_packs_epi32(_mm256_srai_epi32(lo1, kVerticalShift), _mm256_srai_epi32(hi1, kVerticalShift));
    // Lanes hold pixels (0 1 4 5) and (2 3 6 7).
    const __m256i packed = _mm256_packus_epi16(first, second);
    return capColoursAtAlpha(_mm256_permute4x64_epi64(packed, _MM_SHUFFLE(3, 1, 2, 0)));
}

// Four pixels the same way, for a row whose padded length is not a
// multiple of eight.
VEXA_AVX2 inline __m128i finishFourPixels(__m256i lo, __m256i hi)
{
    const __m256i words = _mm256_packs_epi32(_mm256_srai_epi32(lo, kVerticalShift), _mm256_srai_epi32(hi, kVerticalShift));
    // Lanes hold pixels (0 1) and (2 3).
    const __m256i packed = _mm256_packus_epi16(words, words);
    const __m256i ordered = _mm256_permute4x64_epi64(packed, _MM_SHUFFLE(3, 1, 2, 0));
    return _mm256_castsi256_si128(capColoursAtAlpha(ordered));
}

// A tap count known at compile time keeps the row's weights in registers
// (Taps = 0: any even count).
template <int Taps>
VEXA_AVX2 void verticalPass(const std::int16_t* const* rows, int taps, const std::int32_t* pairs, int pixels,
                            std::uint32_t* out)
{
    constexpr int kFixedPairs = Taps / 2;
    __m256i w[kFixedPairs > 0 ? kFixedPairs : 1];
    for (int k = 0; k < kFixedPairs; ++k)
        w[k] = _mm256_set1_epi32(pairs[4 * k]);
    const int pairCount = Taps > 0 ? kFixedPairs : taps / 2;
    const auto weight = [&](int k) VEXA_AVX2 { return Taps > 0 ? w[k] : _mm256_set1_epi32(pairs[4 * k]); };
    const __m256i round = _mm256_set1_epi32(1 << (kVerticalShift - 1));
    const int padded = paddedRowPixels(pixels);
    int x = 0;
    for (; x + 8 <= padded; x += 8) {
        __m256i lo0 = round, hi0 = round, lo1 = round, hi1 = round;
        for (int k = 0; k < pairCount; ++k) {
            addTapPair(rows[2 * k], rows[2 * k + 1], 4 * x, weight(k), lo0, hi0);
            addTapPair(rows[2 * k], rows[2 * k + 1], 4 * x + 16, weight(k), lo1, hi1);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), finishEightPixels(lo0, hi0, lo1, hi1));
    }
    if (x < padded) {
        __m256i lo = round, hi = round;
        for (int k = 0; k < pairCount; ++k)
            addTapPair(rows[2 * k], rows[2 * k + 1], 4 * x, weight(k), lo, hi);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), finishFourPixels(lo, hi));
    }
}

} // namespace

void filterRowHorizontal(const std::uint32_t* source, const ResampleAxis& axis, const std::int32_t* pairs,
                         std::int16_t* out)
{
    if (axis.taps == 4)
        horizontal<1>(source, axis, pairs, out);
    else if (axis.taps == 8)
        horizontal<2>(source, axis, pairs, out);
    else
        horizontal<0>(source, axis, pairs, out);
}

void filterRowsVertical(const std::int16_t* const* rows, int taps, const std::int32_t* pairs, int pixels,
                        std::uint32_t* out)
{
    withUnrolledTaps(taps, [&](auto unrolled) {
        verticalPass<decltype(unrolled)::value>(rows, taps, pairs, pixels, out);
    });
}

} // namespace vexa::platform::avx2

#else

namespace vexa::platform::avx2 {

void filterRowHorizontal(const std::uint32_t*, const ResampleAxis&, const std::int32_t*, std::int16_t*) {}
void filterRowsVertical(const std::int16_t* const*, int, const std::int32_t*, int, std::uint32_t*) {}

} // namespace vexa::platform::avx2

#endif
