#include "platform/owned_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/app_paths.h"
#include "platform/atomic_file.h"

namespace vexa::platform {

namespace {

// The folder itself is locked, so no file of ours shares it with what the
// folder holds. Not inherited by programs started meanwhile.
int lockFolder(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

OwnedFolder::OwnedFolder(QString path, int lock) : path_(std::move(path)), lock_(lock) {}

OwnedFolder::~OwnedFolder()
{
    QDir(path_).removeRecursively();
    ::close(lock_);
}

std::shared_ptr<OwnedFolder> OwnedFolder::create(const QString& parent, const QString& prefix)
{
    if (parent.isEmpty())
        return {};
    // Made under a hidden name and shown only once locked, so a clean-up
    // running meanwhile never takes it for a leftover.
    QTemporaryDir made(joinPath(parent, QLatin1Char('.') + prefix + QStringLiteral("-XXXXXX")));
    if (!made.isValid())
        return {};
    const int lock = lockFolder(made.path());
    if (lock < 0)
        return {};  // the folder goes with `made`
    const QString hidden = made.path();
    const QString shown = joinPath(parent, QDir(hidden).dirName().mid(1));
    if (!renameWithoutReplacing(hidden, shown)) {
        ::close(lock);
        return {};
    }
    made.setAutoRemove(false);
    return std::shared_ptr<OwnedFolder>(new OwnedFolder(withTrailingSeparator(shown), lock));
}

std::shared_ptr<OwnedFolder> OwnedFolder::adopt(const QString& path)
{
    const int lock = lockFolder(path);
    if (lock < 0)
        return {};
    return std::shared_ptr<OwnedFolder>(new OwnedFolder(withTrailingSeparator(path), lock));
}

int removeAbandonedFolders(const QString& parent, const QString& prefix)
{
    if (parent.isEmpty())
        return 0;
    int removed = 0;
    const QDir dir(parent);
    for (const QString& name :
         dir.entryList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        // Adopting and letting go removes it, under the lock.
        if (OwnedFolder::adopt(dir.filePath(name)))
            ++removed;
    }
    return removed;
}

} // namespace vexa::platform
