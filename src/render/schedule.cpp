#include "render/schedule.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "model/layer_codec.h"
#include "platform/arith.h"
#include "platform/random.h"
#include "render/scene_overlay_plan.h"
#include "transitions/effect.h"

namespace vexa::render {

using model::Micros;

namespace {

// The fade a clip may enter with.
constexpr int kClipFadeIn = 151;

// The file a clip plays: its constant-rate copy when it needs one and the
// copy is there, else its own file.
QString clipFileOf(const model::TMyRec& clip)
{
    if (clip.NeedConvert && !clip.hasConvertedFileName.isEmpty() && QFileInfo(clip.hasConvertedFileName).isFile())
        return clip.hasConvertedFileName;
    return clip.ownFile();
}

class Builder {
public:
    Builder(Schedule& s)
        : s_(s), edgeDraws_(s.setup.seed), sceneDraws_(s.setup.seed ^ 0x5ce9e5ceu),
          photoAngles_{s.setup.previousPhotoAngle}
    {
    }

    void build()
    {
        const RenderSetup& setup = s_.setup;
        const FrameClock& clock = setup.clock;
        const Micros header = setup.header.enabled ? setup.header.duration : 0;
        s_.headerFrames = clock.framesIn(header);
        nextEdgeChange_ = 3 + edgeDraws_.between(0, 2);
        // Items lie on one time line from the header's end: each ends on the
        // frame nearest its summed time, so rounding never piles up.
        Micros cursor = header;
        std::int64_t frame = s_.headerFrames;
        for (int k = 0; k < static_cast<int>(s_.list.size()); ++k) {
            const model::TMyRec& rec = s_.list[static_cast<size_t>(k)];
            ScheduledItem item;
            item.source = k;
            item.firstFrame = frame;
            cursor += rec.PictureDelay + (rec.isVideo ? 0 : rec.TransitionDelay);
            const std::int64_t slot = clock.framesIn(cursor) - frame;
            if (rec.isVideo)
                planClip(item, rec, slot);
            else
                planPicture(item, rec, slot);
            frame = item.endFrame();
            s_.items.push_back(std::move(item));
        }
        carryMotionThroughTransitions();
        // The run is as long as its length says, header and trailer included;
        // a body longer than that is cut, a shorter one holds its last frame.
        s_.bodyEnd = frame;
        s_.totalFrames = setup.timeLength > 0 ? std::max<std::int64_t>(1, clock.framesIn(setup.timeLength)) : frame;
        s_.headerFrames = std::min(s_.headerFrames, s_.totalFrames);
        if (setup.trailer.enabled) {
            s_.trailerFirst =
                std::max(s_.headerFrames, s_.totalFrames - clock.framesIn(setup.trailer.duration));
            s_.bodyEnd = std::min(s_.bodyEnd, s_.trailerFirst);
        }
        s_.bodyEnd = std::min(s_.bodyEnd, s_.totalFrames);
        sound();
        s_.layerSpans = layerSpansOf(s_);
    }

private:
    void planPicture(ScheduledItem& item, const model::TMyRec& rec, std::int64_t slot)
    {
        const RenderSetup& setup = s_.setup;
        // The transition keeps its own length; the display phase takes the
        // rest of the slot, at least one frame each.
        const auto frames = static_cast<int>(std::max<std::int64_t>(2, slot));
        item.transitionFrames = std::min(frameCountOf(rec.TransitionDelay, setup.OutFrameRate), frames - 1);
        item.displayFrames = frames - item.transitionFrames;
        const bool first = item.source == 0;
        const bool fromHeader = setup.header.enabled && setup.sceneMode == 0;
        // The very first picture is cut in, unless a header leads to it.
        item.transitionNumber = first && !fromHeader ? transitions::kCutEffect : rec.TransitionID;
        // One seed per transition: seeded entries keep their pattern through it.
        item.seed = static_cast<std::uint32_t>(pictureTransitions_ + 1) * 2654435761u;
        ++pictureTransitions_;
        item.motionKind = rec.motionKind;
        item.motionDirection = rec.motionDirection;
        if (setup.showMode == 2)
            planPhoto(item, rec, first && !fromHeader);
        item.backgroundUnder = first && fromHeader && setup.backgroundEnabled;
        if (!rec.VideoAddTexts.isEmpty()) {
            item.timedLayers = model::shownTextLayers(rec.VideoAddTexts);
            item.timedMode = rec.TextTransitionMode;
        }
        edgeChangeAt(item.firstFrame);
    }

