/*
 * Paints the round badge straight onto a transparent square: a filled disc, a dashed ring inset a
 * twelfth of the diameter, and the text centred on a band-less label.
 */
#include "badge_picture.h"

#include <QPainter>

#include "text_label.h"

namespace vexa::tools {

QImage paintBadge(const BadgeDesign& d)
{
    QImage badge(d.diameter, d.diameter, QImage::Format_ARGB32_Premultiplied);
    badge.fill(Qt::transparent);
    QPainter p(&badge);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal margin = d.diameter / 32.0;
    const QRectF disc(margin, margin, d.diameter - 2 * margin, d.diameter - 2 * margin);
    p.setPen(Qt::NoPen);
    p.setBrush(d.colour);
    p.drawEllipse(disc);
    const qreal ring = d.diameter / 12.0;
    p.setPen(QPen(d.textColour, std::max(1.0, d.diameter / 64.0), Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(disc.adjusted(ring, ring, -ring, -ring));
    const int side = d.diameter * 2 / 3;
    // Line height shrinks with text length and is at least halved. Diameter 160 gives side 106, so
    // "SALE" gets 26 px and a box 31 px tall.
    const int textHeight = side / std::max<int>(2, d.text.size());
    drawLabel(p, TextLabel{QRect((d.diameter - side) / 2, (d.diameter - textHeight * 6 / 5) / 2, side, textHeight * 6 / 5),
                           d.textColour, Qt::transparent, d.text});
    return badge;
}

} // namespace vexa::tools
