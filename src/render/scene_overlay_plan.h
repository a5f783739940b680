#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "render/effect_video_runs.h"
#include "render/overlay_timeline.h"
#include "render/overlay_video_settings.h"

namespace vexa::render {

struct Schedule;

// The moving overlays of a photo-path run (show mode 1) as the plan holds
// them: the alpha video laid over every picture-path frame, the effect
// videos and the frames each one runs over. Read from the data folder's
// description files when the plan is made, so drawing a frame never looks
// there.
struct SceneOverlayPlan {
    OverlayTimeline timeline;
    AlphaVideoSettings alpha;
    int alphaFrames = 0;                    // 0: no alpha video to show
    std::vector<EffectVideoEntry> effects;  // the usable entries, in turn
    std::vector<EffectRun> runs;

    // The effect run mixing into `frame`, if any.
    const EffectRun* runAt(std::int64_t frame) const;
};

// The overlays of `plan` from the description files of `dataDir` (counts the
// frames of each video it names).
SceneOverlayPlan sceneOverlayPlanOf(const Schedule& plan, const QString& dataDir);

// Adds the overlays to a plan whose template asks for them (show mode 1), as
// the top layers of the frames they lie over.
void addSceneOverlays(Schedule& plan, const QString& dataDir);

} // namespace vexa::render
