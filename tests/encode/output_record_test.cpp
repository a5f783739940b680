/*
 * Checks how profile text becomes an OutputRecord or a ProfileRefusal. A table of profile strings
 * is compared field by field with the record it must give. A second table checks that each refusal
 * names its field and the text that field held. Every row of the delivered data file must give a
 * record whose settings an Encoder accepts in configure. A parsed OutputProfile whose fields are
 * edited afterwards must pass the same checks again through the outputRecord overload that takes
 * an OutputProfile.
 */
#include <gtest/gtest.h>

#include "encode/encoder.h"
#include "encode/encoder_options.h"
#include "encode/output_record.h"
#include "platform/ini_file.h"
#include "support/temp_dir.h"

using namespace vexa::encode;
using vexa::platform::IniFile;

namespace {

// Converts to std::string so that EXPECT_EQ can compare against the char* columns of the case
// tables and print both sides readably when they differ.
std::string s(const QString& text) { return text.toStdString(); }

// The directory comes from a build-defined macro and is joined to the file name by string-literal
// concatenation at compile time.
QString deliveredPath() { return QStringLiteral(VEXA_SOURCE_DATA_DIR "/VXZPV.vxm"); }

// Reads the value of every key in the Profile section, in the order that keys() returns them; the
// test below expects six.
QStringList deliveredProfiles()
{
    const IniFile file(deliveredPath());
    QStringList texts;
    for (const QString& key : file.keys(QStringLiteral("Profile")))
        texts << file.readString(QStringLiteral("Profile"), key);
    return texts;
}

// On a refusal this records a non-fatal failure carrying the text and returns a default
// OutputRecord, so one bad row does not stop the loop over the other rows.
OutputRecord recordOf(const char* text)
{
    const auto r = outputRecord(QString::fromUtf8(text));
    EXPECT_TRUE(std::holds_alternative<OutputRecord>(r)) << text;
    return std::holds_alternative<OutputRecord>(r) ? std::get<OutputRecord>(r) : OutputRecord{};
}

} // namespace

TEST(OutputRecord, ProfileTextsToRecordFields)
{
    // One expected record; the audio columns hold what the encoder name implies, e.g. 3GP sound
    // gets 12200 bit/s, 8000 Hz and one channel instead of 128000, 44100 and 2.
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
    // Layout read from the rows: caption, "||", container&extension@size&video&rate&audio&quality,
    // then "+" and the lists; e.g. row one gives container "mp4", 1280x720, "mpeg4", 25/1, class
    // 3, "aac".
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
        {"E||ipod&mp4@1280*720&H264&30&AAC&3+", "ipod", "", "mp4", {1280, 720}, "libx264", {30, 1}, 3, "aac",
         128000, 44100, 2},
        // Disc targets are no container; "svcd" brings nothing of its own.
        {"E||PVCD&mpg@352*288&MPEG4&25&MP3&3+", "", "pal-vcd", "mpg", {352, 288}, "mpeg4", {25, 1}, 3,
         "libmp3lame", 128000, 44100, 2},
        {"E2||NVCD&mpg@352*240&MPEG4&25&MP3&3+", "", "ntsc-vcd", "mpg", {352, 240}, "mpeg4", {25, 1}, 3,
         "libmp3lame", 128000, 44100, 2},
        {"E3||pdvd&mpg@720*576&MPEG4&25&MP3&3+", "", "pal-dvd", "mpg", {720, 576}, "mpeg4", {25, 1}, 3,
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
        // value_or(QSize()) turns an automatic size into an empty QSize, so it compares equal to
        // the {} written in the table.
        EXPECT_EQ(r.frameSize.value_or(QSize()), c.size);
        // The record's own test for the automatic size must agree with the empty size in the
        // table.
        EXPECT_EQ(r.isAutomaticSize(), c.size.isEmpty());
        EXPECT_EQ(s(r.videoEncoder), c.video);
        EXPECT_EQ(r.frameRate, c.rate);
        EXPECT_EQ(r.qualityClass, c.quality);
        EXPECT_EQ(s(r.audioEncoder), c.audio);
        EXPECT_EQ(r.audioBitRate, c.audioBitRate);
        EXPECT_EQ(r.sampleRate, c.sampleRate);
        EXPECT_EQ(r.channels, c.channels);
        // The file extension is the extension field with a dot in front, e.g. "3GP" gives ".3GP",
        // and the field's letter case is kept.
        EXPECT_EQ(s(GetOutputFileExt(QString::fromUtf8(c.profile))), "." + std::string(c.extension));
    }
}

