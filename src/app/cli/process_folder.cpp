#include "cli/process_folder.h"

#include <cstdlib>

#include "platform/app_paths.h"
#include "platform/owned_folder.h"

namespace vexa::cli {

namespace {

// Folders of processes that ended without removing theirs are removed first;
// a folder another running vexa-cli holds is kept.
std::shared_ptr<platform::OwnedFolder> folderIn(const QString& parent, const QString& prefix)
{
    platform::removeAbandonedFolders(parent, prefix + QLatin1Char('-'));
    return platform::OwnedFolder::create(parent, prefix);
}

QString systemTemp()
{
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? QString::fromLocal8Bit(tmp) : QStringLiteral("/tmp");
}

} // namespace

ProcessFolder::ProcessFolder()
{
    folder_ = folderIn(platform::AppPaths::current().privateTempDir(), QStringLiteral("cli"));
    if (!folder_)
        folder_ = folderIn(systemTemp(), QStringLiteral("vexa-cli"));
}

ProcessFolder::~ProcessFolder() = default;

QString ProcessFolder::path() const
{
    return folder_ ? folder_->path() : QString();
}

} // namespace vexa::cli
