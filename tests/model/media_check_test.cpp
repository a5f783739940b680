/*
 * Checks that media files are judged by their content. clipProblem, musicProblem and
 * pictureProblem return an empty string for a usable file and otherwise a message naming the path.
 * loadThumbnailInfo refuses files that do not decode, and probeMediaKind names the kind from the
 * bytes rather than the extension. Truncated copies from cut, ffmpeg clips and generated sounds
 * supply the failing cases.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <functional>

#include "model/media_check.h"
#include "model/thumbnail_loader.h"
#include "platform/picture_probe.h"
#include "support/clip_fixtures.h"
#include "support/generated_sound.h"
#include "support/temp_dir.h"

using namespace vexa;
using model::MediaKind;

namespace {

// `file` without its last `bytes` bytes, written beside it as `name`.
QString cut(const test::TempDir& dir, const QString& file, int bytes, const QString& name)
{
    // If opening fails, EXPECT_TRUE records it but the copy is still written, from the empty data
    // read.
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    // Cutting 1000 bytes off a clip removes its tail; cutting 12 off a PNG removes its end chunk.
    return dir.write(name, all.left(all.size() - bytes));
}

class MediaCheckTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The check sits in the fixture, so every test here is skipped without ffmpeg,
        // picture-only cases included.
        if (test::ffmpegProgram().isEmpty())
            GTEST_SKIP() << "ffmpeg is not installed";
    }
    QString clip(const QString& name, const QStringList& extra = {})
    {
        const QString path = dir.file(name);
        // Extra arguments go before the output path, for example -movflags +faststart to move the
        // index to the front.
        EXPECT_TRUE(test::runFfmpeg(test::clipArgs("25", true, 2.0) << extra << path));
        return path;
    }
    QString picture(const QString& name)
    {
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString path = dir.file(name);
        EXPECT_TRUE(img.save(path, "PNG"));
        return path;
    }

    test::TempDir dir;
};

} // namespace

// Each kind of media is checked by its content where it enters; the message
// names the file as the user gave it.
TEST_F(MediaCheckTest, FilesThatOnlyLookLikeMediaAreNamed)
{
    const QString whole = clip("whole.mp4");
    const QString ready = clip("ready.mp4", {"-movflags", "+faststart"});
    struct Case {
        const char* name;
        std::function<QString()> make;
        std::function<QString(const QString&)> check;
        std::function<QString(const QString&)> expected;   // null: usable
    };
    // Shared expected message for files that exist but do not decode.
    const auto undecodable = [](const QString& p) { return platform::undecodableFileMessage(p); };
    const std::vector<Case> cases = {
        {"a whole clip", [&] { return whole; }, model::clipProblem, nullptr},
        // The index sits at the end: without it no frame can be found.
        {"a clip whose end is cut", [&] { return cut(dir, whole, 1000, "cut.mp4"); }, model::clipProblem,
         undecodable},
        // The index sits in front: what remains still plays.
        {"a clip indexed in front, its end cut", [&] { return cut(dir, ready, 1000, "cut-ready.mp4"); },
         model::clipProblem, nullptr},
        {"process memory as a clip", [] { return QStringLiteral("/proc/self/mem"); }, model::clipProblem,
         undecodable},
        {"a missing clip", [&] { return dir.file("gone.mp4"); }, model::clipProblem,
         [](const QString& p) { return platform::missingFileMessage(p); }},
        {"a song", [&] { return test::generateMedia(dir.file("song.wav"), 1.0); }, model::musicProblem, nullptr},
        {"a wav without samples", [&] { return dir.write("empty.wav", test::emptyWav()); }, model::musicProblem,
         model::soundlessMusicMessage},
        {"a clip without sound as music", [&] { return test::generateMedia(dir.file("mute.mp4"), 1.0, false); },
         model::musicProblem, model::soundlessMusicMessage},
        {"process memory as music", [] { return QStringLiteral("/proc/self/mem"); }, model::musicProblem,
         undecodable},
        {"a picture", [&] { return picture("p.png"); }, model::pictureProblem, nullptr},
        {"a picture without its end chunk", [&] { return cut(dir, picture("q.png"), 12, "no-end.png"); },
         model::pictureProblem, undecodable},
        {"process memory as a picture", [] { return QStringLiteral("/proc/self/mem"); }, model::pictureProblem,
         undecodable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.make();
        ASSERT_FALSE(path.isEmpty());
        const QString problem = c.check(path);
        // A usable file must give an empty string; otherwise the exact message is expected, and it
        // must contain the path as given.
        EXPECT_EQ(problem, c.expected ? c.expected(path) : QString());
        if (c.expected) {
            EXPECT_TRUE(problem.contains(path));
        }
    }
}

// Adding files decodes them, so a picture without its end or a clip without
// a frame never becomes an item that would show as black.
TEST_F(MediaCheckTest, AddingRefusesWhatDoesNotDecode)
{
    QFile png(picture("whole.png"));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    const QByteArray bytes = png.readAll();
    const QString noEnd = dir.write("no-end.png", bytes.left(bytes.size() - 12));   // the IEND chunk
    const model::ThumbnailResult pictureResult = model::loadThumbnailInfo(noEnd, false);
    EXPECT_FALSE(pictureResult.ok);
    EXPECT_EQ(pictureResult.problem, platform::undecodableFileMessage(noEnd));

    const QString cutClip = cut(dir, clip("c.mp4"), 1000, "cut.mp4");
    // The second argument is true for the clip and false for pictures.
    const model::ThumbnailResult clipResult = model::loadThumbnailInfo(cutClip, true);
    EXPECT_FALSE(clipResult.ok);
    EXPECT_EQ(clipResult.problem, platform::undecodableFileMessage(cutClip));

    // The uncut picture still loads, so the refusals above come from the removed bytes.
    EXPECT_TRUE(model::loadThumbnailInfo(dir.file("whole.png"), false).ok);
}

// What a file really is comes from its content, not its name.
TEST_F(MediaCheckTest, ProbesTheKindByContent)
{
    QImage img(32, 32, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const QString jpegNamedClip = dir.file("photo.mp4");
    ASSERT_TRUE(img.save(jpegNamedClip, "JPEG"));
    EXPECT_EQ(model::probeMediaKind(jpegNamedClip), MediaKind::Picture);
    // -f mp4 forces the container, which the .jpg name would not choose.
    EXPECT_EQ(model::probeMediaKind(clip("movie.jpg", {"-f", "mp4"})), MediaKind::Clip);
    // A generated tone in an mp4 container probes as Sound, not Clip.
    EXPECT_EQ(model::probeMediaKind(test::generateMedia(dir.file("tone.mp4"), 1.0)), MediaKind::Sound);
    EXPECT_EQ(model::probeMediaKind(dir.write("words.png", "not media")), MediaKind::None);
    EXPECT_EQ(model::probeMediaKind(QStringLiteral("/proc/self/mem")), MediaKind::None);
}
