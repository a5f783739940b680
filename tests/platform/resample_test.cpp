/*
 * Exercises resampleBicubic and resampleNearest, which share one signature, so several tests run
 * both through a Resampler pointer. Bitmaps hold premultiplied ARGB packed as 32-bit values.
 * Destinations are prefilled with kMarker so that any pixel written outside the target shows up.
 * The tests cover exact copies, flat colours, averaging on reductions and smooth sub-pixel motion.
 * They also cover colour staying under alpha at hard edges, coverage blending at fractional target
 * edges, no aliasing on huge reductions and nearest-pixel choice. The rest cover inputs that must
 * change nothing, extreme windows, and identical results across thread counts, concurrent callers
 * and drawing a bitmap into itself.
 */
#include "platform/resample.h"

#include <QRectF>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace vexa::platform {
namespace {

using Resampler = void (*)(const Bitmap&, const QRectF&, Bitmap&, const QRectF&);

constexpr std::uint32_t kMarker = 0x80402010u; // a valid premultiplied "untouched" colour

// Packs alpha, red, green and blue from the high byte down with no masking, so each argument must
// be 0 to 255; a larger value would spill into the next channel.
std::uint32_t argb(int a, int r, int g, int b)
{
    return std::uint32_t(a) << 24 | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
}

// Channel extractors in argb's byte order.
int alphaOf(std::uint32_t p) { return int(p >> 24); }
int redOf(std::uint32_t p) { return int(p >> 16 & 0xFF); }
int greenOf(std::uint32_t p) { return int(p >> 8 & 0xFF); }
int blueOf(std::uint32_t p) { return int(p & 0xFF); }

Bitmap makeBitmap(int w, int h, const std::function<std::uint32_t(int, int)>& colourAt)
{
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, colourAt(x, y));
    return b;
}

Bitmap filled(int w, int h, std::uint32_t colour)
{
    Bitmap b(w, h);
    b.fill(colour);
    return b;
}

// Premultiplied noise with varied alpha, so every channel and every tap matters.
Bitmap noise(int w, int h)
{
    return makeBitmap(w, h, [](int x, int y) {
        // Multiplicative hashes of x and y mix into one 32-bit value per pixel, so neighbouring
        // pixels differ in every channel.
        const std::uint32_t v = std::uint32_t(x) * 2654435761u ^ std::uint32_t(y) * 40503u * 97u;
        // OR-ing in 0x10 keeps alpha at 16 or more, and scaling each colour byte by a / 255 keeps
        // it at most alpha: a = 128 and a byte of 200 give 200 * 128 / 255 = 100.
        const int a = int(v >> 24 | 0x10);
        return argb(a, int(v & 0xFF) * a / 255, int(v >> 8 & 0xFF) * a / 255, int(v >> 16 & 0xFF) * a / 255);
    });
}

// Grey level of an opaque grey pixel (the test pictures keep R = G = B).
int grey(const Bitmap& b, int x, int y)
{
    // Reads green only, which equals red and blue for such pixels.
    return greenOf(b.pixel(x, y));
}

