#include <gmock/gmock.h>

#include <QFileInfo>

#include "model/clip_conversion_tasks.h"
#include "model/clip_probe.h"
#include "platform/app_paths.h"
#include "support/temp_dir.h"

using namespace vexa;
using namespace vexa::model;

TEST(ClipConversion, ConvertersFollowTheClipsAndTheCores)
{
    struct Case {
        int clips, cores, converters;
    } cases[] = {
        {3, 4, 2},    // the cores less two
        {5, 2, 1},    // two cores: one converter
        {1, 8, 1},    // one clip: one converter
        {10, 8, 5},   // never more than five
        {3, 16, 3},   // never more than the clips
    };
    for (const Case& c : cases)
        EXPECT_EQ(converterCount(c.clips, c.cores), c.converters) << c.clips << " clips on " << c.cores << " cores";
    // 18 by weight: six 1280-pixel clips, or three 4K clips, at once.
    EXPECT_EQ(kConversionCapacity / conversionWeight(1280), 6);
    EXPECT_EQ(kConversionCapacity / conversionWeight(3840), 3);
    EXPECT_EQ(conversionWeight(3599), 3);
}

class ClipCopyTasksTest : public testing::Test {
protected:
    void SetUp() override { platform::AppPaths::configure({}, {}, dir.file("cache")); }
    void TearDown() override { platform::AppPaths::configure({}, {}, {}); }

    // A clip that needs a copy and keeps its sound, its own file beside it;
    // its position in the list.
    int addClip(const QString& name)
    {
        TMyRec clip;
        clip.isVideo = clip.NeedConvert = clip.hasAudio = clip.keepAudio = true;
        // Files of different sizes: the buffer name tells files apart by size and time.
        clip.OriginalImageFileName = clip.ImageFileName = dir.write(name, name.toUtf8().repeated(list.size() + 1));
        clip.VideoBufferFileName = videoBufferFileName(clip.ImageFileName);
        clip.TaskID = list.size() + 1;
        clip.ImageSizeW = 1920;
        clip.PictureDelay = 3'000'000;
        list.append(clip);
        return list.size() - 1;
    }
    TMyRec& at(int k) { return *list.at(k); }
    QString bufferFile(const TMyRec& clip, const char* suffix) const
    {
        return dir.write("cache/VideoBuffer/" + clip.VideoBufferFileName + suffix, "video");
    }

    test::TempDir dir;
    MediaList list;
};

TEST_F(ClipCopyTasksTest, OnlyClipsWithoutACopyThatKeepTheirSoundAreConverted)
{
    const int waitingAt = addClip("a.mp4");
    at(addClip("b.mp4")).keepAudio = false;
    at(addClip("c.mp4")).NeedConvert = false;
    const int doneAt = addClip("d.mp4");
    const TMyRec& waiting = at(waitingAt);
    const TMyRec& done = at(doneAt);
    const QString doneCopy = bufferFile(done, "100.tmp");

    const std::vector<ClipCopyTask> tasks = clipCopyTasks(list);
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].taskId, waiting.TaskID);
    EXPECT_EQ(tasks[0].input, waiting.ImageFileName);
    EXPECT_EQ(tasks[0].bufferName, waiting.VideoBufferFileName);
    EXPECT_EQ(tasks[0].length, 3'000'000);
    // A finished copy found by name is used without converting again.
    EXPECT_TRUE(done.hasConverted);
    EXPECT_EQ(done.hasConvertedFileName, doneCopy);
}

TEST_F(ClipCopyTasksTest, ACutOffCopyIsDeletedAndTheClipConvertedAgain)
{
    const TMyRec& clip = at(addClip("a.mp4"));
    const QString cutOff = bufferFile(clip, ".tmp");
    const std::vector<ClipCopyTask> tasks = clipCopyTasks(list);
    EXPECT_EQ(tasks.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(cutOff));
    EXPECT_FALSE(clip.hasConverted);
    EXPECT_TRUE(clip.hasConvertedFileName.isEmpty());
}

TEST_F(ClipCopyTasksTest, ACopyThatWentIsForgottenAndACopyMadeIsRecorded)
{
    const int clipAt = addClip("a.mp4");
    const int oddAt = addClip("b.mp4");
    TMyRec& clip = at(clipAt);
    clip.hasConverted = true;
    clip.hasConvertedFileName = dir.file("cache/VideoBuffer/gone100.tmp");
    // A name read from a document is never trusted into a path.
    TMyRec& odd = at(oddAt);
    odd.VideoBufferFileName = "../../etc";
    EXPECT_EQ(clipCopyTasks(list).size(), 2u);
    EXPECT_FALSE(clip.hasConverted);
    EXPECT_TRUE(clip.hasConvertedFileName.isEmpty());
    EXPECT_TRUE(isBufferName(odd.VideoBufferFileName));

    const QString copy = bufferFile(clip, "100.tmp");
    takeConvertedCopy(list, clip.TaskID, copy);
    EXPECT_TRUE(clip.hasConverted);
    EXPECT_EQ(clip.hasConvertedFileName, copy);
    EXPECT_EQ(clipCopyTasks(list).size(), 1u);
}

TEST_F(ClipCopyTasksTest, TheSameClipTwiceIsConvertedOnce)
{
    const int firstAt = addClip("a.mp4");
    TMyRec again = at(firstAt);
    again.TaskID = 42;
    again.PictureDelay = 5'000'000;
    list.append(again);
    const std::vector<ClipCopyTask> tasks = clipCopyTasks(list);
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_TRUE(tasks[0].serves(at(firstAt).TaskID));
    EXPECT_TRUE(tasks[0].serves(42));
    EXPECT_EQ(tasks[0].length, 5'000'000);   // long enough for either
}
