#pragma once

#include <QString>

#include "model/list_file.h"

namespace vexa::encode { class ProfileTable; }

namespace vexa::app {

struct Settings;

// The settings a saved document records: the output profile in force (its
// key and text), the custom size, the scene template and the preset.
model::DocumentOptions documentOptionsFor(const Settings& settings, const encode::ProfileTable* profiles,
                                          int profileRow, int presetTag);

} // namespace vexa::app
