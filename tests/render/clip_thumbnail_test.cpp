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
