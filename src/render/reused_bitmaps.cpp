#include "render/reused_bitmaps.h"

namespace vexa::render {

std::shared_ptr<platform::Bitmap> ReusedBitmaps::take(QSize size)
{
    // Only this owner makes new holders, so a count of one stays one.
    for (std::shared_ptr<platform::Bitmap>& kept : kept_) {
        if (kept.use_count() != 1)
            continue;
        if (kept->size() != size)
            *kept = platform::Bitmap(size);
        return kept;
    }
    auto made = std::make_shared<platform::Bitmap>(size);
    if (kept_.size() < kKept)
        kept_.push_back(made);
    return made;
}

} // namespace vexa::render
