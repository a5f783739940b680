#include "platform/bitmap_turns.h"

#include <algorithm>

namespace vexa::platform {

Bitmap rotated90(const Bitmap& src)
{
    const int w = src.width(), h = src.height();
    Bitmap dst(h, w);
    if (dst.isNull())
        return dst;
    // Destination row y reads source column y from the bottom up.
    for (int y = 0; y < w; ++y) {
        std::uint32_t* out = dst.row(y);
        for (int x = 0; x < h; ++x)
            out[x] = src.row(h - 1 - x)[y];
    }
    return dst;
}

Bitmap rotated180(const Bitmap& src)
{
    const int w = src.width(), h = src.height();
    Bitmap dst(w, h);
    if (dst.isNull())
        return dst;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* in = src.row(h - 1 - y);
        std::reverse_copy(in, in + w, dst.row(y));
    }
    return dst;
}

Bitmap rotated270(const Bitmap& src)
{
    return rotated90(rotated180(src));
}

Bitmap mirrored(const Bitmap& src)
{
    const int w = src.width(), h = src.height();
    Bitmap dst(w, h);
    if (dst.isNull())
        return dst;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* in = src.row(y);
        std::reverse_copy(in, in + w, dst.row(y));
    }
    return dst;
}

Bitmap flippedVertically(const Bitmap& src)
{
    const int w = src.width(), h = src.height();
    Bitmap dst(w, h);
    if (dst.isNull())
        return dst;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* in = src.row(h - 1 - y);
        std::copy(in, in + w, dst.row(y));
    }
    return dst;
}

Bitmap rotatedClockwise(const Bitmap& src, int degrees)
{
    switch (degrees) {
    case 90: return rotated90(src);
    case 180: return rotated180(src);
    case 270: return rotated270(src);
    default: return src;
    }
}

} // namespace vexa::platform
