#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>

class QPainter;
class QPainterPath;

namespace vexa::tools {

// What one shop sticker is made of. `size` is the sticker's main measure in
// pixels (a square's side, a banner's height is a share of it); `variant`
// picks a form within a kind (an arrow's direction, a frame's style).
struct StickerDesign {
    int size = 192;
    QColor colour{0xe6, 0x39, 0x46};
    QColor textColour{Qt::white};
    QString text;
    QString variant;
};

// A transparent picture of the size with `paint` run over it on a smooth
// painter.
QImage paintSticker(int width, int height, const std::function<void(QPainter&)>& paint);

// The text as large as fits in `area`, centred in it, in the label font.
void drawFittedText(QPainter& p, const QRectF& area, const QColor& colour, const QString& text);

// A line stroked `width` wide in the colour over a white edge `edge` wide on
// each side, so it shows on any picture.
void drawEdgedStroke(QPainter& p, const QPainterPath& line, const QColor& colour, qreal width, qreal edge);

} // namespace vexa::tools
