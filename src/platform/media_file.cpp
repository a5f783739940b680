/*
 * Classifies a path with stat() before any decoder opens it: missing, not a regular file, zero
 * size, or regular but unreadable. Readability is tested by opening non-blocking and reading one
 * byte. mediaFileProblem() turns a state into text for logs.
 */
#include "platform/media_file.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexa::platform {

MediaFileState mediaFileState(const QString& path)
{
    if (path.isEmpty())
        return MediaFileState::Missing;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return MediaFileState::Missing;
    if (!S_ISREG(st.st_mode))
        return MediaFileState::NotRegular;
    if (st.st_size <= 0)
        return MediaFileState::Empty;
    // Non-blocking, so a file swapped for a pipe after the check cannot hang us.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return MediaFileState::Unreadable;
    char byte = 0;
    // A read that gives 0 bytes or fails, for instance with EAGAIN, counts as Unreadable, so a
    // file that reports a size but yields nothing is refused.
    const ssize_t got = ::read(fd, &byte, 1);
    ::close(fd);
    return got == 1 ? MediaFileState::Usable : MediaFileState::Unreadable;
}

QString mediaFileProblem(MediaFileState state)
{
    switch (state) {
    case MediaFileState::Usable: return {};
    case MediaFileState::Missing: return QStringLiteral("No such file or directory");
    case MediaFileState::NotRegular: return QStringLiteral("not a regular file");
    case MediaFileState::Empty: return QStringLiteral("the file is empty");
    // Unreadable, and any value outside the enum, fall through to the final return.
    case MediaFileState::Unreadable: break;
    }
    return QStringLiteral("the file cannot be read");
}

} // namespace vexa::platform
