/*
 * A least-recently-used store of prepared bitmaps kept under a byte budget. order_ lists entries
 * newest first and index_ maps each key to its node, so a hit is moved without searching the list.
 * bytes_ tracks the stored pictures' total size.
 */
#include "render/prepared_cache.h"

namespace vexa::render {

PreparedCache::Picture PreparedCache::find(Kind kind, int index)
{
    const auto it = index_.find(keyOf(kind, index));
    if (it == index_.end())
        return nullptr;
    // splice keeps the iterator in index_ valid while making the hit most recent.
    order_.splice(order_.begin(), order_, it->second);
    return it->second->picture;
}

PreparedCache::Picture PreparedCache::keep(Kind kind, int index, platform::Bitmap picture)
{
    const Key key = keyOf(kind, index);
    if (const auto it = index_.find(key); it != index_.end()) {
        bytes_ -= sizeOf(*it->second->picture);
        order_.erase(it->second);
        index_.erase(it);
    }
    auto kept = std::make_shared<const platform::Bitmap>(std::move(picture));
    bytes_ += sizeOf(*kept);
    order_.push_front({key, kept});
    index_[key] = order_.begin();
    trim();
    return kept;
}

void PreparedCache::makeRoom(std::size_t bytes)
{
    // May empty the cache: a request above the whole budget evicts everything.
    while (!order_.empty() && bytes_ + bytes > budget_) {
        const Entry& last = order_.back();
        bytes_ -= sizeOf(*last.picture);
        index_.erase(last.key);
        order_.pop_back();
    }
}

void PreparedCache::trim()
{
    // The entry just kept stays, whatever its size.
    while (bytes_ > budget_ && order_.size() > 1) {
        const Entry& last = order_.back();
        bytes_ -= sizeOf(*last.picture);
        index_.erase(last.key);
        order_.pop_back();
    }
}

} // namespace vexa::render
