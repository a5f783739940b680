/*
 * Tests OwnedFolder, a private folder that exists as long as the object made by create lives, and
 * removeAbandonedFolders, which deletes folders with a given prefix that no running process holds.
 * Holding is checked from the outside with the flock tool, which locks a folder the way an owner
 * does and so stands in for a running or killed owner process.
 */
#include "platform/owned_folder.h"

#include "support/temp_dir.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace vexa::platform {
namespace {

using test::TempDir;

// Lists folders, hidden ones included, sorted by name so the result can be compared with a fixed
// list.
QStringList foldersIn(const QString& parent)
{
    return QDir(parent).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(OwnedFolder, LivesAsLongAsItsOwnerAndGoesWithEverythingInIt)
{
    TempDir dir;
    QString path;
    {
        // Created inside a block so the folder's removal at the closing brace can be checked
        // afterwards.
        const auto folder = OwnedFolder::create(dir.path(), QStringLiteral("VXTmp1"));
        ASSERT_TRUE(folder);
        path = folder->path();
        // The path is the parent, the prefix and a dash followed by a generated part, and it ends
        // with a slash.
        EXPECT_TRUE(path.startsWith(dir.path() + QStringLiteral("/VXTmp1-"))) << path.toStdString();
        EXPECT_TRUE(path.endsWith(QLatin1Char('/')));
        // Nobody else may look in.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        EXPECT_EQ(QFileInfo(path).permissions() & others, QFileDevice::Permissions());
        // A file in a hidden subfolder checks that removal later goes through nested and hidden
        // content.
        dir.write(QDir(path).dirName() + QStringLiteral("/.hidden/deep.jpg"), "picture");

        // Held: neither a clean-up nor another owner takes it.
        EXPECT_EQ(removeAbandonedFolders(dir.path(), QStringLiteral("VXTmp1")), 0);
        EXPECT_FALSE(OwnedFolder::adopt(path));
        EXPECT_TRUE(QFileInfo(path + QStringLiteral(".hidden/deep.jpg")).isFile());
    }
    // Leaving the block deleted the folder with its hidden nested file, and nothing else was left
    // in the parent.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(foldersIn(dir.path()).isEmpty());
}

TEST(OwnedFolder, LeftoversOfEndedProcessesAreRemovedAndThoseOfRunningOnesStay)
{
    const QString flock = QStandardPaths::findExecutable(QStringLiteral("flock"));
    if (flock.isEmpty())
        GTEST_SKIP() << "flock (util-linux) is not installed";
    TempDir dir;
    // VXTmp1-killed has no holder and is removed; VXTmp2 and unrelated do not match the VXTmp1
    // prefix and are never judged.
    dir.write(QStringLiteral("VXTmp1-killed/image.lif"), "[Ver]\nv=203\n");
    dir.write(QStringLiteral("VXTmp1-running/image.lif"), "[Ver]\nv=203\n");
    dir.write(QStringLiteral("VXTmp2/other.lif"), "not ours to judge");
    dir.write(QStringLiteral("unrelated/keep.txt"), "kept");

    // Another program holds one folder the way an owner does, and says so
    // once it holds it.
    QProcess holder;
    // (-o: the lock stays with flock itself, which is then killed.)
    holder.start(flock, {QStringLiteral("-o"), dir.file(QStringLiteral("VXTmp1-running")), QStringLiteral("sh"),
                         QStringLiteral("-c"), QStringLiteral("echo locked; read line")});
    // Waiting for that line ensures the folder is locked before the sweep runs.
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    ASSERT_EQ(holder.readAllStandardOutput(), "locked\n");

    EXPECT_EQ(removeAbandonedFolders(dir.path(), QStringLiteral("VXTmp1")), 1);
    EXPECT_EQ(foldersIn(dir.path()),
              (QStringList{QStringLiteral("VXTmp1-running"), QStringLiteral("VXTmp2"), QStringLiteral("unrelated")}));

    // Once its owner has ended, nothing holds it.
    holder.kill();
    holder.waitForFinished();
    holder.closeWriteChannel();
    // The second sweep now removes the formerly running folder, leaving only those that never
    // matched the prefix.
    EXPECT_EQ(removeAbandonedFolders(dir.path(), QStringLiteral("VXTmp1")), 1);
    EXPECT_EQ(foldersIn(dir.path()), (QStringList{QStringLiteral("VXTmp2"), QStringLiteral("unrelated")}));
}

} // namespace
} // namespace vexa::platform
