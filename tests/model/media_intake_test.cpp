/*
 * Tests AddImagesToList and replacePicture on a Project. pictureBatch builds a MediaBatch whose
 * first entries are already in the project and whose entries from firstNew on are new.
 * AddImagesToList adds the new ones, leaves out those flagged failed and trims the batch lists to
 * match. The /old and /new paths are never created, since the picture cases need no files; only
 * the clip case makes real media.
 */
#include <gmock/gmock.h>

#include "model/media_intake.h"
#include "model/project.h"
#include "support/clip_fixtures.h"
#include "support/recording_notifier.h"
#include "support/temp_dir.h"

using namespace vexa::model;

namespace {

// A batch of `count` new pictures after `existing` items already listed.
MediaBatch pictureBatch(Project& p, int existing, int count)
{
    MediaBatch b;
    vexa::test::RecordingNotifier quiet;
    for (int i = 0; i < existing; ++i) {
        // Existing entries go into both the batch and the project, so batch positions match item
        // positions.
        b.files << QStringLiteral("/old/o%1.jpg").arg(i);
        b.sizes << "800*600";
        p.AddNodeToList(newItemRecord(b.files.last(), b.sizes.last(), false, 0, quiet));
    }
    // failed holds one flag per new entry only, counted from firstNew.
    b.firstNew = existing;
    for (int i = 0; i < count; ++i) {
        b.files << QStringLiteral("/new/n%1.jpg").arg(i);
        b.sizes << "640*480";
    }
    b.failed.assign(static_cast<std::size_t>(count), false);
    return b;
}

QStringList itemNames(Project& p)
{
    QStringList names;
    for (int i = 0; i < p.pictures.size(); ++i)
        names << p.itemAt(i)->Text;
    return names;
}

} // namespace

