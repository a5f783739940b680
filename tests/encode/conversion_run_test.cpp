/*
 * Exercises the conversion run end to end. A fixture writes flat-colour pictures to a temporary
 * folder, builds projects the way the window's add step does, and fits them to a length. It then
 * reads a profile row from the delivered profile table as an OutputRecord. Tests call prepare,
 * start and wait on a ConversionRun, then probe the result with ffprobe for codec, frame count and
 * duration. Two plain tests cover the progress texts and the steps taken after a run ends.
 */
#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "encode/after_done.h"
#include "encode/conversion_run.h"
#include "encode/output_record.h"
#include "encode/profile_table.h"
#include "encode/run_progress.h"
#include "encode/encoder_test_media.h"
#include "model/item_templates.h"
#include "model/length_fit.h"
#include "model/media_check.h"
#include "model/picture_intake.h"
#include "model/project.h"
#include "platform/app_paths.h"
#include "platform/ini_file.h"
#include "platform/picture_probe.h"
#include "support/clip_fixtures.h"
#include "support/generated_sound.h"
#include "support/recording_notifier.h"
#include "support/temp_dir.h"

using namespace vexa;
using encode::RunOutcome;

namespace {

class ConversionRunTest : public testing::Test {
protected:
    QString picture(const QString& name, QColor colour, QSize size = {640, 480})
    {
        // The default size is 640x480; the saved file's path is returned for use in a project's
        // file list.
        QImage img(size, QImage::Format_RGB32);
        img.fill(colour);
        const QString path = dir.file(name);
        EXPECT_TRUE(img.save(path));
        return path;
    }

    // A project as adding the files in the window makes it.
    model::Project project(const QStringList& files, int seconds)
    {
        model::Project p;
        model::addPictureFiles(p, files, notifier);
        model::fitToLength(p, seconds, nullptr);
        return p;
    }

    encode::OutputRecord profile(int row)
    {
        platform::IniFile settings;
        const auto table = encode::ProfileTable::load(encode::ProfileTable::deliveredFilePath(), settings);
        EXPECT_TRUE(table.has_value());
        // A table that fails to load yields a default record, so the test records the failed
        // expectation and carries on.
        return table ? recordOf(table->current(row)) : encode::OutputRecord{};
    }
    static encode::OutputRecord recordOf(const QString& text)
    {
        const auto output = encode::outputRecord(text);
        EXPECT_TRUE(std::holds_alternative<encode::OutputRecord>(output)) << text.toStdString();
        return std::holds_alternative<encode::OutputRecord>(output) ? std::get<encode::OutputRecord>(output)
                                                                     : encode::OutputRecord{};
    }

    test::TempDir dir;
    test::RecordingNotifier notifier;
};

} // namespace

TEST_F(ConversionRunTest, FivePicturesFittedToTenSecondsMakeATenSecondVideo)
{
    if (test::ffprobePath().isEmpty())
        GTEST_SKIP() << "ffprobe is not installed";
    QStringList files;
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
    for (int i = 0; i < 5; ++i)
        files << picture(QStringLiteral("p%1.png").arg(i), colours[i], i % 2 ? QSize(480, 640) : QSize(800, 600));
    model::Project p = project(files, 10);

    encode::ConversionRun run(notifier);
    encode::RunRequest request;
    request.output = profile(1);
    request.outputFile = dir.file("out/video.mp4");
    ASSERT_TRUE(run.prepare(p, request));
    // TimeLength is in microseconds: 10 * kSecond for the ten fitted seconds.
    EXPECT_EQ(run.TimeLength, 10 * model::kSecond);
    ASSERT_TRUE(run.start());
    ASSERT_EQ(run.wait(), RunOutcome::Finished) << run.error().toStdString();
    EXPECT_EQ(run.previewFrame().size(), QSize(480, 270));   // what the progress window showed

    const QString out = dir.file("out/video.mp4");
    EXPECT_EQ(test::probe(out, "v", "stream=codec_name"), "h264");
    // 250 frames over 10 s means profile row 1 encodes at 25 fps.
    EXPECT_EQ(test::countVideoFrames(out), 250);
    EXPECT_NEAR(test::probe(out, "", "format=duration").toDouble(), 10.0, 0.05);
    // Hidden files are listed too, so any temporary file left beside the output fails the check.
    EXPECT_EQ(QDir(dir.file("out")).entryList(QDir::Files | QDir::Hidden), QStringList({"video.mp4"}));
}

