/*
 * Draws the picture list as scrolled rows and turns pointer input into requests for the caller.
 * showItems keeps a read-only pointer to the MediaList. paintEvent works out the visible row range
 * from the scroll value and paints each row through paintPictureRow, using a RowLook built from
 * the item, the shared ThumbnailCache and the hover and selection state. Hovering a picture row
 * fills five in-place editors and places them over that row. Edits, clicks on the remove, edit and
 * timed-text areas, and finished drags all leave as signals, and the caller shows the list again.
 * A drag autoscrolls on one timer, and a second timer steps a transition preview over the hovered
 * row's thumbnail.
 */
#include "window/picture_list_view.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>

#include "model/duration_text.h"
#include "model/media_list.h"
#include "render/motion_list.h"
#include "shell/picture_list_geometry.h"
#include "transitions/catalogue.h"
#include "window/picture_row_painter.h"
#include "window/thumbnail_cache.h"

namespace vexa::app {

namespace {

// The viewport background. It is also the blank first picture and the background of the transition
// preview, so the preview blends into the list.
const QColor kPanel(217, 217, 217);
// Period of the drag autoscroll timer. Each tick reruns dragTo at the last pointer position, so
// the list keeps scrolling while the pointer rests near an edge.
constexpr int kAutoScrollMs = 30;
// Period of the preview timer; each tick asks the effect player for one more frame.
constexpr int kPreviewFrameMs = 30;
constexpr int kPreviewStep = 4;
// The lists end before the time labels; their drop-downs open wider.
constexpr int kListWidth = 250;
constexpr int kPopupWidth = 340;

bool contains(const QRect& r, QPoint p)
{
    return r.contains(p);
}

// Hit area of the resolution text, 300 by 16 from its row-relative origin. Clicking it asks for an
// edit, and hovering it shows the resolution hint when the text warns.
QRect resolutionArea()
{
    return QRect(rowgeo::kResolutionText, QSize(300, 16));
}

} // namespace

// Only vertical scrolling exists: toList and listToViewport shift points by the vertical scroll
// value alone.
PictureListView::PictureListView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without mouse tracking, mouseMoveEvent would only arrive while a button is held, and hover
    // would never update.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(true);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, kPanel);
    viewport()->setPalette(palette);
    // A wheel or arrow step moves a quarter of a row pitch.
    verticalScrollBar()->setSingleStep(rowgeo::kPitch / 4);
    buildEditors();
    // Thumbnails that the shared cache finishes later trigger a repaint through thumbnailReady.
    connect(&ThumbnailCache::shared(), &ThumbnailCache::ready, this, &PictureListView::thumbnailReady);
    scrollTimer_.setInterval(kAutoScrollMs);
    connect(&scrollTimer_, &QTimer::timeout, this, &PictureListView::autoScroll);
    previewTimer_.setInterval(kPreviewFrameMs);
    connect(&previewTimer_, &QTimer::timeout, this, &PictureListView::previewStep);
}

PictureListView::~PictureListView() = default;

