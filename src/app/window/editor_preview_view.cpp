/*
 * Draws the editor preview, the selection frame of the active tab with its handles and the crop
 * bands, and turns left-button drags into moves or resizes. A press checks the handles first and
 * then the box, records the press point and copies the box into carried_; each move updates
 * carried_ by the step since the last event, or moves the crop rectangle in place. A release
 * clears the gesture and emits the total drag, or the new sticker frame, to the window. While an
 * effect plays, a 30 ms timer replaces the preview with the player's frames until the player runs
 * out.
 */
#include "window/editor_preview_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <array>
#include <cstdlib>
#include <utility>

namespace vexa::app {

namespace {

constexpr int kEffectInterval = 30;  // ms between the frames of an effect preview

QRect rectOf(const EdgeRect& r)
{
    // EdgeRect keeps right and bottom exclusive and QRect's are inclusive, so left 10 and right 20
    // become a QRect 10 pixels wide.
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

EdgeRect edgesOf(const QRect& r)
{
    // Inverse of rectOf: a QRect at left 10 with width 10 gives right 20.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// The eight handle points in handle order: corners and edge middles.
std::array<QPoint, 8> handlePoints(const QRect& box)
{
    // The box (10, 20) 100×50 gives l 10, t 20, r 110, b 70, mx 60, my 45; r and b lie one past
    // the last pixel, on the outer line of the box.
    const int l = box.left();
    const int t = box.top();
    const int r = box.left() + box.width();
    const int b = box.top() + box.height();
    const int mx = l + (r - l) / 2;
    const int my = t + (b - t) / 2;
    // handleAt casts an index in this array straight to Handle, so this order must match the order
    // of the Handle enum.
    return {QPoint(l, t), QPoint(l, my), QPoint(l, b), QPoint(mx, b),
            QPoint(r, b), QPoint(r, my), QPoint(r, t), QPoint(mx, t)};
}

Qt::CursorShape cursorOf(Handle handle)
{
    // Opposite corners share a diagonal cursor; Top and Bottom fall to the default and get the
    // vertical one.
    switch (handle) {
    case Handle::TopLeft:
    case Handle::BottomRight:
        return Qt::SizeFDiagCursor;
    case Handle::BottomLeft:
    case Handle::TopRight:
        return Qt::SizeBDiagCursor;
    case Handle::Left:
    case Handle::Right:
        return Qt::SizeHorCursor;
    default:
        return Qt::SizeVerCursor;
    }
}

} // namespace

EditorPreviewView::EditorPreviewView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlPreview"));
    // Tracking delivers moves with no button held, which is what lets mouseMoveEvent set the hover
    // cursor.
    setMouseTracking(true);
    setMinimumSize(200, 150);
    effectTimer_.setInterval(kEffectInterval);
    // Each timeout pulls the next effect frame; playEffect starts the timer and nextEffectFrame
    // stops it.
    connect(&effectTimer_, &QTimer::timeout, this, &EditorPreviewView::nextEffectFrame);
}

void EditorPreviewView::setPreview(EditorPreview preview)
{
    preview_ = std::move(preview);
    update();
}

QPoint EditorPreviewView::origin() const
{
    // Mouse events subtract this point, so gesture coordinates are preview pixels.
    return preview_.layout.control.topLeft() + preview_.layout.offset;
}

std::optional<QRect> EditorPreviewView::selectedBox() const
{
    switch (frame_) {
    case Frame::Text:
        return preview_.boxes.text;
    case Frame::Sticker:
        return preview_.boxes.sticker;
    case Frame::Crop:
        // The crop frame is read live from crop_, so it follows every moveBy and resizeBy without
        // a new preview.
        if (crop_ != nullptr)
            return rectOf(crop_->frame());
        return std::nullopt;
    case Frame::None:
        break;
    }
    return std::nullopt;
}

std::optional<Handle> EditorPreviewView::handleAt(const QRect& box, QPoint at) const
{
    // Only stickers and crop have handles; a text box can only be moved.
    if (frame_ != Frame::Sticker && frame_ != Frame::Crop)
        return std::nullopt;
    const std::array<QPoint, 8> points = handlePoints(box);
    for (int i = 0; i < 8; ++i)
        if (std::abs(at.x() - points[i].x()) <= 3 && std::abs(at.y() - points[i].y()) <= 3)
            return static_cast<Handle>(i);
    return std::nullopt;
}

void EditorPreviewView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    const QPoint at = origin();
    // During an effect only the current frame is drawn: no bands, frame or handles.
    if (player_) {
        painter.drawImage(at, effectFrame_.image());
        return;
    }
    painter.drawImage(at, preview_.image);
    // From here on coordinates are preview pixels, the same as boxes, carried_ and the mouse
    // points.
    painter.translate(at);
    for (const QRect& band : bands_)
        painter.fillRect(band, QColor(0, 0, 0, 150));

    // The crop rectangle draws itself through selectedBox, so only text and stickers are carried
    // as a picture.
    const bool carrying = gesture_ != Gesture::None && frame_ != Frame::Crop;
    if (carrying && !preview_.liftedLayer.isNull()) {
        const std::optional<QRect> box = selectedBox();
        if (gesture_ == Gesture::Moving) {
            // A move draws the lifted picture shifted by the whole drag since the press; 10 pixels
            // right gives an offset of (10, 0).
            painter.drawImage(lastAt_ - pressAt_, preview_.liftedLayer);
        } else if (box) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // A resize stretches the part of the lifted picture under the original box into the
            // carried frame.
            painter.drawImage(rectOf(carried_), preview_.liftedLayer, *box);
        }
    }
    std::optional<QRect> box = carrying ? std::optional<QRect>(rectOf(carried_)) : selectedBox();
    // An applied crop shows only its bands, with no dashed frame.
    if (!box || (frame_ == Frame::Crop && crop_ && crop_->applied()))
        return;
    QPen dashed(Qt::white, 1, Qt::DashLine);
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    // The outline is grown one pixel up and left.
    painter.drawRect(box->adjusted(-1, -1, 0, 0));
    if (frame_ == Frame::Sticker || frame_ == Frame::Crop)
        drawHandles(painter, *box);
}

