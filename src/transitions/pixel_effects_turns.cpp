// Nos. 120-123: the new picture swings in about a pivot just outside one
// corner, turning from a quarter turn at 0 % to none at 100 %.
#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "transitions/effect_blocks.h"
#include "transitions/pixel_effects.h"

namespace vexa::transitions {

using platform::Bitmap;

namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t ceilDiv(std::int64_t a, std::int64_t b)
{
    return -floorDiv(-a, b);
}

// Columns [first, last] of a row, narrowed to those where v0 + lx * d stays
// within [lo, hi] (a turned picture meets every row in one run).
void keepWithin(std::int64_t& first, std::int64_t& last, std::int64_t v0, std::int64_t d, std::int64_t lo,
                std::int64_t hi)
{
    if (d == 0) {
        if (v0 < lo || v0 > hi)
            last = first - 1;
        return;
    }
    const std::int64_t a = d > 0 ? ceilDiv(lo - v0, d) : ceilDiv(hi - v0, d);
    const std::int64_t b = d > 0 ? floorDiv(hi - v0, d) : floorDiv(lo - v0, d);
    first = std::max(first, a);
    last = std::min(last, b);
}

// Every pixel of the frame takes, by nearest neighbour, the picture pixel
// found by turning its position back by theta about (px, py); the turned
// picture is composited over the old one, positions outside it keep the old
// pixel (the transparent part of the layer).
void turnIn(Bitmap& display, const Bitmap& picture, int w, int h, int px, int py, double theta)
{
    const Bitmap image = picture; // shallow: stays intact should it share pixels with display
    const QRect frame = stepFrame(display, image, w, h);
    if (frame.isEmpty())
        return;
    // Sine and cosine of -theta in 16.16 fixed point, truncated.
    const std::int64_t c = static_cast<std::int64_t>(std::cos(-theta) * 65536.0);
    const std::int64_t s = static_cast<std::int64_t>(std::sin(-theta) * 65536.0);
    const int fw = frame.width(), fh = frame.height();
    const auto* base = reinterpret_cast<const std::uint8_t*>(image.row(0));
    const qsizetype stride = image.image().bytesPerLine();
    constexpr std::int64_t kOne = 1 << 16;
    constexpr std::int64_t kHalf = kOne / 2;
    for (int ly = 0; ly < fh; ++ly) {
        const std::int64_t dy = ly - py;
        // Source position (16.16, rounded) of column 0, then (c, s) per column.
        const std::int64_t fx = c * (0 - px) - s * dy + kHalf;
        const std::int64_t fy = s * (0 - px) + c * dy + kHalf;
        // Columns whose source lies inside the picture: 0 <= px + (f >> 16) < size.
        std::int64_t first = 0, last = fw - 1;
        keepWithin(first, last, fx, c, -px * kOne, (fw - px) * kOne - 1);
        keepWithin(first, last, fy, s, -py * kOne, (fh - py) * kOne - 1);
        std::uint32_t* out = display.row(ly);
        for (std::int64_t lx = first; lx <= last; ++lx) {
            const std::int64_t sx = px + ((fx + lx * c) >> 16);
            const std::int64_t sy = py + ((fy + lx * s) >> 16);
            const auto* in = reinterpret_cast<const std::uint32_t*>(base + sy * stride);
            out[lx] = sourceOver(in[sx], out[lx]);
        }
    }
}

constexpr double kQuarterStep = std::numbers::pi / 200; // radians per percent

void turnInAboutTopLeft(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, progress = step.progress;
    turnIn(display, image, w, h, -1, -1, (100 - progress) * kQuarterStep);
}

void turnInAboutBottomLeft(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, progress = step.progress;
    turnIn(display, image, w, h, -1, h, (progress - 100) * kQuarterStep);
}

void turnInAboutTopRight(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, progress = step.progress;
    turnIn(display, image, w, h, w, -1, (progress - 100) * kQuarterStep);
}

void turnInAboutBottomRight(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, progress = step.progress;
    turnIn(display, image, w, h, w, h, (100 - progress) * kQuarterStep);
}

} // namespace

void addTurnEffects(ProcTable& procs)
{
    setProc(procs, 120, turnInAboutTopLeft);
    setProc(procs, 121, turnInAboutBottomLeft);
    setProc(procs, 122, turnInAboutTopRight);
    setProc(procs, 123, turnInAboutBottomRight);
}

} // namespace vexa::transitions
