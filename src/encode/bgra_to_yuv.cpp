/*
 * Converts a BGRA picture to planar YUV 4:2:0 two rows at a time: both rows get luma, and the pair
 * gets one chroma row. Each row is handled by the widest vector loop allowed (AVX2, then SSE2),
 * and a scalar loop finishes the pixels left over. Every path computes the same fixed-point sums:
 * weights scaled by 2^15, a bias added, then a right shift.
 */
#include "encode/bgra_to_yuv.h"

#include <algorithm>
#include <emmintrin.h>

#include "encode/bgra_to_yuv_avx2.h"
#include "encode/yuv_coefficients.h"

namespace vexa::encode {

namespace {

std::uint8_t lumaOf(const std::uint8_t* p)
{
    // The weights carry 15 fraction bits, so adding the bias and shifting by 15 gives the rounded
    // 8-bit luma.
    return static_cast<std::uint8_t>((kYB * p[0] + kYG * p[1] + kYR * p[2] + kLumaBias) >> 15);
}

// Chroma from the channel sums of a 2x2 block.
std::uint8_t chromaOf(int b, int g, int r, int cb, int cg, int cr)
{
    // The inputs are sums of four pixels, so the shift is 15 + 2: it removes the fixed-point scale
    // and divides by four to take the block mean.
    const int value = (cb * b + cg * g + cr * r + kChromaBias) >> 17;
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// Four weighted sums from two registers of 16-bit B, G, R, A pairs: each
// pixel's B·cb + G·cg + R·cr, rounded by `bias` and shifted down.
template <int Shift>
inline __m128i weighFour(__m128i first, __m128i second, __m128i coef, __m128i bias)
{
    // madd gives two int32 values per pixel: B·cb + G·cg, and R·cr + A·0.
    __m128i lo = _mm_madd_epi16(first, coef);
    __m128i hi = _mm_madd_epi16(second, coef);
    // Shifting each 64-bit half right by 32 adds a pixel's high partial sum onto its low one, so
    // int32 slots 0 and 2 hold whole pixel sums.
    lo = _mm_add_epi32(lo, _mm_srli_epi64(lo, 32));
    hi = _mm_add_epi32(hi, _mm_srli_epi64(hi, 32));
    // Picks slots 0 and 2 from each register, which places pixels 0 1 (from `first`) and 2 3 (from
    // `second`) in order.
    const __m128i sums =
        _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(lo), _mm_castsi128_ps(hi), _MM_SHUFFLE(2, 0, 2, 0)));
    // An arithmetic shift keeps negative chroma sums negative; the later saturating packs then
    // clamp them to 0.
    return _mm_srai_epi32(_mm_add_epi32(sums, bias), Shift);
}

void lumaRowScalar(const std::uint8_t* src, std::uint8_t* y, int from, int width)
{
    for (int x = from; x < width; ++x)
        y[x] = lumaOf(src + 4 * x);
}

// Luma from pixel `from` on, 16 pixels a step; returns where it stopped.
int lumaRowSse2(const std::uint8_t* src, std::uint8_t* y, int from, int width)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i coef = _mm_setr_epi16(kYB, kYG, kYR, 0, kYB, kYG, kYR, 0);
    const __m128i bias = _mm_set1_epi32(kLumaBias);
    const auto four = [&](const std::uint8_t* p) {
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        return weighFour<15>(_mm_unpacklo_epi8(px, zero), _mm_unpackhi_epi8(px, zero), coef, bias);
    };
    int x = from;
    // Each step reads 64 bytes (16 pixels), so the loop stops while a whole step still fits in the
    // row; the scalar loop takes the rest.
    for (; x + 16 <= width; x += 16) {
        const std::uint8_t* p = src + 4 * x;
        // Each four() covers 4 pixels; the signed pack narrows to 16 bits, and the unsigned pack
        // below narrows to bytes with saturation.
        const __m128i a = _mm_packs_epi32(four(p), four(p + 16));
        const __m128i b = _mm_packs_epi32(four(p + 32), four(p + 48));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(y + x), _mm_packus_epi16(a, b));
    }
    return x;
}

// Chroma of a row pair, 2x2 blocks; the second row may be the first again.
void chromaRowScalar(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* u, std::uint8_t* v, int from,
                     int width)
{
    // Covers (width + 1) / 2 blocks; for width 5 the last block has x0 = x1 = 4, so the lone
    // column is counted twice and its mean is the mean of its own two rows.
    for (int cx = from; cx < (width + 1) / 2; ++cx) {
        const int x0 = 2 * cx;
        const int x1 = std::min(x0 + 1, width - 1);
        int sum[3];
        for (int c = 0; c < 3; ++c)
            sum[c] = a[4 * x0 + c] + a[4 * x1 + c] + b[4 * x0 + c] + b[4 * x1 + c];
        u[cx] = chromaOf(sum[0], sum[1], sum[2], kUB, kUG, kUR);
        v[cx] = chromaOf(sum[0], sum[1], sum[2], kVB, kVG, kVR);
    }
}

