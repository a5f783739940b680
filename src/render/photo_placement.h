#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include "platform/bitmap.h"
#include "platform/random.h"

// Show mode 2 stages each picture as a photo lying on the collage backdrop:
// sized to a share of the output, centred, at an angle, and either placed at
// once or slid and swung in and out (photo_animation.h).
namespace vexa::render {

// The photo placement record, shared by the renderer and the previews.
struct PhotoPlacement {
    double angle = 0;     // degrees
    double scale = 0;     // percent of the picture's pixel size
    int entryX = 0;       // left edge at the start of the entry slide (scene pixels)
    int entryY = 0;       // top edge at the start of the entry slide
    double v = 0;         // 0 photo absent .. 1 photo in place
    bool animated = false;
};

// The angle of the last placement. It is owned by whoever places photos one
// after another (the run's plan), so two consecutive photos never share an
// angle; it starts at 0, which the first photo therefore never takes.
struct PhotoAngleMemory {
    int previous = 0;
};

// Who places the photo: the renderer, or a preview of a picture file or of a
// clip frame (`PlacePhoto`'s selector 0, 1, 2).
enum class PhotoUse { Renderer = 0, PicturePreview = 1, ClipPreview = 2 };

// The size and place of a photo of `picture` pixels on a `target` scene for
// an `output` frame: 86 % of the output's limiting side for a portrait picture
// on a landscape output, else 76 %; scale k in whole percent, never 100; the
// photo centred on the target.
struct PhotoFit {
    int scale = 0;        // k; 0 for a picture without pixels (nothing is drawn)
    QPoint topLeft;       // x0, y0
    QSize drawnSize;      // W', H' = trunc(side x k / 100 + 0.5)
};
PhotoFit fitPhoto(QSize picture, QSize target, QSize output);

// The random part of a placement: whether the photo is animated (always with
// show style 1, else by even chance) and its angle, never the previous one
// (one of 0, 150, 30, 330, 210, 180 when animated, else 0..359). Updates
// `memory`.
struct PhotoPose {
    bool animated = false;
    int angle = 0;
};
PhotoPose choosePhotoPose(int showStyle, PhotoAngleMemory& memory, platform::RandomGenerator& random);

// The record of a photo fitted by `fit` with `pose` on a scene `targetWidth`
// wide: an animated photo enters from the scene's right edge; v starts at 0.
// With the pose chosen once per item (the plan's part) this is all a frame
// needs: AnimatePhoto then draws the record, still or animated.
PhotoPlacement photoPlacement(const PhotoFit& fit, const PhotoPose& pose, int targetWidth);

// `PlacePhoto`: fills `record` for `picture` on `target` and, unless it is
// animated, draws the photo there. Previews are never animated and show a
// slight tilt (1, 3, 5, 7, 354, 356, 358 or 360 degrees): drawn tilted for a
// picture, upright for a clip frame. The picture keeps its transparency with
// show style 1 and is drawn opaque otherwise.
void PlacePhoto(platform::Bitmap& target, PhotoUse use, PhotoPlacement& record, const platform::Bitmap& picture,
                QSize output, int showStyle, PhotoAngleMemory& memory, platform::RandomGenerator& random);

// Draws the whole picture into `box`, turned by `angle` degrees about the
// box's centre (x + W div 2, y + H div 2), smoothed. `withAlpha` false draws
// the picture as an opaque bitmap.
void drawPhoto(platform::Bitmap& target, const platform::Bitmap& picture, const QRect& box, double angle,
               bool withAlpha);

} // namespace vexa::render
