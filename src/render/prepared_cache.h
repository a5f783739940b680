#pragma once

#include <algorithm>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include "platform/bitmap.h"

namespace vexa::render {

// Prepared pictures (decoded and fitted working copies, still images, the
// last state of an item) kept for the frames that need them again, the least
// recently used dropped first once their pixels pass a byte budget.
class PreparedCache {
public:
    using Picture = std::shared_ptr<const platform::Bitmap>;
    enum class Kind : std::uint8_t { Working, Still, Final, Edge, Scene };

    explicit PreparedCache(std::size_t budgetBytes) : budget_(budgetBytes) {}

    // The picture kept under (kind, index), or null.
    Picture find(Kind kind, int index);
    // Keeps `picture` under (kind, index) and answers it.
    Picture keep(Kind kind, int index, platform::Bitmap picture);
    // The pixels of a picture of `size`, in bytes.
    static std::size_t bytesOf(QSize size)
    {
        const auto side = [](int v) { return static_cast<std::size_t>(std::max(0, v)); };
        return side(size.width()) * side(size.height()) * 4;
    }
    // Raises the budget to at least `bytes` (never lowers it).
    void atLeast(std::size_t bytes) { budget_ = std::max(budget_, bytes); }
    // Drops the least recently used pictures until `bytes` more fit in the
    // budget: what a picture about to be made will need.
    void makeRoom(std::size_t bytes);

private:
    using Key = std::uint64_t;
    static Key keyOf(Kind kind, int index)
    {
        return (static_cast<Key>(kind) << 32) | static_cast<std::uint32_t>(index);
    }
    static std::size_t sizeOf(const platform::Bitmap& b) { return bytesOf(b.size()); }
    void trim();

    struct Entry {
        Key key;
        Picture picture;
    };
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::list<Entry> order_;   // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator> index_;
};

} // namespace vexa::render
