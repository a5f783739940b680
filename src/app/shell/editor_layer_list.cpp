/*
 * Keeps the entries in stored string order while every public position counts from the top item;
 * `indexOf` maps position p to index count − 1 − p. The top-first views walk the vector backwards.
 * Commands check their `can…` predicate before acting. Delete and load reset or recompute the
 * selection. Subclasses supply captions and use the protected hooks to load, add and replace
 * entries.
 */
#include "shell/editor_layer_list.h"

#include <algorithm>
#include <utility>

namespace vexa::app {

std::vector<EditorListItem> EditorLayerList::items() const
{
    std::vector<EditorListItem> list;
    // Walking from the string's end makes the first list item the last entry.
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry)
        list.push_back({captionOf(*entry), entry->shown});
    return list;
}

int EditorLayerList::selectedShownIndex() const
{
    std::vector<bool> shownTopFirst;
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry)
        shownTopFirst.push_back(entry->shown);
    // The ticks go top-first so the selection's position is counted among the shown items only.
    return model::shownLayerIndex(shownTopFirst, selected_);
}

bool EditorLayerList::hasShown() const
{
    return std::any_of(entries_.begin(), entries_.end(), [](const model::LayerEntry& e) { return e.shown; });
}

bool EditorLayerList::moveUp()
{
    // `canMoveUp` guarantees a selection below the top, so `selected_ - 1` is a valid position.
    return canMoveUp() && swapSelectedWith(selected_ - 1);
}

bool EditorLayerList::moveDown()
{
    return canMoveDown() && swapSelectedWith(selected_ + 1);
}

bool EditorLayerList::swapSelectedWith(int position)
{
    // The selection follows the moved item to its new position.
    std::swap(entries_[indexOf(selected_)], entries_[indexOf(position)]);
    selected_ = position;
    return true;
}

bool EditorLayerList::deleteSelected()
{
    if (!canDelete())
        return false;
    entries_.erase(entries_.begin() + indexOf(selected_));
    // Nothing stays selected after a delete.
    selected_ = -1;
    return true;
}

bool EditorLayerList::setShown(int position, bool shown)
{
    if (position < 0 || position >= count())
        return false;
    // Only the tick changes; order and selection stay.
    entries_[indexOf(position)].shown = shown;
    return true;
}

void EditorLayerList::loadEntries(const QString& list)
{
    entries_ = model::ParseLayerList(list);
    selected_ = -1;
    // The first shown entry found from the end is the topmost one, and its distance from `rbegin`
    // is its position. For example, with three entries where only the first is shown, position 2
    // is selected; with none shown, the selection stays -1.
    const auto top = std::find_if(entries_.rbegin(), entries_.rend(), [](const model::LayerEntry& e) { return e.shown; });
    if (top != entries_.rend())
        selected_ = static_cast<int>(top - entries_.rbegin());
}

bool EditorLayerList::selectEntry(int position)
{
    if (position < 0 || position >= count())
        return false;
    selected_ = position;
    return true;
}

void EditorLayerList::addOnTop(model::LayerEntry entry)
{
    entry.shown = true;
    // Appending to the string puts the entry at position 0.
    entries_.push_back(std::move(entry));
    selected_ = 0;
}

const model::LayerEntry* EditorLayerList::selectedEntry() const
{
    return selected_ >= 0 ? &entries_[indexOf(selected_)] : nullptr;
}

void EditorLayerList::replaceSelected(model::LayerEntry entry)
{
    if (selected_ < 0)
        return;
    model::LayerEntry& target = entries_[indexOf(selected_)];
    // The replacement takes over the tick of the entry it replaces.
    entry.shown = target.shown;
    target = std::move(entry);
}

} // namespace vexa::app
