/*
 * Exercises platform::SoundDecoder on clips that ffmpeg generates in a temporary folder. A decoder
 * is opened first. After that, decodeBlock moves to the next block, blockSize gives its length,
 * and read drains bytes. Block reads and plain stream reads draw from one shared position. Output
 * is checked against the fixed frame size and rate, and failed opens must leave the decoder closed
 * with lastError set.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sound_decoder.h"
#include "support/generated_sound.h"
#include "support/temp_dir.h"

using namespace vexa;
using platform::SoundOpen;

namespace {

class SoundDecoderTest : public testing::Test {
protected:
    // Generates a clip of the given length. When that fails, ADD_FAILURE records a non-fatal
    // failure and the empty path is still returned, so the caller's open assertion reports it
    // next.
    QString song(const QString& name, double seconds)
    {
        const QString path = test::generateMedia(dir.file(name), seconds);
        if (path.isEmpty())
            ADD_FAILURE() << "ffmpeg could not make " << name.toStdString();
        return path;
    }
    // Looks for ffmpeg on the search path; tests that need generated clips skip when it is absent.
    bool haveFfmpeg() const { return !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty(); }

    test::TempDir dir;
};

} // namespace

TEST_F(SoundDecoderTest, DecodesEveryFormatToTheOneSoundFormat)
{
    if (!haveFfmpeg())
        GTEST_SKIP() << "ffmpeg is not installed";
    // Each codec name is matched as a prefix of codecDescription, so whatever follows the opening
    // parenthesis may vary.
    const struct {
        const char* file;
        const char* codec;
    } cases[] = {{"a.mp3", "mp3 ("}, {"a.m4a", "aac ("}, {"a.wav", "pcm_s16le ("}, {"a.mp4", "aac ("}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        platform::SoundDecoder decoder;
        ASSERT_EQ(decoder.open(song(c.file, 1.5)), SoundOpen::Opened) << decoder.lastError().toStdString();
        EXPECT_TRUE(decoder.codecDescription().startsWith(c.codec)) << decoder.codecDescription().toStdString();
        // A 1.5 s clip must report 1 500 000 µs, give or take 60 ms.
        EXPECT_NEAR(decoder.durationUs(), 1500000, 60000);
        std::int64_t bytes = 0;
        // Drains the clip block by block, reading exactly blockSize bytes each time, until
        // decodeBlock reports the end.
        while (decoder.decodeBlock()) {
            const int block = decoder.blockSize();
            std::vector<std::uint8_t> into(static_cast<std::size_t>(block));
            ASSERT_TRUE(decoder.read(into.data(), block));
            bytes += block;
        }
        // 48 kHz in, 44.1 kHz out; codec padding adds a little.
        EXPECT_NEAR(static_cast<double>(bytes / platform::kSoundFrameBytes), 1.5 * platform::kSoundRate, 3000);
        // A whole number of frames shows that no block ends part-way through a frame.
        EXPECT_EQ(bytes % platform::kSoundFrameBytes, 0);
    }
}

TEST_F(SoundDecoderTest, BlocksAndStreamReadsShareOnePosition)
{
    if (!haveFfmpeg())
        GTEST_SKIP() << "ffmpeg is not installed";
    const QString file = song("a.wav", 1);
    platform::SoundDecoder whole, mixed;
    ASSERT_EQ(whole.open(file), SoundOpen::Opened);
    ASSERT_EQ(mixed.open(file), SoundOpen::Opened);
    // 12 288 bytes: read in one call by whole and in three pieces by mixed.
    std::vector<std::uint8_t> expected(4096 * 3), got(4096 * 3);
    ASSERT_TRUE(whole.read(expected.data(), static_cast<int>(expected.size())));
    // Part of a block, then a stream read across block ends, then the rest.
    ASSERT_TRUE(mixed.decodeBlock());
    ASSERT_TRUE(mixed.read(got.data(), 400));
    EXPECT_EQ(mixed.readable(8000), 8000);
    ASSERT_TRUE(mixed.read(got.data() + 400, 8000));
    // The rest is 12 288 − 8 400 = 3 888 bytes. Equal buffers prove that read carried on inside
    // the block decodeBlock had opened.
    ASSERT_TRUE(mixed.read(got.data() + 8400, static_cast<int>(got.size()) - 8400));
    EXPECT_EQ(got, expected);
}

TEST_F(SoundDecoderTest, RefusalsAreCleanFailures)
{
    platform::SoundDecoder decoder;
    std::uint8_t byte[4] = {};
    // A decoder that was never opened refuses every call and supplies no bytes.
    EXPECT_FALSE(decoder.decodeBlock());
    EXPECT_EQ(decoder.readable(4), 0);
    EXPECT_FALSE(decoder.read(byte, 4));

    EXPECT_EQ(decoder.open(dir.file("missing.mp3")), SoundOpen::Unreadable);
    EXPECT_FALSE(decoder.lastError().isEmpty());
    EXPECT_EQ(decoder.open(dir.write("text.mp3", "not a song at all")), SoundOpen::Unreadable);
    // Names are files, never URLs to fetch.
    EXPECT_EQ(decoder.open(QStringLiteral("http://127.0.0.1:9/song.mp3")), SoundOpen::Unreadable);
    EXPECT_FALSE(decoder.isOpen());
    EXPECT_FALSE(decoder.decodeBlock());

    // The checks above need no generated clip, so they run before this skip.
    if (!haveFfmpeg())
        GTEST_SKIP() << "ffmpeg is not installed";
    const QString silent = test::generateMedia(dir.file("silent.mp4"), 1, false);
    ASSERT_FALSE(silent.isEmpty());
    EXPECT_EQ(decoder.open(silent), SoundOpen::NoAudio);
    EXPECT_EQ(decoder.lastError(), QStringLiteral("No audio stream in the input file !"));
}
