/*
 * Runs the Encoder end to end on generated colour frames and a sine tone, then checks what it
 * wrote using the ffprobe and ffmpeg programs. Each test sets the encoder's inputs, hands an
 * option text and an output target to encodeToEnd, and requires that configuration succeeds and
 * the run finishes (or fails, where that is the point). Then it probes the file or memory buffer
 * for codecs, sizes, durations, frame counts and decoded colours. Output paths come from the
 * fixture's TempDir, and every test is skipped when either tool is missing from the path.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <atomic>
#include <vector>

#include "encode/x264_lookahead.h"
#include "encoder_test_media.h"
#include "support/temp_dir.h"

using namespace vexa::encode;
using namespace vexa::test;

namespace {

// Two seconds in microseconds: the tone's length, and the duration the finished files are expected
// to report.
constexpr std::int64_t kTwoSeconds = 2000000;
constexpr int kFrames = 50;   // 2 s at 25 fps

// Fixture shared by every encoder test. It skips tests on machines without the tools and gives
// each test its own temporary directory.
class EncoderRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Every check after a run goes through these external programs, so without them a test
        // could only fail.
        if (ffprobePath().isEmpty() || ffmpegPath().isEmpty())
            GTEST_SKIP() << "ffprobe/ffmpeg not installed";
    }

    // Each test gets a fresh directory, and dir.file names the outputs inside it.
    TempDir dir;
};

// The colour at the centre of one decoded 8x8 frame.
std::uint32_t centreColour(const QByteArray& tinyFrames, int frame)
{
    // Each decoded frame is 8 * 8 pixels of 3 bytes, so 192 bytes. The centre pixel (4,4) starts
    // at (4*8+4)*3 = 108. Frame 0 reads bytes 108..110 and frame 49 reads 49*192+108 = 9516.
    const int at = frame * 8 * 8 * 3 + (4 * 8 + 4) * 3;
    // A decode that came back short gives 0. Every entry in kSecondColours has one channel at
    // 0xFF, so 0 fails near() against any of them.
    if (at + 2 >= tinyFrames.size())
        return 0;
    const auto byte = [&](int i) { return std::uint32_t(std::uint8_t(tinyFrames[at + i])); };
    // Packs R, G, B below an opaque alpha, the same layout as kSecondColours, so the two can be
    // compared directly.
    return 0xFF000000u | byte(0) << 16 | byte(1) << 8 | byte(2);
}

// Compares the blue, green and red bytes separately and ignores alpha. Each channel may drift by
// up to `tolerance` through lossy encoding and the 8x8 scale-down.
bool near(std::uint32_t a, std::uint32_t b, int tolerance = 24)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > tolerance)
            return false;
    return true;
}

} // namespace

// Main MP4 path: H.264 High profile with AAC. It checks frame count, codecs, durations, the
// colours at both ends and the progress reports.
TEST_F(EncoderRunTest, H264AndAacInMp4KeepEveryFrameAndTheirColours)
{
    const QString file = dir.file("out.mp4");
    Encoder encoder;
    encoder.setVideoInput(colourFrames(kFrames), QSize(320, 240));
    encoder.setAudioInput(sineSound(kTwoSeconds));
    std::vector<EncoderProgress> reports;
    // Collects every progress report so the test can check that timeUs never goes backwards.
    encoder.setProgressHandler([&](const EncoderProgress& p) { reports.push_back(p); });
    const RunResult run = encodeToEnd(
        encoder,
        " -q:v 3 -c:v libx264 -profile:v high -pix_fmt yuv420p -r 25/1 -s 320x240 -c:a aac -astrict experimental"
        " -b:a 128k -ac 2 -ar 44100 -aspect 4:3 -threads 2 -crf 25",
        OutputTarget::file(file));
    ASSERT_TRUE(run.configured) << run.configureError;
    ASSERT_EQ(run.end.outcome, Outcome::Finished) << run.end.error;

    EXPECT_EQ(countVideoFrames(file), kFrames);
    EXPECT_EQ(probe(file, "v", "stream=codec_name"), "h264");
    EXPECT_EQ(probe(file, "v", "stream=profile"), "High");
    EXPECT_EQ(probe(file, "a", "stream=codec_name"), "aac");
    // The format duration covers both streams, so it gets a looser margin than the video stream.
    // Fifty frames at 25 fps fix the video stream at 2.0 s.
    EXPECT_NEAR(probe(file, "", "format=duration").toDouble(), 2.0, 0.1);
    EXPECT_NEAR(probe(file, "v", "stream=duration").toDouble(), 2.0, 0.01);

    const QByteArray frames = decodeTinyFrames(file);
    // Frame 0 sits at 0 s, in second 0. Frame 49 sits at 1.96 s at 25 fps, in second 1, so their
    // centres should show the first and second colours.
    EXPECT_TRUE(near(centreColour(frames, 0), kSecondColours[0])) << std::hex << centreColour(frames, 0);
    EXPECT_TRUE(near(centreColour(frames, kFrames - 1), kSecondColours[1]))
        << std::hex << centreColour(frames, kFrames - 1);

    ASSERT_FALSE(reports.empty());
    for (std::size_t i = 1; i < reports.size(); ++i)
        EXPECT_GE(reports[i].timeUs, reports[i - 1].timeUs);
    // The final report must count exactly the bytes on disk and stop within 50 ms of the two
    // seconds of input.
    EXPECT_EQ(run.end.progress.bytes, QFile(file).size());
    EXPECT_NEAR(double(run.end.progress.timeUs), double(kTwoSeconds), 50000);
}

// One row per container and codec mix. Each output is probed for codec, size, display aspect,
// duration and audio settings.
TEST_F(EncoderRunTest, VideoOnlyAndOtherContainersDecodeWithTheirSettings)
{
    struct Case {
        const char* name;
        const char* options;
        bool withSound;
        const char* videoCodec;
        const char* size;          // ffprobe width,height
        const char* audioCheck;    // "codec,rate,channels", or empty
        const char* aspect;        // display aspect ffprobe reports (without -aspect: the codec's own)
    };
    // The video-only row expects an empty audio check, because probing a missing audio stream
    // prints nothing. Its aspect is "N/A" because no -aspect is given.
    const Case cases[] = {
        {"video-only.mp4", " -q:v 0 -c:v libx264 -r 25/1 -s 320x240 -threads 2 -crf 23", false, "h264", "320\n240",
         "", "N/A"},
        {"mpeg4.avi", " -q:v 3 -c:v mpeg4 -f avi -r 25/1 -s 320x240 -c:a libmp3lame -b:a 128k -ac 2 -ar 44100",
         true, "mpeg4", "320\n240", "mp3,44100,2", "4:3"},
        {"mpeg4.mp4",
         " -q:v 5 -c:v mpeg4 -f mp4 -r 25/1 -s 160x120 -c:a aac -astrict experimental -b:a 128k -aspect 16:9",
         true, "mpeg4", "160\n120", "aac,44100,2", "16:9"},
        {"small.3gp", " -q:v 8 -c:v mpeg4 -f 3gp -r 25/1 -s 176x144 -c:a aac -b:a 12.2k -ac 1 -ar 8000 -aspect 11:9", true,
         "mpeg4", "176\n144", "aac,8000,1", "11:9"},
    };
    // SCOPED_TRACE names the failing row. An ASSERT inside the loop still ends the whole test at
    // the first bad row.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const QString file = dir.file(test.name);
        Encoder encoder;
        encoder.setVideoInput(colourFrames(kFrames), QSize(320, 240));
        if (test.withSound)
            encoder.setAudioInput(sineSound(kTwoSeconds));
        const RunResult run = encodeToEnd(encoder, test.options, OutputTarget::file(file));
        ASSERT_TRUE(run.configured) << run.configureError;
        ASSERT_EQ(run.end.outcome, Outcome::Finished) << run.end.error;
        EXPECT_EQ(countVideoFrames(file), kFrames);
        EXPECT_EQ(probe(file, "v", "stream=codec_name"), test.videoCodec);
        EXPECT_EQ(probe(file, "v", "stream=width,height"), test.size);
        EXPECT_EQ(probe(file, "v", "stream=display_aspect_ratio"), test.aspect);
        EXPECT_NEAR(probe(file, "", "format=duration").toDouble(), 2.0, 0.15);
        // ffprobe prints one value per line, so the newlines become commas to match forms like
        // "mp3,44100,2".
        const QString audio = probe(file, "a", "stream=codec_name,sample_rate,channels").replace('\n', ',');
        EXPECT_EQ(audio, test.audioCheck);
    }
}

TEST_F(EncoderRunTest, DiscTargetsMakeProgramStreamsThatDecode)
{
    struct Case {
        const char* name;
        const char* options;
        const char* video;   // codec, width, height
        const char* audio;   // codec, rate
        int frames;
    };
    // Sixty frames at 30000/1001 fps last 60*1001/30000 = 2.002 s. That matches the two-second
    // tone the way 50 frames at 25 fps do.
    const Case cases[] = {
        {"disc.mpg", " -target pal-vcd -r 25 -q:v 0 -aspect 4:3", "mpeg1video\n352\n288", "mp2\n44100", kFrames},
        {"disc.vob", " -target ntsc-dvd -r 30000/1001 -q:v 0 -aspect 16:9", "mpeg2video\n720\n480", "ac3\n48000",
         60},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const QString file = dir.file(test.name);
        Encoder encoder;
        encoder.setVideoInput(colourFrames(test.frames), QSize(320, 240));
        encoder.setAudioInput(sineSound(kTwoSeconds));
        const RunResult run = encodeToEnd(encoder, test.options, OutputTarget::file(file));
        ASSERT_TRUE(run.configured) << run.configureError;
        ASSERT_EQ(run.end.outcome, Outcome::Finished) << run.end.error;
        // "mpeg" is the format name ffprobe reports for an MPEG program stream, the container both
        // disc targets should produce.
        EXPECT_EQ(probe(file, "", "format=format_name"), "mpeg");
        EXPECT_EQ(probe(file, "v", "stream=codec_name,width,height"), test.video);
        EXPECT_EQ(probe(file, "a", "stream=codec_name,sample_rate"), test.audio);
        EXPECT_EQ(countVideoFrames(file), test.frames);
        QString errors;
        // The decoder runs with -v error, so anything captured from stderr is a reported decode
        // error.
        EXPECT_FALSE(decodeTinyFrames(file, &errors).isEmpty());
        EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
    }
}

// One second of pictures against two seconds of sound. The video keeps its 25 frames and the audio
// stream still runs the full 2 s.
TEST_F(EncoderRunTest, SoundAndPicturesOfDifferentLengthsEndWithTheLonger)
{
    const QString file = dir.file("longer-sound.mp4");
    Encoder encoder;
    encoder.setVideoInput(colourFrames(25), QSize(320, 240));
    encoder.setAudioInput(sineSound(kTwoSeconds));
    const RunResult run = encodeToEnd(encoder, " -c:v libx264 -r 25/1 -c:a aac", OutputTarget::file(file));
    ASSERT_TRUE(run.configured) << run.configureError;
    ASSERT_EQ(run.end.outcome, Outcome::Finished) << run.end.error;
    EXPECT_EQ(countVideoFrames(file), 25);
    EXPECT_NEAR(probe(file, "a", "stream=duration").toDouble(), 2.0, 0.1);
}

// A file with sound but not a single picture is no video: the run fails
// instead of finishing with a file that has no video stream.
TEST_F(EncoderRunTest, APictureSourceThatGivesNoFrameFailsTheRun)
{
    // Tried with and without sound, so a sound stream alone cannot turn an empty picture source
    // into a finished run.
    for (const bool withSound : {true, false}) {
        SCOPED_TRACE(withSound);
        const QString file = dir.file(withSound ? "no-frames-sound.mp4" : "no-frames.mp4");
        Encoder encoder;
        encoder.setVideoInput(colourFrames(0), QSize(320, 240));
        if (withSound)
            encoder.setAudioInput(sineSound(kTwoSeconds));
        const RunResult run = encodeToEnd(encoder, " -c:v libx264 -r 25/1 -c:a aac", OutputTarget::file(file));
        ASSERT_TRUE(run.configured) << run.configureError;
        // Configuration succeeds here. The failure only shows up once the run finds the source has
        // no first frame.
        EXPECT_EQ(run.end.outcome, Outcome::Failed);
        EXPECT_FALSE(run.end.error.empty());
    }
}

// Encodes into a memory buffer. The name passed along must not be created on disk.
TEST_F(EncoderRunTest, MemoryOutputHoldsAFileTheToolsCanRead)
{
    std::vector<std::uint8_t> buffer;
    Encoder encoder;
    encoder.setVideoInput(colourFrames(kFrames), QSize(320, 240));
    encoder.setAudioInput(sineSound(kTwoSeconds));
    const RunResult run = encodeToEnd(
        encoder, " -q:v 3 -c:v mpeg4 -f mp4 -r 25/1 -s 320x240 -c:a aac -astrict experimental -b:a 128k",
        OutputTarget::inMemory(buffer, dir.file("1.mp4")));
    ASSERT_TRUE(run.configured) << run.configureError;
    ASSERT_EQ(run.end.outcome, Outcome::Finished) << run.end.error;
    EXPECT_FALSE(QFile::exists(dir.file("1.mp4")));
    ASSERT_FALSE(buffer.empty());
    // Progress bytes must equal exactly what landed in the buffer.
    EXPECT_EQ(run.end.progress.bytes, std::int64_t(buffer.size()));

    // The buffer is written to a real file only so that ffprobe can read it.
    const QString copy = dir.write("copy.mp4", QByteArray(reinterpret_cast<const char*>(buffer.data()),
                                                          qsizetype(buffer.size())));
    EXPECT_EQ(countVideoFrames(copy), kFrames);
    EXPECT_EQ(probe(copy, "a", "stream=codec_name"), "aac");
}

// Checks the lookahead helper directly, then checks the value libx264 actually used, read from the
// settings text it embeds in the stream.
TEST_F(EncoderRunTest, X264LookAheadShortensAboveHdReadyFramesUnlessAPresetSetsIt)
{
    // 800x800 keeps 40 frames; 3840x2160 drops to 10.
    EXPECT_EQ(x264LookaheadFrames(800, 800), 40);
    EXPECT_EQ(x264LookaheadFrames(3840, 2160), 10);

    // libx264 writes the settings it used into the stream.
    struct Case {
        const char* size;
        const char* extra;
        const char* setting;
    };
    // 720p keeps 40 and 1080p drops to 17. With an explicit preset, libx264's own value of 30 is
    // left in place.
    const Case cases[] = {
        {"1280x720", "", " rc_lookahead=40 "},
        {"1920x1080", "", " rc_lookahead=17 "},
        {"1920x1080", " -preset fast", " rc_lookahead=30 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.size) + c.extra);
        // Splits text such as "1280x720" into the width and height for the input size.
        const QStringList sides = QString::fromLatin1(c.size).split('x');
        std::vector<std::uint8_t> buffer;
        Encoder encoder;
        // Three frames are enough, because the settings text is written whether the stream is long
        // or short.
        encoder.setVideoInput(colourFrames(3), QSize(sides[0].toInt(), sides[1].toInt()));
        const RunResult run = encodeToEnd(
            encoder, QStringLiteral(" -c:v libx264 -r 25/1 -s %1 -threads 2 -crf 23%2").arg(c.size, c.extra),
            OutputTarget::inMemory(buffer, dir.file("la.mp4")));
        ASSERT_TRUE(run.configured) << run.configureError;
        ASSERT_EQ(run.end.outcome, Outcome::Finished) << run.end.error;
        const QByteArray stream(reinterpret_cast<const char*>(buffer.data()), qsizetype(buffer.size()));
        // The spaces around each setting make the match exact, so " rc_lookahead=17 " cannot be
        // satisfied by a longer number that starts with 17.
        EXPECT_TRUE(stream.contains(c.setting));
    }
}

// Output names must always be treated as plain paths. URL-shaped names are refused at
// configuration, and a "pipe:" name becomes an ordinary file.
TEST_F(EncoderRunTest, OutputNamesNeverSelectAProtocol)
{
    const QString previous = QDir::currentPath();
    // Relative names now land in the temporary directory. The previous directory is restored at
    // the end of the test.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    {
        Encoder encoder;
        encoder.setVideoInput(colourFrames(5), QSize(64, 48));
        // "pipe:out.mp4" must become a file with a colon in its name in the current directory, not
        // a pipe.
        const RunResult pipe = encodeToEnd(encoder, " -c:v mpeg4 -f mp4", OutputTarget::file("pipe:out.mp4"));
        EXPECT_TRUE(pipe.configured) << pipe.configureError;
        EXPECT_EQ(pipe.end.outcome, Outcome::Finished) << pipe.end.error;
        EXPECT_TRUE(QFile::exists(dir.file("pipe:out.mp4")));
    }
    // Each URL-like name must fail configuration with an error text that contains "URL".
    for (const char* url : {"http://example.invalid/out.mp4", "file:///tmp/x.mp4", "tcp://127.0.0.1:9/x"}) {
        Encoder encoder;
        encoder.setVideoInput(colourFrames(5), QSize(64, 48));
        const RunResult run = encodeToEnd(encoder, " -c:v mpeg4 -f mp4", OutputTarget::file(url));
        EXPECT_FALSE(run.configured) << url;
        EXPECT_NE(run.configureError.find("URL"), std::string::npos) << run.configureError;
    }
    QDir::setCurrent(previous);
}
