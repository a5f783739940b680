#pragma once

#include <optional>

#include "model/media_item.h"

// How long a picture must be shown for its timed texts to enter and leave.
namespace vexa::model {

// The time n shown timed texts need in display mode `mode`: 2 s in mode 0,
// (n + 1) s in modes 1 and 2, 2n s in mode 3.
Micros timedTextsNeed(int n, int mode);

// The display time a picture gets when its timed texts are stored and its
// own time is at most what they need: 4 s in mode 0, (n + 3) s in modes 1
// and 2, (2n + 2) s in mode 3. Nothing when it keeps its own time.
std::optional<Micros> lengthenedForTimedTexts(int n, int mode, Micros display);

} // namespace vexa::model
