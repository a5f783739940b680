#pragma once

#include <cstdint>

#include "platform/bitmap.h"

namespace vexa::transitions {

// How far a transition has come, in pixels, keeping the frame's aspect: the
// longer side is rounded first.
struct ProgressExtents {
    int x = 0;
    int y = 0;
};
ProgressExtents progressExtents(int w, int h, int percent);

// The renderer's transition image: `target` (resized to the new picture's
// size) shows `old` at 0 %, `next` at 100 % and above, and in between the
// step of catalogue entry n drawn over `old`. Everything is laid on
// `fillColour` first, so transparent pictures show the frame's background.
// Entry 177 (the cut) shows `next` at every percentage.
//
// `seed` is the transition's seed for the entries that draw at random (random
// squares, dissolve, turning shapes, ragged edges, ...): pass the same value
// for every step of one transition and a different one for the next
// transition, so a pattern drawn at one percentage is kept at the later ones.
// 0 derives it from `next` (pictureIdentity): fixed while the picture stays,
// but two transitions into the same picture then draw the same pattern.
void TransitionStep(platform::Bitmap& target, const platform::Bitmap& next, const platform::Bitmap& old,
                    int percent, int n, std::uint32_t fillColour, std::uint32_t seed = 0);

// The step of entry n at `percent` drawn over nothing: `target` (resized to
// `next`'s size) is transparent at 0 %, `next` at 100 % and above, and in
// between only what the entry draws of `next`. What timed texts enter and
// leave through.
void TransitionOverNothing(platform::Bitmap& target, const platform::Bitmap& next, int percent, int n,
                           std::uint32_t seed);

// Fades `overlay` in over a copy of `base` by `fraction` (0..1, the fade of
// entry 119 at trunc(fraction * 100) percent) and draws the result on the
// canvas at (left, top). Only the area the two pictures share is faded.
void FadeOverAt(platform::Bitmap& canvas, const platform::Bitmap& base, const platform::Bitmap& overlay,
                int left, int top, int width, int height, double fraction);

} // namespace vexa::transitions
