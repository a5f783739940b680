/*
 * Tests how clip metadata becomes fields of a TMyRec. applyClipInfo takes a MediaInfoText, the
 * text values a media probe reports, and sets the frame rate, conversion need, length, sound,
 * aspect and rotation. It warns through the notifier when the rate is unreadable. probeClip and
 * newItemRecord read real files made by ffmpeg, so those tests skip when ffmpeg is absent. The
 * buffer-name tests cover the 32-hex-digit name taken from a clip's extension, size and
 * modification time, and the path of its converted copy in the cache folder.
 */
#include <gmock/gmock.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTransform>

#include "model/clip_probe.h"
#include "model/media_intake.h"
#include "platform/app_paths.h"
#include "platform/media_probe.h"
#include "support/clip_fixtures.h"
#include "support/recording_notifier.h"
#include "support/temp_dir.h"

using namespace vexa::model;
using vexa::platform::MediaInfoText;
using vexa::test::runFfmpeg;

namespace {

// One constant-rate AVC stream: 4 s of video in a 4.1 s file, with 3.99 s of six-channel sound.
// Durations are in milliseconds.
MediaInfoText clipText(const QString& rate)
{
    MediaInfoText t;
    t.videoStreams = 1;
    t.videoDuration = "4000";
    t.generalDuration = "4100";
    t.frameRate = rate;
    t.frameRateMode = "CFR";
    t.format = "AVC";
    t.displayAspectRatio = "1.778";
    t.rotation = "0.000";
    t.audioCount = "1";
    t.audioDuration = "3990";
    t.audioChannels = "6";
    return t;
}

} // namespace

TEST(ClipRules, FrameRateAndConversionFromMediaInfo)
{
    struct Case {
        const char* rate;
        const char* mode;
        const char* format;
        double expectedRate;
        bool variable;
        bool convert;
    };
    // 29.97 rounds to 30 and 23.976 to 24, but 29.9 lies outside the rounding window and is kept.
    // The listed constant AVC rates up to 31 need no conversion. 60 fps, a "vfr" mode, or a format
    // other than AVC does need it.
    const Case cases[] = {
        {"29.970", "CFR", "AVC", 30, false, false},
        {"23.976", "CFR", "AVC", 24, false, false},
        {"30.000", "CFR", "AVC", 30, false, false},
        {"29.900", "CFR", "AVC", 29.9, false, false}, // the bounds are strict
        {"25.000", "CFR", "AVC", 25, false, false},
        {"31.000", "CFR", "AVC", 31, false, false},
        {"60.000", "CFR", "AVC", 60, false, true},
        {"25.000", "vfr", "AVC", 25, true, true},
        {"25.000", "CFR", "jpeg", 25, false, true},
        {"25.000", "CFR", "RealVideo 4", 25, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate + std::string(" ") + c.mode + " " + c.format);
        MediaInfoText t = clipText(c.rate);
        t.frameRateMode = c.mode;
        t.format = c.format;
        TMyRec d;
        vexa::test::RecordingNotifier n;
        // No readable rate gives a warning.
        applyClipInfo(d, t, "clip.mp4", n);
        EXPECT_NEAR(static_cast<double>(d.VideoFrameRate), c.expectedRate, 1e-9);
        EXPECT_EQ(d.isVariableFrameRate, c.variable);
        EXPECT_EQ(d.NeedConvert, c.convert);
        EXPECT_TRUE(n.messages.empty());
    }
}

TEST(ClipRules, LengthsSoundAndDefaults)
{
    TMyRec d;
    vexa::test::RecordingNotifier n;
    applyClipInfo(d, clipText("25"), "clip.mp4", n);
    // Milliseconds become microseconds: a video length of 4000 becomes 4000000.
    EXPECT_EQ(d.PictureDelay, 4000000);
    EXPECT_TRUE(d.hasAudio);
    EXPECT_DOUBLE_EQ(d.AspectRatio, 1.778);
    EXPECT_EQ(d.VideoAudioDuration, 3990000);
    EXPECT_EQ(d.VideoAudioChannels, 6);

    // Nothing readable: the general length, no sound, the default aspect
    // and channels, and 15 fps with the warning naming the file.
    MediaInfoText bare;
    // Only the general length is set, so PictureDelay falls back to it.
    bare.generalDuration = "4100";
    TMyRec e;
    applyClipInfo(e, bare, "bare.mp4", n);
    EXPECT_EQ(e.PictureDelay, 4100000);
    EXPECT_FALSE(e.hasAudio);
    EXPECT_DOUBLE_EQ(e.AspectRatio, kDefaultClipAspect);
    EXPECT_EQ(e.VideoAudioChannels, 2);
    EXPECT_EQ(e.VideoFrameRate, 15);
    ASSERT_EQ(n.messages.size(), 1u);
    // The warning is a fixed text, a newline, and the file name.
    EXPECT_EQ(n.messages[0].text, "错误：视频文件信息错误！这可能导致制作的主图视频音频不同步！\nbare.mp4");
}

