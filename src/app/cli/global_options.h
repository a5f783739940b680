#pragma once

#include <QString>
#include <QStringList>

namespace vexa::cli {

class OptionReader;

// Options that hold for the whole run, whatever the command: --seed N and
// -v/--verbose, accepted before the command and among its options.

// Keeps the libraries' own log lines (FFmpeg's, and Qt's notes on damaged
// pictures) out of the output unless VEXA_VERBOSE is set. Call once at start.
void keepLibraryLogsOut();

// Takes a global option (and its value) and applies it; false when `arg` is
// not one. `bad` is set, after saying why, when its value is wrong.
bool readGlobalOption(const QString& arg, OptionReader& reader, bool& bad);

// Takes the global options in front of the command off `args`; false, after
// saying why, when one of them is wrong.
bool takeLeadingGlobalOptions(QStringList& args);

// For a command that takes nothing but global options: takes them, and
// false, after saying why, when there is anything else.
bool onlyGlobalOptions(QStringList args, const char* command);

const char* globalOptionsHelp();

} // namespace vexa::cli
