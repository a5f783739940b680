/*
 * Runs the two passes of separable resampling in fixed point. filterRowHorizontal turns a row of
 * 8-bit ARGB pixels into int16 channel sums, four per output column. filterRowsVertical combines
 * several such rows with per-row weights into finished pixels. Each pass picks an AVX2, SSE2 or
 * scalar kernel: vector kernels read the weights as packed pairs from packTapPairs, scalar ones
 * read the plain weight table. Sums are rounded by adding half before the shift, and every
 * finished colour is capped at its alpha.
 */
#include "platform/resample_rows.h"

#include <algorithm>

#include "platform/resample_rows_avx2.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vexa::platform {

namespace {

// Negative filter lobes can overshoot, so each channel is clamped to 0..255 and then each colour
// is capped at alpha. Channel 3 goes to the top byte and channel 0 to the lowest.
std::uint32_t packPixel(const int (&channel)[4])
{
    int c[4];
    for (int k = 0; k < 4; ++k)
        c[k] = std::clamp(channel[k], 0, 255);
    const int alpha = c[3];
    return std::uint32_t(alpha) << 24 | std::uint32_t(std::min(c[2], alpha)) << 16
           | std::uint32_t(std::min(c[1], alpha)) << 8 | std::uint32_t(std::min(c[0], alpha));
}

void horizontalScalar(const std::uint32_t* source, const ResampleAxis& axis, std::int16_t* out)
{
    // Only usedTaps weights are summed, but each column's weights are still spaced axis.taps
    // apart.
    const int used = axis.usedTaps();
    for (int n = 0; n < axis.count(); ++n) {
        const std::uint32_t* s = source + axis.first[static_cast<std::size_t>(n)];
        const std::int16_t* w = axis.weights.data() + static_cast<std::ptrdiff_t>(n) * axis.taps;
        int acc[4] = {0, 0, 0, 0};
        for (int k = 0; k < used; ++k)
            for (int c = 0; c < 4; ++c)
                acc[c] += w[k] * int((s[k] >> (8 * c)) & 0xFFu);
        for (int c = 0; c < 4; ++c) {
            // Rounds to nearest by adding half of 2^kHorizontalShift before the shift, then
            // saturates to int16 as the SSE2 pack does.
            const int v = (acc[c] + (1 << (kHorizontalShift - 1))) >> kHorizontalShift;
            out[4 * n + c] = static_cast<std::int16_t>(std::clamp(v, -32768, 32767));
        }
    }
}

void verticalScalar(const std::int16_t* const* rows, int taps, const std::int16_t* weights,
                    int pixels, std::uint32_t* out)
{
    for (int x = 0; x < pixels; ++x) {
        int acc[4] = {0, 0, 0, 0};
        for (int k = 0; k < taps; ++k)
            for (int c = 0; c < 4; ++c)
                acc[c] += weights[k] * rows[k][4 * x + c];
        for (int c = 0; c < 4; ++c)
            acc[c] = (acc[c] + (1 << (kVerticalShift - 1))) >> kVerticalShift;
        out[x] = packPixel(acc);
    }
}

#ifdef __SSE2__

// Four neighbouring source pixels times four weights, summed per channel
// (int32 B, G, R, A). Interleaving pixel k with pixel k+1 lets one
// multiply-add handle a pair of taps.
inline __m128i fourTaps(const std::uint32_t* s, const std::int32_t* pairs)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    // next is px shifted by one pixel, so unpacking px with next interleaves each channel of pixel
    // k with the same channel of pixel k+1. After widening, p01 holds pixels 0 and 1 and p23 holds
    // pixels 2 and 3.
    const __m128i next = _mm_srli_si128(px, 4);
    const __m128i p01 = _mm_unpacklo_epi8(_mm_unpacklo_epi8(px, next), zero);
    const __m128i p23 = _mm_unpacklo_epi8(_mm_unpackhi_epi8(px, next), zero);
    const __m128i w01 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs));
    const __m128i w23 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs + 4));
    // madd multiplies each int16 pair by its weight pair and adds the two products, giving p0*w0 +
    // p1*w1 and p2*w2 + p3*w3 for each channel.
    return _mm_add_epi32(_mm_madd_epi16(p01, w01), _mm_madd_epi16(p23, w23));
}