std::string where(int x, int y)
{
    return "at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Pixel rectangle of the destination pixels lying wholly inside `target`.
QRect wholePixels(const QRectF& target)
{
    // For the target (3.4, 2.6, 20.5, 11.3): left ceil(3.4) = 4, top 3, right floor(23.9) - 1 =
    // 22, bottom floor(13.9) - 1 = 12, so columns 4 to 22 and rows 3 to 12.
    const int left = int(std::ceil(target.left()));
    const int top = int(std::ceil(target.top()));
    return QRect(QPoint(left, top), QPoint(int(std::floor(target.right())) - 1, int(std::floor(target.bottom())) - 1));
}

// Pixel rectangle of the destination pixels touching `target` at all.
QRect touchedPixels(const QRectF& target)
{
    // For the same target this gives columns 3 to 23 and rows 2 to 13; the pixels between the two
    // rectangles are only partly covered.
    const int left = int(std::floor(target.left()));
    const int top = int(std::floor(target.top()));
    return QRect(QPoint(left, top), QPoint(int(std::ceil(target.right())) - 1, int(std::ceil(target.bottom())) - 1));
}

TEST(Resample, IdentityCopyIsExact)
{
    // At the same size and whole coordinates both filters must copy the bits exactly; the larger
    // destination keeps a marked margin around the copy.
    const Bitmap src = noise(37, 23);
    for (Resampler resample : {&resampleBicubic, &resampleNearest}) {
        Bitmap dst = filled(45, 30, kMarker);
        resample(src, QRectF(0, 0, 37, 23), dst, QRectF(5, 4, 37, 23));
        for (int y = 0; y < dst.height(); ++y)
            for (int x = 0; x < dst.width(); ++x) {
                // The target (5, 4, 37, 23) covers columns 5 to 41 and rows 4 to 26.
                const bool inside = x >= 5 && x < 42 && y >= 4 && y < 27;
                ASSERT_EQ(dst.pixel(x, y), inside ? src.pixel(x - 5, y - 4) : kMarker) << where(x, y);
            }
    }
}

TEST(Resample, FlatOpaqueColourStaysExactInsideAndLeavesTheRestAlone)
{
    const std::uint32_t colour = argb(255, 200, 90, 17);
    struct Case {
        const char* name;
        QSize srcSize;
        QRectF source;
        QRectF target;
        QSize dstSize;
    };
    // "source reaching outside" starts at -2.5, so edge pixels are repeated beyond the source; in
    // "target larger than dst", the whole-pixel rectangle runs past the bitmap, but only pixels
    // inside dst are visited.
    const std::vector<Case> cases = {
        {"upscale", {10, 8}, {0, 0, 10, 8}, {2, 3, 37, 29}, {50, 40}},
        {"downscale", {64, 48}, {0, 0, 64, 48}, {1, 1, 13, 9}, {20, 20}},
        {"fractional source", {40, 30}, {3.3, 2.7, 20.1, 15.2}, {5, 4, 40, 30}, {50, 40}},
        {"source reaching outside", {40, 30}, {-2.5, -1.25, 45, 33}, {0, 0, 30, 20}, {32, 24}},
        {"fractional target", {40, 30}, {0, 0, 40, 30}, {3.4, 2.6, 20.5, 11.3}, {30, 20}},
        {"target larger than dst", {40, 30}, {0, 0, 40, 30}, {-10, -5, 60, 40}, {30, 20}},
        {"one pixel source", {1, 1}, {0, 0, 1, 1}, {2, 2, 20, 20}, {25, 25}},
        {"source thinner than the filter", {3, 2}, {0.2, 0.1, 2.5, 1.7}, {0, 0, 31, 17}, {31, 17}},
        {"huge reduction", {2000, 1500}, {0, 0, 2000, 1500}, {0, 0, 20, 15}, {20, 15}},
        {"large frame (parallel bands)", {300, 200}, {0, 0, 300, 200}, {0, 0, 640, 480}, {640, 480}},
    };
    for (const Case& c : cases) {
        for (Resampler resample : {&resampleBicubic, &resampleNearest}) {
            SCOPED_TRACE(std::string(c.name) + (resample == &resampleNearest ? " (nearest)" : " (bicubic)"));
            const Bitmap src = filled(c.srcSize.width(), c.srcSize.height(), colour);
            Bitmap dst = filled(c.dstSize.width(), c.dstSize.height(), kMarker);
            resample(src, c.source, dst, c.target);
            // Wholly covered pixels must come out exactly the colour and untouched pixels must
            // keep the marker; the partly covered ring between them is blended and not checked.
            const QRect inside = wholePixels(c.target);
            const QRect touched = touchedPixels(c.target);
            for (int y = 0; y < dst.height(); ++y)
                for (int x = 0; x < dst.width(); ++x) {
                    if (inside.contains(x, y)) {
                        ASSERT_EQ(dst.pixel(x, y), colour) << where(x, y);
                    } else if (!touched.contains(x, y)) {
                        ASSERT_EQ(dst.pixel(x, y), kMarker) << where(x, y);
                    }
                }
        }
    }
}

TEST(Resample, HalvingACheckerboardGivesItsAverage)
{
    const Bitmap src = makeBitmap(64, 64, [](int x, int y) {
        return (x + y) % 2 ? argb(255, 255, 255, 255) : argb(255, 0, 0, 0);
    });
    Bitmap dst(32, 32);
    // Halving spreads each output's weights evenly over black and white, giving 127.5 within 2.
    resampleBicubic(src, QRectF(0, 0, 64, 64), dst, QRectF(0, 0, 32, 32));
    // The outermost pixels also weigh the repeated edge pixel.
    for (int y = 2; y < 30; ++y)
        for (int x = 2; x < 30; ++x) {
            ASSERT_EQ(alphaOf(dst.pixel(x, y)), 255);
            ASSERT_NEAR(grey(dst, x, y), 127.5, 2) << where(x, y);
        }
}

// Horizontal ramp, grey = 2 * x: sliding the window must slide the output
// evenly, whatever the scale.
TEST(Resample, SubPixelShiftsMoveTheOutputSmoothly)
{
    // Grey 2 * x reaches 254 at column 127, still inside the byte range.
    const Bitmap ramp = makeBitmap(128, 8, [](int x, int) { return argb(255, 2 * x, 2 * x, 2 * x); });
    for (double scale : {1.0, 0.7, 1.6, 3.1}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        // At scale 3.1 the window is 93 pixels wide and, at the last step, runs from 21 to 114,
        // still inside the 128-pixel ramp, so no edge repetition enters.
        const double width = 30 * scale;
        std::vector<Bitmap> frames;
        for (int step = 0; step <= 10; ++step) {
            Bitmap dst(30, 8);
            // Each step moves the source window a tenth of a source pixel while the target stays
            // fixed.
            resampleBicubic(ramp, QRectF(20 + 0.1 * step, 0, width, 8), dst, QRectF(0, 0, 30, 8));
            frames.push_back(dst);
        }
        for (int step = 1; step <= 10; ++step)
            for (int x = 0; x < 30; ++x) {
                const int change = grey(frames[step], x, 4) - grey(frames[step - 1], x, 4);
                // 0.1 px of a slope of 2 is 0.2 levels: rounding may step by 1, never back.
                ASSERT_GE(change, 0) << "step " << step << " column " << x;
                ASSERT_LE(change, 1) << "step " << step << " column " << x;
            }
    }
}

TEST(Resample, ShiftByOneSourcePixelEqualsThePictureShifted)
{
    const Bitmap wave = makeBitmap(80, 60, [](int x, int y) {
        // The channels stay within 18 to 238, 38 to 218 and 28 to 228, so nothing clips.
        const int r = int(128 + 60 * std::sin(x / 7.0) + 50 * std::cos(y / 9.0));
        const int g = int(128 + 90 * std::sin((x + y) / 11.0));
        const int b = int(128 + 100 * std::cos(x / 5.0 - y / 13.0));
        return argb(255, r, g, b);
    });
    const QRectF target(0, 0, 40, 30);
    for (double start : {10.0, 10.37}) {
        Bitmap before(40, 30), right(40, 30), down(40, 30);
        // At 1:1 scale, moving the source window one pixel right or down must match the earlier
        // output moved one pixel, within 1 per channel, for both a whole and a fractional start.
        resampleBicubic(wave, QRectF(start, start, 40, 30), before, target);
        resampleBicubic(wave, QRectF(start + 1, start, 40, 30), right, target);
        resampleBicubic(wave, QRectF(start, start + 1, 40, 30), down, target);
        // The last column and row are skipped because their shifted counterparts lie outside the
        // 40 by 30 output.
        for (int y = 0; y + 1 < 30; ++y)
            for (int x = 0; x + 1 < 40; ++x)
                for (int shift = 0; shift < 24; shift += 8) {
                    const int here = int(before.pixel(x + 1, y) >> shift & 0xFF);
                    ASSERT_NEAR(int(right.pixel(x, y) >> shift & 0xFF), here, 1) << where(x, y);
                    const int below = int(before.pixel(x, y + 1) >> shift & 0xFF);
                    ASSERT_NEAR(int(down.pixel(x, y) >> shift & 0xFF), below, 1) << where(x, y);
                }
    }
}

// Hard edges between different alphas make the cubic's lobes overshoot
// differently in colour and alpha; each colour must still stay under its
// alpha. Against transparency, premultiplied filtering also keeps the hue (no
// dark fringes).
TEST(Resample, HardAlphaEdgesKeepColourUnderAlpha)
{
    const std::uint32_t orange = argb(128, 128, 64, 0); // straight colour (255, 128, 0)
    const std::uint32_t paleWhite = argb(128, 128, 128, 128);
    struct Case {
        const char* name;
        std::uint32_t block;
        std::uint32_t around;
        bool keepsHue;
    };
    const std::vector<Case> cases = {
        {"orange on transparent", orange, 0u, true},
        {"half-transparent white on opaque black", paleWhite, argb(255, 0, 0, 0), false},
    };
    for (const Case& c : cases) {
        const Bitmap src = makeBitmap(40, 30, [&](int x, int y) {
            // A solid block plus diagonal lines on every ninth diagonal give hard edges in both
            // directions.
            return (x >= 10 && x < 27 && y >= 7 && y < 22) || (x + y) % 9 == 0 ? c.block : c.around;
        });
        for (double scale : {0.33, 0.8, 1.0, 2.7, 6.0}) {
            SCOPED_TRACE(std::string(c.name) + ", source pixels per output pixel " + std::to_string(scale));
            Bitmap dst(80, 60);
            // scale is source pixels per output pixel: 0.33 enlarges about threefold, 6.0 reduces
            // sixfold with a 480 by 360 window reaching far past the 40 by 30 source, and the 0.3,
            // 0.2 start keeps the taps off whole-pixel positions.
            resampleBicubic(src, QRectF(0.3, 0.2, 80 * scale, 60 * scale), dst, QRectF(0, 0, 80, 60));
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 80; ++x) {
                    const std::uint32_t p = dst.pixel(x, y);
                    const int a = alphaOf(p);
                    ASSERT_LE(redOf(p), a) << where(x, y);
                    ASSERT_LE(greenOf(p), a) << where(x, y);
                    ASSERT_LE(blueOf(p), a) << where(x, y);
                    // Premultiplied orange has red equal to alpha and green half of it; blending
                    // with transparent black keeps those ratios, so a darker fringe would break
                    // them.
                    if (c.keepsHue) {
                        ASSERT_EQ(redOf(p), a) << where(x, y);
                        ASSERT_NEAR(greenOf(p), a / 2.0, 1.5) << where(x, y);
                    }
                }
        }
    }
}

