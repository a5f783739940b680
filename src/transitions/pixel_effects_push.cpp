// Nos. 129-136 push or squeeze the old picture aside while the new one comes
// in behind it; Nos. 173-176 slide the old picture out over the new one.
// Every move reads the old picture as it was before the step.
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "transitions/effect_blocks.h"
#include "transitions/pixel_effects.h"

namespace vexa::transitions {

using platform::Bitmap;

namespace {

using Pixel = std::uint32_t;

void copyPixels(Pixel* to, const Pixel* from, int count)
{
    if (count > 0)
        std::memmove(to, from, static_cast<std::size_t>(count) * sizeof(Pixel));
}

// Row access to a display that is read and written in one step. Taking the
// pixels once detaches the display from any copy sharing them before the
// first row is read.
class DisplayRows {
public:
    explicit DisplayRows(Bitmap& display)
        : bits_(display.image().bits()), stride_(display.image().bytesPerLine())
    {
    }
    Pixel* operator[](int y) const { return reinterpret_cast<Pixel*>(bits_ + y * stride_); }

private:
    std::uint8_t* bits_;
    qsizetype stride_;
};

// Nearest-neighbour source index of each of `count` positions spread over
// `extent` source positions (pixel centres matched).
std::vector<int> nearestIndices(int count, int extent)
{
    std::vector<int> map(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        map[static_cast<std::size_t>(i)] =
            static_cast<int>((static_cast<std::int64_t>(2 * i + 1) * extent) / (2 * static_cast<std::int64_t>(count)));
    return map;
}

// How a step sees its frame: the part both bitmaps hold, and the extent
// clamped into it.
struct Move {
    int w = 0;
    int h = 0;
    int by = 0;
};

Move horizontalMove(const Bitmap& display, const Bitmap& image, int w, int h, int x)
{
    const QRect f = stepFrame(display, image, w, h);
    return {f.width(), f.height(), std::clamp(x, 0, f.width())};
}

Move verticalMove(const Bitmap& display, const Bitmap& image, int w, int h, int y)
{
    const QRect f = stepFrame(display, image, w, h);
    return {f.width(), f.height(), std::clamp(y, 0, f.height())};
}

// 129: old picture moved right by X, the new picture's last X columns enter
// at the left.
void pushRight(Bitmap& display, const Bitmap& picture, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x;
    const Bitmap image = picture;
    const Move m = horizontalMove(display, image, w, h, x);
    const DisplayRows rows(display);
    for (int row = 0; row < m.h; ++row) {
        Pixel* out = rows[row];
        copyPixels(out + m.by, out, m.w - m.by);
        copyPixels(out, image.row(row) + (m.w - m.by), m.by);
    }
}

// 130: old picture moved left by X, the new picture's first X columns enter
// at the right.
void pushLeft(Bitmap& display, const Bitmap& picture, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x;
    const Bitmap image = picture;
    const Move m = horizontalMove(display, image, w, h, x);
    const DisplayRows rows(display);
    for (int row = 0; row < m.h; ++row) {
        Pixel* out = rows[row];
        copyPixels(out, out + m.by, m.w - m.by);
        copyPixels(out + (m.w - m.by), image.row(row), m.by);
    }
}

// 131 and 132: the old picture squeezed into the W - X columns left over,
// on the right (toRight) or on the left.
void squeezeColumns(Bitmap& display, const Bitmap& picture, int w, int h, int x, bool toRight)
{
    const Bitmap image = picture;
    const Move m = horizontalMove(display, image, w, h, x);
    const DisplayRows rows(display);
    const int kept = m.w - m.by;
    const std::vector<int> columns = nearestIndices(kept, m.w);
    std::vector<Pixel> old(static_cast<std::size_t>(m.w));
    const int oldAt = toRight ? m.by : 0;
    const int newAt = toRight ? 0 : kept;
    const int newFrom = toRight ? kept : 0;
    for (int row = 0; row < m.h; ++row) {
        Pixel* out = rows[row];
        copyPixels(old.data(), out, m.w);
        for (int i = 0; i < kept; ++i)
            out[oldAt + i] = old[static_cast<std::size_t>(columns[static_cast<std::size_t>(i)])];
        copyPixels(out + newAt, image.row(row) + newFrom, m.by);
    }
}

void squeezeRight(Bitmap& display, const Bitmap& image, const StepContext& step) // 131
{
    const int w = step.w, h = step.h, x = step.x;
    squeezeColumns(display, image, w, h, x, true);
}

void squeezeLeft(Bitmap& display, const Bitmap& image, const StepContext& step) // 132
{
    const int w = step.w, h = step.h, x = step.x;
    squeezeColumns(display, image, w, h, x, false);
}

// 133: old picture moved down by Y, the new picture's last Y rows enter at
// the top. Rows move bottom first so that each is read before it is written.
void pushDown(Bitmap& display, const Bitmap& picture, const StepContext& step)
{
    const int w = step.w, h = step.h, y = step.y;
    const Bitmap image = picture;
    const Move m = verticalMove(display, image, w, h, y);
    const DisplayRows rows(display);
    for (int row = m.h - 1; row >= m.by; --row)
        copyPixels(rows[row], rows[row - m.by], m.w);
    for (int row = 0; row < m.by; ++row)
        copyPixels(rows[row], image.row(m.h - m.by + row), m.w);
}

// 134: old picture moved up by Y, the new picture's first Y rows enter at
// the bottom.
void pushUp(Bitmap& display, const Bitmap& picture, const StepContext& step)
{
    const int w = step.w, h = step.h, y = step.y;
    const Bitmap image = picture;
    const Move m = verticalMove(display, image, w, h, y);
    const DisplayRows rows(display);
    for (int row = 0; row < m.h - m.by; ++row)
        copyPixels(rows[row], rows[row + m.by], m.w);
    for (int row = 0; row < m.by; ++row)
        copyPixels(rows[m.h - m.by + row], image.row(row), m.w);
}

// 135: the old picture squeezed into rows [Y, H). Each destination row reads
// a source row at or above it, so working bottom up reads only rows not yet
// written.
void squeezeDown(Bitmap& display, const Bitmap& picture, const StepContext& step)
{
    const int w = step.w, h = step.h, y = step.y;
    const Bitmap image = picture;
    const Move m = verticalMove(display, image, w, h, y);
    const DisplayRows rows(display);
    const int kept = m.h - m.by;
    const std::vector<int> from = nearestIndices(kept, m.h);
    for (int i = kept - 1; i >= 0; --i)
        copyPixels(rows[m.by + i], rows[from[static_cast<std::size_t>(i)]], m.w);
    for (int row = 0; row < m.by; ++row)
        copyPixels(rows[row], image.row(kept + row), m.w);
}

// 136: the old picture squeezed into rows [0, H - Y); each destination row
// reads a source row at or below it, so this works top down.
void squeezeUp(Bitmap& display, const Bitmap& picture, const StepContext& step)
{
    const int w = step.w, h = step.h, y = step.y;
    const Bitmap image = picture;
    const Move m = verticalMove(display, image, w, h, y);
    const DisplayRows rows(display);
    const int kept = m.h - m.by;
    const std::vector<int> from = nearestIndices(kept, m.h);
    for (int i = 0; i < kept; ++i)
        copyPixels(rows[i], rows[from[static_cast<std::size_t>(i)]], m.w);
    for (int row = 0; row < m.by; ++row)
        copyPixels(rows[kept + row], image.row(row), m.w);
}

// Slide out: the old picture, lifted onto a transparent layer, moves by
// (dx, dy) over the new picture. The new picture is copied over the whole
// frame (so a black ground under it would never show) and the moved old
// picture is composited over it.
void slideOut(Bitmap& display, const Bitmap& picture, int w, int h, int dx, int dy)
{
    const Bitmap image = picture;
    const QRect f = stepFrame(display, image, w, h);
    if (f.isEmpty())
        return;
    const Bitmap old = display; // shallow: the first write detaches the display
    const QRect layer = f.translated(dx, dy).intersected(f);
    for (int row = 0; row < f.height(); ++row) {
        Pixel* out = display.row(row);
        copyPixels(out, image.row(row), f.width());
        if (row < layer.top() || row > layer.bottom())
            continue;
        const Pixel* in = old.row(row - dy);
        for (int col = layer.left(); col <= layer.right(); ++col)
            out[col] = sourceOver(in[col - dx], out[col]);
    }
}

void slideOutRight(Bitmap& display, const Bitmap& image, const StepContext& step) // 173
{
    const int w = step.w, h = step.h, x = step.x;
    slideOut(display, image, w, h, x, 0);
}

void slideOutLeft(Bitmap& display, const Bitmap& image, const StepContext& step) // 174
{
    const int w = step.w, h = step.h, x = step.x;
    slideOut(display, image, w, h, -x, 0);
}

void slideOutDown(Bitmap& display, const Bitmap& image, const StepContext& step) // 175
{
    const int w = step.w, h = step.h, y = step.y;
    slideOut(display, image, w, h, 0, y);
}

void slideOutUp(Bitmap& display, const Bitmap& image, const StepContext& step) // 176
{
    const int w = step.w, h = step.h, y = step.y;
    slideOut(display, image, w, h, 0, -y);
}

} // namespace

void addPushEffects(ProcTable& procs)
{
    setProc(procs, 129, pushRight);
    setProc(procs, 130, pushLeft);
    setProc(procs, 131, squeezeRight);
    setProc(procs, 132, squeezeLeft);
    setProc(procs, 133, pushDown);
    setProc(procs, 134, pushUp);
    setProc(procs, 135, squeezeDown);
    setProc(procs, 136, squeezeUp);
    setProc(procs, 173, slideOutRight);
    setProc(procs, 174, slideOutLeft);
    setProc(procs, 175, slideOutDown);
    setProc(procs, 176, slideOutUp);
}

} // namespace vexa::transitions
