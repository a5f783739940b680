/*
 * Size and rectangle arithmetic for pictures, with no shared state. It covers the capped working
 * size that edits and crops are measured in, and the pre-scale used when loading for video frames.
 * It maps a crop drawn on a turned picture back onto the unturned one, and gives the fit and cover
 * rectangles for whole-frame previews and picture areas. The rounding helpers at the top decide
 * how halves round and whether sides come out even.
 */
#include "render/picture_geometry.h"

#include <cmath>

#include "platform/arith.h"

namespace vexa::render {

using platform::roundHalfEven;

namespace {

// Round to the nearest whole number (halves to even), then down to even.
int evenSide(double v)
{
    return static_cast<int>(2 * (roundHalfEven(v) / 2));
}

// floor(v + 0.5) of a non-negative extent.
long long nearest(double v)
{
    // Halves round up here: 2.5 gives 3.
    return static_cast<long long>(std::floor(v + 0.5));
}

// The largest k-step scale (100 - k) / 100 with extent * scale <= limit.
int stepsBelow(long long extent, long long limit)
{
    int percent = 100;
    // Integer products keep the test exact at the limit: extent 5000 with limit 4000 stops at 80,
    // since 5000 x 80 equals 4000 x 100. The result never falls below 1.
    while (percent > 1 && extent * percent > limit * 100)
        --percent;
    return percent;
}

// The step search of the frame loader: the smallest step value at which the
// picture still exceeds the window along the fitted axis.
double searchScale(long long pictureExtent, long long windowExtent)
{
    int percent = 100;
    // Stops at the first percent where the picture fits the window, then steps back up one.
    // Picture 3000 with window 1000 stops at 33 and returns 0.34, which gives 1020. A picture that
    // already fits stays at 1.0.
    while (percent > 1 && windowExtent * 100 < pictureExtent * percent)
        --percent;
    if (percent < 100)
        ++percent;
    return percent / 100.0;
}

} // namespace

WorkingSize workingSize(QSize picture)
{
    const long long pw = picture.width(), ph = picture.height();
    int percent = 100;
    // Squares match neither test and keep scale 1. For example, 6000 x 4000 stops at 66 percent
    // (6000 x 67 exceeds 400000), giving 3960 x 2640.
    if (pw > ph && pw > 4000)
        percent = stepsBelow(pw, 4000);
    else if (ph > pw && ph > 3000)
        percent = stepsBelow(ph, 3000);
    const double r = percent / 100.0;
    return {r, QSize(evenSide(static_cast<double>(pw) * percent / 100.0),
                     evenSide(static_cast<double>(ph) * percent / 100.0))};
}

QSize frameLoadSize(QSize picture, QSize area, bool keepFullSize)
{
    const long long pw = picture.width(), ph = picture.height();
    const long long W = area.width(), H = area.height();
    if (keepFullSize || (pw <= 1920 && ph <= 1440) || W <= 0 || H <= 0 || pw <= 0 || ph <= 0)
        return picture;

    double t = 1.0;
    const bool landscapeWindow = W > H;
    // A square picture counts as landscape only against a portrait or square window.
    const bool landscapePicture = landscapeWindow ? pw > ph : pw >= ph;
    if (landscapeWindow && landscapePicture) {
        if (W > pw && H > ph)
            return picture;
        t = W * ph == pw * H ? static_cast<double>(W) / pw : searchScale(pw, W);
    } else if (landscapeWindow) {
        if (H > pw && W > ph)
            return picture;
        if (H * ph == pw * W)
            t = W < pw ? static_cast<double>(W) / pw : 1.0;
        else
            t = searchScale(pw, W);
    } else if (!landscapePicture) {
        if (W > pw && H > ph)
            return picture;
        t = W * ph == pw * H ? static_cast<double>(W) / pw : searchScale(ph, H);
    } else {
        if (H > pw && W > ph)
            return picture;
        // This branch takes the direct ratio when the picture's width-to-height minus the window's
        // height-to-width is below 0.003, negative differences included.
        if (static_cast<double>(pw) / ph - static_cast<double>(H) / W < 0.003)
            t = H < ph ? static_cast<double>(H) / ph : 1.0;
        else
            t = searchScale(ph, H);
    }
    return QSize(evenSide(pw * t), evenSide(ph * t));
}

QRectF unturnedCrop(const QRectF& c, int cutRotateMode, int rotated, QSize working)
{
    if (cutRotateMode != 1)
        return c;
    const double W2 = working.width(), H2 = working.height();
    // W2 and H2 are the unturned sides; at 90 and 270 the crop's width and height swap. For
    // example, working 400 x 300 at 90 maps crop (0, 0, 100, 50) to (0, 200, 50, 100).
    switch (rotated) {
    case 90: return {c.y(), H2 - c.x() - c.width(), c.height(), c.width()};
    case 180: return {W2 - c.x() - c.width(), H2 - c.y() - c.height(), c.width(), c.height()};
    case 270: return {W2 - c.y() - c.height(), c.x(), c.height(), c.width()};
    default: return c;
    }
}

std::optional<QRectF> clampCrop(const QRectF& crop, QSize working)
{
    if (!std::isfinite(crop.x()) || !std::isfinite(crop.y()) || !std::isfinite(crop.width()) ||
        !std::isfinite(crop.height()))
        return std::nullopt;
    const QRectF inside = crop.normalized().intersected(QRectF(QPointF(0, 0), QSizeF(working)));
    if (inside.width() < 1 || inside.height() < 1)
        return std::nullopt;
    return inside;
}

QRect frameFitTarget(QSize working, QSize frame)
{
    const double W2 = working.width(), H2 = working.height();
    const double OW = frame.width(), OH = frame.height();
    // For example, working 3000 x 2000 in a 1920 x 1080 frame gives d = floor(1920.5 - 1620) = 300
    // and target (150, 0, 1620, 1080).
    if (W2 / H2 < OW / OH) {
        const int d = static_cast<int>(std::floor(OW + 0.5 - OH * W2 / H2));
        return {d / 2, 0, frame.width() - d, frame.height()};
    }
    const int d = static_cast<int>(std::floor(OH + 0.5 - OW * H2 / W2));
    return {0, d / 2, frame.width(), frame.height() - d};
}

QRect frameCoverSource(QSize picture, QSize working, QSize frame)
{
    const double pw = picture.width(), ph = picture.height();
    const double q = static_cast<double>(frame.width()) / frame.height();
    // The aspect is tested on the working size, but the cut is made in full-size pixels. For
    // example, picture 4000 x 2000 in frame 1920 x 1080 gives width nearest(3555.6) = 3556, d =
    // 444 and left 222.
    if (static_cast<double>(working.width()) / working.height() >= q) {
        const int d = static_cast<int>(std::floor(pw + 0.5 - ph * q));
        return {d / 2, 0, static_cast<int>(nearest(ph * q)), picture.height()};
    }
    const int d = static_cast<int>(std::floor(ph + 0.5 - pw / q));
    return {0, d / 2, picture.width(), static_cast<int>(nearest(pw / q))};
}

QRect windowCoverSource(QSize picture, QSize area)
{
    const long long pw = picture.width(), ph = picture.height();
    const double e = area.width(), b = area.height();
    if (pw < e && ph < b) {
        if (static_cast<double>(pw) / ph >= e / b) {
            const int sw = static_cast<int>(nearest(ph * e / b));
            return {static_cast<int>((pw - 2 * (sw / 2)) / 2), 0, sw, static_cast<int>(ph)};
        }
        const int sh = static_cast<int>(nearest(pw * b / e));
        return {0, static_cast<int>((ph - 2 * (sh / 2)) / 2), static_cast<int>(pw), sh};
    }
    // A negative remainder means the picture is relatively wider than the area, so its width is
    // cut instead of its height.
    const long long h2 = nearest(pw * b / e) / 2;
    if (ph - 2 * h2 < 0) {
        const long long w2 = nearest(ph * e / b) / 2;
        const long long left = (pw - 2 * w2) / 2;
        return {static_cast<int>(left), 0, static_cast<int>(pw - 2 * left), static_cast<int>(ph)};
    }
    const long long top = (ph - 2 * h2) / 2;
    return {0, static_cast<int>(top), static_cast<int>(pw), static_cast<int>(ph - 2 * top)};
}

QRect windowFitTarget(QSize picture, QSize area, bool enlargeSmall)
{
    const long long pw = picture.width(), ph = picture.height();
    const long long e = area.width(), b = area.height();
    if (!enlargeSmall && pw < e && ph < b)
        return {static_cast<int>((e - pw) / 2), static_cast<int>((b - ph) / 2),
                static_cast<int>(pw), static_cast<int>(ph)};
    // For example, picture 1600 x 900 in area 1000 x 800: hF = 562 (562.5 rounds to 563, then down
    // to even), top 119, target (0, 119, 1000, 562).
    const long long hF = 2 * (nearest(static_cast<double>(e) * ph / pw) / 2);
    if (b - hF >= 0) {
        const long long top = (b - hF) / 2;
        return {0, static_cast<int>(top), static_cast<int>(e), static_cast<int>(b - 2 * top)};
    }
    const long long wF = 2 * (nearest(static_cast<double>(b) * pw / ph) / 2);
    const long long left = (e - wF) / 2;
    return {static_cast<int>(left), 0, static_cast<int>(e - 2 * left), static_cast<int>(b)};
}

} // namespace vexa::render
