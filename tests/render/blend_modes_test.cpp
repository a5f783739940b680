/*
 * Pins the per-channel blend formulas and how blendInto applies them to whole bitmaps. One
 * hand-worked table of mode, base, overlay and expected value drives both blendChannel and
 * blendInto over filled bitmaps, so the two must agree. Other tests cover an overlay lying partly
 * or wholly off the base, a base whose alpha is below opaque, and modes 11 and 12, which reveal a
 * third image. A last test blends a 1280x720 area whose sampled pixels must match the per-channel
 * result.
 */
#include <gtest/gtest.h>

#include "render/blend_modes.h"

namespace vexa::render {
namespace {

using platform::Bitmap;

// One table row: the mode, a base channel b, an overlay channel o and the value blendChannel must
// return.
struct ChannelCase {
    int mode;
    int b, o;
    int expected;
};

// Worked by hand from the formulas, edges included.
const ChannelCase kChannelCases[] = {
    {1, 10, 200, 200},  {1, 200, 10, 200},
    {2, 10, 200, 10},   {2, 200, 10, 10},
    {3, 200, 100, 78},  {3, 255, 255, 254}, {3, 0, 255, 0},
    {4, 0, 200, 0},     {4, 0, 0, 0},       {4, 100, 200, 115}, {4, 50, 10, 0}, {4, 255, 7, 7},
    {5, 100, 100, 0},   {5, 200, 100, 45},  {5, 100, 155, 0},   {5, 255, 255, 255},
    {6, 100, 100, 161}, {6, 255, 255, 255}, {6, 0, 77, 77},
    {7, 255, 0, 255},   {7, 255, 255, 255}, {7, 100, 50, 82},   {7, 200, 200, 255}, {7, 0, 9, 9},
    {8, 200, 100, 255}, {8, 10, 20, 30},
    {9, 200, 100, 189}, {9, 100, 200, 156}, {9, 128, 255, 255}, {9, 129, 0, 4},
    {10, 200, 64, 100}, {10, 50, 100, 64},  {10, 129, 255, 255}, {10, 0, 0, 0},
    {11, 3, 250, 250},  {12, 3, 250, 3},
    {0, 40, 200, 40},   {13, 40, 200, 40},  {255, 40, 200, 40},
};

// Read off the table: mode 1 keeps the larger channel and mode 2 the smaller. Mode 8 adds, so 10 +
// 20 gives 30 and 200 + 100 is capped at 255. With no third image, modes 11 and 12 act like 1 and
// 2, and modes 0, 13 and 255 leave the base as it is. Mode 3 turns 200, 100 into 78 and 255, 255
// into 254, so its product is not divided by exactly 255.
TEST(BlendModes, ChannelTableMatchesTheFormulas)
{
    for (const ChannelCase& c : kChannelCases)
        EXPECT_EQ(blendChannel(c.mode, static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(c.o)), c.expected)
            << "mode " << c.mode << " b " << c.b << " o " << c.o;
}

Bitmap filled(int w, int h, std::uint32_t argb)
{
    Bitmap b(w, h);
    b.fill(argb);
    return b;
}

TEST(BlendModes, BlendsEachChannelAndKeepsAlpha)
{
    for (const ChannelCase& c : kChannelCases) {
        const auto v = static_cast<std::uint32_t>(c.b), o = static_cast<std::uint32_t>(c.o);
        // The base is grey v in every channel. The overlay puts o in red and blue and 255 - o in
        // green, so green checks a second value under the same mode.
        Bitmap base = filled(3, 2, 0xFF000000u | v << 16 | v << 8 | v);
        // The overlay alpha is 0x80, yet the expected pixel holds the full blend with alpha FF:
        // blendInto does not weight by the overlay alpha, and it keeps the base alpha.
        const Bitmap overlay = filled(3, 2, 0x80000000u | o << 16 | (255 - o) << 8 | o);
        blendInto(base, overlay, {0, 0}, c.mode);
        const auto e = static_cast<std::uint32_t>(c.expected);
        const auto g = static_cast<std::uint32_t>(blendChannel(c.mode, static_cast<std::uint8_t>(c.b),
                                                                static_cast<std::uint8_t>(255 - c.o)));
        EXPECT_EQ(base.pixel(2, 1), 0xFF000000u | e << 16 | g << 8 | e) << "mode " << c.mode;
    }
}

TEST(BlendModes, OverlayIsClippedToTheBase)
{
    Bitmap base = filled(4, 4, 0xFF101010u);
    const Bitmap overlay = filled(3, 3, 0xFFF0F0F0u);
    // The 3x3 overlay at (2, -1) spans x 2..4 and y -1..1. Inside the 4x4 base, only x 2..3 and y
    // 0..1 are written, and mode 1 sets those pixels to the larger F0.
    blendInto(base, overlay, {2, -1}, 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(base.pixel(x, y), x >= 2 && y <= 1 ? 0xFFF0F0F0u : 0xFF101010u) << x << "," << y;
    blendInto(base, overlay, {4, 0}, 1);   // wholly outside: nothing, no fault
    // At (-3, -3) the overlay ends at (-1, -1), so it again lies wholly outside the base.
    blendInto(base, overlay, {-3, -3}, 1);
    EXPECT_EQ(base.pixel(0, 3), 0xFF101010u);
}

TEST(BlendModes, ChannelsStayWithinATransparentBasesAlpha)
{
    Bitmap base = filled(2, 2, 0x40202020u);
    // Mode 8 would add 0xFF to each 0x20, but every channel is capped at the base alpha 0x40, and
    // the alpha itself stays 0x40.
    blendInto(base, filled(2, 2, 0xFFFFFFFFu), {0, 0}, 8);
    EXPECT_EQ(base.pixel(1, 1), 0x40404040u);
}

// Modes 11 and 12: where the blend turns white (11) or black (12), the third
// image shows, read where the pixel lies on the base shifted by its origin.
TEST(BlendModes, ThirdImageShowsThroughWhiteOrBlackAtTheBlendedPlace)
{
    Bitmap third(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            third.setPixel(x, y, 0xFF000000u | static_cast<std::uint32_t>(x * 16 + y) << 8);

    // Mode 11: a white overlay pixel at base (3, 2) reveals the third image
    // at (3 - 1, 2 - 1) since the third image starts at (1, 1).
    Bitmap base = filled(6, 6, 0xFF202020u);
    Bitmap matte = filled(2, 2, 0xFF303030u);
    matte.setPixel(1, 0, 0xFFFFFFFFu);
    blendInto(base, matte, {2, 2}, 11, {&third, {1, 1}});
    EXPECT_EQ(base.pixel(3, 2), 0xFF000000u | (2u * 16 + 1) << 8);
    EXPECT_EQ(base.pixel(2, 2), 0xFF303030u);   // plain max elsewhere

    // Mode 12: black reveals; outside the third image the min stays.
    Bitmap dark = filled(6, 6, 0xFF000000u);
    const Bitmap grey = filled(6, 6, 0xFF808080u);
    // Grey over black under mode 12 gives black everywhere, so every base pixel inside the third
    // image placed at (1, 1) takes that image's pixel.
    blendInto(dark, grey, {0, 0}, 12, {&third, {1, 1}});
    EXPECT_EQ(dark.pixel(1, 1), 0xFF000000u);                              // third (0, 0)
    EXPECT_EQ(dark.pixel(4, 3), 0xFF000000u | (3u * 16 + 2) << 8);         // third (3, 2)
    EXPECT_EQ(dark.pixel(0, 0), 0xFF000000u);                              // not covered
    // Base (5, 5) would read third (4, 4), which lies past the 4x4 image, so the black minimum
    // stays.
    EXPECT_EQ(dark.pixel(5, 5), 0xFF000000u);

    // No third image: the plain max.
    Bitmap plain = filled(2, 2, 0xFFFFFFFFu);
    blendInto(plain, filled(2, 2, 0xFF000000u), {0, 0}, 11);
    EXPECT_EQ(plain.pixel(0, 0), 0xFFFFFFFFu);
}

TEST(BlendModes, LargeAreasInBandsGiveTheSameResult)
{
    // Each bitmap gets its own pattern built from x and y, so a pixel taken from the wrong row or
    // column gives a different value.
    Bitmap base(1280, 720), overlay(1280, 720), third(1280, 720);
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            base.setPixel(x, y, 0xFF000000u | static_cast<std::uint32_t>((x * 7 + y) & 0xFFFFFF));
            overlay.setPixel(x, y, 0xFF000000u | static_cast<std::uint32_t>((x * 13 + y * 5) & 0xFFFFFF));
            third.setPixel(x, y, 0xFF000000u | static_cast<std::uint32_t>(x ^ y));
        }
    for (int mode = 1; mode <= 12; ++mode) {
        Bitmap whole = base;
        blendInto(whole, overlay, {0, 0}, mode, {&third, {0, 0}});
        // Samples the first, middle and last rows and columns.
        for (int y : {0, 359, 719})
            for (int x : {0, 640, 1279}) {
                const std::uint32_t b = base.pixel(x, y), o = overlay.pixel(x, y);
                std::uint32_t e = 0xFF000000u;
                for (int s : {16, 8, 0})
                    e |= static_cast<std::uint32_t>(blendChannel(mode, (b >> s) & 0xFF, (o >> s) & 0xFF)) << s;
                // The third image sits at origin (0, 0), so a revealed pixel is read at the same
                // (x, y). The white and black checks look only at the 24 colour bits.
                if ((mode == 11 && (e & 0xFFFFFF) == 0xFFFFFF) || (mode == 12 && (e & 0xFFFFFF) == 0))
                    e = third.pixel(x, y);
                EXPECT_EQ(whole.pixel(x, y), e) << "mode " << mode << " at " << x << "," << y;
            }
    }
}

} // namespace
} // namespace vexa::render
