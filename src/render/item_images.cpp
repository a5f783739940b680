// The picture-area images of the plan's items: prepared pictures, motion,
// transition images and clip frames. Each is a function of the plan, the
// item and the frame within it.
#include <QPainter>

#include "platform/media_file.h"
#include "platform/picture_probe.h"
#include "render/clip_drawing.h"
#include "render/clip_copies.h"
#include "render/clip_reader.h"
#include "render/frame_painter.h"
#include "render/motion.h"
#include "render/picture_loader.h"
#include "render/picture_window.h"
#include "transitions/transition_step.h"

namespace vexa::render {

using platform::Bitmap;
using Kind = PreparedCache::Kind;

namespace {

// The catalogue's fade, with which a clip may enter over what came before.
constexpr int kClipFadeIn = 151;
// The cross-fade a clip enters with in show mode 2.
constexpr int kSceneClipFadeIn = 119;

template <class T>
std::shared_ptr<const Bitmap> fresh(T&& bitmap)
{
    return std::make_shared<const Bitmap>(std::forward<T>(bitmap));
}

} // namespace

FramePainter::Picture FramePainter::working(int k)
{
    if (Picture kept = cache_.find(Kind::Working, k))
        return kept;
    const ScheduledItem& item = schedule_->items[static_cast<size_t>(k)];
    const QString& file = schedule_->itemOf(item).ImageFileName;
    // Room for the new copy before it is decoded, so the decoder's memory and
    // the pictures kept do not add up.
    cache_.makeRoom(lastWorkingBytes_);
    Bitmap picture;
    const platform::DecodeStatus status =
        platform::isMediaFile(file) ? LoadPictureForFrame(picture, file, setup_.pictureArea, setup_.keepFullSize)
                                    : platform::DecodeStatus::Missing;
    if (status == platform::DecodeStatus::Ok) {
        lastWorkingBytes_ = PreparedCache::bytesOf(picture.size());
        // A transition draws from two working copies, the outgoing one still moving.
        cache_.atLeast(2 * PreparedCache::bytesOf(picture.size()) + PreparedCache::bytesOf(setup_.pictureArea));
        return cache_.keep(Kind::Working, k, std::move(picture));
    }
    // The slot keeps its length and shows the picture before it.
    warnOnce(k, status == platform::DecodeStatus::Missing ? platform::missingFileMessage(file)
                                                          : platform::pictureProblemMessage(status, file));
    for (int before = k - 1; before >= 0; --before)
        if (!schedule_->items[static_cast<size_t>(before)].isClip)
            return cache_.keep(Kind::Working, k, Bitmap(*working(before)));
    return cache_.keep(Kind::Working, k, Bitmap());
}

FramePainter::Picture FramePainter::firstState(int k)
{
    if (Picture kept = cache_.find(Kind::Still, k))
        return kept;
    const model::TMyRec& rec = schedule_->itemOf(schedule_->items[static_cast<size_t>(k)]);
    const Picture picture = working(k);
    Bitmap area = emptyArea();
    if (!picture->isNull()) {
        if (firstStateOf(rec) == FirstState::Still)
            DrawPictureInWindow(area, *picture, fit_.fill, fit_.enlargeSmall);
        else
            drawFirstState(rec, *picture, area, fit_);
    }
    return cache_.keep(Kind::Still, k, std::move(area));
}

FramePainter::Picture FramePainter::motionAt(int k, int x)
{
    const ScheduledItem& item = schedule_->items[static_cast<size_t>(k)];
    const Picture picture = setup_.showMode == 2 && setup_.collage ? turnedScene(k, x) : working(k);
    // A step that draws writes every pixel, so the area is filled only when none does.
    const std::shared_ptr<Bitmap> area = reused_.take(setup_.pictureArea);
    if (picture->isNull() ||
        !drawMotionFrame(item.motionKind, item.motionDirection, *picture, *area, fit_, x, item.motionFrames))
        area->fill(setup_.pictureFill);
    return area;
}

FramePainter::Picture FramePainter::destinationAt(int k, int e)
{
    const ScheduledItem& item = schedule_->items[static_cast<size_t>(k)];
    // The motion starts with the transition.
    Picture next = item.motionKind != 0 ? motionAt(k, e) : firstState(k);
    if (!item.backgroundUnder)
        return next;
    const std::shared_ptr<Bitmap> over = reusedCopyOf(setup_.backgroundPicture);
    QPainter painter(&over->image());
    painter.drawImage(0, 0, next->image());
    painter.end();
    return over;
}

FramePainter::Picture FramePainter::transitionImage(int k, int e)
{
    const ScheduledItem& item = schedule_->items[static_cast<size_t>(k)];
    const Picture old = outgoingAt(k, e);
    const Picture next = destinationAt(k, e);
    const std::shared_ptr<Bitmap> target = reused_.take(next->size());
    transitions::TransitionStep(*target, *next, *old, transitionPercent(e, item.transitionFrames),
                                item.transitionNumber, setup_.pictureFill, item.seed);
    return target;
}

FramePainter::Picture FramePainter::displayImage(int k, int phaseFrame)
{
    const ScheduledItem& item = schedule_->items[static_cast<size_t>(k)];
    if (item.motionKind == 0)
        return destinationAt(k, 0);
    // The motion goes on one step a frame from where the transition left it.
    return motionAt(k, item.transitionFrames + phaseFrame);
}

FramePainter::Picture FramePainter::outgoingAt(int k, int e)
{
    const ScheduledItem& item = schedule_->items[static_cast<size_t>(k)];
    if (!item.outgoingMoves)
        return sourceOf(k);
    const ScheduledItem& before = schedule_->items[static_cast<size_t>(k - 1)];
    return motionAt(k - 1, static_cast<int>(before.frameCount()) + e);
}

FramePainter::Picture FramePainter::finalState(int k)
{
    if (Picture kept = cache_.find(Kind::Final, k))
        return kept;
    const ScheduledItem& item = schedule_->items[static_cast<size_t>(k)];
    const Picture last = item.isClip ? clipImage(k, item.displayFrames - 1) : displayImage(k, item.displayFrames - 1);
    return cache_.keep(Kind::Final, k, Bitmap(*last));
}

FramePainter::Picture FramePainter::sourceOf(int k)
{
    if (k > 0)
        return finalState(k - 1);
    const ScheduledItem& item = schedule_->items.front();
    if (!setup_.header.enabled)
        return item.isClip ? fresh(emptyArea()) : firstState(0);
    // The first transition starts from the header's image; in a scene the
    // photo show starts from white.
    Bitmap from = emptyArea();
    if (setup_.sceneMode == 0) {
        QPainter p(&from.image());
        p.drawImage(0, 0, headerEnd().image());
    } else if (setup_.showMode == 2) {
        from.fill(platform::kOpaqueWhite);
    }
    return fresh(std::move(from));
}

ClipReader* FramePainter::clipReader(int k)
{
    if (const auto open = clips_.find(k); open != clips_.end())
        return open->second.get();
    if (failed_.count(k))
        return nullptr;
    const ScheduledItem& item = schedule_->items[static_cast<size_t>(k)];
    const int playFrames = item.displayFrames;
    QString file = item.clipFile;
    bool byTimeStamps = item.clipByTimeStamps;
    // The copy has the run's own rate, so its frames are counted; without it
    // the clip's time stamps keep its picture in step with its sound.
    if (item.clipAwaitsCopy && copies_) {
        if (const auto copy = copies_->awaitCopy(schedule_->itemOf(item).TaskID)) {
            file = *copy;
            byTimeStamps = false;
        }
    }
    auto reader = std::make_unique<ClipReader>(file, item.clipLength, playFrames, setup_.frameInputRate, byTimeStamps);
    if (!reader->open()) {
        warnOnce(k, platform::isMediaFile(file) ? platform::undecodableFileMessage(file)
                                                : platform::missingFileMessage(file));
        return nullptr;
    }
    return keepOpen(k, std::move(reader));
}

ClipReader* FramePainter::keepOpen(int key, std::unique_ptr<ClipReader> reader)
{
    // Two clips stay open: the one playing and the one a transition leaves.
    while (clips_.size() >= 2) {
        auto victim = clips_.begin();
        if (victim->first == key - 1)
            victim = std::next(victim);
        clips_.erase(victim);
    }
    return clips_.emplace(key, std::move(reader)).first->second.get();
}

const Bitmap* FramePainter::clipFrame(int k, int j)
{
    ClipReader* reader = clipReader(k);
    if (!reader || j < 0)
        return nullptr;
    const ScheduledItem& item = schedule_->items[static_cast<size_t>(k)];
    const FrameClock& clock = setup_.clock;
    return reader->frameAt(j, clock.timeOf(item.firstFrame + j) - clock.timeOf(item.firstFrame));
}

FramePainter::Picture FramePainter::clipImage(int k, int j)
{
    const ScheduledItem& item = schedule_->items[static_cast<size_t>(k)];
    const model::TMyRec& rec = schedule_->itemOf(item);
    const Bitmap* frame = clipFrame(k, j);
    if (!frame)
        return sourceOf(k);   // a clip that cannot be read shows what came before
    const std::shared_ptr<Bitmap> area = reusedArea();
    const bool onScene = setup_.showMode == 2 && setup_.collage;
    if (onScene)
        drawClipOnScene(*area, *frame, rec);
    else
        drawClipFrame(*area, *frame, ClipLook::of(rec), fit_);
    const int fadeFrames = std::max(1, static_cast<int>(setup_.frameInputRate));
    if (!item.fadesIn || j > fadeFrames)
        return area;
    const Picture before = k == 0 ? fresh(Bitmap(headerEnd())) : finalState(k - 1);
    const std::shared_ptr<Bitmap> target = reused_.take(area->size());
    // On the turning scene the clip enters by the cross-fade.
    transitions::TransitionStep(*target, *area, *before, (j + 1) * 100 / fadeFrames,
                                onScene ? kSceneClipFadeIn : kClipFadeIn, platform::kTransparent, 0);
    return target;
}

} // namespace vexa::render
