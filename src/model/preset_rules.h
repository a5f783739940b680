#pragma once

#include <span>

#include "model/media_item.h"

namespace vexa::model {

// The template presets 0..13 that decide the transition and pan/zoom of the
// pictures (the preset in force is `CurrentPresetTag`).
inline constexpr int kPresetCount = 14;
inline constexpr int kDefaultPresetTag = 1;
// Marks the separator in `presetMenuOrder`.
inline constexpr int kPresetSeparator = -1;

// Where a preset's rule is applied. The random presets give a new item any
// transition 1..177, the plain cut included; re-applied to the whole list they
// draw from 1..176, never the cut.
enum class PresetDraw { NewItem, WholeList };

// Sets the transition number and the pan/zoom kind and direction of a picture
// by the preset's rule; times are the caller's. `setIndex` picks the member of
// the fixed sets of presets 9, 10 and 11 (taken modulo the set's size); random
// choices come from the process-wide generator. An unknown preset acts as the
// default one.
void applyPresetRule(TMyRec& item, int presetTag, int setIndex, PresetDraw draw);

// Random pan/zoom: kind 1..3; direction 1..8 for kind 3, else 0..8.
void applyRandomMotion(TMyRec& item);

// The menu caption of a preset ("静态随机", "Vexa经典", ...); empty when unknown.
const char* presetCaption(int presetTag);

// The presets in the order the template menu and dialog list them, with
// `kPresetSeparator` where the menu has its separator.
std::span<const int> presetMenuOrder();

} // namespace vexa::model
