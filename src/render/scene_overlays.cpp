#include "render/scene_overlays.h"

#include "render/scene_overlay_plan.h"
#include "render/schedule.h"

namespace vexa::render {

SceneOverlays::SceneOverlays(const SceneOverlayPlan& plan, QSize output)
    : alpha_(plan.alpha, plan.timeline, plan.alphaFrames), effects_(plan.effects, output, plan.timeline, plan.runs)
{
}

SceneOverlays::SceneOverlays(const Schedule& plan, const QString& dataDir)
    : SceneOverlays(sceneOverlayPlanOf(plan, dataDir), plan.setup.outputFrame)
{
}

void SceneOverlays::apply(platform::Bitmap& canvas, const EffectFrameInputs& in)
{
    alpha_.apply(canvas, in.frame);
    effects_.apply(canvas, in);
}

} // namespace vexa::render
