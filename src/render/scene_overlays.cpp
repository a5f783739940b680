/*
 * Builds one painter's alpha and effect video overlays from a shared overlay plan and the output
 * size.
 */
#include "render/scene_overlays.h"

#include "render/scene_overlay_plan.h"

namespace vexa::render {

SceneOverlays::SceneOverlays(const SceneOverlayPlan& plan, QSize output)
    : alpha_(plan.alpha, plan.timeline, plan.alphaFrames), effects_(plan.effects, output, plan.timeline, plan.runs)
{
}

} // namespace vexa::render
