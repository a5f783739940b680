/*
 * Lays a looping overlay video over canvas frames. The constructors build an OverlayVideoSource
 * only when the settings are enabled, and frames_ decides whether any frame is drawn. videoFrameAt
 * maps an output frame through the timeline step to a video frame. apply fetches that frame from
 * the source and then either paints it with its own alpha or blends it, stretched through the
 * reused resized_ buffer when asked.
 */
#include "render/alpha_video_overlay.h"

#include <QPainter>

#include "platform/resample.h"
#include "render/blend_modes.h"
#include "render/overlay_video_source.h"

namespace vexa::render {

using platform::Bitmap;

AlphaVideoOverlay::AlphaVideoOverlay(AlphaVideoSettings settings, OverlayTimeline timeline)
    : AlphaVideoOverlay(std::move(settings), std::move(timeline), 0)
{
    // The count comes from the source only when one was made; otherwise frames_ stays 0 and
    // videoFrameAt gives -1.
    if (source_)
        frames_ = source_->frameCount();
}

AlphaVideoOverlay::AlphaVideoOverlay(AlphaVideoSettings settings, OverlayTimeline timeline, int frames)
    : settings_(std::move(settings)), timeline_(std::move(timeline)), frames_(frames)
{
    // Only mode 0 shows the video's own alpha; blends read its colours.
    if (settings_.enabled())
        source_ = std::make_unique<OverlayVideoSource>(settings_.file.path, settings_.mode == 0);
}

AlphaVideoOverlay::~AlphaVideoOverlay() = default;

int AlphaVideoOverlay::videoFrameAt(std::int64_t frame) const
{
    const std::int64_t step = timeline_.stepOf(frame);
    if (frames_ <= 0 || step < 0)
        return -1;
    // Example: with 24 video frames, step 50 shows frame 50 % 24 = 2.
    return static_cast<int>(step % frames_);
}

void AlphaVideoOverlay::apply(Bitmap& canvas, std::int64_t frame)
{
    const int index = videoFrameAt(frame);
    if (index < 0 || canvas.isNull())
        return;
    const Bitmap* picture = source_->frameAt(index);
    if (!picture)
        return;
    if (settings_.mode == 0) {
        QPainter p(&canvas.image());
        p.drawImage(0, 0, picture->image());
        return;
    }
    if (!settings_.stretch) {
        blendInto(canvas, *picture, {0, 0}, settings_.blendMode);
        return;
    }
    // resized_ is reallocated only when the canvas size changes.
    if (resized_.size() != canvas.size())
        resized_ = Bitmap(canvas.size());
    platform::resampleBicubic(*picture, QRectF(picture->rect()), resized_, QRectF(canvas.rect()));
    blendInto(canvas, resized_, {0, 0}, settings_.blendMode);
}

} // namespace vexa::render
