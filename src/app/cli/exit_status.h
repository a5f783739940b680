#pragma once

#include <QStringList>

namespace vexa::cli {

// The exit statuses of vexa-cli, as its help lists them.
enum ExitStatus : int {
    kExitDone = 0,          // done; inputs that could not be used were left out with a warning
    kExitFailed = 1,        // nothing (or nothing complete) was written
    kExitUsage = 2,         // the command line is wrong
    kExitInputsLeftOut = 3, // --strict and an input could not be used: nothing was written
    kExitStopped = 130,     // stopped by a signal (Ctrl-C); nothing was written
};

// The help lines of the exit statuses and of --strict.
const char* exitStatusHelp();

// Lists the inputs that were left out once more, together, at the end.
void printLeftOutSummary(const QStringList& leftOut);

// Ends a command that built its project with `leftOut` inputs left out and
// would otherwise exit with `status`: the summary, then the status.
int endWithSummary(const QStringList& leftOut, int status);

} // namespace vexa::cli
