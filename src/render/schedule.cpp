#include "render/schedule.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "model/layer_codec.h"
#include "platform/arith.h"
#include "platform/random.h"
#include "transitions/effect.h"

namespace vexa::render {

using model::Micros;

namespace {

// The fade a clip may enter with.
constexpr int kClipFadeIn = 151;

// The frames a clip starting at `first` plays: those less than its length
// after its first frame's time stamp.
int clipPlayFrames(const FrameClock& clock, std::int64_t first, Micros length)
{
    const Micros start = clock.timeOf(first);
    return static_cast<int>(clock.firstFrameFrom(start + length) - first);
}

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
        s_.headerFrames = setup.header.enabled ? setup.clock.framesUpTo(setup.header.duration) : 0;
        nextEdgeChange_ = 3 + edgeDraws_.between(0, 2);
        std::int64_t frame = s_.headerFrames;
        for (int k = 0; k < static_cast<int>(s_.list.size()); ++k) {
            const model::TMyRec& rec = s_.list[static_cast<size_t>(k)];
            ScheduledItem item;
            item.source = k;
            item.firstFrame = frame;
            if (rec.isVideo)
                planClip(item, rec);
            else
                planPicture(item, rec);
            frame = item.endFrame();
            s_.items.push_back(std::move(item));
        }
        s_.bodyEnd = frame;
        s_.totalFrames = frame;
        if (setup.trailer.enabled) {
            s_.trailerFirst = std::max(s_.headerFrames,
                                       setup.clock.firstFrameFrom(setup.timeLength - setup.trailer.duration));
            s_.bodyEnd = std::min(s_.bodyEnd, s_.trailerFirst);
            s_.totalFrames = std::max(s_.trailerFirst, setup.clock.framesUpTo(setup.timeLength));
        }
        sound();
    }

private:
    void planPicture(ScheduledItem& item, const model::TMyRec& rec)
    {
        const RenderSetup& setup = s_.setup;
        item.transitionFrames = frameCountOf(rec.TransitionDelay, setup.OutFrameRate);
        item.displayFrames = frameCountOf(rec.PictureDelay, setup.OutFrameRate);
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

    void planClip(ScheduledItem& item, const model::TMyRec& rec)
    {
        const RenderSetup& setup = s_.setup;
        item.isClip = true;
        item.clipLength = rec.PictureDelay;
        item.clipFile = clipFileOf(rec);
        item.clipByTimeStamps = rec.NeedConvert && item.clipFile != rec.hasConvertedFileName;
        item.clipAwaitsCopy = item.clipByTimeStamps && rec.hasAudio && rec.keepAudio;
        // The frame after its length shows it as it ended, unless it ends the video.
        const bool last = item.source + 1 == static_cast<int>(s_.list.size());
        item.clipEndFrame = !last || setup.trailer.enabled;
        item.displayFrames =
            std::max(1, clipPlayFrames(setup.clock, item.firstFrame, rec.PictureDelay) + int(item.clipEndFrame));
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

int transitionStepFrame(int e, int frames)
{
    const int p = transitionPercent(e, frames);
    // The smallest e' with e' x 100 div frames = p.
    int first = static_cast<int>((static_cast<std::int64_t>(p) * frames + 99) / 100);
    return std::min(first, e);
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

bool Schedule::repeatsPrevious(std::int64_t frame) const
{
    if (frame <= 0 || frame >= totalFrames)
        return false;
    const FramePlace now = placeOf(frame);
    const FramePlace before = placeOf(frame - 1);
    if (now.part != before.part)
        return false;
    if (now.part == FramePlace::Part::Header || now.part == FramePlace::Part::Trailer) {
        const SegmentSetup& segment = now.part == FramePlace::Part::Header ? setup.header : setup.trailer;
        return !segment.isVideo && segment.timedLayers.empty();
    }
    if (frame >= bodyEnd)
        return true;   // the last body frame, held
    // A moving background or a turning scene changes every frame.
    if (now.item != before.item || setup.sceneMode == 2 || setup.showMode == 2)
        return false;
    // An edge change in its second draws a new fade every frame.
    if (const EdgeChange* change = edgeChangeAt(frame)) {
        const std::int64_t c = frame - change->firstFrame;
        if (c >= 1 && c <= static_cast<std::int64_t>(std::ceil(setup.frameInputRate)))
            return false;
    }
    const ScheduledItem& item = items[static_cast<size_t>(now.item)];
    if (item.isClip)
        return false;
    if (now.transition != before.transition)
        return false;
    if (now.transition)
        return transitionPercent(now.phaseFrame, item.transitionFrames)
               == transitionPercent(before.phaseFrame, item.transitionFrames);
    // Display frame j (1-based) of J: motion and timed texts change every
    // frame but the last, which keeps the frame before it.
    const int j = now.phaseFrame + 1;
    if (j == item.displayFrames)
        return item.timedLayers.empty();
    return item.motionKind == 0 && item.timedLayers.empty();
}

} // namespace vexa::render
