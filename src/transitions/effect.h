#pragma once

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/random.h"

namespace vexa::transitions {

// What one step of a transition knows: the frame both pictures fill, how far
// the transition has come (x and y are the progress extents in pixels,
// progress is 1..99) and the seed of this transition. Entries that draw at
// random draw from a generator seeded with `seed`, so every step of one
// transition draws the same pattern, on any thread.
struct StepContext {
    int w = 0;
    int h = 0;
    int x = 0;
    int y = 0;
    int progress = 0;
    std::uint32_t seed = 0;

    // The same draws at every step: patterns that stay once shown.
    platform::RandomGenerator generator() const { return platform::RandomGenerator(seed); }
    // Other draws at every step, the same again for the same step: edges
    // that tremble as the transition goes on.
    platform::RandomGenerator stepGenerator() const
    {
        return platform::RandomGenerator(std::uint64_t(seed) << 32 | std::uint32_t(progress));
    }
};

// One step of a transition: `display` holds the outgoing picture and
// receives the step; `image` is the incoming picture (read only); both are
// step.w x step.h.
using TEffectProc = void (*)(platform::Bitmap& display, const platform::Bitmap& image, const StepContext& step);

// A catalogue entry: the name shown to the user and its drawing procedure.
struct TEffect {
    const char* Name;
    TEffectProc Proc;
};

inline constexpr int kEffectCount = 177;
inline constexpr int kFadeEffect = 119;
inline constexpr int kCutEffect = 177;

} // namespace vexa::transitions
