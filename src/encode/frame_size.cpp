#include "encode/frame_size.h"

#include "encode/output_profile.h"
#include "encode/profile_fields.h"
#include "platform/arith.h"

#include <algorithm>

namespace vexa::encode {

namespace {

int rnd(double v)
{
    return static_cast<int>(platform::truncHalfUp(v));
}

int even(int v)
{
    return v / 2 * 2;
}

// Sides are even so that 4:2:0 encoders accept them.
QSize usableScreen(QSize screen)
{
    if (screen.width() < kMinFrameSide || screen.height() < kMinFrameSide)
        screen = kDefaultScreenSize;
    return {even(screen.width()), even(screen.height())};
}

QString sizeText(int width, int height)
{
    return QStringLiteral("%1*%2").arg(width).arg(height);
}

// The fit of a landscape w x h (h < w, or square) into the screen, as
// width x height of the frame.
QSize fitLandscape(double w, double h, QSize screen)
{
    const int sw = screen.width(), sh = screen.height();
    if (sw < w) {
        if (sh < rnd(sw * h / w))
            return {even(rnd(sh * w / h)), sh};
        return {sw, even(rnd(sw * h / w))};
    }
    if (sh < h)
        return {even(rnd(sh * w / h)), sh};
    return {even(static_cast<int>(w)), even(static_cast<int>(h))};
}

} // namespace

QSize automaticFrameSize(QSize reference, QSize screen)
{
    if (reference.width() <= 0 || reference.height() <= 0)
        return kFallbackFrameSize;
    const bool landscape = reference.height() < reference.width();
    const double w = landscape ? reference.width() : reference.height();
    const double h = landscape ? reference.height() : reference.width();
    const QSize fit = fitLandscape(w, h, usableScreen(screen));
    // A picture of a few pixels would give an empty frame.
    return {std::max(fit.width(), kMinFrameSide), std::max(fit.height(), kMinFrameSide)};
}

QSize runFrameOf(const OutputRecord& record, QSize reference, QSize screen)
{
    return record.frameSize ? *record.frameSize : automaticFrameSize(reference, screen);
}

bool GetOutputFrameWidth(const QString& str, QString& Width, QString& Resolution,
                         std::optional<QSize> firstLandscape, QSize reference, QSize screen)
{
    const auto profile = parseProfile(str);
    if (!profile)
        return false;
    const QString& s = profile->size;
    if (!profile->isAutomaticSize()) {
        Width = s.left(s.indexOf(u'*'));
        Resolution = s;
        return true;
    }
    Resolution = s;
    if (!firstLandscape || firstLandscape->width() <= 0 || firstLandscape->height() <= 0)
        return true;

    const double w0 = firstLandscape->width(), h0 = firstLandscape->height();
    // The reference is the first landscape item once the list has been
    // scanned; before that it may still be empty.
    if (reference.width() <= 0 || reference.height() <= 0)
        reference = *firstLandscape;
    const double iw = reference.width(), ih = reference.height();
    const QSize sc = usableScreen(screen);
    const int sw = sc.width(), sh = sc.height();

    int width = 0;
    if (sw < w0 && sh < rnd(sw * h0 / w0)) {
        width = even(rnd(sh * w0 / h0));
        Resolution = sizeText(even(rnd(sh * iw / ih)), sh);
    } else if (sw < w0) {
        width = sw;
        Resolution = sizeText(sw, even(rnd(sw * ih / iw)));
    } else if (sh < h0) {
        width = even(rnd(sh * w0 / h0));
        Resolution = sizeText(even(rnd(sh * iw / ih)), sh);
    } else {
        width = even(static_cast<int>(w0));
        Resolution = sizeText(even(static_cast<int>(iw)), even(static_cast<int>(ih)));
    }
    Width = QString::number(width);
    return true;
}

} // namespace vexa::encode
