/*
 * Handles the options that hold for a whole run: how much the libraries log, and the random seed.
 * keepLibraryLogsOut installs a Qt message filter that chains to the handler it replaced, and sets
 * FFmpeg's log level; a later -v turns both on through the shared flag. takeLeadingGlobalOptions
 * and onlyGlobalOptions pass arguments one at a time to readGlobalOption until it meets one that
 * is not global.
 */
#include "cli/global_options.h"

extern "C" {
#include <libavutil/log.h>
}
#include <QtGlobal>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "cli/option_reader.h"
#include "platform/random.h"

namespace vexa::cli {

namespace {

// Read by the Qt filter, which Qt may call from any thread that logs, and written by
// showLibraryLogs; it is atomic so the filter can read it without a lock.
std::atomic<bool> librariesLogged{false};
// Set by keepLibraryLogsOut to the handler it replaced; the filter passes the messages it keeps on
// to it.
QtMessageHandler qtHandler = nullptr;

// Qt's warnings come from its image readers and fonts, not from vexa-cli,
// which prints its own messages: they show only with -v.
void filterQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Critical and fatal messages always pass through, whether verbose or not.
    if (librariesLogged || type == QtCriticalMsg || type == QtFatalMsg)
        qtHandler(type, context, message);
}

void showLibraryLogs(bool shown)
{
    librariesLogged = shown;
    // Errors the run cannot get past reach the user in its own messages,
    // which quote the library's reason.
    av_log_set_level(shown ? AV_LOG_INFO : AV_LOG_QUIET);
}

} // namespace

void keepLibraryLogsOut()
{
    qtHandler = qInstallMessageHandler(filterQtMessages);
    // Any value of VEXA_VERBOSE, even an empty one, turns the logs on; a -v on the command line
    // turns them on whatever the environment holds.
    showLibraryLogs(std::getenv("VEXA_VERBOSE") != nullptr);
}

bool readGlobalOption(const QString& arg, OptionReader& reader, bool& bad)
{
    if (arg == QLatin1String("-v") || arg == QLatin1String("--verbose")) {
        showLibraryLogs(true);
        return true;
    }
    if (arg != QLatin1String("--seed"))
        return false;
    const std::optional<QString> value = reader.text("--seed");
    bool ok = false;
    // When the value is missing, ok stays false and bad is set with no message of its own here.
    // Only a value that is not a whole number, such as "12x", gets the message below.
    const qulonglong seed = value ? value->toULongLong(&ok) : 0;
    if (!ok) {
        if (value)
            std::fprintf(stderr, "vexa-cli: --seed takes a whole number\n");
        bad = true;
        return true;
    }
    platform::seedRandom(seed);
    return true;
}

bool takeLeadingGlobalOptions(QStringList& args)
{
    // Each round builds a reader over what is left. The first argument that is not global ends the
    // loop and stays in args, so args then starts at the command.
    while (!args.isEmpty()) {
        OptionReader reader(args);
        bool bad = false;
        if (!readGlobalOption(reader.next(), reader, bad))
            return true;
        if (bad)
            return false;
        args = reader.remaining();
    }
    return true;
}

// args is taken by value, so taking the global options off it leaves the caller's list untouched.
bool onlyGlobalOptions(QStringList args, const char* command)
{
    if (!takeLeadingGlobalOptions(args))
        return false;
    if (args.isEmpty())
        return true;
    // For example, "vexa-cli version --seed 3 extra" takes the seed, then refuses "extra".
    std::fprintf(stderr, "vexa-cli: %s takes no arguments (\"%s\" given)\n", command, qUtf8Printable(args.first()));
    return false;
}

const char* globalOptionsHelp()
{
    return "\nglobal options (before or after the command):\n"
           "  --seed N       fix the random choices (transitions, pan/zoom) for repeatable runs\n"
           "  -v, --verbose  show the libraries' own log lines (decoder complaints, encoder notes)\n";
}

} // namespace vexa::cli
