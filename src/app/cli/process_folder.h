#pragma once

#include <QString>

namespace vexa::cli {

// A private folder (mode 0700) of this process, removed when it ends: Qt's
// runtime folder and the stand-ins of file names live there. It sits in the
// cache's private folder, or in the system's temporary folder when the cache
// cannot be written, so Qt never has to make a shared runtime folder itself.
// Folders that killed processes left in the cache are removed on creation.
class ProcessFolder {
public:
    ProcessFolder();
    ~ProcessFolder();
    ProcessFolder(const ProcessFolder&) = delete;
    ProcessFolder& operator=(const ProcessFolder&) = delete;

    // Empty when no private folder could be made.
    QString path() const { return path_; }
    // The folder of the running process (empty before one exists).
    static QString current();

private:
    QString path_;
};

} // namespace vexa::cli
