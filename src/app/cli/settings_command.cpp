/*
 * Implements the settings command: after refusing anything but global options, it prints the path
 * of the settings file in use as a '#' line, then one KEY=value line for each entry
 * effectiveValues gives for the command line's settings.
 */
#include <cstdio>

#include "cli/cli_command.h"
#include "cli/cli_settings.h"
#include "cli/global_options.h"

namespace vexa::cli {

namespace {

int runSettings(const QStringList& args)
{
    // Any argument beyond the global options is a usage error and ends with exit status 2, before
    // anything is printed.
    if (!onlyGlobalOptions(args, "settings"))
        return 2;
    const app::Settings& s = cliSettings();
    std::printf("# %s\n", qUtf8Printable(app::SettingsStore::current().path()));
    for (const auto& [key, value] : app::SettingsStore::effectiveValues(s))
        std::printf("%s=%s\n", qUtf8Printable(key), qUtf8Printable(value));
    return 0;
}

} // namespace

Command settingsCommand()
{
    return {"settings", "show the settings file in use and every setting in force",
            "settings\n\nPrints the path of the settings file, then one KEY=value line per setting,\n"
            "with the value the window and vexa-cli use (defaults for keys not stored).\n",
            runSettings};
}

} // namespace vexa::cli
