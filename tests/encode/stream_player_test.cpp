/*
 * Exercises StreamPlayer against a LiveStream that an Encoder writes while the player reads. The
 * tests cover playback that halts at the written end and resumes when more arrives, seeking,
 * pausing, pictures kept to the sound clock of an SDL device, looping, and ending in an error for
 * a stream that is not video. The helpers play the player's two consumers. pullUntil drives
 * pullSound the way a device callback would, which is what moves clockUs. pictureDue is polled the
 * way a window timer would poll it. Decoded pictures are checked by colour, since showsSecond
 * matches each second of the encoded media against kSecondColours.
 */
#include <gtest/gtest.h>

#include <QSet>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "encoder_test_media.h"
#include "live_encoding.h"
#include "platform/sdl_audio_out.h"
#include "platform/stream_player.h"

using namespace vexa::encode;
using namespace vexa::platform;
using namespace vexa::test;
using namespace std::chrono_literals;

namespace {

// One frame's length in microseconds: 250 frames make 10 s, so 25 frames a second. It is also the
// largest allowed gap between a picture's time and the clock.
constexpr std::int64_t kFrameUs = 40000;
constexpr int kPullBytes = 1024 * 4;   // what the sound device takes at a time

// The colour of colourFrames' second `second`, seen in a decoded picture.
bool showsSecond(const QImage& picture, std::int64_t second)
{
    // Samples one pixel, at the middle column and three quarters down. Each channel may differ by
    // up to 69, so colour drift from compression still matches.
    const QRgb seen = picture.pixel(picture.width() / 2, picture.height() * 3 / 4);
    // The colours repeat by second: with four colours in the table, second 5 would pick entry 1.
    const QRgb wanted = kSecondColours[second % std::size(kSecondColours)];
    return std::abs(qRed(seen) - qRed(wanted)) < 70 && std::abs(qGreen(seen) - qGreen(wanted)) < 70
        && std::abs(qBlue(seen) - qBlue(wanted)) < 70;
}

// Pulls sound as a sound device does, a block every 23 ms, until the clock
// passes `untilUs` or stops moving for a while; the clock reached.
std::int64_t pullUntil(StreamPlayer& player, std::int64_t untilUs)
{
    std::vector<std::uint8_t> block(kPullBytes);
    auto lastMove = std::chrono::steady_clock::now();
    std::int64_t clock = player.clockUs();
    // Stops on reaching untilUs, or after 1.5 s of wall time with no change in the clock. That is
    // how a halt at the written end shows up without hanging the test.
    while (clock < untilUs && std::chrono::steady_clock::now() - lastMove < 1500ms) {
        player.pullSound(block.data(), kPullBytes);
        // Only a change in the clock resets the stall timer, so pulls made while buffering leave
        // it running.
        if (player.clockUs() != clock) {
            clock = player.clockUs();
            lastMove = std::chrono::steady_clock::now();
        }
        // Sleeps between pulls so decoding can go on, as the gap between a real device's callbacks
        // would allow.
        std::this_thread::sleep_for(23ms);
    }
    return clock;
}

// Reads the block as little-endian signed 16-bit samples and reports sound if any sample's
// magnitude exceeds 1000. For example, bytes 0x34 then 0x12 give 0x1234 = 4660, which counts.
bool hasSound(const std::vector<std::uint8_t>& block)
{
    for (std::size_t i = 0; i + 1 < block.size(); i += 2)
        if (std::abs(static_cast<std::int16_t>(block[i] | block[i + 1] << 8)) > 1000)
            return true;
    return false;
}

} // namespace

TEST(StreamPlayerTest, PlaysWhileTheStreamIsWrittenBuffersAtItsEndThenSeeksAndPauses)
{
    auto stream = std::make_shared<LiveStream>();
    Encoder encoder;
    // The writer stops at the gate after 60 frames, which is 2.4 s at 40 ms each. That upper bound
    // is why the clock must stay below 2400000 until the gate opens.
    const FrameGate gate(60);
    // An empty string means the encoding started; 75 frames make 3 s of media.
    ASSERT_EQ(startLiveEncoding(encoder, *stream, 75, &gate), "");
    ASSERT_TRUE(gate.waitReached());

    StreamPlayer player(stream, QStringLiteral("preview"));
    // A player is buffering before anything has been pulled.
    EXPECT_TRUE(player.isBuffering());
    // Playback starts on what is written and waits where the writer stopped.
    const std::int64_t reached = pullUntil(player, 3000000);
    // Above 1 s shows that playback ran on the written part. The upper bound shows it never went
    // past the 60 frames written.
    EXPECT_GT(reached, 1000000);
    EXPECT_LT(reached, 2400000);
    EXPECT_TRUE(player.isBuffering());
    EXPECT_EQ(stream->state(), LiveStream::State::Open);
    const StreamPlayer::Picture held = player.pictureDue();
    // The held picture is at most one frame behind the clock, and its colour matches its own
    // second.
    EXPECT_LE(held.clockUs - held.timeUs, kFrameUs);
    EXPECT_TRUE(showsSecond(held.image, held.timeUs / 1000000));

    // Opening the gate lets the writer add the last 15 frames, so the clock can pass 2.5 s.
    gate.open();
    EXPECT_GE(pullUntil(player, 2500000), 2500000);
    EXPECT_TRUE(player.error().isEmpty()) << player.error().toStdString();
    EXPECT_EQ(player.videoSize(), QSize(160, 120));

    // seek moves the clock at once, before any further pull.
    player.seek(600000);
    EXPECT_EQ(player.clockUs(), 600000);
    EXPECT_GE(pullUntil(player, 700000), 700000);
    const StreamPlayer::Picture afterSeek = player.pictureDue();
    // The first picture after the seek may be the frame that starts up to 40 ms before 600 ms.
    EXPECT_GE(afterSeek.timeUs, 600000 - kFrameUs);
    EXPECT_LE(afterSeek.timeUs, afterSeek.clockUs);
    // 600 ms lies in second 0.
    EXPECT_TRUE(showsSecond(afterSeek.image, 0));
    std::vector<std::uint8_t> block(kPullBytes);
    player.pullSound(block.data(), kPullBytes);
    EXPECT_TRUE(hasSound(block));

    // While paused, a pull leaves the clock where it is and writes silence into the block.
    player.setPaused(true);
    const std::int64_t pausedAt = player.clockUs();
    player.pullSound(block.data(), kPullBytes);
    EXPECT_EQ(player.clockUs(), pausedAt);
    EXPECT_FALSE(hasSound(block));
    player.setPaused(false);
    // Waits for the encoder before the stream and the player's locals are destroyed.
    encoder.wait();
}

