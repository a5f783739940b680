#include <gtest/gtest.h>

#include <QImage>

#include "encode/run_collage.h"
#include "model/picture_intake.h"
#include "model/project.h"
#include "render/collage_background.h"
#include "support/recording_notifier.h"
#include "support/temp_dir.h"

using namespace vexa;

// A build started when the template is chosen serves the next run; the
// collage is reused while the output frame stays, and rebuilt for another.
TEST(RunCollage, ABuildStartedEarlyServesTheRunAndIsReusedForTheSameFrame)
{
    test::TempDir dir;
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.file("a.png")));
    test::RecordingNotifier notifier;
    model::Project project;
    model::addPictureFiles(project, {dir.file("a.png")}, notifier);

    const QSize frame(160, 90);
    encode::startRunCollage(project, frame, 0, {}, 1);
    const auto first = encode::runCollage(project, frame, 0, {}, 2);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->builtFor, frame);
    EXPECT_EQ(encode::runCollage(project, frame, 0, {}, 3), first);
    const auto other = encode::runCollage(project, QSize(90, 160), 0, {}, 4);
    ASSERT_TRUE(other);
    EXPECT_NE(other, first);
    EXPECT_EQ(other->builtFor, QSize(90, 160));
}
