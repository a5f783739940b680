#pragma once

#include <QRect>
#include <QString>
#include <cstdint>

#include "model/layer_codec.h"
#include "platform/bitmap.h"

// Small helpers for looking at drawn text layers.
namespace vexa::overlay::testing {

inline int alphaOf(std::uint32_t argb) { return int(argb >> 24); }

// The box of the pixels whose alpha is above `threshold`.
inline QRect paintedBox(const platform::Bitmap& bitmap, int threshold = 0)
{
    QRect box;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if (alphaOf(bitmap.pixel(x, y)) > threshold)
                box |= QRect(x, y, 1, 1);
    return box;
}

inline int maxAlpha(const platform::Bitmap& bitmap)
{
    int most = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            most = std::max(most, alphaOf(bitmap.pixel(x, y)));
    return most;
}

// A plain layer: one white fill, no outline, no plate, unrotated.
inline model::TextLayer plainLayer(int left = 10, int top = 10, int size = 40)
{
    model::TextLayer layer;
    layer.left = left;
    layer.top = top;
    layer.size = size;
    layer.font = QStringLiteral("黑体");
    layer.stroke = 0;
    layer.colour1 = 0xFFFFFF;
    layer.colour2 = 0xFFFFFF;
    return layer;
}

// A one-entry list of a shown text layer.
inline QString listOf(const QString& text, const model::TextLayer& layer)
{
    return model::SerializeLayerList({model::textEntry(text, layer)});
}

} // namespace vexa::overlay::testing
