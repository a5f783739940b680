#include "model/document.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "model/project.h"
#include "platform/app_paths.h"
#include "platform/archive_7z.h"
#include "platform/notifier.h"

namespace vexa::model {

namespace {

const QString kPictureList = QStringLiteral("image.lif");
const QString kMusicList = QStringLiteral("music.lif");

// A scratch folder of this user, emptied; empty when it cannot be made.
QString freshScratchFolder(const QString& name)
{
    const QString scratch = platform::AppPaths::current().privateTempDir();
    if (scratch.isEmpty())
        return {};
    const QString folder = platform::joinPath(scratch, name);
    QDir dir(folder);
    if (dir.exists())
        dir.removeRecursively();
    return QDir().mkpath(folder) ? platform::withTrailingSeparator(folder) : QString();
}

// A new extraction folder for each document opened: the files of the
// document open now stay where they are until the new one has been read.
QString newExtractionFolder()
{
    const QString scratch = platform::AppPaths::current().privateTempDir();
    if (scratch.isEmpty())
        return {};
    QTemporaryDir dir(platform::joinPath(scratch, QStringLiteral("VXTmp1-XXXXXX")));
    if (!dir.isValid())
        return {};
    dir.setAutoRemove(false);
    return platform::withTrailingSeparator(dir.path());
}

} // namespace

DocumentKind documentKindOf(const QString& path)
{
    return QFileInfo(path).suffix().toLower().contains(QLatin1String("padx")) ? DocumentKind::Full
                                                                               : DocumentKind::Simple;
}

bool saveDocument(const QString& path, Project& project, const DocumentOptions& options, DocumentKind kind,
                  const QString& password, platform::Notifier& notifier)
{
    const QString staging = freshScratchFolder(QStringLiteral("VXTmp2"));
    if (staging.isEmpty()) {
        notifier.error(QStringLiteral("保存文件错误！"));
        return false;
    }
    const ListFileMode mode = kind == DocumentKind::Full ? ListFileMode::Relative : ListFileMode::Absolute;
    bool written = writeListFile(staging + kPictureList, project.pictures, &options, mode, notifier) &&
                   writeListFile(staging + kMusicList, project.music, nullptr, mode, notifier);
    if (written) {
        const platform::ArchiveOutcome archived = platform::create7z(path, staging, password);
        if (!archived.ok) {
            notifier.error(QStringLiteral("保存文件错误！\n") + archived.error);
            written = false;
        }
    }
    QDir(staging).removeRecursively();
    if (written)
        project.ProjectModified = false;
    return written;
}

OpenedDocument openDocument(const QString& path, Project& project, const QString& password,
                            platform::Notifier& notifier)
{
    OpenedDocument opened;
    const QString extraction = newExtractionFolder();
    const platform::ArchiveOutcome extracted =
        extraction.isEmpty() ? platform::ArchiveOutcome{false, QString()}
                             : platform::extract7z(path, extraction, password);
    if (!extracted.ok) {
        if (!extraction.isEmpty())
            QDir(extraction).removeRecursively();
        notifier.error(QStringLiteral("打开文件错误！") +
                       (extracted.error.isEmpty() ? QString() : QStringLiteral("\n") + extracted.error));
        return opened;
    }
    project.pictures.clear();
    project.music.clear();
    project.DocumentItemDropped = false;
    const ListFileMode mode =
        documentKindOf(path) == DocumentKind::Full ? ListFileMode::Relative : ListFileMode::Absolute;
    int dropped = 0;
    if (QFileInfo::exists(extraction + kPictureList)) {
        const ListReadResult pictures = readListFile(extraction + kPictureList, project, mode, false, notifier);
        opened.refused = pictures.refusedVersion;
        opened.options = pictures.options;
        dropped += pictures.dropped;
    }
    if (QFileInfo::exists(extraction + kMusicList))
        dropped += readListFile(extraction + kMusicList, project, mode, true, notifier).dropped;
    opened.ok = true;
    if (dropped > 0)
        project.DocumentItemDropped = true;
    else
        project.ProjectModified = false;
    project.updateStatus();
    return opened;
}

} // namespace vexa::model
