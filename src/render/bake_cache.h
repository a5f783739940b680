#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "model/media_item.h"
#include "platform/bitmap.h"

namespace vexa::render {

// How many bytes of baked pictures the cache keeps before it drops the least
// recently used.
inline constexpr std::int64_t kBakeCacheBytes = std::int64_t(512) << 20;

// Edited pictures baked for the video, kept in one folder per user under
// names made from what they were made from: the source file's identity (path,
// size, modification time), every edit the bake applies and the files those
// edits draw (edge, stickers). Two projects or two processes therefore never
// share a name for different content, and a project that changes nothing bakes
// nothing again. Files are written through a temporary file and a rename, so a
// reader never sees half a picture; two writers of one name write the same
// bytes. A hit touches the file, so pruning drops the least recently used.
class BakeCache {
public:
    explicit BakeCache(QString folder);
    // The user's cache (AppPaths::bakeDir()), as the window and vexa-cli share it.
    static BakeCache user();

    const QString& folder() const { return folder_; }

    // The name `item`'s baked picture has in this cache, made or not. Reads
    // only the files' sizes and times.
    QString fileFor(const model::TMyRec& item) const;
    // Whether `file` is in the cache; a hit is marked as used now.
    bool find(const QString& file) const;
    // Writes `picture` (JPEG, quality 100) as `file` and prunes the folder;
    // false with *error saying why when the folder or the file cannot be made.
    bool store(const QString& file, const platform::Bitmap& picture, QString* error) const;

    // Deletes the least recently used pictures until the folder holds at most
    // `bound` bytes. Pictures used after `keepUsedAfter` stay even then: a run
    // being made may still read them. Leftovers of writers that died go too.
    // Returns how many files went.
    int prune(std::int64_t bound, const QDateTime& keepUsedAfter) const;
    // prune() with the cache's bound, keeping what was used in the last hour.
    int prune() const;
    // Deletes every baked picture; the names that could not be deleted come back.
    QStringList clear() const;

    struct Usage {
        int files = 0;
        std::int64_t bytes = 0;
    };
    // What the baked pictures take now.
    Usage usage() const;

private:
    QString folder_;
};

// The key of `item`'s bake: 40 hexadecimal digits.
QString bakeKey(const model::TMyRec& item);

} // namespace vexa::render
