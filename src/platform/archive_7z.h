#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace vexa::platform {

// Password-protected 7z archives of one flat folder, written and read by the
// 7-Zip program. The password reaches it on standard input only.

struct ArchiveOutcome {
    bool ok = false;
    QString error; // a clear sentence, never the password
};

// Bytes done and the total; return false to cancel. Called on the caller's
// thread, also while the archiver is busy, so it may process pending events.
using ArchiveProgress = std::function<bool(qint64 done, qint64 total)>;

// Stores every file directly in `folder` (a sub-folder, link or other special
// entry is an error) uncompressed and encrypted into a new archive at
// `archivePath`, member names being the plain file names. The archive is
// written under a temporary name beside the target and renamed, so a failure
// never leaves half an archive and keeps an existing file.
ArchiveOutcome create7z(const QString& archivePath, const QString& folder, const QString& password,
                        const ArchiveProgress& progress = {});

// What an extraction may write, checked on the archive's own listing before
// anything is written.
struct ExtractionLimits {
    // All members together; the free space of the target's disk less
    // reserveBytes bounds it as well.
    qint64 maxTotalBytes = 16ll << 30;
    qint64 reserveBytes = 200ll << 20;
    // A packed block (one member, or several in a solid archive) may unpack
    // to maxRatio times its packed size, or to ratioAllowanceBytes when that
    // is more: small text members compress far better than pictures.
    qint64 maxRatio = 100;
    qint64 ratioAllowanceBytes = 64ll << 20;
};

// Extracts every member into `folder` (created if missing). The members are
// checked first: one that is not a plain file name at the archive root, or
// members that would unpack beyond `limits`, refuse the whole archive before
// anything is written. A wrong password, a damaged file or a cancel leaves no
// member file in `folder`.
ArchiveOutcome extract7z(const QString& archivePath, const QString& folder, const QString& password,
                         const ArchiveProgress& progress = {}, const ExtractionLimits& limits = {});

// The archiver program, or empty when it is not installed.
QString archiverProgram();

// Whether `name` may be an archive member: a plain file name (isPlainFileName).
bool isPlainMemberName(const QString& name);

} // namespace vexa::platform
