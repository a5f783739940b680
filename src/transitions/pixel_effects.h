#pragma once

#include "transitions/effect.h"

namespace vexa::transitions {

// The fade of entry 119, also used for edge changes (FadeOverAt).
void fadeStep(platform::Bitmap& display, const platform::Bitmap& image, int w, int h, int x, int y, int progress);

} // namespace vexa::transitions
