#pragma once

#include <QString>
#include <vector>

#include "model/layer_codec.h"

// The list side of the picture editor's layer tabs, without widgets: the
// entries of one layer string, shown top-first (the top item is the last
// entry of the string), with a selection and the list commands. Positions
// are editor positions: 0 is the top item.
namespace vexa::app {

struct EditorListItem {
    QString caption;
    bool ticked = true;

    bool operator==(const EditorListItem&) const = default;
};

class EditorLayerList {
public:
    virtual ~EditorLayerList() = default;

    int count() const { return static_cast<int>(entries_.size()); }
    std::vector<EditorListItem> items() const;
    // -1 when nothing is selected.
    int selected() const { return selected_; }
    // The index drawing code uses for the selection; -1 when it is hidden.
    int selectedShownIndex() const;
    bool hasShown() const;

    bool canMoveUp() const { return selected_ > 0; }
    bool canMoveDown() const { return selected_ >= 0 && selected_ + 1 < count(); }
    bool canDelete() const { return selected_ >= 0; }

    bool moveUp();
    bool moveDown();
    virtual bool deleteSelected();
    bool setShown(int position, bool shown);

    // The stored string in string order; untouched entries keep their bytes.
    QString layerString() const { return model::SerializeLayerList(entries_); }

protected:
    // Fills the list from a stored string and selects the topmost shown item.
    void loadEntries(const QString& list);
    // Selects the item; false for a position outside the list.
    bool selectEntry(int position);
    void clearSelectedEntry() { selected_ = -1; }
    // The new entry becomes the top item, ticked and selected.
    void addOnTop(model::LayerEntry entry);
    const model::LayerEntry* selectedEntry() const;
    void replaceSelected(model::LayerEntry entry);
    virtual QString captionOf(const model::LayerEntry& entry) const = 0;

private:
    int indexOf(int position) const { return count() - 1 - position; }
    bool swapSelectedWith(int position);

    std::vector<model::LayerEntry> entries_;  // string order
    int selected_ = -1;
};

} // namespace vexa::app
