/*
 * Helpers for commands that change one project document: accepting its single file argument,
 * checking it and the --save target, opening it, and writing it back. A caller reads arguments
 * with takeDocumentToChange and readSaveOption. It then calls refuseDocumentToChange, which also
 * fills in the save path, then openDocumentToChange, and finally saveProjectDocument with that
 * path. The SaveOptions filled while reading carry the target and the -y flag through these steps.
 */
#include "cli/document_save.h"

#include <QFileInfo>
#include <cstdio>

#include "cli/archive_progress_line.h"
#include "cli/cli_settings.h"
#include "cli/exit_status.h"
#include "cli/output_checks.h"
#include "cli/option_reader.h"
#include "cli/video_output.h"
#include "model/document.h"
#include "model/project.h"
#include "platform/app_paths.h"
#include "platform/ini_file.h"
#include "shell/document_checks.h"
#include "shell/document_options.h"

namespace vexa::cli {

bool takeDocumentToChange(const char* command, const QString& arg, QString& document)
{
    // A second non-option argument is refused rather than replacing the first, so "edit a.pad
    // b.pad" ends with an error instead of editing only b.pad.
    if (!document.isEmpty()) {
        std::fprintf(stderr, "vexa-cli: %s takes one document, not also %s\n", command, qUtf8Printable(arg));
        return false;
    }
    document = arg;
    return true;
}

std::optional<int> refuseDocumentToChange(const char* command, const QString& document, SaveOptions& save)
{
    // This runs after all arguments are read, so a missing document and a wrong extension are both
    // caught here with the usage status. The ": name" part is printed only when a name was given.
    if (document.isEmpty() || !isDocumentFileName(document)) {
        std::fprintf(stderr, "vexa-cli: %s needs a project document (.pad or .padx)%s%s\n", command,
                     document.isEmpty() ? "" : ": ", qUtf8Printable(document));
        return kExitUsage;
    }
    // Without --save the target becomes the opened document itself, so saving overwrites the file
    // that was read.
    if (save.path.isEmpty())
        save.path = document;
    // Saving over the document itself needs no -y and skips outputAllowed. Any other path goes
    // through outputAllowed with the -y flag and the document passed in its list.
    if (save.path != document && !outputAllowed(save.path, save.overwrite, {document}))
        return kExitFailed;
    return std::nullopt;
}

bool openDocumentToChange(const QString& document, model::Project& project, BuiltProject& built,
                          platform::Notifier& notifier)
{
    ProjectOptions options;
    // The document is the project's only file, so buildProject opens it the way it opens any file
    // argument.
    options.files << document;
    return buildProject(options, project, notifier, built, builtFrameOf);
}

bool readSaveOption(const QString& arg, OptionReader& reader, SaveOptions& save, bool& bad)
{
    // -y takes no value and only sets the flag, so it may come before or after --save.
    if (arg == QLatin1String("-y")) {
        save.overwrite = true;
        return true;
    }
    if (arg != QLatin1String("--save"))
        return false;
    OptionReader::take(reader.text("--save"), save.path, bad);
    // An empty value skips the extension check and leaves the document to be saved in place.
    if (!save.path.isEmpty() && !isDocumentFileName(save.path)) {
        std::fprintf(stderr, "vexa-cli: --save: a project document ends in .pad or .padx: %s\n",
                     qUtf8Printable(save.path));
        bad = true;
    }
    // True means the argument was consumed even when it was refused; `bad` carries the refusal.
    return true;
}

bool saveProjectDocument(const QString& path, model::Project& project, const BuiltProject& built,
                         platform::Notifier& notifier)
{
    model::DocumentOptions options;
    // Settings stored in the opened document win. Otherwise options are computed from the CLI
    // settings and the stored profile row; when no profile table loads, row 0 and a null table are
    // used.
    if (built.document) {
        options = *built.document;
    } else {
        const std::optional<encode::ProfileTable> profiles = loadProfiles();
        const int row = profiles ? profiles->storedProfileIndex(platform::IniFile(
                                       platform::AppPaths::current().settingsFile()))
                                 : 0;
        options = app::documentOptionsFor(cliSettings(), profiles ? &*profiles : nullptr, row,
                                          project.CurrentPresetTag);
    }
    // The layer and watermark resolutions always come from the built layout, replacing whatever
    // the options held.
    const model::LayoutRecords records = layoutRecordsOf(built);
    options.layersResolution = records.layersResolution;
    options.watermarkResolution = records.watermarkResolution;
    const QString target = QFileInfo(path).absoluteFilePath();
    const model::DocumentKind kind = model::documentKindOf(path);
    // Only a Full document checks for room before writing; other kinds go straight to
    // saveDocument.
    if (kind == model::DocumentKind::Full && !app::roomForFullSave(project, target, notifier))
        return false;
    if (!model::saveDocument(target, project, options, kind, cliSettings().DocumentPassword, notifier,
                             archiveProgressLine(QStringLiteral("saving"), path)))
        return false;
    // The path is printed as given, not as the absolute target, and only after a successful save.
    std::printf("%s\n", qUtf8Printable(path));
    return true;
}

} // namespace vexa::cli
