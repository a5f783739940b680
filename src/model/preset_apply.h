#pragma once

namespace vexa::model {

class Project;

// Choosing a preset from the template menu: it becomes the preset in force,
// and every picture (clips are left alone) gets the preset's transition and
// pan/zoom. Display and transition times stay as the user set them.
void applyPresetToPictures(Project& project, int presetTag);

} // namespace vexa::model
