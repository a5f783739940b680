/*
 * Computes, without drawing anything, which source window of the picture is drawn into which
 * destination rectangle at each frame of a pan or zoom. motionBase and motionDestination choose
 * the region the motion covers and where it lands, by fill or fit mode. zoomAmount or panAmount
 * turns a frame position into a fraction between 0 and 0.1, and zoomWindow or panWindow shrinks or
 * shifts the base by that fraction. Empty sizes give empty rectangles throughout, and some spans
 * are evened before they are centred.
 */
#include "render/motion_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/arith.h"

namespace vexa::render {

namespace {

// The largest zoom fraction: at d = 0.1 the window is 90 % of the base on each side. panWindow
// also uses it as the whole travel, so q + r always equals it.
constexpr double kMaxZoom = 0.1;
constexpr double kPanWindow = 0.9;
// For a pan along one axis, the other axis sits at 0.05 of the base, the middle of the 0.1 slack
// the 90 % window leaves.
constexpr double kPanCentre = 1.0 / 20.0; // half the 10 % margin

bool isEmpty(QSize s)
{
    return s.width() <= 0 || s.height() <= 0;
}

// W/H > Sw/Sh, compared without division so equal aspects never tip over.
bool areaIsWider(QSize picture, QSize area)
{
    // The cross products are taken in 64 bits so large sizes cannot overflow int. For example, a
    // 1600x900 picture in a 1920x1080 area gives 1728000 on both sides, so the result is false and
    // coverCrop takes the full-height branch.
    return std::int64_t{area.width()} * picture.height() > std::int64_t{picture.width()} * area.height();
}

double clampedFrame(double x, int total)
{
    if (!(x > 0.0))
        return 0.0; // negative or NaN
    return std::min(x, static_cast<double>(total));
}

} // namespace

MotionKind motionKindOf(std::uint8_t motionKind)
{
    // Stored values 0..3 convert directly; anything above 3 becomes None.
    return motionKind <= static_cast<std::uint8_t>(MotionKind::Pan) ? static_cast<MotionKind>(motionKind)
                                                                      : MotionKind::None;
}

int roundedSize(double v)
{
    return static_cast<int>(platform::truncHalfUp(v));
}

int evenSize(double v)
{
    // For example, 7.5 rounds to 8 and stays 8, while 7.4 rounds to 7 and becomes 6.
    return 2 * (roundedSize(v) / 2);
}

int centringOffset(int length, int span)
{
    // For example, length 1080 and span 1013 give 67 / 2, truncated to 33. A span longer than the
    // length gives a negative offset.
    return static_cast<int>(platform::divTrunc(length - span, 2));
}

QRect coverCrop(QSize picture, QSize area)
{
    if (isEmpty(picture) || isEmpty(area))
        return {};
    const double sw = picture.width();
    const double sh = picture.height();
    // For example, a 1000x1000 picture in a 1920x1080 area: the crop height is 1000*1080/1920 =
    // 562.5, rounded to 563 and evened to 562. The offset is (1000-562)/2 = 219, which gives (0,
    // 219, 1000, 562).
    if (areaIsWider(picture, area)) {
        const int ch = std::max(1, evenSize(sw * area.height() / area.width()));
        return {0, centringOffset(picture.height(), ch), picture.width(), ch};
    }
    const int cw = std::max(1, evenSize(sh * area.width() / area.height()));
    return {centringOffset(picture.width(), cw), 0, cw, picture.height()};
}

QRectF fittedRect(QSize picture, QSize area, bool enlargeSmall)
{
    if (isEmpty(picture) || isEmpty(area))
        return {};
    const int sw = picture.width();
    const int sh = picture.height();
    const int w = area.width();
    const int h = area.height();
    // The picture keeps its own size only when it is smaller than the area on both sides; smaller
    // on one side alone still scales.
    if (!enlargeSmall && sw < w && sh < h)
        return {(w - sw) / 2.0, (h - sh) / 2.0, double(sw), double(sh)};
    if (areaIsWider(picture, area)) {
        const double exact = double(sw) * h / sh;
        const int width = std::max(1, roundedSize(exact));
        // The drawn width is the rounded exact value, but the offset centres the evened one. For
        // example, a square picture in 1920x1080 gives width 1080 at x = (1920-1080)/2 = 420.
        return QRectF(centringOffset(w, evenSize(exact)), 0, width, h);
    }
    const double exact = double(sh) * w / sw;
    const int height = std::max(1, roundedSize(exact));
    return QRectF(0, centringOffset(h, evenSize(exact)), w, height);
}

QRectF motionBase(QSize picture, QSize area, const PictureFit& fit)
{
    if (isEmpty(picture) || isEmpty(area))
        return {};
    return fit.fill ? QRectF(coverCrop(picture, area)) : QRectF(QPointF(0, 0), QSizeF(picture));
}

QRectF motionDestination(QSize picture, QSize area, const PictureFit& fit)
{
    if (isEmpty(picture) || isEmpty(area))
        return {};
    return fit.fill ? QRectF(QPointF(0, 0), QSizeF(area)) : fittedRect(picture, area, fit.enlargeSmall);
}

double zoomAmount(ZoomKind kind, double x, int total)
{
    // With no frames, either kind returns the full zoom.
    if (total <= 0)
        return kMaxZoom;
    const double at = clampedFrame(x, total);
    // The divisor 10*total makes a full run reach 0.1. For example, with total 50 and x 20, a push
    // gives 20/500 = 0.04 and a pull gives 30/500 = 0.06.
    const double span = 10.0 * total;
    return kind == ZoomKind::Push ? at / span : (total - at) / span;
}

double panAmount(double x, int total)
{
    if (total <= 0)
        return 0.0;
    return clampedFrame(x, total) / (10.0 * total);
}

QRectF zoomWindow(const QRectF& base, double d, int anchor)
{
    const double bw = base.width();
    const double bh = base.height();
    double ox = 0;
    double oy = 0;
    switch (anchor) {
    // A full d*bw or d*bh shift keeps the right or bottom edge fixed, and a half shift keeps the
    // centre. For example, anchor 4 on a 1000x500 base at d 0.1 gives (50, 25, 900, 450).
    case 1: oy = d * bh; break;
    case 2: ox = d * bw; oy = d * bh; break;
    case 3: ox = d * bw; break;
    case 4: ox = d * bw / 2; oy = d * bh / 2; break;
    case 5: oy = d * bh / 2; break;
    case 6: ox = d * bw / 2; oy = d * bh; break;
    case 7: ox = d * bw; oy = d * bh / 2; break;
    case 8: ox = d * bw / 2; break;
    default: break;
    }
    return {base.x() + ox, base.y() + oy, (1.0 - d) * bw, (1.0 - d) * bh};
}

QRectF panWindow(const QRectF& base, double q, int direction)
{
    const double bw = base.width();
    const double bh = base.height();
    // r is the travel still left. Directions that start at the far side use r, so their offset
    // falls from 0.1 to 0 as q rises. For example, direction 6 with bw 1000 at q 0.04 gives ox 60.
    const double r = kMaxZoom - q;
    double ox = 0;
    double oy = 0;
    switch (direction) {
    case 1: ox = q * bw; oy = q * bh; break;
    case 2: ox = q * bw; oy = bh * kPanCentre; break;
    case 3: ox = q * bw; oy = r * bh; break;
    case 4: ox = bw * kPanCentre; oy = r * bh; break;
    case 5: ox = r * bw; oy = r * bh; break;
    case 6: ox = r * bw; oy = bh * kPanCentre; break;
    case 7: ox = r * bw; oy = q * bh; break;
    case 8: ox = bw * kPanCentre; oy = q * bh; break;
    default: break;
    }
    return {base.x() + ox, base.y() + oy, kPanWindow * bw, kPanWindow * bh};
}

} // namespace vexa::render
