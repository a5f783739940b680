#include "cli/cli_settings.h"

#include "shell/output_folder.h"
#include "shell/text_table.h"

namespace vexa::cli {

const app::Settings& cliSettings()
{
    static const app::Settings settings = [] {
        app::TextTable::setCurrent(app::TextTable::load(app::TextTable::installedLanguageFile()));
        return app::SettingsStore::current().Init(app::defaultOutputFolder());
    }();
    return settings;
}

} // namespace vexa::cli
