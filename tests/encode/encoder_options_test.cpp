#include <gmock/gmock.h>

#include "encode/encoder_options.h"
#include "encode/output_fields.h"

using namespace vexa::encode;

namespace {

// The options for a profile on a 1280 x 720 frame with four processors.
std::string optionsFor(const char* profile, EncoderContext ctx = {})
{
    ctx.cpuCount = 4;
    const auto fields = SetOutputOptions(QString::fromUtf8(profile));
    if (!fields)
        return "<invalid profile>";
    return buildEncoderOptions(*fields, ctx).text().toStdString();
}

} // namespace

TEST(EncoderOptions, ExactTextForTheBasicProfile)
{
    EXPECT_EQ(optionsFor("0||mp4&mp4@1280*720&MPEG4&25&AAC&3+TB"),
              " -q:v 3 -c:v mpeg4 -f mp4 -r 25/1 -s 1280x720 -c:a aac -astrict experimental"
              " -b:a 128k -ac 2 -ar 44100 -aspect 16:9 -threads 4");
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
        // H.264 in an iPod file: baseline; in MP4: high; the class's "-crf" last.
        {"D||IPOD&mp4@1280*720&h264&25&AAC&3+",
         " -q:v 3 -c:v libx264 -profile:v baseline -pix_fmt yuv420p -r 25/1 -s 1280x720 -c:a aac"
         " -astrict experimental -b:a 128k -ac 2 -ar 44100 -aspect 16:9 -threads 4 -crf 25"},
        {"E||mp4&mp4@1280*720&H264&25&AAC&3+",
         " -q:v 3 -c:v libx264 -profile:v high -pix_fmt yuv420p -r 25/1 -s 1280x720 -c:a aac"
         " -astrict experimental -b:a 128k -ac 2 -ar 44100 -aspect 16:9 -threads 4 -crf 25"},
        // H.265: its own preset and rate factor, no "-threads", no "-crf".
        {"F||mp4&mp4@1280*720&h265&25&AAC&0+",
         " -q:v 0 -c:v libx265 -preset veryfast -x265-params crf=25 -r 25/1 -s 1280x720 -c:a aac"
         " -astrict experimental -b:a 128k -ac 2 -ar 44100 -aspect 16:9"},
        // NTSC rates.
        {"G||mp4&mp4@1280*720&MPEG4&29.97&AAC&3+",
         " -q:v 3 -c:v mpeg4 -f mp4 -r 30000/1001 -s 1280x720 -c:a aac -astrict experimental -b:a 128k"
         " -ac 2 -ar 44100 -aspect 16:9 -threads 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        EXPECT_EQ(optionsFor(c.profile), c.options);
    }
}

TEST(EncoderOptions, RatesAndTheSingleClip)
{
    const struct {
        const char* rate;
        bool singleClip;
        double inputRate;
        const char* expected;
    } cases[] = {
        {"29.97", false, 25, "-r 30000/1001"}, {"23.976", false, 25, "-r 24000/1001"},
        {"30", false, 25, "-r 30/1"},          {"25", true, 29.97, "-r 29.97"},
        {"25", true, 25, "-r 25 "},            {"25", true, 0, "-r 25/1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        EncoderContext ctx;
        ctx.singleClip = c.singleClip;
        ctx.frameInputRate = c.inputRate;
        const std::string profile = std::string("R||mp4&mp4@1280*720&MPEG4&") + c.rate + "&AAC&3+";
        EXPECT_THAT(optionsFor(profile.c_str(), ctx), testing::HasSubstr(c.expected));
    }
}

TEST(EncoderOptions, CrfPerClassAndTheFrameOfTheRun)
{
    EXPECT_EQ(crfForClass(QStringLiteral("0")), "23");
    EXPECT_EQ(crfForClass(QStringLiteral("3")), "25");
    EXPECT_EQ(crfForClass(QStringLiteral("5")), "28");
    EXPECT_EQ(crfForClass(QStringLiteral("8")), "40");
    EXPECT_EQ(crfForClass(QStringLiteral("1")), "40");

    // The automatic size is worked out before: the run's frame is used.
    EncoderContext ctx;
    ctx.frameWidth = 1440;
    ctx.frameHeight = 960;
    const auto fields = SetOutputOptions(QStringLiteral("A||mp4&mp4@自动&H264&25&AAC&8+"));
    ASSERT_TRUE(fields);
    const EncoderOptions o = buildEncoderOptions(*fields, ctx);
    EXPECT_EQ(o.LFrameAspectRatio, "3:2");
    EXPECT_THAT(o.text().toStdString(), testing::HasSubstr("-s 1440x960 "));
    EXPECT_THAT(o.text().toStdString(), testing::EndsWith("-crf 40"));
    EXPECT_GE(processorCount(), 1);
}
