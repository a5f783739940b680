/*
 * Checks strokeWidening against a plain reference that strokes a path at every width from 1 to
 * count with flat caps and round joins. Both draw onto the same opaque fill. largestDifference
 * then takes the biggest gap in any of the four bytes of any pixel, and the results may differ by
 * at most 2.
 */
#include <QPainter>
#include <QPen>
#include <gtest/gtest.h>
#include <cstdlib>

#include "overlay/text_path.h"
#include "overlay/text_strokes.h"
#include "platform/bitmap.h"

namespace vexa::overlay {
namespace {

using platform::Bitmap;

// Both bitmaps are assumed to have the same size; shifts of 0, 8, 16 and 24 read each channel
// byte.
int largestDifference(const Bitmap& a, const Bitmap& b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int shift = 0; shift < 32; shift += 8)
                most = std::max(most, std::abs(int((a.pixel(x, y) >> shift) & 0xff) -
                                               int((b.pixel(x, y) >> shift) & 0xff)));
    return most;
}

// Every width drawn, one after another, with nothing left out.
void everyWidth(QPainter& painter, const QPainterPath& path, int count, const QColor& colour)
{
    for (int width = 1; width <= count; ++width)
        painter.strokePath(path, QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
}

// The widening strokes leave out only widths that no longer show: the halo
// looks the same as when every width is drawn.
TEST(TextStrokes, WideningLooksLikeEveryWidthDrawn)
{
    // A CJK and a Latin glyph, moved down and right so the widest halo still fits inside the 220
    // by 140 bitmaps.
    QPainterPath letters = textPath(QString::fromUtf8("字A"), layerFont("Noto Sans CJK SC", 50, 1), false);
    letters.translate(50, 90);
    // Alphas from barely visible to opaque, each with a short and a long run of widths;
    // overlapping translucent strokes are where leaving out a width would show.
    for (const int alpha : {8, 62, 153, 255}) {
        for (const int count : {3, 30}) {
            Bitmap fast(220, 140), full(220, 140);
            fast.fill(0xFF336699);
            full.fill(0xFF336699);
            const QColor colour(200, 2, 2, alpha);
            {
                QPainter p(&fast.image());
                p.setRenderHint(QPainter::Antialiasing);
                strokeWidening(p, letters, count, colour);
            }
            {
                QPainter p(&full.image());
                p.setRenderHint(QPainter::Antialiasing);
                everyWidth(p, letters, count, colour);
            }
            EXPECT_LE(largestDifference(fast, full), 2) << "alpha " << alpha << ", " << count << " widths";
        }
    }
}

TEST(TextStrokes, InvisibleColourDrawsNothing)
{
    Bitmap surface(40, 40);
    surface.fill(0);
    QPainterPath square;
    square.addRect(10, 10, 20, 20);
    QPainter p(&surface.image());
    // A zero-alpha colour over a zero-filled surface must leave every byte at zero, even with 150
    // widths.
    strokeWidening(p, square, 150, QColor(0, 2, 2, 0));
    // Ending the painter makes sure the drawing is finished before the pixels are compared.
    p.end();
    EXPECT_EQ(largestDifference(surface, Bitmap(40, 40)), 0);
}

} // namespace
} // namespace vexa::overlay