void PictureListView::buildEditors()
{
    // All editors are children of the viewport, so they clip with it; placeEditors moves them to
    // the hovered row on every scroll.
    transitions_ = new QComboBox(viewport());
    transitions_->setObjectName(QStringLiteral("spSkinComboBox1"));
    transitions_->addItems(transitions::effectLabels());
    transitions_->setMaxVisibleItems(20);
    transitions_->view()->setMinimumWidth(kPopupWidth);
    motions_ = new QComboBox(viewport());
    motions_->setObjectName(QStringLiteral("spSkinComboBox2"));
    // One entry per render motion entry, so a combo index is the entry number that rowEditorValues
    // supplies.
    for (int i = 0; i < render::kMotionEntryCount; ++i)
        motions_->addItem(render::motionEntryText(i));
    motions_->view()->setMinimumWidth(kPopupWidth);
    const auto spin = [this](const char* name, const QString& hint, double minimum, double maximum) {
        auto* box = new QDoubleSpinBox(viewport());
        box->setObjectName(QString::fromLatin1(name));
        box->setDecimals(1);
        box->setSingleStep(kTimeStep);
        box->setRange(minimum, maximum);
        box->setToolTip(hint);
        // A typed value counts when the box is left or Enter is pressed, not per key.
        box->setKeyboardTracking(false);
        return box;
    };
    transitionTime_ = spin("seTransitionDelay", QStringLiteral("设置图片过渡效果的时间长度"), kMinTransitionSeconds,
                           kMaxTransitionSeconds);
    // The display time starts with a minimum of one step; fillEditors sets each row's own minimum
    // before its value.
    displayTime_ = spin("sePictureDelay", QStringLiteral("设置图片显示时间长度"), kTimeStep, kMaxDisplaySeconds);
    preview_ = new QPushButton(QStringLiteral("预览"), viewport());
    preview_->setObjectName(QStringLiteral("btnListPreview"));

    // activated fires only when the user chooses an entry, so setCurrentIndex in fillEditors sends
    // nothing here.
    connect(transitions_, &QComboBox::activated, this,
            [this](int index) { editorChanged(RowField::Transition, index); });
    connect(motions_, &QComboBox::activated, this, [this](int index) { editorChanged(RowField::Motion, index); });
    // valueChanged also fires on a programmatic setValue; editorChanged drops those calls through
    // filling_.
    connect(transitionTime_, &QDoubleSpinBox::valueChanged, this,
            [this](double v) { editorChanged(RowField::TransitionTime, v); });
    connect(displayTime_, &QDoubleSpinBox::valueChanged, this,
            [this](double v) { editorChanged(RowField::DisplayTime, v); });
    connect(preview_, &QPushButton::clicked, this, &PictureListView::playPreview);
    for (QWidget* w : std::initializer_list<QWidget*>{transitions_, motions_, transitionTime_, displayTime_, preview_})
        w->hide();
}

int PictureListView::rowCount() const
{
    // No list yet counts as zero rows, so paint, hit tests and layout all see an empty list.
    return list_ ? list_->size() : 0;
}

int PictureListView::left() const
{
    return rowLeft(viewport()->width(), 0);
}

QPoint PictureListView::rowOrigin(int row) const
{
    return QPoint(left(), rowTop(row));
}

// Viewport to list coordinates; only y shifts. For example, viewport y 10 at scroll 200 is list y
// 210.
QPoint PictureListView::toList(QPoint viewportPoint) const
{
    return viewportPoint + QPoint(0, verticalScrollBar()->value());
}

QPoint PictureListView::listToViewport(QPoint p) const
{
    return p - QPoint(0, verticalScrollBar()->value());
}

// A row that is out of range or whose cached thumbnail failed counts as failed. Failed rows get no
// hover, no left click and no double-click edit.
bool PictureListView::isFailed(int row) const
{
    if (!list_ || !list_->contains(row))
        return true;
    bool failed = false;
    ThumbnailCache::shared().pixmapFor(ThumbnailCache::keyOf(*list_->at(row)), &failed);
    return failed;
}

void PictureListView::showItems(const model::MediaList& pictures)
{
    // Only a pointer is kept, so the caller must keep pictures alive until the next showItems.
    list_ = &pictures;
    // Marks are resized to the new count, so a mark stays with its position and not with its item.
    selection_.resize(rowCount());
    if (hovered_ >= rowCount())
        hovered_ = -1;
    // A preview running on a row that no longer exists is stopped and forgotten.
    if (previewRow_ >= rowCount()) {
        previewTimer_.stop();
        previewRow_ = -1;
    }
    // setRange clamps the scroll value, so the layout must come before placeEditors reads it.
    layOut();
    // Values typed into an editor stay until it is left.
    if (hovered_ == filledRow_ && !transitionTime_->hasFocus() && !displayTime_->hasFocus())
        fillEditors();
    placeEditors();
    viewport()->update();
}

void PictureListView::refreshThumbnails(const model::MediaList& pictures)
{
    // Every cached thumbnail is dropped before showing, so painting asks the cache afresh for each
    // row.
    ThumbnailCache::shared().forgetAll();
    showItems(pictures);
}

void PictureListView::forgetThumbnail(const QString& path)
{
    ThumbnailCache::shared().forget(path);
    viewport()->update();
}

void PictureListView::setTextContext(const RowTextContext& context)
{
    context_ = context;
    viewport()->update();
}

