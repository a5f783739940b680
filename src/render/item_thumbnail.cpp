#include "render/item_thumbnail.h"

#include "platform/picture_thumbnail.h"
#include "render/clip_thumbnail.h"

namespace vexa::render {

QImage itemThumbnail(const model::TMyRec& item, int side)
{
    if (!item.isClip())
        return platform::pictureThumbnail(item.ImageFileName, side);
    // Fit the frame into twice the square, so its centred square keeps detail.
    return platform::centredSquare(clipThumbnail(item, 2 * side), side);
}

} // namespace vexa::render
