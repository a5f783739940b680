#include <gtest/gtest.h>

#include "encode/encoder.h"
#include "encode/encoder_options.h"
#include "encode/output_fields.h"
#include "encode/output_record.h"
#include "platform/ini_file.h"
#include "support/temp_dir.h"

using namespace vexa::encode;
using vexa::platform::IniFile;

namespace {

std::string s(const QString& text) { return text.toStdString(); }

QString deliveredPath() { return QStringLiteral(VEXA_SOURCE_DATA_DIR "/VXZPV.vxm"); }

QStringList deliveredProfiles()
{
    const IniFile file(deliveredPath());
    QStringList texts;
    for (const QString& key : file.keys(QStringLiteral("Profile")))
        texts << file.readString(QStringLiteral("Profile"), key);
    return texts;
}

OutputRecord recordOf(const char* text)
{
    const auto r = outputRecord(QString::fromUtf8(text));
    EXPECT_TRUE(std::holds_alternative<OutputRecord>(r)) << text;
    return std::holds_alternative<OutputRecord>(r) ? std::get<OutputRecord>(r) : OutputRecord{};
}

} // namespace

TEST(OutputRecord, ProfileTextsToRecordFields)
{
    struct Case {
        const char* profile;
        const char* container, *discTarget, *extension;
        QSize size;                 // empty: automatic
        const char* video;
        Fraction rate;
        int quality;
        const char* audio;
        std::int64_t audioBitRate;
        int sampleRate, channels;
    };
    const Case cases[] = {
        {"0||mp4&mp4@1280*720&MPEG4&25&AAC&3+TB", "mp4", "", "mp4", {1280, 720}, "mpeg4", {25, 1}, 3, "aac",
         128000, 44100, 2},
        // No class is class 0; MP3 is the LAME encoder.
        {"A||avi&avi@640*480&MPEG4&25&MP3+", "avi", "", "avi", {640, 480}, "mpeg4", {25, 1}, 0, "libmp3lame",
         128000, 44100, 2},
        // 3GP sound is mono, 8 kHz, 12.2 kbit/s.
        {"B||3gp&3GP@352*288&H264&15&AAC&5+", "3gp", "", "3GP", {352, 288}, "libx264", {15, 1}, 5, "aac", 12200,
         8000, 1},
        // Letter case does not matter; NTSC rates stay exact.
        {"C||MP4&mp4@1280*720&h265&29.97&aac&8+", "mp4", "", "mp4", {1280, 720}, "libx265", {30000, 1001}, 8,
         "aac", 128000, 44100, 2},
        {"D||mp4&mp4@1280*720&XVID&23.976&AAC&0+", "mp4", "", "mp4", {1280, 720}, "libxvid", {24000, 1001}, 0,
         "aac", 128000, 44100, 2},
        // Disc targets are no container; "svcd" brings nothing of its own.
        {"E||PVCD&mpg@352*288&MPEG4&25&MP3&3+", "", "pal-vcd", "mpg", {352, 288}, "mpeg4", {25, 1}, 3,
         "libmp3lame", 128000, 44100, 2},
        {"F||ndvd&mpg@720*480&MPEG4&29.97&MP3&3+", "", "ntsc-dvd", "mpg", {720, 480}, "mpeg4", {30000, 1001}, 3,
         "libmp3lame", 128000, 44100, 2},
        {"G||svcd&mpg@480*576&MPEG4&25&MP3&3+", "", "", "mpg", {480, 576}, "mpeg4", {25, 1}, 3, "libmp3lame",
         128000, 44100, 2},
        // Any text without "*" is the automatic size; an empty format leaves the container to the extension.
        {"H||&mp4@自动&H264&120&AAC&31+", "", "", "mp4", {}, "libx264", {120, 1}, 31, "aac", 128000, 44100, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        const OutputRecord r = recordOf(c.profile);
        EXPECT_EQ(s(r.container), c.container);
        EXPECT_EQ(s(r.discTarget), c.discTarget);
        EXPECT_EQ(s(r.extension), c.extension);
        EXPECT_EQ(r.frameSize.value_or(QSize()), c.size);
        EXPECT_EQ(r.isAutomaticSize(), c.size.isEmpty());
        EXPECT_EQ(s(r.videoEncoder), c.video);
        EXPECT_EQ(r.frameRate, c.rate);
        EXPECT_EQ(r.qualityClass, c.quality);
        EXPECT_EQ(s(r.audioEncoder), c.audio);
        EXPECT_EQ(r.audioBitRate, c.audioBitRate);
        EXPECT_EQ(r.sampleRate, c.sampleRate);
        EXPECT_EQ(r.channels, c.channels);
    }
}

TEST(OutputRecord, RefusalsNameTheFieldAndWhatItHeld)
{
    const struct {
        const char* profile;
        ProfileField field;
        const char* value;
    } cases[] = {
        {"A||mp4&mp4@1280*720&H264&25&AAC&3", ProfileField::Layout, ""},
        {"A|mp4&mp4@1280*720&H264&25&AAC&3+", ProfileField::Layout, ""},
        {"A||mp4&mp4@1280*720&H264&AAC+", ProfileField::Layout, ""},
        {"||mp4&mp4@1280*720&H264&25&AAC&3+", ProfileField::Caption, ""},
        {"A||nosuchmuxer&mp4@1280*720&H264&25&AAC&3+", ProfileField::Container, "nosuchmuxer"},
        {"A||mp4 -y&mp4@1280*720&H264&25&AAC&3+", ProfileField::Container, "mp4 -y"},
        {"A||mp4&../x@1280*720&H264&25&AAC&3+", ProfileField::Extension, "../x"},
        {"A||mp4&zzzq@1280*720&H264&25&AAC&3+", ProfileField::Extension, "zzzq"},
        {"A||mp4&mp4@1281*720&H264&25&AAC&3+", ProfileField::FrameSize, "1281*720"},
        {"A||mp4&mp4@-y&H264&25&AAC&3+", ProfileField::FrameSize, "-y"},
        {"A||mp4&mp4@1280*720&nosuchcodec&25&AAC&3+", ProfileField::VideoCodec, "nosuchcodec"},
        {"A||mp4&mp4@1280*720&AAC&25&AAC&3+", ProfileField::VideoCodec, "AAC"},
        {"A||mp4&mp4@1280*720&H264&0.5&AAC&3+", ProfileField::FrameRate, "0.5"},
        {"A||mp4&mp4@1280*720&H264&121&AAC&3+", ProfileField::FrameRate, "121"},
        {"A||mp4&mp4@1280*720&H264&25&H264&3+", ProfileField::AudioCodec, "H264"},
        {"A||mp4&mp4@1280*720&H264&25&AAC&99+", ProfileField::QualityClass, "99"},
        {"A||mp4&mp4@1280*720&H264&25&AAC&3 -y+", ProfileField::QualityClass, "3 -y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        const auto r = outputRecord(QString::fromUtf8(c.profile));
        ASSERT_TRUE(std::holds_alternative<ProfileRefusal>(r));
        EXPECT_EQ(std::get<ProfileRefusal>(r), (ProfileRefusal{c.field, QString::fromUtf8(c.value)}));
        EXPECT_FALSE(refusalText(std::get<ProfileRefusal>(r)).isEmpty());
    }
}

// The settings that reach FFmpeg, field by field.
TEST(OutputRecord, EncoderSettingsOfTheBasicAndTheH264Profiles)
{
    EncoderContext ctx;
    ctx.cpuCount = 4;
    const EncoderConfig basic = encoderConfigFor(recordOf("0||mp4&mp4@1280*720&MPEG4&25&AAC&3+TB"), ctx);
    EXPECT_EQ(basic.format, "mp4");
    EXPECT_EQ(basic.videoCodec, "mpeg4");
    EXPECT_EQ(basic.videoQuality, 3.0);
    EXPECT_EQ(basic.frameRate, (Fraction{25, 1}));
    EXPECT_EQ(basic.width, 1280);
    EXPECT_EQ(basic.height, 720);
    EXPECT_EQ(basic.audioCodec, "aac");
    EXPECT_EQ(basic.audioStrictness, -2);
    EXPECT_EQ(basic.audioBitRate, 128000);
    EXPECT_EQ(basic.channels, 2);
    EXPECT_EQ(basic.sampleRate, 44100);
    EXPECT_EQ(basic.aspect, (Fraction{16, 9}));
    EXPECT_EQ(basic.threads, 4);
    EXPECT_TRUE(basic.videoCodecOptions.empty());

    const EncoderConfig ipod = encoderConfigFor(recordOf("D||IPOD&mp4@1280*720&h264&29.97&AAC&5+"), ctx);
    EXPECT_EQ(ipod.format, "");   // the extension names the container
    EXPECT_EQ(ipod.videoCodec, "libx264");
    EXPECT_EQ(ipod.pixelFormat, "yuv420p");
    EXPECT_EQ(ipod.frameRate, (Fraction{30000, 1001}));
    EXPECT_EQ(ipod.videoCodecOptions, (OptionList{{"profile", "baseline"}, {"crf", "28"}}));

    const EncoderConfig hevc = encoderConfigFor(recordOf("F||mp4&mp4@1280*720&h265&25&MP3&0+"), ctx);
    EXPECT_EQ(hevc.videoCodecOptions, (OptionList{{"preset", "veryfast"}, {"x265-params", "crf=25"}}));
    EXPECT_EQ(hevc.threads, 0);
    EXPECT_EQ(hevc.audioStrictness, 0);

    // A disc target's settings first, the profile's codec and size over them.
    const EncoderConfig vcd = encoderConfigFor(recordOf("C||pvcd&mpg@352*288&MPEG4&15&MP3&3+"), ctx);
    EXPECT_EQ(vcd.format, "vcd");
    EXPECT_EQ(vcd.videoCodec, "mpeg4");
    EXPECT_EQ(vcd.frameRate, (Fraction{25, 1}));
    EXPECT_EQ(vcd.videoBitRate, 1150000);
    EXPECT_EQ(vcd.audioBitRate, 128000);

    // A video that is one clip keeps the clip's rate; the automatic size is the run's frame.
    ctx.singleClip = true;
    ctx.frameInputRate = 29.97;
    ctx.frameWidth = 1440;
    ctx.frameHeight = 960;
    const EncoderConfig clip = encoderConfigFor(recordOf("A||mp4&mp4@自动&H264&25&AAC&8+"), ctx);
    EXPECT_EQ(clip.frameRate, (Fraction{2997, 100}));
    EXPECT_EQ(clip.width, 1440);
    EXPECT_EQ(clip.aspect, (Fraction{3, 2}));
    EXPECT_EQ(clip.videoCodecOptions.back(), (std::pair<std::string, std::string>{"crf", "40"}));
}

// Every delivered profile becomes a record whose encoder opens.
TEST(OutputRecord, EveryDeliveredProfileOpensItsEncoder)
{
    const QStringList texts = deliveredProfiles();
    ASSERT_EQ(texts.size(), 6);
    vexa::test::TempDir dir;
    for (const QString& text : texts) {
        SCOPED_TRACE(s(text));
        const auto r = outputRecord(text);
        ASSERT_TRUE(std::holds_alternative<OutputRecord>(r));
        const OutputRecord& record = std::get<OutputRecord>(r);
        EncoderContext ctx;
        const QSize frame = record.frameSize.value_or(QSize(1280, 720));
        ctx.frameWidth = frame.width();
        ctx.frameHeight = frame.height();
        Encoder encoder;
        encoder.setVideoInput([](vexa::platform::Bitmap& canvas, std::int64_t, std::int64_t) {
            canvas.fill(0xFF808080u);
            return false;
        }, frame);
        encoder.setAudioInput([](std::uint8_t*, int) { return -1; });
        const QString file = dir.file(QStringLiteral("out.") + record.extension);
        EXPECT_TRUE(encoder.configure(encoderConfigFor(record, ctx), OutputTarget::file(file))) << encoder.lastError();
    }
}

// The record reaches FFmpeg with the settings the option text gave.
TEST(OutputRecord, SameSettingsAsTheOptionText)
{
    QStringList texts = deliveredProfiles();
    for (const char* t : {"0||mp4&mp4@1280*720&MPEG4&25&AAC&3+TB", "A||avi&avi@640*480&MPEG4&25&MP3+",
                          "B||3gp&3gp@352*288&H264&15&AAC&5+", "C||MP4&mp4@1280*720&h265&29.97&aac&8+",
                          "D||mp4&mp4@1280*720&XVID&23.976&AAC&0+", "E||ipod&mp4@1280*720&H264&30&AAC&3+",
                          "F||pvcd&mpg@352*288&MPEG4&25&MP3&3+", "G||nvcd&mpg@352*240&MPEG4&25&MP3&3+",
                          "H||pdvd&mpg@720*576&MPEG4&25&MP3&3+", "I||ndvd&mpg@720*480&MPEG4&25&MP3&3+",
                          "J||svcd&mpg@480*576&MPEG4&25&MP3&3+", "K||&mp4@自动&H264&120&AAC&31+",
                          "L||matroska&mkv@1920*1080&H264&60&MP3&8+", "M||webm&webm@640*360&MPEG4&10&AAC+"})
        texts << QString::fromUtf8(t);
    const struct { int w, h; bool single; double rate; } contexts[] = {
        {1280, 720, false, 25}, {800, 800, true, 29.97}, {1440, 960, true, 25}, {720, 1280, true, 0},
    };
    for (const QString& text : texts) {
        for (const auto& c : contexts) {
            SCOPED_TRACE(s(text) + " " + std::to_string(c.w));
            EncoderContext ctx;
            ctx.frameWidth = c.w;
            ctx.frameHeight = c.h;
            ctx.singleClip = c.single;
            ctx.frameInputRate = c.rate;
            ctx.cpuCount = 3;
            const auto fields = SetOutputOptions(text);
            ASSERT_TRUE(fields);
            const ParsedConfig old = parseEncoderOptions(buildEncoderOptions(*fields, ctx).text().toStdString());
            ASSERT_TRUE(old.ok()) << old.error;
            const EncoderConfig& a = old.config;
            const EncoderConfig b = encoderConfigFor(recordOf(text.toUtf8().constData()), ctx);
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
    }
}
