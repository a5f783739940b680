#pragma once

#include "encode/conversion_run.h"
#include "shell/settings_store.h"

namespace vexa::app {

// A run's request with the picture options and the scene template the
// settings choose, so the window and vexa-cli draw alike; the output is the
// caller's to fill in.
encode::RunRequest runRequestFor(const Settings& settings);

} // namespace vexa::app
