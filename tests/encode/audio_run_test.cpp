/*
 * Runs whole encodes through ffmpeg to check the sound track. A fixture builds a project from
 * three generated pictures and generated songs, fits it to a whole number of seconds, and encodes
 * it with profile row 1 into a temporary folder. Stream durations are then read back with ffprobe.
 * The cases check that music is cut to the pictures' length, that short songs play one after
 * another, and that a project without music has no audio stream. Each test is skipped when either
 * tool is missing.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "encode/conversion_run.h"
#include "encode/encoder_test_media.h"
#include "encode/profile_table.h"
#include "model/length_fit.h"
#include "model/music_intake.h"
#include "model/picture_intake.h"
#include "model/project.h"
#include "platform/ini_file.h"
#include "support/generated_sound.h"
#include "support/recording_notifier.h"
#include "support/temp_dir.h"

using namespace vexa;

namespace {

class AudioRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP marks the test skipped rather than failed, so a machine without the tools
        // still passes the suite.
        if (test::ffprobePath().isEmpty() || test::ffmpegPath().isEmpty())
            GTEST_SKIP() << "ffmpeg or ffprobe is not installed";
    }

    model::Project project(const QStringList& songs, double seconds)
    {
        QStringList pictures;
        for (int i = 0; i < 3; ++i) {
            QImage img(320, 240, QImage::Format_RGB32);
            // Hues 0, 100 and 200 give each picture a distinct flat colour.
            img.fill(QColor::fromHsv(i * 100, 200, 200));
            pictures << dir.file(QStringLiteral("p%1.png").arg(i));
            EXPECT_TRUE(img.save(pictures.back()));
        }
        model::Project p;
        model::addPictureFiles(p, pictures, notifier);
        // Every song must be accepted; a rejected one would change the expected sound length.
        EXPECT_EQ(model::addMusicFiles(p, songs, notifier), songs.size());
        // The cast truncates, so only whole seconds reach the fit.
        model::fitToLength(p, static_cast<int>(seconds), nullptr);
        return p;
    }

    // Encodes the project with the first profile and answers the output file.
    QString encode(model::Project& p)
    {
        platform::IniFile settings;
        const auto table = encode::ProfileTable::load(encode::ProfileTable::deliveredFilePath(), settings);
        EXPECT_TRUE(table.has_value());
        encode::ConversionRun run(notifier);
        encode::RunRequest request;
        // When the table did not load, an empty text is parsed and the request keeps its default
        // output.
        const auto output = encode::outputRecord(table ? table->current(1) : QString());
        EXPECT_TRUE(std::holds_alternative<encode::OutputRecord>(output));
        if (std::holds_alternative<encode::OutputRecord>(output))
            request.output = std::get<encode::OutputRecord>(output);
        request.outputFile = dir.file("video.mp4");
        // The loop reuses video.mp4 in the same folder for each case, so the second encode must be
        // allowed to replace the first.
        request.overwrite = true;
        EXPECT_TRUE(run.prepare(p, request));
        EXPECT_TRUE(run.start());
        // The run's error text is printed only when the run does not finish.
        EXPECT_EQ(run.wait(), encode::RunOutcome::Finished) << run.error().toStdString();
        return request.outputFile;
    }

    QString song(const QString& name, double seconds)
    {
        const QString path = test::generateMedia(dir.file(name), seconds);
        EXPECT_FALSE(path.isEmpty());
        return path;
    }

    test::TempDir dir;
    test::RecordingNotifier notifier;
};

double audioSeconds(const QString& file)
{
    // Reads the audio stream's duration in seconds. An empty answer converts to 0.
    return test::probe(file, "a", "stream=duration").toDouble();
}

} // namespace

TEST_F(AudioRunTest, TheSoundLastsAsLongAsThePicturesOrTheMusic)
{
    // In the second case, two 2-second songs back to back give 4 s of sound inside a 6-second
    // video, so the sound ends before the pictures.
    const struct {
        const char* name;
        std::vector<double> songs;
        double pictures;
        double sound;
    } cases[] = {
        {"a song longer than the pictures is cut to them", {8}, 4, 4},
        {"two short songs follow each other", {2, 2}, 6, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList songs;
        for (std::size_t i = 0; i < c.songs.size(); ++i)
            songs << song(QStringLiteral("song%1.mp3").arg(i), c.songs[i]);
        model::Project p = project(songs, c.pictures);
        const QString out = encode(p);
        EXPECT_EQ(test::probe(out, "a", "stream=codec_name"), QStringLiteral("aac"));
        // Within a frame of 25 fps (and the encoder's last block).
        EXPECT_NEAR(audioSeconds(out), c.sound, 0.05);
        // The container's length follows the pictures even when the sound is shorter.
        EXPECT_NEAR(test::probe(out, "", "format=duration").toDouble(), c.pictures, 0.05);
    }
}

TEST_F(AudioRunTest, WithoutMusicTheVideoHasNoSound)
{
    model::Project p = project({}, 3);
    const QString out = encode(p);
    // An empty codec name means ffprobe found no audio stream at all.
    EXPECT_TRUE(test::probe(out, "a", "stream=codec_name").isEmpty());
    EXPECT_NEAR(test::probe(out, "", "format=duration").toDouble(), 3, 0.05);
}
