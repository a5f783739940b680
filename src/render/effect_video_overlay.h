#pragma once

#include <QPoint>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/bitmap.h"
#include "render/effect_video_runs.h"
#include "render/overlay_timeline.h"
#include "render/overlay_video_settings.h"

namespace vexa::render {

class OverlayVideoSource;

// What the painter knows of a frame when it mixes the effect in.
struct EffectFrameInputs {
    std::int64_t frame = 0;
    // The outgoing picture of the running transition (FSource) and the
    // incoming one (FDestination), each with the place its (0, 0) has on the
    // canvas; modes 11 and 12 reveal them. Either may be null.
    const platform::Bitmap* outgoing = nullptr;
    QPoint outgoingAt;
    const platform::Bitmap* incoming = nullptr;
    QPoint incomingAt;
    // Draws frame m as it stood when its effect step began (its composition
    // and the alpha video, no effect): the frozen last display frame when
    // frames are drawn out of order. Without it, a frame the overlay has not
    // seen is replaced by the canvas in hand.
    std::function<bool(std::int64_t m, platform::Bitmap& canvas)> redrawBeforeEffect;
};

// The effect videos of a run, mixed over the frames around each transition
// (show mode 1). Built once from the plan; apply() is then called for every
// frame on which the overlay step runs, after the alpha video. Frame n gives
// the same pixels however it is reached: which video runs where is planned
// up front (planEffectRuns), the video frame is found by index (reopening
// to go back), and the frozen frame of modes above 10 is kept from the
// frame that made it or redrawn on request.
//
// An effect frame of the output size is blended at (0, 0) with the outgoing
// picture as third image. Any other size is cut to the output's aspect
// (centred), stretched to the output, and blended with the incoming picture
// as third image; for modes above 10 over the frame that ended the last
// display phase, so the matte reveals the incoming picture over the frozen
// outgoing one.
class EffectVideoOverlay {
public:
    // `effects`: the usable entries of "Effects.ini". Counts the frames of
    // each video (reads each file once).
    EffectVideoOverlay(std::vector<EffectVideoEntry> effects, QSize output, OverlayTimeline timeline);
    // The same with the runs already planned (no file is read).
    EffectVideoOverlay(std::vector<EffectVideoEntry> effects, QSize output, OverlayTimeline timeline,
                       std::vector<EffectRun> runs);
    ~EffectVideoOverlay();
    EffectVideoOverlay(const EffectVideoOverlay&) = delete;
    EffectVideoOverlay& operator=(const EffectVideoOverlay&) = delete;

    const std::vector<EffectRun>& runs() const { return runs_; }
    // The run mixing into `frame`, if any.
    const EffectRun* runAt(std::int64_t frame) const;

    void apply(platform::Bitmap& canvas, const EffectFrameInputs& in);

private:
    // The last display frame in [from, to], or -1.
    std::int64_t lastDisplayFrameIn(std::int64_t from, std::int64_t to) const;
    const platform::Bitmap& frozenFrame(std::int64_t m, const platform::Bitmap& canvas, const EffectFrameInputs& in);

    std::vector<EffectVideoEntry> effects_;
    std::vector<std::unique_ptr<OverlayVideoSource>> sources_;
    QSize output_;
    OverlayTimeline timeline_;
    std::vector<EffectRun> runs_;
    platform::Bitmap resized_;              // EffectVTempResize
    platform::Bitmap frozen_;               // FSaveSource
    std::int64_t frozenFrame_ = -1;
};

// The runs of `effects` over `timeline` (reads each video once to count its frames).
std::vector<EffectRun> effectRunsOf(const std::vector<EffectVideoEntry>& effects, const OverlayTimeline& timeline);

// The part of a w x h effect frame with the output's aspect, centred (the
// source window VideoEffectX/Y/W/H; VideoEffectBar is what is cut off).
QRect effectSourceWindow(QSize frame, QSize output);

} // namespace vexa::render
