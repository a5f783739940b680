#pragma once

namespace vexa::model {

class Project;

// Whether choosing a preset also gives the pictures its standard times (the
// template dialog's "apply the template's times" box).
enum class PresetTimes { Keep, Standard };

// Choosing a preset from the template menu: it becomes the preset in force,
// and every picture (clips are left alone) gets the preset's transition and
// pan/zoom, drawn afresh. With `PresetTimes::Standard` each picture also gets
// a 1 s display (longer ones with shown timed texts keep theirs) and a 0.4 s
// transition, 0.2 s at the head of the list except under preset 6; the fixed
// sets of presets 9 to 11 then advance picture by picture, otherwise every
// picture gets their first member.
void applyPresetToPictures(Project& project, int presetTag, PresetTimes times = PresetTimes::Keep);

} // namespace vexa::model
