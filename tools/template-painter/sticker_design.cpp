#include "sticker_design.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "text_label.h"

namespace vexa::tools {

namespace {

// Room kept free at the ends of a line of text.
constexpr qreal kTextWidthShare = 0.9;

} // namespace

QImage paintSticker(int width, int height, const std::function<void(QPainter&)>& paint)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    paint(p);
    return image;
}

void drawFittedText(QPainter& p, const QRectF& area, const QColor& colour, const QString& text)
{
    if (text.isEmpty())
        return;
    // Glyphs grow with the label's height, so one measure gives the height
    // at which the line just fits the width.
    int height = static_cast<int>(area.height());
    const qreal advance = QFontMetricsF(labelFont(height)).horizontalAdvance(text);
    const qreal room = area.width() * kTextWidthShare;
    if (advance > room)
        height = static_cast<int>(std::floor(height * room / advance));
    const QRectF box(area.left(), area.center().y() - height / 2.0, area.width(), height);
    drawLabel(p, TextLabel{box.toRect(), colour, Qt::transparent, text});
}

void drawEdgedStroke(QPainter& p, const QPainterPath& line, const QColor& colour, qreal width, qreal edge)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, width + 2 * edge, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(line);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(line);
    p.restore();
}

} // namespace vexa::tools
