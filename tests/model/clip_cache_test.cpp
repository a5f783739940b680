/*
 * Tests the clip cache folder rules: which file names count as the program's cache files, clearing
 * a folder of only those files, and purging those at least seven whole days old. setAge backdates
 * a file's access and modification times through utime, so age can be tested without waiting.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <utime.h>

#include "model/clip_cache.h"
#include "support/temp_dir.h"

using namespace vexa::model;

namespace {

// 32 hex digits, the stem of every cache name in these tests.
const QString kHex = QStringLiteral("0123456789abcdef0123456789abcdef");

void setAge(const QString& path, const QDateTime& now, qint64 seconds)
{
    // now minus the age, in seconds since the epoch.
    const time_t t = static_cast<time_t>(now.toSecsSinceEpoch() - seconds);
    utimbuf times{t, t};
    ASSERT_EQ(utime(QFile::encodeName(path).constData(), &times), 0);
}

} // namespace

TEST(ClipCache, OnlyTheProgramsOwnFilesAreCacheFiles)
{
    // A cache name is 32 hex digits in either case, optional digits, and ".tmp" as the final
    // extension. 31 digits, another extension, or a trailing ".bak" fail.
    const struct { QString name; bool cache; } cases[] = {
        {kHex + "100.tmp", true}, {kHex + ".tmp", true}, {kHex.toUpper() + ".tmp", true},
        {kHex + ".mp4", false},   {"holiday.tmp", false}, {kHex.left(31) + ".tmp", false},
        {kHex + "100.tmp.bak", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isClipCacheFileName(c.name), c.cache) << c.name.toStdString();
}

TEST(ClipCache, ClearingLeavesOtherFilesAndFoldersAlone)
{
    vexa::test::TempDir dir;
    dir.write(kHex + "100.tmp", "x");
    dir.write(kHex + ".tmp", "x");
    dir.write("my-video.mp4", "keep");
    dir.write(kHex + "100.tmp.d/inner", "keep");
    // An empty string means success, also for a folder that does not exist. A folder named like a
    // cache file is kept along with its contents.
    EXPECT_TRUE(clearClipCache(dir.path()).isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({kHex + "100.tmp.d", "my-video.mp4"}));
    EXPECT_TRUE(clearClipCache(dir.file("missing")).isEmpty());
}

TEST(ClipCache, PurgeDeletesCacheFilesSevenWholeDaysOld)
{
    vexa::test::TempDir dir;
    const QDateTime now = QDateTime::currentDateTime();
    const QString young = dir.write(kHex + "100.tmp", "x");
    // A different stem, so two cache files exist side by side.
    const QString old = dir.write(QString(kHex).replace('0', 'f') + "100.tmp", "x");
    const QString foreign = dir.write("old-notes.txt", "x");
    // One hour short of seven days survives and exactly seven days is deleted, while a non-cache
    // file 30 days old is kept.
    setAge(young, now, 7 * 86400 - 3600);   // 6 days 23 hours
    setAge(old, now, 7 * 86400);
    setAge(foreign, now, 30 * 86400);
    purgeOldClipCache(dir.path(), now);
    EXPECT_TRUE(QFile::exists(young));
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_TRUE(QFile::exists(foreign));
}
