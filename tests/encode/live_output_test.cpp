/*
 * Encodes into an in-memory LiveStream and reads it back through MemorySource, the AVIO context
 * that the video and sound decoders open. The first test works on a stream that is already
 * finished, checking reads, seeks, end of file, refused writes and seeks within each decoder. The
 * others use a FrameGate to hold the encoder part-way through, so the stream can be decoded while
 * it is still open. The last test stops a run at the gate and checks that its stream is marked
 * failed.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include <chrono>
#include <future>
#include <vector>

#include "encoder_test_media.h"
#include "live_encoding.h"
#include "platform/ff_input.h"
#include "platform/memory_source.h"
#include "platform/sound_decoder.h"
#include "platform/video_decoder.h"
#include "support/temp_dir.h"

extern "C" {
#include <libavformat/avio.h>
}

using namespace vexa::encode;
using namespace vexa::platform;
using namespace vexa::test;
using namespace std::chrono_literals;

namespace {

// Fixture for the live-stream tests. It skips when ffprobe is missing, because countVideoFrames
// needs it.
class LiveOutputTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (ffprobePath().isEmpty())
            GTEST_SKIP() << "ffprobe not installed";
    }

    TempDir dir;
};

// Copies whatever has been written so far. The 0 ms wait keeps the read from blocking on a stream
// that is still open.
QByteArray snapshot(const LiveStream& stream)
{
    QByteArray bytes(qsizetype(stream.size()), '\0');
    stream.read(0, reinterpret_cast<std::uint8_t*>(bytes.data()), int(bytes.size()), 0ms);
    return bytes;
}

// Reports an open failure as a test failure and returns false if either opening the input or
// opening the decoder fails.
bool decoderOver(MemorySource& source, VideoDecoder& decoder)
{
    QString error;
    InputPtr input = openMediaStream(source.context(), QStringLiteral("preview"), &error);
    EXPECT_TRUE(input) << error.toStdString();
    return input && decoder.open(std::move(input), QStringLiteral("preview"));
}

bool mostlyBlue(std::uint32_t argb)
{
    // Checks the low (blue) byte for high and the red byte for low; green is not checked.
    return (argb & 0xFF) > 180 && (argb >> 16 & 0xFF) < 80;
}

} // namespace

TEST_F(LiveOutputTest, TheMemorySourceReadsSeeksEndsAndRefusesWritesOverAnMp4MadeInMemory)
{
    std::vector<std::uint8_t> made;
    Encoder encoder;
    encoder.setVideoInput(colourFrames(50), QSize(160, 120));
    encoder.setAudioInput(sineSound(2000000));
    const RunResult run = encodeToEnd(encoder, kLivePreviewOptions, OutputTarget::inMemory(made, "1.mp4"));
    ASSERT_EQ(run.end.outcome, Outcome::Finished) << run.end.error;
    auto stream = std::make_shared<LiveStream>();
    // The whole file goes in and the stream is finished, so readers see a real end instead of
    // waiting for more bytes.
    ASSERT_TRUE(stream->writeAt(0, made.data(), made.size()));
    stream->finish();

    MemorySource source(stream);
    AVIOContext* io = source.context();
    EXPECT_EQ(avio_size(io), std::int64_t(made.size()));
    std::uint8_t head[8] = {};
    ASSERT_EQ(avio_read(io, head, 8), 8);
    // Bytes 4..7 of an MP4 hold the type of its first box.
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(head + 4), 4), "ftyp");
    const auto tailAt = std::int64_t(made.size()) - 4;
    ASSERT_EQ(avio_seek(io, tailAt, SEEK_SET), tailAt);
    std::uint8_t tail[4] = {};
    ASSERT_EQ(avio_read(io, tail, 4), 4);
    EXPECT_TRUE(std::equal(tail, tail + 4, made.end() - 4));
    // A read at the end returns AVERROR_EOF instead of blocking, because the stream is finished.
    EXPECT_EQ(avio_read(io, tail, 4), AVERROR_EOF);
    EXPECT_TRUE(avio_feof(io));
    // Writing through it is refused and changes nothing.
    EXPECT_LT(io->write_packet(io->opaque, head, 8), 0);
    EXPECT_EQ(snapshot(*stream), QByteArray(reinterpret_cast<const char*>(made.data()), qsizetype(made.size())));

    // Each decoder gets its own MemorySource, so their read positions do not interfere.
    MemorySource pictures(stream);
    VideoDecoder video;
    ASSERT_TRUE(decoderOver(pictures, video)) << video.lastError().toStdString();
    int frames = 0;
    while (video.decode())
        ++frames;
    EXPECT_EQ(frames, 50);
    // A seek lands on the keyframe at or before 1.2 s, so the loop below decodes forward to the
    // first frame at 1.2 s or later.
    ASSERT_TRUE(video.seek(1200000)) << video.lastError().toStdString();
    ASSERT_TRUE(video.decode());
    EXPECT_LE(video.currentPtsUs(), 1200000);   // the keyframe before
    while (video.currentPtsUs() < 1200000 && video.decode()) {
    }
    Bitmap picture;
    video.copyTo(picture);
    // Row 90 lies below the bar, which covers the top 15 rows at height 120. The frame at 1.2 s is
    // in second 1, so it should show the second colour.
    EXPECT_TRUE(mostlyBlue(picture.pixel(80, 90))) << std::hex << picture.pixel(80, 90);   // second 1

    MemorySource sound(stream);
    QString error;
    SoundDecoder decoder;
    ASSERT_EQ(decoder.open(openMediaStream(sound.context(), "preview", &error), "preview"), SoundOpen::Opened);
    ASSERT_TRUE(decoder.seek(1500000)) << decoder.lastError().toStdString();
    int bytes = 0;
    // Reads in blocks of up to 4096 bytes until readable() reports nothing left.
    while (const int got = decoder.readable(4096)) {
        std::vector<std::uint8_t> block(static_cast<std::size_t>(got));
        decoder.read(block.data(), got);
        bytes += got;
    }
    // Half a second is left after the seek, to the sample but for the codec's last frame.
    EXPECT_NEAR(bytes / 4, 22050, 1100);
}

TEST_F(LiveOutputTest, AFragmentedMp4IsDecodedWhileItIsStillBeingWritten)
{
    auto stream = std::make_shared<LiveStream>();
    Encoder encoder;
    // Two thirds of the way in: the writer blocks before frame 50 of 75, with two seconds already
    // produced.
    const FrameGate gate(50);
    ASSERT_EQ(startLiveEncoding(encoder, *stream, 75, &gate), "");
    ASSERT_TRUE(gate.waitReached());
    // The stream must still be open, so everything read below was written while the writer was
    // paused.
    ASSERT_EQ(stream->state(), LiveStream::State::Open);

    // What was written so far is a playable file for other programs too.
    const QString partial = dir.write("partial.mp4", snapshot(*stream));
    // A copy of the partial bytes must already hold at least one second of frames.
    EXPECT_GE(countVideoFrames(partial), 25);

    MemorySource source(stream);
    VideoDecoder video;
    ASSERT_TRUE(decoderOver(source, video)) << video.lastError().toStdString();
    // Decoding runs on another thread, so a read that waits for bytes the writer never sends
    // cannot hang the test.
    auto firstFrames = std::async(std::launch::async, [&] {
        std::vector<std::int64_t> times;
        for (int i = 0; i < 25 && video.decode(); ++i)
            times.push_back(video.currentPtsUs());
        return times;
    });
    // On timeout, cancelling the source releases the decoder and opening the gate releases the
    // encoder, so both threads can end before the test fails.
    if (firstFrames.wait_for(10s) != std::future_status::ready) {
        source.cancel();
        gate.open();
        FAIL() << "decoding waited for bytes the writer had written";
    }
    const std::vector<std::int64_t> times = firstFrames.get();
    ASSERT_EQ(times.size(), 25u);
    // Frames follow at 25 fps (the first one a little longer: the muxer
    // makes room for the sound encoder's start-up samples).
    EXPECT_EQ(times[0], 0);
    // The first gap is allowed 25 ms either way, because of the room made for the sound encoder's
    // start-up samples.
    EXPECT_NEAR(times[1], 40000, 25000);
    for (std::size_t i = 2; i < times.size(); ++i)
        EXPECT_EQ(times[i] - times[i - 1], 40000);
    EXPECT_EQ(stream->state(), LiveStream::State::Open);

    // Releases the remaining 25 frames. The decoder keeps reading until the writer finishes the
    // stream.
    gate.open();
    int frames = 25;
    while (video.decode())
        ++frames;
    EXPECT_EQ(frames, 75);
    EXPECT_TRUE(video.lastError().isEmpty()) << video.lastError().toStdString();
    encoder.wait();
    EXPECT_EQ(encoder.result()->outcome, Outcome::Finished);
    EXPECT_EQ(stream->state(), LiveStream::State::Finished);
}

TEST_F(LiveOutputTest, AStoppedRunClosesItsLiveStreamAsFailedAndKeepsItsBytes)
{
    auto stream = std::make_shared<LiveStream>();
    Encoder encoder;
    // The gate is at frame 30. The stop is requested while the source is blocked, then the gate is
    // opened so the encoder can act on it.
    const FrameGate gate(30);
    ASSERT_EQ(startLiveEncoding(encoder, *stream, 75, &gate), "");
    ASSERT_TRUE(gate.waitReached());
    encoder.stop(false);
    gate.open();
    encoder.wait();
    EXPECT_EQ(encoder.result()->outcome, Outcome::Stopped);
    EXPECT_EQ(stream->state(), LiveStream::State::Failed);
    // The bytes written before the stop remain readable in the failed stream.
    EXPECT_GT(stream->size(), 0);
}
