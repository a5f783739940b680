/*
 * Mixes the planned effect-video runs into output frames. The runs are planned once, either from
 * frame counts read by effectRunsOf or passed in. On each frame, apply finds the run by overlay
 * step and fetches the video frame at that step's offset from the run's start. A frame of the
 * output size is blended directly; any other size is cut to the output's aspect, resampled into a
 * reused buffer and blended, over the frozen last display frame for modes above 10. That frozen
 * frame is cached by frame number: it is captured when apply passes it, or redrawn through
 * redrawBeforeEffect.
 */
#include "render/effect_video_overlay.h"

#include <QRect>
#include <algorithm>

#include "platform/resample.h"
#include "render/blend_modes.h"
#include "render/overlay_video_source.h"

namespace vexa::render {

using platform::Bitmap;

QRect effectSourceWindow(QSize frame, QSize output)
{
    // 64-bit values keep the cross products below from overflowing for large sizes.
    const long long fw = frame.width(), fh = frame.height();
    const long long sw = output.width(), sh = output.height();
    if (fw <= 0 || fh <= 0 || sw <= 0 || sh <= 0)
        return {};
    QRect window;
    // Frame 1920x1080 into output 1080x1080: 1080*1080 < 1920*1080, so the else branch cuts bar =
    // 1920 - 1080 = 840, giving x = 420 and a width of 1080.
    if (sw * fh >= fw * sh) {   // the output is at least as wide: cut top and bottom
        const long long bar = fh - fw * sh / sw;
        window = QRect(0, static_cast<int>(bar / 2), static_cast<int>(fw), static_cast<int>(fh - bar));
    } else {
        const long long bar = fw - fh * sw / sh;
        window = QRect(static_cast<int>(bar / 2), 0, static_cast<int>(fw - bar), static_cast<int>(fh));
    }
    // A frame too small to cut keeps all of itself.
    return window.isEmpty() ? QRect(QPoint(0, 0), frame) : window;
}

std::vector<EffectRun> effectRunsOf(const std::vector<EffectVideoEntry>& effects, const OverlayTimeline& timeline)
{
    std::vector<int> offsets, counts;
    for (const EffectVideoEntry& e : effects) {
        offsets.push_back(e.startOffset);
        // Each file is opened here only to count its frames; offsets and counts stay parallel by
        // index.
        counts.push_back(OverlayVideoSource(e.file.path, false).frameCount());
    }
    return planEffectRuns(timeline, offsets, counts);
}

EffectVideoOverlay::EffectVideoOverlay(std::vector<EffectVideoEntry> effects, QSize output, OverlayTimeline timeline)
    : EffectVideoOverlay(effects, output, timeline, effectRunsOf(effects, timeline))
{
}

EffectVideoOverlay::EffectVideoOverlay(std::vector<EffectVideoEntry> effects, QSize output, OverlayTimeline timeline,
                                       std::vector<EffectRun> runs)
    : effects_(std::move(effects)), output_(output), timeline_(std::move(timeline)), runs_(std::move(runs))
{
    // One source per entry, so run->entry indexes both effects_ and sources_.
    for (const EffectVideoEntry& e : effects_)
        sources_.push_back(std::make_unique<OverlayVideoSource>(e.file.path, false));
}

EffectVideoOverlay::~EffectVideoOverlay() = default;

const EffectRun* EffectVideoOverlay::runAt(std::int64_t frame) const
{
    return effectRunAt(runs_, timeline_, frame);
}

std::int64_t EffectVideoOverlay::lastDisplayFrameIn(std::int64_t from, std::int64_t to) const
{
    std::int64_t found = -1;
    for (const OverlayTimeline::DisplayPhase& p : timeline_.phases) {
        const std::int64_t last = p.first + p.frames - 1;
        // Phases are taken in order and the loop stops at the first phase ending after `to`, so
        // found is the latest phase end within [from, to].
        if (last > to)
            break;
        if (last >= from)
            found = last;
    }
    return found;
}

const Bitmap& EffectVideoOverlay::frozenFrame(std::int64_t m, const Bitmap& canvas, const EffectFrameInputs& in)
{
    // The cached frame is reused only for the same frame number and output size.
    if (m == frozenFrame_ && frozen_.size() == output_)
        return frozen_;
    frozen_ = Bitmap(output_);
    // Falls back to a copy of the canvas in hand when there is no redraw callback, it fails, or it
    // leaves the wrong size.
    if (!in.redrawBeforeEffect || !in.redrawBeforeEffect(m, frozen_) || frozen_.size() != output_) {
        frozen_ = canvas;
        // Detaching gives frozen_ its own pixels, so later drawing on the canvas cannot change the
        // kept frame.
        frozen_.image().detach();
    }
    frozenFrame_ = m;
    return frozen_;
}

void EffectVideoOverlay::apply(Bitmap& canvas, const EffectFrameInputs& in)
{
    // A canvas of another size is left untouched.
    if (canvas.size() != output_)
        return;
    const EffectRun* run = runAt(in.frame);
    // The frame that ends a display phase is kept while an effect runs: it
    // is what modes above 10 freeze.
    const std::int64_t lastDisplay = run ? lastDisplayFrameIn(run->startFrame, in.frame) : -1;
    // The capture happens before any blending, so the kept frame is the plain display frame; it is
    // skipped when this frame is already held.
    if (run && lastDisplay == in.frame && frozenFrame_ != in.frame) {
        frozen_ = canvas;
        frozen_.image().detach();
        frozenFrame_ = in.frame;
    }
    if (!run)
        return;
    OverlayVideoSource& source = *sources_[static_cast<std::size_t>(run->entry)];
    // The video frame index is the step within the run: startStep 40 at step 43 gives frame 3.
    // Null means no frame is mixed.
    const Bitmap* frame = source.frameAt(static_cast<int>(timeline_.stepOf(in.frame) - run->startStep));
    if (!frame)
        return;
    const int mode = effects_[static_cast<std::size_t>(run->entry)].blendMode;
    if (frame->size() == output_) {
        blendInto(canvas, *frame, {0, 0}, mode, {in.outgoing, in.outgoingAt});
        return;
    }
    // The buffer is allocated once for the output size and reused on later frames.
    if (resized_.size() != output_)
        resized_ = Bitmap(output_);
    platform::resampleBicubic(*frame, QRectF(effectSourceWindow(frame->size(), output_)), resized_,
                              QRectF(QPointF(0, 0), QSizeF(output_)));
    // Before the phase's last frame there is nothing to freeze yet: the
    // matte then works over the frame in hand.
    if (mode > 10 && lastDisplay >= 0) {
        // The canvas becomes the frozen frame; detaching it keeps the blend below from writing
        // into the cache.
        canvas = frozenFrame(lastDisplay, canvas, in);
        canvas.image().detach();
    }
    blendInto(canvas, resized_, {0, 0}, mode, {in.incoming, in.incomingAt});
}

} // namespace vexa::render
