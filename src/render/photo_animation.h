#pragma once

#include <QRect>
#include <QSize>

#include "platform/bitmap.h"
#include "render/photo_placement.h"

// An animated photo slides in from its entry point while swinging into its
// angle at the end of its transition, and slides on and swings out at the end
// of its display time.
namespace vexa::render {

enum class PhotoMotion { Entering = 0, Leaving = 1 };

// The animation factor v of the photo at `frame` (0-based) of a transition of
// `frames` frames: from 0 to 1 over the whole transition when it is shorter
// than 13 frames, else 0 until the last 11 frames and 2/12 up to 1 in them.
// A single-frame transition shows the photo in place.
double enteringPhotoV(int frame, int frames);
// The same for the display phase, leaving: 1 down to 0 over a phase shorter
// than 13 frames, else 1 until the last 11 frames and 10/12 down to 0 in them.
// A single-frame phase shows the photo in place.
double leavingPhotoV(int frame, int frames);

// Where the photo of `record` lies at its current v on a `target` scene: its
// box and whole-degree angle; not visible at v = 0.
struct PhotoStep {
    bool visible = false;
    QRect box;
    int angle = 0;
};
PhotoStep animatedPhotoStep(QSize target, QSize picture, const PhotoPlacement& record, PhotoMotion motion);

// `AnimatePhoto`: draws the photo of `record` at its current v.
void AnimatePhoto(platform::Bitmap& target, PhotoMotion motion, const PhotoPlacement& record,
                  const platform::Bitmap& picture, bool withAlpha);

} // namespace vexa::render
