#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/picture_decoder.h"

namespace vexa::app {

// A file the user chose to import that was not added, and why.
struct SkippedImport {
    enum class Reason { Missing, NotPng, Unreadable, AlreadyInFolder, CopyFailed };
    QString path;
    Reason reason = Reason::Missing;
    platform::DecodeStatus status = platform::DecodeStatus::Ok;  // for Unreadable
    QString detail;                                              // the system's reason, for CopyFailed
};

struct EdgeImport {
    QStringList added;                    // paths of the new copies, in the order chosen
    std::vector<SkippedImport> skipped;
};

// Copies each chosen PNG (extension in any case) into the imported-edges
// folder, made when missing, under its own name or, when a file of that name
// in any case is there already, the first free "name (n).png". Files that
// are not PNG pictures, do not decode, or already lie in the folder are
// skipped; a copy that fails leaves nothing behind.
EdgeImport importEdges(const QStringList& files, const QString& folder);
EdgeImport importEdges(const QStringList& files);   // into AppPaths' imported-edges folder

// True when `path` names a PNG file directly inside `folder` (after resolving
// "..", links of the folder and the like): only such a file may be deleted.
bool isImportedEdge(const QString& path, const QString& folder);

enum class EdgeDeletion { Deleted, NotImported, Missing, Failed };
// Deletes an imported edge. A path outside the imported folder is refused, so
// a name from a document or command line cannot steer a delete elsewhere.
// `detail` gets the system's reason when removing fails.
EdgeDeletion deleteImportedEdge(const QString& path, const QString& folder, QString* detail = nullptr);
EdgeDeletion deleteImportedEdge(const QString& path, QString* detail = nullptr);

} // namespace vexa::app
