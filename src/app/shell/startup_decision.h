#pragma once

#include <QString>

namespace vexa::app {

// The files a previous run leaves behind for the next start: the recovery
// copy of the project and the two list files of older versions.
struct RecoveryFiles {
    QString copy;          // Last.pad
    QString pictureList;   // lastimage.lif
    QString musicList;     // lastMusic.lif

    static RecoveryFiles current();
    bool anyExists() const;
    void removeAll() const;
};

// What the first activation of the main window does with them.
enum class StartupAction {
    Nothing,
    OpenArgument,          // the document named on the command line
    OpenRecoveryCopy,      // the recovery copy, named as LastFileName
    ReadListFiles,         // the two list files
    DeleteRecoveryFiles,   // restoring is switched off
};

// The recovery wins over a document named on the command line; with
// AutoSaveLoadList off the leftovers are deleted and the argument is not
// opened either.
StartupAction decideStartup(bool recoveryCopyExists, bool listFilesExist, bool AutoSaveLoadList,
                            bool argumentNamesAFile);

// Below this screen height the window does not fit and the user is warned.
inline constexpr int kSmallestScreenHeight = 720;
inline bool screenTooSmall(int screenHeight) { return screenHeight < kSmallestScreenHeight; }

} // namespace vexa::app
