#pragma once

#include <QString>
#include <memory>

namespace vexa::platform {

// A scratch folder this process owns: it holds a lock on the folder for as
// long as the object lives and removes the folder with everything in it when
// the object goes. The lock dies with the process however it ends, so a later
// start can tell the leftovers of a killed process from a folder another
// running process still uses.
class OwnedFolder {
public:
    OwnedFolder(const OwnedFolder&) = delete;
    OwnedFolder& operator=(const OwnedFolder&) = delete;
    ~OwnedFolder();

    // A new folder `prefix` + "-XXXXXX" (mode 0700) inside `parent`; nothing
    // when it cannot be made.
    static std::shared_ptr<OwnedFolder> create(const QString& parent, const QString& prefix);
    // Takes over an existing folder that no living process holds; nothing
    // when it is held, missing, or a link.
    static std::shared_ptr<OwnedFolder> adopt(const QString& path);

    // With a trailing '/'.
    const QString& path() const { return path_; }

private:
    OwnedFolder(QString path, int lock);

    QString path_;
    int lock_ = -1;
};

// Removes the folders in `parent` whose names start with `prefix` and that no
// living process holds; returns how many went.
int removeAbandonedFolders(const QString& parent, const QString& prefix);

} // namespace vexa::platform