void PictureListView::setRowBeingMade(int row)
{
    // An unchanged row causes no repaint.
    if (row == beingMade_)
        return;
    beingMade_ = row;
    viewport()->update();
}

void PictureListView::scrollToRow(int row)
{
    if (row < 0)
        return;
    // Scrolls only as far as needed: a row above the view goes to the top with a kTop margin, a
    // row below lines up with the bottom edge, and a visible row leaves the scroll alone. For
    // example, with pitch 100, view 400, scroll 0 and a row top of 450, the value becomes
    // 450+100-400=150.
    const int top = rowTop(row);
    QScrollBar* bar = verticalScrollBar();
    if (top < bar->value())
        bar->setValue(top - rowgeo::kTop);
    else if (top + rowgeo::kPitch > bar->value() + viewport()->height())
        bar->setValue(top + rowgeo::kPitch - viewport()->height());
}

void PictureListView::setOverlay(QWidget* overlay)
{
    // overlay must not be null. It is reparented into the viewport, and resizeEvent keeps it the
    // viewport's full size.
    overlay_ = overlay;
    overlay_->setParent(viewport());
    overlay_->setGeometry(viewport()->rect());
}

void PictureListView::layOut()
{
    // The range is the list height minus the view height, never below zero. For example, a list of
    // 1200 in a view of 400 scrolls from 0 to 800, one view per page.
    const int height = listHeight(rowCount(), viewport()->height());
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, height - viewport()->height()));
    bar->setPageStep(viewport()->height());
}

void PictureListView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    layOut();
    placeEditors();
    if (overlay_)
        overlay_->setGeometry(viewport()->rect());
}

void PictureListView::scrollContentsBy(int, int)
{
    // Nothing is moved by pixel copy: the editors follow their row, and the whole viewport is
    // repainted.
    placeEditors();
    viewport()->update();
}

void PictureListView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    if (!list_)
        return;
    ThumbnailCache& cache = ThumbnailCache::shared();
    const int scroll = verticalScrollBar()->value();
    // Bounds of the rows that meet the view. For example, with kTop 10, pitch 100, scroll 250 and
    // height 400: first is 240/100=2, and last is min(count-1, 650/100=6).
    const int first = std::max(0, (scroll - rowgeo::kTop) / rowgeo::kPitch);
    const int last = std::min(rowCount() - 1, (scroll + viewport()->height()) / rowgeo::kPitch);
    // placeEditors shows the motion list for any hovered non-clip row, so its visibility tells the
    // painter that editors cover the row.
    const bool editorsShown = motions_->isVisible();
    const auto lookOf = [&](int row) {
        const model::TMyRec& item = *list_->at(row);
        RowLook look;
        look.texts = pictureRowTexts(item, row, context_);
        look.thumbnail = cache.thumbnail(item, &look.failed);
        look.isClip = item.isClip();
        look.clipLength = model::hmsText(item.PictureDelay);
        look.selected = selection_.isMarked(row);
        look.firstRow = row == 0;
        look.beingMade = row == beingMade_;
        // During a drag no row gets the hover look or hover buttons.
        if (row == hovered_ && !dragging_) {
            look.hovered = true;
            look.overThumbnail = contains(rowgeo::kThumbnailHover, hoverPoint_);
            look.hoverEdit = contains(rowgeo::kEditBar, hoverPoint_);
            look.hoverRemove = contains(rowgeo::kRemoveButton, hoverPoint_);
            look.editorsShown = editorsShown;
        }
        return look;
    };
    for (int row = first; row <= last; ++row) {
        // The dragged row is left out of its place and drawn last, under the pointer.
        if (dragging_ && row == pressedRow_)
            continue;
        painter.save();
        painter.translate(listToViewport(rowOrigin(row)));
        paintPictureRow(painter, lookOf(row));
        // A running preview's frame is drawn over the row's thumbnail square.
        if (row == previewRow_ && !previewFrame_.isNull())
            painter.drawImage(rowgeo::kThumbnail, previewFrame_.image());
        painter.restore();
    }
    if (dragging_ && list_->contains(pressedRow_)) {
        // Where the row would land, then the row itself under the pointer.
        const int gapRow = dropRow_ <= pressedRow_ ? dropRow_ : dropRow_ + 1;
        const int y = listToViewport(QPoint(0, rowTop(gapRow) - 3)).y();
        painter.fillRect(QRect(left(), y - 1, rowgeo::kWidth, 3), QColor(51, 153, 255));
        painter.save();
        painter.setOpacity(0.85);
        painter.translate(listToViewport(dragCorner_));
        paintPictureRow(painter, lookOf(pressedRow_));
        painter.restore();
    }
}

