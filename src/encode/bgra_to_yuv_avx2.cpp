/*
 * Holds the 256-bit versions of the luma and chroma row loops, compiled for AVX2 per function so
 * the rest of the program does not require it. Callers must check that the processor can run AVX2
 * before calling. Each loop does whole steps only and returns where it stopped, so the 128-bit and
 * scalar loops can finish the row. On non-x86 builds both functions return 0 and leave the whole
 * row to the other loops.
 */
#include "encode/bgra_to_yuv_avx2.h"

#include "encode/yuv_coefficients.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

// The target attribute allows AVX2 intrinsics in these functions only, so they must never be
// reached on a processor without AVX2.
#define VEXA_AVX2 __attribute__((target("avx2")))

namespace vexa::encode::avx2 {

namespace {

// Eight weighted sums from two registers of 16-bit B, G, R, A pairs (lanes
// hold pixels 0 1 | 4 5 and 2 3 | 6 7): each B*cb + G*cg + R*cr, rounded by
// `bias` and shifted down, as pixels 0 1 2 3 | 4 5 6 7.
template <int Shift>
VEXA_AVX2 inline __m256i weighEight(__m256i first, __m256i second, __m256i coef, __m256i bias)
{
    __m256i lo = _mm256_madd_epi16(first, coef);
    __m256i hi = _mm256_madd_epi16(second, coef);
    // As in the 128-bit version, the high int32 of each pixel's pair is folded onto the low one;
    // every step stays inside its 128-bit lane.
    lo = _mm256_add_epi32(lo, _mm256_srli_epi64(lo, 32));
    hi = _mm256_add_epi32(hi, _mm256_srli_epi64(hi, 32));
    const __m256i sums = _mm256_castps_si256(
        _mm256_shuffle_ps(_mm256_castsi256_ps(lo), _mm256_castsi256_ps(hi), _MM_SHUFFLE(2, 0, 2, 0)));
    return _mm256_srai_epi32(_mm256_add_epi32(sums, bias), Shift);
}

// Channel sums of the four 2x2 blocks under eight pixels of two rows, as
// blocks 0 1 | 2 3.
VEXA_AVX2 inline __m256i blockSums(const std::uint8_t* a, const std::uint8_t* b)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i ra = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a));
    const __m256i rb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b));
    __m256i lo = _mm256_add_epi16(_mm256_unpacklo_epi8(ra, zero), _mm256_unpacklo_epi8(rb, zero));
    __m256i hi = _mm256_add_epi16(_mm256_unpackhi_epi8(ra, zero), _mm256_unpackhi_epi8(rb, zero));
    // The 8-byte shift stays within each lane, so each lane sums its own two pixel pairs into two
    // blocks.
    lo = _mm256_add_epi16(lo, _mm256_srli_si256(lo, 8));
    hi = _mm256_add_epi16(hi, _mm256_srli_si256(hi, 8));
    return _mm256_unpacklo_epi64(lo, hi);
}

// Sixteen int32 samples (lanes of `first` hold 0 1 4 5 | 2 3 6 7, of
// `second` 8 9 12 13 | 10 11 14 15) to sixteen bytes in order, saturated as
// the 128-bit loop saturates them.
VEXA_AVX2 inline __m128i sixteenBytes(__m256i first, __m256i second)
{
    // Moves samples 0 1 4 5 2 3 6 7 into order 0..7 so that the per-lane packs below keep
    // neighbouring samples together.
    const __m256i order = _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7);
    const __m256i words = _mm256_packs_epi32(_mm256_permutevar8x32_epi32(first, order),
                                             _mm256_permutevar8x32_epi32(second, order));
    // Lanes hold samples 0-3 8-11 | 4-7 12-15.
    const __m256i bytes = _mm256_packus_epi16(words, words);
    // The 32-bit groups 0, 4, 1, 5 hold samples 0-3, 4-7, 8-11 and 12-15, which gives the low 128
    // bits in order.
    const __m256i ordered = _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 0, 0, 0, 0));
    return _mm256_castsi256_si128(ordered);
}

} // namespace

VEXA_AVX2 int lumaRow(const std::uint8_t* bgra, std::uint8_t* y, int width)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i coef = _mm256_setr_epi16(kYB, kYG, kYR, 0, kYB, kYG, kYR, 0, kYB, kYG, kYR, 0, kYB, kYG, kYR, 0);
    const __m256i bias = _mm256_set1_epi32(kLumaBias);
    const auto eight = [&](const std::uint8_t* p) VEXA_AVX2 {
        const __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        return weighEight<15>(_mm256_unpacklo_epi8(px, zero), _mm256_unpackhi_epi8(px, zero), coef, bias);
    };
    int x = 0;
    // Each step takes 128 bytes (32 pixels), four loads of 8 pixels each.
    for (; x + 32 <= width; x += 32) {
        const std::uint8_t* p = bgra + 4 * x;
        const __m256i a = _mm256_packs_epi32(eight(p), eight(p + 32));
        const __m256i b = _mm256_packs_epi32(eight(p + 64), eight(p + 96));
        // Lanes hold pixels 0-3 8-11 16-19 24-27 | 4-7 12-15 20-23 28-31.
        const __m256i bytes = _mm256_packus_epi16(a, b);
        // Picking the 32-bit groups 0 4 1 5 2 6 3 7 restores pixel order 0..31 from the lane
        // layout above.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(y + x),
                            _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7)));
    }
    return x;
}

VEXA_AVX2 int chromaRow(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* u, std::uint8_t* v, int width)
{
    const __m256i coefU = _mm256_setr_epi16(kUB, kUG, kUR, 0, kUB, kUG, kUR, 0, kUB, kUG, kUR, 0, kUB, kUG, kUR, 0);
    const __m256i coefV = _mm256_setr_epi16(kVB, kVG, kVR, 0, kVB, kVG, kVR, 0, kVB, kVG, kVR, 0, kVB, kVG, kVR, 0);
    const __m256i bias = _mm256_set1_epi32(kChromaBias);
    int cx = 0;
    // Sixteen blocks cover 32 pixels; s0 and s1 hold blocks 0 1 | 2 3 and 4 5 | 6 7, and
    // weighEight returns them as 0 1 4 5 | 2 3 6 7, the order sixteenBytes expects.
    for (; 2 * cx + 32 <= width; cx += 16) {
        const int x = 2 * cx;
        const __m256i s0 = blockSums(a + 4 * x, b + 4 * x);
        const __m256i s1 = blockSums(a + 4 * x + 32, b + 4 * x + 32);
        const __m256i s2 = blockSums(a + 4 * x + 64, b + 4 * x + 64);
        const __m256i s3 = blockSums(a + 4 * x + 96, b + 4 * x + 96);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(u + cx),
                         sixteenBytes(weighEight<17>(s0, s1, coefU, bias), weighEight<17>(s2, s3, coefU, bias)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(v + cx),
                         sixteenBytes(weighEight<17>(s0, s1, coefV, bias), weighEight<17>(s2, s3, coefV, bias)));
    }
    return cx;
}

} // namespace vexa::encode::avx2

#else

namespace vexa::encode::avx2 {

// Returning 0 means no pixels were done here, so the narrower loops cover the whole row.
int lumaRow(const std::uint8_t*, std::uint8_t*, int) { return 0; }
int chromaRow(const std::uint8_t*, const std::uint8_t*, std::uint8_t*, std::uint8_t*, int) { return 0; }

} // namespace vexa::encode::avx2

#endif
