/*
 * Keeps edited pictures baked to JPEG in a per-user folder, each named by a SHA-1 of everything
 * that shapes the bake. bakeKey feeds a format tag, file identities and edit fields into KeyHash,
 * and fileFor turns the key into a path. find checks a file and touches it, so the modification
 * time serves as the last use. store makes the folder, writes the JPEG and prunes. prune, clear
 * and usage scan the folder and act only on names that match the baked or unfinished patterns,
 * leaving other files alone.
 */
#include "render/bake_cache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>

#include "model/layer_codec.h"
#include "platform/app_paths.h"
#include "platform/jpeg_writer.h"

namespace vexa::render {

namespace {

// Raised whenever the bake draws differently, so older files are never used.
constexpr char kBakeFormat[] = "bake 1";
// Pictures touched within this many seconds survive pruning even when the folder is over its
// bound.
constexpr qint64 kRecentUseSeconds = 3600;

const QRegularExpression& bakedName()
{
    // A baked name is exactly the 40 lowercase hex digits of a key plus ".jpg", as fileFor builds
    // it.
    static const QRegularExpression name(QStringLiteral("^[0-9a-f]{40}\\.jpg$"));
    return name;
}

// What a writer that died left: the temporary file beside a baked name.
const QRegularExpression& unfinishedName()
{
    // Any suffix after ".jpg." matches, whatever temporary name the writer chose.
    static const QRegularExpression name(QStringLiteral("^[0-9a-f]{40}\\.jpg\\..+$"));
    return name;
}

class KeyHash {
public:
    void add(const QString& field)
    {
        hash_.addData(field.toUtf8());
        // A NUL byte ends each field so that neighbouring fields cannot run together: "ab" then
        // "c" hashes differently from "a" then "bc".
        hash_.addData(QByteArrayView("\0", 1));
    }
    // Seventeen significant digits tell any two distinct doubles apart, so any change in a value
    // changes the key.
    void add(double value) { add(QString::number(value, 'g', 17)); }
    void add(long long value) { add(QString::number(value)); }
    // A file as the bake reads it: where it is, how long, when last written.
    // A missing file has an identity too, so its return changes the key.
    void addFile(const QString& path)
    {
        const QFileInfo info(path);
        add(info.absoluteFilePath());
        if (!info.isFile()) {
            // The marker stands in for size and time when the path is not a regular file.
            add(QStringLiteral("-"));
            return;
        }
        add(static_cast<long long>(info.size()));
        add(static_cast<long long>(info.lastModified().toMSecsSinceEpoch()));
    }
    QString hex() const { return QString::fromLatin1(hash_.result().toHex()); }

private:
    QCryptographicHash hash_{QCryptographicHash::Sha1};
};

QFileInfoList entries(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    // Symbolic links are not listed, so pruning and clearing never delete through one.
    return QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
}

bool isBaked(const QFileInfo& f)
{
    return bakedName().match(f.fileName()).hasMatch();
}

} // namespace

QString bakeKey(const model::TMyRec& item)
{
    KeyHash key;
    key.add(QString::fromLatin1(kBakeFormat));
    key.addFile(item.ownFile());
    // The crop counts only where the bake applies it.
    const bool cropped = item.CutImageMode >= 0;
    // Every negative mode hashes as -1 with no crop fields, so crop numbers changed while cropping
    // is off leave the key alone.
    key.add(static_cast<long long>(cropped ? item.CutImageMode : -1));
    if (cropped) {
        key.add(static_cast<long long>(item.CutRotateMode));
        for (double side : {item.CutX, item.CutY, item.CutWidth, item.CutHeight})
            key.add(side);
    }
    key.add(static_cast<long long>(item.Rotate));
    key.add(static_cast<long long>(item.pictureEffect));
    key.add(static_cast<long long>(item.FlipHorizontal));
    key.add(static_cast<long long>(item.FlipVertical));
    key.add(item.AddEdgeImage);
    // The edge file's identity counts only when an edge is named.
    if (!item.AddEdgeImage.isEmpty())
        key.addFile(item.AddEdgeImage);
    key.add(item.AddImages);
    // The layer text is already in the key; the files of the shown layers add their identities.
    for (const model::LayerEntry& sticker : model::shownLayers(item.AddImages))
        key.addFile(sticker.name);
    key.add(item.AddTexts);
    return key.hex();
}

BakeCache::BakeCache(QString folder) : folder_(platform::withTrailingSeparator(std::move(folder))) {}

BakeCache BakeCache::user()
{
    return BakeCache(platform::AppPaths::current().bakeDir());
}

QString BakeCache::fileFor(const model::TMyRec& item) const
{
    return folder_ + bakeKey(item) + QStringLiteral(".jpg");
}

bool BakeCache::find(const QString& file) const
{
    const QByteArray native = QFile::encodeName(file);
    struct stat status {};
    // lstat does not follow links, so a link, a missing file or an empty file is a miss.
    if (::lstat(native.constData(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size == 0)
        return false;
    // Marked as used now; a file another process just pruned is a miss.
    return ::utimensat(AT_FDCWD, native.constData(), nullptr, AT_SYMLINK_NOFOLLOW) == 0;
}

bool BakeCache::store(const QString& file, const platform::Bitmap& picture, QString* error) const
{
    const QString problem = platform::makePrivateFolder(folder_);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    if (!platform::writeJpeg(picture, file, 100, error))
        return false;
    // Pruning runs only after a successful write.
    prune();
    return true;
}

int BakeCache::prune(std::int64_t bound, const QDateTime& keepUsedAfter) const
{
    QFileInfoList baked;
    std::int64_t total = 0;
    int removed = 0;
    for (const QFileInfo& f : entries(folder_)) {
        if (isBaked(f)) {
            baked << f;
            total += f.size();
        } else if (unfinishedName().match(f.fileName()).hasMatch() && f.lastModified() < keepUsedAfter &&
                   QFile::remove(f.absoluteFilePath())) {
            ++removed;
        }
    }
    // Oldest modification first, which after find's touches means least recently used first.
    std::sort(baked.begin(), baked.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() < b.lastModified(); });
    for (const QFileInfo& f : baked) {
        // Because the list is sorted, the first picture used after keepUsedAfter ends the loop,
        // since every later one is newer. Example: at 600 MiB against a 512 MiB bound, the oldest
        // go until at most 512 MiB remain.
        if (total <= bound || f.lastModified() >= keepUsedAfter)
            break;
        // A failed removal leaves the total unchanged, so the loop tries the next oldest.
        if (QFile::remove(f.absoluteFilePath())) {
            total -= f.size();
            ++removed;
        }
    }
    return removed;
}

int BakeCache::prune() const
{
    return prune(kBakeCacheBytes, QDateTime::currentDateTime().addSecs(-kRecentUseSeconds));
}

QStringList BakeCache::clear() const
{
    QStringList failed;
    for (const QFileInfo& f : entries(folder_)) {
        // Unfinished temporaries go here whatever their age.
        if ((isBaked(f) || unfinishedName().match(f.fileName()).hasMatch()) && !QFile::remove(f.absoluteFilePath()))
            failed << f.fileName();
    }
    return failed;
}

BakeCache::Usage BakeCache::usage() const
{
    Usage used;
    for (const QFileInfo& f : entries(folder_)) {
        if (isBaked(f)) {
            ++used.files;
            used.bytes += f.size();
        }
    }
    return used;
}

} // namespace vexa::render
