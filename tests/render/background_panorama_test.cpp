#include <gtest/gtest.h>

#include "render/background_panorama.h"

namespace vexa::render {
namespace {

using platform::Bitmap;
using Kind = BackgroundPanorama::Step::Kind;

constexpr int kW = 32;
constexpr int kH = 8;
constexpr int kChange = 5;

// A picture of the output height whose pixels tell their x (red, green) and
// the picture (blue).
Bitmap strip(int width, int id)
{
    Bitmap b(width, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < width; ++x)
            b.setPixel(x, y, 0xFF000000u | static_cast<std::uint32_t>(x & 0xFF) << 16
                                 | static_cast<std::uint32_t>(x >> 8) << 8 | static_cast<std::uint32_t>(id));
    return b;
}

int xOf(std::uint32_t p) { return static_cast<int>((p >> 16) & 0xFF) + static_cast<int>(((p >> 8) & 0xFF) << 8); }

TEST(BackgroundPanorama, ScrollsOnePixelAFrameAndCrossFadesBeforeTheRightEdge)
{
    // Room to scroll: 80 - 32 = 48 pixels; the change starts 5 before.
    BackgroundPanorama panorama({strip(80, 10), strip(60, 210)}, Bitmap(kW, kH), {kW, kH}, kChange,
                                QRect(0, 0, kW, kH));
    Bitmap canvas(kW, kH);
    for (int n = 0; n <= 43; ++n) {
        panorama.draw(canvas, n);
        ASSERT_EQ(xOf(canvas.pixel(0, 0)), n) << "frame " << n;
        ASSERT_EQ(canvas.pixel(0, 0) & 0xFF, 10u);
    }
    EXPECT_EQ(panorama.stepAt(44).kind, Kind::ChangeStart);
    for (int c = 1; c < kChange; ++c) {
        const BackgroundPanorama::Step s = panorama.stepAt(44 + c);
        EXPECT_EQ(s.kind, Kind::Fade);
        EXPECT_EQ(s.offset, 43 + c);
        EXPECT_EQ(s.fade, c);
        EXPECT_EQ(s.next, 1);
        // Never beyond the picture's right edge.
        EXPECT_LE(s.offset + kW, 80);
    }
    // Halfway through the fade both pictures show.
    panorama.draw(canvas, 46);
    const std::uint32_t mid = canvas.pixel(0, 0);
    EXPECT_GT(mid & 0xFF, 10u);
    EXPECT_LT(mid & 0xFF, 210u);
    // Then the next picture scrolls on from near its left edge.
    panorama.draw(canvas, 49);
    EXPECT_EQ(canvas.pixel(0, 0) & 0xFF, 210u);
    EXPECT_EQ(xOf(canvas.pixel(0, 0)), kChange + 1);
    panorama.draw(canvas, 50);
    EXPECT_EQ(xOf(canvas.pixel(0, 0)), kChange + 1);
    panorama.draw(canvas, 51);
    EXPECT_EQ(xOf(canvas.pixel(0, 0)), kChange + 2);

    // Any frame on its own gives the same picture.
    BackgroundPanorama fresh({strip(80, 10), strip(60, 210)}, Bitmap(kW, kH), {kW, kH}, kChange, QRect(0, 0, kW, kH));
    Bitmap again(kW, kH);
    fresh.draw(again, 51);
    EXPECT_EQ(again.image(), canvas.image());
}

TEST(BackgroundPanorama, PicturesAreScaledToTheOutputHeight)
{
    BackgroundPanorama panorama({strip(40, 1), Bitmap(10, 16)}, Bitmap(kW, kH), {kW, kH}, kChange,
                                QRect(0, 0, kW, kH));
    EXPECT_EQ(panorama.scaled(0).size(), QSize(40, kH));
    EXPECT_EQ(panorama.scaled(1).size(), QSize(5, kH));
}

// A picture narrower than the output: the window stays inside it, the rest
// is black, and the change runs on.
TEST(BackgroundPanorama, NarrowPicturesAreCopiedOnlyWhereTheyAre)
{
    BackgroundPanorama panorama({strip(20, 1)}, Bitmap(kW, kH), {kW, kH}, kChange, QRect(0, 0, kW, kH));
    Bitmap canvas(kW, kH);
    for (int n = 0; n < 40; ++n) {
        panorama.draw(canvas, n);
        EXPECT_EQ(canvas.pixel(kW - 1, 0), platform::kOpaqueBlack) << n;
        EXPECT_EQ(xOf(canvas.pixel(0, 0)), 0) << n;
    }
}

TEST(BackgroundPanorama, EmptyListShowsTheBackgroundPicture)
{
    Bitmap background(kW, kH);
    background.fill(0xFF336699u);
    BackgroundPanorama panorama({}, background, {kW, kH}, kChange, QRect(0, 0, kW, kH));
    Bitmap canvas(kW, kH);
    panorama.draw(canvas, 7);
    EXPECT_EQ(canvas.pixel(5, 5), 0xFF336699u);
}

} // namespace
} // namespace vexa::render