TEST(Resample, FractionalTargetEdgesBlendByCoverage)
{
    const Bitmap red = filled(16, 16, argb(255, 255, 0, 0));
    struct Case {
        const char* name;
        std::uint32_t background;
        QRectF target;
        QPoint pixel;
        std::uint32_t expected;
    };
    // A target at x 10.5 that is 20 wide ends at 30.5, so columns 10 and 30 are half covered and
    // get premultiplied red at alpha 128. With top 2.25 and height 8, row 2 is three quarters
    // covered and row 10 a quarter: the corner (10, 2) gets 0.5 * 0.75 * 255, about 96, and row 10
    // gets 0.25 * 255, about 64. Half red over opaque blue gives red 128, blue about 128 and alpha
    // 255.
    const std::vector<Case> cases = {
        {"left half column", 0u, {10.5, 0, 20, 12}, {10, 5}, argb(128, 128, 0, 0)},
        {"right half column", 0u, {10.5, 0, 20, 12}, {30, 5}, argb(128, 128, 0, 0)},
        {"interior", 0u, {10.5, 0, 20, 12}, {11, 5}, argb(255, 255, 0, 0)},
        {"left of the target", 0u, {10.5, 0, 20, 12}, {9, 5}, 0u},
        {"right of the target", 0u, {10.5, 0, 20, 12}, {31, 5}, 0u},
        {"corner, 0.5 x 0.75", 0u, {10.5, 2.25, 20, 8}, {10, 2}, argb(96, 96, 0, 0)},
        {"bottom quarter row", 0u, {10.5, 2.25, 20, 8}, {15, 10}, argb(64, 64, 0, 0)},
        {"over opaque blue stays opaque", argb(255, 0, 0, 255), {10.5, 0, 20, 12}, {10, 5}, argb(255, 128, 0, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap dst = filled(40, 14, c.background);
        resampleBicubic(red, QRectF(0, 0, 16, 16), dst, c.target);
        const std::uint32_t got = dst.pixel(c.pixel.x(), c.pixel.y());
        EXPECT_NEAR(alphaOf(got), alphaOf(c.expected), 1);
        EXPECT_NEAR(redOf(got), redOf(c.expected), 1);
        // Green is zero in every case, so it is compared exactly.
        EXPECT_EQ(greenOf(got), greenOf(c.expected));
        EXPECT_NEAR(blueOf(got), blueOf(c.expected), 1);
        EXPECT_LE(redOf(got), alphaOf(got));
    }
}

TEST(Resample, HugeReductionOfFineStripesDoesNotAlias)
{
    struct Case {
        const char* name;
        std::function<bool(int, int)> white;
        double mean;
    };
    // Alternating columns are half white, giving 127.5; rows with y % 3 != 0 are two thirds white,
    // giving 170; lines with (x + 2y) % 5 < 2 cover two fifths, giving 102.
    const std::vector<Case> cases = {
        {"one-pixel columns", [](int x, int) { return x % 2 == 1; }, 127.5},
        {"rows of period three", [](int, int y) { return y % 3 != 0; }, 170},
        {"diagonal lines", [](int x, int y) { return (x + 2 * y) % 5 < 2; }, 102},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bitmap src = makeBitmap(4000, 3000, [&](int x, int y) {
            return c.white(x, y) ? argb(255, 255, 255, 255) : argb(255, 0, 0, 0);
        });
        Bitmap dst(40, 30);
        // A hundredfold reduction; aliasing would show as outputs far from the mean, so interior
        // pixels must lie within 2 of it.
        resampleBicubic(src, QRectF(0, 0, 4000, 3000), dst, QRectF(0, 0, 40, 30));
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                ASSERT_EQ(alphaOf(dst.pixel(x, y)), 255);
                // The outermost pixels also weigh the repeated edge pixel a little more.
                const bool border = x == 0 || y == 0 || x == 39 || y == 29;
                ASSERT_NEAR(grey(dst, x, y), c.mean, border ? 16 : 2) << where(x, y);
            }
    }
}

TEST(Resample, NearestPicksThePixelUnderEachCentre)
{
    const Bitmap src = makeBitmap(4, 1, [](int x, int) { return argb(255, 10 * x, 0, 0); });
    Bitmap dst = filled(11, 1, kMarker);
    // Pixels 2..9 have their centres in [1.6, 9.6); two of them per source pixel.
    resampleNearest(src, QRectF(0, 0, 4, 1), dst, QRectF(1.6, 0, 8, 1));
    const std::vector<std::uint32_t> expected = {
        kMarker, kMarker, argb(255, 0, 0, 0), argb(255, 0, 0, 0), argb(255, 10, 0, 0), argb(255, 10, 0, 0),
        argb(255, 20, 0, 0), argb(255, 20, 0, 0), argb(255, 30, 0, 0), argb(255, 30, 0, 0), kMarker};
    for (int x = 0; x < 11; ++x)
        EXPECT_EQ(dst.pixel(x, 0), expected[std::size_t(x)]) << "column " << x;
}

TEST(Resample, DegenerateInputsDoNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Bitmap src = noise(20, 20);
    struct Case {
        const char* name;
        Bitmap src;
        QRectF source;
        QRectF target;
    };
    // Each case must leave the whole 12 by 12 destination unchanged under both filters; "target
    // left of dst" ends exactly at x 0 and so touches no pixel.
    const std::vector<Case> cases = {
        {"null source", Bitmap(), {0, 0, 20, 20}, {0, 0, 10, 10}},
        {"empty source rect", src, {0, 0, 0, 20}, {0, 0, 10, 10}},
        {"negative source rect", src, {0, 0, -5, 20}, {0, 0, 10, 10}},
        {"zero-size target", src, {0, 0, 20, 20}, {3, 3, 0, 0}},
        {"NaN source", src, {nan, 0, 20, 20}, {0, 0, 10, 10}},
        {"infinite target", src, {0, 0, 20, 20}, {0, 0, inf, 10}},
        {"target outside dst", src, {0, 0, 20, 20}, {100, 100, 10, 10}},
        {"target left of dst", src, {0, 0, 20, 20}, {-30, 0, 30, 10}},
    };
    for (const Case& c : cases)
        for (Resampler resample : {&resampleBicubic, &resampleNearest}) {
            SCOPED_TRACE(c.name);
            Bitmap dst = filled(12, 12, kMarker);
            resample(c.src, c.source, dst, c.target);
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 12; ++x)
                    ASSERT_EQ(dst.pixel(x, y), kMarker) << where(x, y);
        }
    // A null destination must stay null after both calls.
    Bitmap nullDst;
    resampleBicubic(src, QRectF(0, 0, 20, 20), nullDst, QRectF(0, 0, 10, 10));
    resampleNearest(src, QRectF(0, 0, 20, 20), nullDst, QRectF(0, 0, 10, 10));
    EXPECT_TRUE(nullDst.isNull());
}

