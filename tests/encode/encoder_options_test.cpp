/*
 * Checks that encoderConfigFor, fed a profile record from outputRecord and an EncoderContext,
 * yields the same EncoderConfig that parseEncoderOptions reads from the matching option text.
 * settingsFor builds the config with the processor count fixed at four, and settingsOfText parses
 * the reference text. expectSameSettings compares the two field by field, so a mismatch names its
 * field. Further tests cover the frame rate when a single clip brings its own rate, and the rate
 * factor chosen for each quality class.
 */
#include <gmock/gmock.h>

#include "encode/encoder_options.h"
#include "encode/output_record.h"

using namespace vexa::encode;

namespace {

// The settings a profile's record gives on a frame, with four processors.
EncoderConfig settingsFor(const char* profile, EncoderContext ctx = {})
{
    // cpuCount is forced to 4 so the expected texts can say -threads 4 on any test machine.
    ctx.cpuCount = 4;
    const auto record = outputRecord(QString::fromUtf8(profile));
    // A record that fails to parse fails this expectation and yields a default EncoderConfig,
    // which then fails the comparison instead of crashing.
    EXPECT_TRUE(std::holds_alternative<OutputRecord>(record)) << profile;
    return std::holds_alternative<OutputRecord>(record) ? encoderConfigFor(std::get<OutputRecord>(record), ctx)
                                                        : EncoderConfig{};
}

// The settings the encoder's option text stands for, as FFmpeg reads it.
EncoderConfig settingsOfText(const char* options)
{
    // A parse failure is reported, but the config is still returned for comparison.
    const ParsedConfig parsed = parseEncoderOptions(options);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return parsed.config;
}

// Only the fields listed here are compared, so a setting added to EncoderConfig but left out of
// this list would go unchecked.
void expectSameSettings(const EncoderConfig& a, const EncoderConfig& b)
{
    EXPECT_EQ(a.format, b.format);
    EXPECT_EQ(a.videoCodec, b.videoCodec);
    EXPECT_EQ(a.audioCodec, b.audioCodec);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.frameRate, b.frameRate);
    EXPECT_EQ(a.aspect, b.aspect);
    EXPECT_EQ(a.videoQuality, b.videoQuality);
    EXPECT_EQ(a.pixelFormat, b.pixelFormat);
    EXPECT_EQ(a.threads, b.threads);
    EXPECT_EQ(a.audioStrictness, b.audioStrictness);
    EXPECT_EQ(a.audioBitRate, b.audioBitRate);
    EXPECT_EQ(a.sampleRate, b.sampleRate);
    EXPECT_EQ(a.channels, b.channels);
    EXPECT_EQ(a.videoBitRate, b.videoBitRate);
    EXPECT_EQ(a.videoMaxRate, b.videoMaxRate);
    EXPECT_EQ(a.videoMinRate, b.videoMinRate);
    EXPECT_EQ(a.videoBufferSize, b.videoBufferSize);
    EXPECT_EQ(a.gopSize, b.gopSize);
    EXPECT_EQ(a.videoCodecOptions, b.videoCodecOptions);
    EXPECT_EQ(a.muxerOptions, b.muxerOptions);
}

} // namespace

// Each profile reaches FFmpeg with the settings of the product's option text
// for it (on a 1280 x 720 frame with four processors).
TEST(EncoderOptions, SettingsOfTheBasicProfile)
{
    // Besides the full comparison, a few values are pinned directly, so that both paths being
    // wrong in the same way is still caught.
    const EncoderConfig basic = settingsFor("0||mp4&mp4@1280*720&MPEG4&25&AAC&3+TB");
    expectSameSettings(basic, settingsOfText(" -q:v 3 -c:v mpeg4 -f mp4 -r 25/1 -s 1280x720 -c:a aac -astrict experimental"
                                             " -b:a 128k -ac 2 -ar 44100 -aspect 16:9 -threads 4"));
    EXPECT_EQ(basic.format, "mp4");
    EXPECT_EQ(basic.frameRate, (Fraction{25, 1}));
    EXPECT_EQ(basic.aspect, (Fraction{16, 9}));
    EXPECT_EQ(basic.audioBitRate, 128000);
    EXPECT_EQ(basic.threads, 4);
}

