#include "overlay/sticker_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vexa::overlay {

namespace {

constexpr int kRectangle = 0;
constexpr int kLastShape = 8;

// Inner points of the star, as a share of the outer radius.
const double kInnerRadiusShare = 1.5 * (1.0 - (std::sqrt(5.0) - 1.0) / 2.0);

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

int floorOf(double v) { return static_cast<int>(std::floor(v)); }

// The smallest k >= 1 for which `outside(k)` holds, minus one. The search
// stops after `limit` steps, so a box of width or height 0 or 1 cannot keep
// it going.
template <typename Outside>
int lastFittingStep(int limit, Outside outside)
{
    for (int k = 1; k <= limit; ++k)
        if (outside(k))
            return k - 1;
    return limit;
}

} // namespace

QPolygon stickerStar(const QRect& box)
{
    const int X = box.x(), Y = box.y(), W = box.width(), H = box.height();
    // Each step of a search grows the radius by at least one pixel, and a
    // radius beyond the box's larger side always lies outside it.
    const int limit = std::max(W, H) + 2;
    const int cx = X + W / 2;
    int cy = 0;
    int R = 0;
    if (W > H) {
        const auto lowest = [&](int k) {
            const int r = H / 2 + 2 * k;
            return Y + r - floorOf(std::cos(radians(144)) * r);
        };
        R = H / 2 + 2 * lastFittingStep(limit, [&](int k) { return lowest(k) > Y + H; });
        cy = Y + R;
    } else {
        cy = Y + H / 2;
        const auto leftmost = [&](int k) { return cx + floorOf(std::sin(radians(288)) * (W / 2 + k)); };
        R = W / 2 + lastFittingStep(limit, [&](int k) { return leftmost(k) < X; });
    }
    QPolygon star;
    for (int i = 0; i < 10; ++i) {
        const double angle = radians(i * 36.0);
        const double r = i % 2 == 0 ? R : R * kInnerRadiusShare;
        star << QPoint(cx + floorOf(std::sin(angle) * r), cy - floorOf(std::cos(angle) * r));
    }
    return star;
}

bool stickerShapeClips(int shape)
{
    return shape > kRectangle && shape <= kLastShape;
}

QPainterPath stickerOutline(int shape, const QRect& box)
{
    const int X = box.x(), Y = box.y(), W = box.width(), H = box.height();
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const auto polygon = [&](const QPolygon& points) {
        path.addPolygon(QPolygonF(points));
        path.closeSubpath();
    };
    switch (shape) {
    case 1: path.addEllipse(QRectF(box)); break;
    case 2:
        if (W > H)
            path.addEllipse(QRectF(X + (W - H) / 2, Y, H, H));
        else
            path.addEllipse(QRectF(X, Y + (H - W) / 2, W, W));
        break;
    case 3: polygon(stickerStar(box)); break;
    case 4:
        polygon({QPoint(X + W / 4, Y), QPoint(X + 3 * W / 4, Y), QPoint(X + W, Y + H / 2), QPoint(X + W / 2, Y + H),
                 QPoint(X, Y + H / 2)});
        break;
    case 5:
        polygon({QPoint(X + W / 4, Y), QPoint(X + 3 * W / 4, Y), QPoint(X + W, Y + H / 2), QPoint(X + 3 * W / 4, Y + H),
                 QPoint(X + W / 4, Y + H), QPoint(X, Y + H / 2)});
        break;
    case 6:
        polygon({QPoint(X + W / 2, Y), QPoint(X + W, Y + H / 2), QPoint(X + W / 2, Y + H), QPoint(X, Y + H / 2)});
        break;
    case 7: polygon({QPoint(X, Y), QPoint(X + W, Y), QPoint(X + 7 * W / 8, Y + H), QPoint(X + W / 8, Y + H)}); break;
    case 8: polygon({QPoint(X + W / 8, Y), QPoint(X + W, Y), QPoint(X + 7 * W / 8, Y + H), QPoint(X, Y + H)}); break;
    default: path.addRect(QRectF(box)); break;
    }
    return path;
}

} // namespace vexa::overlay
