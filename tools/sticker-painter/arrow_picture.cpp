/*
 * Paints arrow stickers on a square canvas d.size wide. paintArrow chooses the drawing by
 * d.variant, and isArrowVariant accepts exactly the names paintArrow draws. Block arrows share one
 * right-pointing polygon that is rotated about the centre by the angle kBlockTurns pairs with the
 * name. Curved and chevron arrows stroke their line with drawEdgedStroke. A variant matching no
 * name draws nothing.
 */
#include "arrow_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>
#include <utility>

namespace vexa::tools {

namespace {

// Block arrows are drawn pointing right and turned.
constexpr std::array<std::pair<const char*, int>, 4> kBlockTurns = {
    {{"right", 0}, {"down", 90}, {"left", 180}, {"up", 270}}};

// The shape filled with the colour on a white edge as wide as `edge`.
void drawEdged(QPainter& p, const QPainterPath& shape, const QColor& colour, qreal edge)
{
    // The pen is centred on the outline, so half the edge width lies outside the fill. Round joins
    // round off the white edge at the corners.
    p.setPen(QPen(Qt::white, edge, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour);
    p.drawPath(shape);
}

QPainterPath polygonPath(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

void paintBlock(QPainter& p, qreal s, int turn, const QColor& colour)
{
    // The rotation is about the canvas centre. With turn 90, the tip at (0.93s, 0.5s) maps to
    // (0.5s, 0.93s), which points down because y grows downward.
    p.translate(s / 2, s / 2);
    p.rotate(turn);
    p.translate(-s / 2, -s / 2);
    drawEdged(p,
              polygonPath({{s * 0.08, s * 0.36}, {s * 0.52, s * 0.36}, {s * 0.52, s * 0.14}, {s * 0.93, s * 0.5},
                           {s * 0.52, s * 0.86}, {s * 0.52, s * 0.64}, {s * 0.08, s * 0.64}}),
              colour, s / 24);
}

void paintCurved(QPainter& p, qreal s, const QColor& colour)
{
    QPainterPath sweep;
    sweep.moveTo(s * 0.14, s * 0.86);
    sweep.quadTo(s * 0.16, s * 0.34, s * 0.62, s * 0.32);
    const qreal edge = s / 48;
    drawEdgedStroke(p, sweep, colour, s * 0.13, edge);
    // The head is drawn after the stroke, so it covers the stroke's end at (0.62s, 0.32s). Its
    // white pen is twice the stroke's edge value.
    drawEdged(p, polygonPath({{s * 0.58, s * 0.1}, {s * 0.92, s * 0.32}, {s * 0.58, s * 0.54}}), colour, 2 * edge);
}

void paintChevrons(QPainter& p, qreal s, const QColor& colour)
{
    QPainterPath chevrons;
    // Both chevrons, at x 0.2s and 0.5s and each 0.28s deep, go into one path, so a single
    // drawEdgedStroke call draws them.
    for (const qreal x : {s * 0.2, s * 0.5}) {
        chevrons.moveTo(x, s * 0.22);
        chevrons.lineTo(x + s * 0.28, s * 0.5);
        chevrons.lineTo(x, s * 0.78);
    }
    drawEdgedStroke(p, chevrons, colour, s * 0.12, s / 48);
}

} // namespace

bool isArrowVariant(const QString& variant)
{
    // Every block arrow name counts, in addition to the two named non-block variants.
    for (const auto& [name, turn] : kBlockTurns)
        if (variant == QLatin1String(name))
            return true;
    return variant == QLatin1String("curved") || variant == QLatin1String("chevrons");
}

QImage paintArrow(const StickerDesign& d)
{
    const qreal s = d.size;
    return paintSticker(d.size, d.size, [&](QPainter& p) {
        if (d.variant == QLatin1String("curved")) {
            paintCurved(p, s, d.colour);
        } else if (d.variant == QLatin1String("chevrons")) {
            paintChevrons(p, s, d.colour);
        } else {
            for (const auto& [name, turn] : kBlockTurns)
                if (d.variant == QLatin1String(name))
                    paintBlock(p, s, turn, d.colour);
        }
    });
}

} // namespace vexa::tools
