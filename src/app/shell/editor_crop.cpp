#include "shell/editor_crop.h"

#include <algorithm>
#include <cmath>

#include "render/motion_geometry.h"

namespace vexa::app {
namespace {

using render::centringOffset;
using render::evenSize;
using render::roundedSize;

// No side of the crop rectangle gets shorter than this, in preview pixels.
constexpr int kMinimumSide = 15;
// The range of the width and height fields; they step by 2.
constexpr int kFieldMinimum = 20;
constexpr int kFieldMaximum = 10000;

bool isEmpty(QSize size)
{
    return size.width() <= 0 || size.height() <= 0;
}

// A width or height as the fields hold it: even and inside their range.
int heldSide(double pictureLength)
{
    return std::clamp(evenSize(pictureLength), kFieldMinimum, kFieldMaximum);
}

// The bitmap a picture is drawn into for a control of `control` pixels, and
// the scale: a small picture keeps its size, a larger one fills the control
// along one side and gets an even size along the other.
void fitBitmap(QSize picture, QSize control, PreviewLayout& layout)
{
    const int W = picture.width();
    const int H = picture.height();
    const int bw = control.width();
    const int bh = control.height();
    if (W < bw && H < bh) {
        layout.bitmap = picture;
        layout.rate = 1.0;
        return;
    }
    const int g = roundedSize(double(H) * bw / W) / 2;
    if (bh < 2 * g) {
        layout.bitmap = {std::max(1, 2 * (roundedSize(double(W) * bh / H) / 2)), bh};
        layout.rate = double(H) / bh;
    } else {
        layout.bitmap = {bw, std::max(1, 2 * g)};
        layout.rate = double(W) / bw;
    }
}

// The scale of a bitmap that fitBitmap made for `picture`; the bitmap's side
// that was not evened gives it. When both readings fit, they differ by less
// than a pixel over the whole bitmap.
double rateOfBitmap(QSize picture, QSize bitmap, double fallback)
{
    const int W = picture.width();
    const int H = picture.height();
    const int bw = bitmap.width();
    const int bh = bitmap.height();
    if (isEmpty(picture) || isEmpty(bitmap))
        return fallback;
    if (bitmap == picture)
        return 1.0;
    if (bh == std::max(1, 2 * (roundedSize(double(H) * bw / W) / 2)))
        return double(W) / bw;
    if (bw == std::max(1, 2 * (roundedSize(double(W) * bh / H) / 2)))
        return double(H) / bh;
    return fallback;
}

int scaled(int value, int to, int from)
{
    return roundedSize(double(value) * to / from);
}

// The edges that `handle` moves, ignoring the dependent side of a kept shape.
struct MovedEdges {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
};

MovedEdges edgesOf(Handle handle)
{
    const EdgeRect moved = resizedByHandle({0, 0, 0, 0}, handle, 1, 1, false, {});
    return {moved.left != 0, moved.top != 0, moved.right != 0, moved.bottom != 0};
}

// Free resizing: each moved edge follows the mouse, stays inside the preview
// and keeps kMinimumSide from the opposite edge.
EdgeRect resizedFreely(EdgeRect frame, Handle handle, int dx, int dy, QSize preview)
{
    const MovedEdges moves = edgesOf(handle);
    const EdgeRect wanted = resizedByHandle(frame, handle, dx, dy, false, {});
    // The preview's side is applied last: it wins on a preview too small for
    // the minimum.
    if (moves.left)
        frame.left = std::max(0, std::min(wanted.left, frame.right - kMinimumSide));
    if (moves.right)
        frame.right = std::min(preview.width(), std::max(wanted.right, frame.left + kMinimumSide));
    if (moves.top)
        frame.top = std::max(0, std::min(wanted.top, frame.bottom - kMinimumSide));
    if (moves.bottom)
        frame.bottom = std::min(preview.height(), std::max(wanted.bottom, frame.top + kMinimumSide));
    return frame;
}

// Resizing with a kept shape (`aspect` = width / height). The handle's own
// edge drives and the dependent side is recomputed from it each step, so the
// shape does not drift. As for stickers, handles 0, 1, 2, 4 and 5 drive the
// width and 3, 6 and 7 the height; handle 0 moves the top with the width, the
// others the bottom or the right.
EdgeRect resizedKeepingShape(EdgeRect frame, Handle handle, int dx, int dy, double aspect, QSize preview)
{
    const bool widthDrives = handle == Handle::TopLeft || handle == Handle::Left || handle == Handle::BottomLeft
                             || handle == Handle::BottomRight || handle == Handle::Right;
    const EdgeRect wanted = resizedByHandle(frame, handle, widthDrives ? dx : 0, widthDrives ? 0 : dy, false, {});
    const int w = preview.width();
    const int h = preview.height();
    if (widthDrives) {
        const bool leftMoves = edgesOf(handle).left;
        const bool topMoves = handle == Handle::TopLeft;
        const int roomX = leftMoves ? frame.right : w - frame.left;
        const int roomY = topMoves ? frame.bottom : h - frame.top;
        const int most = std::min(roomX, static_cast<int>(std::floor(roomY * aspect)));
        const int least = std::max(kMinimumSide, static_cast<int>(std::ceil(kMinimumSide * aspect)));
        const int width = std::min(std::max(wanted.width(), least), most);
        const int height = roundedSize(width / aspect);
        if (leftMoves)
            frame.left = frame.right - width;
        else
            frame.right = frame.left + width;
        if (topMoves)
            frame.top = frame.bottom - height;
        else
            frame.bottom = frame.top + height;
        return frame;
    }
    const bool topMoves = handle != Handle::Bottom;
    const int roomY = topMoves ? frame.bottom : h - frame.top;
    const int roomX = w - frame.left;
    const int most = std::min(roomY, static_cast<int>(std::floor(roomX / aspect)));
    const int least = std::max(kMinimumSide, static_cast<int>(std::ceil(kMinimumSide / aspect)));
    const int height = std::min(std::max(wanted.height(), least), most);
    if (topMoves)
        frame.top = frame.bottom - height;
    else
        frame.bottom = frame.top + height;
    frame.right = frame.left + roundedSize(height * aspect);
    return frame;
}

} // namespace

PreviewLayout layoutPreview(QSize picture, QSize panel)
{
    PreviewLayout layout;
    if (isEmpty(picture) || isEmpty(panel))
        return layout;
    const int W = picture.width();
    const int H = picture.height();
    const int pw = panel.width();
    const int ph = panel.height();
    if (W <= pw && H <= ph) {
        layout.control = {centringOffset(pw, W), centringOffset(ph, H), W, H};
    } else if (double(W) / H >= double(pw) / ph) {
        const int d = static_cast<int>(std::floor(ph + 0.5 - double(pw) * H / W));
        layout.control = {0, d / 2, pw, std::max(1, ph - d)};
    } else {
        const int d = static_cast<int>(std::floor(pw + 0.5 - double(ph) * W / H));
        layout.control = {d / 2, 0, std::max(1, pw - d), ph};
    }
    fitBitmap(picture, layout.control.size(), layout);
    const QSize control = layout.control.size();
    if (control.height() == layout.bitmap.height())
        layout.offset = {centringOffset(control.width(), layout.bitmap.width()), 0};
    else
        layout.offset = {0, centringOffset(control.height(), layout.bitmap.height())};
    return layout;
}

QRect keptByAspect(QSize area, double aspect)
{
    if (isEmpty(area))
        return {};
    const int w = area.width();
    const int h = area.height();
    if (!(aspect > 0) || !std::isfinite(aspect))
        return {0, 0, w, h};
    if (double(w) / h >= aspect) {
        const int kept = std::min(w, evenSize(h * aspect));
        return {centringOffset(w, kept), 0, kept, h};
    }
    const int kept = std::min(h, evenSize(w / aspect));
    return {0, centringOffset(h, kept), w, kept};
}

EditorCrop::EditorCrop(double aspect)
    : aspect_(aspect > 0 && std::isfinite(aspect) ? aspect : 1.0)
{
}

void EditorCrop::load(int storedMode, const CropFields& fields, bool madeOnTurnedPicture)
{
    // Stored files hold -1 (no crop) or a mode's position; anything else
    // opens without a crop rather than as an unknown mode.
    applied_ = storedMode >= 0 && storedMode <= static_cast<int>(CropMode::Free);
    mode_ = applied_ ? static_cast<CropMode>(storedMode) : CropMode::OutputAspect;
    turned_ = applied_ && madeOnTurnedPicture;
    fields_ = fields;
}

void EditorCrop::layOut(QSize picture, QSize preview, double rate)
{
    picture_ = picture;
    preview_ = preview;
    rate_ = rate > 0 && std::isfinite(rate) ? rate : 1.0;
    if (applied_) {
        frame_ = frameOfFields();
        return;
    }
    const int w = preview.width();
    const int h = preview.height();
    const double W = picture.width();
    const double H = picture.height();
    switch (mode_) {
    case CropMode::OutputAspect: {
        const QRect kept = keptByAspect(preview, aspect_);
        frame_ = {kept.left(), kept.top(), kept.left() + kept.width(), kept.top() + kept.height()};
        // The dependent side comes from the held one, so the aspect survives
        // the fields' upper limit.
        if (H > 0 && W / H >= aspect_) {
            const int height = heldSide(H);
            const int width = heldSide(height * aspect_);
            fields_ = {(W - width) / 2, 0, width, height};
        } else {
            const int width = heldSide(W);
            const int height = heldSide(width / aspect_);
            fields_ = {0, (H - height) / 2, width, height};
        }
        break;
    }
    case CropMode::PictureAspect:
    case CropMode::Free: {
        const int left = roundedSize(0.1 * w);
        const int top = roundedSize(0.1 * h);
        frame_ = {left, top, left + evenSize(0.8 * w), top + evenSize(0.8 * h)};
        fields_ = {left * rate_, top * rate_, heldSide(0.8 * W), heldSide(0.8 * H)};
        break;
    }
    case CropMode::Square: {
        const int side = std::min(w, h);
        const int left = centringOffset(w, side);
        const int top = centringOffset(h, side);
        frame_ = {left, top, left + side, top + side};
        const int fieldSide = heldSide(std::min(W, H));
        fields_ = {W > H ? (W - fieldSide) / 2 : 0, H > W ? (H - fieldSide) / 2 : 0, fieldSide, fieldSide};
        break;
    }
    }
}

bool EditorCrop::setMode(CropMode mode, QSize picture, QSize preview, double rate)
{
    if (applied_)
        return false;
    mode_ = mode;
    layOut(picture, preview, rate);
    return true;
}

void EditorCrop::rescaleTo(QSize preview)
{
    if (preview == preview_)
        return;
    const QSize previous = preview_;
    preview_ = preview;
    rate_ = rateOfBitmap(picture_, preview, rate_);
    if (applied_) {
        frame_ = frameOfFields();
        return;
    }
    if (isEmpty(previous) || isEmpty(preview))
        return;
    // The fields are picture pixels and stay; only their picture on the
    // preview follows the new size.
    frame_ = {scaled(frame_.left, preview.width(), previous.width()),
              scaled(frame_.top, preview.height(), previous.height()),
              scaled(frame_.right, preview.width(), previous.width()),
              scaled(frame_.bottom, preview.height(), previous.height())};
}

void EditorCrop::moveBy(int dx, int dy)
{
    if (applied_)
        return;
    EdgeRect moved = frame_.movedBy(dx, dy);
    // Shifted back at the edges; a frame wider than the preview starts at 0.
    const int shiftX = std::max(-moved.left, std::min(0, preview_.width() - moved.right));
    const int shiftY = std::max(-moved.top, std::min(0, preview_.height() - moved.bottom));
    frame_ = moved.movedBy(shiftX, shiftY);
    writeFields();
}

void EditorCrop::resizeBy(Handle handle, int dx, int dy, bool keepPictureAspect)
{
    if (applied_)
        return;
    const bool pictureAspect = keepPictureAspect || mode_ == CropMode::PictureAspect;
    if (pictureAspect && !isEmpty(picture_))
        frame_ = resizedKeepingShape(frame_, handle, dx, dy, double(picture_.width()) / picture_.height(), preview_);
    else if (mode_ == CropMode::OutputAspect)
        frame_ = resizedKeepingShape(frame_, handle, dx, dy, aspect_, preview_);
    else if (mode_ == CropMode::Square)
        frame_ = resizedKeepingShape(frame_, handle, dx, dy, 1.0, preview_);
    else
        frame_ = resizedFreely(frame_, handle, dx, dy, preview_);
    writeFields();
}

void EditorCrop::apply(bool turnedNow)
{
    applied_ = true;
    turned_ = turnedNow;
}

void EditorCrop::cancel(QSize picture, QSize preview, double rate)
{
    applied_ = false;
    turned_ = false;
    layOut(picture, preview, rate);
}

std::vector<QRect> EditorCrop::bands(QSize preview, bool croppingOnTab) const
{
    if (isEmpty(preview))
        return {};
    const int w = preview.width();
    const int h = preview.height();
    QRect kept = keptByAspect(preview, aspect_);
    if (croppingOnTab && !applied_)
        kept = QRect(frame_.left, frame_.top, frame_.width(), frame_.height()).intersected(QRect(0, 0, w, h));
    const int left = kept.left();
    const int top = kept.top();
    const int right = left + kept.width();
    const int bottom = top + kept.height();
    const QRect candidates[] = {
        {0, 0, w, top},
        {0, bottom, w, h - bottom},
        {0, top, left, bottom - top},
        {right, top, w - right, bottom - top},
    };
    std::vector<QRect> bands;
    for (const QRect& band : candidates)
        if (!band.isEmpty())
            bands.push_back(band);
    return bands;
}

EdgeRect EditorCrop::frameOfFields() const
{
    const int left = roundedSize(fields_.left / rate_);
    const int top = roundedSize(fields_.top / rate_);
    return {left, top, left + roundedSize(fields_.width / rate_), top + roundedSize(fields_.height / rate_)};
}

void EditorCrop::writeFields()
{
    fields_ = {frame_.left * rate_, frame_.top * rate_, heldSide(frame_.width() * rate_),
               heldSide(frame_.height() * rate_)};
}

} // namespace vexa::app
