/*
 * Tests the BGRA to planar YUV 4:2:0 converter in three ways. Every pixel of random images is
 * checked against the BT.601 studio-range formulas, flat colours against libswscale's BGRA to
 * YUV420P conversion, and each vector kernel the CPU can run against the scalar kernel bit for
 * bit. Planes holds output buffers sized for odd dimensions. convert passes a source stride of 4 *
 * w and the plane widths as output strides.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

extern "C" {
#include <libswscale/swscale.h>
}

#include "encode/bgra_to_yuv.h"

using vexa::encode::bgraToYuv420;
using vexa::platform::RowKernels;

namespace {

struct Planes {
    int width, height;
    std::vector<std::uint8_t> y, u, v;
    Planes(int w, int h)
        : width(w), height(h), y(static_cast<std::size_t>(w * h)),
          u(static_cast<std::size_t>(((w + 1) / 2) * ((h + 1) / 2))), v(u.size())
    {
    }
    // Chroma width rounds up: a 37-pixel row has 19 chroma samples, and the last one covers a
    // single real column.
    int cw() const { return (width + 1) / 2; }
};

Planes convert(const std::vector<std::uint8_t>& bgra, int w, int h,
               RowKernels kernels = vexa::platform::fastestRowKernels())
{
    Planes p(w, h);
    bgraToYuv420(bgra.data(), 4 * w, w, h, p.y.data(), w, p.u.data(), p.cw(), p.v.data(), p.cw(), kernels);
    return p;
}

std::vector<std::uint8_t> noise(int w, int h, unsigned seed)
{
    std::mt19937 gen(seed);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(4 * w * h));
    for (std::size_t i = 0; i < px.size(); ++i)
        px[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(gen());
    return px;
}

} // namespace

// Every pixel against the BT.601 studio-range formulas in floating point,
// on sizes that exercise the vector body, the scalar tail and odd edges.
TEST(BgraToYuv, MatchesTheStudioRangeFormulasOnEverySize)
{
    for (const auto& [w, h] : {std::pair{32, 4}, {1280, 6}, {37, 23}, {1, 1}, {18, 3}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const std::vector<std::uint8_t> px = noise(w, h, static_cast<unsigned>(w * 131 + h));
        const Planes p = convert(px, w, h);
        // Clamping to the last column and row treats a missing neighbour in a 2x2 chroma block as
        // a copy of the edge pixel. A 1x1 image's expected chroma is therefore its own colour.
        const auto at = [&](int x, int y, int c) {
            x = std::min(x, w - 1);
            y = std::min(y, h - 1);
            return static_cast<double>(px[static_cast<std::size_t>(4 * (y * w + x) + c)]);
        };
        int worst = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Channel 2 is red, 1 is green and 0 is blue in BGRA order. White gives 16 +
                // 0.858823 * 255 ≈ 235, the top of the studio range.
                const double expect = 16 + 0.256788 * at(x, y, 2) + 0.504129 * at(x, y, 1) + 0.097906 * at(x, y, 0);
                worst = std::max(worst, std::abs(p.y[static_cast<std::size_t>(y * w + x)] - int(std::lround(expect))));
            }
        for (int cy = 0; cy < (h + 1) / 2; ++cy)
            for (int cx = 0; cx < p.cw(); ++cx) {
                double b = 0, g = 0, r = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        // Each chroma sample uses the mean of its 2x2 block, each pixel weighted a
                        // quarter.
                        b += at(2 * cx + dx, 2 * cy + dy, 0) / 4;
                        g += at(2 * cx + dx, 2 * cy + dy, 1) / 4;
                        r += at(2 * cx + dx, 2 * cy + dy, 2) / 4;
                    }
                // For grey the weights cancel, because 0.148223 + 0.290993 = 0.439216; any grey
                // therefore gives U = 128.
                const double eu = 128 - 0.148223 * r - 0.290993 * g + 0.439216 * b;
                const double ev = 128 + 0.439216 * r - 0.367788 * g - 0.071427 * b;
                const std::size_t i = static_cast<std::size_t>(cy * p.cw() + cx);
                worst = std::max({worst, std::abs(p.u[i] - int(std::lround(eu))), std::abs(p.v[i] - int(std::lround(ev)))});
            }
        // Both luma and chroma may be off by one step of rounding, and no more.
        EXPECT_LE(worst, 1);
    }
}

// Flat colours give what the general scaler gives, so switching between the
// two paths never shifts a colour.
TEST(BgraToYuv, AgreesWithTheGeneralScalerOnFlatColours)
{
    const int w = 64, h = 8;
    // The input and output are the same size, so the scaler only converts the pixel format.
    SwsContext* sws = sws_getContext(w, h, AV_PIX_FMT_BGRA, w, h, AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr,
                                     nullptr);
    ASSERT_TRUE(sws);
    for (const std::uint32_t colour : {0xFF000000u, 0xFFFFFFFFu, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF808080u,
                                       0xFFE84A5Fu, 0xFF2A9D8Fu}) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(4 * w * h));
        for (std::size_t i = 0; i < px.size(); i += 4) {
            // The low byte goes to the blue slot and bits 16 to 23 go to red, matching BGRA memory
            // order.
            px[i] = colour & 0xFF;
            px[i + 1] = (colour >> 8) & 0xFF;
            px[i + 2] = (colour >> 16) & 0xFF;
            px[i + 3] = 255;
        }
        const Planes mine = convert(px, w, h);
        Planes theirs(w, h);
        const std::uint8_t* src[1] = {px.data()};
        const int srcStride[1] = {4 * w};
        std::uint8_t* dst[3] = {theirs.y.data(), theirs.u.data(), theirs.v.data()};
        const int dstStride[3] = {w, theirs.cw(), theirs.cw()};
        sws_scale(sws, src, srcStride, 0, h, dst, dstStride);
        // On a flat image every sample should be equal, so one luma and one chroma index are
        // sampled. Both stay inside the 64x8 planes: 512 luma samples and 32x4 = 128 chroma
        // samples.
        EXPECT_NEAR(mine.y[100], theirs.y[100], 1) << std::hex << colour;
        EXPECT_NEAR(mine.u[20], theirs.u[20], 1) << std::hex << colour;
        EXPECT_NEAR(mine.v[20], theirs.v[20], 1) << std::hex << colour;
    }
    sws_freeContext(sws);
}

// Every vector path gives the scalar path's samples, on widths that end in
// each kind of step and on colours that reach the clamps.
TEST(BgraToYuv, VectorPathsMatchTheScalarPath)
{
    std::mt19937 gen(99);
    for (const auto& [w, h] : {std::pair{1280, 4}, {1920, 3}, {63, 5}, {97, 2}, {33, 1}, {1, 2}, {130, 7}}) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(4 * w * h));
        // Every byte is random, alpha included, so channels reach 0 and 255 and drive the results
        // into the clamps.
        for (auto& b : px)
            b = static_cast<std::uint8_t>(gen());
        const Planes reference = convert(px, w, h, RowKernels::Scalar);
        for (const RowKernels kernels : {RowKernels::Sse2, RowKernels::Avx2}) {
            // A kernel the CPU cannot run is skipped silently, so on such machines it is compared
            // with nothing.
            if (!vexa::platform::canRun(kernels))
                continue;
            const Planes p = convert(px, w, h, kernels);
            const std::string what = std::to_string(w) + "x" + std::to_string(h) +
                                     (kernels == RowKernels::Avx2 ? " AVX2" : " SSE2");
            // Exact equality: each vector kernel must round exactly like the scalar one.
            EXPECT_EQ(p.y, reference.y) << what;
            EXPECT_EQ(p.u, reference.u) << what;
            EXPECT_EQ(p.v, reference.v) << what;
        }
    }
}
