/*
 * Paints text stickers: a tag, a banner, a pill and a corner band. Each has its own aspect ratio
 * derived from d.size. Each first draws its shape in d.colour, with d.textColour for lines, and
 * draws the text last with drawFittedText, so the text sits on top.
 */
#include "label_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "text_label.h"

namespace vexa::tools {

QImage paintTag(const StickerDesign& d)
{
    // Integer division: size 160 gives a 200 by 100 tag.
    const int w = d.size * 5 / 4, h = d.size * 5 / 8;
    return paintSticker(w, h, [&](QPainter& p) {
        QPainterPath card;
        card.addRoundedRect(QRectF(w * 0.2, h * 0.08, w * 0.77, h * 0.84), h * 0.1, h * 0.1);
        QPainterPath point;
        point.addPolygon(
            QPolygonF({QPointF(w * 0.03, h * 0.5), QPointF(w * 0.24, h * 0.08), QPointF(w * 0.24, h * 0.92)}));
        point.closeSubpath();
        QPainterPath hole;
        hole.addEllipse(QPointF(w * 0.16, h * 0.5), h * 0.07, h * 0.07);
        // The card and the point are merged into one shape before the hole is cut, so a single
        // outline pen traces the whole tag, including the hole.
        const QPainterPath tag = card.united(point).subtracted(hole);
        p.setPen(QPen(d.colour.darker(130), d.size / 64.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(d.colour);
        p.drawPath(tag);
        p.setPen(QPen(d.textColour, d.size / 96.0, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(w * 0.27, h * 0.17, w * 0.64, h * 0.66), h * 0.06, h * 0.06);
        drawFittedText(p, QRectF(w * 0.29, h * 0.22, w * 0.6, h * 0.56), d.textColour, d.text);
    });
}

QImage paintBanner(const StickerDesign& d)
{
    // Size 100 gives a 160 by 60 banner.
    const int w = d.size * 8 / 5, h = d.size * 3 / 5;
    return paintSticker(w, h, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        // The ends are drawn before the band, so the band hides their inner parts.
        for (const bool right : {false, true}) {
            // Mirrors x for the right-hand end.
            const auto at = [&](qreal x, qreal y) { return QPointF(right ? w - x * w : x * w, y * h); };
            p.setBrush(d.colour.darker(140));
            p.drawPolygon(QPolygonF({at(0.0, 0.3), at(0.22, 0.3), at(0.22, 0.92), at(0.0, 0.92), at(0.07, 0.61)}));
            p.setBrush(d.colour.darker(190));
            p.drawPolygon(QPolygonF({at(0.14, 0.7), at(0.22, 0.7), at(0.22, 0.92)}));
        }
        const QRectF band(w * 0.14, h * 0.08, w * 0.72, h * 0.62);
        p.setBrush(d.colour);
        p.drawRect(band);
        p.setPen(QPen(d.textColour, d.size / 96.0, Qt::DashLine));
        p.drawLine(QPointF(band.left(), band.top() + h * 0.06), QPointF(band.right(), band.top() + h * 0.06));
        p.drawLine(QPointF(band.left(), band.bottom() - h * 0.06), QPointF(band.right(), band.bottom() - h * 0.06));
        // The whole band's height: the glyphs stay between the dashed lines.
        drawFittedText(p, band.adjusted(w * 0.03, 0, -w * 0.03, 0), d.textColour, d.text);
    });
}

QImage paintPill(const StickerDesign& d)
{
    // The pill is d.size wide and 9/20 of it tall.
    const int w = d.size, h = d.size * 9 / 20;
    return paintSticker(w, h, [&](QPainter& p) {
        const QRectF outline(w * 0.02, h * 0.06, w * 0.96, h * 0.88);
        p.setPen(Qt::NoPen);
        p.setBrush(d.textColour);
        // The pill is filled in the text colour; the inset label drawn next covers all of it
        // except a rim of 7% of the height.
        p.drawRoundedRect(outline, outline.height() / 2, outline.height() / 2);
        const qreal rim = h * 0.07;
        // The label gets an empty string; the sticker's text is drawn separately over it.
        drawLabel(p, TextLabel{outline.adjusted(rim, rim, -rim, -rim).toRect(), d.textColour, d.colour, QString()});
        // The text box is inset 0.3 of the height on each side, to keep the text clear of the
        // rounded ends.
        drawFittedText(p, outline.adjusted(h * 0.3, h * 0.1, -h * 0.3, -h * 0.1), d.textColour, d.text);
    });
}

QImage paintCorner(const StickerDesign& d)
{
    const int s = d.size;
    return paintSticker(s, s, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(d.colour);
        // The band runs diagonally across the top-left corner between the lines x + y = 0.3s and x
        // + y = 0.7s. The dashed lines sit at 0.34s and 0.66s.
        p.drawPolygon(QPolygonF({QPointF(0, s * 0.3), QPointF(s * 0.3, 0), QPointF(s * 0.7, 0), QPointF(0, s * 0.7)}));
        p.setPen(QPen(d.textColour, s / 96.0, Qt::DashLine));
        p.drawLine(QPointF(0, s * 0.34), QPointF(s * 0.34, 0));
        p.drawLine(QPointF(0, s * 0.66), QPointF(s * 0.66, 0));
        // Along the band's middle line, x + y = s / 2.
        p.translate(s * 0.25, s * 0.25);
        // Turning by -45° lays the x axis along the band. The text box is 0.56s long and 0.26s
        // tall, centred on (0.25s, 0.25s).
        p.rotate(-45);
        drawFittedText(p, QRectF(-s * 0.28, -s * 0.13, s * 0.56, s * 0.26), d.textColour, d.text);
    });
}

} // namespace vexa::tools
