#pragma once

#include "sticker_design.h"

namespace vexa::tools {

// A sale burst: a disc with many short points and a word in the middle.
// variant: the number of points (default 18).
QImage paintBurst(const StickerDesign& d);

// A rosette: a scalloped medal with two ribbon tails below it.
QImage paintRosette(const StickerDesign& d);

} // namespace vexa::tools
