/*
 * Checks parseEncoderOptions, which turns an FFmpeg-style option line into a ParsedConfig holding
 * either an EncoderConfig or an error text. One test reads a full H.264 line field by field. A
 * table of other option shapes runs each line through its own check function. A disc test shows
 * that -target fills in a whole set of settings that later options can still override, and the
 * last test feeds lines that must be refused and matches a fragment of each error. Success and
 * failure are told apart only by ok() and error.
 */
#include <gtest/gtest.h>

#include "encode/encoder_config.h"

using namespace vexa::encode;

// Every option of the line lands in its own field; options with no field of their own, such as
// -profile:v and -crf, go to videoCodecOptions in the order they appear.
TEST(EncoderConfigTest, ReadsTheOptionTextOfAnH264Profile)
{
    const ParsedConfig parsed = parseEncoderOptions(
        " -q:v 3 -c:v libx264 -profile:v high -pix_fmt yuv420p -r 25/1 -s 1280x720 -c:a aac -astrict experimental"
        " -b:a 128k -ac 2 -ar 44100 -aspect 16:9 -threads 2 -crf 25");
    // Streaming parsed.error makes a failed parse show the parser's own reason.
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const EncoderConfig& c = parsed.config;
    EXPECT_EQ(c.videoCodec, "libx264");
    EXPECT_EQ(c.audioCodec, "aac");
    // The line has no -f, so format stays empty; it is not derived from the codec.
    EXPECT_TRUE(c.format.empty());
    EXPECT_EQ(c.videoQuality, 3.0);
    EXPECT_EQ(c.pixelFormat, "yuv420p");
    EXPECT_EQ(c.frameRate, (Fraction{25, 1}));
    EXPECT_EQ(c.width, 1280);
    EXPECT_EQ(c.height, 720);
    // The word experimental after -astrict is stored as the number -2.
    EXPECT_EQ(c.audioStrictness, -2);
    // A k suffix multiplies by 1000, so 128k gives 128000.
    EXPECT_EQ(c.audioBitRate, 128000);
    EXPECT_EQ(c.channels, 2);
    EXPECT_EQ(c.sampleRate, 44100);
    EXPECT_EQ(c.aspect, (Fraction{16, 9}));
    EXPECT_EQ(c.threads, 2);
    // The :v stream suffix is dropped from the key, so -profile:v high is stored as the pair
    // profile, high.
    EXPECT_EQ(c.videoCodecOptions, (OptionList{{"profile", "high"}, {"crf", "25"}}));
}

TEST(EncoderConfigTest, ReadsTheOtherProfileShapes)
{
    // Each case pairs an option line with a function that checks only the fields that case is
    // about; the captureless lambdas convert to this plain function pointer.
    struct Case {
        const char* text;
        void (*check)(const EncoderConfig&);
    };
    const Case cases[] = {
        {" -q:v 3 -c:v mpeg4 -f mp4 -r 25/1 -s 1280x720 -c:a aac -astrict experimental -b:a 128k -ac 2 -ar 44100"
         " -aspect 16:9 -threads 4",
         [](const EncoderConfig& c) {
             EXPECT_EQ(c.videoCodec, "mpeg4");
             EXPECT_EQ(c.format, "mp4");
             EXPECT_TRUE(c.videoCodecOptions.empty());
         }},
        {" -q:v 0 -c:v libx265 -preset veryfast -x265-params crf=25 -r 30000/1001 -s 640x480",
         [](const EncoderConfig& c) {
             EXPECT_EQ(c.videoCodec, "libx265");
             // 30000/1001 is kept exactly as written, neither reduced nor turned into a decimal.
             EXPECT_EQ(c.frameRate, (Fraction{30000, 1001}));
             // The value of -x265-params, crf=25, is kept whole as one option value and is not
             // split into its own pair.
             EXPECT_EQ(c.videoCodecOptions, (OptionList{{"preset", "veryfast"}, {"x265-params", "crf=25"}}));
         }},
        // A one-clip list announces its own rate as a plain number.
        {" -r 29.97 -s 320x240", [](const EncoderConfig& c) { EXPECT_EQ(c.frameRate, (Fraction{2997, 100})); }},
        {" -f 3gp -c:a aac -b:a 12.2k -ac 1 -ar 8000",
         [](const EncoderConfig& c) {
             // A decimal bit rate with k scales exactly: 12.2k gives 12200.
             EXPECT_EQ(c.audioBitRate, 12200);
             EXPECT_EQ(c.channels, 1);
             EXPECT_EQ(c.sampleRate, 8000);
         }},
        // Format names resolve to this build's encoder, as -c does on the command line.
        {" -c:v h264 -c:a mp3",
         [](const EncoderConfig& c) {
             // h264 and mp3 are format names; the parser replaces them with the encoder names
             // libx264 and libmp3lame.
             EXPECT_EQ(c.videoCodec, "libx264");
             EXPECT_EQ(c.audioCodec, "libmp3lame");
         }},
        {" -aspect 133:89 -aspect 2", [](const EncoderConfig& c) { EXPECT_EQ(c.aspect, (Fraction{2, 1})); }},
        {"", [](const EncoderConfig& c) { EXPECT_TRUE(c.videoCodec.empty()); }},
    };
    // The cases also show that -r 29.97 becomes the exact fraction 2997/100, that a repeated
    // -aspect keeps its last value (a bare 2 meaning 2:1), and that an empty line parses without
    // error and leaves the codec empty.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        const ParsedConfig parsed = parseEncoderOptions(test.text);
        // ASSERT_TRUE returns from the whole test, so one failed parse stops the remaining cases
        // from running.
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        test.check(parsed.config);
    }
}

