#pragma once

#include "model/media_item.h"
#include "platform/bitmap.h"
#include "render/motion_geometry.h"

// The pan and zoom steps: each clears the picture area to transparent black
// and draws one bicubic-scaled window of the working copy into it.
namespace vexa::render {

// Each step returns whether it drew, and so wrote every pixel of the area;
// it leaves the area untouched when the picture or the area is empty.
// Zoom step: push or pull toward `anchor` at frame x of `total`.
bool drawZoomStep(const platform::Bitmap& picture, platform::Bitmap& area, const PictureFit& fit, ZoomKind kind,
                  int anchor, double x, int total);

// Pan step in `direction` at frame x of `total`.
bool drawPanStep(const platform::Bitmap& picture, platform::Bitmap& area, const PictureFit& fit, int direction,
                 double x, int total);

// True when the item is drawn by the steps above; false when it is drawn
// still (DrawPictureInWindow).
bool hasMotion(const model::TMyRec& item);

// Frame x of `total` of the item's motion (`total` = FEffectRepeats +
// FPictureRepeats). Does nothing (and returns false) for an item without motion.
bool drawMotionFrame(const model::TMyRec& item, const platform::Bitmap& picture, platform::Bitmap& area,
                     const PictureFit& fit, double x, int total);
// The same for a stored kind and direction.
bool drawMotionFrame(int motionKind, int motionDirection, const platform::Bitmap& picture, platform::Bitmap& area,
                     const PictureFit& fit, double x, int total);

// How an item looks when it is prepared, before its first frame: a pull
// starts fully zoomed in (zoom step with total 0), a pan at its start (pan
// step at x 0); a push and an item without motion start still.
enum class FirstState { Still, Zoom, Pan };
FirstState firstStateOf(const model::TMyRec& item);

// Draws the first state for FirstState::Zoom and FirstState::Pan; does
// nothing for FirstState::Still (the caller draws DrawPictureInWindow).
void drawFirstState(const model::TMyRec& item, const platform::Bitmap& picture, platform::Bitmap& area,
                    const PictureFit& fit);

} // namespace vexa::render
