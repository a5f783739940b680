#pragma once

#include <QStringList>

namespace vexa::platform { class Notifier; }

namespace vexa::model {

class Project;

// Adds picture files to the end of the picture list through the same steps
// as the add command (loading on the thumbnail workers, then
// AddImagesToList): each readable picture becomes an item with the preset in
// force; a missing or unreadable file is reported and left out. The
// automatic length re-fit runs afterwards. Returns the number of items added.
int addPictureFiles(Project& project, const QStringList& paths, platform::Notifier& notifier);
// The same for video clips: each is probed (size, rate, sound, rotation) and
// becomes a clip item; a file that cannot be read is reported and left out.
int addClipFiles(Project& project, const QStringList& paths, platform::Notifier& notifier);

} // namespace vexa::model
