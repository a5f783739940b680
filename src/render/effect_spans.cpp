/*
 * Plans when effect videos play over a list of scheduled items. It walks the items in order, skips
 * clips, and gives each picture the next video in a cycle, started near the end of that picture's
 * display phase. A picture whose start would fall inside a running video is passed over without
 * using up a video.
 */
#include "render/effect_spans.h"

#include <limits>

#include "render/schedule.h"

namespace vexa::render {

std::vector<EffectSpan> effectSpansOf(const std::vector<ScheduledItem>& items,
                                      const std::vector<EffectVideoTiming>& videos)
{
    std::vector<EffectSpan> spans;
    if (videos.empty())
        return spans;
    // The lowest value, so the first picture can always start a video.
    std::int64_t runningUntil = std::numeric_limits<std::int64_t>::min();
    std::size_t next = 0;
    // k + 1 < size leaves out the last item, so nothing starts after it.
    for (std::size_t k = 0; k + 1 < items.size(); ++k) {
        const ScheduledItem& item = items[k];
        if (item.isClip)
            continue;
        const EffectVideoTiming& video = videos[next % videos.size()];
        const std::int64_t displayEnd = item.endFrame();
        // endFrame 100, beginFrames 3, displayFrames 50 gives a start of 97; with displayFrames 2
        // the start is 100, the next transition.
        const std::int64_t start = video.beginFrames <= item.displayFrames ? displayEnd - video.beginFrames : displayEnd;
        // next is not advanced here, so the same video waits for a later picture.
        if (start < runningUntil)
            continue;
        if (video.frames <= 0) {   // a video that cannot play gives its turn to the next
            ++next;
            continue;
        }
        spans.push_back({start, video.frames, static_cast<int>(next % videos.size())});
        runningUntil = start + video.frames;
        ++next;
    }
    return spans;
}

} // namespace vexa::render
