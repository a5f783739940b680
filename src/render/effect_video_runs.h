#pragma once

#include <cstdint>
#include <vector>

#include "render/overlay_timeline.h"

namespace vexa::render {

// One showing of an effect video: from its start frame it mixes one video
// frame per overlay step until its frames run out; the step after its last
// frame mixes nothing (the stream has ended), and only after that may the
// next effect start.
struct EffectRun {
    int entry = 0;                // index into the effect list
    std::int64_t startFrame = 0;
    std::int64_t startStep = 0;   // its overlay step (OverlayTimeline::stepOf)
    int frames = 0;               // video frames it mixes

    std::int64_t endStep() const { return startStep + frames; }   // the empty step
};

// When the effects of a run start. With n videos, k (VideoEffectFileIndex)
// the number started so far and b the start offset of video k mod n, a video
// starts on a display frame while none runs, either b frames before the
// phase's last frame or on that last frame (so an offset beyond the phase
// starts it on the last frame). The list's last item starts nothing on its
// last frame: nothing follows it. Videos are taken in turn.
// `startOffsets` and `frameCounts` are per video (same length).
std::vector<EffectRun> planEffectRuns(const OverlayTimeline& timeline, const std::vector<int>& startOffsets,
                                      const std::vector<int>& frameCounts);

// The run of `runs` (in start order) mixing into `frame`, if any.
const EffectRun* effectRunAt(const std::vector<EffectRun>& runs, const OverlayTimeline& timeline,
                             std::int64_t frame);

} // namespace vexa::render
