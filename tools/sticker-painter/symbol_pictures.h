#pragma once

#include "sticker_design.h"

namespace vexa::tools {

// A heart with a soft highlight.
QImage paintHeart(const StickerDesign& d);

// A five-pointed star with a darker edge.
QImage paintStar(const StickerDesign& d);

// A check mark: on a disc (variant "circle") or alone with a white edge.
QImage paintCheck(const StickerDesign& d);

} // namespace vexa::tools
