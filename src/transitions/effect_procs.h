#pragma once

#include "transitions/effect.h"

// The catalogue's drawing procedures, grouped by family in their own files.
namespace vexa::transitions {

void fadeStep(platform::Bitmap& display, const platform::Bitmap& image, int w, int h, int x, int y, int progress);
void cutStep(platform::Bitmap& display, const platform::Bitmap& image, int w, int h, int x, int y, int progress);

} // namespace vexa::transitions
