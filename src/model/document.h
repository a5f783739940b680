#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "model/list_file.h"
#include "platform/archive_7z.h"

namespace vexa::platform {
class Notifier;
class OwnedFolder;
} // namespace vexa::platform

namespace vexa::model {

class Project;

// The two kinds of project document: the simple one keeps the lists with
// absolute paths; the full one carries copies of every file.
enum class DocumentKind { Simple, Full };
// By the name: an extension containing "padx" is a full document.
DocumentKind documentKindOf(const QString& path);

// The built-in document password, kept as the settings' default.
inline constexpr const char* kDefaultDocumentPassword = "Kelbrumo@Xandvire";

// Saves the project as a document at `path`: the list files are written into
// a private staging folder and archived, the archive's progress going to
// `progress`. True only when the document was written; only then is
// ProjectModified cleared.
bool saveDocument(const QString& path, Project& project, const DocumentOptions& options, DocumentKind kind,
                  const QString& password, platform::Notifier& notifier,
                  const platform::ArchiveProgress& progress = {});

// What a document holds, copied from a project on the thread that owns it,
// so that a worker can write it while the project goes on changing. It
// holds the extraction folders the items' files lie in until it goes.
struct DocumentSnapshot {
    MediaList pictures;
    MediaList music;
    Decorations decorations;
    DocumentOptions options;
    std::vector<std::shared_ptr<platform::OwnedFolder>> folders;
};
DocumentSnapshot snapshotOf(const Project& project, const DocumentOptions& options);

// Writes a snapshot as a document at `path`; true when written.
bool writeDocument(const QString& path, DocumentSnapshot& snapshot, DocumentKind kind, const QString& password,
                   platform::Notifier& notifier, const platform::ArchiveProgress& progress = {});

// What opening a document gave.
struct OpenedDocument {
    bool ok = false;              // the archive could be read
    bool refused = false;         // its picture list is of another version
    std::optional<DocumentOptions> options;
};

// Opens a document in place of the project's lists (which are cleared
// without asking: the caller has asked). The files are extracted into a new
// private extraction folder ("VXTmp1-..."), refused before anything is written
// when the members would unpack beyond what a document of its kind holds.
// Once the lists are read, the project keeps only the extraction folders its
// items use (Project::documentFolders): a full document's own, and one a
// killed earlier run left that a recovery copy points into; everything else
// is removed at once. A document that cannot be read leaves the project as it
// was.
OpenedDocument openDocument(const QString& path, Project& project, const QString& password,
                            platform::Notifier& notifier, const platform::ArchiveProgress& progress = {});

// Removes the extraction and staging folders no running program holds: what
// killed or interrupted runs left behind. Run at start, after the recovery copy (which
// may point into one) has been opened or discarded. Returns how many went.
int removeAbandonedExtractions();

} // namespace vexa::model
