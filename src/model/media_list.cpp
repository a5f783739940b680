/*
 * Keeps the media items in one vector and reports each change to the single listener only after
 * the vector has changed, so a view that reads the list inside its callback sees the new state.
 * Single-item edits report their kind and positions. Clear, assign and block moves report a reset,
 * because many positions shift at once. Remove, move and touch ignore positions outside the list,
 * and at returns nullptr for them.
 */
#include "model/media_list.h"

#include <algorithm>

namespace vexa::model {

TMyRec* MediaList::at(int position)
{
    return contains(position) ? &items_[static_cast<size_t>(position)] : nullptr;
}

const TMyRec* MediaList::at(int position) const
{
    return contains(position) ? &items_[static_cast<size_t>(position)] : nullptr;
}

int MediaList::indexOfId(const QString& id) const
{
    for (int i = 0; i < size(); ++i)
        if (items_[static_cast<size_t>(i)].Id == id)
            return i;
    return -1;
}

TMyRec& MediaList::append(TMyRec item)
{
    items_.push_back(std::move(item));
    // Reported after the push, so the position is the new last index, size() - 1.
    notify(Change::Kind::Inserted, size() - 1);
    // The reference stays valid only until the vector next grows or loses an earlier item.
    return items_.back();
}

void MediaList::remove(int position)
{
    if (!contains(position))
        return;
    items_.erase(items_.begin() + position);
    notify(Change::Kind::Removed, position);
}

void MediaList::clear()
{
    items_.clear();
    notify(Change::Kind::Reset);
}

void MediaList::assign(std::vector<TMyRec> items)
{
    items_ = std::move(items);
    notify(Change::Kind::Reset);
}

void MediaList::move(int from, int to)
{
    if (!contains(from) || !contains(to) || from == to)
        return;
    // Example: with A B C D, move(0, 2) takes A out, leaving B C D, and inserts it at index 2,
    // giving B C A D. So `to` counts positions after the removal.
    TMyRec item = std::move(items_[static_cast<size_t>(from)]);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(item));
    notify(Change::Kind::Moved, from, to);
}

void MediaList::touch(int position)
{
    if (contains(position))
        notify(Change::Kind::Changed, position);
}

void MediaList::moveBlock(std::vector<int> positions, int target, DropPosition where)
{
    // Sorting and removing duplicates first keeps the block in list order and lets the reverse
    // erase below remove each item exactly once.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    std::erase_if(positions, [this](int p) { return !contains(p); });
    if (positions.empty() || !contains(target))
        return;
    if (std::find(positions.begin(), positions.end(), target) != positions.end())
        return; // dropped onto itself

    bool after = where == DropPosition::Below;
    // Dropped on the target: a target after the first dragged item puts the block after it,
    // otherwise before it.
    if (where == DropPosition::On)
        after = target > positions.front();

    std::vector<TMyRec> block;
    block.reserve(positions.size());
    for (int p : positions)
        block.push_back(std::move(items_[static_cast<size_t>(p)]));
    // Erasing from the highest position down keeps the lower positions still to be erased valid.
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
        items_.erase(items_.begin() + *it);

    // The target's position once the block is out of the list.
    const auto movedBefore = std::count_if(positions.begin(), positions.end(),
                                           [target](int p) { return p < target; });
    // Example: A B C D E, dragging {1, 3} (B, D) below target 4 (E). After the erase the list is A
    // C E, movedBefore is 2, and the anchor is 4 - 2 + 1 = 3, giving A C E B D.
    const auto anchor = target - movedBefore + (after ? 1 : 0);
    items_.insert(items_.begin() + anchor, std::make_move_iterator(block.begin()),
                  std::make_move_iterator(block.end()));
    notify(Change::Kind::Reset);
}

void MediaList::notify(Change::Kind kind, int first, int second)
{
    if (listener_)
        listener_(Change{kind, first, second});
}

} // namespace vexa::model
