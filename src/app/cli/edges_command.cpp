/*
 * Runs the "edges" command. With neither --import nor --delete it lists the edge pictures of every
 * edge gallery; otherwise it copies PNG files into the imported-edge folder and deletes imported
 * edges. runEdges sorts the arguments into an import list and a delete list. It then handles all
 * imports before all deletes. Each file's outcome is folded into one exit status through worse, so
 * a bad file is reported without stopping the others.
 */
#include <cstdio>

#include "cli/argument_names.h"
#include "cli/cli_command.h"
#include "cli/exit_status.h"
#include "cli/gallery_listing.h"
#include "cli/global_options.h"
#include "cli/option_reader.h"
#include "platform/app_paths.h"
#include "platform/plain_name.h"
#include "shell/gallery_messages.h"
#include "shell/imported_edges.h"
#include "shell/picture_gallery.h"

namespace vexa::cli {

namespace {

void sayProblem(const QString& message)
{
    std::fprintf(stderr, "vexa-cli: %s\n", qUtf8Printable(withTypedNames(message)));
}

// One line per edge picture of the three galleries: its gallery, size and
// path (for render --edge); unreadable files are named on stderr.
int listEdges()
{
    // found totals the counts returned by printGalleryFiles. The header line is printed even when
    // the galleries turn out empty.
    int found = 0;
    std::printf("# gallery\tsize\tfile\n");
    for (int g = 0; g < app::kEdgeGalleryCount; ++g) {
        const auto gallery = static_cast<app::EdgeGallery>(g);
        found += printGalleryFiles(app::edgeGalleryFolder(gallery), app::edgeGalleryTitle(gallery));
    }
    // An empty listing is still a successful run; stderr only names the three folders that were
    // searched.
    if (found == 0) {
        const platform::AppPaths& paths = platform::AppPaths::current();
        std::fprintf(stderr, "vexa-cli: no edges in %s, %s or %s\n", qUtf8Printable(paths.edgeDir()),
                     qUtf8Printable(paths.shopEdgeDir()), qUtf8Printable(paths.importedEdgeDir()));
    }
    return kExitDone;
}

// The worst of two outcomes: wrong input before a failure before done.
int worse(int a, int b)
{
    // Usage ranks 2, failed 1, anything else 0, and a tie keeps a. For example, worse(kExitFailed,
    // kExitUsage) gives kExitUsage, and worse(kExitDone, kExitFailed) gives kExitFailed.
    const auto rank = [](int s) { return s == kExitUsage ? 2 : s == kExitFailed ? 1 : 0; };
    return rank(a) >= rank(b) ? a : b;
}

int importFiles(const QStringList& files)
{
    const app::EdgeImport result = app::importEdges(files);
    for (const QString& added : result.added)
        std::printf("added\t%s\n", qUtf8Printable(added));
    int status = kExitDone;
    for (const app::SkippedImport& skipped : result.skipped) {
        sayProblem(app::skippedImportText(skipped));
        // Only a copy failure counts as a failed run; every other skip reason is treated as wrong
        // input.
        status = worse(status, skipped.reason == app::SkippedImport::Reason::CopyFailed ? kExitFailed : kExitUsage);
    }
    return status;
}

// A bare file name means the imported edge of that name.
QString importedEdgePath(const QString& given)
{
    // Only a plain file name is joined with the imported-edge folder. A path with a folder part is
    // passed to deleteImportedEdge unchanged.
    if (platform::isPlainFileName(given))
        return platform::joinPath(platform::AppPaths::current().importedEdgeDir(), given);
    return given;
}

int deleteFile(const QString& given)
{
    const QString path = importedEdgePath(given);
    QString detail;
    const app::EdgeDeletion outcome = app::deleteImportedEdge(path, &detail);
    if (outcome == app::EdgeDeletion::Deleted) {
        std::printf("deleted\t%s\n", qUtf8Printable(path));
        return kExitDone;
    }
    sayProblem(app::edgeDeletionText(outcome, path, detail));
    // Failed is the only outcome reported as a failed run; the other refusals get the usage
    // status.
    return outcome == app::EdgeDeletion::Failed ? kExitFailed : kExitUsage;
}

int runEdges(const QStringList& args)
{
    QStringList imports, deletes;
    // importing decides whether a bare argument is a file to import. --import sets it and --delete
    // clears it, so in "--import a.png --delete b.png c.png" the name c.png is refused.
    // importGiven remembers that --import was seen at all.
    bool importing = false, importGiven = false;
    OptionReader reader(args);
    while (!reader.atEnd()) {
        const QString a = reader.next();
        if (reader.endsOptions(a))
            continue;
        if (reader.isOption(a)) {
            bool bad = false;
            if (a == QLatin1String("--import")) {
                importing = importGiven = true;
            } else if (a == QLatin1String("--delete")) {
                if (reader.atEnd()) {
                    std::fprintf(stderr, "vexa-cli: edges --delete needs the edge to delete\n");
                    return kExitUsage;
                }
                // --delete takes the next argument whatever it looks like, even if it starts with
                // a dash.
                deletes << reader.next();
                importing = false;
            } else if (readGlobalOption(a, reader, bad)) {
                // A global option whose value was refused stops the whole command with the usage
                // status.
                if (bad)
                    return kExitUsage;
            } else {
                std::fprintf(stderr, "vexa-cli: edges: unknown option %s\n", qUtf8Printable(a));
                return kExitUsage;
            }
            continue;
        }
        if (!importing) {
            std::fprintf(stderr, "vexa-cli: edges: \"%s\" given without --import\n", qUtf8Printable(typedName(a)));
            return kExitUsage;
        }
        imports << a;
    }
    // --import without files is refused even when deletions were also asked for, so nothing is
    // deleted either.
    if (importGiven && imports.isEmpty()) {
        std::fprintf(stderr, "vexa-cli: edges --import needs at least one PNG file\n");
        return kExitUsage;
    }
    // Global options alone still lead to the listing.
    if (!importGiven && deletes.isEmpty())
        return listEdges();
    // Imports run first, and each deletion's status is folded into theirs.
    int status = importGiven ? importFiles(imports) : kExitDone;
    for (const QString& given : deletes)
        status = worse(status, deleteFile(given));
    std::fflush(stdout);
    return status;
}

} // namespace

Command edgesCommand()
{
    return {"edges", "list, import or delete the video edges that render --edge can use",
            "edges [--import FILE...] [--delete FILE]...\n\n"
            "Without options, prints one line per edge picture: its gallery (装饰美化, 淘宝专用, or\n"
            "本地导入 for the edges you imported), its size and its path (for render --edge). An\n"
            "edge is stretched over the whole frame; pick one made for the frame's shape (16:9,\n"
            "square or vertical). Unreadable edge files are named on stderr.\n\n"
            "  --import FILE...  copy PNG pictures into your imported edges (a name already\n"
            "                    taken gets \" (2)\", \" (3)\", ...); prints each copy made\n"
            "  --delete FILE     delete one of your imported edges (its path as listed, or its\n"
            "                    file name); other files are never deleted\n\n"
            "Exit status 2 when a file given cannot be imported or deleted (each is named),\n"
            "1 when copying or deleting failed; the other files are still handled.\n",
            runEdges};
}

} // namespace vexa::cli
