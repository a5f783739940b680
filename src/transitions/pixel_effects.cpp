// Effects that work pixel by pixel or move the old picture: fades, turns,
// pushes, squeezes, slides and the seeded random effects.
#include <algorithm>

#include "platform/arith.h"
#include "transitions/pixel_effects.h"

namespace vexa::transitions {

using platform::Bitmap;

void fadeStep(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, progress = step.progress;
    const int a = static_cast<int>(platform::MulDiv(256, std::clamp(progress, 0, 100), 100));
    const Bitmap picture = image; // shallow: stays intact should it share pixels with display
    const int rows = std::min({h, display.height(), picture.height()});
    const int cols = std::min({w, display.width(), picture.width()});
    for (int y = 0; y < rows; ++y)
        fadeRow(display.row(y), picture.row(y), cols, a);
}

namespace {

void cutStep(Bitmap& display, const Bitmap& image, const StepContext&)
{
    display = image;
}

} // namespace

void addPixelEffects(ProcTable& procs)
{
    setProc(procs, kFadeEffect, fadeStep);
    setProc(procs, kCutEffect, cutStep);
    addTurnEffects(procs);
    addPushEffects(procs);
    addPixelateEffect(procs);
    addSeededEffects(procs);
}

} // namespace vexa::transitions
