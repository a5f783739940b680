#pragma once

#include <QString>
#include <memory>

#include "render/alpha_video_overlay.h"
#include "render/effect_video_overlay.h"

namespace vexa::render {

struct Schedule;

// The moving overlays of a run in show mode 1: the alpha video of
// "Alpha.ini", then the effect videos of "Effects.ini", both from the data
// folder, mixed into every picture-path frame after its composition. Built
// once per painter (it holds decoders, so one per thread).
class SceneOverlays {
public:
    SceneOverlays(const Schedule& plan, const QString& dataDir);

    // Frames without the overlay step (clip frames, video segments) are left
    // as they are.
    void apply(platform::Bitmap& canvas, const EffectFrameInputs& in);

    const EffectVideoOverlay& effects() const { return effects_; }

private:
    AlphaVideoOverlay alpha_;
    EffectVideoOverlay effects_;
};

} // namespace vexa::render
