/*
 * Checks the Gaussian kernel builder and the in-place blur of a Bitmap. gaussianKernel must return
 * 2*radius+1 integer weights that are symmetric, peak at the centre and add up to exactly 65536
 * (1.0 in 16.16 fixed point). GaussianBlur must leave flat pictures unchanged, spread one bright
 * pixel exactly as two truncating kernel passes predict, repeat edge pixels beyond the border, and
 * cope with null and 1x1 bitmaps.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "render/gaussian_blur.h"

using namespace vexa::render;
using vexa::platform::Bitmap;

namespace {

// Pulls one 8-bit channel out of a packed pixel; the tests read alpha at shift 24.
int channel(std::uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xFF);
}

} // namespace

TEST(GaussianBlur, KernelRadiusRulesAndExactSum)
{
    struct Case {
        int radius;
        double sigma;
        int expectedRadius;
    };
    // A positive radius is kept; otherwise the radius comes from the magnitude of sigma and is at
    // least 1: sigma 3 or -2.6 gives 5, sigma 1 gives 3, and sigma 0.5 or 0 gives 1.
    const Case cases[] = {
        {6, 3.0, 6}, {0, 0.5, 1}, {0, 3.0, 5}, {-2, -2.6, 5}, {0, 0.0, 1}, {-1, 1.0, 3},
    };
    for (const Case& c : cases) {
        const BlurKernel k = gaussianKernel(c.radius, c.sigma);
        EXPECT_EQ(k.radius, c.expectedRadius) << c.radius << " " << c.sigma;
        ASSERT_EQ(k.weights.size(), static_cast<size_t>(2 * k.radius + 1));
        // The sum must be exactly 65536, not merely close, because a flat picture only survives
        // the blur unchanged when the integer weights add up to one.
        EXPECT_EQ(std::accumulate(k.weights.begin(), k.weights.end(), 0), 65536) << "weights sum to one";
        for (int i = 1; i <= k.radius; ++i) {
            EXPECT_EQ(k.weights[static_cast<size_t>(k.radius - i)], k.weights[static_cast<size_t>(k.radius + i)]);
            EXPECT_LE(k.weights[static_cast<size_t>(k.radius + i)], k.weights[static_cast<size_t>(k.radius)]);
        }
    }
    // sigma 3, radius 6: exp(-(1/3)^2/2) / sum, in 16.16.
    const BlurKernel k = gaussianKernel(6, 3.0);
    double sum = 1;
    for (int i = 1; i <= 6; ++i)
        sum += 2 * std::exp(-(i / 3.0) * (i / 3.0) / 2);
    // Index 7 is one step right of the centre index 6, so its weight is exp(-1/18) divided by the
    // normalising sum, rounded to the nearest integer.
    EXPECT_EQ(k.weights[7], static_cast<int>(std::nearbyint(std::exp(-1.0 / 18) / sum * 65536)));
}

// Because the weights add up to 65536, a constant channel value v gives v*65536>>16 = v. Every
// channel must therefore come back unchanged, alpha and the all-zero pixel included, on both the
// small size and the banded size.
TEST(GaussianBlur, FlatPictureStaysFlat)
{
    // Premultiplied values, translucent ones included; small and banded sizes.
    const std::uint32_t colours[] = {0xFFC0C0C0u, 0xFF123456u, 0x80402010u, 0xFFFFFFFFu, 0u};
    const QSize sizes[] = {{7, 5}, {300, 260}};
    for (const QSize size : sizes)
        for (const std::uint32_t colour : colours) {
            Bitmap bmp(size);
            bmp.fill(colour);
            GaussianBlur(bmp, 6, 3.0);
            for (int y = 0; y < bmp.height(); ++y)
                for (int x = 0; x < bmp.width(); ++x)
                    ASSERT_EQ(bmp.pixel(x, y), colour) << x << "," << y << " of " << size.width();
        }
}

TEST(GaussianBlur, BrightPixelSpreadsByTheKernel)
{
    // Small pictures take one pass, large ones row bands: both give the same.
    for (const int side : {41, 301}) {
        Bitmap bmp(side, side);
        bmp.fill(0xFF000000u);
        const int c = side / 2;
        bmp.setPixel(c, c, 0xFFFFFFFFu);
        GaussianBlur(bmp, 6, 3.0);
        const BlurKernel k = gaussianKernel(6, 3.0);
        for (int dy = -8; dy <= 8; ++dy)
            for (int dx = -8; dx <= 8; ++dx) {
                const auto weight = [&](int d) {
                    return std::abs(d) > k.radius ? 0u : static_cast<std::uint32_t>(k.weights[static_cast<size_t>(d + k.radius)]);
                };
                // This is the expected value of two passes that each truncate with >>16. The
                // column pass scales 255 by the vertical weight, and the row pass scales that
                // result by the horizontal weight. Outside the radius the weight is 0.
                const std::uint32_t column = (255u * weight(dy)) >> 16;
                const int expected = static_cast<int>((column * weight(dx)) >> 16);
                const std::uint32_t p = bmp.pixel(c + dx, c + dy);
                EXPECT_EQ(channel(p, 16), expected) << dx << "," << dy << " side " << side;
                EXPECT_EQ(channel(p, 0), expected);
                EXPECT_EQ(channel(p, 24), 255) << "alpha stays opaque";
                EXPECT_EQ(p, bmp.pixel(c - dx, c - dy)) << "symmetric";
                EXPECT_EQ(p, bmp.pixel(c + dy, c + dx)) << "same along rows and columns";
            }
    }
}

TEST(GaussianBlur, EdgesRepeatTheirPixels)
{
    // Left half white, right half black: the far left column only ever sees
    // white (itself repeated beyond the edge), the far right only black.
    Bitmap bmp(40, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 40; ++x)
            bmp.setPixel(x, y, x < 20 ? 0xFFFFFFFFu : 0xFF000000u);
    GaussianBlur(bmp, 6, 3.0);
    for (int y = 0; y < 9; ++y) {
        // Column 0 only sees white columns and repeats of itself, so it stays pure white; column
        // 39 likewise stays black.
        EXPECT_EQ(bmp.pixel(0, y), 0xFFFFFFFFu);
        EXPECT_EQ(bmp.pixel(39, y), 0xFF000000u);
        EXPECT_LT(channel(bmp.pixel(19, y), 0), 255);
        EXPECT_GT(channel(bmp.pixel(20, y), 0), 0);
    }
}

TEST(GaussianBlur, TinyAndEmptyPictures)
{
    // A null bitmap is left alone, and a 1x1 picture only ever samples its one pixel.
    Bitmap none;
    GaussianBlur(none, 6, 3.0);
    EXPECT_TRUE(none.isNull());
    Bitmap one(1, 1);
    one.fill(0xFF336699u);
    GaussianBlur(one, 6, 3.0);
    EXPECT_EQ(one.pixel(0, 0), 0xFF336699u);
}
