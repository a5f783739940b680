/*
 * Holds the help text for the exit statuses and --strict, and prints the inputs that were left out
 * to stderr. endWithSummary prints that list and hands the status back unchanged, so a command can
 * return both in one expression.
 */
#include "cli/exit_status.h"

#include <cstdio>

#include "cli/argument_names.h"

namespace vexa::cli {

const char* exitStatusHelp()
{
    return "\nAn input that cannot be used (missing, unreadable, not a picture, clip or music file)\n"
           "is left out with a warning and listed again at the end; the video is made without it.\n"
           "  --strict              fail instead when any input cannot be used\n"
           "\nexit status:\n"
           "  0    done (inputs left out, if any, were listed)\n"
           "  1    failed: nothing usable, a refused output or a failed run; nothing was written\n"
           "  2    the command line is wrong\n"
           "  3    --strict and an input could not be used; nothing was written\n"
           "  130  stopped (Ctrl-C, SIGTERM, SIGHUP); nothing was written\n";
}

void printLeftOutSummary(const QStringList& leftOut)
{
    // An empty list prints nothing, not even the heading, so a run that used every input ends
    // without a summary.
    if (leftOut.isEmpty())
        return;
    // The count is cast so it matches %lld whatever integer type size() returns. One input reads
    // "1 input was left out", two read "2 inputs were left out".
    std::fprintf(stderr, "vexa-cli: warning: %lld input%s left out:\n", static_cast<long long>(leftOut.size()),
                 leftOut.size() == 1 ? " was" : "s were");
    for (const QString& input : leftOut)
        std::fprintf(stderr, "vexa-cli:   %s\n", qUtf8Printable(typedName(input)));
}

int endWithSummary(const QStringList& leftOut, int status)
{
    printLeftOutSummary(leftOut);
    return status;
}

} // namespace vexa::cli
