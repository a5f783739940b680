#pragma once

#include <QAbstractScrollArea>
#include <QPointer>
#include <QTimer>
#include <vector>

#include "platform/bitmap.h"
#include "shell/picture_row_edits.h"
#include "shell/picture_row_texts.h"
#include "shell/row_selection.h"
#include "transitions/effect_player.h"

class QComboBox;
class QDoubleSpinBox;
class QPushButton;

namespace vexa::model { class MediaList; }

namespace vexa::app {

// The picture list: one drawn row per item, pictures and clips alike, with
// its thumbnail, resolution, transition, display mode, times and first timed
// text. Rows are reordered by dragging, marked with Shift and Ctrl, removed
// one by one from their hover button, and a picture's transition, display
// mode and times are edited in place. The view only reads the list; every
// change goes to the main window as a request, which applies it (and keeps
// it for undo) and shows the list again.
class PictureListView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PictureListView(QWidget* parent = nullptr);
    ~PictureListView() override;

    // Shows the list as it stands now; marks stay by position.
    void showItems(const model::MediaList& pictures);
    std::vector<int> selectedPositions() const { return selection_.marked(); }
    // Makes every thumbnail again (after the options changed how pictures show).
    void refreshThumbnails(const model::MediaList& pictures);
    void forgetThumbnail(const QString& path);
    // The output size label and the crop option the row texts depend on.
    void setTextContext(const RowTextContext& context);
    // The row the run is making now, marked while it runs (-1: none).
    void setRowBeingMade(int row);
    void scrollToRow(int row);
    // A widget laid over the whole list (the welcome panel).
    void setOverlay(QWidget* overlay);

    // The list coordinates of a row's top-left corner, and a list point in
    // the viewport (for tests reaching rows the way the pointer does).
    QPoint rowOrigin(int row) const;
    QPoint listToViewport(QPoint p) const;

signals:
    void editRequested(int row);
    void timedTextRequested(int row);
    void removeRequested(int row);
    void moveRequested(int from, int to);
    void rowEdited(int row, app::RowField field, double value);
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    void buildEditors();
    void layOut();
    int left() const;
    QPoint toList(QPoint viewportPoint) const;
    int rowCount() const;
    bool isFailed(int row) const;
    void setHover(int row, QPoint inRow);
    void placeEditors();
    void fillEditors();
    void editorChanged(RowField field, double value);
    void startDrag();
    void dragTo(QPoint viewportPoint);
    void endDrag(bool shift, bool ctrl);
    void autoScroll();
    void playPreview();
    void previewStep();
    void thumbnailReady(const QString& key);

    const model::MediaList* list_ = nullptr;
    RowSelection selection_;
    RowTextContext context_;
    QWidget* overlay_ = nullptr;

    int hovered_ = -1;            // `ImageSelectedID`
    QPoint hoverPoint_;           // in the hovered row
    bool filling_ = false;        // `BeingUpdateListValue`: editors being filled
    int filledRow_ = -1;
    int beingMade_ = -1;

    // Dragging (`DragImageing`): the row, where it was grabbed, where its
    // top-left corner is now (list coordinates) and where it would land.
    int pressedRow_ = -1;
    QPoint pressPoint_;
    bool dragging_ = false;
    QPoint grabOffset_;
    QPoint dragCorner_;
    int dropRow_ = -1;            // `ImageInsertedID`
    QPoint lastPointer_;
    QTimer scrollTimer_;

    QComboBox* transitions_ = nullptr;   // `spSkinComboBox1`
    QComboBox* motions_ = nullptr;       // `spSkinComboBox2`
    QDoubleSpinBox* transitionTime_ = nullptr;
    QDoubleSpinBox* displayTime_ = nullptr;
    QPushButton* preview_ = nullptr;     // `btnListPreview`

    // The transition preview over one row's thumbnail.
    transitions::EffectPlayer player_;
    platform::Bitmap previewFrame_;
    int previewRow_ = -1;
    QTimer previewTimer_;
};

} // namespace vexa::app
