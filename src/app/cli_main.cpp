#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "cli/argument_names.h"
#include "cli/cli_command.h"
#include "cli/global_options.h"
#include "cli/process_folder.h"
#include "model/document.h"
#include "platform/memory_release.h"
#include "platform/random.h"

namespace {

void printHelp()
{
    std::printf("usage: vexa-cli [global options] COMMAND [options] [FILE...]\n\n"
                "Makes product videos from pictures, clips and music without a window.\n\n"
                "commands:\n");
    for (const vexa::cli::Command& c : vexa::cli::commands())
        std::printf("  %-10s %s\n", c.name, c.summary);
    std::printf("\n  help COMMAND   how to use one command\n"
                "  --version      print the version\n%s",
                vexa::cli::globalOptionsHelp());
}

bool isHelpOption(const QString& arg)
{
    return arg == QLatin1String("--help") || arg == QLatin1String("-h");
}

// "COMMAND ... --help" asks for the command's usage; after "--" it is a file.
bool asksForHelp(const QStringList& commandArgs)
{
    for (const QString& a : commandArgs) {
        if (a == QLatin1String("--"))
            return false;
        if (isHelpOption(a))
            return true;
    }
    return false;
}

void printUsage(const vexa::cli::Command& c)
{
    std::printf("usage: vexa-cli %s\n", c.usage);
}

} // namespace

int main(int argc, char** argv)
{
    vexa::platform::releaseLargeBlocksWhenFreed();
    // Text drawing needs a GUI application; the offscreen platform needs no
    // display, only a private runtime folder. Ours is made here (in the system's
    // temporary folder when the cache cannot be written) and removed at the
    // end, so Qt never makes a shared one of its own.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const vexa::cli::ProcessFolder processFolder;
    if (!std::getenv("XDG_RUNTIME_DIR") && !processFolder.path().isEmpty())
        setenv("XDG_RUNTIME_DIR", QFile::encodeName(processFolder.path()).constData(), 1);
    // Qt reads its own options (-platform, -reverse, ...) from the arguments it
    // gets: it gets only the program's name, and ours are read from argv.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    // Extractions of documents that killed runs left behind.
    vexa::model::removeAbandonedExtractions();
    // The libraries' own notes (damaged frames they skipped, encoder
    // statistics) are not for the user unless -v asks for them.
    vexa::cli::keepLibraryLogsOut();
    QStringList args = vexa::cli::decodeArguments(argc, argv, processFolder.path());

    vexa::platform::seedRandomFromClock();
    if (!vexa::cli::takeLeadingGlobalOptions(args))
        return 2;

    if (args.isEmpty() || isHelpOption(args[0])) {
        printHelp();
        return args.isEmpty() ? 2 : 0;
    }
    if (args[0] == QLatin1String("--version")) {
        std::printf("vexa-cli %s\n", VEXA_VERSION);
        return 0;
    }
    if (args[0] == QLatin1String("help")) {
        for (const vexa::cli::Command& c : vexa::cli::commands())
            if (args.size() > 1 && args[1] == QLatin1String(c.name)) {
                printUsage(c);
                return 0;
            }
        printHelp();
        return 0;
    }
    for (const vexa::cli::Command& c : vexa::cli::commands())
        if (args[0] == QLatin1String(c.name)) {
            if (asksForHelp(args.mid(1))) {
                printUsage(c);
                return 0;
            }
            return c.run(args.mid(1));
        }

    std::fprintf(stderr, "vexa-cli: unknown command \"%s\" (see vexa-cli --help)\n",
                 qUtf8Printable(args[0]));
    return 2;
}
