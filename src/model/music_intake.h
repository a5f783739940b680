#pragma once

#include <QStringList>

namespace vexa::platform { class Notifier; }

namespace vexa::model {

class Project;

// Adds music files (or videos used for their sound) to the end of the music
// list as the add-music command does, in order. The first file that cannot
// be opened, or has no sound, is reported and ends the batch; the files
// before it stay added. Returns the number of items added.
int addMusicFiles(Project& project, const QStringList& paths, platform::Notifier& notifier);

} // namespace vexa::model
