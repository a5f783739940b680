#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "platform/bitmap.h"
#include "shell/editor_crop.h"
#include "shell/editor_geometry.h"
#include "shell/editor_preview.h"
#include "transitions/effect_player.h"

namespace vexa::app {

// The preview area of the picture editor: shows the preview bitmap, the
// selection frame of the active tab with its handles, the crop marks, and
// carries a text, a sticker or the crop rectangle with the mouse. What a
// mouse gesture means for the layers is left to the window (signals).
class EditorPreviewView : public QWidget {
    Q_OBJECT
public:
    // Which frame the active tab shows.
    enum class Frame { None, Text, Sticker, Crop };

    explicit EditorPreviewView(QWidget* parent = nullptr);

    void setPreview(EditorPreview preview);
    const EditorPreview& preview() const { return preview_; }
    void setFrame(Frame frame) { frame_ = frame; update(); }
    Frame frame() const { return frame_; }
    // The crop tab hands its rectangle over; null elsewhere.
    void setCrop(EditorCrop* crop, bool cropping) { crop_ = crop; cropping_ = cropping; update(); }
    // Translucent bands over what the video will not show (none: empty).
    void setBands(std::vector<QRect> bands) { bands_ = std::move(bands); update(); }

    // Plays a transition over the preview: from `from` to `to` (both at the
    // preview's size), style = catalogue number, then shows the preview again.
    void playEffect(const platform::Bitmap& from, const platform::Bitmap& to, int style, bool reverse);
    bool playing() const { return player_.has_value(); }

    // The preview's top-left in the widget; mouse positions count from here.
    QPoint origin() const;

signals:
    // A press on the selected layer lifts it: the window draws the preview
    // without it (the lifted layer is carried as a picture).
    void liftRequested(Frame frame);
    // The mouse let go of a text or a moved sticker `delta` preview pixels away.
    void textDropped(QPoint delta);
    void stickerMoved(QPoint delta);
    // A sticker resized to `frame` (preview pixels); `shift` was held.
    void stickerResized(EdgeRect frame, bool shift);
    // The crop rectangle moved or changed size.
    void cropChanged();
    void effectFinished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::optional<QRect> selectedBox() const;
    std::optional<Handle> handleAt(const QRect& box, QPoint at) const;
    void drawHandles(QPainter& painter, const QRect& box) const;
    void updateCursor(QPoint at);
    void nextEffectFrame();

    EditorPreview preview_;
    Frame frame_ = Frame::None;
    EditorCrop* crop_ = nullptr;
    bool cropping_ = false;
    std::vector<QRect> bands_;

    enum class Gesture { None, Moving, Resizing };
    Gesture gesture_ = Gesture::None;
    Handle handle_ = Handle::TopLeft;
    QPoint pressAt_;
    QPoint lastAt_;
    EdgeRect carried_;   // the carried frame, in preview pixels
    bool shift_ = false;

    std::optional<transitions::EffectPlayer> player_;
    platform::Bitmap effectFrame_;
    QTimer effectTimer_;
};

} // namespace vexa::app
