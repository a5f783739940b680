#pragma once

#include <QImage>
#include <QString>

#include "model/media_item.h"

namespace vexa::render {

// A thumbnail of a clip as the video shows it: its first frame, turned,
// given its display shape and cropped as the clip's fields say, scaled to
// fit `side` x `side`. A null image when the clip gives no frame.
QImage clipThumbnail(const model::TMyRec& clip, int side);

// What distinguishes two thumbnails of one file: the turn and the crop.
QString clipThumbnailKey(const model::TMyRec& clip);

} // namespace vexa::render
