/*
 * Runs probeMedia against short clips that ffmpeg makes once per suite and checks the strings it
 * reports for frame rate, rate mode, audio, rotation, size and aspect. The suite setup builds
 * constant and variable rate clips, rotation-tagged copies, a copy under a non-ASCII name and a
 * truncated file; each test's SetUp skips when ffmpeg is absent and fails when the clips could not
 * be made. A separate test checks that mediaNumber parses in the C locale whatever the default
 * locale is.
 */
#include <gmock/gmock.h>

#include <QFile>
#include <QLocale>

#include "platform/media_probe.h"
#include "support/clip_fixtures.h"
#include "support/temp_dir.h"

using namespace vexa::platform;
using vexa::test::runFfmpeg;

namespace {

// The clips are made once for the whole suite.
class MediaProbe : public testing::Test {
protected:
    // The && chain stops at the first failing step, leaving made_ false so every test fails in
    // SetUp with one clear message instead of failing on missing files.
    static void SetUpTestSuite()
    {
        if (vexa::test::ffmpegProgram().isEmpty())
            return;
        // Allocated here and freed in TearDownTestSuite because the folder must outlive single
        // tests and hold the clips for the whole suite.
        dir_ = new vexa::test::TempDir;
        using vexa::test::clipArgs;
        // The boolean follows whether a clip is expected to carry sound below: ntsc and fast
        // report one audio stream, film none.
        made_ = runFfmpeg(clipArgs("30000/1001", true) << dir_->file("ntsc.mp4")) &&
                runFfmpeg(clipArgs("24000/1001", false) << dir_->file("film.mp4")) &&
                runFfmpeg(clipArgs("60", true) << dir_->file("fast.mp4")) &&
                runFfmpeg(vexa::test::variableRateArgs() << dir_->file("vfr.mp4")) &&
                vexa::test::tagRotation(dir_->file("film.mp4"), dir_->file("tag90.mp4"), 90) &&
                vexa::test::tagRotation(dir_->file("film.mp4"), dir_->file("tag270.mp4"), 270) &&
                QFile::copy(dir_->file("ntsc.mp4"), dir_->file("商品视频.mp4"));
        // Only when the clips exist is the first third of the NTSC clip written out, giving a file
        // that starts like a clip but cannot be probed.
        if (made_) {
            QFile whole(dir_->file("ntsc.mp4"));
            whole.open(QIODevice::ReadOnly);
            dir_->write("truncated.mp4", whole.read(whole.size() / 3));
        }
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }
    // The skip comes before the assert, so a machine without ffmpeg skips each test rather than
    // failing on made_.
    void SetUp() override
    {
        if (vexa::test::ffmpegProgram().isEmpty())
            GTEST_SKIP() << "ffmpeg is not installed";
        ASSERT_TRUE(made_) << "ffmpeg could not make the test clips";
    }
    // Converts from UTF-8 so the non-ASCII file name in the cases is built correctly.
    static QString file(const char* name) { return dir_->file(QString::fromUtf8(name)); }

    // Inline statics hold the folder and the outcome of clip making across every test of the
    // suite.
    static inline vexa::test::TempDir* dir_ = nullptr;
    static inline bool made_ = false;
};

// Expected values as the probe reports them, all as strings; an empty frameRate means the rate is
// not checked, and an empty audioCount means no audio is reported.
struct ClipCase {
    const char* file;
    const char* frameRate;
    const char* frameRateMode;
    const char* audioCount;
    const char* rotation;
};

} // namespace

TEST_F(MediaProbe, ReadsTheValuesOfRealClips)
{
    const ClipCase cases[] = {
        {"ntsc.mp4", "29.970", "CFR", "1", "0.000"},
        {"film.mp4", "23.976", "CFR", "", "0.000"},
        {"fast.mp4", "60.000", "CFR", "1", "0.000"},
        {"vfr.mp4", "", "VFR", "", "0.000"},
        // MediaInfo counts the turn the other way from ffmpeg's tag.
        {"tag90.mp4", "23.976", "CFR", "", "270.000"},
        {"tag270.mp4", "23.976", "CFR", "", "90.000"},
        {"商品视频.mp4", "29.970", "CFR", "1", "0.000"},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.file);
        const auto info = probeMedia(file(c.file));
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->videoStreams, 1);
        // The variable rate clip has no single rate to compare, so its frame rate is skipped while
        // its mode is still checked.
        if (*c.frameRate) {
            EXPECT_EQ(info->frameRate, c.frameRate);
        }
        EXPECT_EQ(info->frameRateMode, c.frameRateMode);
        EXPECT_EQ(info->audioCount, c.audioCount);
        EXPECT_EQ(info->rotation, c.rotation);
        EXPECT_EQ(info->format, "AVC");
        EXPECT_EQ(info->width, "320");
        EXPECT_EQ(info->height, "240");
        EXPECT_EQ(info->displayAspectRatio, "1.333");
    }
}

TEST_F(MediaProbe, ReadsDurationsAndSound)
{
    const auto info = probeMedia(file("ntsc.mp4"));
    ASSERT_TRUE(info.has_value());
    // value_or(0) turns an unreadable duration into 0, far outside 1001 plus or minus 40, so a
    // missing value fails the check instead of crashing.
    EXPECT_NEAR(mediaNumber(info->videoDuration).value_or(0), 1001, 40);
    EXPECT_NEAR(mediaNumber(info->generalDuration).value_or(0), 1001, 40);
    EXPECT_NEAR(mediaNumber(info->audioDuration).value_or(0), 1000, 40);
    EXPECT_EQ(info->audioChannels, "2");
    EXPECT_EQ(info->audioStreams, 1);
}

TEST_F(MediaProbe, FilesWithoutMediaGiveNothing)
{
    // A text file under a clip name, a truncated clip and a path that does not exist must all
    // yield no info at all.
    vexa::test::TempDir dir;
    for (const QString& path : {file("truncated.mp4"), file("missing.mp4"),
                                dir.write("notes.mp4", "just some text, not a clip")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(probeMedia(path).has_value());
    }
}

TEST(MediaNumber, ReadsTheCLocaleWhateverTheUserLocale)
{
    const QLocale before;
    // German writes decimals with a comma, so a locale-aware parse would misread "29.970"; the
    // previous default is restored afterwards because EXPECT failures do not leave the test.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_DOUBLE_EQ(mediaNumber("29.970").value_or(0), 29.97);
    EXPECT_DOUBLE_EQ(mediaNumber("270.000").value_or(0), 270);
    EXPECT_FALSE(mediaNumber("").has_value());
    // Text that is not one plain number, such as a ratio, gives no value.
    EXPECT_FALSE(mediaNumber("2 / 1").has_value());
    QLocale::setDefault(before);
}
