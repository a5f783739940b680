#include "model/preset_apply.h"

#include "model/preset_rules.h"
#include "model/project.h"

namespace vexa::model {

void applyPresetToPictures(Project& project, int presetTag)
{
    if (presetTag < 0 || presetTag >= kPresetCount)
        return;
    project.CurrentPresetTag = presetTag;
    project.ProjectModified = true;
    int cycle = 0;
    for (int i = 0; i < project.pictures.size(); ++i) {
        TMyRec& item = *project.itemAt(i);
        if (item.isClip())
            continue;
        const Micros display = item.PictureDelay;
        const Micros transition = item.TransitionDelay;
        applyPresetRule(item, presetTag, cycle++);
        item.PictureDelay = display;
        item.TransitionDelay = transition;
    }
    project.updateStatus();
}

} // namespace vexa::model
