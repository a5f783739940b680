// Composition of one frame: background, picture, foreground, edge, timed texts and
// watermark for body frames; the header or trailer picture for their time.
#include "render/frame_painter.h"

#include <QPainter>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/notifier.h"
#include "platform/picture_probe.h"
#include "platform/resample.h"
#include "render/clip_drawing.h"
#include "render/clip_reader.h"
#include "render/frame_layers.h"
#include "render/motion.h"
#include "render/picture_window.h"
#include "render/background_panorama.h"
#include "render/overlay_timeline.h"
#include "render/scene_overlays.h"
#include "transitions/transition_step.h"

namespace vexa::render {

using platform::Bitmap;

namespace {

// Keys of the header and the trailer (their texts and clips) beside the
// items' indices.
constexpr int kHeaderKey = -2;
// Item indices are zero or more, so these negative keys never clash with an item's entry in
// clips_, failed_ or the timed-text animator.
constexpr int kTrailerKey = -3;

// Draws with QPainter's default source-over blending, so the picture's see-through pixels leave
// the canvas showing. A null picture draws nothing.
void drawAt(Bitmap& canvas, const Bitmap& picture, int x, int y)
{
    if (picture.isNull())
        return;
    QPainter p(&canvas.image());
    p.drawImage(x, y, picture.image());
}

} // namespace

// setup_ refers into the schedule's setup, which schedule_ keeps alive. schedule_ is declared
// first, so it is set before setup_ reads it.
FramePainter::FramePainter(std::shared_ptr<const Schedule> schedule, platform::Notifier& notifier,
                           std::size_t budgetBytes)
    : schedule_(std::move(schedule)), setup_(schedule_->setup), notifier_(notifier),
      fit_{setup_.fillMode(), setup_.enlargeSmall}, cache_(budgetBytes),
      timedTexts_(setup_.outputFrame, setup_.OutFrameRate)
{
    // Alpha and effect layers draw only when the schedule has scene overlays.
    if (schedule_->sceneOverlays)
        overlays_ = std::make_unique<SceneOverlays>(*schedule_->sceneOverlays, setup_.outputFrame);
    if (setup_.showMode == 2 && !setup_.panoramaPictures.empty()) {
        // The frame-input rate is cut to a whole number of at least 1, so 29.97 gives 29 and 0.5
        // gives 1. pictureSteps_ is created together with panorama_, so the Panorama layer only
        // needs to check panorama_.
        panorama_ = std::make_unique<BackgroundPanorama>(setup_.panoramaPictures, setup_.backgroundPicture,
                                                         setup_.outputFrame, std::max(1, int(setup_.frameInputRate)),
                                                         setup_.panoramaFadeArea);
        pictureSteps_ = std::make_unique<OverlayTimeline>(overlayTimelineOf(*schedule_));
    }
}

FramePainter::~FramePainter() = default;

// Reached only from drawFrame when overlays_ is set. The Picture locals hold the transition's
// images while applyEffects reads them through the raw pointers in `in`.
void FramePainter::paintEffects(const FramePlace& place, std::int64_t n, Bitmap& canvas)
{
    EffectFrameInputs in;
    in.frame = n;
    // Mattes reveal the pictures of the running transition where they lie.
    Picture outgoing, incoming;
    if (place.part == FramePlace::Part::Body && place.transition) {
        outgoing = outgoingAt(place.item, place.phaseFrame);
        incoming = destinationAt(place.item, place.phaseFrame);
        // Outside scenes the picture area lies at the frame's origin; in a scene it starts at the
        // area's X1, Y1.
        const QPoint at = setup_.sceneMode == 0 ? QPoint() : QPoint(setup_.area.X1, setup_.area.Y1);
        in.outgoing = outgoing.get();
        in.incoming = incoming.get();
        in.outgoingAt = in.incomingAt = at;
    }
    // A matte over a frozen frame asks for that frame as the effect found it.
    in.redrawBeforeEffect = [this](std::int64_t m, Bitmap& frozen) { return drawFrame(m, frozen, false); };
    overlays_->applyEffects(canvas, in);
}

bool FramePainter::frameAt(std::int64_t n, Bitmap& canvas)
{
    return drawFrame(n, canvas, true);
}

bool FramePainter::drawFrame(std::int64_t n, Bitmap& canvas, bool withEffects)
{
    // When the plan has no place or no span for n, the canvas is left untouched and false is
    // returned.
    const FramePlace place = schedule_->placeOf(n);
    const LayerSpan* span = schedule_->layersAt(n);
    if (place.part == FramePlace::Part::End || !span)
        return false;
    // The canvas is reallocated only when its size differs, so a canvas reused frame after frame
    // keeps its memory.
    if (canvas.size() != setup_.outputFrame)
        canvas = Bitmap(setup_.outputFrame);
    // Every frame starts from the fill colour: nothing of an earlier frame
    // shows through. An opaque picture covering the frame replaces it all.
    auto first = span->layers.begin();
    // Only when the span's first layer is Item and the item covered the frame is both the fill and
    // that layer skipped. If the covering draw fails, `first` stays put and the loop paints the
    // item over the fill.
    if (first != span->layers.end() && *first == Layer::Item && paintCoveringItem(place, canvas))
        ++first;
    else
        canvas.fill(setup_.backgroundColour);
    // Frames after the body's end and before the trailer hold its last frame.
    const std::int64_t body = std::min(n, schedule_->bodyEnd - 1);
    const bool header = place.part == FramePlace::Part::Header;
    for (auto at = first; at != span->layers.end(); ++at) {
        const Layer layer = *at;
        switch (layer) {
        case Layer::SceneVideo:
            // The scene video is indexed from the first body frame, so header frames pass a
            // negative index.
            setup_.painters.sceneBackground(canvas, body - schedule_->headerFrames);
            break;
        case Layer::Background:
            drawAt(canvas, setup_.backgroundPicture, 0, 0);
            break;
        case Layer::Panorama:
            if (panorama_)
                panorama_->draw(canvas, std::max<std::int64_t>(0, pictureSteps_->stepOf(body)));
            break;
        case Layer::Item:
            paintItem(place, canvas);
            break;
        case Layer::SegmentPicture:
            drawAt(canvas, segmentOf(header).picture, 0, 0);
            break;
        case Layer::SegmentClip:
            paintSegmentClip(header, place.phaseFrame, canvas);
            break;
        case Layer::Foreground:
            drawAt(canvas, setup_.foreground, setup_.foregroundPosition.x(), setup_.foregroundPosition.y());
            break;
        case Layer::Edge:
        // Both layers go through paintEdge. Edge also draws the still edge, while EdgeChange draws
        // only a running fade. Header frames pass -1 so no change is looked up, and trailer frames
        // pass the largest frame number.
        case Layer::EdgeChange:
            // The header comes before any edge change; the trailer keeps the
            // edge the body ended with.
            paintEdge(canvas,
                      header                                     ? -1
                      : place.part == FramePlace::Part::Trailer ? std::numeric_limits<std::int64_t>::max()
                                                                 : body,
                      layer == Layer::Edge);
            break;
        case Layer::TimedTexts:
            paintTimedTexts(place, canvas);
            break;
        case Layer::Watermark:
            drawAt(canvas, setup_.watermark, 0, 0);
            break;
        case Layer::AlphaVideo:
            if (overlays_)
                overlays_->applyAlpha(canvas, n);
            break;
        case Layer::EffectVideo:
            if (overlays_ && withEffects)
                paintEffects(place, n, canvas);
            break;
        }
    }
    return true;
}

// A clip item takes its clip frame; a picture takes its transition image during the transition and
// its display image otherwise. When no picture comes back, nothing is drawn and the layers beneath
// show.
void FramePainter::paintItem(const FramePlace& place, Bitmap& canvas)
{
    const ScheduledItem& item = schedule_->items[static_cast<size_t>(place.item)];
    const Picture picture = item.isClip       ? clipImage(place.item, place.phaseFrame)
                            : place.transition ? transitionImage(place.item, place.phaseFrame)
                                               : displayImage(place.item, place.phaseFrame);
    if (picture)
        placePicture(canvas, *picture);
}

// This takes the fast path only for a body display frame outside scenes, with fill fitting,
// outside show mode 2, and a picture area equal to the output frame.
bool FramePainter::paintCoveringItem(const FramePlace& place, Bitmap& canvas)
{
    // Display frames of an opaque picture covering the whole frame; the
    // rest are drawn into the picture area and laid over the canvas.
    if (place.part != FramePlace::Part::Body || place.transition || setup_.sceneMode != 0 || !fit_.fill ||
        setup_.showMode == 2 || setup_.pictureArea != setup_.outputFrame)
        return false;
    const ScheduledItem& item = schedule_->items[static_cast<size_t>(place.item)];
    if (item.isClip || item.backgroundUnder)
        return false;
    // Whether a picture has no see-through pixel is found once per item.
    const auto opaque = [](std::map<int, bool>& known, int k, const Bitmap& picture) {
        auto [at, fresh] = known.try_emplace(k, false);
        if (fresh)
            at->second = !picture.isNull() && picture.isOpaque();
        return at->second;
    };
    // A moving picture covers the frame only when its motion lands exactly on the canvas
    // rectangle. Its position counts display frames after the transition frames, so 25 transition
    // frames plus phase 10 gives 35.
    if (item.motionKind != 0) {
        const Picture picture = working(place.item);
        if (!opaque(opaqueWorking_, place.item, *picture) ||
            motionDestination(picture->size(), canvas.size(), fit_) != QRectF(canvas.rect()))
            return false;
        return drawMotionFrame(item.motionKind, item.motionDirection, *picture, canvas, fit_,
                               item.transitionFrames + place.phaseFrame, item.motionFrames);
    }
    const Picture still = firstState(place.item);
    const QImage& from = still->image();
    // The raw copy needs the same size, pixel format and row stride; anything else falls back to
    // laying the picture over the fill.
    if (!opaque(opaqueStill_, place.item, *still) || from.size() != canvas.size() ||
        from.format() != canvas.image().format() || from.bytesPerLine() != canvas.image().bytesPerLine())
        return false;
    std::memcpy(canvas.image().bits(), from.constBits(), static_cast<std::size_t>(from.sizeInBytes()));
    return true;
}

void FramePainter::paintTimedTexts(const FramePlace& place, Bitmap& canvas)
{
    // Timed texts count steps from 1, so phase frame 0 is step 1.
    const int j = place.phaseFrame + 1;
    if (place.part == FramePlace::Part::Body) {
        const ScheduledItem& item = schedule_->items[static_cast<size_t>(place.item)];
        timedTexts_.paint(canvas, place.item, item.timedLayers, item.displayFrames, j, item.timedMode);
        return;
    }
    // A header's or trailer's texts run over its whole seconds, one step a frame.
    const bool header = place.part == FramePlace::Part::Header;
    const SegmentSetup& segment = segmentOf(header);
    // For example, a 4-second trailer at 25 frames per second runs its texts over 100 steps.
    const int total = static_cast<int>(segment.duration / model::kSecond) * setup_.OutFrameRate;
    timedTexts_.paint(canvas, header ? kHeaderKey : kTrailerKey, segment.timedLayers, total, j, 0);
}

void FramePainter::paintSegmentClip(bool header, int j, Bitmap& canvas)
{
    const SegmentSetup& segment = segmentOf(header);
    ClipReader* reader = segmentClipReader(header);
    const std::int64_t first = header ? 0 : schedule_->trailerFirst;
    const FrameClock& clock = setup_.clock;
    // The clip is asked for frame j at its time offset from the segment's first frame. With no
    // reader or no frame, nothing is drawn and the fill shows.
    const Bitmap* frame = reader ? reader->frameAt(j, clock.timeOf(first + j) - clock.timeOf(first)) : nullptr;
    if (!frame)
        return;
    // A header clip covers only in a scene; a trailer follows the pictures.
    const PictureFit fit{header ? setup_.sceneMode != 0 : setup_.fillMode(), setup_.enlargeSmall};
    ClipLook look;
    look.aspect = segment.clipAspect;
    // reusedArea is cleared to the picture fill first, so no earlier frame's clip shows through.
    const std::shared_ptr<Bitmap> area = reusedArea();
    drawClipFrame(*area, *frame, look, fit);
    placePicture(canvas, *area);
}

ClipReader* FramePainter::segmentClipReader(bool header)
{
    const int key = header ? kHeaderKey : kTrailerKey;
    if (const auto open = clips_.find(key); open != clips_.end())
        return open->second.get();
    const SegmentSetup& segment = segmentOf(header);
    // A key that already failed, or a segment with no clip file, gets no reader, so a file that
    // will not open is not retried on every frame.
    if (failed_.count(key) || segment.clipFile.isEmpty())
        return nullptr;
    // The reader is told the segment's frame count: the header's frames, or the frames from the
    // trailer's first to the end.
    const std::int64_t frames = header ? schedule_->headerFrames : schedule_->totalFrames - schedule_->trailerFirst;
    auto reader = std::make_unique<ClipReader>(segment.clipFile, segment.duration, static_cast<int>(frames),
                                               setup_.frameInputRate, false);
    if (!reader->open()) {
        // warnOnce records the key in failed_, which stops later attempts.
        warnOnce(key, platform::undecodableFileMessage(segment.clipFile));
        return nullptr;
    }
    return keepOpen(key, std::move(reader));
}

const Bitmap& FramePainter::headerEnd()
{
    // A picture header is its own last image.
    if (!setup_.header.isVideo)
        return setup_.header.picture;
    // A clip header's last frame is drawn once, without effects, and kept in headerEnd_. With no
    // header frames it stays the plain fill colour.
    if (!headerEnd_) {
        // The clip's last frame as the header showed it.
        Bitmap last(setup_.outputFrame);
        last.fill(setup_.backgroundColour);
        if (schedule_->headerFrames > 0)
            drawFrame(schedule_->headerFrames - 1, last, false);
        headerEnd_ = std::move(last);
    }
    return *headerEnd_;
}

FramePainter::Picture FramePainter::edge(int index)
{
    if (Picture kept = cache_.find(PreparedCache::Kind::Edge, index))
        return kept;
    const Bitmap& source = setup_.edges[static_cast<size_t>(index)];
    // The edge is resampled to edgeSize, or to its own size when edgeSize is empty. It is cached
    // per index so the resampling happens once.
    Bitmap sized(setup_.edgeSize.isEmpty() ? source.size() : setup_.edgeSize);
    platform::resampleBicubic(source, QRectF(source.rect()), sized, QRectF(sized.rect()));
    return cache_.keep(PreparedCache::Kind::Edge, index, std::move(sized));
}

void FramePainter::paintEdge(Bitmap& canvas, std::int64_t frame, bool permitted)
{
    if (!setup_.edgeActive || setup_.edges.empty())
        return;
    const QPoint at = setup_.edgePosition;
    const EdgeChange* change = frame < 0 ? nullptr : schedule_->edgeChangeAt(frame);
    // A change lasts one second: whole frames of the frame-input rate.
    const auto rate = static_cast<std::int64_t>(std::ceil(setup_.frameInputRate));
    const std::int64_t c = change ? frame - change->firstFrame : -1;
    // The fade runs on frames 1 to rate-1 after the change starts, at fraction c over the rate;
    // c=15 at 30 gives 0.5. Frame 0 of the change still shows the old edge.
    if (change && c > 0 && c < rate) {
        const Picture from = edge(change->from);
        const Picture next = edge(change->to);
        transitions::FadeOverAt(canvas, *from, *next, at.x(), at.y(), next->width(), next->height(),
                                static_cast<double>(c) / setup_.frameInputRate);
        return;
    }
    // When not permitted (the EdgeChange layer), only a running fade is drawn.
    if (!permitted)
        return;
    // With no change, edge 0 shows. On the change's first frame the old edge shows, and after the
    // fade the new one.
    const int shown = !change ? 0 : c == 0 ? change->from : change->to;
    drawAt(canvas, *edge(shown), at.x(), at.y());
}

void FramePainter::placePicture(Bitmap& canvas, const Bitmap& picture)
{
    // Outside scenes the picture is drawn at the canvas origin.
    if (setup_.sceneMode == 0) {
        drawAt(canvas, picture, 0, 0);
        return;
    }
    // Scenes place the picture through a frame of the picture area's size.
    const std::shared_ptr<Bitmap> photo = reusedArea();
    drawAt(*photo, picture, 0, 0);
    const PictureArea& area = setup_.area;
    // A rotated or shaped area goes through RotateImage; a plain area is drawn at its top-left
    // corner.
    if (area.Rotate != 0 || area.ShapeMode != 0)
        RotateImage(canvas, *photo, area, 100);
    else
        drawAt(canvas, *photo, area.X1, area.Y1);
}

Bitmap FramePainter::emptyArea() const
{
    Bitmap area(setup_.pictureArea);
    // The fill is applied only when the picture fill is not transparent.
    if (setup_.pictureFill != platform::kTransparent)
        area.fill(setup_.pictureFill);
    return area;
}

std::shared_ptr<Bitmap> FramePainter::reusedArea()
{
    std::shared_ptr<Bitmap> area = reused_.take(setup_.pictureArea);
    // The fill is always applied, because taken memory still holds whatever was drawn into it
    // before.
    area->fill(setup_.pictureFill);
    return area;
}

std::shared_ptr<Bitmap> FramePainter::reusedCopyOf(const Bitmap& base)
{
    std::shared_ptr<Bitmap> copy = reused_.take(base.size());
    const QImage& from = base.image();
    // When pixel format and row stride match, the pixels are copied straight into the reused
    // memory; otherwise the bitmap is assigned whole.
    if (from.format() == copy->image().format() && from.bytesPerLine() == copy->image().bytesPerLine())
        std::memcpy(copy->image().bits(), from.constBits(), static_cast<std::size_t>(from.sizeInBytes()));
    else
        *copy = base;
    return copy;
}

void FramePainter::warnOnce(int k, const QString& text)
{
    // set::insert succeeds only the first time, so each key warns at most once per painter.
    if (failed_.insert(k).second)
        notifier_.warn(text);
}

} // namespace vexa::render
