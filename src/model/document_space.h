#pragma once

#include <QString>
#include <QtGlobal>

namespace vexa::model {

class Project;

// Room on disk for documents, in whole MiB. A full document is written into
// a staging folder of the cache first and then archived beside its target,
// so both disks must hold it; opening one extracts it into the cache.
struct SpaceShortage {
    enum class Where { None, Target, Cache };
    Where where = Where::None;
    long long freeMb = 0;    // what the disk concerned has
    long long neededMb = 0;  // what the document needs there
    bool enough() const { return where == Where::None; }
};

// What the cache keeps free beyond a document, and what the target keeps
// beyond the archive.
inline constexpr long long kCacheReserveMb = 200;
inline constexpr long long kTargetReserveMb = 50;

// Bytes as whole MiB, rounded to the nearest.
long long wholeMegabytes(qint64 bytes);

// Saving a full document of `mediaBytes`: on one disk the staging copies
// and the archive both need room (twice the media); on two disks each needs
// the media once, the target checked first. A free size below 0 is unknown
// and not held against the save.
SpaceShortage fullSaveShortage(qint64 targetFreeBytes, qint64 cacheFreeBytes, bool sameDisk, qint64 mediaBytes);

// Opening a full document of `documentBytes`: the cache must hold it all.
SpaceShortage openShortage(qint64 cacheFreeBytes, qint64 documentBytes);

// The disk a path lies on (its nearest existing folder): its mount point,
// which the messages name, and its free bytes (-1 when unknown).
struct DiskRoom {
    QString disk;
    QByteArray device;
    qint64 freeBytes = -1;
};
DiskRoom diskRoomFor(const QString& path);
// Whether two rooms are on one disk.
bool sameDisk(const DiskRoom& a, const DiskRoom& b);

// The size of the media files of both lists that exist now.
qint64 mediaBytesOf(const Project& project);

} // namespace vexa::model