void PictureListView::setHover(int row, QPoint inRow)
{
    // A failed row is treated as no row, so it never gets editors or hover buttons.
    if (row >= 0 && isFailed(row))
        row = -1;
    const bool changed = row != hovered_;
    hoverPoint_ = inRow;
    if (changed) {
        // A value typed into an editor belongs to the row it was typed on.
        if (transitionTime_->hasFocus() || displayTime_->hasFocus())
            viewport()->setFocus();
        hovered_ = row;
        // Editors are refilled only when the row changes, so moving within a row does not reset
        // them.
        fillEditors();
    }
    placeEditors();
    viewport()->update();
}

void PictureListView::fillEditors()
{
    // filledRow_ follows hover even when no row is hovered (-1), so editorChanged then ignores
    // every change.
    filledRow_ = hovered_;
    if (!list_ || !list_->contains(hovered_))
        return;
    const model::TMyRec& item = *list_->at(hovered_);
    const RowEditorValues v = rowEditorValues(item, hovered_);
    filling_ = true;
    transitions_->setCurrentIndex(v.transitionPosition);
    motions_->setCurrentIndex(v.motionEntry);
    transitionTime_->setValue(v.transitionSeconds);
    // The minimum is set before the value, so the new value is not clamped to the previous row's
    // minimum.
    displayTime_->setMinimum(v.displayMinimum);
    displayTime_->setValue(v.displaySeconds);
    filling_ = false;
}

void PictureListView::placeEditors()
{
    // Editors appear only for a valid, non-clip hovered row and never during a drag.
    const bool show = list_ && list_->contains(hovered_) && !dragging_ && !list_->at(hovered_)->isClip();
    // Hidden editors are still given geometry, taken from a zero origin.
    const QPoint o = show ? listToViewport(rowOrigin(hovered_)) : QPoint();
    const bool entry = show && hovered_ > 0;   // the first row has no transition
    // Each editor sits 3 pixels above its text position in the row.
    transitions_->setGeometry(QRect(o + rowgeo::kTransitionList - QPoint(0, 3), QSize(kListWidth, 22)));
    preview_->setGeometry(QRect(transitions_->geometry().topRight() + QPoint(6, -1), QSize(44, 24)));
    transitionTime_->setGeometry(QRect(o + rowgeo::kTransitionTime - QPoint(0, 3), QSize(70, 22)));
    motions_->setGeometry(QRect(o + rowgeo::kMotionList - QPoint(0, 3), QSize(kListWidth, 22)));
    displayTime_->setGeometry(QRect(o + rowgeo::kDisplayTime - QPoint(0, 3), QSize(70, 22)));
    transitions_->setVisible(entry);
    preview_->setVisible(entry);
    transitionTime_->setVisible(entry);
    motions_->setVisible(show);
    displayTime_->setVisible(show);
}

void PictureListView::editorChanged(RowField field, double value)
{
    // Changes made while filling, or made with no valid row, are dropped; combo indices arrive as
    // doubles.
    if (filling_ || !list_ || !list_->contains(filledRow_))
        return;
    emit rowEdited(filledRow_, field, value);
}

