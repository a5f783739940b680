/*
 * Tests the pool that uses ffmpeg to turn clips into constant-rate copies in the cache's
 * VideoBuffer folder. SetUp points the app cache into a temporary folder and TearDown resets it.
 * Each task carries an id, the source file, its buffer file name and a length in microseconds. The
 * cases cover a variable-rate clip converted at 25 fps with its sound, a broken clip failing
 * without stopping a good one, and stop deleting the unfinished copy while another thread waits on
 * it.
 */
#include <gmock/gmock.h>

#include <QDir>
#include <QFileInfo>
#include <thread>

#include "encode/clip_copy_pool.h"
#include "encode/encoder_test_media.h"
#include "model/clip_probe.h"
#include "platform/app_paths.h"
#include "support/clip_fixtures.h"
#include "support/temp_dir.h"

using namespace vexa;

namespace {

class ClipCopyPoolTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (test::ffmpegProgram().isEmpty() || test::ffprobePath().isEmpty())
            GTEST_SKIP() << "ffmpeg is not installed";
        platform::AppPaths::configure({}, {}, dir.file("cache"));
    }
    void TearDown() override { platform::AppPaths::configure({}, {}, {}); }

    model::ClipCopyTask task(std::int32_t id, const QString& file, model::Micros length)
    {
        return {id, file, model::videoBufferFileName(file), 3, length, {}};
    }
    QStringList bufferFiles() const
    {
        // Only regular files are listed, so a partial file left behind would show up here.
        return QDir(dir.file("cache/VideoBuffer")).entryList(QDir::Files);
    }

    test::TempDir dir;
};

} // namespace

TEST_F(ClipCopyPoolTest, AVariableRateClipBecomesAConstantRateCopyWithItsSound)
{
    // Two seconds: one at 30 fps, then frames twice as far apart, with a tone.
    const QString clip = dir.file("phone.mp4");
    ASSERT_TRUE(test::runFfmpeg(QStringList{"-f", "lavfi", "-i", "sine=duration=2", "-ac", "2", "-c:a", "aac"}
                                << test::variableRateArgs() << "-shortest" << clip));
    // The output rate is 25, so the two-second clip should become exactly 2 * 25 = 50 frames.
    encode::ClipCopyPool pool({task(7, clip, 2'000'000)}, 25, 1);
    pool.start();
    const std::optional<QString> copy = pool.awaitCopy(7);
    ASSERT_TRUE(copy.has_value()) << pool.failures().join('\n').toStdString();
    // The copy's path is derived from the clip's buffer name, which is how a later run finds it.
    EXPECT_EQ(*copy, model::convertedCopyPath(model::videoBufferFileName(clip)));
    EXPECT_EQ(bufferFiles(), QStringList{QFileInfo(*copy).fileName()});   // no unfinished file left

    EXPECT_EQ(test::probe(*copy, "v", "stream=codec_name"), "mpeg4");
    EXPECT_EQ(test::probe(*copy, "v", "stream=r_frame_rate"), "25/1");
    EXPECT_EQ(test::probe(*copy, "a", "stream=codec_name"), "aac");
    EXPECT_EQ(test::probe(*copy, "a", "stream=sample_rate"), "44100");
    EXPECT_EQ(test::countVideoFrames(*copy), 50);
    ASSERT_EQ(pool.finishedCopies().size(), 1u);
    EXPECT_EQ(pool.finishedCopies()[0].taskId, 7);
    // With its only task done, the pool's overall progress reads 100.
    EXPECT_EQ(pool.overallPercent(), 100);
}

TEST_F(ClipCopyPoolTest, ABrokenClipFailsAloneAndAnUnknownClipIsNotWaitedFor)
{
    const QString good = dir.file("good.mp4");
    ASSERT_TRUE(test::runFfmpeg(test::clipArgs("30", true, 0.5) << good));
    const QString broken = dir.write("broken.mp4", "not a video at all");
    encode::ClipCopyPool pool({task(1, broken, 1'000'000), task(2, good, 500'000)}, 25, 2);
    pool.start();
    // An id that no task has returns at once with nothing instead of blocking.
    EXPECT_FALSE(pool.awaitCopy(99).has_value());
    EXPECT_FALSE(pool.awaitCopy(1).has_value());
    EXPECT_TRUE(pool.awaitCopy(2).has_value());
    ASSERT_EQ(pool.failures().size(), 1);
    EXPECT_THAT(pool.failures()[0].toStdString(), testing::HasSubstr("broken.mp4"));
    // Both tasks count as ended, the failed one included.
    EXPECT_EQ(pool.endedCount(), 2);
    EXPECT_EQ(bufferFiles().size(), 1);   // only the good clip's copy
}

TEST_F(ClipCopyPoolTest, StoppingDeletesTheUnfinishedCopyAndWakesTheWaitingRun)
{
    const QString clip = dir.file("long.mp4");
    // Twenty seconds of 1280x720 H.264 at 50 fps takes long enough to convert that stop arrives
    // mid-copy.
    ASSERT_TRUE(test::runFfmpeg(
        QStringList{"-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=50:duration=20", "-f", "lavfi", "-i",
                    "sine=duration=20", "-ac", "2", "-c:a", "aac", "-c:v", "libx264", "-preset", "ultrafast", clip}));
    encode::ClipCopyPool pool({task(3, clip, 20'000'000)}, 25, 1);
    pool.start();
    std::optional<QString> waited = QString("unset");
    // awaitCopy blocks on a second thread. waited starts out holding a value, so the check after
    // join proves the wait returned nothing.
    std::thread run([&] { waited = pool.awaitCopy(3); });
    // Polls until the pool reports the awaited clip with progress above 0, so a partial copy
    // exists before stopping.
    while (!pool.waited() || pool.waited()->percent <= 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(pool.waited()->file, clip);
    pool.stop();
    run.join();
    EXPECT_FALSE(waited.has_value());
    EXPECT_TRUE(bufferFiles().isEmpty());
    // A stopped copy is not counted as a failure.
    EXPECT_TRUE(pool.failures().isEmpty());
}
