/*
 * Reads a show-mode-1 run's overlays from the data folder once, then marks the layer spans they
 * cover. The timeline comes first because the effect runs are laid over it; the finished plan is
 * shared, const, on the schedule.
 */
#include "render/scene_overlay_plan.h"

#include <memory>

#include "render/effect_video_overlay.h"
#include "render/overlay_video_source.h"
#include "render/schedule.h"

namespace vexa::render {

const EffectRun* SceneOverlayPlan::runAt(std::int64_t frame) const
{
    return effectRunAt(runs, timeline, frame);
}

SceneOverlayPlan sceneOverlayPlanOf(const Schedule& plan, const QString& dataDir)
{
    SceneOverlayPlan overlays;
    overlays.timeline = overlayTimelineOf(plan);
    overlays.alpha = readAlphaVideo(alphaVideoFile(dataDir), dataDir);
    // A disabled alpha video leaves alphaFrames at 0, which keeps the AlphaVideo layer off every
    // span.
    if (overlays.alpha.enabled())
        overlays.alphaFrames = OverlayVideoSource(overlays.alpha.file.path, false).frameCount();
    overlays.effects = usableEffectVideos(readEffectVideos(effectVideosFile(dataDir), dataDir));
    overlays.runs = effectRunsOf(overlays.effects, overlays.timeline);
    return overlays;
}

void addSceneOverlays(Schedule& plan, const QString& dataDir)
{
    if (plan.setup.showMode != 1)
        return;
    auto overlays = std::make_shared<const SceneOverlayPlan>(sceneOverlayPlanOf(plan, dataDir));
    // The overlay step runs over whole items and segments, so a span lies
    // either wholly inside its frames or wholly outside them.
    for (LayerSpan& span : plan.layerSpans) {
        // A negative step puts the span's first frame, and so the whole span, outside the overlay
        // step.
        if (overlays->timeline.stepOf(span.first) < 0)
            continue;
        if (overlays->alphaFrames > 0)
            span.layers.push_back(Layer::AlphaVideo);
        if (!overlays->runs.empty())
            span.layers.push_back(Layer::EffectVideo);
    }
    plan.sceneOverlays = std::move(overlays);
}

} // namespace vexa::render
