/*
 * Locates the files a previous run leaves for recovery and decides, from which of them exist, what
 * the main window does at its first activation.
 */
#include "shell/startup_decision.h"

#include <QFile>

#include "platform/app_paths.h"

namespace vexa::app {

RecoveryFiles RecoveryFiles::current()
{
    const platform::AppPaths& paths = platform::AppPaths::current();
    // The recovery copy sits in the temporary folder and the two list files in the configuration
    // folder.
    return {paths.tempDir() + QStringLiteral("Last.pad"), paths.configDir() + QStringLiteral("lastimage.lif"),
            paths.configDir() + QStringLiteral("lastMusic.lif")};
}

bool RecoveryFiles::anyExists() const
{
    return QFile::exists(copy) || QFile::exists(pictureList) || QFile::exists(musicList);
}

void RecoveryFiles::removeAll() const
{
    for (const QString& f : {copy, pictureList, musicList})
        QFile::remove(f);
}

StartupAction decideStartup(bool recoveryCopyExists, bool listFilesExist, bool AutoSaveLoadList,
                            bool argumentNamesAFile)
{
    // Example: with the copy and the lists both present and AutoSaveLoadList on, the result is
    // OpenRecoveryCopy, and the command-line argument is ignored.
    if (!recoveryCopyExists && !listFilesExist)
        return argumentNamesAFile ? StartupAction::OpenArgument : StartupAction::Nothing;
    if (!AutoSaveLoadList)
        return StartupAction::DeleteRecoveryFiles;
    return recoveryCopyExists ? StartupAction::OpenRecoveryCopy : StartupAction::ReadListFiles;
}

} // namespace vexa::app