TEST(AddImagesToList, SizeEntriesAreReadAsWholeNumbers)
{
    const struct {
        const char* entry;
        int w;
        int h;
    } cases[] = {
        {"12000*15000", 12000, 15000},
        {"640*480", 640, 480},
        {"abc*def", 0, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        Project p;
        MediaBatch b = pictureBatch(p, 0, 1);
        // A size entry is read as W*H; 12000*15000 shows large values pass whole, and unreadable
        // or empty entries give 0 by 0.
        b.sizes[0] = c.entry;
        std::atomic<bool> cancel{false};
        vexa::test::RecordingNotifier n;
        ASSERT_EQ(AddImagesToList(p, b, cancel, n), 1);
        EXPECT_EQ(p.itemAt(0)->ImageSizeW, c.w);
        EXPECT_EQ(p.itemAt(0)->ImageSizeH, c.h);
        EXPECT_EQ(p.itemAt(0)->CutImageMode, -1);
        EXPECT_FALSE(p.itemAt(0)->isVideo);
    }
}

TEST(AddImagesToList, CancelKeepsTheItemsMadeAndLeavesNoTraceOfTheRest)
{
    Project p;
    MediaBatch b = pictureBatch(p, 2, 10);
    std::atomic<bool> cancel{true}; // cleared when the batch starts
    vexa::test::RecordingNotifier n;
    QStringList shown;
    // The callback gets each new path before it is added. On the fifth, n4, cancel is set, so only
    // n0 to n3 are added; with the 2 existing items that makes 6, and the batch lists shrink to
    // those 6.
    const int added = AddImagesToList(p, b, cancel, n, [&](const QString& path) {
        shown << path;
        if (shown.size() == 5)
            cancel = true; // pressed while the fifth file is about to be added
    });
    EXPECT_EQ(added, 4);
    EXPECT_EQ(p.pictures.size(), 6);
    EXPECT_EQ(b.files.size(), 6);
    EXPECT_EQ(b.sizes.size(), 6);
    EXPECT_EQ(b.files.last(), "/new/n3.jpg");
    EXPECT_EQ(shown.first(), "/new/n0.jpg");
    EXPECT_TRUE(p.ProjectModified);
    EXPECT_FALSE(p.Opening);
}

TEST(AddImagesToList, FailedThumbnailsAreRemovedSilently)
{
    Project p;
    MediaBatch b = pictureBatch(p, 1, 5);
    // Flags index the new entries: n1, n3 and n4 fail, so only n0 and n2 join o0, and the batch
    // lists lose the same entries.
    b.failed = {false, true, false, true, true};
    std::atomic<bool> cancel{false};
    vexa::test::RecordingNotifier n;
    EXPECT_EQ(AddImagesToList(p, b, cancel, n), 2);
    EXPECT_EQ(itemNames(p), (QStringList{"o0.jpg", "n0.jpg", "n2.jpg"}));
    EXPECT_EQ(b.files, (QStringList{"/old/o0.jpg", "/new/n0.jpg", "/new/n2.jpg"}));
    EXPECT_EQ(b.sizes.size(), 3);
    EXPECT_TRUE(n.messages.empty());
    // The status was refreshed and the re-fit ran: three pictures fill the limit.
    EXPECT_EQ(p.timeline.VideoDuration, 60 * kSecond);
}

TEST(AddImagesToList, ClipBatchTakesTheLoadedFrameRates)
{
    if (vexa::test::ffmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    vexa::test::TempDir dir;
    ASSERT_TRUE(vexa::test::runFfmpeg(vexa::test::clipArgs("30000/1001", true) << dir.file("a.mp4")));
    ASSERT_TRUE(vexa::test::runFfmpeg(vexa::test::clipArgs("60", false) << dir.file("b.mp4")));
    Project p;
    MediaBatch b;
    b.files = {dir.file("a.mp4"), dir.file("b.mp4")};
    b.sizes = {"320*240", "320*240"};
    // 29.97 stays in ReadVideoFrameRate, while VideoFrameRate holds it rounded to 30.
    b.frameRates = {29.97L, 60.0L};
    b.failed = {false, false};
    b.isClip = true;
    std::atomic<bool> cancel{false};
    vexa::test::RecordingNotifier n;
    ASSERT_EQ(AddImagesToList(p, b, cancel, n), 2);
    const TMyRec& a = *p.itemAt(0);
    EXPECT_TRUE(a.isVideo);
    EXPECT_EQ(a.ReadVideoFrameRate, 29.97L);
    EXPECT_EQ(a.VideoFrameRate, 30);
    EXPECT_TRUE(a.keepAudio);
    EXPECT_EQ(a.VideoAddEffect, kClipFadeInEffect);
    EXPECT_EQ(a.ImageSizeW, 320);
    const TMyRec& f = *p.itemAt(1);
    // The 60 fps clip, made without sound, gets NeedConvert and no audio.
    EXPECT_EQ(f.ReadVideoFrameRate, 60.0L);
    EXPECT_TRUE(f.NeedConvert);
    EXPECT_FALSE(f.hasAudio);
}

TEST(ReplacePicture, TakesTheWholeSizeOrLeavesTheItemAlone)
{
    const struct {
        std::optional<QString> entry;
        bool replaced;
        int w;
        int h;
    } cases[] = {
        {QString("12000*15000"), true, 12000, 15000},
        {QString("abc*300"), true, 800, 300}, // a side that is no number keeps its value
        {std::nullopt, false, 800, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.value_or("unreadable").toStdString());
        Project p;
        // One existing 800*600 picture at /old/o0.jpg and no new entries.
        pictureBatch(p, 1, 0);
        vexa::test::RecordingNotifier n;
        EXPECT_EQ(replacePicture(p, 0, "/new/x.png", c.entry, n), c.replaced);
        const TMyRec& item = *p.itemAt(0);
        EXPECT_EQ(item.ImageSizeW, c.w);
        EXPECT_EQ(item.ImageSizeH, c.h);
        EXPECT_EQ(item.ImageFileName, c.replaced ? "/new/x.png" : "/old/o0.jpg");
        // Both paths follow the replacement together, or both stay.
        EXPECT_EQ(item.OriginalImageFileName, item.ImageFileName);
        if (c.replaced) {
            EXPECT_TRUE(n.messages.empty());
        } else {
            ASSERT_EQ(n.messages.size(), 1u);
            EXPECT_EQ(n.messages[0].text, "读取文件 /new/x.png 出错。可能文件已损坏或不支持此格式！");
        }
    }
}

TEST(ReplacePicture, ClipsAreNotReplaced)
{
    Project p;
    vexa::test::RecordingNotifier n;
    TMyRec clip = newItemRecord("/clips/a.mp4", "320*240", false, 0, n);
    clip.isVideo = true;
    p.AddNodeToList(clip);
    EXPECT_FALSE(replacePicture(p, 0, "/new/x.png", QString("10*10"), n));
    EXPECT_EQ(p.itemAt(0)->ImageFileName, "/clips/a.mp4");
    // An index past the end also returns false.
    EXPECT_FALSE(replacePicture(p, 5, "/new/x.png", QString("10*10"), n));
}
