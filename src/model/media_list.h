#pragma once

#include <functional>
#include <vector>

#include "model/media_item.h"

namespace vexa::model {

// Where a dragged block lands relative to the item it was dropped on.
enum class DropPosition { Above, On, Below };

// An ordered list of media items. Positions are 0-based and change as items
// are inserted, removed or moved. Views watch it through one listener.
class MediaList {
public:
    struct Change {
        enum class Kind { Inserted, Removed, Moved, Changed, Reset } kind;
        int first = 0;   // Inserted/Removed/Changed: position; Moved: source
        int second = 0;  // Moved: destination position after the move
    };
    using Listener = std::function<void(const Change&)>;

    int size() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    bool contains(int position) const { return position >= 0 && position < size(); }

    // The item at a position, or nullptr when the position names none.
    TMyRec* at(int position);
    const TMyRec* at(int position) const;
    // Position of the first item with this Id, or -1.
    int indexOfId(const QString& id) const;

    TMyRec& append(TMyRec item);
    void remove(int position);
    void clear();
    // Replaces every item at once (undo and redo put a whole list back).
    void assign(std::vector<TMyRec> items);
    // The items as they stand, for a copy kept aside.
    const std::vector<TMyRec>& items() const { return items_; }
    // Moves the item at `from` so that it ends at position `to` (0-based,
    // counted after removal from `from`).
    void move(int from, int to);
    // Tells the views that the item at a position changed in place.
    void touch(int position);

    // Moves a block of items (positions in any order, duplicates ignored)
    // relative to the drop target, keeping their list order: above the
    // target -> before it; below -> after it; on it -> before it when the
    // target lies before the first dragged item, else after it.
    void moveBlock(std::vector<int> positions, int target, DropPosition where);

    void setListener(Listener listener) { listener_ = std::move(listener); }

    std::vector<TMyRec>::const_iterator begin() const { return items_.begin(); }
    std::vector<TMyRec>::const_iterator end() const { return items_.end(); }
    std::vector<TMyRec>::iterator begin() { return items_.begin(); }
    std::vector<TMyRec>::iterator end() { return items_.end(); }

private:
    void notify(Change::Kind kind, int first = 0, int second = 0);

    std::vector<TMyRec> items_;
    Listener listener_;
};

} // namespace vexa::model
