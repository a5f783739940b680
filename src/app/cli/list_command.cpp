/*
 * Runs the list command. It reads list edits, global and save options and input files, then builds
 * the project and makes the edits in the order given. It then prints one tab-separated row per
 * item and a total, and can write thumbnails and save the document. ListEdit carries each edit
 * from option reading to applyEdit; rows stay 1-based until applyEdit turns them into 0-based
 * positions. An edit that names a missing row, or that sets row fields on a clip, stops the
 * command before anything is printed.
 */
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "cli/cli_command.h"
#include "cli/cli_notifier.h"
#include "cli/cli_settings.h"
#include "cli/document_save.h"
#include "cli/exit_status.h"
#include "cli/global_options.h"
#include "cli/option_reader.h"
#include "cli/output_checks.h"
#include "cli/project_options.h"
#include "cli/video_output.h"
#include "encode/aspect_ratio.h"
#include "model/length_fit.h"
#include "model/list_commands.h"
#include "model/project.h"
#include "model/timeline.h"
#include "platform/picture_thumbnail.h"
#include "render/item_thumbnail.h"
#include "shell/picture_row_edits.h"
#include "shell/picture_row_texts.h"

namespace vexa::cli {

namespace {

// One change to the list, as the picture list window makes it.
struct ListEdit {
    // Row edits set the one field named by field, Move also uses to, and Remove uses only row.
    enum class Kind { Move, Remove, Row } kind = Kind::Row;
    int row = 0;          // 1-based, as the list numbers its rows
    int to = 0;           // Move: the row it lands on
    app::RowField field = app::RowField::Transition;
    // For a transition this is already a 0-based position, lowered by readListEdit; the other
    // fields keep the number given.
    double value = 0;
};

// "A:B" with A a row (1-based) and B a number.
std::optional<std::pair<int, double>> rowAndValue(OptionReader& reader, const char* option)
{
    const std::optional<QString> text = reader.text(option);
    if (!text)
        return std::nullopt;
    const QStringList parts = text->split(QLatin1Char(':'));
    bool rowOk = false;
    bool valueOk = false;
    const int row = parts.value(0).toInt(&rowOk);
    const double value = parts.value(1).toDouble(&valueOk);
    if (parts.size() != 2 || !rowOk || !valueOk || row < 1) {
        std::fprintf(stderr, "vexa-cli: %s wants ROW:VALUE with ROW from 1, not %s\n", option, qUtf8Printable(*text));
        return std::nullopt;
    }
    return std::make_pair(row, value);
}

bool readListEdit(const QString& a, OptionReader& reader, std::vector<ListEdit>& edits, bool& bad)
{
    // Each of these options names the row field it sets; the loop tries them in turn.
    static const std::pair<const char*, app::RowField> rowOptions[] = {
        {"--transition", app::RowField::Transition},
        {"--motion", app::RowField::Motion},
        {"--display", app::RowField::DisplayTime},
        {"--transition-time", app::RowField::TransitionTime},
    };
    for (const auto& [name, field] : rowOptions) {
        if (a != QLatin1String(name))
            continue;
        const auto rv = rowAndValue(reader, name);
        bad = !rv;
        if (rv) {
            // Lists are numbered from 1 as the window shows them; positions from 0.
            const bool isList = field == app::RowField::Transition;
            // --transition 2:5 stores row 2 with the value 4, the fifth transition's position.
            edits.push_back({ListEdit::Kind::Row, rv->first, 0, field, isList ? rv->second - 1 : rv->second});
        }
        return true;
    }
    if (a == QLatin1String("--move")) {
        const auto rv = rowAndValue(reader, "--move");
        bad = !rv;
        if (rv)
            edits.push_back({ListEdit::Kind::Move, rv->first, static_cast<int>(rv->second), {}, 0});
        return true;
    }
    if (a == QLatin1String("--remove")) {
        // --remove takes a plain row number, not ROW:VALUE, from 1 up to a million.
        const std::optional<int> row = reader.wholeNumber("--remove", 1, 1000000);
        bad = !row;
        if (row)
            edits.push_back({ListEdit::Kind::Remove, *row, 0, {}, 0});
        return true;
    }
    return false;
}

bool applyEdit(const ListEdit& e, model::Project& project, platform::Notifier& notifier)
{
    const int row = e.row - 1;
    // The row, and for a move the target, must exist when the edit runs, after earlier edits have
    // changed the list. The message names the row first when it is missing: with 3 rows, --move
    // 2:5 says there is no row 5.
    if (!project.pictures.contains(row) || (e.kind == ListEdit::Kind::Move && !project.pictures.contains(e.to - 1))) {
        notifier.error(QStringLiteral("The list has %1 rows: there is no row %2.")
                           .arg(project.pictures.size())
                           .arg(project.pictures.contains(row) ? e.to : e.row));
        return false;
    }
    switch (e.kind) {
    case ListEdit::Kind::Move:
        // Both ends are turned into 0-based positions here; a move onto its own row is passed on
        // as it is.
        project.ChangeListItem(row, e.to - 1);
        return true;
    case ListEdit::Kind::Remove:
        // Asked from a script, the question is answered by running the command.
        project.RemoveImageFromList(row, nullptr);
        // Runs after each removal, before any later edit sees the list.
        model::autoRefit(project);
        return true;
    case ListEdit::Kind::Row:
        break;
    }
    model::TMyRec& item = *project.pictures.at(row);
    // Row fields apply only to pictures, so a clip row is refused and the command stops.
    if (item.isClip()) {
        notifier.error(QStringLiteral("Row %1 is a clip: its transition, display mode and times are its own.").arg(e.row));
        return false;
    }
    app::applyRowEdit(item, row, e.field, e.value);
    project.pictures.touch(row);
    return true;
}

void printRows(const model::Project& project, const app::RowTextContext& context)
{
    for (int row = 0; row < project.pictures.size(); ++row) {
        const model::TMyRec& item = *project.pictures.at(row);
        const app::PictureRowTexts t = app::pictureRowTexts(item, row, context);
        std::printf("%d\t%s\t%s%s\t%s\t%s\t%s\t%s\t%s\n", row + 1,
                    qUtf8Printable(QFileInfo(item.OriginalImageFileName).fileName()), qUtf8Printable(t.resolution),
                    t.resolutionWarning ? qUtf8Printable(QStringLiteral(" [%1]").arg(t.resolutionHint)) : "",
                    qUtf8Printable(t.second), qUtf8Printable(t.third), qUtf8Printable(t.fourth),
                    qUtf8Printable(t.fifth), qUtf8Printable(t.timedText));
    }
}

bool writeThumbnails(const model::Project& project, const QString& folder, platform::Notifier& notifier)
{
    // mkpath also succeeds for a folder that already exists, so a second run can write into the
    // same folder.
    if (!QDir().mkpath(folder)) {
        notifier.error(QStringLiteral("--thumbnails: cannot make the folder %1").arg(folder));
        return false;
    }
    bool all = true;
    for (int row = 0; row < project.pictures.size(); ++row) {
        const model::TMyRec& item = *project.pictures.at(row);
        const QImage square = render::itemThumbnail(item, platform::kThumbnailPixels);
        // Row numbers are padded to three digits: row 7 writes 007.png, and row 1000 writes
        // 1000.png.
        const QString file = QDir(folder).filePath(QStringLiteral("%1.png").arg(row + 1, 3, 10, QLatin1Char('0')));
        // A thumbnail that fails only warns, and the other rows are still tried; the command fails
        // only after every row was tried.
        if (square.isNull() || !square.save(file, "PNG")) {
            notifier.warn(QStringLiteral("No thumbnail for row %1 (%2).").arg(row + 1).arg(item.ImageFileName));
            all = false;
        }
    }
    return all;
}

int runList(const QStringList& args)
{
    ProjectOptions projectOptions;
    std::vector<ListEdit> edits;
    QString thumbnails;
    SaveOptions save;
    OptionReader reader(args);
    bool bad = false;
    // The loop ends as soon as an option sets bad, and the usage status is returned below.
    while (!reader.atEnd() && !bad) {
        const QString a = reader.next();
        if (reader.takeFile(a, projectOptions.files))
            continue;
        if (readListEdit(a, reader, edits, bad) || readGlobalOption(a, reader, bad) ||
            readSaveOption(a, reader, save, bad))
            continue;
        if (a == QLatin1String("--thumbnails")) {
            OptionReader::take(reader.text("--thumbnails"), thumbnails, bad);
            continue;
        }
        std::fprintf(stderr, "vexa-cli: unknown option %s (see vexa-cli help list)\n", qUtf8Printable(a));
        return kExitUsage;
    }
    if (bad)
        return kExitUsage;
    if (projectOptions.files.isEmpty()) {
        std::fprintf(stderr, "vexa-cli: list needs a document or pictures and clips\n");
        return kExitUsage;
    }
    // The save path is checked before the project is built, so a refused output costs no building.
    if (!save.path.isEmpty() && !outputAllowed(save.path, save.overwrite, projectOptions.files))
        return kExitFailed;

    CliNotifier notifier;
    model::Project project;
    BuiltProject built;
    if (!buildProject(projectOptions, project, notifier, built, builtFrameOf))
        return kExitFailed;
    // Edits run in command-line order, each on the list the previous one left; the first edit that
    // fails ends the command with nothing printed or saved.
    for (const ListEdit& e : edits)
        if (!applyEdit(e, project, notifier))
            return kExitFailed;
    project.updateStatus();

    app::RowTextContext context;
    context.autoCutImage = cliSettings().AutoCutImage;
    // The resolution text is set only for a known frame with a height above zero, which keeps the
    // aspect division from dividing by zero. A 1920 by 1080 frame gives "1920*1080 (" followed by
    // the aspect text of 1920/1080.
    if (const std::optional<QSize> frame = builtFrameOf(project, built); frame && frame->height() > 0)
        context.outputResolution = QStringLiteral("%1*%2 (%3)")
                                       .arg(frame->width())
                                       .arg(frame->height())
                                       .arg(encode::AspectRatioText(double(frame->width()) / frame->height()));
    printRows(project, context);
    std::printf("total\t%s\n", qUtf8Printable(model::statusTexts(project.timeline).imageTime));
    // Thumbnails and the save come after printing, so the rows are printed even when either of
    // them fails.
    if (!thumbnails.isEmpty() && !writeThumbnails(project, thumbnails, notifier))
        return kExitFailed;
    if (!save.path.isEmpty() && !saveProjectDocument(save.path, project, built, notifier))
        return kExitFailed;
    return kExitDone;
}

} // namespace

Command listCommand()
{
    // The usage text is built once, from the command's own lines followed by the global and exit
    // status help. It is static so the pointer from constData stays valid for the Command.
    static const QByteArray usage =
        QByteArray("list DOCUMENT|FILES... [edits] [--thumbnails FOLDER] [--save DOCUMENT [-y]]\n\n"
                   "Shows the picture list as its window does, one row per picture or clip: resolution,\n"
                   "transition, display mode, times and first timed text, then the total. The edits are\n"
                   "made in the order given, as dragging and the row editors make them:\n"
                   "  --move ROW:TO              drag row ROW to row TO (rows count from 1)\n"
                   "  --remove ROW               remove one row\n"
                   "  --transition ROW:N         transition number 1..177\n"
                   "  --motion ROW:N             display mode 0..26 of the motion list\n"
                   "  --display ROW:SECONDS      display time (the first row's includes its entry)\n"
                   "  --transition-time ROW:SECONDS\n"
                   "  --thumbnails FOLDER        write each row's thumbnail as NNN.png\n") +
        globalOptionsHelp() + exitStatusHelp();
    return {"list", "show and edit the picture list: order, transitions, display modes, times",
            usage.constData(), runList};
}

} // namespace vexa::cli
