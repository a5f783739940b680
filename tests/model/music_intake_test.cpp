/*
 * Tests addMusicFiles on real media that ffmpeg generates in a temporary directory. Accepted files
 * go into project.music in input order, with their length and format. The first refused file ends
 * the batch with a single error. A sound without samples gives a warning and does not stop the
 * batch. gtest builds a fresh fixture for each test, so directory, notifier and project start
 * empty, and SetUp skips the whole suite when ffmpeg is not on the path.
 */
#include <gtest/gtest.h>

#include "model/media_check.h"
#include "model/music_intake.h"
#include "model/music_list_texts.h"
#include "model/project.h"
#include "support/generated_sound.h"
#include "support/recording_notifier.h"
#include "support/temp_dir.h"

using namespace vexa;

namespace {

class MusicIntakeTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
            GTEST_SKIP() << "ffmpeg is not installed";
    }
    // Writes a file of the given length, with or without a sound stream. An empty path means
    // generation failed; EXPECT does not abort, so the test goes on to report what follows.
    QString media(const QString& name, double seconds, bool withSound = true)
    {
        const QString path = test::generateMedia(dir.file(name), seconds, withSound);
        EXPECT_FALSE(path.isEmpty()) << name.toStdString();
        return path;
    }

    test::TempDir dir;
    test::RecordingNotifier notifier;
    model::Project project;
};

} // namespace

TEST_F(MusicIntakeTest, AddsFilesInOrderWithLengthAndFormat)
{
    const QStringList files = {media("one.mp3", 2), media("two.m4a", 1), media("clip.mp4", 1)};
    EXPECT_EQ(model::addMusicFiles(project, files, notifier), 3);
    EXPECT_TRUE(notifier.messages.empty());
    ASSERT_EQ(project.music.size(), 3);
    const model::TMyRec& first = *project.music.at(0);
    EXPECT_EQ(first.ImageFileName, files[0]);
    EXPECT_EQ(first.Text, QStringLiteral("one.mp3"));
    // 2 s is 2,000,000 µs, and the 60,000 µs slack allows the measured length to differ a little
    // from the requested one.
    EXPECT_NEAR(first.MusicDuration, 2000000, 60000);
    EXPECT_TRUE(first.MusicFormat.startsWith("mp3 (")) << first.MusicFormat.toStdString();
    // The Format cell shows a short name rather than the full format string, and it is trimmed
    // because the cell text may carry spaces around it.
    EXPECT_EQ(model::musicCellText(first, 0, model::MusicColumn::Format).trimmed(), QStringLiteral("MP3"));
    // Duration is shown as hh:mm:ss, so 2,000,000 µs reads 00:00:02.
    EXPECT_EQ(model::musicCellText(first, 0, model::MusicColumn::Duration), QStringLiteral("00:00:02"));
    EXPECT_TRUE(project.music.at(1)->MusicFormat.startsWith("aac ("));
    EXPECT_EQ(project.music.at(2)->ImageFileName, files[2]);
    EXPECT_TRUE(project.ProjectModified);
}

TEST_F(MusicIntakeTest, TheFirstRefusedFileEndsTheBatch)
{
    const struct {
        const char* name;
        QStringList files;
        int added;
        QString message;   // the start of the error shown
    } cases[] = {
        {"a file without sound", {media("silent.mp4", 1, false)}, 0, "No audio stream in the input file !"},
        {"the second of three has no sound",
         {media("a.mp3", 1), media("silent2.mp4", 1, false), media("b.mp3", 1)}, 1,
         "No audio stream in the input file !"},
        {"an unreadable second file", {media("c.mp3", 1), dir.write("bad.mp3", "no sound"), media("d.mp3", 1)},
         1, "Error : "},
        {"a missing file", {dir.file("missing.mp3")}, 0, "Error : "},
    };
    // Each case gets its own project and clears the shared notifier, so counts and messages belong
    // to that case alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model::Project p;
        notifier.messages.clear();
        // The count equals the number of files before the first refusal. In the three-file cases
        // the third file is never added, even though it is valid.
        EXPECT_EQ(model::addMusicFiles(p, c.files, notifier), c.added);
        ASSERT_EQ(p.music.size(), c.added);
        if (c.added > 0) {
            EXPECT_EQ(p.music.at(0)->ImageFileName, c.files[0]);
        }
        // Exactly one message, the refusal itself: the files after it produce nothing.
        ASSERT_EQ(notifier.messages.size(), 1u);
        EXPECT_EQ(notifier.messages[0].kind, platform::MessageKind::Error);
        EXPECT_TRUE(notifier.messages[0].text.startsWith(c.message)) << notifier.messages[0].text.toStdString();
    }
}

// A sound without samples would give a silent video without a word: it is
// named, left out, and the files after it are still added.
TEST_F(MusicIntakeTest, MusicWithoutSamplesIsNamedAndLeftOut)
{
    // A wav file written directly with no samples, unlike the generated media.
    const QString empty = dir.write("empty.wav", test::emptyWav());
    const QStringList files = {media("a.mp3", 1), empty, media("b.mp3", 1)};
    // 2, not 1: the empty file is skipped but b.mp3 after it is still added, unlike the refusals
    // in the test above.
    EXPECT_EQ(model::addMusicFiles(project, files, notifier), 2);
    ASSERT_EQ(project.music.size(), 2);
    EXPECT_EQ(project.music.at(1)->ImageFileName, files[2]);
    ASSERT_EQ(notifier.messages.size(), 1u);
    // A warning, not an error, because the batch goes on.
    EXPECT_EQ(notifier.messages[0].kind, platform::MessageKind::Warning);
    EXPECT_EQ(notifier.messages[0].text, model::soundlessMusicMessage(empty));
    EXPECT_TRUE(notifier.messages[0].text.contains(empty));
}
