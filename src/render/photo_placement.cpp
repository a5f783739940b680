/*
 * Places a photo on a scene. fitPhoto picks a whole-percent scale and a centred box from the
 * picture and output sizes. choosePhotoPose decides whether the photo is animated and picks an
 * angle different from the previous one. photoPlacement stores these in the record that the
 * animation code reads. PlacePhoto runs the three in that order and draws a non-animated photo at
 * once through drawPhoto, which rotates about the box centre.
 */
#include "render/photo_placement.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

namespace vexa::render {

namespace {

// An animated pose picks one of these six angles.
constexpr std::array<int, 6> kAnimatedAngles{0, 150, 30, 330, 210, 180};

// Smallest k from 101 up with k L / 100 >= T when the picture is smaller than
// the wanted side, else the largest k from 99 down with k L / 100 <= T.
int scaleTowards(long long L, long long T)
{
    if (L < T) {
        // This is ceiling division, so L must be positive. For example, L 500 and T 928 give 186,
        // and 186*500/100 = 930 is at least 928.
        const long long k = (100 * T + L - 1) / L;
        return static_cast<int>(std::max(101LL, k));
    }
    // For example, L 2000 and T 928 give 46. When L equals T, the result 100 is capped to 99.
    return static_cast<int>(std::min(99LL, (100 * T) / L));
}

// The picture with its alpha dropped, as an opaque bitmap shows it: what is
// transparent shows black (the colours are premultiplied).
QImage opaqueImage(const platform::Bitmap& picture)
{
    if (picture.isOpaque())
        return picture.image();
    platform::Bitmap opaque = picture;
    for (int y = 0; y < opaque.height(); ++y) {
        std::uint32_t* row = opaque.row(y);
        for (int x = 0; x < opaque.width(); ++x)
            row[x] |= platform::kOpaqueBlack;
    }
    return opaque.image();
}

} // namespace

PhotoFit fitPhoto(QSize picture, QSize target, QSize output)
{
    PhotoFit fit;
    const long long w = picture.width(), h = picture.height();
    const long long SW = output.width(), SH = output.height();
    if (w <= 0 || h <= 0 || SW <= 0 || SH <= 0)
        return fit;
    // A portrait picture on a landscape output gets 86 % of the limiting side; any other case gets
    // 76 %.
    const int share = (w < h && SW > SH) ? 86 : 76;
    // SW / SH > w / h: the output is relatively wider, so the height limits.
    const bool heightLimits = SW * h > w * SH;
    // For example, a 1000x1500 picture on a 1920x1080 output uses share 86, and the height limits,
    // so T = 928, L = 1500 and the scale is 92800/1500 = 61.
    const long long T = heightLimits ? SH * share / 100 : SW * share / 100;
    const long long L = heightLimits ? h : w;
    fit.scale = scaleTowards(L, T);

    const double k = fit.scale;
    const int x0 = static_cast<int>(std::trunc(target.width() - k * w / 100)) / 2;
    const int y0 = static_cast<int>(std::trunc(target.height() - k * h / 100)) / 2;
    fit.topLeft = {x0, y0};
    fit.drawnSize = {static_cast<int>(std::trunc(w * k / 100 + 0.5)), static_cast<int>(std::trunc(h * k / 100 + 0.5))};
    return fit;
}

PhotoPose choosePhotoPose(int showStyle, PhotoAngleMemory& memory, platform::RandomGenerator& random)
{
    PhotoPose pose;
    // showStyle 1 always animates; otherwise a random draw decides.
    pose.animated = showStyle == 1 || random.below(2) == 1;
    do {
        pose.angle = pose.animated ? kAnimatedAngles[static_cast<size_t>(random.below(6))] : random.below(360);
    } while (pose.angle == memory.previous);
    memory.previous = pose.angle;
    return pose;
}

PhotoPlacement photoPlacement(const PhotoFit& fit, const PhotoPose& pose, int targetWidth)
{
    PhotoPlacement record;
    record.animated = pose.animated;
    // An animated photo enters from the target's right edge; a still one enters at its own place.
    record.entryX = pose.animated ? targetWidth : fit.topLeft.x();
    record.entryY = fit.topLeft.y();
    record.angle = pose.angle;
    record.scale = fit.scale;
    // v starts at 0, so an animated photo is not drawn until its animation raises v.
    record.v = 0;
    return record;
}

void PlacePhoto(platform::Bitmap& target, PhotoUse use, PhotoPlacement& record, const platform::Bitmap& picture,
                QSize output, int showStyle, PhotoAngleMemory& memory, platform::RandomGenerator& random)
{
    const PhotoFit fit = fitPhoto(picture.size(), target.size(), output);
    record = photoPlacement(fit, choosePhotoPose(showStyle, memory, random), target.width());

    double drawnAngle = record.angle;
    // Uses other than the renderer are never animated. Their angle comes from n in 0..7: an odd n
    // stays as it is and an even n becomes 360 - n, so 3 gives 3 and 2 gives 358. Only the picture
    // preview draws at that angle; the other uses draw upright.
    if (use != PhotoUse::Renderer) {
        record.animated = false;
        const int n = random.below(8);
        record.angle = n % 2 == 1 ? n : 360 - n;
        drawnAngle = use == PhotoUse::PicturePreview ? record.angle : 0;
    }
    // Animated photos are left to AnimatePhoto, and a scale of 0 (from empty sizes) draws nothing.
    if (record.animated || fit.scale == 0)
        return;
    drawPhoto(target, picture, QRect(fit.topLeft, fit.drawnSize), drawnAngle, showStyle == 1);
}

void drawPhoto(platform::Bitmap& target, const platform::Bitmap& picture, const QRect& box, double angle,
               bool withAlpha)
{
    if (target.isNull() || picture.isNull() || box.isEmpty())
        return;
    QPainter painter(&target.image());
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (angle != 0) {
        // The centre uses integer halves of the box size.
        const QPointF centre(box.x() + box.width() / 2, box.y() + box.height() / 2);
        painter.translate(centre);
        painter.rotate(angle);
        painter.translate(-centre);
    }
    // Without alpha, the picture's transparent parts are drawn as black.
    painter.drawImage(QRectF(box), withAlpha ? picture.image() : opaqueImage(picture));
}

} // namespace vexa::render
