/*
 * Checks how mediaFileState sorts a path into Usable, Missing, Empty or NotRegular, and that
 * isMediaFile is true only for Usable. Each case builds its path inside one shared temporary
 * folder, or names a fixed system file, and the loop compares both functions against the expected
 * state.
 */
#include "platform/media_file.h"

#include "support/temp_dir.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

namespace vexa::platform {
namespace {

using test::TempDir;

// Only regular files with content reach a decoder: a kernel file such as
// /proc/self/mem claims to be regular but holds nothing readable.
TEST(MediaFile, OnlyRegularFilesWithContentAreMedia)
{
    // One row per kind of path: make creates whatever the path should point at and returns the
    // path, so setup and expectation stay side by side.
    struct Case {
        const char* name;
        std::function<QString(const TempDir&)> make;
        MediaFileState expected;
    };
    const std::vector<Case> cases = {
        {"a file with content", [](const TempDir& d) { return d.write("a.jpg", "bytes"); }, MediaFileState::Usable},
        {"a link to one",
         [](const TempDir& d) {
             const QString target = d.write("target.png", "bytes");
             // The link is made under a different name from its target, so the case passes only if
             // the link is followed to a regular file with content.
             QFile::link(target, d.file("link.png"));
             return d.file("link.png");
         },
         MediaFileState::Usable},
        {"a missing file", [](const TempDir& d) { return d.file("nowhere.mp4"); }, MediaFileState::Missing},
        {"an empty name", [](const TempDir&) { return QString(); }, MediaFileState::Missing},
        {"a dangling link",
         [](const TempDir& d) {
             // The target gone.png is never written, so the link itself exists but points at
             // nothing, and it counts as Missing rather than NotRegular.
             QFile::link(d.file("gone.png"), d.file("dangling.png"));
             return d.file("dangling.png");
         },
         MediaFileState::Missing},
        {"an empty file", [](const TempDir& d) { return d.write("empty.wav", QByteArray()); }, MediaFileState::Empty},
        {"a folder",
         [](const TempDir& d) {
             QDir(d.path()).mkdir("folder.mp4");
             return d.file("folder.mp4");
         },
         MediaFileState::NotRegular},
        {"a pipe",
         [](const TempDir& d) {
             // mkfifo makes a named pipe, which the file system reports as neither a regular file
             // nor a folder.
             const QString fifo = d.file("pipe.mp3");
             ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
             return fifo;
         },
         MediaFileState::NotRegular},
        {"a device", [](const TempDir&) { return QStringLiteral("/dev/zero"); }, MediaFileState::NotRegular},
        {"process memory", [](const TempDir&) { return QStringLiteral("/proc/self/mem"); }, MediaFileState::Empty},
    };
    // All cases share this folder, so every case uses a distinct file name.
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.make(dir);
        EXPECT_EQ(mediaFileState(path), c.expected);
        // isMediaFile must agree with mediaFileState, being true exactly when the state is Usable.
        EXPECT_EQ(isMediaFile(path), c.expected == MediaFileState::Usable);
    }
}

} // namespace
} // namespace vexa::platform
