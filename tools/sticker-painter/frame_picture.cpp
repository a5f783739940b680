/*
 * Draws outline-only frames on a square canvas d.size wide. isFrameVariant lists the four names.
 * paintFrame draws "round", "round-dashed" and "square" by name and treats any other variant as
 * the double square.
 */
#include "frame_picture.h"

#include <QPainter>
#include <QStringList>

namespace vexa::tools {

bool isFrameVariant(const QString& variant)
{
    return QStringList{"round", "square", "round-dashed", "square-double"}.contains(variant);
}

QImage paintFrame(const StickerDesign& d)
{
    const qreal s = d.size;
    return paintSticker(d.size, d.size, [&](QPainter& p) {
        p.setBrush(Qt::NoBrush);
        // For s = 280, band is 20, the outer shape spans 20 to 260 and the inner shape spans 40 to
        // 240. The pens are centred on these outlines, so a full-band pen leaves a 10 px margin.
        const qreal band = s / 14;
        const QRectF outer(band, band, s - 2 * band, s - 2 * band);
        const QRectF inner = outer.adjusted(band, band, -band, -band);
        // The thin inner line uses the text colour, not the frame colour.
        const QPen thin(d.textColour, s / 96);
        if (d.variant == QLatin1String("round")) {
            p.setPen(QPen(d.colour, band));
            p.drawEllipse(outer);
            p.setPen(thin);
            p.drawEllipse(inner);
        } else if (d.variant == QLatin1String("round-dashed")) {
            p.setPen(QPen(d.colour, band * 0.7, Qt::DashLine, Qt::RoundCap));
            p.drawEllipse(outer);
        } else if (d.variant == QLatin1String("square")) {
            p.setPen(QPen(d.colour, band, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.drawRoundedRect(outer, band, band);
            p.setPen(thin);
            p.drawRoundedRect(inner, band / 2, band / 2);
        } else {
            p.setPen(QPen(d.colour, band * 0.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.drawRect(outer);
            p.setPen(QPen(d.colour, band * 0.3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.drawRect(inner);
        }
    });
}

} // namespace vexa::tools
