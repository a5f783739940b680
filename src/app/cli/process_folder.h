#pragma once

#include <QString>
#include <memory>

namespace vexa::platform { class OwnedFolder; }

namespace vexa::cli {

// A private folder (mode 0700) of this process, removed when it ends: Qt's
// runtime folder and the stand-ins of file names live there. It sits in the
// cache's private folder, or in the system's temporary folder when the cache
// cannot be written, so Qt never has to make a shared runtime folder itself.
// Folders that killed processes left behind are removed on creation; the
// folder is held with a lock, so another running vexa-cli keeps its own.
class ProcessFolder {
public:
    ProcessFolder();
    ~ProcessFolder();
    ProcessFolder(const ProcessFolder&) = delete;
    ProcessFolder& operator=(const ProcessFolder&) = delete;

    // With a trailing '/'; empty when no private folder could be made.
    QString path() const;

private:
    std::shared_ptr<platform::OwnedFolder> folder_;
};

} // namespace vexa::cli
