/*
 * Builds, from a run's schedule, the frame spans on which the overlay step runs and the display
 * phases inside them, and converts a frame into a count of overlay steps. Spans are added in
 * ascending order and touching ones merge, so stepOf can walk them once and sum the lengths of the
 * earlier spans.
 */
#include "render/overlay_timeline.h"

#include <algorithm>

#include "render/schedule.h"

namespace vexa::render {

std::int64_t OverlayTimeline::stepOf(std::int64_t frame) const
{
    std::int64_t before = 0;
    for (const Span& s : spans) {
        // For example, with spans [0,10) and [20,30), frame 25 gives 10 + 5 = 15, and frame 15
        // gives -1 because it lies before the second span.
        if (frame < s.first)
            return -1;
        if (frame < s.end)
            return before + (frame - s.first);
        before += s.end - s.first;
    }
    return -1;
}

namespace {

void addSpan(OverlayTimeline& t, std::int64_t first, std::int64_t end)
{
    // Empty or reversed ranges add nothing.
    if (end <= first)
        return;
    // A span that starts where the last one ends extends it: [0,10) followed by [10,20) becomes
    // [0,20). This relies on the callers adding spans in ascending order.
    if (!t.spans.empty() && t.spans.back().end == first)
        t.spans.back().end = end;
    else
        t.spans.push_back({first, end});
}

} // namespace

OverlayTimeline overlayTimelineOf(const Schedule& schedule)
{
    OverlayTimeline t;
    if (!schedule.setup.header.isVideo)
        addSpan(t, 0, schedule.headerFrames);
    for (std::size_t k = 0; k < schedule.items.size(); ++k) {
        const ScheduledItem& item = schedule.items[k];
        if (item.isClip)
            continue;
        const std::int64_t end = std::min(item.endFrame(), schedule.bodyEnd);
        addSpan(t, item.firstFrame, end);
        const std::int64_t display = item.firstFrame + item.transitionFrames;
        // The display phase is cut to what is left of the item's span after its transition, and a
        // phase cut to nothing is dropped.
        const std::int64_t frames = std::min<std::int64_t>(item.displayFrames, end - display);
        if (frames > 0)
            t.phases.push_back({display, static_cast<int>(frames), k + 1 == schedule.items.size()});
    }
    if (schedule.trailerFirst >= 0 && !schedule.setup.trailer.isVideo)
        addSpan(t, schedule.trailerFirst, schedule.totalFrames);
    return t;
}

} // namespace vexa::render
