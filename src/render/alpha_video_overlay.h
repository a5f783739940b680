#pragma once

#include <cstdint>
#include <memory>

#include "platform/bitmap.h"
#include "render/overlay_timeline.h"
#include "render/overlay_video_settings.h"

namespace vexa::render {

class OverlayVideoSource;

// The alpha video of a run, laid over every frame on which the overlay step
// runs (show mode 1), before the effect videos. It loops: overlay step i
// shows its frame i mod (its frame count), so any frame can be drawn on its
// own. Mode 0 draws the frame at (0, 0), at its own size, with its own
// alpha; other modes blend it (blend mode `blendMode`, no third image),
// stretched to the output or at its own size. A video that cannot be
// decoded adds nothing.
class AlphaVideoOverlay {
public:
    // Counts the video's frames (reads the file once) when it is enabled.
    AlphaVideoOverlay(AlphaVideoSettings settings, OverlayTimeline timeline);
    // The same with the frames already counted (no file is read).
    AlphaVideoOverlay(AlphaVideoSettings settings, OverlayTimeline timeline, int frames);
    ~AlphaVideoOverlay();
    AlphaVideoOverlay(const AlphaVideoOverlay&) = delete;
    AlphaVideoOverlay& operator=(const AlphaVideoOverlay&) = delete;

    // The video frame laid over `frame`, or -1 for none.
    int videoFrameAt(std::int64_t frame) const;

    void apply(platform::Bitmap& canvas, std::int64_t frame);

private:
    AlphaVideoSettings settings_;
    OverlayTimeline timeline_;
    std::unique_ptr<OverlayVideoSource> source_;
    int frames_ = 0;
    platform::Bitmap resized_;   // AlphaVideoTempResize
};

} // namespace vexa::render
