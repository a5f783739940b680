#include "render/area_shapes.h"

#include <QPolygon>

#include "render/picture_window.h"

namespace vexa::render {

QPainterPath areaShapePath(const PictureArea& a)
{
    const int X = a.X1, Y = a.Y1, W = a.W1, H = a.H1;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    auto polygon = [&](std::initializer_list<QPoint> points) {
        path.addPolygon(QPolygonF(QPolygon(QList<QPoint>(points))));
        path.closeSubpath();
    };
    switch (a.ShapeMode) {
    case 1: path.addEllipse(QRectF(X, Y, W, H)); break;
    case 2:
        if (W > H)
            path.addEllipse(QRectF(X + (W - H) / 2, Y, H, H));
        else
            path.addEllipse(QRectF(X, Y + (H - W) / 2, W, W));
        break;
    case 4: polygon({{X + W / 4, Y}, {X + 3 * W / 4, Y}, {X + W, Y + H / 2}, {X + W / 2, Y + H}, {X, Y + H / 2}}); break;
    case 5:
        polygon({{X + W / 4, Y}, {X + 3 * W / 4, Y}, {X + W, Y + H / 2}, {X + 3 * W / 4, Y + H},
                 {X + W / 4, Y + H}, {X, Y + H / 2}});
        break;
    case 6: polygon({{X + W / 2, Y}, {X + W, Y + H / 2}, {X + W / 2, Y + H}, {X, Y + H / 2}}); break;
    case 7: polygon({{X, Y}, {X + W, Y}, {X + 7 * W / 8, Y + H}, {X + W / 8, Y + H}}); break;
    case 8: polygon({{X + W / 8, Y}, {X + W, Y}, {X + 7 * W / 8, Y + H}, {X, Y + H}}); break;
    default: break; // 0, 3 and anything above 8: no clip
    }
    return path;
}

} // namespace vexa::render