// Groups > 0: a tap count known at compile time (4 * Groups), fully unrolled.
template <int Groups>
inline __m128i horizontalPixel(const std::uint32_t* s, const std::int32_t* pairs, int taps)
{
    // Starting at half the shift unit makes the final arithmetic shift round to nearest.
    __m128i acc = _mm_set1_epi32(1 << (kHorizontalShift - 1));
    if constexpr (Groups > 0) {
        (void)taps;
        for (int g = 0; g < Groups; ++g)
            acc = _mm_add_epi32(acc, fourTaps(s + 4 * g, pairs + 8 * g));
    } else {
        // Taps is a multiple of four here, and each tap takes two pair words, so the pairs advance
        // by 2 * k.
        for (int k = 0; k < taps; k += 4)
            acc = _mm_add_epi32(acc, fourTaps(s + k, pairs + 2 * k));
    }
    return _mm_srai_epi32(acc, kHorizontalShift);
}

template <int Groups>
void horizontalSse2(const std::uint32_t* source, const ResampleAxis& axis, const std::int32_t* pairs,
                    std::int16_t* out)
{
    const int taps = axis.taps;
    const int pairStride = 2 * taps; // 4 words per pair of taps
    const int count = axis.count();
    const int* first = axis.first.data();
    int n = 0;
    // Two output columns per step: packs_epi32 narrows both pixels' int32 sums to eight int16
    // values with saturation, written in one store.
    for (; n + 1 < count; n += 2) {
        const __m128i a = horizontalPixel<Groups>(source + first[n], pairs + n * pairStride, taps);
        const __m128i b = horizontalPixel<Groups>(source + first[n + 1], pairs + (n + 1) * pairStride, taps);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * n), _mm_packs_epi32(a, b));
    }
    // An odd last column is packed with zeros. The store writes four int16 past the last column,
    // so out must have room for them.
    if (n < count) {
        const __m128i a = horizontalPixel<Groups>(source + first[n], pairs + n * pairStride, taps);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * n),
                         _mm_packs_epi32(a, _mm_setzero_si128()));
    }
}

// Caps each colour at its pixel's alpha (premultiplied validity).
inline __m128i capColoursAtAlpha(__m128i px)
{
    __m128i alpha = _mm_srli_epi32(px, 24);
    alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 8));
    alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    // Example: alpha 0x80 is spread to 0x80808080, so a colour byte of 0x90 becomes 0x80 and the
    // alpha byte stays 0x80.
    return _mm_min_epu8(px, alpha);
}

// Four pixels' int32 sums (lo/hi of each pair) to four capped 8-bit pixels.
inline __m128i finishFourPixels(__m128i lo0, __m128i hi0, __m128i lo1, __m128i hi1)
{
    const __m128i first = _mm_packs_epi32(_mm_srai_epi32(lo0, kVerticalShift), _mm_srai_epi32(hi0, kVerticalShift));
    const __m128i second = _mm_packs_epi32(_mm_srai_epi32(lo1, kVerticalShift), _mm_srai_epi32(hi1, kVerticalShift));
    // packs narrows to int16 with saturation, then packus narrows to bytes clamped to 0..255, as
    // packPixel's clamp does.
    return capColoursAtAlpha(_mm_packus_epi16(first, second));
}

// Adds two rows' taps for the pixel pair at `offset` (int16 index).
inline void addTapPair(const std::int16_t* a, const std::int16_t* b, int offset, __m128i w, __m128i& lo, __m128i& hi)
{
    const __m128i ra = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + offset));
    const __m128i rb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + offset));
    // Each load holds two pixels of one row. Interleaving rows a and b pairs matching channels for
    // madd with the weight pair: lo gets the first pixel and hi the second.
    lo = _mm_add_epi32(lo, _mm_madd_epi16(_mm_unpacklo_epi16(ra, rb), w));
    hi = _mm_add_epi32(hi, _mm_madd_epi16(_mm_unpackhi_epi16(ra, rb), w));
}

