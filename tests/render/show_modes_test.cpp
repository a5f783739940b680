/*
 * Paints short runs of solid green pictures through FramePainter under show modes 1 and 2 and
 * checks sampled pixels. Each test fills a RenderSetup, turns items into a plan with test::planOf,
 * then asks the painter for single frames by index. Show mode 2 also needs a collage backdrop,
 * built from the items before planning. The last test reads photo angles from the plan alone,
 * without painting.
 */
#include <gmock/gmock.h>

#include <QDir>

#include "platform/app_paths.h"
#include "render/collage_background.h"
#include "render/frame_painter.h"
#include "render/schedule.h"
#include "scene_video_fixtures.h"
#include "support/clip_fixtures.h"
#include "support/recording_notifier.h"
#include "support/render_playback.h"
#include "support/temp_dir.h"

using namespace vexa;
using namespace vexa::render;
using platform::Bitmap;

namespace {

constexpr std::uint32_t kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;
const QSize kFrame(160, 90);

// Two green pictures of 2 s, entering with 1 s transitions.
std::vector<model::TMyRec> greenPictures(const test::TempDir& dir, QSize size = kFrame)
{
    std::vector<model::TMyRec> items;
    for (int k = 0; k < 2; ++k) {
        model::TMyRec item = test::solidPictureItem(dir, size, kGreen, k);
        item.PictureDelay = 2'000'000;
        item.TransitionDelay = 1'000'000;
        item.TransitionID = 5;
        items.push_back(item);
    }
    return items;
}

// The grey backdrop of show mode 2, made of `items`.
std::shared_ptr<const Collage> collageOf(const std::vector<model::TMyRec>& items)
{
    CollageRequest request;
    request.outputFrame = kFrame;
    for (const model::TMyRec& item : items)
        request.pictures.push_back(CollageSource::of(item));
    CollageCursor cursor;
    const std::atomic<bool> cancel{false};
    // A fresh cursor and a cancel flag that is never set let the build run to its end; an empty
    // result becomes nullptr, which the tests catch with ASSERT_TRUE.
    auto collage = BuildCollageBackground(request, cursor, cancel);
    return collage ? std::make_shared<const Collage>(std::move(*collage)) : nullptr;
}

// Both tests are loose. 0xFF20C830 counts as greenish (green 200, red 32, blue 48). Greyish only
// asks that neighbouring channels differ by under 30, so red 0x80, green 0x90, blue 0x88 passes.
bool greenish(std::uint32_t p) { return qGreen(p) > 150 && qRed(p) < 100 && qBlue(p) < 100; }
bool greyish(std::uint32_t p) { return std::abs(qRed(p) - qGreen(p)) < 30 && std::abs(qGreen(p) - qBlue(p)) < 30; }

} // namespace

TEST(ShowModes, ShowModeTwoLaysEachPictureAsAPhotoOnTheGreyCollage)
{
    test::TempDir dir;
    std::vector<model::TMyRec> items = greenPictures(dir);
    RenderSetup s;
    s.outputFrame = s.pictureArea = kFrame;
    s.showMode = 2;
    s.pictureFill = platform::kOpaqueBlack;
    s.seed = 3;
    s.collage = collageOf(items);
    ASSERT_TRUE(s.collage);

    const auto plan = test::planOf(items, s);
    // Pictures without motion get one, and enter by the cross-fade; their
    // photos never share an angle.
    for (const ScheduledItem& item : plan->items)
        EXPECT_NE(item.motionKind, 0);
    EXPECT_EQ(plan->items[1].transitionNumber, 119);
    EXPECT_NE(plan->items[0].photoPose.angle, plan->items[1].photoPose.angle);

    test::RecordingNotifier notifier;
    FramePainter painter(plan, notifier);
    // Early in the second item's display phase its photo lies in place, about
    // upright in the middle of the frame, the grey backdrop around it; the
    // scene keeps turning from frame to frame.
    const std::int64_t n = plan->items[1].firstFrame + plan->items[1].transitionFrames + 2;
    Bitmap frame, next;
    // Both n and n + 1 lie past the transition, so any difference between them comes from the
    // scene's own turning, not from the cross-fade.
    ASSERT_TRUE(painter.frameAt(n, frame));
    ASSERT_TRUE(painter.frameAt(n + 1, next));
    EXPECT_TRUE(greenish(frame.pixel(80, 45))) << std::hex << frame.pixel(80, 45);
    EXPECT_TRUE(greyish(frame.pixel(2, 2))) << std::hex << frame.pixel(2, 2);
    EXPECT_NE(frame.image(), next.image());
    // The plan must also not mark frame n + 1 as a repeat of frame n.
    EXPECT_FALSE(plan->repeatsPrevious(n + 1));
}

