#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <gtest/gtest.h>
#include <initializer_list>
#include <cstdlib>
#include <string>

#include "model/layer_codec.h"
#include "platform/bitmap.h"

// Sticker pictures whose pixels say where they came from, and surfaces to
// draw them on.
namespace vexa::test {

inline const QColor kTopLeft{220, 30, 30};
inline const QColor kTopRight{30, 200, 30};
inline const QColor kBottomLeft{30, 30, 220};
inline const QColor kBottomRight{240, 220, 20};

// An opaque picture with one colour per quarter.
inline QImage quarteredSticker(int width, int height)
{
    QImage image(width, height, platform::Bitmap::kFormat);
    QPainter p(&image);
    const int hw = width / 2, hh = height / 2;
    p.fillRect(0, 0, hw, hh, kTopLeft);
    p.fillRect(hw, 0, width - hw, hh, kTopRight);
    p.fillRect(0, hh, hw, height - hh, kBottomLeft);
    p.fillRect(hw, hh, width - hw, height - hh, kBottomRight);
    return image;
}

inline QImage plainSticker(int width, int height, const QColor& colour)
{
    QImage image(width, height, platform::Bitmap::kFormat);
    image.fill(colour);
    return image;
}

// A sticker layer at (left, top), everything else at its default.
inline model::StickerLayer stickerAt(int left, int top)
{
    model::StickerLayer layer;
    layer.left = left;
    layer.top = top;
    return layer;
}

// The colour at (x, y) as straight RGBA.
inline QColor colourAt(const platform::Bitmap& surface, int x, int y)
{
    return surface.image().pixelColor(x, y);
}

// True when the pixel is within `tolerance` of `expected` in every channel.
inline bool near(const QColor& actual, const QColor& expected, int tolerance = 2)
{
    return std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance
        && std::abs(actual.alpha() - expected.alpha()) <= tolerance;
}

// "r,g,b,a" for failure messages.
inline std::string describe(const QColor& c)
{
    return QStringLiteral("%1,%2,%3,%4").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha()).toStdString();
}

// A pixel a test expects: where, and what colour (straight RGBA).
struct Probe {
    int x;
    int y;
    QColor colour;
};

inline void expectPixels(const platform::Bitmap& surface, std::initializer_list<Probe> probes)
{
    for (const Probe& p : probes)
        EXPECT_TRUE(near(colourAt(surface, p.x, p.y), p.colour))
            << "at (" << p.x << ", " << p.y << "): " << describe(colourAt(surface, p.x, p.y)) << " instead of "
            << describe(p.colour);
}

} // namespace vexa::test
