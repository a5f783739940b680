#pragma once

#include <QImage>

#include "model/media_item.h"

namespace vexa::render {

// The square thumbnail the lists show for an item, `side` pixels wide: a
// picture's centred square from a reduced decode (an edited one's baked
// picture, baked when missing), a clip's frame as the video shows it (turned
// and cropped). Null when the file gives none.
QImage itemThumbnail(const model::TMyRec& item, int side);

} // namespace vexa::render