TEST(OutputRecord, RefusalsNameTheFieldAndWhatItHeld)
{
    // Layout and Caption refusals carry an empty value, because no single field text is to blame
    // for a broken separator or a missing caption.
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
        // Field and value are compared together, and the value is the field text exactly as
        // written, e.g. "1281*720" or "3 -y", not a parsed form.
        EXPECT_EQ(std::get<ProfileRefusal>(r), (ProfileRefusal{c.field, QString::fromUtf8(c.value)}));
        // Every refusal kind must also have a message that can be shown.
        EXPECT_FALSE(refusalText(std::get<ProfileRefusal>(r)).isEmpty());
    }
}

// Every delivered profile becomes a record whose encoder opens.
TEST(OutputRecord, EveryDeliveredProfileOpensItsEncoder)
{
    const QStringList texts = deliveredProfiles();
    // The count is tied to the data file; adding or removing a row must change it here too.
    ASSERT_EQ(texts.size(), 6);
    vexa::test::TempDir dir;
    for (const QString& text : texts) {
        SCOPED_TRACE(s(text));
        const auto r = outputRecord(text);
        ASSERT_TRUE(std::holds_alternative<OutputRecord>(r));
        const OutputRecord& record = std::get<OutputRecord>(r);
        EncoderContext ctx;
        // A profile with an automatic size has no frame size, so 1280x720 stands in for the canvas
        // and the context.
        const QSize frame = record.frameSize.value_or(QSize(1280, 720));
        ctx.frameWidth = frame.width();
        ctx.frameHeight = frame.height();
        Encoder encoder;
        // Only configure is called, never start, so neither input is asked for data; the lambdas
        // only satisfy the setters.
        encoder.setVideoInput([](vexa::platform::Bitmap& canvas, std::int64_t, std::int64_t) {
            canvas.fill(0xFF808080u);
            return false;
        }, frame);
        encoder.setAudioInput([](std::uint8_t*, int) { return -1; });
        // The output name takes the record's extension, so the file name agrees with the chosen
        // container.
        const QString file = dir.file(QStringLiteral("out.") + record.extension);
        // encoderConfigFor merges the record with the context; on failure the encoder's last error
        // is printed with the row.
        EXPECT_TRUE(encoder.configure(encoderConfigFor(record, ctx), OutputTarget::file(file))) << encoder.lastError();
    }
}

// A split profile changed after parsing (the command line's overrides) passes
// the same gate again before it becomes a record.
TEST(OutputRecord, AChangedProfileIsCheckedAgain)
{
    const auto parsed = parseProfile(QStringLiteral("A||mp4&mp4@1280*720&H264&25&AAC&3+"));
    ASSERT_TRUE(parsed);
    OutputProfile p = *parsed;
    // Edits are made to the text fields, just as the command line's overrides would be, so "29.97"
    // must again turn into 30000/1001.
    p.size = QStringLiteral("640*360");
    p.frameRate = QStringLiteral("29.97");
    const auto changed = outputRecord(p);
    ASSERT_TRUE(std::holds_alternative<OutputRecord>(changed));
    EXPECT_EQ(std::get<OutputRecord>(changed).frameSize, QSize(640, 360));
    EXPECT_EQ(std::get<OutputRecord>(changed).frameRate, (Fraction{30000, 1001}));

    p.videoCodec = QStringLiteral("nosuchcodec");
    EXPECT_EQ(std::get<ProfileRefusal>(outputRecord(p)), (ProfileRefusal{ProfileField::VideoCodec, "nosuchcodec"}));
    // Starts again from the parsed profile so that only the size is wrong and the refusal must
    // name FrameSize rather than the earlier codec.
    p = *parsed;
    p.size = QStringLiteral("641*360");
    EXPECT_EQ(std::get<ProfileRefusal>(outputRecord(p)), (ProfileRefusal{ProfileField::FrameSize, "641*360"}));
}