void PictureListView::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = toList(event->position().toPoint());
    const int row = rowAt(at, left(), rowCount());
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    viewport()->setFocus();
    // A click below or beside the rows clears the marks and the hover.
    if (row < 0) {
        selection_.pressEmpty();
        setHover(-1, {});
        emit selectionChanged();
        return;
    }
    // A failed row ignores the left button, but a right click can still mark it.
    if (isFailed(row) && event->button() == Qt::LeftButton)
        return;
    const QPoint inRow = at - rowOrigin(row);
    if (event->button() == Qt::RightButton) {
        // The list menu works on the row under the pointer.
        if (!selection_.isMarked(row))
            selection_.markOnly(row);
        viewport()->update();
        emit selectionChanged();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // Hit tests in order: remove button, edit bar on the thumbnail, resolution text, timed text.
    // Only a click outside all of them changes the selection.
    if (contains(rowgeo::kRemoveButton, inRow)) {
        emit removeRequested(row);
        return;
    }
    // Both areas must hold the point; the edit bar alone does not count.
    if (contains(rowgeo::kThumbnailHover, inRow) && contains(rowgeo::kEditBar, inRow)) {
        emit editRequested(row);
        return;
    }
    if (contains(resolutionArea(), inRow)) {
        emit editRequested(row);
        return;
    }
    const bool timedText = contains(rowgeo::kTimedText, inRow) ||
                           (contains(rowgeo::kTimedTextIcon, inRow) && list_->at(row)->hasShownTimedTexts());
    if (timedText && !list_->at(row)->isClip()) {
        emit timedTextRequested(row);
        return;
    }
    // The press is remembered for the drag threshold, and release finishes the selection.
    selection_.press(row, shift, ctrl);
    pressedRow_ = row;
    pressPoint_ = at;
    viewport()->update();
    emit selectionChanged();
}

void PictureListView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pointer = event->position().toPoint();
    if (pressedRow_ >= 0 && (event->buttons() & Qt::LeftButton)) {
        // A drag starts only without Shift or Ctrl, and only after the start-drag distance
        // measured in list coordinates.
        const bool plain = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
        if (!dragging_ && plain &&
            (toList(pointer) - pressPoint_).manhattanLength() >= QApplication::startDragDistance())
            startDrag();
        if (dragging_)
            dragTo(pointer);
        return;
    }
    const QPoint at = toList(pointer);
    const int row = rowAt(at, left(), rowCount());
    setHover(row, row >= 0 ? at - rowOrigin(row) : QPoint());
}

void PictureListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (pressedRow_ < 0 || event->button() != Qt::LeftButton)
        return;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (dragging_) {
        endDrag(shift, ctrl);
    } else {
        // A release without a drag passes the same row as source and target.
        selection_.release(pressedRow_, pressedRow_, shift, ctrl);
        pressedRow_ = -1;
        viewport()->update();
        emit selectionChanged();
    }
}

void PictureListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint at = toList(event->position().toPoint());
    const int row = rowAt(at, left(), rowCount());
    // Only a double click on the thumbnail of a row that did not fail asks for an edit.
    if (row >= 0 && !isFailed(row) && contains(rowgeo::kThumbnailHover, at - rowOrigin(row)))
        emit editRequested(row);
}

void PictureListView::leaveEvent(QEvent* event)
{
    QAbstractScrollArea::leaveEvent(event);
    // Hover is kept while an editor has focus, during a drag, or while the cursor is still over
    // the viewport, for example over a child editor or an open combo popup.
    const bool editing = QApplication::focusWidget() &&
                         (QApplication::focusWidget() == transitions_ || QApplication::focusWidget() == motions_ ||
                          transitionTime_->hasFocus() || displayTime_->hasFocus());
    if (!dragging_ && !editing && !viewport()->rect().contains(viewport()->mapFromGlobal(QCursor::pos())))
        setHover(-1, {});
}

