/*
 * Plans effect runs purely from the overlay timeline and the per-video start offsets and frame
 * counts, without reading any file. effectRunAt then finds the run for a frame by binary search.
 * That search depends on runs being in start-step order, which planEffectRuns produces because it
 * walks the phases and their frames in order.
 */
#include "render/effect_video_runs.h"

#include <algorithm>

namespace vexa::render {

std::vector<EffectRun> planEffectRuns(const OverlayTimeline& timeline, const std::vector<int>& startOffsets,
                                      const std::vector<int>& frameCounts)
{
    std::vector<EffectRun> runs;
    // Lists of different lengths are cut to the shorter one.
    const auto n = static_cast<std::int64_t>(std::min(startOffsets.size(), frameCounts.size()));
    if (n == 0)
        return runs;
    std::int64_t k = 0;
    std::int64_t busyThrough = -1;   // no start up to this step
    for (const OverlayTimeline::DisplayPhase& phase : timeline.phases) {
        const std::int64_t firstStep = timeline.stepOf(phase.first);
        if (firstStep < 0 || phase.frames <= 0)
            continue;
        // The step is checked after every display frame j; frames counted
        // so far are j + 1 (FPictureProgress), 0 again after the last.
        for (int j = 0; j < phase.frames; ++j) {
            const std::int64_t step = firstStep + j;
            // busyThrough is start + frames, so it also covers the run's empty step; the next run
            // can start only after that step.
            if (step <= busyThrough)
                continue;
            const auto entry = static_cast<std::size_t>(k % n);
            const bool last = j == phase.frames - 1;
            // A 10-frame phase with offset 3 starts at j = 6, since 10 - 3 = 7 = j + 1. An offset
            // of 0, or one of 10 or more, never matches here, so lastHere takes over.
            const bool offsetHere = !last && phase.frames - startOffsets[entry] == j + 1;
            const bool lastHere = last && !phase.lastItem;
            if (!offsetHere && !lastHere)
                continue;
            // A negative count becomes a zero-frame run, which still holds its start step.
            const int frames = std::max(0, frameCounts[entry]);
            runs.push_back({static_cast<int>(entry), phase.first + j, step, frames});
            busyThrough = step + frames;
            ++k;
        }
    }
    return runs;
}

const EffectRun* effectRunAt(const std::vector<EffectRun>& runs, const OverlayTimeline& timeline,
                             std::int64_t frame)
{
    const std::int64_t step = timeline.stepOf(frame);
    if (step < 0)
        return nullptr;
    // The first run starting after step; the run before it is the latest one that started at or
    // before step.
    auto after = std::upper_bound(runs.begin(), runs.end(), step,
                                  [](std::int64_t s, const EffectRun& r) { return s < r.startStep; });
    if (after == runs.begin())
        return nullptr;
    const EffectRun& run = *std::prev(after);
    // endStep itself is excluded, so the empty step after the last video frame gives null.
    return step < run.endStep() ? &run : nullptr;
}

} // namespace vexa::render
