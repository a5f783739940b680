/*
 * Paints one tutorial page onto a copy of the window's picture. It dims everything outside a
 * rounded frame around the target control and outlines that frame. It sizes a bubble to fit the
 * text "number  title" and places it with bubbleRect. It then draws an arrow between the facing
 * edges of the bubble and the frame, and finally the label. The dimming is painted first so the
 * arrow and the bubble stay at full brightness.
 */
#include "callout.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "text_label.h"

namespace vexa::tools {

namespace {

const QColor kAccent(0xff, 0x8a, 0x00);
constexpr int kBubbleHeight = 34;
constexpr int kArrowLength = 110;

// The bubble goes toward the middle of the picture from the control, so it
// stays inside the picture whichever edge the control sits at.
QRect bubbleRect(const QRect& picture, const QRect& target, int width)
{
    const QPointF from = target.center();
    QPointF towards = QPointF(picture.center()) - from;
    const double length = std::hypot(towards.x(), towards.y());
    // When the control's centre is within a pixel of the picture's centre there is no direction,
    // so the bubble goes straight down.
    towards = length < 1 ? QPointF(0, 1) : towards / length;
    // Out of the control along that line, then the arrow's length further.
    const double reach = std::abs(towards.x()) * target.width() / 2.0 + std::abs(towards.y()) * target.height() / 2.0;
    // Reach is half the control's extent along the direction. For direction (1,0) and a 60 px wide
    // control it is 30, so the bubble's centre lands 140 px right of the control's centre.
    const QPointF centre = from + towards * (reach + kArrowLength);
    QRect bubble(0, 0, width, kBubbleHeight);
    bubble.moveCenter(centre.toPoint());
    const QRect inside = picture.adjusted(8, 8, -8, -8);
    bubble.moveLeft(std::clamp(bubble.left(), inside.left(), inside.right() - width));
    // Clamping keeps the whole bubble at least 8 px inside the picture's edges.
    bubble.moveTop(std::clamp(bubble.top(), inside.top(), inside.bottom() - kBubbleHeight));
    return bubble;
}

// The point where the line from `outside` to the middle of `box` meets its edge.
QPointF edgeToward(const QRectF& box, const QPointF& outside)
{
    const QPointF c = box.center();
    const QPointF d = outside - c;
    // A zero offset on an axis gets a huge scale, so only the other axis decides.
    const double sx = d.x() == 0 ? 1e9 : (box.width() / 2) / std::abs(d.x());
    const double sy = d.y() == 0 ? 1e9 : (box.height() / 2) / std::abs(d.y());
    // The smaller scale picks the nearer edge. For a 100x40 box and an outside point 100 right and
    // 10 down, sx is 0.5 and sy is 2, giving 50 right and 5 down, on the right edge. Capping at 1
    // returns the point itself when it lies inside.
    return c + d * std::min({sx, sy, 1.0});
}

void drawArrow(QPainter& p, QPointF from, QPointF to)
{
    const QLineF line(from, to);
    // Arrows under 4 px are skipped, as when the bubble touches the frame.
    if (line.length() < 4)
        return;
    p.setPen(QPen(kAccent, 4, Qt::SolidLine, Qt::RoundCap));
    // The shaft stops 12 px short so its round cap stays under the 16 px head.
    const QLineF shaft(from, line.pointAt(1 - 12 / line.length()));
    p.drawLine(shaft);
    const double angle = qDegreesToRadians(line.angle());
    // QLineF angles turn counter-clockwise with y up, so the sine is negated for screen
    // coordinates.
    const QPointF back = to - QPointF(std::cos(angle), -std::sin(angle)) * 16;
    const QPointF side = QPointF(std::sin(angle), std::cos(angle)) * 9;
    QPainterPath head;
    head.moveTo(to);
    head.lineTo(back + side);
    head.lineTo(back - side);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawPath(head);
}

} // namespace

QImage paintCallout(const QImage& window, const Callout& callout)
{
    QImage page = window.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&page);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect picture = page.rect();
    const QRectF frame = QRectF(callout.target).adjusted(-4, -4, 4, 4);

    // Everything but the control steps back.
    QPainterPath dim;
    dim.addRect(picture);
    QPainterPath hole;
    hole.addRoundedRect(frame, 6, 6);
    p.fillPath(dim.subtracted(hole), QColor(0, 0, 0, 110));
    p.setPen(QPen(kAccent, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(frame, 6, 6);

    const QString text = QStringLiteral("%1  %2").arg(callout.number).arg(callout.title);
    const QFont font = labelFont(kBubbleHeight);
    const int width = QFontMetrics(font).horizontalAdvance(text) + 28;
    const QRect bubble = bubbleRect(picture, frame.toAlignedRect(), width);
    // The tip aims 3 px outside the frame so it does not cover the outline.
    drawArrow(p, edgeToward(QRectF(bubble), frame.center()), edgeToward(frame.adjusted(-3, -3, 3, 3), bubble.center()));
    drawLabel(p, TextLabel{bubble, Qt::white, kAccent, text});
    return page;
}

} // namespace vexa::tools
