/*
 * Imports chosen PNG files into the imported-edges folder and deletes them from there. importEdges
 * checks each path in turn: it must exist, end in .png, not already lie in the folder and decode.
 * Each file that passes is copied by copyUnderFreeName, and the result collects the added paths
 * and the reasons for skipped ones; one file failing does not stop the rest. isImportedEdge guards
 * deletion: a plain name, a PNG suffix and a canonical parent equal to the folder. The overloads
 * without a folder use AppPaths' imported-edges folder.
 */
#include "shell/imported_edges.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/app_paths.h"
#include "platform/atomic_file.h"
#include "platform/file_case.h"
#include "platform/plain_name.h"

namespace vexa::app {

namespace {

bool hasPngExtension(const QString& path)
{
    // Only the text after the last dot counts: "a.PNG" passes, "a.png.txt" does not.
    return QFileInfo(path).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
}

bool liesIn(const QString& path, const QString& folder)
{
    // A missing folder has an empty canonical path, and the isEmpty check stops it from matching a
    // missing parent that is also empty.
    const QString canonicalFolder = QDir(folder).canonicalPath();
    // Only the direct parent is compared, so a file in a subfolder does not count as lying in the
    // folder.
    const QString canonicalParent = QDir(QFileInfo(path).absolutePath()).canonicalPath();
    return !canonicalFolder.isEmpty() && canonicalParent == canonicalFolder;
}

// The n-th candidate name: the file's own, then "name (2).png", "name (3).png", ...
QString candidateName(const QFileInfo& source, int n)
{
    // For example, "frame.png" with n = 3 gives "frame (3).png"; completeBaseName keeps earlier
    // dots, so "a.b.png" gives "a.b (2).png".
    if (n == 1)
        return source.fileName();
    return QStringLiteral("%1 (%2).%3").arg(source.completeBaseName()).arg(n).arg(source.suffix());
}

// Copies under a hidden name first, then renames to a name nobody holds (in
// any case), so a half-copied file never shows in the gallery and an
// existing one is never replaced.
bool copyUnderFreeName(const QString& source, const QString& folder, QString& copied, QString& why)
{
    // The process ID and this counter give each call and each process its own part-file name.
    static std::atomic<int> counter{0};
    const QString part = platform::joinPath(
        folder, QStringLiteral(".import-%1-%2.part").arg(QCoreApplication::applicationPid()).arg(++counter));
    // A leftover file of the same name is removed first, because QFile::copy does not overwrite an
    // existing file.
    QFile::remove(part);
    QFile input(source);
    if (!input.copy(part)) {
        why = input.errorString();
        QFile::remove(part);
        return false;
    }
    const QFileInfo info(source);
    // The loop has no upper bound; it ends only on a successful rename or an error other than
    // EEXIST.
    for (int n = 1;; ++n) {
        const QString target = platform::joinPath(folder, candidateName(info, n));
        // A name already held in any letter case is passed over.
        if (!platform::fileInAnyCase(target).isEmpty())
            continue;
        if (platform::renameWithoutReplacing(part, target)) {
            copied = target;
            return true;
        }
        // EEXIST means the name was taken between the check and the rename, so the next n is
        // tried; any other error removes the part file.
        if (errno != EEXIST) {
            why = QString::fromLocal8Bit(std::strerror(errno));
            QFile::remove(part);
            return false;
        }
    }
}

} // namespace

EdgeImport importEdges(const QStringList& files, const QString& folder)
{
    EdgeImport result;
    using Reason = SkippedImport::Reason;
    const auto skip = [&result](const QString& path, Reason reason, platform::DecodeStatus status = {},
                                const QString& detail = {}) {
        result.skipped.push_back({path, reason, status, detail});
    };
    // The folder is made once, before the loop. If that fails, each file still goes through its
    // checks and is then skipped as CopyFailed.
    const bool folderReady = QDir().mkpath(folder);
    for (const QString& path : files) {
        if (!QFileInfo(path).isFile()) {
            skip(path, Reason::Missing);
            continue;
        }
        if (!hasPngExtension(path)) {
            skip(path, Reason::NotPng);
            continue;
        }
        if (folderReady && liesIn(path, folder)) {
            skip(path, Reason::AlreadyInFolder);
            continue;
        }
        // Decoding at 1 x 1 only tests that the picture can be read.
        const platform::DecodedPicture picture = platform::decodePicture(path, {QSize(1, 1)});
        if (!picture.ok()) {
            skip(path, Reason::Unreadable, picture.status);
            continue;
        }
        QString copied, why;
        if (!folderReady)
            why = QStringLiteral("cannot create %1").arg(folder);
        else if (copyUnderFreeName(path, folder, copied, why)) {
            result.added << copied;
            continue;
        }
        // Reached both when the folder is missing and when the copy fails; why holds the reason in
        // either case.
        skip(path, Reason::CopyFailed, platform::DecodeStatus::Ok, why);
    }
    return result;
}

EdgeImport importEdges(const QStringList& files)
{
    return importEdges(files, platform::AppPaths::current().importedEdgeDir());
}

bool isImportedEdge(const QString& path, const QString& folder)
{
    // Existence is not checked here; deleteImportedEdge reports a missing file separately.
    return platform::isPlainFileName(QFileInfo(path).fileName()) && hasPngExtension(path) && liesIn(path, folder);
}

EdgeDeletion deleteImportedEdge(const QString& path, const QString& folder, QString* detail)
{
    if (!isImportedEdge(path, folder))
        return EdgeDeletion::NotImported;
    const QFileInfo info(path);
    // exists() is false for a dangling link, so the isSymLink check lets a broken link be removed
    // instead of being reported as Missing.
    if (!info.exists() && !info.isSymLink())
        return EdgeDeletion::Missing;
    QFile file(path);
    if (!file.remove()) {
        // detail is written only on failure, and only when the caller passed a pointer.
        if (detail)
            *detail = file.errorString();
        return EdgeDeletion::Failed;
    }
    return EdgeDeletion::Deleted;
}

EdgeDeletion deleteImportedEdge(const QString& path, QString* detail)
{
    return deleteImportedEdge(path, platform::AppPaths::current().importedEdgeDir(), detail);
}

} // namespace vexa::app
