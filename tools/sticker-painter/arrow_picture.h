#pragma once

#include "sticker_design.h"

namespace vexa::tools {

// An arrow with a white edge, so it shows on any picture. variant: "right",
// "left", "up", "down" (a block arrow), "curved" (a sweep up to the right)
// or "chevrons" (two chevrons pointing right).
QImage paintArrow(const StickerDesign& d);

// True for the variants paintArrow knows.
bool isArrowVariant(const QString& variant);

} // namespace vexa::tools
