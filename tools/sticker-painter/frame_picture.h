#pragma once

#include "sticker_design.h"

namespace vexa::tools {

// An empty frame to lay around part of a picture, transparent inside.
// variant: "round", "square", "round-dashed" or "square-double".
QImage paintFrame(const StickerDesign& d);

bool isFrameVariant(const QString& variant);

} // namespace vexa::tools
