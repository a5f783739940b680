#include <gtest/gtest.h>

#include "render/alpha_video_overlay.h"
#include "scene_video_fixtures.h"
#include "support/temp_dir.h"

namespace vexa::render {
namespace {

using platform::Bitmap;

class AlphaVideoOverlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (test::ffmpegProgram().isEmpty())
            GTEST_SKIP() << "ffmpeg is not installed";
    }
    AlphaVideoSettings settings(const QString& path, int mode, int blendMode, bool stretch)
    {
        AlphaVideoSettings s;
        s.file.path = path;
        s.mode = mode;
        s.blendMode = blendMode;
        s.stretch = stretch;
        return s;
    }
    test::TempDir dir;
};

// A three-frame video added over black: the frames come round again and
// again, one per overlay step; a clip in between pauses the loop.
TEST_F(AlphaVideoOverlayTest, LoopsOneFramePerOverlayStep)
{
    const QString video = dir.file(QStringLiteral("steps.mkv"));
    ASSERT_TRUE(test::makeGreyStepsVideo(video, 3, 16, 8));
    AlphaVideoOverlay overlay(settings(video, 1, 8, true), {{{0, 5}, {9, 14}}, {}});

    const std::int64_t frames[] = {0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 13};
    const int expected[] = {40, 80, 120, 40, 80, 0, 120, 40, 80, 120, 40};
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        Bitmap canvas(32, 16);
        canvas.fill(platform::kOpaqueBlack);
        overlay.apply(canvas, frames[i]);
        // Stretched: the far corner is covered too.
        EXPECT_EQ(static_cast<int>(canvas.pixel(31, 15) & 0xFF), expected[i]) << "frame " << frames[i];
    }
    // Back to an earlier frame: the file is read again from the start.
    Bitmap canvas(32, 16);
    canvas.fill(platform::kOpaqueBlack);
    overlay.apply(canvas, 1);
    EXPECT_EQ(static_cast<int>(canvas.pixel(0, 0) & 0xFF), 80);
}

TEST_F(AlphaVideoOverlayTest, BlendsAtItsOwnSizeWithoutStretch)
{
    const QString video = dir.file(QStringLiteral("steps.mkv"));
    ASSERT_TRUE(test::makeGreyStepsVideo(video, 3, 16, 8));
    AlphaVideoOverlay overlay(settings(video, 1, 1, false), {{{0, 10}}, {}});
    Bitmap canvas(32, 16);
    canvas.fill(platform::kOpaqueBlack);
    overlay.apply(canvas, 0);
    EXPECT_EQ(canvas.pixel(15, 7), 0xFF282828u);
    EXPECT_EQ(canvas.pixel(16, 8), platform::kOpaqueBlack);
}

// Mode 0 draws the frame with its own alpha: a half-transparent red over
// blue gives a mix of both.
TEST_F(AlphaVideoOverlayTest, ModeZeroUsesTheVideosOwnAlpha)
{
    const QString video = dir.file(QStringLiteral("alpha.mkv"));
    ASSERT_TRUE(test::makeLosslessVideo(video, QStringLiteral("color=red@0.5:s=16x8:r=25,format=rgba"), 2,
                                        QStringLiteral("rgba")));
    AlphaVideoOverlay overlay(settings(video, 0, 1, false), {{{0, 10}}, {}});
    Bitmap canvas(32, 16);
    canvas.fill(0xFF0000FFu);
    overlay.apply(canvas, 0);
    const std::uint32_t mixed = canvas.pixel(3, 3);
    EXPECT_NEAR(static_cast<int>((mixed >> 16) & 0xFF), 128, 2);
    EXPECT_NEAR(static_cast<int>(mixed & 0xFF), 127, 2);
    EXPECT_EQ(mixed >> 24, 0xFFu);
    EXPECT_EQ(canvas.pixel(20, 3), 0xFF0000FFu);
}

TEST_F(AlphaVideoOverlayTest, DisabledOrMissingAddsNothing)
{
    AlphaVideoSettings none;   // no file
    AlphaVideoOverlay overlay(none, {{{0, 10}}, {}});
    EXPECT_EQ(overlay.videoFrameAt(0), -1);
    Bitmap canvas(8, 8);
    canvas.fill(0xFF123456u);
    overlay.apply(canvas, 0);
    EXPECT_EQ(canvas.pixel(0, 0), 0xFF123456u);
}

} // namespace
} // namespace vexa::render
