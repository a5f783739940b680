/*
 * Computes the animation factor v of a photo entering during a transition or leaving during its
 * display, and from v the photo's box and angle, which AnimatePhoto passes to drawPhoto. Short
 * phases spread the motion over all their frames; phases of 13 frames or more stay still until
 * their last 11 frames.
 */
#include "render/photo_animation.h"

#include <algorithm>
#include <cmath>

namespace vexa::render {

namespace {

// A phase this long or longer animates over its last 11 frames only.
constexpr int kLongPhase = 13;
constexpr int kAnimatedFrames = 11;

double clampedV(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

int truncated(double x)
{
    return static_cast<int>(std::trunc(x));
}

} // namespace

double enteringPhotoV(int frame, int frames)
{
    if (frames <= 1)
        return 1.0;
    // For example, with 5 frames, frame 2 gives 2/4 = 0.5.
    if (frames < kLongPhase)
        return clampedV(static_cast<double>(frame) / (frames - 1));
    if (frame < frames - kAnimatedFrames)
        return 0.0;
    // For example, with 20 frames, frame 9 (the first animated one) gives (9-20+13)/12 = 2/12 and
    // frame 19 gives 1.
    return clampedV((frame - frames + kLongPhase) / 12.0);
}

double leavingPhotoV(int frame, int frames)
{
    if (frames <= 1)
        return 1.0;
    if (frames < kLongPhase)
        return clampedV(1.0 - static_cast<double>(frame) / (frames - 1));
    if (frame < frames - kAnimatedFrames)
        return 1.0;
    // For example, with 20 frames, frame 9 gives 10/12 and frame 19 gives 0.
    return clampedV(1.0 - (frame - frames + kLongPhase) / 12.0);
}

PhotoStep animatedPhotoStep(QSize target, QSize picture, const PhotoPlacement& record, PhotoMotion motion)
{
    PhotoStep step;
    const int k = truncated(record.scale);
    const double w = picture.width(), h = picture.height();
    int a = truncated(record.angle);
    // This is the centred place at scale k percent. For example, a target width of 1920, w 1000
    // and k 80 give x = (1920-800)/2 = 560.
    int x = truncated(target.width() - k * w / 100) / 2;
    int y = truncated(target.height() - k * h / 100) / 2;
    if (record.animated) {
        // An animated photo at v <= 0 returns the default step, which is not visible.
        if (record.v <= 0)
            return step;
        const double u = 1.0 - record.v;
        // u = 1 - v is how much motion remains. For example, an entering photo at angle 30 with v
        // 0.5 gets 30 - trunc(67.5) = -37.
        const bool nearUpright = a < 50 || a > 300;
        if (motion == PhotoMotion::Entering) {
            if (nearUpright)
                a -= truncated(u * 135);
            else if (a <= 165)
                a += truncated(u * 135);
            else
                a += truncated(u * 30);
            // An entering photo starts at its entry point at u = 1 and reaches its centred place
            // at u = 0. A leaving photo moves away by the mirrored offset. For example, x 560,
            // entryX 1920 and u 0.5 give 1240 when entering and -120 when leaving.
            x = truncated(x + u * (record.entryX - x));
            y = truncated(y + u * (record.entryY - y));
        } else {
            a += nearUpright ? truncated(u * 90) : -truncated(u * 90);
            x = truncated(x - u * (record.entryX - x));
            y = truncated(y - u * (record.entryY - y));
        }
    }
    // The box and angle are filled in even when the photo is not visible.
    step.visible = k > 0 && w > 0 && h > 0;
    step.angle = a;
    step.box = QRect(x, y, truncated(w * k / 100 + 0.5), truncated(h * k / 100 + 0.5));
    return step;
}

void AnimatePhoto(platform::Bitmap& target, PhotoMotion motion, const PhotoPlacement& record,
                  const platform::Bitmap& picture, bool withAlpha)
{
    const PhotoStep step = animatedPhotoStep(target.size(), picture.size(), record, motion);
    if (step.visible)
        drawPhoto(target, picture, step.box, step.angle, withAlpha);
}

} // namespace vexa::render
