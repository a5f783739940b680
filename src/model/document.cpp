/*
 * Saves and opens project documents: 7z archives holding a picture list and a music list. A save
 * writes both lists into a fresh staging folder under the private temp directory and archives it.
 * A snapshot copies the lists and shares the folders they point into, so a worker can write while
 * the project changes. Opening extracts into a fresh folder and reads the lists present into the
 * cleared project. The project then keeps only the extraction folders its items and decorations
 * point into, and folders no running program holds are swept.
 */
#include "model/document.h"

#include <QFileInfo>
#include <QSet>

#include "model/project.h"
#include "platform/app_paths.h"
#include "platform/archive_7z.h"
#include "platform/ini_file.h"
#include "platform/notifier.h"
#include "platform/owned_folder.h"

namespace vexa::model {

namespace {

// Only the picture list also carries the options and decorations.
const QString kPictureList = QStringLiteral("image.lif");
const QString kMusicList = QStringLiteral("music.lif");
const QString kExtractionPrefix = QStringLiteral("VXTmp1");
// Each save stages its list files in a folder of its own.
const QString kStagingPrefix = QStringLiteral("VXTmp2");

// A new extraction folder for each document opened: the files of the
// document open now stay where they are until the new one has been read.
std::shared_ptr<platform::OwnedFolder> newExtractionFolder()
{
    return platform::OwnedFolder::create(platform::AppPaths::current().privateTempDir(), kExtractionPrefix);
}

// A simple document holds the two list files and nothing else.
platform::ExtractionLimits extractionLimits(DocumentKind kind)
{
    platform::ExtractionLimits limits;
    // The cap is two list files' worth of IniFile::kMaxFileBytes; a full document, which carries
    // media, keeps the default limits.
    if (kind == DocumentKind::Simple)
        limits.maxTotalBytes = 2 * platform::IniFile::kMaxFileBytes;
    return limits;
}

// The extraction folder (with its trailing '/') that `file` lies in, or empty.
QString extractionFolderOf(const QString& file, const QString& scratch)
{
    // With a scratch folder of "/t/", "/t/VXTmp1-ab/img.jpg" gives "/t/VXTmp1-ab/"; a path with no
    // slash after the prefix gives empty.
    const QString start = scratch + kExtractionPrefix + QLatin1Char('-');
    // An empty scratch path would let any path starting with the prefix match, so it matches
    // nothing instead.
    if (scratch.isEmpty() || !file.startsWith(start))
        return {};
    const qsizetype slash = file.indexOf(QLatin1Char('/'), start.size());
    return slash < 0 ? QString() : file.left(slash + 1);
}

// The extraction folders the files of the items and decorations lie in.
QSet<QString> foldersInUse(const Project& project)
{
    const QString scratch = platform::AppPaths::current().privateTempDir();
    QSet<QString> used;
    auto note = [&](const QString& file) {
        if (const QString folder = extractionFolderOf(file, scratch); !folder.isEmpty())
            used.insert(folder);
    };
    auto noteStickers = [&](const QString& layers) {
        // The mapped layer text is discarded; only the visit to each sticker file matters.
        mapStickerPaths(layers, [&](const QString& file) {
            note(file);
            return std::optional<QString>(file);
        });
    };
    for (const MediaList* list : {&project.pictures, &project.music}) {
        for (const TMyRec& item : *list) {
            for (const QString* file : {&item.OriginalImageFileName, &item.ImageFileName, &item.LrcFileName,
                                        &item.AddEdgeImage, &item.hasConvertedFileName})
                note(*file);
            noteStickers(item.AddImages);
        }
    }
    // The walk gets a copy, leaving the project's decorations as they were.
    Decorations decorations = project.decorations;
    list_file_detail::forEachDecorationSection(decorations, [&](const auto& section, auto& record) {
        // A section without a file, edge or sticker member has that member pointer unset, so each
        // is tested before use.
        if (section.file)
            note(record.*section.file);
        if (section.edge)
            note(record.*section.edge);
        if (section.stickers)
            noteStickers(record.*section.stickers);
    });
    return used;
}

// Keeps the folders the items use: the one just extracted, those the project
// held already, and abandoned ones it takes over. The rest are let go.
void keepFoldersInUse(Project& project, const std::shared_ptr<platform::OwnedFolder>& extracted)
{
    std::vector<std::shared_ptr<platform::OwnedFolder>> kept;
    // Each folder in use gets one owner, preferred in this order: the folder just extracted, one
    // the project already holds, then one adopted from disk. A folder that cannot be adopted is
    // left out, and held folders no longer in use lose this owner.
    for (const QString& folder : foldersInUse(project)) {
        std::shared_ptr<platform::OwnedFolder> owner;
        // extracted is not null here: openDocument gets this far only when its folder was created.
        if (folder == extracted->path())
            owner = extracted;
        for (const auto& held : project.documentFolders)
            if (!owner && held->path() == folder)
                owner = held;
        if (!owner)
            owner = platform::OwnedFolder::adopt(folder);
        if (owner)
            kept.push_back(std::move(owner));
    }
    project.documentFolders = std::move(kept);
}

} // namespace

DocumentKind documentKindOf(const QString& path)
{
    // The lower-cased suffix is searched for the substring, so ".PADX" and ".padx2" are full; any
    // other name, even with no suffix, is simple.
    return QFileInfo(path).suffix().toLower().contains(QLatin1String("padx")) ? DocumentKind::Full
                                                                               : DocumentKind::Simple;
}

namespace {

// Writes the lists into a staging folder of their own (saves never share
// one) and archives it; the folder goes afterwards.
bool writeLists(const QString& path, const MediaList& pictures, const MediaList& music, Decorations& decorations,
                const DocumentOptions& options, DocumentKind kind, const QString& password,
                platform::Notifier& notifier, const platform::ArchiveProgress& progress)
{
    const std::shared_ptr<platform::OwnedFolder> folder =
        platform::OwnedFolder::create(platform::AppPaths::current().privateTempDir(), kStagingPrefix);
    if (!folder) {
        notifier.error(QStringLiteral("保存文件错误！"));
        return false;
    }
    const QString staging = folder->path();
    // A full document stores paths relative to the list, since it carries its files.
    const ListFileMode mode = kind == DocumentKind::Full ? ListFileMode::Relative : ListFileMode::Absolute;
    // Nothing is archived unless both lists were written; the music list gets no options or
    // decorations.
    if (!writeListFile(staging + kPictureList, pictures, &options, mode, notifier, &decorations) ||
        !writeListFile(staging + kMusicList, music, nullptr, mode, notifier))
        return false;
    const platform::ArchiveOutcome archived = platform::create7z(path, staging, password, progress);
    if (!archived.ok) {
        notifier.error(QStringLiteral("保存文件错误！\n") + archived.error);
        return false;
    }
    return true;
}

} // namespace

bool saveDocument(const QString& path, Project& project, const DocumentOptions& options, DocumentKind kind,
                  const QString& password, platform::Notifier& notifier, const platform::ArchiveProgress& progress)
{
    const bool written = writeLists(path, project.pictures, project.music, project.decorations, options, kind,
                                    password, notifier, progress);
    // A failed save leaves ProjectModified as it was.
    if (written)
        project.ProjectModified = false;
    return written;
}

DocumentSnapshot snapshotOf(const Project& project, const DocumentOptions& options)
{
    // Copying documentFolders shares ownership, so the extraction folders the copied paths point
    // into stay on disk while the worker writes, even if the project lets them go.
    DocumentSnapshot snapshot{project.pictures, project.music, project.decorations, options,
                              project.documentFolders};
    // The copies tell no view of the project about themselves.
    snapshot.pictures.setListener({});
    snapshot.music.setListener({});
    return snapshot;
}

bool writeDocument(const QString& path, DocumentSnapshot& snapshot, DocumentKind kind, const QString& password,
                   platform::Notifier& notifier, const platform::ArchiveProgress& progress)
{
    return writeLists(path, snapshot.pictures, snapshot.music, snapshot.decorations, snapshot.options, kind,
                      password, notifier, progress);
}

OpenedDocument openDocument(const QString& path, Project& project, const QString& password,
                            platform::Notifier& notifier, const platform::ArchiveProgress& progress)
{
    OpenedDocument opened;
    const DocumentKind kind = documentKindOf(path);
    // Removed with its last owner: at once when no item uses it.
    const std::shared_ptr<platform::OwnedFolder> folder = newExtractionFolder();
    // Without a folder, extraction is not tried and the open fails with the generic message, the
    // project untouched.
    const QString extraction = folder ? folder->path() : QString();
    const platform::ArchiveOutcome extracted =
        folder ? platform::extract7z(path, extraction, password, progress, extractionLimits(kind))
               : platform::ArchiveOutcome{false, QString()};
    if (!extracted.ok) {
        notifier.error(QStringLiteral("打开文件错误！") +
                       (extracted.error.isEmpty() ? QString() : QStringLiteral("\n") + extracted.error));
        return opened;
    }
    // The project changes only from here, after the whole archive has been extracted.
    project.pictures.clear();
    project.music.clear();
    // A document without a picture list brings no decorations.
    project.decorations = Decorations{};
    project.DocumentItemDropped = false;
    const ListFileMode mode = kind == DocumentKind::Full ? ListFileMode::Relative : ListFileMode::Absolute;
    int dropped = 0;
    // Either list may be absent from the archive, leaving that list empty. The flag passed is
    // false for the picture list and true for the music list.
    if (QFileInfo::exists(extraction + kPictureList)) {
        const ListReadResult pictures = readListFile(extraction + kPictureList, project, mode, false, notifier);
        // A picture list can be refused for its version or its count, a music list only for its
        // count; options come from the picture list alone.
        opened.refused = pictures.refusedVersion || pictures.refusedCount;
        opened.options = pictures.options;
        dropped += pictures.dropped;
    }
    if (QFileInfo::exists(extraction + kMusicList)) {
        const ListReadResult music = readListFile(extraction + kMusicList, project, mode, true, notifier);
        opened.refused = opened.refused || music.refusedCount;
        dropped += music.dropped;
    }
    // Folders are settled after both lists are read, since only then do items point into the new
    // extraction. Adoption comes before the sweep, so a folder a recovery copy uses is held first.
    keepFoldersInUse(project, folder);
    removeAbandonedExtractions();
    opened.ok = true;
    // When any item was dropped the project is flagged and ProjectModified is not cleared; only a
    // complete read counts as unmodified.
    if (dropped > 0)
        project.DocumentItemDropped = true;
    else
        project.ProjectModified = false;
    project.updateStatus();
    return opened;
}

int removeAbandonedExtractions()
{
    const QString scratch = platform::AppPaths::current().privateTempDir();
    return platform::removeAbandonedFolders(scratch, kExtractionPrefix) +
           platform::removeAbandonedFolders(scratch, kStagingPrefix);
}

} // namespace vexa::model
