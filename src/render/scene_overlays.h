#pragma once

#include <QString>
#include <memory>

#include "render/alpha_video_overlay.h"
#include "render/effect_video_overlay.h"

namespace vexa::render {

struct Schedule;
struct SceneOverlayPlan;

// The moving overlays of a run in show mode 1: the alpha video, then the
// effect videos the plan names, mixed into every picture-path frame after
// its composition. Built once per painter (it holds decoders, so one per
// thread).
class SceneOverlays {
public:
    SceneOverlays(const SceneOverlayPlan& plan, QSize output);
    // The overlays of `plan` read from the description files of `dataDir`.
    SceneOverlays(const Schedule& plan, const QString& dataDir);

    // Frames without the overlay step (clip frames, video segments) are left
    // as they are.
    void apply(platform::Bitmap& canvas, const EffectFrameInputs& in);
    // The two steps of apply(), for a painter that draws them as layers.
    void applyAlpha(platform::Bitmap& canvas, std::int64_t frame) { alpha_.apply(canvas, frame); }
    void applyEffects(platform::Bitmap& canvas, const EffectFrameInputs& in) { effects_.apply(canvas, in); }

    const EffectVideoOverlay& effects() const { return effects_; }

private:
    AlphaVideoOverlay alpha_;
    EffectVideoOverlay effects_;
};

} // namespace vexa::render
