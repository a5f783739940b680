#pragma once

#include <QPoint>
#include <cstdint>

#include "platform/bitmap.h"

namespace vexa::render {

// The per-pixel mixes that effect and alpha videos are laid into a frame
// with. Numbers are permanent: "Effects.ini" keys and "Alpha.ini" store them.
//   1 lighten  max(b, o)             7 colour dodge
//   2 darken   min(b, o)             8 add (clamped)
//   3 multiply b*o div 256           9 overlay (hard light on b)
//   4 colour burn                   10 soft light (floating, as stored)
//   5 subtract-add (linear burn)    11 lighten; white reveals the third image
//   6 screen                        12 darken; black reveals the third image
// Any other number leaves the base as it is.
enum : int { kFirstBlendMode = 1, kLastBlendMode = 12 };

// The result of one channel: b the base value, o the overlay value. Modes 11
// and 12 give their max/min here; the reveal needs the whole pixel.
std::uint8_t blendChannel(int mode, std::uint8_t b, std::uint8_t o);

// A picture read by modes 11 and 12 where a blended pixel came out white
// (11) or black (12). `origin` is where its (0, 0) lies on the base.
struct ThirdImage {
    const platform::Bitmap* image = nullptr;
    QPoint origin;
};

// Blends `overlay` into `base` with its top-left at `at` (base pixels),
// clipped to both; blue, green and red change, alpha never does. A channel
// is kept at or below its pixel's alpha so a transparent base stays a valid
// premultiplied picture (opaque bases are untouched by that rule).
//
// Modes 11 and 12 read the third image at the base pixel being blended,
// shifted by its origin: the picture shown under the blend at that place.
// Where the third image does not reach, the plain max/min stays.
//
// Large areas are split into row bands over the worker threads.
void blendInto(platform::Bitmap& base, const platform::Bitmap& overlay, QPoint at, int mode,
               const ThirdImage& third = {});

} // namespace vexa::render
