#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "encoder_test_media.h"
#include "platform/video_decoder.h"
#include "support/temp_dir.h"

using namespace vexa::encode;
using namespace vexa::test;
using namespace std::chrono_literals;

namespace {

constexpr int kFrames = 50;
constexpr int kStillFrames = 10;   // frames each picture stays on screen

// Pictures that stay for kStillFrames frames each, textured so that the
// encoders' motion search has something to match; records the frames drawn.
FrameSource stillPictures(std::vector<std::int64_t>& drawn)
{
    return [&drawn](vexa::platform::Bitmap& canvas, std::int64_t index, std::int64_t) {
        drawn.push_back(index);
        if (index >= kFrames)
            return false;
        const int picture = static_cast<int>(index / kStillFrames);
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const auto shade = static_cast<std::uint32_t>((x * 3 + y + picture * 29) & 0xFF);
                canvas.setPixel(x, y, 0xFF000000u | shade << 16 | (255 - shade) << 8 | (picture * 60 & 0xFF));
            }
        return true;
    };
}

bool repeatsPrevious(std::int64_t index) { return index % kStillFrames != 0; }

// Every decoded frame of the file's video; empty when it cannot be read.
std::vector<QImage> decodeFrames(const QString& file)
{
    std::vector<QImage> frames;
    vexa::platform::VideoDecoder decoder;
    if (!decoder.open(file))
        return frames;
    vexa::platform::Bitmap picture;
    while (decoder.decode()) {
        decoder.copyTo(picture);
        frames.push_back(picture.image().copy());
    }
    return frames;
}

} // namespace

// Repeating the last converted frame must give the very file that drawing
// every frame gives, for each encoder the profiles can choose, and through
// the scaler as well as the direct conversion.
TEST(RepeatedFramesTest, RepeatsDecodeLikeFramesDrawnInFullWithoutDrawingThem)
{
    struct Case {
        const char* name;
        const char* options;
        QSize canvas;
    };
    const Case cases[] = {
        {"x264.mp4", " -c:v libx264 -f mp4 -r 25 -s 160x120 -crf 23", {160, 120}},
        {"scaled-x264.mp4", " -c:v libx264 -f mp4 -r 25 -s 160x120 -crf 23", {200, 150}},
        {"mpeg4.avi", " -c:v mpeg4 -f avi -r 25 -s 160x120 -q:v 3", {160, 120}},
        {"xvid.avi", " -c:v libxvid -f avi -r 25 -s 160x120 -q:v 3", {160, 120}},
        {"vp8.webm", " -c:v libvpx -f webm -r 25 -s 160x120", {160, 120}},
        {"mpeg2.mpg", " -c:v mpeg2video -f mpeg -r 25 -s 160x120 -q:v 3", {160, 120}},
        {"msmpeg4.avi", " -c:v msmpeg4 -f avi -r 25 -s 160x120 -q:v 3", {160, 120}},
        {"flv.flv", " -c:v flv -f flv -r 25 -s 160x120 -q:v 3", {160, 120}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TempDir dir;
        std::vector<std::vector<QImage>> decoded;
        for (const bool withRepeats : {false, true}) {
            const QString file = dir.file(QString(withRepeats ? "repeats-" : "full-") + test.name);
            std::vector<std::int64_t> drawn;
            Encoder encoder;
            encoder.setVideoInput(stillPictures(drawn), test.canvas, withRepeats ? repeatsPrevious : RepeatQuery());
            const RunResult run = encodeToEnd(encoder, test.options, OutputTarget::file(file));
            ASSERT_TRUE(run.configured) << run.configureError;
            ASSERT_EQ(run.end.outcome, Outcome::Finished) << run.end.error;
            if (withRepeats)
                EXPECT_EQ(drawn, (std::vector<std::int64_t>{0, 10, 20, 30, 40, kFrames}));
            else
                EXPECT_EQ(drawn.size(), std::size_t(kFrames + 1));
            decoded.push_back(decodeFrames(file));
            EXPECT_EQ(decoded.back().size(), std::size_t(kFrames));
        }
        ASSERT_EQ(decoded[0].size(), decoded[1].size());
        for (std::size_t i = 0; i < decoded[0].size(); ++i)
            EXPECT_TRUE(decoded[0][i] == decoded[1][i]) << "frame " << i;
        // The pictures differ, so equal files are no accident of a blank video.
        ASSERT_FALSE(decoded[1].empty());
        EXPECT_FALSE(decoded[1].front() == decoded[1].back());
    }
}

// A still without end draws its first frame only (the query is not asked for
// frame 0), advances the progress, and still stops on request.
TEST(RepeatedFramesTest, EndlessStillDrawsOnceAndStops)
{
    TempDir dir;
    const QString file = dir.file("still.mp4");
    std::atomic<int> draws{0};
    std::mutex mutex;
    std::condition_variable advanced;
    std::int64_t reachedUs = 0;
    Encoder encoder;
    encoder.setVideoInput(
        [&](vexa::platform::Bitmap& canvas, std::int64_t, std::int64_t) {
            ++draws;
            canvas.fill(0xFF3060C0u);
            return true;
        },
        QSize(160, 120), [](std::int64_t) { return true; });
    encoder.setProgressHandler([&](const EncoderProgress& progress) {
        const std::lock_guard lock(mutex);
        reachedUs = progress.timeUs;
        advanced.notify_all();
    });
    ASSERT_TRUE(configure(encoder, " -c:v mpeg4 -f mp4 -r 25 -s 160x120 -q:v 3", OutputTarget::file(file)));
    ASSERT_TRUE(encoder.start());
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(advanced.wait_for(lock, 20s, [&] { return reachedUs >= 2000000; }));
    }
    encoder.stop(true);
    ASSERT_TRUE(encoder.result().has_value());
    EXPECT_EQ(encoder.result()->outcome, Outcome::Stopped);
    EXPECT_EQ(draws, 1);
    EXPECT_FALSE(QFile::exists(file));
}
