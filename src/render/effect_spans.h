#pragma once

#include <cstdint>
#include <vector>

namespace vexa::render {

struct ScheduledItem;

// An effect video of the scene's list, as the plan needs it.
struct EffectVideoTiming {
    int beginFrames = 3;          // starts this many frames before a display phase ends
    std::int64_t frames = 0;      // its length in frames, one a frame of the video
};

// One effect video running over frames [firstFrame, firstFrame + frames).
struct EffectSpan {
    std::int64_t firstFrame = 0;
    std::int64_t frames = 0;
    int video = 0;                // index into the effect video list
};

// When the effect videos run: in list order, cycling, one at a time. A
// video starts its offset before the end of a picture's display phase (at
// the next transition when the phase is shorter), only when the one before
// has ended, and never after the last item.
std::vector<EffectSpan> effectSpansOf(const std::vector<ScheduledItem>& items,
                                      const std::vector<EffectVideoTiming>& videos);

} // namespace vexa::render
