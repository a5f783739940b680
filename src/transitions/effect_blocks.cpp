#include "transitions/effect_blocks.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/resample.h"

namespace vexa::transitions {

using platform::Bitmap;

namespace {

QRect sharedRect(const Bitmap& display, const Bitmap& image)
{
    return display.rect().intersected(image.rect());
}

// Index into a source span of `srcLen` for destination offset `d` of a span
// of `dstLen`, sampling at pixel centres.
int nearestIndex(long long d, long long srcLen, long long dstLen)
{
    return static_cast<int>(((2 * d + 1) * srcLen) / (2 * dstLen));
}

// The part `part` of `picture` composited source-over onto `display` with its
// top-left corner at `at`.
void compositePart(Bitmap& display, const Bitmap& picture, const QRect& part, QPoint at)
{
    const Bitmap layer = picture; // shallow; see reveal()
    const QPoint shift = at - part.topLeft();
    const QRect area = part.intersected(layer.rect()).translated(shift).intersected(display.rect());
    if (area.isEmpty())
        return;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::uint32_t* out = display.row(y) + area.left();
        const std::uint32_t* in = layer.row(y - shift.y()) + (area.left() - shift.x());
        for (int i = 0; i < area.width(); ++i)
            out[i] = sourceOver(in[i], out[i]);
    }
}

// A layer at least `size` big, kept per thread so that the scaled drawing of
// every frame does not allocate and fault in a fresh buffer; its content is
// meaningless between calls.
Bitmap& scratchLayer(QSize size)
{
    thread_local Bitmap layer;
    if (layer.width() < size.width() || layer.height() < size.height())
        layer = Bitmap(std::max(layer.width(), size.width()), std::max(layer.height(), size.height()));
    return layer;
}

} // namespace

QRect stepFrame(const Bitmap& display, const Bitmap& image, int w, int h)
{
    return QRect(0, 0, std::max(w, 0), std::max(h, 0)).intersected(sharedRect(display, image));
}

void reveal(Bitmap& display, const Bitmap& picture, const QRect& r)
{
    // A shallow copy: should `picture` share pixels with `display`, the first
    // write detaches the display and the copy keeps what was there.
    const Bitmap image = picture;
    if (!r.isValid())
        return;
    const QRect area = r.intersected(sharedRect(display, image));
    if (area.isEmpty())
        return;
    const std::size_t bytes = sizeof(std::uint32_t) * static_cast<std::size_t>(area.width());
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memcpy(display.row(y) + area.left(), image.row(y) + area.left(), bytes);
}

void scalePartInto(Bitmap& display, const Bitmap& image, const QRect& from, const QRect& to)
{
    if (!from.isValid() || !to.isValid())
        return;
    const QRect source = from.intersected(image.rect());
    const QRect visible = to.intersected(display.rect());
    if (source.isEmpty() || visible.isEmpty())
        return;
    // The layer covers only what can be seen; it starts transparent so that
    // a transparent picture is laid over the display, not copied onto it.
    Bitmap& layer = scratchLayer(visible.size());
    if (layer.isNull())
        return;
    const QRect used(QPoint(0, 0), visible.size());
    for (int y = 0; y < used.height(); ++y)
        std::memset(layer.row(y), 0, sizeof(std::uint32_t) * static_cast<std::size_t>(used.width()));
    const QRectF target(to.translated(-visible.topLeft()));
    if (source == image.rect()) {
        platform::resampleBicubic(image, QRectF(source), layer, target);
    } else {
        // A part is cut out first, so the filter repeats the part's own edge
        // instead of reaching into the pixels beyond it.
        const Bitmap part(image.image().copy(source));
        platform::resampleBicubic(part, QRectF(part.rect()), layer, target);
    }
    compositePart(display, layer, used, visible.topLeft());
}

void scaleInto(Bitmap& display, const Bitmap& image, const QRect& r)
{
    scalePartInto(display, image, image.rect(), r);
}

void placePartAt(Bitmap& display, const Bitmap& picture, const QRect& from, int dx, int dy)
{
    const Bitmap image = picture; // shallow; see reveal()
    if (!from.isValid())
        return;
    const QRect source = from.intersected(image.rect());
    if (source.isEmpty())
        return;
    const QPoint shift(dx - source.left(), dy - source.top());
    const QRect area = source.translated(shift).intersected(display.rect());
    if (area.isEmpty())
        return;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::uint32_t* out = display.row(y) + area.left();
        const std::uint32_t* in = image.row(y - shift.y()) + (area.left() - shift.x());
        for (int i = 0; i < area.width(); ++i)
            out[i] = sourceOver(in[i], out[i]);
    }
}

void placeAt(Bitmap& display, const Bitmap& image, int dx, int dy)
{
    placePartAt(display, image, image.rect(), dx, dy);
}

void stretchOnto(Bitmap& display, const Bitmap& picture, const QRect& from, const QRect& to, bool throughLayer)
{
    const Bitmap image = picture; // shallow; see reveal()
    if (!from.isValid() || !to.isValid())
        return;
    const QRect source = from.intersected(image.rect());
    const QRect area = to.intersected(display.rect());
    if (source.isEmpty() || to.isEmpty() || area.isEmpty())
        return;
    // Source column of every visible destination column, worked out once.
    std::vector<int> columns(static_cast<std::size_t>(area.width()));
    for (int i = 0; i < area.width(); ++i)
        columns[static_cast<std::size_t>(i)] =
            source.left() + nearestIndex(area.left() + i - to.left(), source.width(), to.width());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const int sy = source.top() + nearestIndex(y - to.top(), source.height(), to.height());
        const std::uint32_t* in = image.row(sy);
        std::uint32_t* out = display.row(y) + area.left();
        if (throughLayer) {
            for (int i = 0; i < area.width(); ++i)
                out[i] = sourceOver(in[columns[static_cast<std::size_t>(i)]], out[i]);
        } else {
            for (int i = 0; i < area.width(); ++i)
                out[i] = in[columns[static_cast<std::size_t>(i)]];
        }
    }
}

void compositeOver(Bitmap& display, const Bitmap& layer, int dx, int dy)
{
    compositePart(display, layer, layer.rect(), QPoint(dx, dy));
}

} // namespace vexa::transitions
