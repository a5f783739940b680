/*
 * Paints three plain symbol stickers, a shaded heart, a five-pointed star and a check mark, each
 * on a square transparent picture from paintSticker. Every coordinate is a share of d.size. None
 * uses d.text, and only the check reads d.variant.
 */
#include "symbol_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace vexa::tools {

QImage paintHeart(const StickerDesign& d)
{
    const qreal s = d.size;
    return paintSticker(d.size, d.size, [&](QPainter& p) {
        // Maps shares of the side to pixels. The heart's control points mirror about x = 0.5, so
        // its halves meet at the top notch (0.5, 0.27) and the bottom tip (0.5, 0.9).
        const auto at = [s](qreal x, qreal y) { return QPointF(x * s, y * s); };
        QPainterPath heart;
        heart.moveTo(at(0.5, 0.9));
        heart.cubicTo(at(0.06, 0.58), at(0.0, 0.24), at(0.28, 0.14));
        heart.cubicTo(at(0.4, 0.1), at(0.48, 0.18), at(0.5, 0.27));
        heart.cubicTo(at(0.52, 0.18), at(0.6, 0.1), at(0.72, 0.14));
        heart.cubicTo(at(1.0, 0.24), at(0.94, 0.58), at(0.5, 0.9));
        QRadialGradient shade(at(0.35, 0.3), s * 0.7);
        shade.setColorAt(0, d.colour.lighter(130));
        shade.setColorAt(1, d.colour.darker(115));
        p.setPen(QPen(d.colour.darker(140), s / 64, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(shade);
        p.drawPath(heart);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 110));
        // The highlight fills the rectangle between the two corner points, 0.14 s wide and 0.12 s
        // high, in translucent white.
        p.drawEllipse(QRectF(at(0.2, 0.22), at(0.34, 0.34)));
    });
}

QImage paintStar(const StickerDesign& d)
{
    const qreal s = d.size;
    return paintSticker(d.size, d.size, [&](QPainter& p) {
        // The centre sits at 0.53 s so the star balances: the top tip reaches 0.07 s and the two
        // lower tips about 0.90 s.
        const QPointF centre(s / 2, s * 0.53);
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            const qreal r = (i % 2 == 0 ? 0.46 : 0.2) * s;
            const qreal a = i * std::numbers::pi / 5;
            star << QPointF(centre.x() + std::sin(a) * r, centre.y() - std::cos(a) * r);
        }
        p.setPen(QPen(d.colour.darker(135), s / 40, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(d.colour);
        p.drawPolygon(star);
    });
}

QImage paintCheck(const StickerDesign& d)
{
    const qreal s = d.size;
    return paintSticker(d.size, d.size, [&](QPainter& p) {
        QPainterPath tick;
        tick.moveTo(s * 0.26, s * 0.52);
        tick.lineTo(s * 0.43, s * 0.69);
        tick.lineTo(s * 0.76, s * 0.33);
        p.setBrush(Qt::NoBrush);
        // Only the exact word "circle" draws the disc. Any other variant, empty included, draws
        // the bare tick with a white edge.
        if (d.variant == QLatin1String("circle")) {
            p.setPen(QPen(d.textColour, s / 48));
            p.setBrush(d.colour);
            p.drawEllipse(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92));
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(d.textColour, s * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(tick);
        } else {
            drawEdgedStroke(p, tick, d.colour, s * 0.12, s * 0.025);
        }
    });
}

} // namespace vexa::tools
