// Reveals through shapes that turn: fans sweeping round the centre and
// rectangles or a star spinning one full turn over the transition.
#include <QPointF>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/arith.h"
#include "transitions/clip_effects.h"
#include "transitions/region_builders.h"
#include "transitions/region_mask.h"

namespace vexa::transitions {

using platform::Bitmap;

namespace {

template <int Direction>
void fanSweep(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, progress = step.progress;
    RegionMask mask(w, h);
    addFan(mask, progress, Direction);
    clipReveal(display, image, mask);
}

// One full turn over the transition; the direction follows the parity of the
// transition's seed so it stays fixed within one transition.
double turnAngle(const StepContext& step)
{
    const double angle = step.progress * std::numbers::pi / 50;
    return (step.seed & 1u) != 0 ? -angle : angle;
}

template <size_t N>
void revealTurned(Bitmap& display, const Bitmap& image, int w, int h, std::array<QPoint, N> points,
                  QPointF pivot, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    for (QPoint& p : points) {
        const double dx = p.x() - pivot.x(), dy = p.y() - pivot.y();
        p = QPoint(static_cast<int>(platform::roundHalfEven(pivot.x() + dx * c - dy * s)),
                   static_cast<int>(platform::roundHalfEven(pivot.y() + dx * s + dy * c)));
    }
    RegionMask mask(w, h);
    mask.addPolygon(points);
    clipReveal(display, image, mask);
}

std::array<QPoint, 4> centredRectangle(int w, int h, int x, int y)
{
    const int cx = w / 2, cy = h / 2, hx = x / 2, hy = y / 2;
    return {QPoint(cx - hx, cy - hy), QPoint(cx + hx, cy - hy), QPoint(cx + hx, cy + hy), QPoint(cx - hx, cy + hy)};
}

// No. 150
void turningRectangle(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    revealTurned(display, image, w, h, centredRectangle(w, h, x, y), QPointF(w / 2, h / 2), turnAngle(step));
}

// No. 151: a four-pointed star.
void turningStar(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    const int cx = w / 2, cy = h / 2, hx = x / 2, hy = y / 2;
    const std::array<QPoint, 8> star = {QPoint(cx + 2 * x, cy), QPoint(cx + hx, cy + hy), QPoint(cx, cy + 2 * y),
                                        QPoint(cx - hx, cy + hy), QPoint(cx - 2 * x, cy), QPoint(cx - hx, cy - hy),
                                        QPoint(cx, cy - 2 * y), QPoint(cx + hx, cy - hy)};
    revealTurned(display, image, w, h, star, QPointF(cx, cy), turnAngle(step));
}

// No. 152: the centred rectangle swung about the point (X, Y).
void spiralRectangle(Bitmap& display, const Bitmap& image, const StepContext& step)
{
    const int w = step.w, h = step.h, x = step.x, y = step.y;
    revealTurned(display, image, w, h, centredRectangle(w, h, x, y), QPointF(x, y), turnAngle(step));
}

} // namespace

void addTurningClipEffects(ProcTable& procs)
{
    setProc(procs, 144, fanSweep<1>);
    setProc(procs, 145, fanSweep<-1>);
    setProc(procs, 150, turningRectangle);
    setProc(procs, 151, turningStar);
    setProc(procs, 152, spiralRectangle);
}

} // namespace vexa::transitions
