// No. 168: the old picture is magnified into ever coarser blocks, crosses
// over to the new one around the middle, and the new one shrinks back.
#include <QRect>
#include <algorithm>

#include "platform/arith.h"
#include "transitions/effect_blocks.h"
#include "transitions/pixel_effects.h"

namespace vexa::transitions {

using platform::Bitmap;
using platform::MulDiv;

namespace {

int mulDiv(int a, int b, int c)
{
    return static_cast<int>(MulDiv(a, b, c));
}

// Fades the new picture into the display inside r by weight a/256.
void blendInside(Bitmap& display, const Bitmap& image, const QRect& r, int a)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        fadeRow(display.row(y) + r.left(), image.row(y) + r.left(), r.width(), a);
}

void pixelate(Bitmap& display, const Bitmap& picture, const StepContext& step)
{
    const int w = step.w, h = step.h, progress = step.progress;
    const Bitmap image = picture; // shallow: stays intact should it share pixels with display
    const QRect frame = stepFrame(display, image, w, h);
    if (frame.isEmpty())
        return;
    // The first half magnifies the old picture ever more, the second half the
    // new one ever less, measured from the far end of the transition.
    const bool fromNew = progress > 50;
    const int f = fromNew ? 180 + mulDiv(progress - 100, 82, 50) : 180 - mulDiv(progress, 82, 50);
    const int x = fromNew ? w - step.x : step.x;
    const int y = fromNew ? h - step.y : step.y;
    const int sx = mulDiv(x, f, 100);
    const int sy = mulDiv(y, f, 100);
    const QRect source(sx, sy, std::max(2, w - 2 * sx), std::max(2, h - 2 * sy));
    bool sourceIsDisplay = !fromNew;
    if (progress > 40 && progress < 60) {
        blendInside(display, image, source.intersected(frame), mulDiv(256, 5 * progress - 200, 100));
        sourceIsDisplay = true;
    }
    // Read the source as it was before the stretch (the display is both
    // source and target in the first half and around the middle).
    const Bitmap from = sourceIsDisplay ? display : image;
    stretchOnto(display, from, source, QRect(-2 * sx, -2 * sy, w + 4 * sx, h + 4 * sy), false);
}

} // namespace

void addPixelateEffect(ProcTable& procs)
{
    setProc(procs, 168, pixelate);
}

} // namespace vexa::transitions
