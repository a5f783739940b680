/*
 * Shows the music list as a four-column tree whose rows carry each item's Id in the first column's
 * user role. showItems rebuilds every row from a model::MediaList and restores the selection, the
 * current row and the scroll position by Id. The view never changes the list itself: dropping
 * selected rows emits moveRequested with their positions and a place, and a left click on the red
 * icon in the remove column emits removeRequested. The window then changes the model and calls
 * showItems again.
 */
#include "window/music_list_view.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <algorithm>

#include "model/music_list_texts.h"
#include "shell/text_table.h"

namespace vexa::app {

namespace {

// This side length in pixels sets the drawn icon, the view's icon size and the clickable area.
constexpr int kIconSide = 14;

// The remove icon: a white cross on a red disc.
QIcon removeIcon()
{
    QPixmap pixmap(kIconSide, kIconSide);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd9, 0x3b, 0x3b));
    // The disc is inset by half a pixel so its antialiased edge stays inside the pixmap.
    p.drawEllipse(QRectF(0.5, 0.5, kIconSide - 1, kIconSide - 1));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    // The cross runs 4.5 px in from each corner: from 4.5 to 9.5 in the 14 px icon.
    p.drawLine(QPointF(4.5, 4.5), QPointF(kIconSide - 4.5, kIconSide - 4.5));
    p.drawLine(QPointF(kIconSide - 4.5, 4.5), QPointF(4.5, kIconSide - 4.5));
    return QIcon(pixmap);
}

constexpr int kIdRole = Qt::UserRole;

} // namespace

MusicListView::MusicListView(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("vsttree1"));
    setColumnCount(4);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setIconSize(QSize(kIconSide, kIconSide));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The source column takes what the others leave.
    header()->setStretchLastSection(false);
    // With the last section not stretched, column 0 takes the width left after the fixed 70, 80
    // and 130 px columns.
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    setColumnWidth(1, 70);
    setColumnWidth(2, 80);
    setColumnWidth(kRemoveColumn, 130);
    // Rows move within the list only; the window does the moving.
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    setAutoScroll(true);
}

void MusicListView::showItems(const model::MediaList& music)
{
    QSet<QString> selectedIds;
    for (const QTreeWidgetItem* row : selectedItems())
        selectedIds.insert(row->data(0, kIdRole).toString());
    const QString currentId = currentItem() ? currentItem()->data(0, kIdRole).toString() : QString();
    const int scrolled = verticalScrollBar()->value();

    // Signals are blocked for the rebuild, so clearing and reselecting emit no selection changes.
    const QSignalBlocker quiet(this);
    clear();
    // The icon is drawn once, on the first call, and shared by all rows.
    static const QIcon remove = removeIcon();
    const QString hint = langText("List", "DrapHint");
    for (int i = 0; i < music.size(); ++i) {
        const model::TMyRec& item = *music.at(i);
        auto* row = new QTreeWidgetItem(this);
        // Rows are matched to the saved selection by Id, not by position, so a selection follows
        // an item that has moved.
        row->setData(0, kIdRole, item.Id);
        for (int c = 0; c < columnCount(); ++c) {
            row->setText(c, model::musicCellText(item, i, static_cast<model::MusicColumn>(c)));
            row->setToolTip(c, hint);
        }
        row->setToolTip(0, item.ImageFileName + u'\n' + hint);
        row->setIcon(kRemoveColumn, remove);
        row->setSizeHint(0, QSize(0, kRowHeight));
        if (selectedIds.contains(item.Id))
            row->setSelected(true);
        if (item.Id == currentId)
            setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
    }
    // The scroll bar clamps the old value if the list has become shorter.
    verticalScrollBar()->setValue(scrolled);
}

std::vector<int> MusicListView::selectedPositions() const
{
    std::vector<int> positions;
    // Positions come out in ascending row order.
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->isSelected())
            positions.push_back(i);
    return positions;
}

int MusicListView::currentPosition() const
{
    // This gives -1 when there is no current row.
    return currentItem() ? indexOfTopLevelItem(currentItem()) : -1;
}

MusicListView::DropPlace MusicListView::dropPlaceAt(const QPoint& at) const
{
    const QModelIndex index = indexAt(at);
    if (!index.isValid())
        return {topLevelItemCount() - 1, model::DropPosition::Below};
    const QRect cell = visualRect(index);
    // For example, a 20 px row at top 0 has a margin of 5 and a bottom of 19: y 0 to 4 is Above, y
    // 15 to 19 is Below, and 5 to 14 is On.
    const int margin = std::max(2, cell.height() / 4);
    if (at.y() < cell.top() + margin)
        return {index.row(), model::DropPosition::Above};
    if (at.y() > cell.bottom() - margin)
        return {index.row(), model::DropPosition::Below};
    return {index.row(), model::DropPosition::On};
}

void MusicListView::dropSelected(const DropPlace& place)
{
    const std::vector<int> positions = selectedPositions();
    if (!positions.empty() && place.target >= 0)
        emit moveRequested(positions, place.target, place.where);
}

QRect MusicListView::removeIconRect(int position) const
{
    const QTreeWidgetItem* row = topLevelItem(position);
    if (!row)
        return {};
    const QRect cell = visualItemRect(row);
    const int left = header()->sectionViewportPosition(kRemoveColumn);
    // The icon sits at the cell's left, after the style's margin.
    return QRect(left, cell.top(), kIconSide + 8, cell.height());
}

void MusicListView::dropEvent(QDropEvent* event)
{
    // Drops that come from anywhere but this view are refused.
    if (event->source() != this) {
        event->ignore();
        return;
    }
    // The rows are not moved here: the window moves the items and shows the
    // list again, so the drag's own removal must not happen.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    // The base dropEvent is not called, so the auto-scroll and the drag state are ended here.
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    dropSelected(dropPlaceAt(event->position().toPoint()));
}

void MusicListView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    // onRemove is worked out before the base handler runs, since that handler may change the
    // current item and the selection.
    const bool onRemove = event->button() == Qt::LeftButton && index.isValid() &&
                          index.column() == kRemoveColumn && removeIconRect(index.row()).contains(at);
    QTreeWidget::mouseReleaseEvent(event);
    if (onRemove)
        emit removeRequested(index.row());
}

} // namespace vexa::app
