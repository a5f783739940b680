/*
 * Builds one transition frame: the old picture, or transparency, is laid on the target, then the
 * catalogue effect draws the new picture over it at the given percent; cuts, unknown numbers and
 * 100 % show the new picture at once. FadeOverAt runs the fade step alone on a copy and paints it
 * onto a canvas.
 */
#include "transitions/transition_step.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/arith.h"
#include "transitions/catalogue.h"
#include "transitions/pixel_effects.h"
#include "transitions/transition_identity.h"

namespace vexa::transitions {

using platform::Bitmap;
using platform::MulDiv;

ProgressExtents progressExtents(int w, int h, int percent)
{
    // The longer side advances by percent and the shorter keeps the aspect ratio, e.g. 200 x 100
    // at 50 % gives x 100 and y 50; square frames take the second branch.
    if (w < h) {
        const int y = static_cast<int>(MulDiv(h, percent, 100));
        return {static_cast<int>(MulDiv(y, w, h)), y};
    }
    const int x = static_cast<int>(MulDiv(w, percent, 100));
    return {x, w == 0 ? 0 : static_cast<int>(MulDiv(x, h, w))};
}

namespace {

// target := fill colour, then the picture over it.
void layOnBackground(Bitmap& target, const Bitmap& picture, std::uint32_t fillColour)
{
    // Filling first lets the background colour show through transparent parts of the picture.
    target.fill(fillColour);
    QPainter p(&target.image());
    p.drawImage(0, 0, picture.image());
}

} // namespace

namespace {

// target := the step of entry n over what `under` laid on it; false when
// the step is the whole of `next` (a cut, or the end), which the caller lays.
bool stepOver(Bitmap& target, const Bitmap& next, int percent, int n, std::uint32_t seed,
              const std::function<void()>& under)
{
    // Resized before any early return, so even a cut lays next onto a target of its size.
    if (target.size() != next.size())
        target = Bitmap(next.size());
    const TEffect* entry = effectByNumber(n);
    // Numbers outside the catalogue cut straight to the new picture.
    const bool cut = n == kCutEffect || !entry || !entry->Proc;
    if (percent >= 100 || cut)
        return false;
    // The under-layer must be in place before the effect runs, since effects draw over what the
    // target holds; at 0 % it is all that shows.
    under();
    if (percent <= 0)
        return true;
    const int w = target.width(), h = target.height();
    const ProgressExtents e = progressExtents(w, h, percent);
    // A zero seed is replaced by the picture's identity, which is never 0.
    const StepContext step{w, h, e.x, e.y, percent, seed != 0 ? seed : pictureIdentity(next)};
    entry->Proc(target, next, step);
    return true;
}

} // namespace

void TransitionStep(Bitmap& target, const Bitmap& next, const Bitmap& old, int percent, int n,
                    std::uint32_t fillColour, std::uint32_t seed)
{
    if (next.isNull())
        return;
    if (!stepOver(target, next, percent, n, seed, [&] { layOnBackground(target, old, fillColour); }))
        layOnBackground(target, next, fillColour);
}

void TransitionOverNothing(Bitmap& target, const Bitmap& next, int percent, int n, std::uint32_t seed)
{
    if (next.isNull())
        return;
    if (!stepOver(target, next, percent, n, seed, [&] { target.fill(platform::kTransparent); }))
        target = next;
}

void FadeOverAt(Bitmap& canvas, const Bitmap& base, const Bitmap& overlay, int left, int top, int width,
                int height, double fraction)
{
    if (canvas.isNull() || base.isNull() || overlay.isNull() || !std::isfinite(fraction))
        return;
    Bitmap copy = base;
    // Truncation reaches 100 only for a fraction of exactly 1; 0.999 gives 99.
    const int percent = static_cast<int>(std::trunc(std::clamp(fraction, 0.0, 1.0) * 100));
    StepContext step;
    step.w = std::min(width, base.width());
    step.h = std::min(height, base.height());
    step.progress = percent;
    fadeStep(copy, overlay, step);
    QPainter p(&canvas.image());
    p.drawImage(left, top, copy.image());
}

} // namespace vexa::transitions