void EditorPreviewView::drawHandles(QPainter& painter, const QRect& box) const
{
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    for (const QPoint& p : handlePoints(box))
        painter.drawRect(QRect(p.x() - 3, p.y() - 3, 6, 6));
}

void EditorPreviewView::updateCursor(QPoint at)
{
    const std::optional<QRect> box = selectedBox();
    // The same rule as the press: with no box, or an applied crop, nothing can be dragged, so the
    // arrow returns.
    if (!box || (frame_ == Frame::Crop && crop_ && crop_->applied())) {
        unsetCursor();
        return;
    }
    // A handle wins over the box interior, as it does in mousePressEvent.
    if (const std::optional<Handle> handle = handleAt(*box, at))
        setCursor(cursorOf(*handle));
    else if (box->contains(at))
        setCursor(Qt::SizeAllCursor);
    else
        unsetCursor();
}

void EditorPreviewView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || player_)
        return;
    const QPoint at = event->position().toPoint() - origin();
    const std::optional<QRect> box = selectedBox();
    // A crop gesture needs a crop rectangle that has not been applied; mouseMoveEvent relies on
    // this when it calls crop_.
    if (!box || (frame_ == Frame::Crop && (crop_ == nullptr || crop_->applied())))
        return;
    shift_ = event->modifiers().testFlag(Qt::ShiftModifier);
    // A handle lies on the box's edge or corner; checking it first keeps a press just inside an
    // edge a resize.
    if (const std::optional<Handle> handle = handleAt(*box, at)) {
        gesture_ = Gesture::Resizing;
        handle_ = *handle;
    } else if (box->contains(at)) {
        gesture_ = Gesture::Moving;
    } else {
        // A press outside the box starts nothing, so moves keep only updating the cursor.
        return;
    }
    pressAt_ = lastAt_ = at;
    carried_ = edgesOf(*box);
    // Text and stickers are lifted out of the preview so the window can redraw without them while
    // paintEvent carries them; the crop rectangle is edited in place.
    if (frame_ != Frame::Crop)
        emit liftRequested(frame_);
    update();
}

void EditorPreviewView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint() - origin();
    if (gesture_ == Gesture::None) {
        updateCursor(at);
        return;
    }
    // The step counts from the previous event, not the press: presses at (50, 40), then moves to
    // (53, 41) and (55, 45), give steps (3, 1) and (2, 4).
    const QPoint step = at - lastAt_;
    lastAt_ = at;
    // Shift is read again on each move, so holding or releasing it mid-drag changes the resize
    // from there on.
    shift_ = event->modifiers().testFlag(Qt::ShiftModifier);
    if (frame_ == Frame::Crop) {
        if (gesture_ == Gesture::Moving)
            crop_->moveBy(step.x(), step.y());
        else
            crop_->resizeBy(handle_, step.x(), step.y(), shift_);
        // The crop is changed and reported on every move; the release emits nothing more for it.
        emit cropChanged();
    } else if (gesture_ == Gesture::Moving) {
        carried_ = carried_.movedBy(step.x(), step.y());
    } else {
        // The resize rule also gets the sticker's natural size and the shift state.
        carried_ = resizedByHandle(carried_, handle_, step.x(), step.y(), shift_, preview_.boxes.stickerNatural);
    }
    update();
}

void EditorPreviewView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || gesture_ == Gesture::None)
        return;
    // The gesture is cleared before the signals, so the update below paints the selection instead
    // of the carried picture.
    const Gesture gesture = std::exchange(gesture_, Gesture::None);
    // With the example in mouseMoveEvent the total is (5, 5), the sum of the steps.
    const QPoint delta = lastAt_ - pressAt_;
    switch (frame_) {
    case Frame::Text:
        // Text has no handles, so every text gesture is a move.
        emit textDropped(delta);
        break;
    case Frame::Sticker:
        if (gesture == Gesture::Moving)
            emit stickerMoved(delta);
        else
            emit stickerResized(carried_, shift_);
        break;
    default:
        break;
    }
    update();
}

void EditorPreviewView::playEffect(const platform::Bitmap& from, const platform::Bitmap& to, int style,
                                   bool reverse)
{
    // Replaces any player that is still running.
    player_.emplace();
    player_->setStyle(style);
    player_->setReverse(reverse);
    player_->setPictures(from, to, to.size());
    // Until the first call to next, the frame shown is the target picture.
    effectFrame_ = to;
    effectTimer_.start();
    // Called at once so the first frame shows without waiting one interval.
    nextEffectFrame();
}

void EditorPreviewView::nextEffectFrame()
{
    // next writes the following frame into effectFrame_ and returns false once the effect is over.
    if (player_ && player_->next(effectFrame_)) {
        update();
        return;
    }
    effectTimer_.stop();
    // Once the player is gone, playing() turns false and paintEvent draws the preview and overlays
    // again.
    player_.reset();
    update();
    emit effectFinished();
}

} // namespace vexa::app
