/*
 * Loads the interface texts and then the window's settings, with the work done once per process
 * behind a function-local static.
 */
#include "cli/cli_settings.h"

#include "platform/notifier.h"
#include "shell/output_folder.h"
#include "shell/text_table.h"

namespace vexa::cli {

const app::Settings& cliSettings()
{
    static const app::Settings settings = [] {
        // The text table must be current before Init, because the default output folder's name
        // comes from it.
        app::TextTable::setCurrent(app::TextTable::load(app::TextTable::installedLanguageFile()));
        platform::ConsoleNotifier notifier;
        return app::SettingsStore::current().Init(app::defaultOutputFolder(), &notifier);
    }();
    return settings;
}

} // namespace vexa::cli
