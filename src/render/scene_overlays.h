#pragma once

#include <QString>
#include <memory>

#include "render/alpha_video_overlay.h"
#include "render/effect_video_overlay.h"

namespace vexa::render {

struct SceneOverlayPlan;

// The moving overlays of a run in show mode 1: the alpha video, then the
// effect videos the plan names, mixed into every picture-path frame after
// its composition. Built once per painter (it holds decoders, so one per
// thread).
class SceneOverlays {
public:
    SceneOverlays(const SceneOverlayPlan& plan, QSize output);

    // The alpha video, then the effect videos: frames without the overlay
    // step (clip frames, video segments) are left as they are.
    void applyAlpha(platform::Bitmap& canvas, std::int64_t frame) { alpha_.apply(canvas, frame); }
    void applyEffects(platform::Bitmap& canvas, const EffectFrameInputs& in) { effects_.apply(canvas, in); }

    const EffectVideoOverlay& effects() const { return effects_; }

private:
    AlphaVideoOverlay alpha_;
    EffectVideoOverlay effects_;
};

} // namespace vexa::render
