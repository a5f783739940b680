#pragma once

#include <QString>

namespace vexa::platform { class Notifier; }

namespace vexa::app {

class SettingsStore;

// The default output folder: Documents/Vexa软件/Vexa/<Main/Output text>/.
QString defaultOutputFolder();

// Why a folder cannot take the videos; empty when it can.
QString outputFolderProblem(const QString& folder);

// The user chose a folder for the videos (main window, options dialog and
// output dialog alike): a folder that does not exist or cannot be written is
// refused with a message and nothing changes; otherwise it is stored as OPP
// and returned with a trailing '/'. Empty when refused.
QString chooseOutputFolder(const QString& folder, const SettingsStore& settings, platform::Notifier& notifier);

} // namespace vexa::app
