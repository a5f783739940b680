#pragma once

#include <QImage>
#include <QString>
#include <cstdint>

#include "model/media_item.h"

namespace vexa::render {

// Where a clip's thumbnail is taken, by the clip's length: 10 s into a clip
// longer than 30 s, down to 0.4 s into one longer than half a second; a
// shorter clip shows its first frame (0).
std::int64_t clipThumbnailTimeUs(std::int64_t lengthUs);

// A thumbnail of a clip as the video shows it: the frame at
// clipThumbnailTimeUs (its first frame when that cannot be reached), turned,
// given its display shape and cropped as the clip's fields say, scaled to
// fit `side` x `side`. A null image when the clip gives no frame.
QImage clipThumbnail(const model::TMyRec& clip, int side);

// What distinguishes two thumbnails of one file: the turn and the crop.
QString clipThumbnailKey(const model::TMyRec& clip);

} // namespace vexa::render
