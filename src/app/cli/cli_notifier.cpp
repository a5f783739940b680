/*
 * Asks console questions with the message's file names turned back into the names the user typed,
 * through withTypedNames.
 */
#include "cli/cli_notifier.h"

#include "cli/argument_names.h"

namespace vexa::cli {

platform::Answer CliNotifier::ask(platform::MessageKind kind, const QString& text, platform::Buttons buttons,
                                  platform::Answer fallback)
{
    return console_.ask(kind, withTypedNames(text), buttons, fallback);
}

} // namespace vexa::cli