    // Show mode 2 lays each picture as a photo on the backdrop at an angle of
    // its own and turns the scene; a picture without motion gets one.
    void planPhoto(ScheduledItem& item, const model::TMyRec& rec, bool cutIn)
    {
        item.photoPose = choosePhotoPose(s_.setup.showStyle, photoAngles_, sceneDraws_);
        item.sceneTurn = chooseSceneTurn(item.photoPose.angle, sceneDraws_);
        if (item.motionKind != 0)
            return;
        const DerivedMotion motion = showMode2Motion(rec.TransitionID);
        item.motionKind = motion.kind;
        item.motionDirection = motion.direction;
        if (!cutIn)
            item.transitionNumber = motion.transition;
    }

    // A moving picture keeps moving while the next picture's transition
    // covers it, so no frame stands still where the phases meet. Photo shows
    // settle each photo within its own phases and keep that.
    void carryMotionThroughTransitions()
    {
        for (size_t k = 0; k < s_.items.size(); ++k) {
            ScheduledItem& item = s_.items[k];
            item.motionFrames = static_cast<int>(item.frameCount());
            if (item.isClip || item.motionKind == 0 || s_.setup.showMode == 2 || k + 1 == s_.items.size())
                continue;
            ScheduledItem& next = s_.items[k + 1];
            if (next.isClip)
                continue;
            item.motionFrames += next.transitionFrames;
            next.outgoingMoves = true;
        }
    }

    void planClip(ScheduledItem& item, const model::TMyRec& rec, std::int64_t slot)
    {
        const RenderSetup& setup = s_.setup;
        item.isClip = true;
        item.clipLength = rec.PictureDelay;
        item.clipFile = clipFileOf(rec);
        item.clipByTimeStamps = rec.NeedConvert && item.clipFile != rec.hasConvertedFileName;
        item.clipAwaitsCopy = item.clipByTimeStamps && rec.hasAudio && rec.keepAudio;
        item.displayFrames = static_cast<int>(std::max<std::int64_t>(1, slot));
        // Something to fade from: an item before it, or the header picture.
        item.fadesIn =
            rec.VideoAddEffect == kClipFadeIn && (item.source > 0 || (setup.header.enabled && setup.sceneMode == 0));
        item.showEdge = rec.VideoShowEdge;
        item.showLogo = rec.VideoShowLogo;
    }

    // Every 3 to 5 pictures the edge changes to the next of the list.
    void edgeChangeAt(std::int64_t frame)
    {
        ++pictureCounter_;
        if (pictureCounter_ != nextEdgeChange_)
            return;
        nextEdgeChange_ += 3 + edgeDraws_.between(0, 2);
        const int count = static_cast<int>(s_.setup.edges.size());
        if (!s_.setup.edgeActive || count == 0)
            return;
        s_.edgeChanges.push_back({frame, edgeNumber_ % count, (edgeNumber_ + 1) % count});
        ++edgeNumber_;
    }

    void sound()
    {
        const RenderSetup& setup = s_.setup;
        const FrameClock& clock = setup.clock;
        const Micros bodyEnd = clock.timeOf(s_.bodyEnd);
        for (size_t i = 0; i < s_.items.size(); ++i) {
            const ScheduledItem& item = s_.items[i];
            if (item.firstFrame >= s_.bodyEnd)
                break;
            const model::TMyRec& rec = s_.itemOf(item);
            const Micros start = clock.timeOf(item.firstFrame);
            if (item.isClip && rec.hasAudio && rec.keepAudio)
                s_.clipSounds.push_back({item.clipFile, start, std::min(bodyEnd, start + rec.PictureDelay),
                                         rec.Volume0, rec.Volume});
            if (!rec.AudioPaused)
                continue;
            // The pause starts with the frame that ends the display phase before it.
            Micros begin = start;
            if (i == 0)
                begin = setup.header.enabled ? setup.header.duration : 0;
            else if (!s_.items[i - 1].isClip)
                begin = clock.timeOf(item.firstFrame - 1);
            s_.pauses.push_back({begin, begin + rec.PictureDelay + rec.TransitionDelay});
        }
    }