// -target expands into a full set of disc settings before the options after it are read.
TEST(EncoderConfigTest, DiscTargetsSetWhatTheCommandLineToolSets)
{
    // The plain integer 25 after -r is read as 25/1.
    const ParsedConfig vcd = parseEncoderOptions(" -target pal-vcd -r 25 -q:v 0");
    ASSERT_TRUE(vcd.ok()) << vcd.error;
    EXPECT_EQ(vcd.config.videoCodec, "mpeg1video");
    EXPECT_EQ(vcd.config.audioCodec, "mp2");
    EXPECT_EQ(vcd.config.format, "vcd");
    EXPECT_EQ(vcd.config.width, 352);
    EXPECT_EQ(vcd.config.height, 288);
    EXPECT_EQ(vcd.config.frameRate, (Fraction{25, 1}));
    // The target sets the average and the maximum video bit rate to the same value.
    EXPECT_EQ(vcd.config.videoBitRate, 1150000);
    EXPECT_EQ(vcd.config.videoMaxRate, 1150000);
    EXPECT_EQ(vcd.config.audioBitRate, 224000);
    EXPECT_EQ(vcd.config.sampleRate, 44100);
    EXPECT_EQ(vcd.config.gopSize, 15);

    const ParsedConfig dvd = parseEncoderOptions(" -target ntsc-dvd -r 30000/1001");
    ASSERT_TRUE(dvd.ok()) << dvd.error;
    EXPECT_EQ(dvd.config.videoCodec, "mpeg2video");
    EXPECT_EQ(dvd.config.audioCodec, "ac3");
    EXPECT_EQ(dvd.config.format, "dvd");
    EXPECT_EQ(dvd.config.width, 720);
    EXPECT_EQ(dvd.config.height, 480);
    EXPECT_EQ(dvd.config.frameRate, (Fraction{30000, 1001}));
    EXPECT_EQ(dvd.config.sampleRate, 48000);
    EXPECT_EQ(dvd.config.gopSize, 18);

    // Later options override the target's, as on the command line.
    const ParsedConfig resized = parseEncoderOptions(" -target pal-dvd -s 1280x720 -c:v mpeg4");
    ASSERT_TRUE(resized.ok()) << resized.error;
    EXPECT_EQ(resized.config.width, 1280);
    EXPECT_EQ(resized.config.videoCodec, "mpeg4");
    // Neither -s nor -c:v touches format, so it keeps the dvd value the target set.
    EXPECT_EQ(resized.config.format, "dvd");
}

// Every line must be refused, with an error that contains the given fragment.
TEST(EncoderConfigTest, RefusesWhatTheLibrariesCouldNotUse)
{
    struct Case {
        const char* text;
        const char* errorPart;
    };
    // The size cases separate the checks: 321x240 fails only for its odd width, 8x8 falls below
    // the allowed range and 8000x4320 above it. -c:v aac names a real encoder of the wrong kind,
    // so its message differs from that for an unknown name.
    const Case cases[] = {
        {" -vf scale=1:1", "unknown option -vf"},
        {" -s 321x240", "even"},
        {" -s 8x8", "16 to 7680"},
        {" -s 8000x4320", "16 to 7680"},
        {" -s 1280*720", "width x height"},
        {" -r 0/1", "frame rate"},
        {" -r -25", "frame rate"},
        {" -r fast", "frame rate"},
        {" -c:v nosuchcodec", "no video encoder \"nosuchcodec\""},
        {" -c:v aac", "not a video encoder"},
        {" -c:a amr_nb", "no audio encoder"},
        {" -f nosuchformat", "no such container"},
        {" -pix_fmt rgb999", "no such pixel format"},
        {" -ar 7", "sample rate"},
        {" -ac 0", "channels"},
        {" -b:a lots", "bit rate"},
        {" -aspect 0:1", "aspect"},
        {" -q:v 40", "quality"},
        {" -crf -1", "rate factor"},
        {" -threads many", "threads"},
        {" -astrict loose", "experimental"},
        {" -target pal-bluray", "unknown target"},
        {" -x265-params crf=25;rm", "key=value"},
        {" -s", "has no value"},
        {" out.mp4 -s 320x240", "expected an option"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        const ParsedConfig parsed = parseEncoderOptions(test.text);
        EXPECT_FALSE(parsed.ok());
        // Matching a fragment rather than the whole message leaves the wording around it free to
        // change.
        EXPECT_NE(parsed.error.find(test.errorPart), std::string::npos) << parsed.error;
    }
}