TEST_F(ConversionRunTest, EveryDeliveredProfileMakesAFileThatDecodes)
{
    if (test::ffprobePath().isEmpty())
        GTEST_SKIP() << "ffprobe is not installed";
    platform::IniFile settings;
    const auto table = encode::ProfileTable::load(encode::ProfileTable::deliveredFilePath(), settings);
    ASSERT_TRUE(table);
    const QString file = picture("a.png", Qt::magenta, {900, 600});
    for (int row = 0; row < table->rowCount(); ++row) {
        SCOPED_TRACE(table->current(row).toStdString());
        model::Project p = project({file}, 4);
        encode::ConversionRun run(notifier);
        encode::RunRequest request;
        request.output = recordOf(table->current(row));
        // The extension comes from the profile, so each row writes its own container type.
        request.outputFile = dir.file(QStringLiteral("profile%1.").arg(row) + request.output.extension);
        ASSERT_TRUE(run.prepare(p, request));
        ASSERT_TRUE(run.start());
        ASSERT_EQ(run.wait(), RunOutcome::Finished) << run.error().toStdString();
        QString errors;
        // A non-empty set of decoded tiny frames shows the file decodes; errors collects the
        // decoder's messages for the failure text.
        EXPECT_FALSE(test::decodeTinyFrames(run.outputFile, &errors).isEmpty()) << errors.toStdString();
        // OutFrameRate is a whole number, so four seconds must give 4 * rate frames, for example
        // 100 at 25.
        EXPECT_EQ(test::countVideoFrames(run.outputFile), run.OutFrameRate * 4);
    }
}

