#pragma once

#include <cstdint>
#include <vector>

namespace vexa::render {

struct Schedule;

// Where the overlay step of the moving overlays (effect and alpha videos)
// runs in a run: after the composition of every picture-path frame (header
// and trailer pictures included, clip frames not), and the display phases
// among those frames. The videos advance one frame per overlay step, so a
// clip in between pauses them.
struct OverlayTimeline {
    struct Span {
        std::int64_t first = 0;
        std::int64_t end = 0;   // exclusive
    };
    struct DisplayPhase {
        std::int64_t first = 0;   // its first frame
        int frames = 0;           // FPictureRepeats
        bool lastItem = false;    // the list ends with it: no effect starts on its last frame
    };
    std::vector<Span> spans;            // ascending, disjoint
    std::vector<DisplayPhase> phases;   // ascending

    // How many overlay steps ran before `frame`; -1 when the step does not
    // run on it.
    std::int64_t stepOf(std::int64_t frame) const;
};

// The timeline of a run's plan.
OverlayTimeline overlayTimelineOf(const Schedule& schedule);

} // namespace vexa::render