TEST(EncoderOptions, ProfileVariantsTable)
{
    const struct {
        const char* profile;
        const char* options;
    } cases[] = {
        // No class gives "-q:v 0"; MP3 has no "-astrict".
        {"A||avi&avi@1280*720&MPEG4&25&MP3+",
         " -q:v 0 -c:v mpeg4 -f avi -r 25/1 -s 1280x720 -c:a libmp3lame -b:a 128k -ac 2 -ar 44100"
         " -aspect 16:9 -threads 4"},
        // 3GP: mono, 8 kHz, 12.2 kbit/s.
        {"B||3gp&3gp@1280*720&MPEG4&15&AAC&5+",
         " -q:v 5 -c:v mpeg4 -f 3gp -r 15/1 -s 1280x720 -c:a aac -astrict experimental -b:a 12.2k -ac 1"
         " -ar 8000 -aspect 16:9 -threads 4"},
        // A disc target comes first; no "-f" and no second "-r".
        {"C||pvcd&mpg@1280*720&MPEG4&25&MP3&3+",
         " -target pal-vcd -r 25 -q:v 3 -c:v mpeg4 -s 1280x720 -c:a libmp3lame -b:a 128k -ac 2 -ar 44100"
         " -aspect 16:9 -threads 4"},
        {"C2||ndvd&mpg@1280*720&MPEG4&25&MP3&3+",
         " -target ntsc-dvd -r 30000/1001 -q:v 3 -c:v mpeg4 -s 1280x720 -c:a libmp3lame -b:a 128k -ac 2"
         " -ar 44100 -aspect 16:9 -threads 4"},
        {"C3||svcd&mpg@1280*720&MPEG4&25&MP3&3+",
         " -q:v 3 -c:v mpeg4 -r 25/1 -s 1280x720 -c:a libmp3lame -b:a 128k -ac 2 -ar 44100 -aspect 16:9"
         " -threads 4"},
        // H.264 in an iPod file: baseline; in MP4: high; the class's "-crf" last.
        {"D||IPOD&mp4@1280*720&h264&25&AAC&3+",
         " -q:v 3 -c:v libx264 -profile:v baseline -pix_fmt yuv420p -r 25/1 -s 1280x720 -c:a aac"
         " -astrict experimental -b:a 128k -ac 2 -ar 44100 -aspect 16:9 -threads 4 -crf 25"},
        {"E||mp4&mp4@1280*720&H264&25&AAC&3+",
         " -q:v 3 -c:v libx264 -profile:v high -pix_fmt yuv420p -r 25/1 -s 1280x720 -c:a aac"
         " -astrict experimental -b:a 128k -ac 2 -ar 44100 -aspect 16:9 -threads 4 -crf 25"},
        // H.264 without a container: no profile, the extension names the container.
        {"E2||&mp4@1280*720&H264&25&AAC&5+",
         " -q:v 5 -c:v libx264 -r 25/1 -s 1280x720 -c:a aac -astrict experimental -b:a 128k -ac 2 -ar 44100"
         " -aspect 16:9 -threads 4 -crf 28"},
        // H.265: its own preset and rate factor, no "-threads", no "-crf".
        {"F||mp4&mp4@1280*720&h265&25&AAC&0+",
         " -q:v 0 -c:v libx265 -preset veryfast -x265-params crf=25 -r 25/1 -s 1280x720 -c:a aac"
         " -astrict experimental -b:a 128k -ac 2 -ar 44100 -aspect 16:9"},
        // NTSC rates.
        {"G||mp4&mp4@1280*720&MPEG4&29.97&AAC&3+",
         " -q:v 3 -c:v mpeg4 -f mp4 -r 30000/1001 -s 1280x720 -c:a aac -astrict experimental -b:a 128k"
         " -ac 2 -ar 44100 -aspect 16:9 -threads 4"},
        {"H||matroska&mkv@1280*720&XVID&23.976&MP3&8+",
         " -q:v 8 -c:v libxvid -f matroska -r 24000/1001 -s 1280x720 -c:a libmp3lame -b:a 128k -ac 2"
         " -ar 44100 -aspect 16:9"},
    };
    // Each record is expanded and compared with the option text beside it in the table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        expectSameSettings(settingsFor(c.profile), settingsOfText(c.options));
    }
}

// Without singleClip the profile's rate is used, with 29.97 and 23.976 becoming 30000/1001 and
// 24000/1001. With singleClip the clip's input rate replaces it, so 29.97 gives 2997/100, while an
// input rate of 0 falls back to the profile's 25.
TEST(EncoderOptions, RatesAndTheSingleClip)
{
    const struct {
        const char* rate;
        bool singleClip;
        double inputRate;
        Fraction expected;
    } cases[] = {
        {"29.97", false, 25, {30000, 1001}}, {"23.976", false, 25, {24000, 1001}},
        {"30", false, 25, {30, 1}},          {"25", true, 29.97, {2997, 100}},
        {"25", true, 25, {25, 1}},           {"25", true, 0, {25, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        EncoderContext ctx;
        ctx.singleClip = c.singleClip;
        ctx.frameInputRate = c.inputRate;
        // The rate is spliced into an otherwise fixed record, so frameRate is the only field that
        // differs between cases.
        const std::string profile = std::string("R||mp4&mp4@1280*720&MPEG4&") + c.rate + "&AAC&3+";
        EXPECT_EQ(settingsFor(profile.c_str(), ctx).frameRate, c.expected);
    }
}

TEST(EncoderOptions, RateFactorPerClassAndTheFrameOfTheRun)
{
    // Classes 0, 3 and 5 give 23, 25 and 28, and class 8 gives 40. Class 1 also gives 40, so the
    // factor does not rise steadily with the class number.
    EXPECT_EQ(rateFactorForClass(0), 23);
    EXPECT_EQ(rateFactorForClass(3), 25);
    EXPECT_EQ(rateFactorForClass(5), 28);
    EXPECT_EQ(rateFactorForClass(8), 40);
    EXPECT_EQ(rateFactorForClass(1), 40);

    // The automatic size is worked out before: the run's frame is used.
    EncoderContext ctx;
    // The context supplies the run's 1440 x 960 frame, which is used because the record's size
    // field holds 自动 instead of a width and height.
    ctx.frameWidth = 1440;
    ctx.frameHeight = 960;
    const EncoderConfig c = settingsFor("A||mp4&mp4@自动&H264&25&AAC&8+", ctx);
    EXPECT_EQ(c.width, 1440);
    EXPECT_EQ(c.height, 960);
    // 1440:960 reduces to 3:2, so the aspect follows the run's frame.
    EXPECT_EQ(c.aspect, (Fraction{3, 2}));
    // Class 8 puts crf 40 last among the codec options, matching rateFactorForClass(8).
    EXPECT_EQ(c.videoCodecOptions.back(), (std::pair<std::string, std::string>{"crf", "40"}));
    // processorCount is only required to report at least one processor.
    EXPECT_GE(processorCount(), 1);
}