TEST(StreamPlayerTest, ThroughTheSoundDevicePicturesKeepToTheSoundClockAndLoopToTheStart)
{
    // With the dummy SDL audio driver, the callback runs without a sound card, so the clock
    // advances on machines with no audio device.
    qputenv("SDL_AUDIODRIVER", "dummy");
    auto stream = std::make_shared<LiveStream>();
    Encoder encoder;
    ASSERT_EQ(startLiveEncoding(encoder, *stream, 250, nullptr), "");   // 10 s
    StreamPlayer player(stream, QStringLiteral("preview"));
    // The device callback is the only caller of pullSound here, so the clock the pictures follow
    // is the device's.
    SdlAudioOut sound([&player](std::uint8_t* into, int bytes) { player.pullSound(into, bytes); });
    ASSERT_TRUE(sound.open()) << sound.error().toStdString();

    QSet<std::int64_t> shown;
    std::int64_t worstGapUs = 0;
    bool wrongColour = false;
    bool restarted = false;
    const auto limit = std::chrono::steady_clock::now() + 60s;
    // Polls until a picture from near the start is due after at least one loop, or until 60 s
    // pass.
    while (!restarted && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(5ms);   // a window's timer
        const StreamPlayer::Picture picture = player.pictureDue();
        if (picture.image.isNull())
            continue;
        // Keeps the worst distance between a picture's time and the clock, in either direction.
        worstGapUs = std::max(worstGapUs, std::abs(picture.clockUs - picture.timeUs));
        wrongColour = wrongColour || !showsSecond(picture.image, picture.timeUs / 1000000);
        shown.insert(picture.timeUs);
        // A restart counts only once the loop counter is positive and a picture from the first
        // half second is due.
        restarted = player.loops() > 0 && picture.timeUs < 500000;
    }
    EXPECT_TRUE(restarted) << "loops: " << player.loops() << ", error: " << player.error().toStdString();
    // The duration, in whole tenths of a second, must be 10.0 s for 250 frames.
    EXPECT_EQ(player.durationUs() / 100000, 100);
    // Pictures due every 5 ms of a 23 ms sound block: nearly every frame is seen.
    EXPECT_GT(shown.size(), 230);
    EXPECT_LE(worstGapUs, kFrameUs);
    EXPECT_FALSE(wrongColour);
    // The encoder finished normally while being played.
    EXPECT_EQ(encoder.result()->outcome, Outcome::Finished);
}

TEST(StreamPlayerTest, AStreamThatIsNoVideoEndsInAnErrorNotAWait)
{
    struct Case {
        const char* bytes;
        bool writerFailed;
    };
    // One stream holds bytes that are not a video and is finished. The other holds nothing and its
    // writer failed. Both must end in an error rather than a wait.
    for (const Case& c : {Case{"this is not a video at all", false}, Case{"", true}}) {
        auto stream = std::make_shared<LiveStream>();
        stream->writeAt(0, reinterpret_cast<const std::uint8_t*>(c.bytes), std::strlen(c.bytes));
        c.writerFailed ? stream->fail() : stream->finish();
        StreamPlayer player(stream, QStringLiteral("preview"));
        const auto limit = std::chrono::steady_clock::now() + 10s;
        // Polls up to 10 s for the error; a player that kept waiting would leave it empty and fail
        // the checks below.
        while (player.error().isEmpty() && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(10ms);
        // The error carries the label given to the player at construction.
        EXPECT_TRUE(player.error().contains("preview")) << player.error().toStdString();
        EXPECT_FALSE(player.isBuffering());
        // Filled with 0x55 so that an untouched block reads as samples of 0x5555 = 21845 and would
        // count as sound. The check therefore proves the player wrote silence into it.
        std::vector<std::uint8_t> block(kPullBytes, 0x55);
        player.pullSound(block.data(), kPullBytes);
        EXPECT_FALSE(hasSound(block));
        EXPECT_EQ(player.clockUs(), 0);
        EXPECT_TRUE(player.pictureDue().image.isNull());
    }
}

TEST(StreamPlayerTest, ClosingWhileWaitingForTheWriterReturnsAtOnce)
{
    auto stream = std::make_shared<LiveStream>();   // the writer has not begun
    const auto before = std::chrono::steady_clock::now();
    {
        // The writer never starts, so the player is still waiting on it when it is destroyed.
        // Destruction must not block on that wait.
        StreamPlayer player(stream, QStringLiteral("preview"));
        std::this_thread::sleep_for(100ms);
        EXPECT_TRUE(player.isBuffering());
    }
    // Construction, 100 ms of sleep and destruction together must take well under 2 s.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
}
