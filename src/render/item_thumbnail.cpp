#include "render/item_thumbnail.h"

#include "platform/notifier.h"
#include "platform/picture_thumbnail.h"
#include "render/bake_cache.h"
#include "render/clip_thumbnail.h"
#include "render/edited_pictures.h"

namespace vexa::render {

QImage itemThumbnail(const model::TMyRec& item, int side)
{
    if (!item.isClip()) {
        // An edited picture shows its edits; a failed bake, its own file.
        platform::SilentNotifier quiet;
        return platform::pictureThumbnail(shownPictureFile(item, BakeCache::user(), quiet), side);
    }
    // Fit the frame into twice the square, so its centred square keeps detail.
    return platform::centredSquare(clipThumbnail(item, 2 * side), side);
}

} // namespace vexa::render