TEST(ClipRules, AZeroOrUnreadableRateIsWarnedAndTakenAsFifteen)
{
    // Empty, zero, negative and non-numeric rates each give 15 fps, one warning, and no
    // conversion.
    for (const char* rate : {"", "0.000", "-25", "n/a"}) {
        SCOPED_TRACE(rate);
        TMyRec d;
        vexa::test::RecordingNotifier n;
        applyClipInfo(d, clipText(rate), "clip.mp4", n);
        EXPECT_EQ(d.VideoFrameRate, 15);
        EXPECT_FALSE(d.NeedConvert);
        ASSERT_EQ(n.messages.size(), 1u);
        EXPECT_EQ(n.messages[0].text, missingFrameRateMessage("clip.mp4"));
    }
}

TEST(ClipRules, RotationTagGivesTheTurnThatShowsTheClipUpright)
{
    struct Case {
        const char* rotation;
        bool needed;
        std::uint8_t mode;
    };
    // A 90 tag maps to a quarter turn clockwise, 270 and -90 to a quarter turn counter-clockwise,
    // and 180 and -180 to a half turn. 0 or no tag maps to none.
    const Case cases[] = {
        {"0.000", false, kRotateNone},
        {"", false, kRotateNone},
        {"90.000", true, kRotateQuarterClockwise},
        {"270.000", true, kRotateQuarterCounterClockwise},
        {"-90", true, kRotateQuarterCounterClockwise},
        {"180.000", true, kRotateHalf},
        {"-180", true, kRotateHalf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        MediaInfoText t = clipText("25");
        t.rotation = c.rotation;
        TMyRec d;
        vexa::test::RecordingNotifier n;
        applyClipInfo(d, t, "clip.mp4", n);
        EXPECT_EQ(d.VideoRotateNeeded, c.needed);
        EXPECT_EQ(d.VideoRotateMode, c.mode);
    }
}

namespace {

// The first frame of a clip shrunk to 2x2 grey pixels, as ffmpeg shows it
// (its own rotation applied unless `raw`).
QImage firstFrame2x2(const QString& path, bool raw)
{
    // -noautorotate makes ffmpeg return the frame as stored, without applying the clip's rotation
    // tag.
    QStringList args;
    if (raw)
        args << "-noautorotate";
    // Area scaling to 2x2 with grey output gives four bytes, one per pixel, row by row.
    args << "-i" << path << "-frames:v" << "1" << "-vf" << "scale=2:2:flags=area"
         << "-f" << "rawvideo" << "-pix_fmt" << "gray" << "-";
    const auto bytes = runFfmpeg(args);
    QImage img(2, 2, QImage::Format_Grayscale8);
    // Anything but exactly four bytes yields a null image, which the caller asserts against.
    if (!bytes || bytes->size() != 4)
        return {};
    // Thresholded: the encoder's grey levels differ a little from pure white and black.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            img.scanLine(y)[x] = static_cast<uchar>(bytes->at(y * 2 + x)) > 128 ? 255 : 0;
    return img;
}

QImage turned(const QImage& img, std::uint8_t mode)
{
    // Each rotate mode maps to degrees; any other value turns by 0.
    const int degrees = mode == kRotateQuarterClockwise        ? 90
                        : mode == kRotateQuarterCounterClockwise ? -90
                        : mode == kRotateHalf                    ? 180
                                                                 : 0;
    return img.transformed(QTransform().rotate(degrees)); // Qt turns clockwise on screen
}

} // namespace

TEST(ClipProbe, RotationMatchesHowFfmpegShowsTaggedClips)
{
    if (vexa::test::ffmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    vexa::test::TempDir dir;
    ASSERT_TRUE(runFfmpeg(vexa::test::leftWhiteArgs() << dir.file("plain.mp4")));
    for (const int tag : {90, 270, 180}) {
        SCOPED_TRACE(tag);
        const QString tagged = dir.file(QStringLiteral("tag%1.mp4").arg(tag));
        ASSERT_TRUE(vexa::test::tagRotation(dir.file("plain.mp4"), tagged, tag));
        TMyRec d;
        vexa::test::RecordingNotifier n;
        ASSERT_TRUE(probeClip(d, tagged, n));
        EXPECT_TRUE(d.VideoRotateNeeded);
        const QImage stored = firstFrame2x2(tagged, true);
        const QImage shown = firstFrame2x2(tagged, false);
        ASSERT_FALSE(stored.isNull());
        ASSERT_FALSE(shown.isNull());
        // Turning the stored frame by the probed mode must give the frame ffmpeg shows, so the
        // mode agrees with ffmpeg's own reading of the tag.
        EXPECT_EQ(turned(stored, d.VideoRotateMode), shown);
    }
}

TEST(ClipProbe, RealClipsBecomeItemsWithTheirRates)
{
    if (vexa::test::ffmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    vexa::test::TempDir dir;
    using vexa::test::clipArgs;
    ASSERT_TRUE(runFfmpeg(clipArgs("30000/1001", true) << dir.file("ntsc.mp4")));
    ASSERT_TRUE(runFfmpeg(clipArgs("24000/1001", false) << dir.file("film.mp4")));
    ASSERT_TRUE(runFfmpeg(clipArgs("60", true) << dir.file("fast.mp4")));
    ASSERT_TRUE(runFfmpeg(vexa::test::variableRateArgs() << dir.file("vfr.mp4")));
    struct Case {
        const char* file;
        double rate;
        bool audio;
        bool convert;
        bool variable;
    };
    // 30000/1001 and 24000/1001 give 30 and 24 with no conversion, while 60 fps and the
    // variable-rate clip are converted. The variable clip's rate is not checked.
    const Case cases[] = {
        {"ntsc.mp4", 30, true, false, false},
        {"film.mp4", 24, false, false, false},
        {"fast.mp4", 60, true, true, false},
        {"vfr.mp4", -1, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        vexa::test::RecordingNotifier n;
        // The 29.97 passed in comes back as ReadVideoFrameRate, whatever the file's own rate.
        const TMyRec d = newItemRecord(dir.file(c.file), "320*240", true, 29.97L, n);
        if (c.rate > 0) {
            EXPECT_EQ(d.VideoFrameRate, c.rate);
        }
        EXPECT_EQ(d.ReadVideoFrameRate, 29.97L);
        EXPECT_EQ(d.hasAudio, c.audio);
        EXPECT_EQ(d.keepAudio, c.audio);
        // A clip with sound starts at Volume 100 and Volume0 50; without sound, both are 0.
        EXPECT_EQ(d.Volume, c.audio ? 100 : 0);
        EXPECT_EQ(d.Volume0, c.audio ? 50 : 0);
        EXPECT_EQ(d.NeedConvert, c.convert);
        EXPECT_EQ(d.isVariableFrameRate, c.variable);
        EXPECT_EQ(d.CutImageMode, 0);
        EXPECT_TRUE(d.isVideo);
        // Constant clips last about 1 s and the variable one about 2.967 s, with 60 ms allowed
        // either way.
        EXPECT_NEAR(static_cast<double>(d.PictureDelay), c.variable ? 2967000.0 : 1000000.0, 60000.0);
        // Each new item gets a valid buffer name and no converted copy yet.
        EXPECT_TRUE(isBufferName(d.VideoBufferFileName));
        EXPECT_FALSE(d.hasConverted);
        EXPECT_TRUE(n.messages.empty());
    }
}

// A raw stream (MPEG-4 video without a container) has neither rate nor length
// in its metadata: the warning names it, its stream gives the length it plays
// and the decoder its rate, and 15 fps is assumed as its made rate.
TEST(ClipProbe, ARawStreamTakesItsLengthAndRateFromTheStream)
{
    if (vexa::test::ffmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    vexa::test::TempDir dir;
    const QString raw = dir.file("raw.m4v");
    // One second of 25 fps test pattern, written as a bare MPEG-4 stream so that no container
    // carries its rate or length.
    ASSERT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=1", "-c:v", "mpeg4", "-f",
                           "m4v", raw}));
    vexa::test::RecordingNotifier n;
    const TMyRec d = newItemRecord(raw, "160*120", true, 0, n);
    // The length read from the stream must come within one 40 ms frame of 1 s.
    EXPECT_NEAR(static_cast<double>(d.PictureDelay), 1000000.0, 40000.0);
    // The read rate 25 comes from decoding; the made rate falls back to 15, with the warning.
    EXPECT_EQ(d.ReadVideoFrameRate, 25);
    EXPECT_EQ(d.VideoFrameRate, 15);
    ASSERT_EQ(n.messages.size(), 1u);
    EXPECT_EQ(n.messages[0].text, missingFrameRateMessage(raw));
    EXPECT_TRUE(n.messages[0].text.endsWith(QLatin1Char('\n') + raw));
}

TEST(ClipProbe, UnreadableFilesLeaveTheRecordAlone)
{
    vexa::test::TempDir dir;
    vexa::test::RecordingNotifier n;
    // Both a missing file and a text file fail. PictureDelay keeps its marker value 7, and no
    // message is sent.
    for (const QString& path : {dir.file("missing.mp4"), dir.write("text.mp4", "not a clip")}) {
        TMyRec d;
        d.PictureDelay = 7;
        EXPECT_FALSE(probeClip(d, path, n));
        EXPECT_EQ(d.PictureDelay, 7);
    }
    EXPECT_TRUE(n.messages.empty());
}

TEST(BufferName, StableForAnUnchangedFileAndNewWhenItChanges)
{
    vexa::test::TempDir dir;
    const QString a = dir.write("a.mp4", "0123456789");
    const QString name = videoBufferFileName(a);
    EXPECT_TRUE(isBufferName(name));
    EXPECT_EQ(videoBufferFileName(a), name);

    // Same extension (any case), size and time: the same clip as far as the cache knows.
    const QString b = dir.write("sub/B.MP4", "abcdefghij");
    // Both files hold 10 bytes and share an extension up to case. Giving b a's modification time
    // makes their buffer names equal, despite different contents and folders.
    QFile fb(b);
    ASSERT_TRUE(fb.open(QIODevice::ReadWrite));
    const QDateTime when = QFileInfo(a).lastModified();
    ASSERT_TRUE(fb.setFileTime(when, QFileDevice::FileModificationTime));
    fb.close();
    EXPECT_EQ(videoBufferFileName(b), name);

    QFile fa(a);
    ASSERT_TRUE(fa.open(QIODevice::ReadWrite));
    // Moving a's time back an hour changes its name, and a longer file differs as well. A missing
    // file still gets a valid name.
    ASSERT_TRUE(fa.setFileTime(when.addSecs(-3600), QFileDevice::FileModificationTime));
    fa.close();
    EXPECT_NE(videoBufferFileName(a), name);
    EXPECT_NE(videoBufferFileName(dir.write("c.mp4", "longer content")), name);
    EXPECT_TRUE(isBufferName(videoBufferFileName(dir.file("missing.mp4"))));
}

TEST(BufferName, OnlyThirtyTwoLowerHexDigitsEnterAPath)
{
    // Only 32 lowercase hex digits pass. Uppercase, 31 or 33 digits, a "g", a path and the empty
    // string all fail, and convertedCopyPath returns empty for each failing name.
    const struct {
        const char* name;
        bool ok;
    } cases[] = {
        {"0123456789abcdef0123456789abcdef", true},
        {"0123456789ABCDEF0123456789ABCDEF", false},
        {"0123456789abcdef0123456789abcde", false},
        {"0123456789abcdef0123456789abcdef0", false},
        {"0123456789abcdef0123456789abcdeg", false},
        {"../../../../etc/passwd", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isBufferName(c.name), c.ok);
        EXPECT_EQ(convertedCopyPath(c.name).isEmpty(), !c.ok);
    }
}

TEST(BufferName, AnExistingConvertedCopyMakesTheClipConverted)
{
    if (vexa::test::ffmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    vexa::test::TempDir dir;
    // Points the cache at the temporary folder so the copy path lands inside it; it is reset to
    // empty before the checks.
    vexa::platform::AppPaths::configure({}, {}, dir.file("cache"));
    const QString clip = dir.file("ntsc.mp4");
    ASSERT_TRUE(runFfmpeg(vexa::test::clipArgs("30000/1001", true) << clip));
    const QString copy = convertedCopyPath(videoBufferFileName(clip));
    ASSERT_TRUE(copy.startsWith(dir.file("cache/VideoBuffer/")));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).path()));

    vexa::test::RecordingNotifier n;
    const TMyRec before = newItemRecord(clip, "320*240", true, 29.97L, n);
    EXPECT_FALSE(before.hasConverted);
    EXPECT_TRUE(before.hasConvertedFileName.isEmpty());

    // Writing a file at the converted copy's path before probing again makes the new item
    // converted.
    dir.write("cache/VideoBuffer/" + QFileInfo(copy).fileName(), "converted");
    const TMyRec after = newItemRecord(clip, "320*240", true, 29.97L, n);
    vexa::platform::AppPaths::configure({}, {}, {});
    EXPECT_TRUE(after.hasConverted);
    // NeedConvert stays set, and the rate becomes 25 rather than the 30 the same source gave
    // before the copy existed.
    EXPECT_TRUE(after.NeedConvert);
    EXPECT_EQ(after.VideoFrameRate, 25);
    EXPECT_EQ(after.hasConvertedFileName, copy);
}
