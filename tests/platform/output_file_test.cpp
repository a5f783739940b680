/*
 * Tests the helpers for writing outputs through hidden part files: naming a part file, sweeping up
 * part files left by ended processes, moving a part file onto its target with or without
 * replacing, and deciding whether an output clashes with an input or an existing file. Ended and
 * live process ids are produced by forking a child that exits and by the test's own pid.
 */
#include "platform/output_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace vexa::platform {
namespace {

// Returns a marker text when the file cannot be opened, so a comparison failure shows the file was
// absent rather than empty.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The id of a process that has already ended.
long long endedProcess()
{
    // The child exits at once and waitpid reaps it, so the returned id names a process that is
    // known to have ended.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(OutputFile, TheTemporaryNameIsHiddenBesideTheFileAndKeepsTheExtension)
{
    const QString pid = QString::number(QCoreApplication::applicationPid());
    // The name gains a leading dot and the pid before ".part"; only the last suffix is kept as the
    // extension, so "clip.final.mp4" becomes ".clip.final.<pid>.part.mp4".
    EXPECT_EQ(partFileFor("/a/b/clip.final.mp4"), "/a/b/.clip.final." + pid + ".part.mp4");
    // Without an extension the name simply ends in ".part".
    EXPECT_EQ(partFileFor("/a/b/out"), "/a/b/.out." + pid + ".part");
}

TEST(OutputFile, LeftoversOfEndedProcessesGoAndThoseOfLiveOnesStay)
{
    test::TempDir dir;
    const QString dead = QString::number(endedProcess());
    const QString live = QString::number(QCoreApplication::applicationPid());
    // Each removable name starts with a dot and carries the ended pid just before ".part", with or
    // without an extension after it.
    const QStringList gone = {".video." + dead + ".part.mp4", ".frame." + dead + ".part.png", ".x." + dead + ".part"};
    // Kept: a live pid, pid 1, a non-numeric id, a name with no leading dot, and ".partial" in
    // place of ".part".
    const QStringList kept = {".video." + live + ".part.mp4", ".init.1.part.mp4", ".notapid.part.mp4",
                              "video." + dead + ".part.mp4", ".video." + dead + ".partial.mp4", "video.mp4"};
    for (const QString& name : gone + kept)
        dir.write(name, "x");
    // A folder with a matching name must stay: only files are removed.
    ASSERT_TRUE(QDir(dir.path()).mkdir(".folder." + dead + ".part.mp4"));

    // The return value is the number of files removed, here the three names in gone.
    EXPECT_EQ(removeStalePartFiles(dir.path()), gone.size());
    QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QStringList expected = kept + QStringList{".folder." + dead + ".part.mp4"};
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
}

TEST(OutputFile, MovingIntoPlaceReplacesOnlyWhenAsked)
{
    test::TempDir dir;
    const QString target = dir.write("out.mp4", "earlier");
    const QString part = dir.write(".out.1.part.mp4", "new");

    QString why;
    // Without permission to replace, the move fails, the reason names the target, and both files
    // keep their contents.
    EXPECT_FALSE(moveIntoPlace(part, target, false, &why));
    EXPECT_TRUE(why.contains("out.mp4")) << why.toStdString();
    EXPECT_EQ(contents(target), "earlier");
    EXPECT_EQ(contents(part), "new");

    // With replacement allowed, the part file's contents take the target's place and the part file
    // is gone.
    EXPECT_TRUE(moveIntoPlace(part, target, true));
    EXPECT_EQ(contents(target), "new");
    EXPECT_FALSE(QFile::exists(part));

    const QString fresh = dir.file("fresh.mp4");
    EXPECT_TRUE(moveIntoPlace(dir.write(".fresh.1.part.mp4", "first"), fresh, false));
    EXPECT_EQ(contents(fresh), "first");
    // Only out.mp4 and fresh.mp4 remain, so neither successful move left a part file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(OutputFile, AnOutputIsMatchedWithTheInputItWouldReplaceThroughLinks)
{
    test::TempDir dir;
    const QString picture = dir.write("pic.png", "p");
    const QString song = dir.write("song.m4a", "s");
    ASSERT_TRUE(QFile::link(song, dir.file("alias.mp4")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));

    // Matching resolves links and ".." segments and returns the input as it appears in the list; a
    // copy with equal contents at another path does not match.
    EXPECT_EQ(sameFileAmong(dir.file("alias.mp4"), {picture, song}), song);
    EXPECT_EQ(sameFileAmong(dir.file("sub/../pic.png"), {song, picture}), picture);
    EXPECT_EQ(sameFileAmong(dir.file("other.mp4"), {picture, song}), QString());
    EXPECT_EQ(sameFileAmong(dir.write("copy.png", "p"), {picture, song}), QString());

    // The rule both programs apply: an input never, an existing file only when asked.
    using K = OutputClash::Kind;
    const QString existing = dir.write("old.mp4", "o");
    // alias.mp4 exists and replacing is allowed, yet it still reports IsInput, so the input check
    // wins over permission to replace.
    EXPECT_EQ(outputClash(dir.file("alias.mp4"), true, {picture, song}).kind, K::IsInput);
    EXPECT_EQ(outputClash(dir.file("alias.mp4"), true, {picture, song}).input, song);
    // An existing file that is not an input clashes only when replacing is not allowed.
    EXPECT_EQ(outputClash(existing, false, {picture, song}).kind, K::Exists);
    EXPECT_EQ(outputClash(existing, true, {picture, song}).kind, K::None);
    EXPECT_EQ(outputClash(dir.file("new.mp4"), false, {picture, song}).kind, K::None);
}

} // namespace
} // namespace vexa::platform