TEST(ShowModes, InShowModeTwoAClipPlaysAsAnUprightPhotoOnTheCollage)
{
    if (test::ffmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    test::TempDir dir;
    const QString file = dir.file("red.mp4");
    // A 2 s red clip at 160x120, whose 4:3 shape reaches the item through AspectRatio below.
    ASSERT_TRUE(test::runFfmpeg({"-f", "lavfi", "-i", "color=red:size=160x120:rate=25:duration=2", "-pix_fmt",
                                 "yuv420p", "-c:v", "libx264", file}));
    std::vector<model::TMyRec> items = greenPictures(dir);
    model::TMyRec clip;
    clip.Id = QStringLiteral("Pictrues9");
    clip.isVideo = true;
    clip.ImageFileName = clip.OriginalImageFileName = file;
    clip.PictureDelay = 2'000'000;
    clip.AspectRatio = 4.0 / 3;
    clip.VideoAddEffect = 177;
    items.insert(items.begin() + 1, clip);

    RenderSetup s;
    s.outputFrame = s.pictureArea = kFrame;
    s.showMode = 2;
    s.pictureFill = platform::kOpaqueBlack;
    // The backdrop is built from the first picture only; the clip never goes into the collage.
    s.collage = collageOf({items[0]});
    ASSERT_TRUE(s.collage);
    const auto plan = test::planOf(items, s);
    ASSERT_TRUE(plan->items[1].isClip);

    test::RecordingNotifier notifier;
    FramePainter painter(plan, notifier);
    Bitmap frame;
    // Ten frames into the clip, the centre must be red (red above 200, green below 60) and the
    // corner must still be grey collage.
    ASSERT_TRUE(painter.frameAt(plan->items[1].firstFrame + 10, frame));
    const std::uint32_t middle = frame.pixel(80, 45);
    EXPECT_TRUE(qRed(middle) > 200 && qGreen(middle) < 60) << std::hex << middle;
    EXPECT_TRUE(greyish(frame.pixel(2, 2))) << std::hex << frame.pixel(2, 2);
}

TEST(ShowModes, ShowModeOneFillsThePicturePathWithBlackAndMixesTheSceneVideosIn)
{
    if (test::ffmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    test::TempDir dir;
    // An alpha video that adds a dim grey everywhere it is mixed in.
    QDir(dir.path()).mkpath(QStringLiteral("data/fx"));
    ASSERT_TRUE(test::makeLosslessVideo(dir.file(QStringLiteral("data/fx/dim.mkv")),
                                        QStringLiteral("color=c=0x202020:s=16x16:r=25,format=rgb24"), 1));
    dir.write(QStringLiteral("data/Alpha.ini"), "[file]\nF=fx/dim.mkv\nM=1\nID=8\nS=1\n");
    platform::AppPaths::configure(dir.file(QStringLiteral("data")), dir.file("config"), dir.file("cache"));

    // Square pictures fitted into a wide frame leave margins.
    RenderSetup s;
    s.outputFrame = s.pictureArea = kFrame;
    s.autoCutImage = false;
    s.backgroundColour = kBlue;
    s.showMode = 1;
    s.pictureFill = platform::kOpaqueBlack;
    test::RecordingNotifier notifier;
    // The 90x90 pictures are fitted without cutting, since autoCutImage is false. A square filling
    // the 90-pixel height spans x 35 to 125, so (5, 45) lies in a margin and (80, 45) in the
    // picture.
    FramePainter painter(test::planOf(greenPictures(dir, {90, 90}), s), notifier);
    Bitmap frame;
    ASSERT_TRUE(painter.frameAt(40, frame));
    // AppPaths is set through a static call, so it is reset before the checks to keep the scratch
    // data folder away from later tests.
    platform::AppPaths::configure({}, {}, {});
    // The margin takes pictureFill black, not the blue backgroundColour, and adding 0x20 per
    // channel gives 0xFF202020. In the picture, green 0xFF + 0x20 stays at 0xFF, while red 0 +
    // 0x20 becomes 0x20.
    EXPECT_EQ(frame.pixel(5, 45), 0xFF202020u);        // the black margin, with the grey added
    EXPECT_EQ(qGreen(frame.pixel(80, 45)), 0xFF);      // the picture, saturated by the add
    EXPECT_EQ(qRed(frame.pixel(80, 45)), 0x20);
}

TEST(ShowModes, TheFirstPhotoOfARunNeverLiesAtTheLastAngleOfTheRunBefore)
{
    test::TempDir dir;
    RenderSetup s;
    s.outputFrame = s.pictureArea = kFrame;
    s.showMode = 2;
    // For each of eight seeds, the first plan starts from angle 0 and gives the first photo's
    // angle. A second plan gets that angle as the previous run's last one, and its first angle
    // must differ.
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        s.seed = seed;
        s.previousPhotoAngle = 0;
        const int first = test::planOf(greenPictures(dir), s)->items[0].photoPose.angle;
        s.previousPhotoAngle = first;
        EXPECT_NE(test::planOf(greenPictures(dir), s)->items[0].photoPose.angle, first) << "seed " << seed;
    }
}
