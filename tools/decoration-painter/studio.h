#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QPointF>
#include <QRectF>

#include "decoration_design.h"

class QPainter;

namespace vexa::tools {

// Where a product stands in its photo: `u` is a hundredth of the photo's
// shorter side, `centre` the middle of the floor under the product.
struct Stage {
    qreal u;
    QPointF centre;
    // A point `x`, `y` hundredths away from the centre (y upwards).
    QPointF at(qreal x, qreal y) const { return {centre.x() + x * u, centre.y() - y * u}; }
};

// Paints a paper sweep behind and under the product: the wall colour at the
// top, a soft fall to the floor colour without a line, a light behind the
// product and darker corners. Answers where the product stands.
Stage paintStudio(QPainter& p, const DecorationDesign& d, const QColor& wall, const QColor& floor);

// The soft shadow the product casts on the floor: an ellipse `width` by
// `depth` hundredths under the centre, moved by `dx`.
void drawFloorShadow(QPainter& p, const DecorationDesign& d, const Stage& s, qreal width, qreal depth, qreal dx = 0);

// A body turned on a lathe (cup, bottle, pot), seen slightly from above:
// from `top` to `bottom` (hundredths above the floor) and from half-width
// `topHalf` to `bottomHalf`, shaded as round in the light from the left.
// `tilt` is the depth of its end ellipses as a share of their width.
void drawTurnedBody(QPainter& p, const Stage& s, qreal top, qreal bottom, qreal topHalf, qreal bottomHalf,
                    const QColor& colour, qreal tilt = 0.18);

// The top face of a turned body.
void drawTurnedTop(QPainter& p, const Stage& s, qreal top, qreal half, const QColor& colour, qreal tilt = 0.18);

// A shading across a round surface lit from the left, from x0 to x1.
QLinearGradient roundShade(qreal x0, qreal x1, const QColor& colour);

// A round bar along the path (a handle, a head band): `width` wide in the
// colour, with a thin lighter line where the light catches it.
void drawTube(QPainter& p, const QPainterPath& path, const QColor& colour, qreal width);

// A soft white glint, for glossy surfaces.
void drawGlint(QPainter& p, const QRectF& area, int alpha);

} // namespace vexa::tools
