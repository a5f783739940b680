/*
 * Draws an editor preview for photo-show templates: the item is placed as a photo on the collage
 * scene, and then the part of the scene that lies inside the output frame is copied onto a black
 * frame, over the template background when show style is 1.
 */
#include "shell/photo_preview.h"

#include <QHash>
#include <QPainter>

#include "platform/random.h"
#include "render/collage_background.h"
#include "render/photo_placement.h"

namespace vexa::app {

platform::Bitmap photoPreview(const render::Collage& backdrop, int showStyle, const platform::Bitmap& picture,
                              bool isClip, QSize outputFrame, const QString& key)
{
    platform::Bitmap scene = backdrop.backdrop;
    render::PhotoPlacement record;
    render::PhotoAngleMemory angles;
    // Seeding with the key's hash repeats the same random tilt each time the same item is shown.
    platform::RandomGenerator random(qHash(key));
    // The placement record and angle memory are new on each call, so the key is the only thing one
    // preview passes to the next.
    render::PlacePhoto(scene, isClip ? render::PhotoUse::ClipPreview : render::PhotoUse::PicturePreview, record,
                       picture, outputFrame, showStyle, angles, random);

    platform::Bitmap frame(outputFrame);
    frame.fill(platform::kOpaqueBlack);
    QPainter painter(&frame.image());
    if (showStyle == 1 && !backdrop.background.isNull())
        painter.drawImage(QRect(QPoint(), outputFrame), backdrop.background.image());
    // The middle of the scene, as the frame shows it.
    const QRect middle((scene.width() - outputFrame.width()) / 2, (scene.height() - outputFrame.height()) / 2,
                       outputFrame.width(), outputFrame.height());
    // The source rectangle is the centred middle of the scene: a 1920x1080 scene and a 1280x720
    // frame give a rectangle at (320,180).
    painter.drawImage(QRect(QPoint(), outputFrame), scene.image(), middle);
    return frame;
}

} // namespace vexa::app
