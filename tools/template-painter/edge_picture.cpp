/*
 * Paints a template's edge picture in layers on one transparent image. First comes a blurred,
 * offset drop shadow of the window outline, then the window is cleared back to transparency, then
 * the rim and frame are stroked along the outline with the labels on top. windowOutline gives
 * every layer the same shape, shifted into edge-picture pixels by origin.
 */
#include "edge_picture.h"

#include <QPainter>
#include <QPainterPath>

#include "render/area_shapes.h"
#include "soft_blur.h"

namespace vexa::tools {

namespace {

// The window's outline exactly as the renderer clips it, turned the same way
// about its top-left corner, in edge-picture pixels.
QPainterPath windowOutline(const EdgeDesign& d)
{
    const render::PictureArea& a = d.window;
    QPainterPath outline = render::areaShapePath(a);
    if (outline.isEmpty())
        outline.addRect(QRectF(a.X1, a.Y1, a.W1, a.H1));
    QTransform turn;
    turn.translate(-d.origin.x(), -d.origin.y());
    // Only a positive Rotate turns the outline, about the area's top-left corner (X1, Y1). The
    // origin shift is applied to points last.
    if (a.Rotate > 0) {
        turn.translate(a.X1, a.Y1);
        turn.rotate(a.Rotate);
        turn.translate(-a.X1, -a.Y1);
    }
    return turn.map(outline);
}

} // namespace

QImage paintEdge(const EdgeDesign& d)
{
    QImage edge(d.size, QImage::Format_ARGB32_Premultiplied);
    edge.fill(Qt::transparent);
    const QPainterPath outline = windowOutline(d);

    if (d.shadowRadius > 0 && d.shadowOpacity > 0) {
        QImage shadow(d.size, QImage::Format_ARGB32_Premultiplied);
        shadow.fill(Qt::transparent);
        {
            QPainter p(&shadow);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(QColor(0, 0, 0), d.frameWidth + 2 * d.rimWidth));
            p.setBrush(QColor(0, 0, 0));
            // Offsets the shadow down and right: a radius of 24 moves it 6 px right and 8 px down.
            p.translate(d.shadowRadius / 4.0, d.shadowRadius / 3.0);
            p.drawPath(outline);
        }
        shadow = blurred(shadow, d.shadowRadius);
        QPainter p(&edge);
        p.setOpacity(d.shadowOpacity);
        p.drawImage(0, 0, shadow);
    }

    QPainter p(&edge);
    p.setRenderHint(QPainter::Antialiasing);
    // The picture shows through the window: no shadow inside it.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillPath(outline, Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setBrush(Qt::NoBrush);
    if (d.rimWidth > 0)
        p.strokePath(outline, QPen(d.rimColour, d.frameWidth + 2 * d.rimWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.strokePath(outline, QPen(d.frameColour, d.frameWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));

    p.translate(-d.origin.x(), -d.origin.y());
    for (const TextLabel& label : d.labels)
        drawLabel(p, label);
    return edge;
}

} // namespace vexa::tools
