/*
 * Deletes leftover files, either on demand for the cache command or during an orderly close, which
 * also resets the run marks in the settings. Both paths remove the scratch pictures. clearCaches
 * gathers the names that could not be deleted, while closeCleanup ignores failures.
 */
#include "shell/close_cleanup.h"

#include <QDir>
#include <QFile>

#include "model/clip_cache.h"
#include "model/document.h"
#include "platform/app_paths.h"
#include "render/bake_cache.h"
#include "shell/settings_store.h"
#include "shell/startup_decision.h"

namespace vexa::app {

void deleteByMask(const QString& folder, const QStringList& masks)
{
    const QDir dir(folder.trimmed());
    // Both checks use the trimmed path, so a blank or whitespace-only folder is skipped instead of
    // being read as the current folder.
    if (folder.trimmed().isEmpty() || !dir.exists())
        return;
    // Hidden and system files are matched too; a failed remove is ignored.
    for (const QFileInfo& f : dir.entryInfoList(masks, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(f.absoluteFilePath());
}

namespace {

// What earlier versions baked into the scratch folder, named by item.
void removeScratchPictures(const platform::AppPaths& paths)
{
    deleteByMask(paths.tempDir(), {QStringLiteral("*.jpg"), QStringLiteral("*.bmp"), QStringLiteral("*.png")});
}

} // namespace

QStringList clearCaches()
{
    const platform::AppPaths& paths = platform::AppPaths::current();
    QStringList failed = model::clearClipCache(paths.videoBufferDir());
    // Failures from both caches go into one list; the scratch pictures add none.
    failed << render::BakeCache::user().clear();
    removeScratchPictures(paths);
    return failed;
}

void closeCleanup(const SettingsStore& settings, const QDateTime& now)
{
    const platform::AppPaths& paths = platform::AppPaths::current();
    // The settings marks are written first, before any file is deleted.
    settings.SaveOptionsToINI(QStringLiteral("NonNormalExit"), QStringLiteral("0"));
    settings.SaveOptionsToINI(QStringLiteral("LastFileName"), QString());
    RecoveryFiles::current().removeAll();
    removeScratchPictures(paths);
    const QString scratch = paths.privateTempDir();
    // Without a private temp folder, the VXTmp2 folder is not looked for at all.
    if (!scratch.isEmpty())
        QDir(platform::joinPath(scratch, QStringLiteral("VXTmp2"))).removeRecursively();
    // The project removes its own extraction folders as it goes; those of
    // other running programs (vexa-cli) stay.
    model::removeAbandonedExtractions();
    model::purgeOldClipCache(paths.videoBufferDir(), now);
}

} // namespace vexa::app
