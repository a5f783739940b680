/*
 * Mirrors an editor layer list in a checkable list widget with delete, up and down buttons. Each
 * button runs its command on the list and, only when the list reports a change, refills the whole
 * widget from it. While refresh refills, filling_ stops the widget's own row and item signals from
 * being sent back as user actions. Row changes go to the tab's select function, ticks to the
 * list's setShown.
 */
#include "window/editor_layer_list_view.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/editor_layer_list.h"

namespace vexa::app {

EditorLayerListView::EditorLayerListView(EditorLayerList& list, std::function<bool(int)> select,
                                         const QString& namePrefix, QWidget* parent)
    : QWidget(parent), list_(list), select_(std::move(select))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new QListWidget(this);
    // Object names come from the prefix: for prefix X they are chlbX, btnDeleteX, btnXUp and
    // btnXDown.
    view_->setObjectName(QStringLiteral("chlb") + namePrefix);
    view_->setMaximumHeight(110);
    layout->addWidget(view_);
    auto* buttons = new QHBoxLayout;
    delete_ = new QPushButton(QStringLiteral("删除"), this);
    up_ = new QPushButton(QStringLiteral("上移"), this);
    down_ = new QPushButton(QStringLiteral("下移"), this);
    delete_->setObjectName(QStringLiteral("btnDelete") + namePrefix);
    up_->setObjectName(QStringLiteral("btn") + namePrefix + QStringLiteral("Up"));
    down_->setObjectName(QStringLiteral("btn") + namePrefix + QStringLiteral("Down"));
    for (QPushButton* b : {delete_, up_, down_})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    // The row is -1 when no row is current; each user row change passes it to select_, updates the
    // buttons and emits selectionChanged.
    connect(view_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (filling_)
            return;
        select_(row);
        updateButtons();
        emit selectionChanged();
    });
    connect(view_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!filling_)
            itemTicked(view_->row(item), item->checkState() == Qt::Checked);
    });
    // One helper for all three buttons: the member pointer picks the list command, and nothing is
    // refilled or emitted when the command reports no change.
    const auto command = [this](bool (EditorLayerList::*op)()) {
        if ((list_.*op)()) {
            refresh();
            emit changed();
            emit selectionChanged();
        }
    };
    connect(delete_, &QPushButton::clicked, this, [command] { command(&EditorLayerList::deleteSelected); });
    connect(up_, &QPushButton::clicked, this, [command] { command(&EditorLayerList::moveUp); });
    connect(down_, &QPushButton::clicked, this, [command] { command(&EditorLayerList::moveDown); });
    refresh();
}

void EditorLayerListView::refresh()
{
    filling_ = true;
    view_->clear();
    for (const EditorListItem& entry : list_.items()) {
        auto* item = new QListWidgetItem(entry.caption, view_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(entry.ticked ? Qt::Checked : Qt::Unchecked);
    }
    // The current row is set while filling_ is still true, so restoring the list's selection does
    // not call select_ again.
    view_->setCurrentRow(list_.selected());
    filling_ = false;
    updateButtons();
}

void EditorLayerListView::itemTicked(int row, bool ticked)
{
    // A tick the list refuses emits nothing; the check box keeps its new state until the next
    // refresh.
    if (!list_.setShown(row, ticked))
        return;
    emit changed();
    emit selectionChanged();
}

void EditorLayerListView::updateButtons()
{
    delete_->setEnabled(list_.canDelete());
    up_->setEnabled(list_.canMoveUp());
    down_->setEnabled(list_.canMoveDown());
}

} // namespace vexa::app
