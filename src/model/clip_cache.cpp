#include "model/clip_cache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace vexa::model {

namespace {

// Regular files only, symbolic links not followed: a link named like a cache
// file is removed as a link, never its target.
QFileInfoList cacheFiles(const QString& folder)
{
    QFileInfoList found;
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return found;
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (isClipCacheFileName(f.fileName()))
            found << f;
    }
    return found;
}

} // namespace

bool isClipCacheFileName(const QString& name)
{
    static const QRegularExpression cache(QStringLiteral("^[0-9a-fA-F]{32}(100)?\\.tmp$"));
    return cache.match(name).hasMatch();
}

QStringList clearClipCache(const QString& folder)
{
    QStringList failed;
    for (const QFileInfo& f : cacheFiles(folder)) {
        if (!QFile::remove(f.absoluteFilePath()))
            failed << f.fileName();
    }
    return failed;
}

void purgeOldClipCache(const QString& folder, const QDateTime& now, int days)
{
    for (const QFileInfo& f : cacheFiles(folder)) {
        const qint64 age = f.lastModified().secsTo(now) / 86400;
        if (age >= days)
            QFile::remove(f.absoluteFilePath());
    }
}

} // namespace vexa::model
