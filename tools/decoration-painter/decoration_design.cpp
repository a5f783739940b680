/*
 * Shared helpers for the decoration forms: a size unit, the whole-canvas rectangle, a band along
 * the edges, a mitred layout for each side, an erase-to-transparent fill and a blurred drop
 * shadow. Forms measure everything in unit(), so the same numbers scale with the picture. The
 * helpers that change painter state save it first and restore it after, so a form's pen, clip and
 * transform are the same after each call.
 */
#include "decoration_design.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>
#include <algorithm>

#include "soft_blur.h"

namespace vexa::tools {

QString formNames(std::span<const PaintForm> forms)
{
    QStringList names;
    for (const PaintForm& form : forms)
        names << QString::fromLatin1(form.name);
    // The last name is held back so it can be joined with "or". Forms a, b and c give "a, b or c",
    // and a single form gives just its name.
    const QString last = names.takeLast();
    return names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

qreal unit(const DecorationDesign& d)
{
    // For 1280x720 the shorter side is 720, so one unit is 7.2 pixels.
    return std::min(d.size.width(), d.size.height()) / 100.0;
}

QRectF canvasRect(const DecorationDesign& d)
{
    return QRectF(QPointF(0, 0), QSizeF(d.size));
}

void forEachSide(QPainter& p, QSizeF size, qreal thickness, const std::function<void(qreal length)>& paint)
{
    const qreal w = size.width(), h = size.height();
    // Where each side starts and how far it is turned: top, right, bottom, left.
    const struct {
        QPointF start;
        qreal turn;
        qreal length;
    } sides[] = {{{0, 0}, 0, w}, {{w, 0}, 90, h}, {{w, h}, 180, w}, {{0, h}, 270, h}};
    for (const auto& side : sides) {
        p.save();
        p.translate(side.start);
        p.rotate(side.turn);
        const qreal t = thickness, l = side.length;
        QPainterPath share;
        // A trapezoid: full length on the outer edge and shortened by t at each end on the inner
        // edge. Neighbouring sides therefore meet on a 45-degree seam and never overlap.
        share.addPolygon(QPolygonF({QPointF(0, 0), QPointF(l, 0), QPointF(l - t, t), QPointF(t, t)}));
        share.closeSubpath();
        p.setClipPath(share);
        paint(l);
        p.restore();
    }
}

QPainterPath edgeBand(QSizeF size, qreal thickness)
{
    QPainterPath band;
    // Odd-even fill turns the inner rectangle into a hole, leaving only the ring between the two
    // rectangles.
    band.setFillRule(Qt::OddEvenFill);
    band.addRect(QRectF(QPointF(0, 0), size));
    band.addRect(QRectF(QPointF(0, 0), size).adjusted(thickness, thickness, -thickness, -thickness));
    return band;
}

void clearInside(QPainter& p, const QPainterPath& path)
{
    p.save();
    // Clear mode makes every covered pixel transparent whatever colour is filled, so this erases
    // what was painted.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillPath(path, Qt::transparent);
    p.restore();
}

void drawSoftShadow(QPainter& p, QSize canvas, const QPainterPath& shape, qreal drop, int radius, qreal opacity)
{
    QImage shadow(canvas, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter s(&shadow);
        s.setRenderHint(QPainter::Antialiasing);
        // The shadow image copies the caller's transform so the shape lands where it would on the
        // canvas. The drop is then added in those transformed units.
        s.setTransform(p.transform());
        s.translate(0, drop);
        s.fillPath(shape, Qt::black);
    }
    p.save();
    // The transform is reset because it is already baked into the full-canvas shadow image. The
    // opacity multiplies any opacity the painter already has.
    p.resetTransform();
    p.setOpacity(p.opacity() * opacity);
    p.drawImage(0, 0, blurred(shadow, radius));
    p.restore();
}

} // namespace vexa::tools
