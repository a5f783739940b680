// Reveals through rounded rectangles: curved edges sweeping in from a side or a
// corner, and ellipses opening outward or closing inward.
#include "transitions/clip_effects.h"
#include "transitions/region_mask.h"

namespace vexa::transitions {

using platform::Bitmap;

namespace {

// Builds a new w x h mask for every call, so the mask holds only this step's rounded rectangle
// before it is passed to clipReveal.
void revealRoundedRect(Bitmap& display, const Bitmap& image, int w, int h, int x0, int y0, int x1, int y1,
                       int a, int b)
{
    RegionMask mask(w, h);
    mask.addRoundedRect(x0, y0, x1, y1, a, b);
    clipReveal(display, image, mask);
}

void curveFromLeft(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x;
    // The rectangle starts far off the left edge at -2w, so only its right side, with corners 2w
    // wide, falls in the frame. That edge sits at 2x: with w = 800 and x = 200 it is at 400, and
    // it reaches the right edge when x = w/2.
    revealRoundedRect(display, image, w, h, -2 * w, 0, 2 * x, h + 1, 2 * w, 2 * w);
}

void curveFromRight(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x;
    revealRoundedRect(display, image, w, h, w - 2 * x, 0, 3 * w, h + 1, 2 * w, 2 * w);
}

void curveFromTop(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, y = step.y;
    revealRoundedRect(display, image, w, h, 0, -2 * h, w + 1, 2 * y, 2 * h, 2 * h);
}

void curveFromBottom(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, y = step.y;
    revealRoundedRect(display, image, w, h, 0, h - 2 * y, w + 1, 3 * h, 2 * h, 2 * h);
}

void curveFromTopLeft(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    // The rectangle's inner corner is at (3x/2, 3y/2). Multiplying before dividing keeps the odd
    // half: x = 5 gives 7, where 3 * (5 / 2) would give 6.
    revealRoundedRect(display, image, w, h, -w, -h, 3 * x / 2, 3 * y / 2, 2 * w, 2 * h);
}

void curveFromTopRight(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    revealRoundedRect(display, image, w, h, w - 3 * x / 2, -h, 2 * w, 3 * y / 2, 2 * w, 2 * h);
}

void curveFromBottomLeft(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    revealRoundedRect(display, image, w, h, -w, h - 3 * y / 2, 3 * x / 2, 2 * h, 2 * w, 2 * h);
}

void curveFromBottomRight(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    revealRoundedRect(display, image, w, h, w - 3 * x / 2, h - 3 * y / 2, 2 * w, 2 * h, 2 * w, 2 * h);
}

void ellipseOutward(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    // Centred on (w/2, h/2) with half-extents x and y. Corners of 9x/5 by 9y/5 fall just short of
    // the full 2x by 2y, so the shape is close to an ellipse: x = 100 gives a 200-wide rectangle
    // with 180-wide corners.
    revealRoundedRect(display, image, w, h, w / 2 - x, h / 2 - y, w / 2 + x, h / 2 + y, 9 * x / 5, 9 * y / 5);
}

// The frame minus a shrinking ellipse.
void ellipseInward(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    RegionMask mask(w, h);
    mask.addFrame();
    RegionMask ellipse(w, h);
    // Same centre, with half-extents of about w - x and h - y. With w = 800 and x = 200 it spans
    // -200 to 1000 with corners 1080 wide, and it shrinks to nothing as x reaches w.
    ellipse.addRoundedRect(x - w / 2, y - h / 2, 3 * (w / 2) - x, 3 * (h / 2) - y, 9 * (w - x) / 5,
                           9 * (h - y) / 5);
    mask.xorWith(ellipse);
    clipReveal(display, image, mask);
}

} // namespace

void addCurveClipEffects(ProcTable& procs)
{
    setProc(procs, 58, curveFromLeft);
    setProc(procs, 59, curveFromRight);
    setProc(procs, 69, curveFromTop);
    setProc(procs, 70, curveFromBottom);
    setProc(procs, 80, curveFromTopLeft);
    setProc(procs, 81, curveFromTopRight);
    setProc(procs, 82, curveFromBottomLeft);
    setProc(procs, 83, curveFromBottomRight);
    setProc(procs, 84, ellipseOutward);
    setProc(procs, 85, ellipseInward);
}

} // namespace vexa::transitions
