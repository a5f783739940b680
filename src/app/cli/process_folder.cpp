#include "cli/process_folder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/app_paths.h"
#include "platform/output_file.h"

namespace vexa::cli {

namespace {

QString& currentPath()
{
    static QString path;
    return path;
}

const QString kPrefix = QStringLiteral("cli-");

void removeFoldersOfEndedProcesses(const QDir& parent)
{
    static const QRegularExpression name(QStringLiteral("^cli-(\\d{1,10})$"));
    for (const QString& entry : parent.entryList({kPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoSymLinks)) {
        const QRegularExpressionMatch m = name.match(entry);
        if (m.hasMatch() && platform::processHasEnded(m.captured(1).toLongLong()))
            QDir(parent.filePath(entry)).removeRecursively();   // links inside are removed, not followed
    }
}

QString inCache()
{
    const QString parent = platform::AppPaths::current().privateTempDir();
    if (parent.isEmpty())
        return {};
    removeFoldersOfEndedProcesses(QDir(parent));
    const QString path = parent + kPrefix + QString::number(::getpid());
    // A folder under our own id can only be left from an earlier process.
    QDir(path).removeRecursively();
    return ::mkdir(QFile::encodeName(path).constData(), 0700) == 0 ? path : QString();
}

QString inSystemTemp()
{
    const char* tmp = std::getenv("TMPDIR");
    QByteArray pattern = (tmp && *tmp ? QByteArray(tmp) : QByteArray("/tmp")) + "/vexa-cli-XXXXXX";
    return ::mkdtemp(pattern.data()) ? QFile::decodeName(pattern) : QString();
}

} // namespace

ProcessFolder::ProcessFolder()
{
    path_ = inCache();
    if (path_.isEmpty())
        path_ = inSystemTemp();
    currentPath() = path_;
}

ProcessFolder::~ProcessFolder()
{
    if (!path_.isEmpty())
        QDir(path_).removeRecursively();
    currentPath().clear();
}

QString ProcessFolder::current()
{
    return currentPath();
}

} // namespace vexa::cli
