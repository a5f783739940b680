#pragma once

#include <QString>

#include "platform/bitmap.h"

namespace vexa::render { struct Collage; }

namespace vexa::app {

// How a photo-show template (show mode 2) shows an item in the editors: the
// picture (or a clip's frame) as a slightly tilted photo (a clip's upright)
// on the collage, seen through the output frame; with show style 1 over the
// template's background picture. `key` keeps the tilt of one item the same
// from one opening to the next.
platform::Bitmap photoPreview(const render::Collage& backdrop, int showStyle, const platform::Bitmap& picture,
                              bool isClip, QSize outputFrame, const QString& key);

} // namespace vexa::app
