/*
 * Runs the "edit" command: it opens one project document, drives the picture editor's logic with
 * the given options as though they were set and OK was pressed, and saves the document. runEdit
 * parses the arguments, checks the document and the save target, and builds the project to learn
 * the output frame. A clip edited in picture mode goes through runClipEditOptions. Everything else
 * goes through openingFor, an EditorSession, runEditOptions, an optional preview and
 * storeIntoProject. Both paths end in saveProjectDocument with the path settled by
 * refuseDocumentToChange.
 */
#include <QFileInfo>
#include <cstdio>

#include "cli/cli_command.h"
#include "cli/cli_notifier.h"
#include "cli/cli_settings.h"
#include "cli/document_save.h"
#include "cli/edit_options.h"
#include "cli/exit_status.h"
#include "cli/global_options.h"
#include "cli/option_reader.h"
#include "cli/project_options.h"
#include "cli/video_output.h"
#include "model/project.h"
#include "platform/app_paths.h"
#include "shell/apply_to_all_messages.h"
#include "shell/apply_to_all_run.h"
#include "shell/editor_opening.h"
#include "shell/editor_session.h"

namespace vexa::cli {

namespace {

// The opening the window would make for these options.
std::optional<app::EditorOpening> openingFor(const EditOptions& o, const model::Project& project, QSize frame,
                                             platform::Notifier& notifier)
{
    app::EditorContext context;
    context.outputFrame = frame;
    context.autoCutImage = cliSettings().AutoCutImage;
    QString whyNot;
    // --item counts from 1 while editorOpeningFor takes a 0-based position, so --item 1 opens
    // position 0.
    std::optional<app::EditorOpening> opening = app::editorOpeningFor(
        project, o.item - 1, o.mode, app::PictureTabs::SettingsAndTransition, context, &whyNot);
    if (!opening)
        notifier.error(whyNot.trimmed() + QStringLiteral(" (--item %1)").arg(o.item));
    return opening;
}

bool writePreview(const EditOptions& o, const app::EditorSession& session, platform::Notifier& notifier)
{
    platform::SilentNotifier quiet;  // the problems were told while editing
    app::EditorPreview preview = app::drawEditorPreview(session.picture(), o.panel, {}, quiet);
    // Crop bands are drawn only in picture mode, and only when the opening shows crop marks.
    if (session.mode() == app::EditorMode::Picture && session.opening().cropMarks)
        app::drawCropBands(preview.image, session.crop().bands(preview.image.size(), false));
    // A null image is reported with the same message as a failed write. On success the line gives
    // the size, the layout rate to three decimals, and the path.
    if (preview.image.isNull() || !preview.image.save(o.preview, "PNG")) {
        notifier.error(QStringLiteral("--preview: cannot write %1").arg(o.preview));
        return false;
    }
    std::printf("preview\t%dx%d\trate %.3f\t%s\n", preview.image.width(), preview.image.height(),
                preview.layout.rate, qUtf8Printable(o.preview));
    return true;
}

// Writes what OK stored back into the project, then runs apply-to-all.
void storeIntoProject(const EditOptions& o, app::EditorSession& session, model::Project& project,
                      platform::Notifier& notifier)
{
    const QString bakeFolder = platform::AppPaths::current().bakeDir();
    const int position = session.opening().position;
    const app::EditorStored stored = session.store(bakeFolder, notifier);
    // Item modes replace the picture at the opened position and touch it; the other modes replace
    // the project's decorations as a whole.
    if (app::editsAnItem(o.mode)) {
        *project.pictures.at(position) = stored.item;
        project.pictures.touch(position);
    } else {
        project.decorations = stored.decorations;
    }
    if (stored.lengthened)
        app::tellLengthenedPictures(notifier, {*stored.lengthened});
    std::printf("edited\t%s\n", qUtf8Printable(app::editsAnItem(o.mode) ? stored.item.Text : QStringLiteral("decorations")));
    // --apply-to-all is ignored without a message in the modes that edit decorations.
    if (!o.applyToAll.any() || !app::editsAnItem(o.mode))
        return;
    // The snapshot is taken after the edited item is stored, so the other pictures copy from its
    // new settings. writeBackApplied returns how many pictures it wrote.
    const std::vector<model::TMyRec> snapshot(project.pictures.begin(), project.pictures.end());
    model::ApplyToAllRequest request;
    request.groups = o.applyToAll;
    request.timedTextMode = o.mode == app::EditorMode::TimedTexts;
    const model::ApplyToAllResult result = app::runApplyToAll(snapshot, position, request, bakeFolder, notifier);
    const int written = app::writeBackApplied(project, result.items);
    std::printf("applied to all\t%d pictures%s\n", written, result.rebake ? ", baked again" : "");
    if (result.keptTimeForTimedTexts)
        notifier.inform(app::keptTimeForTimedTextsText());
}

int runEdit(const QStringList& args)
{
    EditOptions options;
    QString document;
    SaveOptions save;
    OptionReader reader(args);
    bool bad = false;
    // Parsing stops at the first refused option; the check below then turns it into the usage
    // status.
    while (!reader.atEnd() && !bad) {
        const QString a = reader.next();
        if (reader.endsOptions(a))
            continue;
        if (!reader.isOption(a)) {
            if (!takeDocumentToChange("edit", a, document))
                return kExitUsage;
            continue;
        }
        // Edit options are tried first, then global options, then the save options; the first
        // reader that recognises the argument takes it.
        if (readEditOption(a, reader, options, bad) || readGlobalOption(a, reader, bad))
            continue;
        if (readSaveOption(a, reader, save, bad))
            continue;
        std::fprintf(stderr, "vexa-cli: unknown option %s (see vexa-cli help edit)\n", qUtf8Printable(a));
        return kExitUsage;
    }
    if (bad)
        return kExitUsage;
    // Editing changes the document itself unless told otherwise.
    if (const std::optional<int> refused = refuseDocumentToChange("edit", document, save))
        return *refused;

    CliNotifier notifier;
    model::Project project;
    BuiltProject built;
    if (!openDocumentToChange(document, project, built, notifier))
        return kExitFailed;
    const std::optional<QSize> frame = builtFrameOf(project, built);
    if (!frame)
        return kExitFailed;
    // A clip is set as the clip editor sets it.
    model::TMyRec* clip = project.pictures.at(options.item - 1);
    // Only picture mode on a clip uses the clip editor; other modes on a clip take the general
    // path below.
    if (clip != nullptr && clip->isClip() && options.mode == app::EditorMode::Picture) {
        // The output aspect is width over height; for example, 1920x1080 gives about 1.778. The
        // max keeps a zero height from dividing by zero.
        if (!runClipEditOptions(options, *clip, double(frame->width()) / std::max(1, frame->height()), notifier))
            return kExitFailed;
        std::printf("edited\t%s\n", qUtf8Printable(clip->Text));
        return saveProjectDocument(save.path, project, built, notifier) ? kExitDone : kExitFailed;
    }
    const std::optional<app::EditorOpening> opening = openingFor(options, project, *frame, notifier);
    if (!opening)
        return kExitFailed;
    app::EditorSession session(*opening, app::prepareEditorSurface(*opening, notifier));
    if (!runEditOptions(options, session, notifier))
        return kExitFailed;
    // The preview is written before anything is stored, so a failed preview leaves the document
    // unsaved.
    if (!options.preview.isEmpty() && !writePreview(options, session, notifier))
        return kExitFailed;
    storeIntoProject(options, session, project, notifier);
    return saveProjectDocument(save.path, project, built, notifier) ? kExitDone : kExitFailed;
}

} // namespace

Command editCommand()
{
    // The usage text is static so that the pointer from constData stays valid after editCommand
    // returns.
    static const QByteArray usage =
        QByteArray("edit DOCUMENT [options] [--save DOCUMENT [-y]]\n\n"
                   "Edits one picture of a project document as the picture editor does, presses OK and\n"
                   "saves the document (in place unless --save names another). The video made from the\n"
                   "document then shows the changes.\n") +
        editOptionsHelp() + globalOptionsHelp() + exitStatusHelp();
    return {"edit", "edit a picture of a document: crop, turn, texts, stickers, edge, transition", usage.constData(),
            runEdit};
}

} // namespace vexa::cli
