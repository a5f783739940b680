// Runs of a project with a header and a trailer: their lengths, the frames of
// the plan and the sound of a header clip.
#include <gtest/gtest.h>

#include <QImage>

#include "encode/conversion_run.h"
#include "encode/encoder_test_media.h"
#include "encode/profile_table.h"
#include "encode/run_plan.h"
#include "model/length_fit.h"
#include "model/picture_intake.h"
#include "model/project.h"
#include "platform/ini_file.h"
#include "support/clip_fixtures.h"
#include "support/recording_notifier.h"
#include "support/temp_dir.h"

using namespace vexa;
using model::kSecond;

namespace {

class DecoratedRunTest : public testing::Test {
protected:
    QString picture(const QString& name, QColor colour)
    {
        QImage img(320, 240, QImage::Format_RGB32);
        img.fill(colour);
        const QString path = dir.file(name);
        EXPECT_TRUE(img.save(path));
        return path;
    }

    // Two pictures fitted to four seconds.
    model::Project project()
    {
        model::Project p;
        model::addPictureFiles(p, {picture("a.png", Qt::red), picture("b.png", Qt::blue)}, notifier);
        model::fitToLength(p, 4, nullptr);
        return p;
    }

    encode::RunRequest request()
    {
        platform::IniFile settings;
        const auto table = encode::ProfileTable::load(encode::ProfileTable::deliveredFilePath(), settings);
        EXPECT_TRUE(table.has_value());
        encode::RunRequest r;
        const auto output = encode::outputRecord(table ? table->current(1) : QString());
        EXPECT_TRUE(std::holds_alternative<encode::OutputRecord>(output));
        if (std::holds_alternative<encode::OutputRecord>(output))
            r.output = std::get<encode::OutputRecord>(output);
        r.outputFile = dir.file("video.mp4");
        r.overwrite = true;
        return r;
    }

    test::TempDir dir;
    test::RecordingNotifier notifier;
};

} // namespace

// The header and the trailer add their time to the pictures'; the header
// takes the frames up to its end, the trailer those from its start.
TEST_F(DecoratedRunTest, APictureHeaderAndTrailerLengthenTheRun)
{
    model::Project p = project();
    model::Decorations& d = p.decorations;
    d.header.enabled = true;
    d.header.file = picture("header.png", Qt::green);
    d.header.duration = 2 * kSecond;
    d.trailer.enabled = true;
    d.trailer.file = picture("trailer.png", Qt::yellow);
    d.trailer.duration = 2 * kSecond;

    const model::RunLengths lengths = encode::runLengthsOf(p);
    EXPECT_EQ(lengths.TimeLength, 8 * kSecond);
    EXPECT_EQ(lengths.FOutputDuration, 4 * kSecond);

    const encode::RunRequest r = request();
    const auto frames = std::get<encode::RunFrames>(encode::runFramesFor(p, r.output, r.screen));
    const int rate = frames.OutFrameRate;
    std::vector<render::DecorationNote> notes;
    const auto plan = encode::runPlanFor(p, frames, r, lengths, nullptr, &notes);
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(plan->headerFrames, 2 * rate);          // the frames before 2 s
    EXPECT_EQ(plan->trailerFirst, 6 * rate);          // from L - E
    EXPECT_EQ(plan->totalFrames, 8 * rate);           // L x rate
    EXPECT_FALSE(plan->setup.header.picture.isNull());
    EXPECT_EQ(plan->setup.header.picture.size(), frames.frame);

    // Switched off, they add nothing, whatever their stored lengths.
    d.header.enabled = d.trailer.enabled = false;
    EXPECT_EQ(encode::runLengthsOf(p).TimeLength, 4 * kSecond);
    const auto bare = encode::runPlanFor(p, frames, r, encode::runLengthsOf(p));
    EXPECT_EQ(bare->headerFrames, 0);
    EXPECT_EQ(bare->totalFrames, 4 * rate);
}

// A clip header plays its frames in the video; its own sound is the run's
// sound during it, unless the clip's sound is not to be kept.
TEST_F(DecoratedRunTest, AClipHeaderWithAndWithoutItsSound)
{
    if (test::ffprobePath().isEmpty() || test::ffmpegPath().isEmpty())
        GTEST_SKIP() << "ffmpeg or ffprobe is not installed";
    const QString clip = dir.file("header.mp4");
    ASSERT_TRUE(test::runFfmpeg(test::clipArgs("30", true) << clip));
    for (bool soundFlag : {false, true}) {
        SCOPED_TRACE(soundFlag);
        model::Project p = project();
        model::Decorations& d = p.decorations;
        d.header.enabled = true;
        d.header.kind = model::SegmentDecoration::Clip;
        d.header.file = clip;
        d.header.duration = kSecond;
        d.header.clipAspect = 4.0 / 3;
        d.header.soundFlag = soundFlag;
        encode::RunRequest r = request();
        encode::ConversionRun run(notifier);
        ASSERT_TRUE(run.prepare(p, r));
        EXPECT_TRUE(run.decorationNotes.empty());
        // The header's second and the pictures' four, to the frame.
        EXPECT_EQ(run.TimeLength, 5 * kSecond);
        ASSERT_TRUE(run.start());
        ASSERT_EQ(run.wait(), encode::RunOutcome::Finished) << run.error().toStdString();
        EXPECT_EQ(test::countVideoFrames(r.outputFile), 5 * run.OutFrameRate);
        // Without music the sound is the header clip's, or there is none.
        const QString audio = test::probe(r.outputFile, "a", "stream=codec_type");
        EXPECT_EQ(audio, soundFlag ? QString() : QStringLiteral("audio"));
        EXPECT_TRUE(notifier.messages.empty());
    }
}
