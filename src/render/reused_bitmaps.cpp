#include "render/reused_bitmaps.h"

namespace vexa::render {

std::shared_ptr<platform::Bitmap> ReusedBitmaps::take(QSize size)
{
    // Only this owner makes new holders, so a count of one stays one. A free
    // one of the size comes first, then room for a new one, so pictures of
    // two sizes (a scene and the picture area) do not take turns
    // reallocating one block.
    const auto isFree = [](const std::shared_ptr<platform::Bitmap>& kept) { return kept.use_count() == 1; };
    for (std::shared_ptr<platform::Bitmap>& kept : kept_)
        if (isFree(kept) && kept->size() == size)
            return kept;
    if (kept_.size() < kKept)
        return kept_.emplace_back(std::make_shared<platform::Bitmap>(size));
    for (std::shared_ptr<platform::Bitmap>& kept : kept_)
        if (isFree(kept)) {
            *kept = platform::Bitmap(size);
            return kept;
        }
    return std::make_shared<platform::Bitmap>(size);
}

} // namespace vexa::render
