#pragma once

#include <cstdint>

#include "model/media_item.h"

namespace vexa::render {

// The time stamps of a run's frames: frame n is shown at n x den / num
// seconds, rounded to the microsecond as the encoder stamps it.
struct FrameClock {
    std::int64_t num = 25;
    std::int64_t den = 1;

    model::Micros timeOf(std::int64_t frame) const;
    // The first frame shown at or after `t`.
    std::int64_t firstFrameFrom(model::Micros t) const;
    // The number of frames shown at or before `t` (0 for a negative t).
    std::int64_t framesUpTo(model::Micros t) const;
    // The frames a span of `t` holds: t x rate rounded to the nearest whole
    // frame (0 for a negative t). Spans laid end to end by their summed
    // times never drift from the total's own count.
    std::int64_t framesIn(model::Micros t) const;
};

} // namespace vexa::render
