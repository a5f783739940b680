// The rolls (Nos. 14, 15, 31, 32): the revealed part ends in a strip showing
// the back of the rolled-up paper, mirrored and shaded darker toward its
// edges.
#include <algorithm>
#include <cstring>

#include "transitions/effect_blocks.h"
#include "transitions/geometry_effects.h"

namespace vexa::transitions {

using platform::Bitmap;

int rollWidth(int extent, int size)
{
    int r = size / 10;
    if (extent < r)
        r = extent;
    else if (size - extent < 2 * r)
        r = (size - extent) / 2;
    return std::max(r, 0);
}

std::vector<int> rollShadeOffsets(int r)
{
    if (r <= 1)
        return {};
    std::vector<int> offsets(static_cast<std::size_t>(r));
    const int n = r / 2;
    for (int i = 0; i < r; ++i) {
        const int fromEdge = std::max(0, std::min(i, 2 * n - i));
        // Narrow strips climb in steps of 64 div n, wide ones by 1 every
        // n div 64 columns; the middle never brightens past the picture.
        const int rise = n < 64 ? (64 / n) * fromEdge : fromEdge / (n / 64);
        offsets[static_cast<std::size_t>(i)] = std::min(0, -64 + rise);
    }
    return offsets;
}

namespace {

// Darkens blue, green and red by -offset, clamped at 0. Alpha stays, so a
// transparent picture keeps valid premultiplied pixels.
inline std::uint32_t shade(std::uint32_t px, int offset)
{
    const int b = std::max(0, static_cast<int>(px & 0xFF) + offset);
    const int g = std::max(0, static_cast<int>((px >> 8) & 0xFF) + offset);
    const int r = std::max(0, static_cast<int>((px >> 16) & 0xFF) + offset);
    return (px & 0xFF000000u) | static_cast<std::uint32_t>(r << 16 | g << 8 | b);
}

int offsetAt(const std::vector<int>& offsets, int i)
{
    return offsets.empty() ? 0 : offsets[static_cast<std::size_t>(i)];
}

// The strip of r columns starting at `first`: column first + i shows column
// `mirrorBase - i` of the new picture, shaded.
void drawColumnStrip(Bitmap& d, const Bitmap& img, const QRect& frame, int first, int r, int mirrorBase)
{
    const std::vector<int> offsets = rollShadeOffsets(r);
    const int lastColumn = frame.width() - 1;
    for (int y = 0; y < frame.height(); ++y) {
        std::uint32_t* out = d.row(y);
        const std::uint32_t* in = img.row(y);
        for (int i = 0; i < r; ++i) {
            const int column = first + i;
            if (column < 0 || column > lastColumn)
                continue;
            out[column] = shade(in[std::clamp(mirrorBase - i, 0, lastColumn)], offsetAt(offsets, i));
        }
    }
}

// The same across rows: row first + i shows row `mirrorBase - i`.
void drawRowStrip(Bitmap& d, const Bitmap& img, const QRect& frame, int first, int r, int mirrorBase)
{
    const std::vector<int> offsets = rollShadeOffsets(r);
    const int lastRow = frame.height() - 1;
    const int width = frame.width();
    for (int i = 0; i < r; ++i) {
        const int row = first + i;
        if (row < 0 || row > lastRow)
            continue;
        std::uint32_t* out = d.row(row);
        const std::uint32_t* in = img.row(std::clamp(mirrorBase - i, 0, lastRow));
        const int offset = offsetAt(offsets, i);
        if (offset == 0) {
            std::memcpy(out, in, sizeof(std::uint32_t) * static_cast<std::size_t>(width));
            continue;
        }
        for (int c = 0; c < width; ++c)
            out[c] = shade(in[c], offset);
    }
}

// No. 14
void rollFromLeft(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const QRect frame = stepFrame(d, img, step.w, step.h);
    const int x = std::clamp(step.x, 0, frame.width());
    const int r = rollWidth(x, frame.width());
    reveal(d, img, spanRect(0, 0, x, frame.height()));
    drawColumnStrip(d, img, frame, x, r, x + 2 * r - 1);
}

// No. 15: the mirror of No. 14, its source one column further left.
void rollFromRight(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const QRect frame = stepFrame(d, img, step.w, step.h);
    const int x = std::clamp(step.x, 0, frame.width());
    const int r = rollWidth(x, frame.width());
    const int edge = frame.width() - x;
    reveal(d, img, spanRect(edge, 0, frame.width(), frame.height()));
    drawColumnStrip(d, img, frame, edge - r, r, edge - r - 2);
}

// No. 31
void rollFromTop(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const QRect frame = stepFrame(d, img, step.w, step.h);
    const int y = std::clamp(step.y, 0, frame.height());
    const int r = rollWidth(y, frame.height());
    reveal(d, img, spanRect(0, 0, frame.width(), y));
    drawRowStrip(d, img, frame, y, r, y + 2 * r - 1);
}

// No. 32
void rollFromBottom(Bitmap& d, const Bitmap& img, const StepContext& step)
{
    const QRect frame = stepFrame(d, img, step.w, step.h);
    const int y = std::clamp(step.y, 0, frame.height());
    const int r = rollWidth(y, frame.height());
    const int edge = frame.height() - y;
    reveal(d, img, spanRect(0, edge, frame.width(), frame.height()));
    drawRowStrip(d, img, frame, edge - r, r, edge - r - 2);
}

} // namespace

void addRollEffects(ProcTable& procs)
{
    setProc(procs, 14, rollFromLeft);
    setProc(procs, 15, rollFromRight);
    setProc(procs, 31, rollFromTop);
    setProc(procs, 32, rollFromBottom);
}

} // namespace vexa::transitions
