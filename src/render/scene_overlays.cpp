#include "render/scene_overlays.h"

#include "render/schedule.h"

namespace vexa::render {

SceneOverlays::SceneOverlays(const Schedule& plan, const QString& dataDir)
    : alpha_(readAlphaVideo(alphaVideoFile(dataDir), dataDir), overlayTimelineOf(plan)),
      effects_(usableEffectVideos(readEffectVideos(effectVideosFile(dataDir), dataDir)), plan.setup.outputFrame,
               overlayTimelineOf(plan))
{
}

void SceneOverlays::apply(platform::Bitmap& canvas, const EffectFrameInputs& in)
{
    alpha_.apply(canvas, in.frame);
    effects_.apply(canvas, in);
}

} // namespace vexa::render
