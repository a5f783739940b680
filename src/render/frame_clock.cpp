/*
 * Converts between frame numbers and microsecond stamps at num/den frames per second. It uses
 * FFmpeg's rescaling, so the stamps round the way the encoder's do, and the reverse lookups step
 * from an estimate up to the exact stamp.
 */
#include "render/frame_clock.h"

#include <algorithm>

extern "C" {
#include <libavutil/mathematics.h>
}

namespace vexa::render {

model::Micros FrameClock::timeOf(std::int64_t frame) const
{
    // Frame times frame x den / num seconds, expressed in microseconds, rounded to the nearest
    // microsecond by av_rescale_q.
    return av_rescale_q(frame, AVRational{static_cast<int>(den), static_cast<int>(num)}, AVRational{1, 1000000});
}

std::int64_t FrameClock::firstFrameFrom(model::Micros t) const
{
    if (t <= 0)
        return 0;
    // An estimate from below, then the exact stamps decide.
    std::int64_t n = std::max<std::int64_t>(0, t * num / (den * model::kSecond) - 1);
    while (timeOf(n) < t)
        ++n;
    return n;
}

std::int64_t FrameClock::framesUpTo(model::Micros t) const
{
    if (t < 0)
        return 0;
    std::int64_t n = firstFrameFrom(t);
    // A frame stamped exactly at t is counted as well.
    return timeOf(n) == t ? n + 1 : n;
}

std::int64_t FrameClock::framesIn(model::Micros t) const
{
    if (t <= 0)
        return 0;
    // At 25 fps, t = 1,020,000 is 25.5 frames and rounds to 26.
    return av_rescale_rnd(t, num, den * model::kSecond, AV_ROUND_NEAR_INF);
}

} // namespace vexa::render
