#include "platform/app_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace vexa::platform {

namespace {

const QString kAppFolder = QStringLiteral("vexa");
constexpr mode_t kPrivateMode = 0700;

std::mutex& pathsMutex()
{
    static std::mutex m;
    return m;
}

AppPaths& storage()
{
    static AppPaths paths;
    return paths;
}

QString homeDir()
{
    const QString home = qEnvironmentVariable("HOME");
    return home.isEmpty() ? QDir::homePath() : home;
}

// An XDG base folder: the variable when it holds an absolute path (relative
// ones are to be ignored), else the fallback under the home folder.
QString xdgBase(const char* variable, const QString& homeFallback)
{
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return value;
    return joinPath(homeDir(), homeFallback);
}

QString defaultDataDir()
{
    const QString fromEnv = qEnvironmentVariable("VEXA_DATA_DIR");
    if (!fromEnv.isEmpty())
        return withTrailingSeparator(QDir(fromEnv).absolutePath());
    // Beside the program first, so an installation moved elsewhere still
    // finds its data; then where it was installed.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!program.isEmpty()) {
        const QString beside = QFileInfo(program).absolutePath() + QStringLiteral("/../share/vexa");
        if (QFileInfo(beside + QStringLiteral("/VXZPV.vxm")).isFile())
            return withTrailingSeparator(QDir(beside).absolutePath());
    }
    const QString installed = QStringLiteral(VEXA_INSTALL_DATA_DIR);
    if (QFileInfo(installed).isDir())
        return withTrailingSeparator(installed);
    return withTrailingSeparator(QStringLiteral(VEXA_SOURCE_DATA_DIR));
}

QString defaultConfigDir()
{
    return withTrailingSeparator(joinPath(xdgBase("XDG_CONFIG_HOME", QStringLiteral(".config")), kAppFolder));
}

QString defaultCacheDir()
{
    return withTrailingSeparator(joinPath(xdgBase("XDG_CACHE_HOME", QStringLiteral(".cache")), kAppFolder));
}

QString chosenOr(const QString& chosen, QString (*fallback)())
{
    return chosen.isEmpty() ? fallback() : withTrailingSeparator(QDir(chosen).absolutePath());
}

// Makes `path` a directory of ours with mode 0700, refusing anything another
// user or a link could have put there. Empty on success, else the reason.
QString securePrivateDir(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), kPrivateMode) != 0 && errno != EEXIST)
        return QStringLiteral("无法创建文件夹：%1（%2）").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    // Opened without following links, so the checks and the chmod apply to
    // the very folder found, not to whatever a swapped-in link points at.
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        struct stat link {};
        if (::lstat(native.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            return QStringLiteral("私有临时文件夹 %1 是符号链接，拒绝使用。").arg(path);
        return QStringLiteral("无法打开私有临时文件夹 %1（%2）").arg(path, QString::fromLocal8Bit(std::strerror(error)));
    }
    QString problem;
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        problem = QStringLiteral("无法读取私有临时文件夹 %1 的属性。").arg(path);
    else if (info.st_uid != ::geteuid())
        problem = QStringLiteral("私有临时文件夹 %1 不属于当前用户，拒绝使用。").arg(path);
    else if ((info.st_mode & 07777) != kPrivateMode && ::fchmod(fd, kPrivateMode) != 0)
        problem = QStringLiteral("无法将私有临时文件夹 %1 设为仅当前用户可访问。").arg(path);
    ::close(fd);
    return problem;
}

} // namespace

const AppPaths& AppPaths::current()
{
    std::lock_guard guard(pathsMutex());
    AppPaths& paths = storage();
    if (paths.configDir_.isEmpty()) {
        paths.dataDir_ = defaultDataDir();
        paths.configDir_ = defaultConfigDir();
        paths.cacheDir_ = defaultCacheDir();
    }
    return paths;
}

// For start-up and tests only: current() hands out a reference to the object
// this rewrites, so no other thread may be using the paths meanwhile.
void AppPaths::configure(const QString& dataDir, const QString& configDir, const QString& cacheDir)
{
    AppPaths fresh;
    fresh.dataDir_ = chosenOr(dataDir, defaultDataDir);
    fresh.configDir_ = chosenOr(configDir, defaultConfigDir);
    fresh.cacheDir_ = chosenOr(cacheDir, defaultCacheDir);
    std::lock_guard guard(pathsMutex());
    storage() = fresh;
}

QString AppPaths::documentsDir() const
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = homeDir();
    return withTrailingSeparator(documents);
}

QString AppPaths::privateTempDir(QString* error) const
{
    const QString path = cacheDir_ + QStringLiteral("private");
    const QString problem = makePrivateFolder(path);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return {};
    }
    return withTrailingSeparator(path);
}

bool AppPaths::ensureFolders(QString* error) const
{
    for (const QString& folder : {configDir_, cacheDir_, tempDir(), videoBufferDir()}) {
        if (!QDir().mkpath(folder)) {
            if (error)
                *error = QStringLiteral("无法创建文件夹：%1").arg(folder);
            return false;
        }
    }
    return true;
}

QString makePrivateFolder(const QString& path)
{
    QString folder = path;
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QString parent = QFileInfo(folder).path();
    if (!QDir().mkpath(parent))
        return QStringLiteral("无法创建文件夹：%1").arg(parent);
    return securePrivateDir(folder);
}

QString joinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    qsizetype end = folder.size();
    while (end > 0 && folder[end - 1] == QLatin1Char('/'))
        --end;
    qsizetype start = 0;
    while (start < name.size() && name[start] == QLatin1Char('/'))
        ++start;
    return folder.left(end) + QLatin1Char('/') + name.mid(start);
}

QString withTrailingSeparator(const QString& folder)
{
    if (folder.isEmpty())
        return folder;
    return joinPath(folder, QString());
}

} // namespace vexa::platform