TEST(Resample, AbsurdWindowsStayInsideTheBitmaps)
{
    const Bitmap src = noise(20, 20);
    const std::vector<std::pair<QRectF, QRectF>> cases = {
        {{1e12, -1e12, 5, 5}, {0, 0, 12, 12}},     // far outside: the corner pixel repeated
        {{0, 0, 1e15, 1e15}, {0, 0, 12, 12}},      // enormous window
        {{0, 0, 20, 20}, {0.25, 0.25, 1e-9, 1e-9}}, // sliver of a pixel
        {{0, 0, 20, 20}, {-1e300, -1e300, 1e300, 1e300}},
    };
    // Beyond staying inside the bitmaps, each pixel must keep red at most alpha, for both filters.
    for (const auto& [source, target] : cases)
        for (Resampler resample : {&resampleBicubic, &resampleNearest}) {
            Bitmap dst = filled(12, 12, kMarker);
            resample(src, source, dst, target);
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 12; ++x) {
                    const std::uint32_t p = dst.pixel(x, y);
                    ASSERT_LE(redOf(p), alphaOf(p)) << where(x, y);
                }
        }
    Bitmap dst(12, 12);
    // The window lies far right of and far above the source, so x clamps to the last column, 19,
    // and y to row 0; the top-right pixel is repeated, and this is checked at the centre.
    resampleBicubic(src, QRectF(1e12, -1e12, 5, 5), dst, QRectF(0, 0, 12, 12));
    EXPECT_EQ(dst.pixel(6, 6), src.pixel(19, 0));
}

