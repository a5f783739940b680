/*
 * Decides whether disks have room to save or open a full document, in whole MiB with a fixed
 * reserve. The shortage checks work on plain byte counts, which diskRoomFor and mediaBytesOf
 * gather from the file system.
 */
#include "model/document_space.h"

#include <QFileInfo>
#include <QStorageInfo>

#include "model/project.h"

namespace vexa::model {

namespace {

constexpr qint64 kMiB = 1048576;

} // namespace

long long wholeMegabytes(qint64 bytes)
{
    // Adding half a MiB makes the division round to the nearest: 1572864 bytes gives 2, one byte
    // less gives 1.
    return (bytes + kMiB / 2) / kMiB;
}

SpaceShortage fullSaveShortage(qint64 targetFreeBytes, qint64 cacheFreeBytes, bool sameDisk, qint64 mediaBytes)
{
    const long long s = wholeMegabytes(mediaBytes);
    const long long fd = wholeMegabytes(targetFreeBytes);
    const long long ft = wholeMegabytes(cacheFreeBytes);
    if (sameDisk) {
        // Here the cache's free space is checked against twice the media: with 1000 MiB free, 400
        // MiB fits exactly (800 left), 401 does not.
        if (cacheFreeBytes >= 0 && ft - kCacheReserveMb < 2 * s)
            return {SpaceShortage::Where::Target, ft, 2 * s};
        return {};
    }
    if (targetFreeBytes >= 0 && fd - kTargetReserveMb < s)
        return {SpaceShortage::Where::Target, fd, s};
    if (cacheFreeBytes >= 0 && ft - kCacheReserveMb < s)
        return {SpaceShortage::Where::Cache, ft, s};
    return {};
}

SpaceShortage openShortage(qint64 cacheFreeBytes, qint64 documentBytes)
{
    const long long size = wholeMegabytes(documentBytes);
    const long long ft = wholeMegabytes(cacheFreeBytes);
    if (cacheFreeBytes >= 0 && ft - kCacheReserveMb < size)
        return {SpaceShortage::Where::Cache, ft, size};
    return {};
}

DiskRoom diskRoomFor(const QString& path)
{
    QFileInfo at(QFileInfo(path).absoluteFilePath());
    // The climb finds the disk of a path not yet created; the root ends it.
    while (!at.exists() && !at.isRoot())
        at = QFileInfo(at.absolutePath());
    const QStorageInfo storage(at.absoluteFilePath());
    if (!storage.isValid())
        return {at.absoluteFilePath(), {}, -1};
    return {storage.rootPath(), storage.device(), storage.bytesAvailable()};
}

bool sameDisk(const DiskRoom& a, const DiskRoom& b)
{
    return a.disk == b.disk && a.device == b.device;
}

qint64 mediaBytesOf(const Project& project)
{
    qint64 total = 0;
    for (const MediaList* list : {&project.pictures, &project.music})
        for (const TMyRec& item : *list)
            if (const QFileInfo file(item.OriginalImageFileName); file.isFile())
                total += file.size();
    return total;
}

} // namespace vexa::model
