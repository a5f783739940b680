/*
 * Paints the shared studio backdrop for product photos and gives the shaping helpers that product
 * painters draw on top of it. paintStudio must run first: it fills the whole canvas and returns
 * the Stage whose `at` mapping every other helper takes its coordinates from. The other helpers
 * paint over what is already there, so callers order them back to front. Shapes are given in
 * hundredths scaled by Stage::u, with x to the right of the floor centre and y upward.
 */
#include "studio.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace vexa::tools {

Stage paintStudio(QPainter& p, const DecorationDesign& d, const QColor& wall, const QColor& floor)
{
    const QRectF all = canvasRect(d);
    const qreal h = all.height();
    // The floor centre sits at 80% of the height, so on a 1000 px tall canvas the product stands
    // on y = 800 with most of the picture above it.
    const Stage stage{unit(d), QPointF(all.center().x(), h * 0.8)};
    // The wall colour darkens a little at the top and holds to 45% of the height. It then blends
    // into the floor colour by 72%, and the floor darkens again at the bottom. The wide 0.45 to
    // 0.72 span is what hides the join.
    QLinearGradient sweep(0, 0, 0, h);
    sweep.setColorAt(0, wall.darker(108));
    sweep.setColorAt(0.45, wall);
    sweep.setColorAt(0.72, floor);
    sweep.setColorAt(1, floor.darker(110));
    p.fillRect(all, sweep);
    // The light is centred at 45% of the height, above the floor point, with a radius of 45% of
    // the larger side. It fades from translucent white to nothing.
    QRadialGradient light(QPointF(all.center().x(), h * 0.45), std::max(all.width(), h) * 0.45);
    light.setColorAt(0, QColor(255, 255, 255, 110));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(all, light);
    // Transparent out to 60% of a radius of 75% of the larger side, then rising to black at alpha
    // 55, so only the edges and corners darken.
    QRadialGradient corners(all.center(), std::max(all.width(), h) * 0.75);
    corners.setColorAt(0.6, QColor(0, 0, 0, 0));
    corners.setColorAt(1, QColor(0, 0, 0, 55));
    p.fillRect(all, corners);
    return stage;
}

void drawFloorShadow(QPainter& p, const DecorationDesign& d, const Stage& s, qreal width, qreal depth, qreal dx)
{
    QPainterPath shadow;
    shadow.addEllipse(s.at(dx, 0), width / 2 * s.u, depth / 2 * s.u);
    // The integer argument is half the scaled depth, truncated, plus 2. It is therefore at least 2
    // even for a very flat shadow.
    drawSoftShadow(p, d.size, shadow, 0, static_cast<int>(depth * s.u * 0.5) + 2, 0.45);
    // A darker core where the product touches the floor.
    QPainterPath contact;
    // The contact ellipse is 0.8 of the width and 0.4 of the depth across, with a smaller integer
    // argument (u + 1), so it is smaller and tighter than the outer shadow.
    contact.addEllipse(s.at(dx, 0), width * 0.4 * s.u, depth * 0.2 * s.u);
    drawSoftShadow(p, d.size, contact, 0, static_cast<int>(s.u) + 1, 0.4);
}

QLinearGradient roundShade(qreal x0, qreal x1, const QColor& colour)
{
    // The gradient runs along x only, so the shading is the same at every height. It is dark at
    // x0, brightest at 28% (the lit left side), base colour at 55% and darkest at x1.
    QLinearGradient shade(x0, 0, x1, 0);
    shade.setColorAt(0, colour.darker(150));
    shade.setColorAt(0.28, colour.lighter(125));
    shade.setColorAt(0.55, colour);
    shade.setColorAt(0.9, colour.darker(140));
    shade.setColorAt(1, colour.darker(170));
    return shade;
}

void drawTurnedBody(QPainter& p, const Stage& s, qreal top, qreal bottom, qreal topHalf, qreal bottomHalf,
                    const QColor& colour, qreal tilt)
{
    // Stage::at turns y upward into screen y downward, so `top` points have smaller screen y than
    // `bottom` points.
    const QPointF topLeft = s.at(-topHalf, top), topRight = s.at(topHalf, top);
    const QPointF bottomLeft = s.at(-bottomHalf, bottom);
    QPainterPath body;
    body.moveTo(topLeft);
    body.lineTo(bottomLeft);
    // The near half of the bottom ellipse.
    body.arcTo(QRectF(bottomLeft.x(), bottomLeft.y() - bottomHalf * tilt * s.u, 2 * bottomHalf * s.u,
                      2 * bottomHalf * tilt * s.u),
               180, 180);
    body.lineTo(topRight);
    // The top arc runs clockwise from 0° (the right end) through 270° (the near, lower side) to
    // topLeft. This leaves the far half of the top ellipse outside the body, to be shown by
    // drawTurnedTop. The bottom arc goes 180° to 360° for the same near half.
    body.arcTo(QRectF(topLeft.x(), topLeft.y() - topHalf * tilt * s.u, 2 * topHalf * s.u, 2 * topHalf * tilt * s.u), 0,
               -180);
    body.closeSubpath();
    // One gradient spans the wider end, so a tapered body is shaded consistently from top to
    // bottom.
    const qreal widest = std::max(topHalf, bottomHalf);
    p.setPen(Qt::NoPen);
    p.setBrush(roundShade(s.at(-widest, 0).x(), s.at(widest, 0).x(), colour));
    p.drawPath(body);
}

void drawTurnedTop(QPainter& p, const Stage& s, qreal top, qreal half, const QColor& colour, qreal tilt)
{
    const QPointF centre = s.at(0, top);
    // Light left, dark right, matching roundShade's light from the left.
    QLinearGradient face(centre.x() - half * s.u, 0, centre.x() + half * s.u, 0);
    face.setColorAt(0, colour.lighter(115));
    face.setColorAt(1, colour.darker(115));
    p.setPen(QPen(colour.darker(130), s.u * 0.2));
    p.setBrush(face);
    // The ellipse height is tilt times its width: half 10 with tilt 0.18 gives 20u by 3.6u.
    p.drawEllipse(centre, half * s.u, half * tilt * s.u);
}

void drawTube(QPainter& p, const QPainterPath& path, const QColor& colour, qreal width)
{
    // The brush is cleared so that an open path is only stroked and not filled with whatever brush
    // was set before.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    p.setPen(QPen(colour.lighter(160), width / 4, Qt::SolidLine, Qt::RoundCap));
    // The highlight is a quarter of the width and moved left by width/8 and up by width/4. For
    // width 8 it is 2 px wide and shifted by (-1, -2).
    p.drawPath(path.translated(-width / 8, -width / 4));
}

void drawGlint(QPainter& p, const QRectF& area, int alpha)
{
    QLinearGradient glint(area.left(), 0, area.right(), 0);
    glint.setColorAt(0, QColor(255, 255, 255, 0));
    glint.setColorAt(0.5, QColor(255, 255, 255, alpha));
    glint.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glint);
    // A corner radius of half the width turns a narrow area into a capsule. The horizontal
    // gradient fades both of its long sides to nothing.
    p.drawRoundedRect(area, area.width() / 2, area.width() / 2);
}

} // namespace vexa::tools
