// The picture list's requests and the undo history of the lists.
#include <QAction>
#include <QMenu>

#include "model/list_commands.h"
#include "shell/text_table.h"
#include "window/add_progress_panel.h"
#include "window/editor_window.h"
#include "window/main_window.h"
#include "window/picture_list_view.h"

namespace vexa::app {

void MainWindow::buildPictureList(QWidget* parent)
{
    pictures_ = new PictureListView(parent);
    pictures_->setObjectName(QStringLiteral("PanelShowImage"));
    pictures_->setWindowTitle(QStringLiteral("Vexa图片浏览"));
    pictures_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates, so it is mapped through the viewport rather
    // than the list before showListMenu gets it.
    connect(pictures_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { showListMenu(true, pictures_->viewport()->mapToGlobal(at)); });
    // Only one editor at a time: a request that arrives while editor() returns one is dropped.
    connect(pictures_, &PictureListView::editRequested, this, [this](int row) {
        if (!editor())
            EditImages(row, 0);
    });
    connect(pictures_, &PictureListView::timedTextRequested, this, [this](int row) {
        if (!editor())
            EditImages(9999999 + row, 0);
    });
    connect(pictures_, &PictureListView::removeRequested, this, &MainWindow::removePictureRow);
    connect(pictures_, &PictureListView::moveRequested, this, &MainWindow::movePicture);
    connect(pictures_, &PictureListView::rowEdited, this, &MainWindow::editRow);
    connect(pictures_, &PictureListView::selectionChanged, this, &MainWindow::refreshEditCommands);

    deleteRows_ = new QAction(QStringLiteral("移除选定"), pictures_);
    deleteRows_->setShortcut(QKeySequence::Delete);
    // With this context, Delete acts only while the focus is in the list or its children, so the
    // key keeps its usual meaning in other fields.
    deleteRows_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(deleteRows_, &QAction::triggered, this, &MainWindow::removeSelectedPictures);
    pictures_->addAction(deleteRows_);

    addProgress_ = new AddProgressPanel(parent);
    connect(addProgress_, &AddProgressPanel::cancelled, this, &MainWindow::cancelAdding);
}

void MainWindow::buildUndoActions()
{
    // The undo and redo entries go at the current end of the edit menu, followed by a separator;
    // refreshUndoActions then sets their first state and labels.
    menuUndo_ = menuEdit_->addAction(QStringLiteral("撤销(&U)"), this, &MainWindow::undoCommand);
    menuUndo_->setObjectName(QStringLiteral("menuUndo"));
    menuUndo_->setShortcut(QKeySequence::Undo);
    menuRedo_ = menuEdit_->addAction(QStringLiteral("重做(&R)"), this, &MainWindow::redoCommand);
    menuRedo_->setObjectName(QStringLiteral("menuRedo"));
    // Redo answers to both Ctrl+Shift+Z and Ctrl+Y.
    menuRedo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    menuEdit_->addSeparator();
    refreshUndoActions();
}

void MainWindow::refreshUndoActions()
{
    // The lists hold still while a run, a load or an editor works on them.
    const bool idle = !project_.Converting && !project_.Opening && !editor();
    menuUndo_->setEnabled(idle && history_.canUndo());
    menuRedo_->setEnabled(idle && history_.canRedo());
    // Labels follow the history even while the actions are disabled: the history's undo or redo
    // label is put in before the mnemonic.
    menuUndo_->setText(history_.canUndo() ? QStringLiteral("撤销 %1(&U)").arg(history_.undoLabel())
                                          : QStringLiteral("撤销(&U)"));
    menuRedo_->setText(history_.canRedo() ? QStringLiteral("重做 %1(&R)").arg(history_.redoLabel())
                                          : QStringLiteral("重做(&R)"));
}

void MainWindow::undoCommand()
{
    // The enabled state is refreshed first, so a shortcut fired during a run, a load or an edit
    // finds the action disabled and does nothing; the second refresh shows the history after the
    // step.
    refreshUndoActions();
    if (menuUndo_->isEnabled() && history_.undo(project_))
        UpdateStatus(0);
    refreshUndoActions();
}

void MainWindow::redoCommand()
{
    refreshUndoActions();
    if (menuRedo_->isEnabled() && history_.redo(project_))
        UpdateStatus(0);
    refreshUndoActions();
}

void MainWindow::removePictureRow(int row)
{
    // undoable records the change under the label and reports whether it changed anything; the
    // status is refreshed only then.
    if (undoable(QStringLiteral("移除"), [&] { return model::removePictureItem(project_, row, notifier()); }))
        UpdateStatus(0);
}

void MainWindow::movePicture(int from, int to)
{
    if (project_.Converting || project_.Opening)
        return;
    // The lambda always reports a change, so a move is recorded and the status refreshed even if
    // ChangeListItem left the order as it was.
    undoable(QStringLiteral("移动"), [&] {
        project_.ChangeListItem(from, to);
        return true;
    });
    UpdateStatus(2);
}

void MainWindow::editRow(int row, RowField field, double value)
{
    model::TMyRec* item = project_.itemAt(row);
    // A row outside the list (itemAt gives null) and a clip row take no field edits.
    if (!item || item->isClip() || project_.Converting || project_.Opening)
        return;
    // Steps of one editor on one row undo together.
    const QString mergeKey = QStringLiteral("%1:%2").arg(row).arg(static_cast<int>(field));
    const bool changed = undoable(
        QStringLiteral("修改"), [&] { return applyRowEdit(*item, row, field, value); }, mergeKey);
    if (!changed)
        return;
    project_.pictures.touch(row);
    project_.ProjectModified = true;
    // Times are recomputed only when one of the two time fields changed.
    if (field == RowField::TransitionTime || field == RowField::DisplayTime)
        project_.updateStatus();
    UpdateStatus(2);
}

} // namespace vexa::app
