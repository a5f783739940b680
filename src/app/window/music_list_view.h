#pragma once

#include <QTreeWidget>
#include <vector>

#include "model/media_list.h"

namespace vexa::app {

// The music list as the main window shows it (`vsttree1`): one row per music
// item with its name, format, duration and lyrics file, and a remove icon in
// the last column. Rows are dragged to reorder them. The view never changes
// the list itself: it asks, and the window changes the project and shows the
// list again.
class MusicListView : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 26;
    static constexpr int kRemoveColumn = 3;

    explicit MusicListView(QWidget* parent = nullptr);

    // Rebuilds the rows from the list, keeping the selection by item Id, so
    // a selected row stays selected where a move or a removal takes it.
    void showItems(const model::MediaList& music);
    // Positions of the selected rows, in list order.
    std::vector<int> selectedPositions() const;
    // The position of the current row, or -1.
    int currentPosition() const;

    // Where a drop at `at` (viewport coordinates) lands: the row it names and
    // whether above, on or below it. Below the last row is below the last.
    struct DropPlace {
        int target = -1;
        model::DropPosition where = model::DropPosition::Below;
    };
    DropPlace dropPlaceAt(const QPoint& at) const;
    // The selected rows dropped at `place`: asks for the move.
    void dropSelected(const DropPlace& place);
    // The remove icon's area in the row at `position` (viewport coordinates).
    QRect removeIconRect(int position) const;

signals:
    // The remove icon of the row at `position` was clicked.
    void removeRequested(int position);
    // Rows were dragged: move them before or after the row at `target`.
    void moveRequested(const std::vector<int>& positions, int target, model::DropPosition where);

protected:
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace vexa::app
