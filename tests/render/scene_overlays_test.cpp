#include <gtest/gtest.h>

#include <QDir>

#include "render/scene_overlay_plan.h"
#include "render/scene_overlays.h"
#include "render/schedule.h"
#include "scene_video_fixtures.h"
#include "support/temp_dir.h"

namespace vexa::render {
namespace {

using platform::Bitmap;

// A picture, a clip and the last picture, with the data folder's alpha video
// (a dim grey added everywhere) and one effect (grey steps, lightened in,
// two frames before each display phase ends). The clip pauses the effect.
TEST(SceneOverlays, AlphaOnEveryPictureFrameThenEffectsAroundTransitions)
{
    if (test::ffmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    test::TempDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("fx"));
    ASSERT_TRUE(test::makeGreyStepsVideo(dir.file(QStringLiteral("fx/steps.mkv")), 4, 64, 36));
    ASSERT_TRUE(test::makeLosslessVideo(dir.file(QStringLiteral("fx/dim.mkv")),
                                        QStringLiteral("color=c=0x0a0a0a:s=16x16:r=25,format=rgb24"), 1));
    dir.write(QStringLiteral("Effects.ini"), "[file]\nab0201=fx/steps.mkv\n");
    dir.write(QStringLiteral("Alpha.ini"), "[file]\nF=fx/dim.mkv\nM=1\nID=8\nS=1\n");

    Schedule plan;
    plan.setup.outputFrame = {64, 36};
    auto item = [](std::int64_t first, bool clip) {
        ScheduledItem i;
        i.firstFrame = first;
        i.isClip = clip;
        i.transitionFrames = clip ? 0 : 5;
        i.displayFrames = 10;
        return i;
    };
    plan.items = {item(0, false), item(15, true), item(25, false)};
    plan.bodyEnd = plan.totalFrames = 35;

    SceneOverlays overlays(sceneOverlayPlanOf(plan, dir.path() + QLatin1Char('/')), plan.setup.outputFrame);
    std::vector<int> shown;
    for (std::int64_t n = 0; n < 35; ++n) {
        Bitmap canvas(64, 36);
        canvas.fill(platform::kOpaqueBlack);
        EffectFrameInputs in;
        in.frame = n;
        overlays.applyAlpha(canvas, n);
        overlays.applyEffects(canvas, in);
        shown.push_back(static_cast<int>(canvas.pixel(40, 20) & 0xFF));
    }
    std::vector<int> expected(35, 10);
    for (int n = 15; n < 25; ++n)
        expected[static_cast<std::size_t>(n)] = 0;   // clip frames: no overlay
    const std::pair<int, int> effect[] = {{12, 40}, {13, 80}, {14, 120}, {25, 160}, {32, 40}, {33, 80}, {34, 120}};
    for (const auto& [n, v] : effect)
        expected[static_cast<std::size_t>(n)] = v;
    EXPECT_EQ(shown, expected);
}

} // namespace
} // namespace vexa::render
