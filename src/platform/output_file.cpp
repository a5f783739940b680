/*
 * Supports writing outputs under a hidden per-process temporary name and then giving them their
 * final name. partFileFor builds the temporary name from this process's id, moveIntoPlace renames
 * or links it into place, and removeStalePartFiles later deletes temporaries whose process no
 * longer runs, asking processHasEnded. sameFileAmong and outputClash compare device and inode
 * numbers, so an output that resolves to an input is caught before writing.
 */
#include "platform/output_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexa::platform {

namespace {

bool fileStatus(const QString& path, struct stat& status)
{
    // stat follows links, so two paths to one file compare equal; an empty path counts as no file.
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &status) == 0;
}

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

QString partFileFor(const QString& file)
{
    const QFileInfo info(file);
    // For example /out/clip.mp4 gives /out/.clip.4321.part.mp4 when the process id is 4321; a name
    // without an extension gets nothing after "part".
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    return info.absoluteDir().filePath(QStringLiteral(".%1.%2.part%3")
                                           .arg(info.completeBaseName())
                                           .arg(QCoreApplication::applicationPid())
                                           .arg(suffix));
}

int removeStalePartFiles(const QString& folder)
{
    // Capture 1 is the process id; only names shaped as partFileFor makes them match.
    static const QRegularExpression partName(QStringLiteral("^\\..+\\.(\\d{1,10})\\.part(\\.[^.]*)?$"));
    const QDir dir(folder);
    int removed = 0;
    for (const QFileInfo& f : dir.entryInfoList({QStringLiteral(".*.part*")}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = partName.match(f.fileName());
        struct stat status {};
        // lstat does not follow links, so links, non-regular files and files of other users are
        // skipped.
        if (!m.hasMatch() || ::lstat(QFile::encodeName(f.filePath()).constData(), &status) != 0 ||
            !S_ISREG(status.st_mode) || status.st_uid != ::getuid())
            continue;
        // A file is removed only when the process in its name has ended.
        if (processHasEnded(m.captured(1).toLongLong()) && QFile::remove(f.filePath()))
            ++removed;
    }
    return removed;
}

bool moveIntoPlace(const QString& from, const QString& to, bool replace, QString* error)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // rename() replaces in one step; without replace, a hard link claims the
    // name only if it is free, so a file that appeared meanwhile is kept.
    const int result = replace ? std::rename(source.constData(), target.constData())
                               : ::link(source.constData(), target.constData());
    if (result != 0) {
        const int code = errno;
        // link fails with EEXIST when the name is already taken.
        if (!replace && code == EEXIST)
            return fail(error, QStringLiteral("%1 already exists").arg(to));
        if (replace || (code != EPERM && code != ENOTSUP && code != EOPNOTSUPP))
            return fail(error, QStringLiteral("cannot name the file %1: %2").arg(to, QString::fromLocal8Bit(std::strerror(code))));
        // File systems without hard links: ask the kernel to refuse an existing name.
        if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) != 0)
            return fail(error, errno == EEXIST ? QStringLiteral("%1 already exists").arg(to)
                                               : QStringLiteral("cannot name the file %1: %2")
                                                     .arg(to, QString::fromLocal8Bit(std::strerror(errno))));
        return true;
    }
    // After a successful link both names point at the file, so the temporary one is dropped.
    if (!replace)
        ::unlink(source.constData());
    return true;
}

QString sameFileAmong(const QString& output, const QStringList& files)
{
    struct stat out {};
    if (!fileStatus(output, out))
        return {};
    for (const QString& f : files) {
        struct stat in {};
        if (fileStatus(f, in) && in.st_dev == out.st_dev && in.st_ino == out.st_ino)
            return f;
    }
    return {};
}

OutputClash outputClash(const QString& output, bool replace, const QStringList& inputs)
{
    if (const QString input = sameFileAmong(output, inputs); !input.isEmpty())
        return {OutputClash::Kind::IsInput, input};
    // The input clash is checked first, so it is reported even when replacing was asked for.
    if (!replace && QFileInfo::exists(output))
        return {OutputClash::Kind::Exists, {}};
    return {};
}

bool processHasEnded(long long pid)
{
    // Ids outside 1 to INT32_MAX cannot be a running process here, so they count as ended.
    if (pid <= 0 || pid > INT32_MAX)
        return true;
    // Signal 0 only checks for the process; EPERM means it lives under another user, so only ESRCH
    // counts as ended.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

} // namespace vexa::platform
