/*
 * Builds new bitmaps that are quarter turns, mirrors or flips of a source, one destination row at
 * a time through buildRows, so the source is only read and each result is a fresh bitmap.
 */
#include "platform/bitmap_turns.h"

#include <algorithm>

namespace vexa::platform {

namespace {

// A w x h bitmap whose rows come from writeRow(y, destinationRow).
template <class RowWriter>
Bitmap buildRows(int w, int h, RowWriter writeRow)
{
    Bitmap dst(w, h);
    // A zero or negative size gives a null bitmap, so an empty source yields an empty result and
    // the writer never runs.
    if (!dst.isNull())
        for (int y = 0; y < h; ++y)
            writeRow(y, dst.row(y));
    return dst;
}

} // namespace

Bitmap rotated90(const Bitmap& src)
{
    const int h = src.height();
    // Destination row y reads source column y from the bottom up.
    return buildRows(h, src.width(), [&](int y, std::uint32_t* out) {
        for (int x = 0; x < h; ++x)
            out[x] = src.row(h - 1 - x)[y];
    });
}

Bitmap rotated180(const Bitmap& src)
{
    const int w = src.width(), h = src.height();
    return buildRows(w, h, [&](int y, std::uint32_t* out) {
        const std::uint32_t* in = src.row(h - 1 - y);
        std::reverse_copy(in, in + w, out);
    });
}

Bitmap rotated270(const Bitmap& src)
{
    // Two passes, with a full-size intermediate bitmap held between them.
    return rotated90(rotated180(src));
}

Bitmap mirrored(const Bitmap& src)
{
    const int w = src.width();
    return buildRows(w, src.height(), [&](int y, std::uint32_t* out) {
        const std::uint32_t* in = src.row(y);
        std::reverse_copy(in, in + w, out);
    });
}

Bitmap flippedVertically(const Bitmap& src)
{
    const int w = src.width(), h = src.height();
    return buildRows(w, h, [&](int y, std::uint32_t* out) {
        const std::uint32_t* in = src.row(h - 1 - y);
        std::copy(in, in + w, out);
    });
}

Bitmap rotatedClockwise(const Bitmap& src, int degrees)
{
    switch (degrees) {
    case 90: return rotated90(src);
    case 180: return rotated180(src);
    case 270: return rotated270(src);
    // Any other angle, such as -90 or 450, returns an unturned copy.
    default: return src;
    }
}

} // namespace vexa::platform
