/*
 * Applies a preset to the picture list in one pass, skipping clips. setIndex counts only the
 * pictures given standard times, so under Keep it stays 0.
 */
#include "model/preset_apply.h"

#include "model/preset_rules.h"
#include "model/project.h"

namespace vexa::model {

namespace {

constexpr int kMottledPreset = 6;
constexpr Micros kHeadTransition = 200000;
constexpr Micros kStandardTransition = 400000;
constexpr Micros kStandardDisplay = kSecond;

void giveStandardTimes(TMyRec& item, int position, int presetTag)
{
    // `position` counts clips too. When a clip stands first, no picture gets the 0.2 s head
    // transition.
    item.TransitionDelay = position == 0 && presetTag != kMottledPreset ? kHeadTransition : kStandardTransition;
    // Timed texts may need longer than the standard display to play out.
    if (!(item.hasShownTimedTexts() && item.PictureDelay > kStandardDisplay))
        item.PictureDelay = kStandardDisplay;
}

} // namespace

void applyPresetToPictures(Project& project, int presetTag, PresetTimes times)
{
    // An unknown tag changes nothing, not even the preset in force.
    if (presetTag < 0 || presetTag >= kPresetCount)
        return;
    project.CurrentPresetTag = presetTag;
    project.ProjectModified = true;
    int setIndex = 0;
    for (int i = 0; i < project.pictures.size(); ++i) {
        TMyRec& item = *project.itemAt(i);
        if (item.isClip())
            continue;
        applyPresetRule(item, presetTag, setIndex, PresetDraw::WholeList);
        if (times == PresetTimes::Standard) {
            giveStandardTimes(item, i, presetTag);
            ++setIndex;
        }
    }
    project.updateStatus();
}

} // namespace vexa::model
