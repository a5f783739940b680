// Reveals through repeated shapes: seeded random squares, blinds, bands,
// growing squares and discs.
#include <algorithm>

#include "platform/arith.h"
#include "platform/random.h"
#include "transitions/clip_effects.h"
#include "transitions/region_mask.h"

namespace vexa::transitions {

using platform::Bitmap;
using platform::MulDiv;

namespace {

int percentOf(int value, int progress)
{
    return static_cast<int>(MulDiv(value, progress, 100));
}

// No. 128: squares drawn from a generator seeded by the transition, so a
// square shown once stays shown for the rest of the transition.
void randomSquares(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, progress = step.progress;
    platform::RandomGenerator generator = step.generator();
    const int side = 2 * (std::min(w, h) / 50 + 1);
    RegionMask mask(w, h);
    for (int x = 0; x < w; x += side)
        for (int y = 0; y < h; y += side)
            if (generator.below(100) < progress)
                mask.addRect(x, y, x + side, y + side);
    clipReveal(display, image, mask);
}

// Slats 2s wide, each opening from its middle.
void verticalBlinds(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, progress = step.progress;
    const int s = w / 40 + 1;
    const int a = percentOf(s, progress);
    RegionMask mask(w, h);
    for (int c = s; c - s < w; c += 2 * s)
        mask.addRect(c - a, 0, c + a, h);
    clipReveal(display, image, mask);
}

void horizontalBlinds(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, progress = step.progress;
    const int s = h / 40 + 1;
    const int a = percentOf(s, progress);
    RegionMask mask(w, h);
    for (int c = s; c - s < h; c += 2 * s)
        mask.addRect(0, c - a, w, c + a);
    clipReveal(display, image, mask);
}

// Bars of period `period` along a side of `length`, each `progress` percent of
// the period wide, anchored at the start (or at the far end when fromEnd).
// add(a0, a1) receives each bar along the side.
template <typename Add>
void addPeriodicBars(int period, int length, int progress, bool fromEnd, Add add)
{
    if (period <= 0)
        return;
    const int bar = percentOf(period, progress);
    for (int k = 0; k * period < length; ++k) {
        if (fromEnd)
            add(length - k * period - bar, length - k * period);
        else
            add(k * period, k * period + bar);
    }
}

template <bool FromRight>
void periodicColumns(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, progress = step.progress;
    if (x <= 0)
        return;
    RegionMask mask(w, h);
    addPeriodicBars(x, w, progress, FromRight, [&](int a0, int a1) { mask.addRect(a0, 0, a1, h); });
    clipReveal(display, image, mask);
}

template <bool FromBottom>
void periodicRows(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, y = step.y, progress = step.progress;
    if (y <= 0)
        return;
    RegionMask mask(w, h);
    addPeriodicBars(y, h, progress, FromBottom, [&](int a0, int a1) { mask.addRect(0, a0, w, a1); });
    clipReveal(display, image, mask);
}

// Nos. 146 and 147: full-width bands widening about every third twentieth of
// the height, plus periodic columns.
template <bool FromRight>
void bandsAndColumns(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, progress = step.progress;
    const int unit = h / 20;
    if (x <= 0 || unit <= 0)
        return;
    const int half = percentOf(unit, progress);
    RegionMask mask(w, h);
    for (int c = -unit; c - half < h; c += 3 * unit)
        mask.addRect(0, c - half, w, c + half);
    addPeriodicBars(x, w, progress, FromRight, [&](int a0, int a1) { mask.addRect(a0, 0, a1, h); });
    clipReveal(display, image, mask);
}

// Nos. 148 and 149: the same turned: full-height bands plus periodic rows.
template <bool FromBottom>
void bandsAndRows(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, y = step.y, progress = step.progress;
    const int unit = w / 20;
    if (y <= 0 || unit <= 0)
        return;
    const int half = percentOf(unit, progress);
    RegionMask mask(w, h);
    for (int c = -unit; c - half < w; c += 3 * unit)
        mask.addRect(c - half, 0, c + half, h);
    addPeriodicBars(y, h, progress, FromBottom, [&](int a0, int a1) { mask.addRect(0, a0, w, a1); });
    clipReveal(display, image, mask);
}

// Nos. 143 and 153: a shape growing about the centre of every 2s x 2s cell.
template <bool Discs>
void cellFragments(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, progress = step.progress;
    const int s = std::min(w, h) / 10 + 1;
    const int half = Discs ? static_cast<int>(MulDiv(3 * s, progress, 200)) : percentOf(s, progress);
    RegionMask mask(w, h);
    for (int cx = s; cx - s < w; cx += 2 * s)
        for (int cy = s; cy - s < h; cy += 2 * s) {
            if (Discs)
                mask.addEllipse(cx - half, cy - half, cx + half, cy + half);
            else
                mask.addRect(cx - half, cy - half, cx + half, cy + half);
        }
    clipReveal(display, image, mask);
}

} // namespace

void addGridClipEffects(ProcTable& procs)
{
    setProc(procs, 128, randomSquares);
    setProc(procs, 137, verticalBlinds);
    setProc(procs, 138, horizontalBlinds);
    setProc(procs, 139, periodicColumns<false>);
    setProc(procs, 140, periodicColumns<true>);
    setProc(procs, 141, periodicRows<false>);
    setProc(procs, 142, periodicRows<true>);
    setProc(procs, 143, cellFragments<false>);
    setProc(procs, 146, bandsAndColumns<false>);
    setProc(procs, 147, bandsAndColumns<true>);
    setProc(procs, 148, bandsAndRows<false>);
    setProc(procs, 149, bandsAndRows<true>);
    setProc(procs, 153, cellFragments<true>);
}

} // namespace vexa::transitions