// A tap count known at compile time keeps the row's weights in registers
// (Taps = 0: any even count). Four pixels per step, into the padding of
// `out` at the end.
template <int Taps>
void verticalPass(const std::int16_t* const* rows, int taps, const std::int32_t* pairs, int pixels,
                  std::uint32_t* out)
{
    constexpr int kFixedPairs = Taps / 2;
    // At least one element, so the array is still legal when Taps is 0.
    __m128i w[kFixedPairs > 0 ? kFixedPairs : 1];
    for (int k = 0; k < kFixedPairs; ++k)
        w[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs + 4 * k));
    const int pairCount = Taps > 0 ? kFixedPairs : taps / 2;
    const __m128i round = _mm_set1_epi32(1 << (kVerticalShift - 1));
    // Each step makes four pixels: lo0/hi0 hold pixels x and x+1, lo1/hi1 hold x+2 and x+3. The
    // rows must extend that far past pixels.
    for (int x = 0; x < pixels; x += 4) {
        __m128i lo0 = round, hi0 = round, lo1 = round, hi1 = round;
        for (int k = 0; k < pairCount; ++k) {
            const __m128i weight =
                Taps > 0 ? w[k] : _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs + 4 * k));
            addTapPair(rows[2 * k], rows[2 * k + 1], 4 * x, weight, lo0, hi0);
            addTapPair(rows[2 * k], rows[2 * k + 1], 4 * x + 8, weight, lo1, hi1);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), finishFourPixels(lo0, hi0, lo1, hi1));
    }
}

void verticalSse2(const std::int16_t* const* rows, int taps, const std::int32_t* pairs, int pixels,
                  std::uint32_t* out)
{
    // withUnrolledTaps picks the Taps template argument from the runtime count. Its value is 0
    // when no unrolled version applies.
    withUnrolledTaps(taps, [&](auto unrolled) {
        verticalPass<decltype(unrolled)::value>(rows, taps, pairs, pixels, out);
    });
}

#endif

} // namespace

std::vector<std::int32_t> packTapPairs(const ResampleAxis& axis)
{
    std::vector<std::int32_t> packed;
    // Odd tap counts cannot be paired and get an empty table.
    if (axis.taps % 2 != 0)
        return packed;
    packed.reserve(axis.weights.size() * 2);
    for (std::size_t k = 0; k + 1 < axis.weights.size(); k += 2) {
        const auto low = static_cast<std::uint16_t>(axis.weights[k]);
        const auto high = static_cast<std::uint16_t>(axis.weights[k + 1]);
        // Example: weights -3 and 70 become 0x0046FFFD, which madd reads as the int16 pair (-3,
        // 70). Each word is repeated four times to fill one 16-byte register.
        const auto word = static_cast<std::int32_t>(std::uint32_t(high) << 16 | low);
        packed.insert(packed.end(), 4, word);
    }
    return packed;
}

void filterRowHorizontal(const std::uint32_t* source, const ResampleAxis& axis,
                         const std::int32_t* pairs, std::int16_t* out, RowKernels kernels)
{
    // The vector loops read four taps at a time and never past the source.
    const bool fits = axis.taps % 4 == 0 && axis.taps <= axis.sourceSize && pairs;
    // AVX2 is used only when requested and canRun allows it. Any other request except Scalar falls
    // to SSE2, with unrolled versions for 4 and 8 taps.
    if (fits && kernels == RowKernels::Avx2 && canRun(kernels))
        avx2::filterRowHorizontal(source, axis, pairs, out);
#ifdef __SSE2__
    else if (fits && kernels != RowKernels::Scalar && axis.taps == 4)
        horizontalSse2<1>(source, axis, pairs, out);
    else if (fits && kernels != RowKernels::Scalar && axis.taps == 8)
        horizontalSse2<2>(source, axis, pairs, out);
    else if (fits && kernels != RowKernels::Scalar)
        horizontalSse2<0>(source, axis, pairs, out);
#endif
    else
        horizontalScalar(source, axis, out);
    // Zeroes the int16 values past the last column, so the vertical pass, which works four pixels
    // at a time, reads zeros there.
    const int padding = paddedRowPixels(axis.count()) - axis.count();
    std::fill_n(out + 4 * axis.count(), 4 * padding, std::int16_t(0));
}

void filterRowsVertical(const std::int16_t* const* rows, int taps, const std::int16_t* weights,
                        const std::int32_t* pairs, int pixels, std::uint32_t* out, RowKernels kernels)
{
    // The vector kernels need pair weights, so odd tap counts or missing pairs go to the scalar
    // loop.
    const bool fits = taps % 2 == 0 && pairs;
    if (fits && kernels == RowKernels::Avx2 && canRun(kernels))
        avx2::filterRowsVertical(rows, taps, pairs, pixels, out);
#ifdef __SSE2__
    else if (fits && kernels != RowKernels::Scalar)
        verticalSse2(rows, taps, pairs, pixels, out);
#endif
    else
        verticalScalar(rows, taps, weights, pixels, out);
}

} // namespace vexa::platform