TEST_F(ConversionRunTest, AStoppedRunLeavesNoVideoAndKeepsAnExistingFile)
{
    const QString file = picture("a.png", Qt::red);
    // A 60-second project gives the run enough work that stop arrives before it ends.
    model::Project p = project({file}, 60);
    const QString out = dir.write("keep.mp4", "an earlier video");
    encode::ConversionRun run(notifier);
    encode::RunRequest request;
    request.output = profile(2);
    request.outputFile = out;
    request.overwrite = true;
    ASSERT_TRUE(run.prepare(p, request));
    ASSERT_TRUE(run.start());
    run.stop(true);
    EXPECT_EQ(run.wait(), RunOutcome::Stopped);
    QFile kept(out);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The earlier file's bytes must survive a stop even with overwrite set, and no *.part* file
    // may remain.
    EXPECT_EQ(kept.readAll(), "an earlier video");
    EXPECT_EQ(QDir(dir.path()).entryList({"*.part*"}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(ConversionRunTest, RefusedRunsSayWhyAndWriteNothing)
{
    const QString file = picture("a.png", Qt::red);
    using Kind = encode::RunRefusal::Kind;
    struct Case {
        const char* what;
        // change edits the project or the request just before prepare; why is the refusal kind
        // expected from it.
        std::function<void(model::Project&, encode::RunRequest&)> change;
        Kind why;
    };
    const std::vector<Case> cases = {
        {"too long", [](model::Project& p, encode::RunRequest&) {
             // A single picture lasting 61 seconds makes the project too long.
             p.pictures.at(0)->PictureDelay = 61 * model::kSecond;
         }, Kind::TooLong},
        {"file gone", [&](model::Project&, encode::RunRequest&) { QFile::remove(file); },
         Kind::NothingToMake},
        {"frame size beyond the bounds", [](model::Project&, encode::RunRequest& r) {
             // A frame one pixel wider than 1280 is outside the profile's bounds.
             r.output.frameSize = QSize(1281, 720);
         }, Kind::ProfileRefused},
        {"no frame rate", [](model::Project&, encode::RunRequest& r) { r.output.frameRate = {}; },
         Kind::ProfileRefused},
        {"file exists", [&](model::Project&, encode::RunRequest& r) { r.outputFile = dir.write("x.mp4", "old"); },
         Kind::OutputExists},
        {"output is the input picture, even with overwrite", [&](model::Project&, encode::RunRequest& r) {
             // Setting overwrite does not lift the refusal when the output names the input
             // picture.
             r.outputFile = file;
             r.overwrite = true;
         }, Kind::OutputIsInput},
        {"output is a link to the input picture", [&](model::Project&, encode::RunRequest& r) {
             // The link has a video's name but leads to the picture, so the refusal must compare
             // the files the names resolve to, not the names.
             QFile::link(file, dir.file("link.mp4"));
             r.outputFile = dir.file("link.mp4");
             r.overwrite = true;
         }, Kind::OutputIsInput},
        {"no container for the name", [&](model::Project&, encode::RunRequest& r) {
             // An extension that maps to no known container is refused by the encoder already at
             // prepare.
             r.outputFile = dir.file("never.nosuchcontainer");
         }, Kind::EncoderRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rewrites the picture on each pass, since the file-gone case removes it.
        picture("a.png", Qt::red);
        model::Project p = project({file}, 10);
        encode::ConversionRun run(notifier);
        encode::RunRequest request;
        request.output = profile(1);
        // never.mp4 does not exist yet; every case must leave it uncreated.
        request.outputFile = dir.file("never.mp4");
        c.change(p, request);
        EXPECT_FALSE(run.prepare(p, request));
        const encode::RunRefusal& refusal = run.refusal();
        EXPECT_EQ(refusal.kind, c.why);
        // The user's own names, never the temporary file's.
        const QString said = refusal.file + refusal.detail;
        EXPECT_FALSE(said.contains(".part")) << said.toStdString();
        // When a case set its own output name, the refusal must mention that file by name.
        if (!request.outputFile.endsWith("never.mp4")) {
            EXPECT_TRUE(said.contains(QFileInfo(request.outputFile).fileName())) << said.toStdString();
        }
        if (c.why == Kind::TooLong) {
            // TooLong carries this exact user-facing text as its detail.
            EXPECT_EQ(refusal.detail, QString::fromUtf8("输出视频总长度最长不能超过 60 秒！请重新调整输入图像时长！"));
        }
        EXPECT_FALSE(QFile::exists(dir.file("never.mp4")));
        // With overwrite set, the input picture must still hold its PNG data; more than 100 bytes
        // shows it was not replaced by a small file.
        if (request.overwrite) {
            EXPECT_GT(QFileInfo(file).size(), 100) << "the input picture was replaced";
        }
    }
    // After all the cases, no temporary *.part* file is left in the folder.
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.part*"}, QDir::Files | QDir::Hidden).isEmpty());
}

// A document may point anywhere: an item that is no usable media (kernel
// memory, a picture without its end, a clip without a decodable frame, music
// without a sample) is
// named and left out before the lengths are planned, so the video is as long
// as the plan.
TEST_F(ConversionRunTest, UnusableMediaIsNamedAndLeftOutBeforeThePlan)
{
    if (test::ffprobePath().isEmpty() || test::ffmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    const QString whole = dir.file("whole.mp4");
    // A one-second 25 fps clip without sound. Cutting off its last 1000 bytes then gives a clip
    // with no decodable frame.
    ASSERT_TRUE(test::runFfmpeg(test::clipArgs("25", false, 1.0) << whole));
    QFile wholeFile(whole);
    ASSERT_TRUE(wholeFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = wholeFile.readAll();
    const QString cutClip = dir.write("cut.mp4", bytes.left(bytes.size() - 1000));
    const QString emptySong = dir.write("empty.wav", test::emptyWav());

    model::Project p = project({picture("a.png", Qt::red), picture("b.png", Qt::blue)}, 4);
    // The plan's length is taken before the unusable items are added; prepare must drop them again
    // and arrive at the same length.
    p.updateStatus();
    const model::Micros planned = p.timeline.VideoDuration;
    // Each unusable item copies the first picture's record and swaps only its file names, so its
    // timing matches a real picture.
    model::TMyRec memory = *p.pictures.at(0);
    memory.ImageFileName = memory.OriginalImageFileName = QStringLiteral("/proc/self/mem");
    p.AddNodeToList(memory);
    QFile png(picture("c.png", Qt::green));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    const QByteArray pngBytes = png.readAll();
    model::TMyRec noEnd = *p.pictures.at(0);
    // Twelve bytes is the size of a PNG's closing chunk, so this file lacks only its end.
    noEnd.ImageFileName = noEnd.OriginalImageFileName = dir.write("no-end.png", pngBytes.left(pngBytes.size() - 12));
    p.AddNodeToList(noEnd);
    model::TMyRec clip = *p.pictures.at(0);
    clip.isVideo = true;
    clip.ImageFileName = clip.OriginalImageFileName = cutClip;
    p.AddNodeToList(clip);
    p.AddMusicNodeToList(model::musicTemplate(emptySong, 0, QString()));

    encode::ConversionRun run(notifier);
    encode::RunRequest request;
    request.output = profile(1);
    request.outputFile = dir.file("left-out.mp4");
    // Messages from building the project are cleared, so only what prepare reports is checked.
    notifier.messages.clear();
    ASSERT_TRUE(run.prepare(p, request));
    // prepare removes the dropped items from the project itself: two pictures remain and the music
    // list is empty.
    EXPECT_EQ(p.pictures.size(), 2);
    EXPECT_TRUE(p.music.empty());
    QStringList said;
    for (const auto& m : notifier.messages)
        said << m.text;
    EXPECT_TRUE(said.contains(platform::undecodableFileMessage(QStringLiteral("/proc/self/mem")))) << said.join('\n').toStdString();
    EXPECT_TRUE(said.contains(platform::undecodableFileMessage(cutClip))) << said.join('\n').toStdString();
    EXPECT_TRUE(said.contains(platform::undecodableFileMessage(noEnd.ImageFileName))) << said.join('\n').toStdString();
    EXPECT_TRUE(said.contains(model::soundlessMusicMessage(emptySong))) << said.join('\n').toStdString();
    // The dropped items leave the planned length unchanged.
    EXPECT_EQ(run.TimeLength, planned);

    ASSERT_TRUE(run.start());
    ASSERT_EQ(run.wait(), RunOutcome::Finished) << run.error().toStdString();
    // planned is in microseconds, hence the division by 1e6; the tolerance is 0.1 s.
    EXPECT_NEAR(test::probe(request.outputFile, "", "format=duration").toDouble(), planned / 1e6, 0.1);
}

TEST(RunProgress, PercentTimeTextsAndPauses)
{
    encode::RunProgress p(20 * model::kSecond);
    // A 20-second length prints as minutes and seconds.
    EXPECT_EQ(p.lengthText(), "00:20");
    EXPECT_EQ(p.elapsedRemainingText(), "00:00 / 00:00");
    p.report(0, 0, 0);
    p.report(10000 / 4, 0, 0);
    for (int t = 1; t <= 4; ++t)
        p.report(2500 * t + 2500, 0, 0);  // ten seconds of work in steps under 3 s
    // Half of the 20-second video done after 12.5 s of work gives 50 %. The remaining estimate is
    // 12.5 * (1 - 0.5) / 0.5 = 12.5 s, and both times show as 00:12.
    p.report(12500, 10 * model::kSecond, 5 << 20);
    EXPECT_DOUBLE_EQ(p.percent(), 50.0);
    EXPECT_EQ(p.workingMs(), 12500);
    EXPECT_EQ(p.elapsedRemainingText(), "00:12 / 00:12");
    // A report five minutes later (paused, a message box) adds one second.
    p.report(12500 + 300000, 10 * model::kSecond, 5 << 20);
    EXPECT_EQ(p.workingMs(), 13500);

    // 3725050000 µs is 3725.05 s, that is 1 h 2 min 5 s and 50 ms. Mode 0 prints hours, minutes
    // and seconds; mode 3 adds the milliseconds.
    EXPECT_EQ(encode::runTimeText(3725050000, 0), "01:02:05");
    EXPECT_EQ(encode::runTimeText(3725050000, 1), "01 时 02 分 05 秒");
    // Mode 1 leaves out zero leading units: 65 s shows minutes and seconds, 5 s only seconds.
    EXPECT_EQ(encode::runTimeText(65 * model::kSecond, 1), "01 分 05 秒");
    EXPECT_EQ(encode::runTimeText(5 * model::kSecond, 1), "05 秒");
    EXPECT_EQ(encode::runTimeText(65 * model::kSecond, 2), "01:05");
    EXPECT_EQ(encode::runTimeText(3725050000, 3), "01:02:05.050");
    // Rates round to a whole number: 30000/1001 (about 29.97) gives 30 and 24000/1001 gives 24. An
    // empty rate falls back to 25.
    EXPECT_EQ(encode::outFrameRateOf({30000, 1001}), 30);
    EXPECT_EQ(encode::outFrameRateOf({24000, 1001}), 24);
    EXPECT_EQ(encode::outFrameRateOf({15, 1}), 15);
    EXPECT_EQ(encode::outFrameRateOf({}), 25);
}

TEST(AfterDone, AFailedRunIsNeverTreatedAsFinished)
{
    using encode::AfterDone;
    struct Case {
        RunOutcome outcome;
        AfterDone choice;
        bool box, folder, exit;
        const char* program;
    };
    // Only Finished shows the done box. Stopped still opens the folder. Failed takes no step
    // whatever the choice, including Exit and Shutdown.
    const std::vector<Case> cases = {
        {RunOutcome::Finished, AfterDone::OpenFolder, true, true, false, ""},
        {RunOutcome::Stopped, AfterDone::OpenFolder, false, true, false, ""},
        {RunOutcome::Failed, AfterDone::OpenFolder, false, false, false, ""},
        {RunOutcome::Failed, AfterDone::Shutdown, false, false, false, ""},
        {RunOutcome::Failed, AfterDone::Exit, false, false, false, ""},
        {RunOutcome::Finished, AfterDone::Exit, false, false, true, ""},
        {RunOutcome::Finished, AfterDone::Shutdown, false, false, false, "systemctl"},
        {RunOutcome::Finished, AfterDone::Nothing, false, false, false, ""},
    };
    for (const Case& c : cases) {
        const encode::AfterDoneSteps s = encode::afterDoneSteps(c.outcome, c.choice);
        EXPECT_EQ(s.showFinishedBox, c.box);
        EXPECT_EQ(s.openFolder, c.folder);
        EXPECT_EQ(s.exitProgram, c.exit);
        EXPECT_EQ(s.program, c.program);
    }
    // The ordinary power-off, never a forced one.
    EXPECT_EQ(encode::afterDoneSteps(RunOutcome::Finished, AfterDone::Shutdown).arguments,
              QStringList({"poweroff"}));
}

TEST_F(ConversionRunTest, AClipWithSoundBetweenPicturesKeepsItsLengthAndItsSound)
{
    if (test::ffprobePath().isEmpty() || test::ffmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    const QString clip = dir.file("clip.mp4");
    // A two-second clip with sound at 30000/1001 fps, placed between two pictures in a project
    // fitted to 6 s.
    ASSERT_TRUE(test::runFfmpeg(test::clipArgs("30000/1001", true, 2.0) << clip));
    model::Project p;
    model::addPictureFiles(p, {picture("a.png", Qt::red)}, notifier);
    ASSERT_EQ(model::addClipFiles(p, {clip}, notifier), 1);
    model::addPictureFiles(p, {picture("b.png", Qt::blue)}, notifier);
    ASSERT_EQ(model::fitToLength(p, 6, nullptr), model::FitOutcome::Fitted);
    // The clip is the second item, between the two pictures.
    ASSERT_TRUE(p.pictures.at(1)->isClip());

    encode::ConversionRun run(notifier);
    encode::RunRequest request;
    request.output = profile(1);
    request.outputFile = dir.file("mixed.mp4");
    ASSERT_TRUE(run.prepare(p, request));
    ASSERT_TRUE(run.start());
    ASSERT_EQ(run.wait(), RunOutcome::Finished) << run.error().toStdString();
    // The clip's own sound is the video's sound: there is no music.
    EXPECT_EQ(test::probe(request.outputFile, "a", "stream=codec_name"), "aac");
    // 6 s at 25 fps is 150 frames; the tolerances are wider than in the pictures-only runs.
    EXPECT_NEAR(test::probe(request.outputFile, "", "format=duration").toDouble(), 6.0, 0.3);
    EXPECT_NEAR(test::countVideoFrames(request.outputFile), 150, 6);
}

TEST_F(ConversionRunTest, AVariableRateClipIsConvertedDuringTheRunAndTheCopyServesTheNextRun)
{
    if (test::ffprobePath().isEmpty() || test::ffmpegProgram().isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    // Points the cache into the temporary folder so the clip copy lands there; it is reset at the
    // end.
    platform::AppPaths::configure({}, {}, dir.file("cache"));
    const QString clip = dir.file("phone.mp4");
    ASSERT_TRUE(test::runFfmpeg(QStringList{"-f", "lavfi", "-i", "sine=duration=2", "-ac", "2", "-c:a", "aac"}
                                << test::variableRateArgs() << "-shortest" << clip));
    // Builds the same picture, clip, picture project on each call, fitted to 6 s.
    const auto makeProject = [&] {
        model::Project p;
        model::addPictureFiles(p, {picture("a.png", Qt::red)}, notifier);
        EXPECT_EQ(model::addClipFiles(p, {clip}, notifier), 1);
        model::addPictureFiles(p, {picture("b.png", Qt::blue)}, notifier);
        EXPECT_EQ(model::fitToLength(p, 6, nullptr), model::FitOutcome::Fitted);
        return p;
    };
    model::Project p = makeProject();
    // The variable-rate clip is flagged as needing conversion before any run.
    ASSERT_TRUE(p.pictures.at(1)->NeedConvert);

    encode::RunRequest request;
    request.output = profile(1);
    request.outputFile = dir.file("first.mp4");
    {
        encode::ConversionRun run(notifier);
        ASSERT_TRUE(run.prepare(p, request));
        // This run has exactly one clip to convert.
        EXPECT_EQ(run.clipsToConvert(), 1);
        ASSERT_TRUE(run.start());
        ASSERT_EQ(run.wait(), RunOutcome::Finished) << run.error().toStdString();
        ASSERT_EQ(run.clipCopies().size(), 1u);
        EXPECT_TRUE(QFileInfo(run.clipCopies()[0].file).isFile());
    }
    EXPECT_NEAR(test::probe(request.outputFile, "", "format=duration").toDouble(), 6.0, 0.3);
    EXPECT_NEAR(test::countVideoFrames(request.outputFile), 150, 6);
    EXPECT_EQ(test::probe(request.outputFile, "a", "stream=codec_name"), "aac");

    // The next run finds the copy by the clip's buffer name.
    model::Project again = makeProject();
    request.outputFile = dir.file("second.mp4");
    encode::ConversionRun second(notifier);
    ASSERT_TRUE(second.prepare(again, request));
    // The second run finds the first run's copy by the clip's buffer name, so it converts nothing
    // and marks the clip hasConverted.
    EXPECT_EQ(second.clipsToConvert(), 0);
    EXPECT_TRUE(again.pictures.at(1)->hasConverted);
    platform::AppPaths::configure({}, {}, {});
}
