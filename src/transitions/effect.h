#pragma once

#include "platform/bitmap.h"

namespace vexa::transitions {

// One step of a transition: `display` holds the outgoing picture and
// receives the step; `image` is the incoming picture (read only); both are
// w x h. x and y are the progress extents in pixels, progress is 1..99.
using TEffectProc = void (*)(platform::Bitmap& display, const platform::Bitmap& image, int w, int h,
                             int x, int y, int progress);

// A catalogue entry: the name shown to the user and its drawing procedure.
struct TEffect {
    const char* Name;
    TEffectProc Proc;
};

inline constexpr int kEffectCount = 177;
inline constexpr int kFadeEffect = 119;
inline constexpr int kCutEffect = 177;

} // namespace vexa::transitions
