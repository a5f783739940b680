/*
 * Runs the music command. It reads one document, --move and --remove changes and save options,
 * opens the document and makes the changes in order. It then prints the music list, and saves when
 * there were changes or --save was given. MusicChange keeps positions 1-based as typed; makeChange
 * checks them against the list as it stands and turns them into 0-based positions. RemovalAgreed
 * sits between the removal and the notifier so the removal's question is answered yes.
 */
#include <cstdio>
#include <vector>

#include "cli/cli_command.h"
#include "cli/cli_notifier.h"
#include "cli/document_save.h"
#include "cli/exit_status.h"
#include "cli/global_options.h"
#include "cli/option_reader.h"
#include "cli/project_options.h"
#include "model/list_commands.h"
#include "model/music_list_texts.h"
#include "model/project.h"

namespace vexa::cli {

namespace {

// One change of the music list, positions from 1 as the list shows them.
struct MusicChange {
    // kind has no default, and every MusicChange built here sets it.
    enum class Kind { Move, Remove } kind;
    int from = 0;
    int to = 0;
};

// The user asked for the removal on the command line: that is the answer to
// the window's question.
class RemovalAgreed final : public platform::Notifier {
public:
    explicit RemovalAgreed(platform::Notifier& inner) : inner_(inner) {}
    // Only questions are answered, always with Yes. Every other kind goes to the wrapped notifier
    // with its buttons and fallback.
    platform::Answer ask(platform::MessageKind kind, const QString& text, platform::Buttons buttons,
                         platform::Answer fallback) override
    {
        return kind == platform::MessageKind::Question ? platform::Answer::Yes
                                                       : inner_.ask(kind, text, buttons, fallback);
    }

private:
    // Held by reference, so the wrapped notifier must outlive the wrapper; makeChange keeps the
    // wrapper local.
    platform::Notifier& inner_;
};

bool readMusicChange(const QString& arg, OptionReader& reader, std::vector<MusicChange>& changes, bool& bad)
{
    constexpr int kMost = 100000;
    if (arg == QLatin1String("--move")) {
        // --move takes two numbers after it, FROM then TO, each from 1 to kMost; TO is not read
        // when FROM fails.
        const std::optional<int> from = reader.wholeNumber("--move", 1, kMost);
        const std::optional<int> to = from ? reader.wholeNumber("--move", 1, kMost) : std::nullopt;
        bad = !to;
        if (to)
            changes.push_back({MusicChange::Kind::Move, *from, *to});
        return true;
    }
    if (arg == QLatin1String("--remove")) {
        const std::optional<int> at = reader.wholeNumber("--remove", 1, kMost);
        bad = !at;
        if (at)
            changes.push_back({MusicChange::Kind::Remove, *at, 0});
        return true;
    }
    return false;
}

// Makes the change as the music list does: a move is the row dragged onto
// the row at its new place. False, after saying why, for a row that is not there.
bool makeChange(model::Project& project, const MusicChange& c, platform::Notifier& notifier)
{
    const int size = project.music.size();
    const char* option = c.kind == MusicChange::Kind::Move ? "--move" : "--remove";
    // Positions are checked against the current size: FROM and TO for a move, and the same
    // position twice for a removal. With 3 items, --move 2 4 fails and names 4. Positions below 1
    // never reach here, as readMusicChange refused them.
    for (int position : {c.from, c.kind == MusicChange::Kind::Move ? c.to : c.from}) {
        if (position > size) {
            notifier.error(QStringLiteral("%1 %2: the music list has %3 item(s)")
                               .arg(QLatin1String(option))
                               .arg(position)
                               .arg(size));
            return false;
        }
    }
    if (c.kind == MusicChange::Kind::Remove) {
        RemovalAgreed agreed(notifier);
        // The removal's result is passed on; agreed answers its question with yes and hands other
        // messages to notifier.
        return model::removeMusicItem(project, c.from - 1, agreed);
    }
    // Moving an item onto itself is skipped. Dragging down drops the item below the target row and
    // dragging up drops it above, so in [a,b,c] moving 1 to 3 gives [b,c,a].
    if (c.from != c.to)
        model::moveMusicItems(project, {c.from - 1}, c.to - 1,
                              c.to < c.from ? model::DropPosition::Above : model::DropPosition::Below);
    return true;
}

void printMusicList(const model::Project& project)
{
    int position = 0;
    for (const model::TMyRec& item : project.music) {
        QStringList cells;
        // The cells run over every column from the first through Lyrics, in the order of
        // MusicColumn.
        for (int c = 0; c <= static_cast<int>(model::MusicColumn::Lyrics); ++c)
            cells << model::musicCellText(item, position, static_cast<model::MusicColumn>(c));
        std::printf("%s\n", qUtf8Printable(cells.join(u'\t')));
        ++position;
    }
}

int runMusic(const QStringList& args)
{
    std::vector<MusicChange> changes;
    QString document;
    SaveOptions save;
    OptionReader reader(args);
    bool bad = false;
    while (!reader.atEnd() && !bad) {
        const QString a = reader.next();
        if (reader.endsOptions(a))
            continue;
        // Any argument that is not an option is taken as the document to change.
        if (!reader.isOption(a)) {
            if (!takeDocumentToChange("music", a, document))
                return kExitUsage;
            continue;
        }
        if (readMusicChange(a, reader, changes, bad) || readGlobalOption(a, reader, bad) ||
            readSaveOption(a, reader, save, bad))
            continue;
        std::fprintf(stderr, "vexa-cli: unknown option %s (see vexa-cli help music)\n", qUtf8Printable(a));
        return kExitUsage;
    }
    if (bad)
        return kExitUsage;
    // Decided before the document is opened: with no changes and no --save, the list is only
    // printed and nothing is written.
    const bool listOnly = changes.empty() && save.path.isEmpty();
    if (const std::optional<int> refused = refuseDocumentToChange("music", document, save))
        return *refused;

    CliNotifier notifier;
    model::Project project;
    BuiltProject built;
    if (!openDocumentToChange(document, project, built, notifier))
        return kExitFailed;
    for (const MusicChange& c : changes)
        if (!makeChange(project, c, notifier))
            return kExitFailed;
    printMusicList(project);
    // stdout is flushed before saving, so the printed list comes out ahead of anything the save
    // writes.
    std::fflush(stdout);
    if (listOnly)
        return kExitDone;
    return saveProjectDocument(save.path, project, built, notifier) ? kExitDone : kExitFailed;
}

} // namespace

Command musicCommand()
{
    // Built once and static, so the pointer from constData stays valid for the Command.
    static const QByteArray usage =
        QByteArray("music DOCUMENT [--move FROM TO]... [--remove N]... [--save DOCUMENT [-y]]\n\n"
                   "Prints the music list of a project document (name, format, duration, lyrics file)\n"
                   "after changing it as the window's music list does, and saves the document (in place\n"
                   "unless --save names another). Positions count from 1; changes are made in order.\n"
                   "  --move FROM TO        the music at FROM moves to TO, as when its row is dragged there\n"
                   "  --remove N            the music at N leaves the list\n") +
        globalOptionsHelp() + exitStatusHelp();
    return {"music", "reorder or remove the music of a document", usage.constData(), runMusic};
}

} // namespace vexa::cli
