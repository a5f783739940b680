/*
 * Blends an overlay bitmap into a base one colour channel at a time, by numbered modes. channelOf
 * gives each mode's formula on 0..255 values, and tableOf precomputes them into one 64 KiB lookup
 * table per mode. blendInto clips the overlay to the base, builds a Job and runs blendRows either
 * on the calling thread or in horizontal bands across the resample threads. Modes 11 and 12 can
 * also reveal a third image where the result came out pure white or pure black.
 */
#include "render/blend_modes.h"

#include <QRect>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "platform/resample.h"
#include "platform/resample_bands.h"

namespace vexa::render {

namespace {

using platform::Bitmap;

int channelOf(int mode, int b, int o)
{
    switch (mode) {
    case 1:
    case 11:
        return std::max(b, o);
    case 2:
    case 12:
        return std::min(b, o);
    case 3:
        // Dividing by 256 means 255 * 255 gives 254, not 255.
        return b * o / 256;
    case 4: {
        if (b == 0)
            return 0;
        // Example: b = 128, o = 200 gives v = 55 * 127 / 128 = 54, so the result is 146.
        const int v = (255 - o) * (255 - b) / b;
        return v < o ? o - v : 0;
    }
    case 5:
        // Example: b = 100, o = 100 gives 0; b = 200, o = 100 gives 45.
        return b + o < 255 ? 0 : b + o - 255;
    case 6:
        return std::min(o + b - b * o / 255, 255);
    case 7:
        return b == 255 ? 255 : std::min(b * o / (255 - b) + o, 255);
    case 8:
        return std::min(b + o, 255);
    case 9:
        // Above 128 the base screens, otherwise it multiplies: b = 64, o = 200 gives 64 * 200 /
        // 128 = 100.
        return b > 128 ? 255 - (255 - o) * (255 - b) / 128 : b * o / 128;
    case 10: {
        const double od = o;
        const double t = b > 128 ? std::sqrt(od / 255) * 255 - od : od - od * od / 255;
        // Example: b = 255, o = 64 gives t = sqrt(64/255) * 255 - 64, about 63.75; the factor (510
        // - 255) / 255 is 1, so the result is 64 + 63 = 127.
        const int r = o + static_cast<int>(std::trunc(t * (2 * b - 255) / 255));
        return std::clamp(r, 0, 255);
    }
    default:
        return b;
    }
}

// One 256x256 table per mode, indexed [b << 8 | o]; built on first use
// (a function-local static, so concurrent first calls are safe).
using Table = std::array<std::uint8_t, 65536>;

const Table& tableOf(int mode)
{
    static const std::unique_ptr<Table[]> tables = [] {
        // Tables are indexed by mode number, so slots below kFirstBlendMode are allocated but
        // never filled; blendInto rejects those modes before asking.
        auto all = std::make_unique<Table[]>(kLastBlendMode + 1);
        for (int m = kFirstBlendMode; m <= kLastBlendMode; ++m)
            for (int b = 0; b < 256; ++b)
                for (int o = 0; o < 256; ++o)
                    all[m][static_cast<std::size_t>(b << 8 | o)] = static_cast<std::uint8_t>(channelOf(m, b, o));
        return all;
    }();
    return tables[mode];
}

struct Job {
    Bitmap* base;
    const Bitmap* overlay;
    QRect area;          // in base pixels
    QPoint at;           // overlay origin on the base
    const Table* table;
    int mode;
    ThirdImage third;
};

inline std::uint32_t mix(const Table& t, std::uint32_t b, std::uint32_t o)
{
    // The base alpha is kept, and each channel is capped at it, so no premultiplied channel
    // exceeds its alpha.
    const std::uint32_t a = b >> 24;
    auto channel = [&](int shift) {
        const std::uint32_t v = t[((b >> shift) & 0xFF) << 8 | ((o >> shift) & 0xFF)];
        return std::min(v, a) << shift;
    };
    return (b & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

void blendRows(const Job& job, int y0, int y1)
{
    const Table& t = *job.table;
    const int x0 = job.area.left();
    const int w = job.area.width();
    const Bitmap* third = job.third.image;
    const bool reveals = third && (job.mode == 11 || job.mode == 12);
    const std::uint32_t revealAt = job.mode == 11 ? 0x00FFFFFFu : 0u;
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* b = job.base->row(y) + x0;
        // The overlay row is the base row less the overlay origin; area lies inside both bitmaps,
        // so the indexes stay in range.
        const std::uint32_t* o = job.overlay->row(y - job.at.y()) + (x0 - job.at.x());
        for (int x = 0; x < w; ++x)
            b[x] = mix(t, b[x], o[x]);
        if (!reveals)
            continue;
        const int ty = y - job.third.origin.y();
        if (ty < 0 || ty >= third->height())
            continue;
        const std::uint32_t* row = third->row(ty);
        // Only the part of the row the third image covers.
        const int from = std::max(x0, job.third.origin.x());
        const int to = std::min(x0 + w, job.third.origin.x() + third->width());
        std::uint32_t* out = job.base->row(y);
        for (int x = from; x < to; ++x) {
            const std::uint32_t p = out[x];
            // Mode 11 reveals where the blended colour is pure white, mode 12 where it is pure
            // black.
            if ((p & 0x00FFFFFFu) != revealAt)
                continue;
            const std::uint32_t a = p >> 24;
            const std::uint32_t s = row[x - job.third.origin.x()];
            // The third image's channels are capped at the base alpha, so the result stays
            // premultiplied.
            const std::uint32_t r = std::min((s >> 16) & 0xFF, a), g = std::min((s >> 8) & 0xFF, a),
                                bl = std::min(s & 0xFF, a);
            out[x] = (p & 0xFF000000u) | r << 16 | g << 8 | bl;
        }
    }
}

// Bands of at least this many pixels each; smaller areas stay on the caller.
constexpr int kPixelsPerBand = 128 * 1024;

} // namespace

std::uint8_t blendChannel(int mode, std::uint8_t b, std::uint8_t o)
{
    return static_cast<std::uint8_t>(channelOf(mode, b, o));
}

void blendInto(Bitmap& base, const Bitmap& overlay, QPoint at, int mode, const ThirdImage& third)
{
    if (mode < kFirstBlendMode || mode > kLastBlendMode || base.isNull() || overlay.isNull())
        return;
    const QRect area = base.rect().intersected(QRect(at, overlay.size()));
    if (area.isEmpty())
        return;
    ThirdImage usable = third;
    // A null third image is treated as having none.
    if (usable.image && usable.image->isNull())
        usable.image = nullptr;
    // A shared picture must be copied once here, not by each band's first write.
    base.image().detach();
    const Job job{&base, &overlay, area, at, &tableOf(mode), mode, usable};
    const int rows = area.height();
    // Roughly one band per 128K pixels, at least 1 and at most the thread count or the row count.
    // Example: 1920x1080 is 2,073,600 pixels, which gives 15 bands before the thread cap.
    const int bands = std::clamp(static_cast<int>(static_cast<long long>(area.width()) * rows / kPixelsPerBand), 1,
                                 std::min(platform::resampleThreads(), rows));
    if (bands == 1) {
        blendRows(job, area.top(), area.top() + rows);
        return;
    }
    platform::runResampleBands(bands, [&](int band) {
        // Splitting rows as rows * band / bands covers every row exactly once; 1080 rows in 4
        // bands gives 270 rows each.
        const int y0 = area.top() + static_cast<int>(static_cast<long long>(rows) * band / bands);
        const int y1 = area.top() + static_cast<int>(static_cast<long long>(rows) * (band + 1) / bands);
        blendRows(job, y0, y1);
    });
}

} // namespace vexa::render
