#include "overlay/text_strokes.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

namespace vexa::overlay {

QLinearGradient textGradient(const QRectF& bounds, int direction, bool vertical, const QColor& from,
                             const QColor& to)
{
    const qreal x = bounds.x(), y = bounds.y(), w = bounds.width(), h = bounds.height();
    QPointF start(x, y), end(x, y + h);
    switch (direction) {
    case 1:
        end = {x + w, y};
        break;
    case 2:
        start = vertical ? QPointF(x - w, y) : QPointF(x, y - h);
        end = vertical ? QPointF(x + 2 * w, y + h) : QPointF(x + w, y + 2 * h);
        break;
    case 3:
        start = vertical ? QPointF(x - w, y + h) : QPointF(x, y + 2 * h);
        end = vertical ? QPointF(x + 2 * w, y) : QPointF(x + w, y - h);
        break;
    default:
        break;
    }
    QLinearGradient gradient(start, end);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    return gradient;
}

namespace {

// How many overlapping coats of `alpha` bring any pixel to within half a
// colour step of the coat's colour.
int coatsToCover(int alpha)
{
    int coats = 1;
    for (double left = 255.0 * (255 - alpha) / 255; left >= 0.5; left *= (255.0 - alpha) / 255)
        ++coats;
    return coats;
}

// The narrowest stroke that still changes a pixel. Any pixel a stroke of
// width w touches lies wholly under every stroke of width w + 3 or more; once
// `coatsToCover` of those lie over it, the narrower strokes beneath no longer
// show. One more width is kept for the stroker's curve flattening.
int narrowestVisible(int count, int alpha)
{
    return std::max(1, count - coatsToCover(alpha) - 2);
}

} // namespace

void strokeWidening(QPainter& painter, const QPainterPath& path, int count, const QColor& colour)
{
    if (colour.alpha() == 0)
        return;
    for (int width = narrowestVisible(count, colour.alpha()); width <= count; ++width)
        painter.strokePath(path, QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
}

void drawPlate(QPainter& painter, const QRectF& textBounds, int margin, const QColor& colour)
{
    QPainterPath plate;
    plate.addRect(textBounds.adjusted(-10, -10, 10, 10));
    strokeWidening(painter, plate, margin, colour);
    painter.fillPath(plate, colour);
}

} // namespace vexa::overlay
