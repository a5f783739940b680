/*
 * Checks addPictureFiles on two real pictures, a missing path and a text file named .jpg. Only
 * readable files become items, kept in list order with their pixel sizes. Each bad file yields one
 * message, and the messages follow input order.
 */
#include <gmock/gmock.h>

#include <QImage>

#include "model/picture_intake.h"
#include "model/project.h"
#include "support/recording_notifier.h"
#include "support/temp_dir.h"

using namespace vexa::model;

TEST(PictureIntake, ReadablePicturesBecomeItemsAndBadFilesAreReported)
{
    vexa::test::TempDir dir;
    QImage wide(640, 360, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(dir.file("wide.png")));
    QImage square(300, 300, QImage::Format_RGB32);
    square.fill(Qt::blue);
    ASSERT_TRUE(square.save(dir.file("square.jpg")));
    const QString broken = dir.write("broken.jpg", "this is not a picture");

    Project p;
    vexa::test::RecordingNotifier n;
    // Each bad file sits between good ones. A result of 2 shows that bad files neither stop the
    // batch nor count as added.
    const int added = addPictureFiles(
        p, {dir.file("wide.png"), dir.file("missing.jpg"), broken, dir.file("square.jpg")}, n);

    EXPECT_EQ(added, 2);
    ASSERT_EQ(p.pictures.size(), 2);
    EXPECT_EQ(p.pictures.at(0)->Text, "wide.png");
    EXPECT_EQ(p.pictures.at(0)->ImageSizeW, 640);
    EXPECT_EQ(p.pictures.at(0)->ImageSizeH, 360);
    EXPECT_EQ(p.pictures.at(1)->ImageSizeW, 300);
    ASSERT_EQ(n.messages.size(), 2u);
    EXPECT_TRUE(n.messages[0].text.startsWith("打开文件错误！无法找到文件: "));
    EXPECT_TRUE(n.messages[1].text.startsWith("读取文件 " + broken + " 出错。"));
    // The automatic re-fit ran: the two pictures fill the 60 s limit.
    EXPECT_EQ(p.timeline.VideoDuration, 60 * kSecond);
    EXPECT_TRUE(p.ProjectModified);
    // Opening is false again once the call returns.
    EXPECT_FALSE(p.Opening);
}
