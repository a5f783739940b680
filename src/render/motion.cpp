/*
 * Draws the push, pull and pan steps of a picture's motion into the picture area, and the first
 * state an item shows before its motion starts. Each step takes a base rectangle from motionBase,
 * turns it into a source window with zoomWindow or panWindow, and resamples that window
 * bicubically into motionDestination. A step returns false when either bitmap has no pixels; the
 * caller then fills the area itself.
 */
#include "render/motion.h"

#include "platform/resample.h"

namespace vexa::render {

namespace {

// Both bitmaps need pixels; the width and height checks guard against a non-null bitmap with an
// empty size.
bool canDraw(const platform::Bitmap& picture, const platform::Bitmap& area)
{
    return !picture.isNull() && !area.isNull() && picture.width() > 0 && picture.height() > 0 && area.width() > 0 &&
           area.height() > 0;
}

// Clears the area to transparent black and draws the window into the
// destination. A destination covering the whole area replaces every pixel,
// so the clear is skipped there (it costs a full pass over the frame).
void drawWindow(const platform::Bitmap& picture, platform::Bitmap& area, const QRectF& window,
                const QRectF& destination)
{
    const bool drawable = !window.isEmpty() && !destination.isEmpty();
    // An empty window or destination still clears the area and draws nothing, and the step
    // functions then still return true.
    if (!drawable || destination != QRectF(area.rect()))
        area.fill(platform::kTransparent);
    if (drawable)
        platform::resampleBicubic(picture, window, area, destination);
}

} // namespace

bool drawZoomStep(const platform::Bitmap& picture, platform::Bitmap& area, const PictureFit& fit, ZoomKind kind,
                  int anchor, double x, int total)
{
    // Unlike drawWindow, a failed check leaves the area untouched.
    if (!canDraw(picture, area))
        return false;
    const QRectF base = motionBase(picture.size(), area.size(), fit);
    const QRectF window = zoomWindow(base, zoomAmount(kind, x, total), anchor);
    drawWindow(picture, area, window, motionDestination(picture.size(), area.size(), fit));
    return true;
}

bool drawPanStep(const platform::Bitmap& picture, platform::Bitmap& area, const PictureFit& fit, int direction,
                 double x, int total)
{
    if (!canDraw(picture, area))
        return false;
    const QRectF base = motionBase(picture.size(), area.size(), fit);
    const QRectF window = panWindow(base, panAmount(x, total), direction);
    drawWindow(picture, area, window, motionDestination(picture.size(), area.size(), fit));
    return true;
}

bool hasMotion(const model::TMyRec& item)
{
    return motionKindOf(item.motionKind) != MotionKind::None;
}

bool drawMotionFrame(int motionKind, int motionDirection, const platform::Bitmap& picture, platform::Bitmap& area,
                     const PictureFit& fit, double x, int total)
{
    // The cast to uint8_t wraps an out-of-range int kind before motionKindOf maps it.
    switch (motionKindOf(static_cast<std::uint8_t>(motionKind))) {
    case MotionKind::Push:
        return drawZoomStep(picture, area, fit, ZoomKind::Push, motionDirection, x, total);
    case MotionKind::Pull:
        return drawZoomStep(picture, area, fit, ZoomKind::Pull, motionDirection, x, total);
    case MotionKind::Pan:
        return drawPanStep(picture, area, fit, motionDirection, x, total);
    case MotionKind::None:
        break;
    }
    // None draws nothing and returns false, so the caller's fill shows instead.
    return false;
}

bool drawMotionFrame(const model::TMyRec& item, const platform::Bitmap& picture, platform::Bitmap& area,
                     const PictureFit& fit, double x, int total)
{
    return drawMotionFrame(item.motionKind, item.motionDirection, picture, area, fit, x, total);
}

FirstState firstStateOf(const model::TMyRec& item)
{
    // Pull begins at its zoom step and Pan at its pan step. Push and None begin as the plain still
    // picture.
    switch (motionKindOf(item.motionKind)) {
    case MotionKind::Pull:
        return FirstState::Zoom;
    case MotionKind::Pan:
        return FirstState::Pan;
    case MotionKind::Push:
    case MotionKind::None:
        break;
    }
    return FirstState::Still;
}

void drawFirstState(const model::TMyRec& item, const platform::Bitmap& picture, platform::Bitmap& area,
                    const PictureFit& fit)
{
    switch (firstStateOf(item)) {
    case FirstState::Zoom:
        // The step at x 0 and total 0 is the motion's starting frame.
        drawZoomStep(picture, area, fit, ZoomKind::Pull, item.motionDirection, 0.0, 0);
        break;
    case FirstState::Pan:
        drawPanStep(picture, area, fit, item.motionDirection, 0.0, 0);
        break;
    // The area is left untouched here; firstState in item_images draws the still picture itself
    // for this case.
    case FirstState::Still:
        break;
    }
}

} // namespace vexa::render