    Schedule& s_;
    platform::RandomGenerator edgeDraws_;
    platform::RandomGenerator sceneDraws_;   // show mode 2: photo poses and scene turns
    PhotoAngleMemory photoAngles_;
    int pictureTransitions_ = 0;
    int pictureCounter_ = -1;
    int nextEdgeChange_ = 3;
    int edgeNumber_ = 0;
};

} // namespace

int frameCountOf(Micros duration, int OutFrameRate)
{
    return static_cast<int>(platform::framesForDuration(duration, OutFrameRate));
}

int transitionPercent(int e, int frames)
{
    return frames > 0 ? e * 100 / frames : 100;
}

Schedule buildSchedule(std::vector<model::TMyRec> list, RenderSetup setup)
{
    Schedule s;
    s.setup = std::move(setup);
    if (s.setup.OutFrameRate <= 0)
        s.setup.OutFrameRate = 25;
    if (s.setup.frameInputRate <= 0)
        s.setup.frameInputRate = s.setup.OutFrameRate;
    s.list = std::move(list);
    Builder(s).build();
    return s;
}

FramePlace Schedule::placeOf(std::int64_t frame) const
{
    FramePlace place;
    if (frame < 0 || frame >= totalFrames)
        return place;
    if (frame < headerFrames) {
        place.part = FramePlace::Part::Header;
        place.phaseFrame = static_cast<int>(frame);
        return place;
    }
    if (trailerFirst >= 0 && frame >= trailerFirst) {
        place.part = FramePlace::Part::Trailer;
        place.phaseFrame = static_cast<int>(frame - trailerFirst);
        return place;
    }
    // After the body and before the trailer the last body frame stays.
    if (frame >= bodyEnd) {
        if (bodyEnd <= headerFrames)
            return place;
        frame = bodyEnd - 1;
    }
    const auto after = std::upper_bound(items.begin(), items.end(), frame,
                                        [](std::int64_t f, const ScheduledItem& item) { return f < item.firstFrame; });
    if (after == items.begin())
        return place;
    const ScheduledItem& item = *(after - 1);
    place.part = FramePlace::Part::Body;
    place.item = static_cast<int>(after - 1 - items.begin());
    const auto offset = static_cast<int>(frame - item.firstFrame);
    place.transition = offset < item.transitionFrames;
    place.phaseFrame = place.transition ? offset : offset - item.transitionFrames;
    return place;
}

const EdgeChange* Schedule::edgeChangeAt(std::int64_t frame) const
{
    const auto after = std::upper_bound(edgeChanges.begin(), edgeChanges.end(), frame,
                                        [](std::int64_t f, const EdgeChange& c) { return f < c.firstFrame; });
    return after == edgeChanges.begin() ? nullptr : &*(after - 1);
}

const LayerSpan* Schedule::layersAt(std::int64_t frame) const
{
    const auto after = std::upper_bound(layerSpans.begin(), layerSpans.end(), frame,
                                        [](std::int64_t f, const LayerSpan& s) { return f < s.first; });
    if (after == layerSpans.begin() || frame >= (after - 1)->end)
        return nullptr;
    return &*(after - 1);
}

namespace {

// Whether `layer` of a span shows something else at `frame` than at frame - 1.
bool layerChanges(const Schedule& plan, Layer layer, std::int64_t frame)
{
    const RenderSetup& setup = plan.setup;
    const bool held = frame >= plan.bodyEnd && (plan.trailerFirst < 0 || frame < plan.trailerFirst);
    switch (layer) {
    case Layer::Background:
    case Layer::SegmentPicture:
    case Layer::Foreground:
    case Layer::Watermark:
        return false;
    case Layer::SceneVideo:
    case Layer::Panorama:
    case Layer::Item:
    case Layer::TimedTexts:
        if (held)
            return false;
        break;
    case Layer::Edge:
    case Layer::EdgeChange: {
        // A change lasts a second, drawing a new fade every frame.
        if (held || frame < plan.headerFrames || (plan.trailerFirst >= 0 && frame >= plan.trailerFirst))
            return false;
        const EdgeChange* change = plan.edgeChangeAt(frame);
        const std::int64_t c = change ? frame - change->firstFrame : -1;
        return c >= 1 && c <= static_cast<std::int64_t>(std::ceil(setup.frameInputRate));
    }
    case Layer::SegmentClip:
        return true;
    case Layer::AlphaVideo:
        return plan.sceneOverlays && plan.sceneOverlays->alphaFrames > 1;
    case Layer::EffectVideo:
        return plan.sceneOverlays && (plan.sceneOverlays->runAt(frame) || plan.sceneOverlays->runAt(frame - 1));
    }
    if (layer != Layer::Item)
        return true;   // moving backdrops and timed texts change every frame
    // The item's own picture: a clip or a moving picture changes every frame;
    // a still picture's transition changes with its percentage, and the
    // picture it leaves may still be moving.
    const FramePlace now = plan.placeOf(frame);
    const FramePlace before = plan.placeOf(frame - 1);
    const ScheduledItem& item = plan.items[static_cast<size_t>(now.item)];
    if (item.isClip || item.motionKind != 0 || setup.showMode == 2)
        return true;
    if (!now.transition)
        return false;
    return item.outgoingMoves || transitionPercent(now.phaseFrame, item.transitionFrames) !=
                                     transitionPercent(before.phaseFrame, item.transitionFrames);
}

} // namespace

bool Schedule::repeatsPrevious(std::int64_t frame) const
{
    if (frame <= 0 || frame >= totalFrames)
        return false;
    const LayerSpan* now = layersAt(frame);
    if (!now || now != layersAt(frame - 1))
        return false;
    for (const Layer layer : now->layers)
        if (layerChanges(*this, layer, frame))
            return false;
    return true;
}

} // namespace vexa::render
