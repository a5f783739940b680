#pragma once

#include <QRect>

#include "platform/bitmap.h"

// The drawing blocks the catalogue entries are made of. Every block clamps
// its rectangles to the area both bitmaps share, so rectangles may reach
// outside the frame without harm; empty or inverted (invalid) rectangles draw
// nothing; nothing outside the named rectangle of `display` changes. `image`
// is never written and may be `display` itself (it is read as it was before
// the block).
namespace vexa::transitions {

// [x0, x1) x [y0, y1); an empty (invalid) QRect when either span is empty, so
// that Qt never turns an inverted rectangle around.
inline QRect spanRect(int x0, int y0, int x1, int y1)
{
    if (x1 <= x0 || y1 <= y0)
        return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// The frame [0, w) x [0, h) cut down to what both bitmaps really hold.
QRect stepFrame(const platform::Bitmap& display, const platform::Bitmap& image, int w, int h);

// Copies the pixels of `image` inside r to the same place on `display`
// (replacing them).
void reveal(platform::Bitmap& display, const platform::Bitmap& image, const QRect& r);

// The whole `image` scaled smoothly (bicubic) into r and composited
// source-over onto `display`; pixels outside r stay as they are.
void scaleInto(platform::Bitmap& display, const platform::Bitmap& image, const QRect& r);

// The part `from` of `image` scaled smoothly into `to`, source-over (the
// halves and quarters of Nos. 13, 30 and 56).
void scalePartInto(platform::Bitmap& display, const platform::Bitmap& image, const QRect& from, const QRect& to);

// The unscaled `image` with its top-left corner at (dx, dy), composited
// source-over; parts outside the frame are cut off (the slide-in motion).
void placeAt(platform::Bitmap& display, const platform::Bitmap& image, int dx, int dy);

// The part `from` of `image`, unscaled, with its top-left corner at (dx, dy),
// source-over (the quarters of No. 57).
void placePartAt(platform::Bitmap& display, const platform::Bitmap& image, const QRect& from, int dx, int dy);

// The part `from` of `image` stretched (nearest neighbour) onto `to`, which may
// reach outside the frame. Directly, the stretched pixels replace those of
// `display`; through a layer they are composited source-over. An empty `from`
// or `to` draws nothing.
void stretchOnto(platform::Bitmap& display, const platform::Bitmap& image, const QRect& from, const QRect& to,
                 bool throughLayer);

// Composites a premultiplied `layer` source-over onto `display` with the
// layer's top-left corner at (dx, dy); parts outside `display` are cut off.
void compositeOver(platform::Bitmap& display, const platform::Bitmap& layer, int dx = 0, int dy = 0);

// One premultiplied pixel source-over another.
inline std::uint32_t sourceOver(std::uint32_t src, std::uint32_t dst)
{
    const std::uint32_t sa = src >> 24;
    if (sa == 255)
        return src;
    if (sa == 0 && src == 0)
        return dst;
    const std::uint32_t inv = 255 - sa;
    // Two channels at a time, dst * inv / 255 rounded.
    std::uint32_t rb = (dst & 0x00FF00FFu) * inv + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t ag = ((dst >> 8) & 0x00FF00FFu) * inv + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return src + (rb | ag);
}

} // namespace vexa::transitions
