/*
 * Drives Encoder against real output files. Each test configures it with an option line and an
 * OutputTarget, starts it, then stops, pauses, resumes or waits, and reads the outcome from the
 * end handler or from result(). Frame and sound sources are plain callables that the encoder pulls
 * from its own thread, so the tests watch progress from the test thread through atomics, a
 * condition variable and a promise. They check that stops, failing sources and refused settings
 * end with the expected Outcome and error text, and that an unfinished file is deleted unless
 * removal is switched off.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "encoder_test_media.h"
#include "support/temp_dir.h"

using namespace vexa::encode;
using namespace vexa::test;
using namespace std::chrono_literals;

namespace {

// A small mpeg4-in-mp4 line at 160x120 keeps each run short; its size matches the QSize passed to
// setVideoInput elsewhere.
constexpr const char* kMpeg4Mp4 = " -q:v 3 -c:v mpeg4 -f mp4 -r 25/1 -s 160x120 -c:a aac -b:a 64k";

// Frames without end, counting the calls; lets a test wait for a given count.
struct EndlessFrames {
    // calls is atomic because the encoder thread increments it while the test thread reads it in
    // waitFor's predicate.
    std::atomic<std::int64_t> calls{0};
    std::mutex mutex;
    std::condition_variable reached;

    // The returned lambda captures this, so the EndlessFrames must outlive the encoder's use of
    // it. Each call fills the canvas with one of two values chosen by the parity of the index and
    // returns true, so the video never ends on its own.
    FrameSource source()
    {
        return [this](vexa::platform::Bitmap& canvas, std::int64_t index, std::int64_t) {
            canvas.fill(index % 2 ? 0xFF202020u : 0xFFE0E0E0u);
            ++calls;
            reached.notify_all();
            return true;
        };
    }
    // Returns false if calls has not reached count within 20 seconds, so a stalled encoder fails
    // the ASSERT instead of hanging the test.
    bool waitFor(std::int64_t count)
    {
        std::unique_lock lock(mutex);
        return reached.wait_for(lock, 20s, [&] { return calls >= count; });
    }
};

// Silence without end: it zeroes the whole buffer and reports every byte as filled, so only a stop
// can end a run that uses it.
SoundSource endlessSilence()
{
    return [](std::uint8_t* buffer, int bytes) {
        std::fill(buffer, buffer + bytes, std::uint8_t(0));
        return bytes;
    };
}

} // namespace

// Each pass uses a fresh directory and encoder. Both stop(true) and stop(false) must deliver
// Stopped through the end handler and delete the file that configure created.
TEST(EncoderControlTest, StopEndsTheRunAsStoppedAndRemovesTheFile)
{
    for (const bool waitForIt : {true, false}) {
        SCOPED_TRACE(waitForIt ? "stop and wait" : "stop without waiting");
        TempDir dir;
        const QString file = dir.file("stopped.mp4");
        EndlessFrames frames;
        std::promise<EncoderEnd> ended;
        Encoder encoder;
        encoder.setVideoInput(frames.source());
        encoder.setAudioInput(endlessSilence());
        // The end handler hands the EncoderEnd to the test thread through the promise.
        encoder.setEndHandler([&](const EncoderEnd& end) { ended.set_value(end); });
        ASSERT_TRUE(configure(encoder, kMpeg4Mp4, OutputTarget::file(file))) << encoder.lastError();
        // configure already creates the output file, which is why its later absence shows that it
        // was removed.
        EXPECT_TRUE(QFile::exists(file));
        ASSERT_TRUE(encoder.start());
        // Waiting for 20 frames makes the stop land in a running encode rather than before the
        // first frame.
        ASSERT_TRUE(frames.waitFor(20));
        encoder.stop(waitForIt);
        // After stop(false) the handler may not have run yet, so the future is awaited, with a
        // 20-second limit.
        auto result = ended.get_future();
        ASSERT_EQ(result.wait_for(20s), std::future_status::ready);
        const EncoderEnd end = result.get();
        // wait() lets the run finish before isRunning and the file are checked.
        encoder.wait();
        EXPECT_EQ(end.outcome, Outcome::Stopped);
        EXPECT_TRUE(end.error.empty());
        EXPECT_GE(end.progress.timeUs, 0);
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_FALSE(encoder.isRunning());
    }
}

// A stop issued while paused must not block on the held sources: stop(true) returns, and result()
// is already set to Stopped.
TEST(EncoderControlTest, StopWhilePausedStillEnds)
{
    TempDir dir;
    EndlessFrames frames;
    Encoder encoder;
    encoder.setVideoInput(frames.source());
    ASSERT_TRUE(configure(encoder, kMpeg4Mp4, OutputTarget::file(dir.file("paused.mp4"))));
    ASSERT_TRUE(encoder.start());
    ASSERT_TRUE(frames.waitFor(5));
    encoder.pause();
    encoder.stop(true);
    ASSERT_TRUE(encoder.result().has_value());
    EXPECT_EQ(encoder.result()->outcome, Outcome::Stopped);
}

// Pausing from inside the progress handler, on the encoder's thread, makes the pause land mid-run.
// The frame source may then be called at most once more while paused, and not at all afterwards,
// until resume.
TEST(EncoderControlTest, PauseHoldsTheSourcesUntilResumed)
{
    TempDir dir;
    const QString file = dir.file("resumed.mp4");
    std::atomic<std::int64_t> calls{0};
    std::atomic<bool> paused{false};
    std::atomic<bool> pausedOnce{false};
    std::atomic<int> callsWhilePaused{0};
    // The wrapper counts every call, and separately the calls made while paused is set, then hands
    // the call on to the inner source.
    FrameSource counted = [&, inner = colourFrames(50)](vexa::platform::Bitmap& canvas, std::int64_t i,
                                                         std::int64_t t) {
        if (paused)
            ++callsWhilePaused;
        ++calls;
        return inner(canvas, i, t);
    };
    Encoder encoder;
    encoder.setVideoInput(counted, QSize(160, 120));
    encoder.setAudioInput(sineSound(2000000));
    // Pause from the progress report of frame 10, on the encoder's own thread,
    // so the pause lands in the middle of the run.
    encoder.setProgressHandler([&](const EncoderProgress& p) {
        // At 25 frames per second each frame lasts 40000 us, so 400000 us is reached at frame 10.
        // exchange lets the pause fire only once, although progress keeps being reported.
        if (p.timeUs >= 400000 && !pausedOnce.exchange(true)) {
            paused = true;
            encoder.pause();
        }
    });
    ASSERT_TRUE(configure(encoder, kMpeg4Mp4, OutputTarget::file(file)));
    ASSERT_TRUE(encoder.start());
    // Polls until the encoder reports itself paused, so the measurements below start from a real
    // pause.
    while (!encoder.isPaused())
        std::this_thread::sleep_for(1ms);
    // The source may finish a call that began before the pause; then nothing.
    std::this_thread::sleep_for(100ms);
    // The count taken after the 100 ms grace must stay unchanged for a further 200 ms.
    const std::int64_t heldAt = calls;
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(calls, heldAt);
    EXPECT_LE(callsWhilePaused, 1);
    // Fewer than 50 calls shows that the pause came before all 50 frames had been requested.
    EXPECT_LT(calls, 50);
    // paused is cleared before resume, so calls made after it are not counted as calls made while
    // paused.
    paused = false;
    encoder.resume();
    encoder.wait();
    ASSERT_TRUE(encoder.result().has_value());
    EXPECT_EQ(encoder.result()->outcome, Outcome::Finished) << encoder.result()->error;
    EXPECT_TRUE(QFile::exists(file));
}

// One frame source throws at index 10, one sound source throws at once, and one frame source swaps
// in an empty Bitmap. Each run must end as Failed, with the thrown or detected reason in its error
// and no file left behind.
TEST(EncoderControlTest, AFailingSourceEndsAsFailedWithItsReasonAndLeavesNoFile)
{
    struct Case {
        const char* name;
        FrameSource frames;
        SoundSource sound;
        const char* errorPart;
    };
    const Case cases[] = {
        {"frame source throws",
         [](vexa::platform::Bitmap& canvas, std::int64_t index, std::int64_t) {
             if (index == 10)
                 throw std::runtime_error("picture file vanished");
             canvas.fill(0xFF808080u);
             return true;
         },
         sineSound(2000000), "picture file vanished"},
        {"sound source throws", colourFrames(50),
         [](std::uint8_t*, int) -> int { throw std::runtime_error("music decoder broke"); },
         "music decoder broke"},
        {"canvas replaced by an empty one",
         [](vexa::platform::Bitmap& canvas, std::int64_t, std::int64_t) {
             canvas = vexa::platform::Bitmap();
             return true;
         },
         nullptr, "empty canvas"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TempDir dir;
        const QString file = dir.file("failed.mp4");
        Encoder encoder;
        encoder.setVideoInput(test.frames, QSize(160, 120));
        // A case with a null sound source sets no audio input, so that run has video only.
        if (test.sound)
            encoder.setAudioInput(test.sound);
        ASSERT_TRUE(configure(encoder, kMpeg4Mp4, OutputTarget::file(file))) << encoder.lastError();
        ASSERT_TRUE(encoder.start());
        // wait() returns once the failure has ended the run, so result() is already set when it is
        // read.
        encoder.wait();
        ASSERT_TRUE(encoder.result().has_value());
        EXPECT_EQ(encoder.result()->outcome, Outcome::Failed);
        EXPECT_NE(encoder.result()->error.find(test.errorPart), std::string::npos) << encoder.result()->error;
        EXPECT_FALSE(QFile::exists(file));
    }
}

TEST(EncoderControlTest, KeepsTheUnfinishedFileWhenAskedTo)
{
    TempDir dir;
    const QString file = dir.file("kept.mp4");
    EndlessFrames frames;
    Encoder encoder;
    // With removal switched off, even a stopped run leaves its partial file on disk.
    encoder.setRemoveOutputOnFailure(false);
    encoder.setVideoInput(frames.source());
    ASSERT_TRUE(configure(encoder, kMpeg4Mp4, OutputTarget::file(file)));
    ASSERT_TRUE(encoder.start());
    ASSERT_TRUE(frames.waitFor(10));
    encoder.stop(true);
    // stop(true) has already waited for the end, so result() is dereferenced without a check.
    EXPECT_EQ(encoder.result()->outcome, Outcome::Stopped);
    EXPECT_TRUE(QFile::exists(file));
}

// Each line is refused when it is configured. The error must carry the encoder libraries' reason,
// no file may remain, and start must then return false.
TEST(EncoderControlTest, EncoderRefusalsNameTheLibrariesReasonAndLeaveNoFile)
{
    struct Case {
        const char* options;
        const char* errorPart;
    };
    const Case cases[] = {
        {" -c:v libx264 -f mp4 -profile:v nonsense -s 160x120", "profile nonsense"},
        {" -c:v mpeg1video -f mpeg -s 4096x2304", "4095"},
        {" -c:v mpeg4 -f mp4 -pix_fmt yuv444p -s 160x120", "does not take pixel format yuv444p"},
        {" -c:v mpeg4 -f mp4 -crf 23 -s 160x120", "has no option \"crf\""},
        {" -c:v mpeg4 -f mp4 -c:a ac3 -ac 8 -s 160x120", "channels"},
        {" -c:v mpeg4 -s 160x120", "cannot tell the container"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.options);
        TempDir dir;
        // Lines with -f get a file whose extension names no container. The line without -f gets no
        // extension at all, so the container cannot be taken from the file name.
        const QString file = dir.file(QString(test.options).contains("-f") ? "refused.out" : "refused");
        Encoder encoder;
        encoder.setVideoInput(colourFrames(5), QSize(160, 120));
        encoder.setAudioInput(sineSound(200000));
        EXPECT_FALSE(configure(encoder, test.options, OutputTarget::file(file)));
        EXPECT_NE(encoder.lastError().find(test.errorPart), std::string::npos) << encoder.lastError();
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_FALSE(encoder.start());
    }
}

// An audio source that fills nothing must not hold up the video. It returns 0 for its first 100
// calls and -1 after that, and the run must still finish.
TEST(EncoderControlTest, SourceThatAnswersNothingCannotStallTheStream)
{
    TempDir dir;
    Encoder encoder;
    encoder.setVideoInput(colourFrames(25), QSize(160, 120));
    int calls = 0;
    encoder.setAudioInput([&](std::uint8_t*, int) { return ++calls > 100 ? -1 : 0; });
    ASSERT_TRUE(configure(encoder, kMpeg4Mp4, OutputTarget::file(dir.file("quiet.mp4"))));
    ASSERT_TRUE(encoder.start());
    encoder.wait();
    ASSERT_TRUE(encoder.result().has_value());
    EXPECT_EQ(encoder.result()->outcome, Outcome::Finished) << encoder.result()->error;
}
