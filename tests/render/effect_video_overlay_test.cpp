#include <gtest/gtest.h>

#include "render/effect_video_overlay.h"
#include "scene_video_fixtures.h"
#include "support/temp_dir.h"

namespace vexa::render {
namespace {

using platform::Bitmap;

constexpr int kW = 64;
constexpr int kH = 36;

EffectVideoEntry entry(const QString& path, int offset, int mode)
{
    EffectVideoEntry e;
    e.file.path = path;
    e.startOffset = offset;
    e.blendMode = mode;
    return e;
}

Bitmap filled(std::uint32_t argb)
{
    Bitmap b(kW, kH);
    b.fill(argb);
    return b;
}

EffectFrameInputs frame(std::int64_t n)
{
    EffectFrameInputs in;
    in.frame = n;
    return in;
}

int grey(const Bitmap& b, int x = 10, int y = 10)
{
    return static_cast<int>(b.pixel(x, y) & 0xFF);
}

class EffectVideoOverlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (test::ffmpegProgram().isEmpty())
            GTEST_SKIP() << "ffmpeg is not installed";
    }
    test::TempDir dir;
};

// Three display phases (the last the list's last item) between transitions:
// a four-frame effect that starts two frames before each phase's end.
TEST_F(EffectVideoOverlayTest, AppearsAroundTransitionsOnly)
{
    const QString video = dir.file(QStringLiteral("steps.mkv"));
    ASSERT_TRUE(test::makeGreyStepsVideo(video, 4, kW, kH));
    const OverlayTimeline timeline{{{0, 40}}, {{5, 10, false}, {20, 10, false}, {35, 5, true}}};
    EffectVideoOverlay overlay({entry(video, 2, 1)}, {kW, kH}, timeline);

    std::vector<int> shown;
    for (std::int64_t n = 0; n < 40; ++n) {
        Bitmap canvas = filled(platform::kOpaqueBlack);
        overlay.apply(canvas, frame(n));
        shown.push_back(grey(canvas));
    }
    std::vector<int> expected(40, 0);
    for (int start : {12, 27, 37})
        for (int i = 0; i < 4 && start + i < 40; ++i)
            expected[static_cast<std::size_t>(start + i)] = 40 * (i + 1);
    EXPECT_EQ(shown, expected);

    // Any frame on its own gives the same pixels (the video is reopened).
    EffectVideoOverlay fresh({entry(video, 2, 1)}, {kW, kH}, timeline);
    for (std::int64_t n : {29, 13, 28, 12, 16}) {
        Bitmap canvas = filled(platform::kOpaqueBlack);
        fresh.apply(canvas, frame(n));
        EXPECT_EQ(grey(canvas), expected[static_cast<std::size_t>(n)]) << "frame " << n;
    }
}

// A matte of another aspect, black on the left and white on the right, in
// mode 11: after the display phase's last frame the left shows that frame
// frozen and the right the incoming picture.
TEST_F(EffectVideoOverlayTest, MatteRevealsTheIncomingPictureOverTheFrozenFrame)
{
    const QString matte = dir.file(QStringLiteral("matte.mkv"));
    ASSERT_TRUE(test::makeLosslessVideo(
        matte, QStringLiteral("color=white:s=32x32:r=25,drawbox=x=0:y=0:w=16:h=32:color=black:t=fill"), 8));
    // Display frames 0..9, then a transition from frame 10.
    const OverlayTimeline timeline{{{0, 20}}, {{0, 10, false}, {20, 10, false}}};
    const Bitmap incoming = filled(0xFF0000FFu);
    const std::uint32_t shownRed = 0xFFFF0000u, transitionGreen = 0xFF00FF00u;

    auto frameAt = [&](EffectVideoOverlay& overlay, std::int64_t n, bool withRedraw) {
        Bitmap canvas = filled(n < 10 ? shownRed : transitionGreen);
        EffectFrameInputs in = frame(n);
        in.incoming = &incoming;
        if (withRedraw)
            in.redrawBeforeEffect = [&](std::int64_t m, Bitmap& c) {
                c = filled(m < 10 ? shownRed : transitionGreen);
                return true;
            };
        overlay.apply(canvas, in);
        return canvas;
    };

    EffectVideoOverlay inOrder({entry(matte, 3, 11)}, {kW, kH}, timeline);
    ASSERT_EQ(inOrder.runs().size(), 1u);
    EXPECT_EQ(inOrder.runs()[0].startFrame, 6);
    Bitmap last;
    for (std::int64_t n = 0; n <= 12; ++n)
        last = frameAt(inOrder, n, false);
    EXPECT_EQ(last.pixel(4, 18), shownRed);           // frozen frame 9
    EXPECT_EQ(last.pixel(kW - 5, 18), 0xFF0000FFu);   // incoming

    EffectVideoOverlay alone({entry(matte, 3, 11)}, {kW, kH}, timeline);
    const Bitmap redrawn = frameAt(alone, 12, true);
    EXPECT_EQ(redrawn.pixel(4, 18), shownRed);
    EXPECT_EQ(redrawn.pixel(kW - 5, 18), 0xFF0000FFu);
}

TEST(EffectSourceWindow, CutsToTheOutputsAspectCentred)
{
    EXPECT_EQ(effectSourceWindow({32, 32}, {64, 36}), QRect(0, 7, 32, 18));
    EXPECT_EQ(effectSourceWindow({640, 480}, {1280, 720}), QRect(0, 60, 640, 360));
    EXPECT_EQ(effectSourceWindow({1280, 720}, {720, 1280}), QRect(437, 0, 405, 720));
    EXPECT_EQ(effectSourceWindow({1280, 720}, {1280, 720}), QRect(0, 0, 1280, 720));
    EXPECT_EQ(effectSourceWindow({4, 1}, {1, 100}), QRect(0, 0, 4, 1));   // nothing left: all of it
}

// Every shipped effect shows: halfway through its run it changes a grey
// frame somewhere (the incoming picture, white, is what modes 11 and 12
// reveal).
TEST_F(EffectVideoOverlayTest, ShippedEffectsShow)
{
    const QString data = QStringLiteral(VEXA_SOURCE_DATA_DIR "/");
    const auto effects = usableEffectVideos(readEffectVideos(effectVideosFile(data), data));
    ASSERT_FALSE(effects.empty());
    const Bitmap incoming = filled(0xFFFFFFFFu);
    for (const EffectVideoEntry& e : effects) {
        EffectVideoOverlay overlay({e}, {kW, kH}, {{{0, 400}}, {{0, 100, false}, {200, 100, false}}});
        ASSERT_EQ(overlay.runs().size(), 2u) << qPrintable(e.key);
        const EffectRun& run = overlay.runs()[0];
        const Bitmap grey = filled(0xFF808080u);
        Bitmap canvas = grey;
        EffectFrameInputs in = frame(run.startFrame + run.frames / 2);
        in.incoming = &incoming;
        overlay.apply(canvas, in);
        EXPECT_NE(canvas.image(), grey.image()) << qPrintable(e.key);
    }
}

TEST_F(EffectVideoOverlayTest, UndecodableVideoMixesNothing)
{
    const QString bad = dir.write(QStringLiteral("bad.mkv"), "not a video");
    EffectVideoOverlay overlay({entry(bad, 1, 1)}, {kW, kH}, {{{0, 20}}, {{0, 10, false}}});
    Bitmap canvas = filled(0xFF102030u);
    for (std::int64_t n = 0; n < 20; ++n)
        overlay.apply(canvas, frame(n));
    EXPECT_EQ(canvas.pixel(0, 0), 0xFF102030u);
}

} // namespace
} // namespace vexa::render