TEST(Resample, ResultDoesNotDependOnThreadsOrOnSharingTheBitmap)
{
    const Bitmap src = noise(700, 500);
    const QRectF source(13.3, 7.9, 610.4, 401.7);
    const QRectF target(2.5, 1.5, 900, 600);
    // One thread gives the reference; after setResampleThreads(0) at least one thread must remain,
    // and every later result must match the reference bit for bit.
    setResampleThreads(1);
    EXPECT_EQ(resampleThreads(), 1);
    Bitmap reference = filled(905, 605, kMarker);
    resampleBicubic(src, source, reference, target);
    setResampleThreads(0);
    EXPECT_GE(resampleThreads(), 1);

    // Several callers at once, each also splitting its frame across the pool.
    std::vector<Bitmap> results(4, filled(905, 605, kMarker));
    std::vector<std::thread> callers;
    // Each thread writes only its own element, and results is not resized while they run, so the
    // captured references stay valid.
    for (Bitmap& result : results)
        callers.emplace_back([&] { resampleBicubic(src, source, result, target); });
    for (std::thread& t : callers)
        t.join();
    for (const Bitmap& result : results)
        EXPECT_TRUE(result.image() == reference.image());

    // Drawing a bitmap into itself reads the picture as it was before.
    Bitmap same = src;
    Bitmap expected = src;
    // expected receives this draw with src as a separate source; same is both source and
    // destination of the identical call and must end equal to it.
    resampleBicubic(src, QRectF(100, 100, 300, 200), expected, QRectF(0, 0, 700, 500));
    resampleBicubic(same, QRectF(100, 100, 300, 200), same, QRectF(0, 0, 700, 500));
    EXPECT_TRUE(same.image() == expected.image());
}

} // namespace
} // namespace vexa::platform
