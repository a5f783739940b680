#include <gmock/gmock.h>

#include "platform/bitmap.h"
#include "render/background_video.h"
#include "support/clip_fixtures.h"
#include "support/temp_dir.h"

using namespace vexa;
using platform::Bitmap;

namespace {

class BackgroundVideoTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (test::ffmpegProgram().isEmpty())
            GTEST_SKIP() << "ffmpeg is not installed";
    }
    // A clip of one flat colour, `seconds` long at 25 fps.
    QString colourClip(const QString& name, const QString& colour, double seconds)
    {
        const QString path = dir.file(name);
        EXPECT_TRUE(test::runFfmpeg({"-f", "lavfi", "-i",
                                     QStringLiteral("color=%1:size=64x36:rate=25:duration=%2").arg(colour).arg(seconds),
                                     "-pix_fmt", "yuv420p", "-c:v", "libx264", path}));
        return path;
    }
    static Bitmap frameOf(render::BackgroundVideo& video, std::int64_t n, QSize size = {64, 36})
    {
        Bitmap canvas(size);
        canvas.fill(0xFF00FF00);
        video.paint(canvas, n);
        return canvas;
    }
    static QColor middle(const Bitmap& b) { return b.image().pixelColor(b.width() / 2, b.height() / 2); }

    test::TempDir dir;
};

} // namespace

TEST_F(BackgroundVideoTest, ALoneVideoMovesEverySecondFrameLoopsAndGivesFrameNInAnyOrder)
{
    const QString clip = dir.file("moving.mp4");
    ASSERT_TRUE(test::runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x180:rate=25:duration=1", "-pix_fmt", "yuv420p",
                                 "-c:v", "libx264", clip}));
    render::BackgroundVideo inOrder(clip, {}, {}, 25, {64, 36});
    std::vector<QImage> frames;
    for (int n = 0; n < 130; ++n)
        frames.push_back(frameOf(inOrder, n).image());
    EXPECT_EQ(frames[0], frames[1]);       // half the frame rate
    EXPECT_NE(frames[1], frames[2]);
    // 25 clip frames take 50 output frames; then the clip starts again.
    EXPECT_EQ(frames[0], frames[50]);
    EXPECT_EQ(frames[10], frames[110]);

    render::BackgroundVideo direct(clip, {}, {}, 25, {64, 36});
    EXPECT_EQ(frameOf(direct, 77).image(), frames[77]);
    EXPECT_EQ(frameOf(direct, 12).image(), frames[12]);   // backwards replays
}

TEST_F(BackgroundVideoTest, AListHandsOverWithAOneSecondCrossFadeBeforeTheEnd)
{
    const QString red = colourClip("red.mp4", "red", 3);
    const QString blue = colourClip("blue.mp4", "blue", 3);
    render::BackgroundVideo video(red, {red, blue}, {}, 25, {64, 36});
    bool sawBlend = false;
    int firstBlue = -1;
    for (int n = 0; n < 200 && firstBlue < 0; ++n) {
        const QColor c = middle(frameOf(video, n));
        if (c.red() > 40 && c.blue() > 40)
            sawBlend = true;
        if (c.blue() > 200 && c.red() < 40)
            firstBlue = n;
    }
    EXPECT_TRUE(sawBlend);
    // Red plays until 1.5 s before its end (37 clip frames, 75 output
    // frames), then one second of the fade at half rate: about 50 more.
    EXPECT_NEAR(firstBlue, 75 + 50, 6);
}

TEST_F(BackgroundVideoTest, APortraitOutputShowsTheTemplatesWindowOfTheVideo)
{
    const QString clip = dir.file("halves.mp4");
    ASSERT_TRUE(test::runFfmpeg(test::leftWhiteArgs() << clip));   // 320x240: white left, black right
    const QRect leftHalf(0, 0, 160, 240);
    render::BackgroundVideo portrait(clip, {}, leftHalf, 25, {36, 64});
    const Bitmap shown = frameOf(portrait, 0, {36, 64});
    EXPECT_GT(shown.image().pixelColor(30, 32).lightness(), 200);   // all of it from the white half
    // Landscape outputs show the whole frame; a window outside the frame is ignored.
    render::BackgroundVideo landscape(clip, {}, leftHalf, 25, {64, 36});
    EXPECT_LT(frameOf(landscape, 0).image().pixelColor(60, 18).lightness(), 60);
    render::BackgroundVideo outside(clip, {}, QRect(500, 500, 10, 10), 25, {36, 64});
    EXPECT_LT(frameOf(outside, 0, {36, 64}).image().pixelColor(34, 32).lightness(), 60);
}