// Chroma from block `from` on, 8 blocks a step; returns where it stopped.
int chromaRowSse2(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* u, std::uint8_t* v, int from,
                  int width)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i coefU = _mm_setr_epi16(kUB, kUG, kUR, 0, kUB, kUG, kUR, 0);
    const __m128i coefV = _mm_setr_epi16(kVB, kVG, kVR, 0, kVB, kVG, kVR, 0);
    const __m128i bias = _mm_set1_epi32(kChromaBias);
    // Sums of the channels of two 2x2 blocks (4 pixels of each row).
    const auto blocks = [&](const std::uint8_t* pa, const std::uint8_t* pb) {
        const __m128i ra = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pa));
        const __m128i rb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pb));
        // Adds row a to row b per channel in 16 bits (at most 4 × 255 = 1020), for pixels 0 1 (lo)
        // and 2 3 (hi).
        __m128i lo = _mm_add_epi16(_mm_unpacklo_epi8(ra, zero), _mm_unpacklo_epi8(rb, zero));
        __m128i hi = _mm_add_epi16(_mm_unpackhi_epi8(ra, zero), _mm_unpackhi_epi8(rb, zero));
        // Shifting by 8 bytes lines up the second pixel of each pair with the first, so the low 64
        // bits hold a 2x2 block's B, G, R, A sums.
        lo = _mm_add_epi16(lo, _mm_srli_si128(lo, 8));
        hi = _mm_add_epi16(hi, _mm_srli_si128(hi, 8));
        return _mm_unpacklo_epi64(lo, hi);
    };
    const auto weigh = [&](__m128i s0, __m128i s1, __m128i coef) { return weighFour<17>(s0, s1, coef, bias); };
    int cx = from;
    // Eight blocks cover 16 pixels (64 bytes per row); s0 to s3 each hold two blocks, and every
    // weigh call turns two of them into four chroma values.
    for (; 2 * cx + 16 <= width; cx += 8) {
        const int x = 2 * cx;
        const __m128i s0 = blocks(a + 4 * x, b + 4 * x);
        const __m128i s1 = blocks(a + 4 * x + 16, b + 4 * x + 16);
        const __m128i s2 = blocks(a + 4 * x + 32, b + 4 * x + 32);
        const __m128i s3 = blocks(a + 4 * x + 48, b + 4 * x + 48);
        const __m128i uw = _mm_packs_epi32(weigh(s0, s1, coefU), weigh(s2, s3, coefU));
        const __m128i vw = _mm_packs_epi32(weigh(s0, s1, coefV), weigh(s2, s3, coefV));
        // Only the low 8 bytes are stored, one per block of this step.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(u + cx), _mm_packus_epi16(uw, uw));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(v + cx), _mm_packus_epi16(vw, vw));
    }
    return cx;
}

// Each row's widest steps first, the narrower ones for what remains.
void lumaRow(const std::uint8_t* src, std::uint8_t* y, int width, platform::RowKernels kernels)
{
    using platform::RowKernels;
    // With width 100 and Avx2, AVX2 does 96 pixels, SSE2 adds none (96 + 16 > 100), and the scalar
    // loop does 96..99.
    int x = 0;
    if (kernels == RowKernels::Avx2 && platform::canRun(kernels))
        x = avx2::lumaRow(src, y, width);
    // The SSE2 loop also runs after AVX2, and when AVX2 was requested but cannot run it starts
    // from 0.
    if (kernels != RowKernels::Scalar)
        x = lumaRowSse2(src, y, x, width);
    lumaRowScalar(src, y, x, width);
}

void chromaRow(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* u, std::uint8_t* v, int width,
               platform::RowKernels kernels)
{
    using platform::RowKernels;
    int cx = 0;
    if (kernels == RowKernels::Avx2 && platform::canRun(kernels))
        cx = avx2::chromaRow(a, b, u, v, width);
    if (kernels != RowKernels::Scalar)
        cx = chromaRowSse2(a, b, u, v, cx, width);
    chromaRowScalar(a, b, u, v, cx, width);
}

} // namespace

void bgraToYuv420(const std::uint8_t* bgra, int bgraStride, int width, int height, std::uint8_t* y, int yStride,
                  std::uint8_t* u, int uStride, std::uint8_t* v, int vStride, platform::RowKernels kernels)
{
    // Steps over row pairs, so row `row` of the picture feeds chroma row row / 2.
    for (int row = 0; row < height; row += 2) {
        // The ptrdiff_t cast keeps row × stride from overflowing int on large pictures.
        const std::uint8_t* a = bgra + static_cast<std::ptrdiff_t>(row) * bgraStride;
        // For an odd height the last row is paired with itself, so its chroma is the mean of that
        // row alone.
        const std::uint8_t* b = row + 1 < height ? a + bgraStride : a;
        lumaRow(a, y + static_cast<std::ptrdiff_t>(row) * yStride, width, kernels);
        if (row + 1 < height)
            lumaRow(b, y + static_cast<std::ptrdiff_t>(row + 1) * yStride, width, kernels);
        chromaRow(a, b, u + static_cast<std::ptrdiff_t>(row / 2) * uStride,
                  v + static_cast<std::ptrdiff_t>(row / 2) * vStride, width, kernels);
    }
}

} // namespace vexa::encode
