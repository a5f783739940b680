// Show mode 2: each picture lies as a photo on the backdrop, and the scene is
// drawn turned back by about the photo's angle, turning on slowly through the
// item's phases. The motion of the item then runs over the turned scene.
#include <QPainter>

#include "render/clip_drawing.h"
#include "render/collage_background.h"
#include "render/frame_painter.h"
#include "render/photo_animation.h"
#include "render/photo_placement.h"
#include "render/scene_turn.h"

namespace vexa::render {

using platform::Bitmap;
using Kind = PreparedCache::Kind;

void FramePainter::layPhotoOnScene(Bitmap& scene, int k, PhotoMotion motion, double v)
{
    const ScheduledItem& item = schedule_->items[static_cast<size_t>(k)];
    const Picture photo = working(k);
    if (photo->isNull())
        return;
    PhotoPlacement record =
        photoPlacement(fitPhoto(photo->size(), scene.size(), setup_.outputFrame), item.photoPose, scene.width());
    record.v = v;
    AnimatePhoto(scene, motion, record, *photo, setup_.showStyle == 1);
}

FramePainter::Picture FramePainter::turnedScene(int k, int x)
{
    const ScheduledItem& item = schedule_->items[static_cast<size_t>(k)];
    const int E = item.transitionFrames;
    const int J = item.displayFrames;
    const bool display = x >= E;
    const int f = display ? x - E : x;
    Picture scene;
    if (!item.photoPose.animated) {
        // A still photo lies in place for the whole item.
        scene = cache_.find(Kind::Scene, k);
        if (!scene) {
            Bitmap still = setup_.collage->backdrop;
            layPhotoOnScene(still, k, PhotoMotion::Entering, 1.0);
            scene = cache_.keep(Kind::Scene, k, std::move(still));
        }
    } else {
        const double v = display ? leavingPhotoV(f, J) : enteringPhotoV(f, E);
        const std::shared_ptr<Bitmap> moving = reusedCopyOf(setup_.collage->backdrop);
        layPhotoOnScene(*moving, k, display ? PhotoMotion::Leaving : PhotoMotion::Entering, v);
        scene = moving;
    }
    const double angle = display ? displaySceneAngle(item.sceneTurn, E, J, f) : transitionSceneAngle(item.sceneTurn, E, f);
    const std::shared_ptr<Bitmap> turned = reusedArea();
    DrawTurnedScene(*turned, *scene, angle);
    return turned;
}

void FramePainter::drawClipOnScene(Bitmap& area, const Bitmap& frame, const model::TMyRec& rec)
{
    // The frame in its display shape, upright and unanimated, sized like a
    // photo of the picture area, with the middle of the scene over the area.
    Bitmap scene = setup_.collage->backdrop;
    const Bitmap shaped = shapedClipFrame(frame, ClipLook::of(rec));
    const PhotoFit fit = fitPhoto(shaped.size(), scene.size(), setup_.pictureArea);
    if (fit.scale > 0)
        drawPhoto(scene, shaped, QRect(fit.topLeft, fit.drawnSize), 0, false);
    QPainter painter(&area.image());
    painter.drawImage(-((scene.width() - area.width()) / 2), -((scene.height() - area.height()) / 2), scene.image());
}

} // namespace vexa::render
