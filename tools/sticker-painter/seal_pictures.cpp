/*
 * Paints the two round seal stickers, a pointed sale burst and a scalloped rosette with ribbon
 * tails, on transparent pictures from paintSticker. Both place points with onCircle and finish
 * with a dashed inner ring and text fitted by drawFittedText. Every measure is a share of d.size.
 */
#include "seal_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <numbers>

namespace vexa::tools {

namespace {

constexpr int kDefaultBurstPoints = 18;

// turns 0 is straight up and 0.25 is to the right, because x uses sine and y subtracts cosine in
// y-down picture coordinates.
QPointF onCircle(QPointF centre, qreal radius, qreal turns)
{
    const qreal a = turns * 2 * std::numbers::pi;
    return {centre.x() + std::sin(a) * radius, centre.y() - std::cos(a) * radius};
}

// A dashed ring just inside a seal's edge.
void drawInnerRing(QPainter& p, QPointF centre, qreal radius, const QColor& colour, qreal width)
{
    p.setPen(QPen(colour, width, Qt::DashLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
}

} // namespace

QImage paintBurst(const StickerDesign& d)
{
    const int s = d.size;
    return paintSticker(s, s, [&](QPainter& p) {
        // A variant that does not read as a number gives 0 and so 5 points. Any count below 5 is
        // raised to 5.
        const int points = d.variant.isEmpty() ? kDefaultBurstPoints : std::max(5, d.variant.toInt());
        const QPointF centre(s / 2.0, s / 2.0);
        const qreal outer = s * 0.48, inner = s * 0.40;
        QPolygonF burst;
        // Alternates outer and inner radius. At s = 192 the tips lie 92.16 px from the centre and
        // the notches 76.8 px.
        for (int i = 0; i < 2 * points; ++i)
            burst << onCircle(centre, i % 2 == 0 ? outer : inner, i / (2.0 * points));
        p.setPen(QPen(d.colour.darker(125), s / 64.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(d.colour);
        p.drawPolygon(burst);
        drawInnerRing(p, centre, s * 0.34, d.textColour, s / 80.0);
        drawFittedText(p, QRectF(s * 0.2, s * 0.34, s * 0.6, s * 0.32), d.textColour, d.text);
    });
}

QImage paintRosette(const StickerDesign& d)
{
    const int s = d.size;
    // The height is 1.3 × s (192 gives 249 px in integer arithmetic) to make room for the tails
    // below the medal.
    return paintSticker(s, s * 13 / 10, [&](QPainter& p) {
        const QPointF centre(s / 2.0, s * 0.45);
        // Tails first, so the medal covers where they start.
        p.setPen(Qt::NoPen);
        p.setBrush(d.colour.darker(135));
        for (const qreal side : {-1.0, 1.0}) {
            const qreal x = centre.x() + side * s * 0.16;
            const qreal outerX = x + side * s * 0.14;
            QPolygonF tail;
            tail << QPointF(x - s * 0.1, centre.y()) << QPointF(x + s * 0.1, centre.y())
                 << QPointF(outerX + s * 0.1, s * 1.28) << QPointF(outerX, s * 1.18)
                 << QPointF(outerX - s * 0.1, s * 1.28);
            p.drawPolygon(tail);
        }
        QPainterPath medal;
        // Winding fill and simplified() merge the 24 overlapping circles and the disc into one
        // outline. With an odd-even fill the overlaps would show as holes.
        medal.setFillRule(Qt::WindingFill);
        constexpr int kScallops = 24;
        for (int i = 0; i < kScallops; ++i)
            medal.addEllipse(onCircle(centre, s * 0.4, double(i) / kScallops), s * 0.07, s * 0.07);
        medal.addEllipse(centre, s * 0.41, s * 0.41);
        p.setBrush(d.colour);
        p.drawPath(medal.simplified());
        p.setBrush(d.colour.lighter(115));
        p.drawEllipse(centre, s * 0.32, s * 0.32);
        drawInnerRing(p, centre, s * 0.29, d.textColour, s / 96.0);
        const QRectF words(centre.x() - s * 0.27, centre.y() - s * 0.18, s * 0.54, s * 0.36);
        drawFittedText(p, words, d.textColour, d.text);
    });
}

} // namespace vexa::tools
