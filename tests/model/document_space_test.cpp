/*
 * Checks the free-space rules for saving a full document and for opening one. fullSaveShortage and
 * openShortage return a SpaceShortage naming the short disk (none, target or cache) with its free
 * and needed sizes in whole MiB. diskRoomFor and sameDisk identify disks by mount point.
 */
#include <gtest/gtest.h>

#include "model/document_space.h"

using namespace vexa::model;

namespace {

// Bytes in one MiB, used to state every size in the table.
constexpr qint64 MiB = 1048576;
using W = SpaceShortage::Where;

} // namespace

TEST(DocumentSpace, FullSaveRules)
{
    struct Case {
        const char* what;
        qint64 targetFree, cacheFree;
        bool sameDisk;
        qint64 media;
        W where;
        long long freeMb, neededMb;
    };
    const Case cases[] = {
        // One disk holds the staging copies and the archive: twice the media.
        {"one disk, 2100 free for 1000", 2100 * MiB, 2100 * MiB, true, 1000 * MiB, W::Target, 2100, 2000},
        {"one disk, 2200 free for 1000", 2200 * MiB, 2200 * MiB, true, 1000 * MiB, W::None, 0, 0},
        // Two disks: the target keeps 50 MiB, the cache 200, each holding the media once.
        {"target short", 1049 * MiB, 5000 * MiB, false, 1000 * MiB, W::Target, 1049, 1000},
        {"target just enough", 1050 * MiB, 5000 * MiB, false, 1000 * MiB, W::None, 0, 0},
        {"cache short", 5000 * MiB, 1199 * MiB, false, 1000 * MiB, W::Cache, 1199, 1000},
        {"both short: the target first", 10 * MiB, 10 * MiB, false, 1000 * MiB, W::Target, 10, 1000},
        {"rounded to whole MiB", 1050 * MiB - MiB / 2, 5000 * MiB, false, 1000 * MiB + MiB / 2 - 1, W::None, 0, 0},
        {"unknown free sizes are not held against it", -1, -1, false, 1000 * MiB, W::None, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SpaceShortage s = fullSaveShortage(c.targetFree, c.cacheFree, c.sameDisk, c.media);
        EXPECT_EQ(s.where, c.where);
        EXPECT_EQ(s.enough(), c.where == W::None);
        // The sizes are checked only for a shortage; the reported need leaves out the reserve,
        // e.g. 1000 for a short target.
        if (c.where != W::None) {
            EXPECT_EQ(s.freeMb, c.freeMb);
            EXPECT_EQ(s.neededMb, c.neededMb);
        }
    }
}

TEST(DocumentSpace, OpeningNeedsTheDocumentInTheCacheBeyondItsReserve)
{
    // The cache keeps 200 MiB beyond the document: 1200 free for 1000 is enough, 1199 is short,
    // and an unknown size of -1 is enough.
    EXPECT_TRUE(openShortage(1200 * MiB, 1000 * MiB).enough());
    const SpaceShortage s = openShortage(1199 * MiB, 1000 * MiB);
    EXPECT_EQ(s.where, W::Cache);
    EXPECT_EQ(s.freeMb, 1199);
    EXPECT_EQ(s.neededMb, 1000);
    EXPECT_TRUE(openShortage(-1, 1000 * MiB).enough());
}

TEST(DocumentSpace, ADiskIsNamedByItsMountPoint)
{
    // The folder need not exist; its disk is still found, and it is the same as /tmp's.
    const DiskRoom room = diskRoomFor(QStringLiteral("/tmp/no/such/folder/doc.padx"));
    EXPECT_TRUE(room.disk.startsWith(QLatin1Char('/')));
    EXPECT_GE(room.freeBytes, 0);
    EXPECT_TRUE(sameDisk(room, diskRoomFor(QStringLiteral("/tmp"))));
}
