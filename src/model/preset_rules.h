#pragma once

#include "model/media_item.h"

namespace vexa::model {

// The template presets 0..13 that decide the transition and pan/zoom of a new
// item (the preset in force is `CurrentPresetTag`).
inline constexpr int kPresetCount = 14;
inline constexpr int kDefaultPresetTag = 1;

// Gives a new picture-list item its transition number, pan/zoom kind and
// direction, and the standard 1 s display and 1 s transition. `cycleIndex`
// picks the member of the fixed sets of presets 9, 10 and 11 (taken modulo
// the set's size); random choices come from the process-wide generator.
void applyPresetRule(TMyRec& item, int presetTag, int cycleIndex);

// Random pan/zoom: kind 1..3; direction 1..8 for kind 3, else 0..8.
void applyRandomMotion(TMyRec& item);

// The menu caption of a preset ("静态随机", "Vexa经典", ...); empty when unknown.
const char* presetCaption(int presetTag);

} // namespace vexa::model
