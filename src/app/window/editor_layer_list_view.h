#pragma once

#include <QWidget>
#include <functional>

class QListWidget;
class QPushButton;

namespace vexa::app {

class EditorLayerList;

// The check list of a layer tab with its delete, up and down buttons: it
// shows an editor layer list and sends it the list commands. Selecting is
// the tab's (`select`), since selecting also fills the tab's controls.
class EditorLayerListView : public QWidget {
    Q_OBJECT
public:
    EditorLayerListView(EditorLayerList& list, std::function<bool(int)> select, const QString& namePrefix,
                        QWidget* parent = nullptr);

    // Shows the list as it is now.
    void refresh();
    QListWidget* listWidget() const { return view_; }

signals:
    // The list string changed (a tick, a move, a delete).
    void changed();
    // Another item was selected (or none).
    void selectionChanged();

private:
    void itemTicked(int row, bool ticked);
    void updateButtons();

    EditorLayerList& list_;
    std::function<bool(int)> select_;
    QListWidget* view_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
    bool filling_ = false;
};

} // namespace vexa::app
