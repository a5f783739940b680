#pragma once

#include "platform/bitmap.h"
#include "platform/color_matrix.h"

namespace vexa::render {

// The picture effects of an item (`pictureEffect`, stored as `ImageEfect`): 0 none, 1 black and white,
// 2 brighten, 3 darken, 4 invert, 5 high contrast.
inline constexpr int kImageEffectCount = 6;
const char* imageEffectCaption(int effect);

// The colour matrix of an effect (identity for 0 and unknown values).
platform::ColorMatrix imageEffectMatrix(int effect);

// dest = source through the effect's matrix; dest may be source. Effect 0
// (and anything unknown) leaves dest a copy of source.
void ApplyImageEffect(platform::Bitmap& dest, const platform::Bitmap& source, int effect);

} // namespace vexa::render
