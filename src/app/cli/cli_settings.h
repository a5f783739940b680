#pragma once

#include "shell/settings_store.h"

namespace vexa::cli {

// The settings the window would use, read once (the interface texts too,
// since the default output folder is named by one).
const app::Settings& cliSettings();

} // namespace vexa::cli
