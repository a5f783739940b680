#include <gtest/gtest.h>

#include "model/item_templates.h"
#include "render/clip_thumbnail.h"
#include "support/clip_fixtures.h"
#include "support/temp_dir.h"

using namespace vexa;

namespace {

model::TMyRec clipOf(const QString& path)
{
    model::TMyRec clip = model::pictureTemplate(path, 320, 240);
    clip.isVideo = true;
    clip.AspectRatio = 320.0 / 240.0;
    clip.CutImageMode = 0;
    return clip;
}

} // namespace

// The thumbnail shows the clip as the video does: a clip turned a quarter
// clockwise stands upright, its left (white) half on top.
TEST(ClipThumbnail, ShowsTheFirstFrameTurnedAsTheVideoShowsIt)
{
    if (test::ffmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("half.mp4"));
    ASSERT_TRUE(test::runFfmpeg(test::leftWhiteArgs() << path));
    model::TMyRec clip = clipOf(path);

    const QImage flat = render::clipThumbnail(clip, 96);
    ASSERT_FALSE(flat.isNull());
    EXPECT_EQ(flat.size(), QSize(96, 72));
    EXPECT_GT(qGray(flat.pixel(10, 36)), 200);
    EXPECT_LT(qGray(flat.pixel(86, 36)), 50);

    clip.VideoRotateMode = 1;
    const QImage upright = render::clipThumbnail(clip, 96);
    ASSERT_FALSE(upright.isNull());
    EXPECT_EQ(upright.size(), QSize(72, 96));
    EXPECT_GT(qGray(upright.pixel(36, 10)), 200);
    EXPECT_LT(qGray(upright.pixel(36, 86)), 50);
    EXPECT_NE(render::clipThumbnailKey(clip), render::clipThumbnailKey(clipOf(path)));
}

// A file that is no clip gives no thumbnail (the strip then says so).
TEST(ClipThumbnail, AnUnreadableClipGivesNone)
{
    test::TempDir dir;
    const QString path = dir.write(QStringLiteral("broken.mp4"), QByteArray("not a video"));
    EXPECT_TRUE(render::clipThumbnail(clipOf(path), 96).isNull());
}

TEST(ClipThumbnail, TakesItsFrameAWayIntoTheClipByItsLength)
{
    struct Case {
        std::int64_t lengthUs, atUs;
    } cases[] = {{45000000, 10000000}, {25000000, 5000000}, {12000000, 2000000}, {6000000, 1000000},
                 {3000000, 600000},    {1000000, 400000},   {400000, 0},         {0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(render::clipThumbnailTimeUs(c.lengthUs), c.atUs) << c.lengthUs;

    if (test::ffmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    // Black for a second and a half, then white: a 12 s clip shows its frame at 2 s.
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("late.mp4"));
    ASSERT_TRUE(test::runFfmpeg({"-f", "lavfi", "-i",
                                 "color=c=black:s=64x48:d=12:r=10,drawbox=x=0:y=0:w=iw:h=ih:color=white:t=fill:"
                                 "enable='gte(t,1.5)'",
                                 "-pix_fmt", "yuv420p", "-c:v", "libx264", path}));
    model::TMyRec clip = clipOf(path);
    clip.PictureDelay = 12000000;
    const QImage late = render::clipThumbnail(clip, 64);
    ASSERT_FALSE(late.isNull());
    EXPECT_GT(qGray(late.pixel(32, 24)), 200);
    clip.PictureDelay = 400000;   // as short as that, the first frame
    EXPECT_LT(qGray(render::clipThumbnail(clip, 64).pixel(32, 24)), 50);
}
