#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <span>

class QPainter;
class QPainterPath;

namespace vexa::tools {

// What one decoration picture is made of: its size in pixels and the form
// (`variant`) within its kind, e.g. the "gold" video edge.
struct DecorationDesign {
    QSize size{1280, 720};
    QString variant;
};

// One form of a kind: its name and what paints it on a transparent canvas
// of the design's size.
struct PaintForm {
    const char* name;
    void (*paint)(QPainter&, const DecorationDesign&);
};

// The names of the forms, for a message: "a, b or c".
QString formNames(std::span<const PaintForm> forms);

// Measures are taken on the shorter side, so all shapes of one design look
// alike: a hundredth of it.
qreal unit(const DecorationDesign& d);

// The whole picture.
QRectF canvasRect(const DecorationDesign& d);

// Lays `paint` out once per side of a w x h picture, turned so that the side
// runs along x from 0 to `length` and the inside lies towards +y, and clipped
// to the side's mitred share of a band `thickness` wide.
void forEachSide(QPainter& p, QSizeF size, qreal thickness, const std::function<void(qreal length)>& paint);

// A band `thickness` wide along the inside of the picture's edges.
QPainterPath edgeBand(QSizeF size, qreal thickness);

// Makes the path fully transparent, whatever was painted there.
void clearInside(QPainter& p, const QPainterPath& path);

// A soft dark shadow of the shape, moved down by `drop`, over what is painted.
void drawSoftShadow(QPainter& p, QSize canvas, const QPainterPath& shape, qreal drop, int radius, qreal opacity);

} // namespace vexa::tools
