// Effects that work pixel by pixel or move the old picture: fades, turns,
// pushes, squeezes, slides and the seeded random effects.
#include <algorithm>

#include "platform/arith.h"
#include "transitions/effect_families.h"
#include "transitions/pixel_effects.h"
#include "transitions/pixel_mix.h"

namespace vexa::transitions {

using platform::Bitmap;

void fadeStep(Bitmap& display, const Bitmap& image, int w, int h, int, int, int progress)
{
    const int a = static_cast<int>(platform::MulDiv(256, progress, 100));
    const int rows = std::min({h, display.height(), image.height()});
    const int cols = std::min({w, display.width(), image.width()});
    for (int y = 0; y < rows; ++y) {
        std::uint32_t* out = display.row(y);
        const std::uint32_t* in = image.row(y);
        for (int x = 0; x < cols; ++x)
            out[x] = mixPixel(out[x], in[x], a);
    }
}

namespace {

void cutStep(Bitmap& display, const Bitmap& image, int, int, int, int, int)
{
    display = image;
}

} // namespace

void addPixelEffects(ProcTable& procs)
{
    setProc(procs, kFadeEffect, fadeStep);
    setProc(procs, kCutEffect, cutStep);
}

} // namespace vexa::transitions
