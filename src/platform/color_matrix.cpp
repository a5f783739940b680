/*
 * Each premultiplied pixel is turned back into straight colour, multiplied by the matrix, clamped,
 * and premultiplied again by its new alpha before storing.
 */
#include "platform/color_matrix.h"

#include <algorithm>
#include <cmath>

namespace vexa::platform {

ColorMatrix identityMatrix()
{
    ColorMatrix m{};
    for (int i = 0; i < 5; ++i)
        m[static_cast<size_t>(i)][static_cast<size_t>(i)] = 1.0f;
    return m;
}

namespace {

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

std::uint32_t transform(std::uint32_t px, const ColorMatrix& m)
{
    const float a = static_cast<float>(px >> 24) / 255.0f;
    float in[4] = {0, 0, 0, a};
    // A fully transparent pixel keeps colour input 0; only row 4 constants can give it colour.
    if (a > 0) {
        // Straight colour from premultiplied storage.
        in[0] = std::min(1.0f, static_cast<float>((px >> 16) & 0xFF) / 255.0f / a);
        in[1] = std::min(1.0f, static_cast<float>((px >> 8) & 0xFF) / 255.0f / a);
        in[2] = std::min(1.0f, static_cast<float>(px & 0xFF) / 255.0f / a);
    }
    float out[4];
    for (size_t c = 0; c < 4; ++c)
        out[c] = clamp01(in[0] * m[0][c] + in[1] * m[1][c] + in[2] * m[2][c] + in[3] * m[3][c] + m[4][c]);
    const float outA = out[3];
    auto channel = [outA](float v) { return static_cast<std::uint32_t>(std::lround(v * outA * 255.0f)); };
    return (static_cast<std::uint32_t>(std::lround(outA * 255.0f)) << 24) | (channel(out[0]) << 16) |
           (channel(out[1]) << 8) | channel(out[2]);
}

} // namespace

void applyColorMatrix(const Bitmap& src, Bitmap& dst, const ColorMatrix& m)
{
    if (src.isNull())
        return;
    if (&dst != &src && dst.size() != src.size())
        dst = Bitmap(src.size());
    const int w = src.width();
    for (int y = 0; y < src.height(); ++y) {
        const std::uint32_t* in = src.row(y);
        std::uint32_t* out = dst.row(y);
        // Each pixel is read before its own slot is written, so dst may be src.
        for (int x = 0; x < w; ++x)
            out[x] = transform(in[x], m);
    }
}

} // namespace vexa::platform