bool PictureListView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && list_) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QPoint at = toList(help->pos());
        const int row = rowAt(at, left(), rowCount());
        // Outside rows and during a drag, no tooltip is shown, and the event counts as handled.
        if (row < 0 || dragging_) {
            QToolTip::hideText();
            return true;
        }
        const PictureRowTexts texts = pictureRowTexts(*list_->at(row), row, context_);
        const QPoint inRow = at - rowOrigin(row);
        // The row's own tooltip is the default, and the areas below override it in priority order.
        QString tip = texts.tooltip;
        if (contains(rowgeo::kRemoveButton, inRow))
            tip = QStringLiteral("移除");
        else if (contains(rowgeo::kEditBar, inRow))
            tip = QStringLiteral("编辑");
        else if (contains(resolutionArea(), inRow) && texts.resolutionWarning)
            tip = texts.resolutionHint;
        else if (contains(rowgeo::kTimedText, inRow) && !list_->at(row)->isClip())
            tip = texts.firstTimedText.isEmpty() ? QStringLiteral("添加图片动态文字")
                                                 : QStringLiteral("修改图片动态文字");
        else if (contains(QRect(rowgeo::kSecondText, QSize(360, 16)), inRow) && !list_->at(row)->isClip())
            tip = QStringLiteral("转场效果编号：%1").arg(row == 0 ? transitions::kCutEffect : list_->at(row)->TransitionID);
        QToolTip::showText(help->globalPos(), tip, viewport());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void PictureListView::startDrag()
{
    dragging_ = true;
    // The offset keeps the grab point under the pointer while the row moves.
    grabOffset_ = pressPoint_ - rowOrigin(pressedRow_);
    // The dragged row's mark goes; the drop marks where it lands.
    selection_.markOnly(-1);
    // dragging_ is already set here, so placeEditors hides every editor.
    hovered_ = -1;
    placeEditors();
    QToolTip::hideText();
    scrollTimer_.start();
}

void PictureListView::dragTo(QPoint viewportPoint)
{
    lastPointer_ = viewportPoint;
    QScrollBar* bar = verticalScrollBar();
    // The corner is recomputed after an autoscroll, because toList depends on the scroll value.
    dragCorner_ = toList(viewportPoint) - grabOffset_;
    const int step = dragScrollStep(dragCorner_.y() - bar->value(), viewport()->height());
    if (step != 0) {
        bar->setValue(bar->value() + step);
        dragCorner_ = toList(viewportPoint) - grabOffset_;
    }
    // Sideways moves count from the rows' own column.
    const int x = dragCorner_.x() - left() + rowgeo::kLeftMargin;
    dropRow_ = dropIndex(x, dragCorner_.y(), rowCount(), pressedRow_);
    viewport()->update();
}

void PictureListView::autoScroll()
{
    if (dragging_)
        dragTo(lastPointer_);
}

void PictureListView::endDrag(bool shift, bool ctrl)
{
    const int from = pressedRow_;
    // No drop position means the row goes back where it came from.
    const int to = dropRow_ < 0 ? from : dropRow_;
    // Drag state is cleared before the signals, so a showItems run from a handler sees no drag and
    // shows the editors again.
    dragging_ = false;
    pressedRow_ = -1;
    dropRow_ = -1;
    scrollTimer_.stop();
    selection_.release(from, to, shift, ctrl);
    viewport()->update();
    // A move is asked for only when the position changed; selectionChanged is sent in every case.
    if (to != from)
        emit moveRequested(from, to);
    emit selectionChanged();
}

void PictureListView::playPreview()
{
    // The preview uses the row the editors were filled from; nothing plays without a valid row and
    // thumbnail.
    if (!list_ || !list_->contains(filledRow_))
        return;
    const model::TMyRec& item = *list_->at(filledRow_);
    const QPixmap thumbnail = ThumbnailCache::shared().thumbnail(item);
    if (thumbnail.isNull())
        return;
    // The preview runs at twice the thumbnail size, from a blank panel to the thumbnail.
    const QSize side = rowgeo::kThumbnail.size() * 2;
    platform::Bitmap blank(side);
    blank.image().fill(kPanel);
    // The effect shown is the one selected in the transition list now, which may not yet be stored
    // on the row.
    player_.setStyle(transitions_->currentIndex() + 1);
    player_.setStep(kPreviewStep);
    player_.setBackground(kPanel.rgba());
    player_.setPictures(blank, platform::Bitmap(thumbnail.toImage()), side);
    previewRow_ = filledRow_;
    previewTimer_.start();
    // The first frame is drawn at once instead of after one timer period.
    previewStep();
}

void PictureListView::previewStep()
{
    // When the player has no more frames, the preview stops and its frame is cleared, so paint no
    // longer draws it.
    if (!player_.next(previewFrame_)) {
        previewTimer_.stop();
        previewRow_ = -1;
        previewFrame_ = {};
    }
    viewport()->update();
}

void PictureListView::thumbnailReady(const QString&)
{
    // Any finished thumbnail repaints the whole viewport, whatever its key.
    viewport()->update();
}

} // namespace vexa::app
