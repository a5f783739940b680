/*
 * Produces the run's frames one at a time and strictly in time order: readFrame sends header and
 * trailer times to composeSegmentFrame, and body times to clipPath or picturePath and then
 * composePictureFrame. Each item runs a transition phase, counted by FEffectProgress against
 * FEffectRepeats, and then a display phase, counted by FPictureProgress against FPictureRepeats.
 * During the transition, FSource holds the outgoing picture-area image, FDestination the incoming
 * one and FTarget their blend. Every call moves these counters forward, so times must not be
 * skipped or repeated. Items whose files are gone are removed from pictures_ as they are reached,
 * and their ids are collected in droppedIds_.
 */
#include "render/frame_renderer.h"

#include <QPainter>

#include "overlay/layer_list.h"
#include "platform/arith.h"
#include "platform/media_file.h"
#include "platform/notifier.h"
#include "platform/picture_probe.h"
#include "platform/random.h"
#include "platform/video_decoder.h"
#include "render/motion.h"
#include "render/picture_loader.h"
#include "render/picture_window.h"
#include "transitions/effect.h"
#include "transitions/transition_step.h"

namespace vexa::render {

using model::Micros;
using platform::Bitmap;

// The picture-area bitmaps are cleared to transparent, not to the background
// colour: what a picture leaves uncovered (fit bands, transparent pixels, the
// fade out of the last picture) shows the frame's background beneath it.
FrameRenderer::FrameRenderer(std::vector<model::TMyRec> pictures, RenderSetup setup,
                             platform::Notifier& notifier, RenderHooks hooks)
    : pictures_(std::move(pictures)), setup_(std::move(setup)), notifier_(notifier), hooks_(std::move(hooks))
{
    // Picture fit is fixed for the whole run from the setup's fill mode and the enlarge flag.
    fit_ = PictureFit{setup_.fillMode(), setup_.enlargeSmall};
    // An output rate of zero or less becomes 25, and a frame-input rate of zero or less follows
    // the output rate.
    if (setup_.OutFrameRate <= 0)
        setup_.OutFrameRate = 25;
    if (setup_.frameInputRate <= 0)
        setup_.frameInputRate = setup_.OutFrameRate;
    const QSize area = setup_.pictureArea;
    // All three working bitmaps share the picture area's size, so transitions can blend them pixel
    // for pixel.
    FSource = Bitmap(area);
    FDestination = Bitmap(area);
    FTarget = Bitmap(area);
    // Only scenes place the picture through a frame of its own.
    if (setup_.sceneMode != 0)
        PhotoFrame = Bitmap(area);
    // The first edge change comes after 3 pictures plus a random 0 to 2 more.
    nextEdgeChange_ = 3 + platform::randomBetween(0, 2);
    if (!setup_.edges.empty())
        currentEdge_ = setup_.edges.front();
    // A first item whose file has gone is left out like any other.
    while (!pictures_.empty() && !platform::isMediaFile(pictures_.front().ImageFileName)) {
        notifier_.warn(platform::missingFileMessage(pictures_.front().ImageFileName));
        droppedIds_ << pictures_.front().Id;
        pictures_.erase(pictures_.begin());
    }
    // When every item was dropped, picturePath returns false at once and the run ends.
    listExhausted_ = pictures_.empty();
    if (!listExhausted_) {
        FPictureRepeats = frameCount(pictures_.front().PictureDelay);
        FEffectRepeats = frameCount(pictures_.front().TransitionDelay);
    }
}

int FrameRenderer::frameCount(Micros d) const
{
    return static_cast<int>(platform::framesForDuration(d, setup_.OutFrameRate));
}

// Clips are not counted. For example, 4 pictures and 1 clip with VRTimes 2 give 8.
int FrameRenderer::pictureCountOfRun() const
{
    int pictures = 0;
    for (const model::TMyRec& item : pictures_)
        if (!item.isVideo)
            ++pictures;
    return pictures * setup_.VRTimes;
}

FrameRenderer::Result FrameRenderer::readFrame(Bitmap& canvas, Micros t, std::int64_t frameNumber)
{
    // A stop ends the run before any segment or body frame is drawn.
    if (stopRequested_) {
        FIAReadFrameFinished = true;
        return Result::End;
    }
    // The permissions are reset every frame, and header or trailer frames then narrow them.
    edgePermission_ = watermarkPermission_ = clipEdge_ = clipLogo_ = true;
    const SegmentSetup& header = setup_.header;
    const SegmentSetup& trailer = setup_.trailer;

    // The header is checked first, so a time inside both the header and the trailer goes to the
    // header. t equal to the header's duration still counts as header.
    if (header.enabled && t <= header.duration) {
        FirstImage = 3;
        edgePermission_ = header.showEdge && setup_.sceneMode == 0;
        watermarkPermission_ = header.showLogo;
        composeSegmentFrame(canvas, t);
        return Result::Frame;
    }
    // Trailer time runs from timeLength minus its duration up to timeLength; anything later ends
    // the run.
    if (trailer.enabled && t >= setup_.timeLength - trailer.duration) {
        if (t > setup_.timeLength) {
            FIAReadFrameFinished = true;
            return Result::End;
        }
        FirstImage = 4;
        edgePermission_ = trailer.showEdge && setup_.sceneMode == 0;
        watermarkPermission_ = trailer.showLogo;
        composeSegmentFrame(canvas, t);
        return Result::Frame;
    }
    if (setup_.sceneMode == 2 && hooks_.sceneBackground)
        hooks_.sceneBackground(canvas, static_cast<int>(frameNumber % 2));
    // A clip item's transition frames go through clipPath; everything else goes through
    // picturePath.
    const bool clipTime = !listExhausted_ && FDoTransition && making().isVideo;
    if (!(clipTime ? clipPath(t) : picturePath(t))) {
        FIAReadFrameFinished = true;
        return Result::End;
    }
    composePictureFrame(canvas);
    return Result::Frame;
}

bool FrameRenderer::picturePath(Micros t)
{
    if (listExhausted_)
        return false;
    const SegmentSetup& header = setup_.header;

    // The first call for the first item prepares it and starts its transition.
    if (making_ == 0 && BeginingImageVideo) {
        IsTheFirstFile = false;
        FirstImage = 1;
        if (FEffectProgress == 0) {
            FSource = Bitmap(setup_.pictureArea);
            if (header.enabled) {
                // The first transition starts from the header's last image.
                QPainter p(&FSource.image());
                if (header.isVideo)
                    p.drawImage(0, 0, FDestination.image());
                else if (setup_.sceneMode == 0)
                    p.drawImage(0, 0, header.picture.image());
                EnabelHeaderAndEnableBG = setup_.backgroundEnabled && setup_.sceneMode == 0;
            }
            prepareItem();
            ++pictureCounter_;
            if (!header.enabled)
                FSource = FDestination;  // the first transition starts and ends on the first picture
            FDoTransition = true;
            isTheLastImage = false;
        }
    } else if (LastImageBreaked) {
        return false;
    } else if (FDoTransition && FEffectProgress == 0) {
        FirstImage = 2;
        FSource = FDestination;
        if (FPictureIndex < pictureCountOfRun() - 1) {
            prepareItem();
            ++pictureCounter_;
        } else {
            // The transition leads out of the last picture.
            isTheLastImage = true;
            if (setup_.trailer.enabled && !setup_.trailer.isVideo)
                FDestination = setup_.trailer.picture;
            else if (!setup_.backgroundEnabled || setup_.sceneMode != 0)
                FDestination = Bitmap(setup_.pictureArea);
        }
    }

    // After each edge change, the next is scheduled 3 to 5 pictures later.
    if (pictureCounter_ == nextEdgeChange_) {
        edgeChangeCounter_ = 0;
        nextEdgeChange_ += 3 + platform::randomBetween(0, 2);
    }

    if (FDoTransition) {
        LFrame = &FTarget;
        // The step is recomputed only when the whole percentage changes. With 200 transition
        // frames, every other frame reuses FTarget as it is.
        const int p = FEffectProgress * 100 / FEffectRepeats;
        if (p != FLastEffectProgress) {
            FLastEffectProgress = p;
            const model::TMyRec& item = making();
            // The motion is skipped when leading out of the last picture, and for the first item
            // when it has no push-pull.
            if (!(isTheLastImage || (FirstImage == 1 && item.PushPullLen == 0))) {
                if (item.PushPullLen != 0 && (item.PushPullLen != 3 || setup_.sceneMode == 0))
                    FDestination.fill(platform::kTransparent);
                drawMotion(item.PushPullLen, item.LenDirection, FDestination, FEffectProgress,
                           FPictureRepeats + FEffectRepeats);
            }
            if (EnabelHeaderAndEnableBG) {
                Bitmap over = setup_.backgroundPicture;
                QPainter painter(&over.image());
                painter.drawImage(0, 0, FDestination.image());
                painter.end();
                FDestination = over;
            }
            // Leaving the last picture always fades. The first item cuts in when there is no
            // header or in a scene.
            int n = item.TransitionID;
            if (isTheLastImage)
                n = transitions::kFadeEffect;
            else if (FirstImage == 1 && (!header.enabled || setup_.sceneMode != 0))
                n = transitions::kCutEffect;
            // One seed per transition: seeded effects keep their pattern
            // through it, and the next transition draws another.
            const auto seed = static_cast<std::uint32_t>(FPictureIndex + 2) * 2654435761u;
            // The seed depends only on FPictureIndex, which changes once per transition.
            transitions::TransitionStep(FTarget, FDestination, FSource, p, n, platform::kTransparent, seed);
        }
        if (++FEffectProgress == FEffectRepeats)
            endTransition();
    } else {
        LFrame = &FDestination;
        if (++FPictureProgress == FPictureRepeats)
            endDisplayPhase(t);
    }
    BeginingImageVideo = false;
    return true;
}

void FrameRenderer::drawMotion(int kind, int direction, Bitmap& area, double x, int total) const
{
    drawMotionFrame(kind, direction, OringeSource, area, fit_, x, total);
}

// When loading fails, a warning is given and OringeSource keeps whatever it held, so the item
// still gets a picture area.
void FrameRenderer::prepareItem()
{
    const model::TMyRec& item = making();
    if (platform::isMediaFile(item.ImageFileName)) {
        const platform::DecodeStatus status =
            LoadPictureForFrame(OringeSource, item.ImageFileName, setup_.pictureArea, setup_.keepFullSize);
        if (status != platform::DecodeStatus::Ok)
            notifier_.warn(platform::pictureProblemMessage(status, item.ImageFileName));
    }
    FDestination = Bitmap(setup_.pictureArea);
    if (firstStateOf(item) == FirstState::Still)
        DrawPictureInWindow(FDestination, OringeSource, fit_.fill, fit_.enlargeSmall);
    else
        drawFirstState(item, OringeSource, FDestination, fit_);
}

// Timed texts and the last motion are taken from the item just shown before moving on. When the
// list is exhausted, the transition state is left as it was.
void FrameRenderer::endTransition()
{
    const model::TMyRec& shown = making();
    timedMode_ = shown.TextTransitionMode;
    timedTexts_ = !shown.VideoAddTexts.isEmpty();
    if (timedTexts_)
        timedLayers_ = overlay::splitLayerEntries(shown.VideoAddTexts);
    ++FPictureIndex;
    LastPushPullLen = shown.PushPullLen;
    LastLenDirection = shown.LenDirection;

    if (!advanceToNextItem())
        return;
    const model::TMyRec& next = making();
    FEffectIndex = next.TransitionID;
    FEffectProgress = 0;
    FLastEffectProgress = -1;
    FDoTransition = false;
    EnabelHeaderAndEnableBG = false;
}

// The counts for the next phases come from the item now current, which advanceList has already
// chosen.
void FrameRenderer::endDisplayPhase(Micros t)
{
    const model::TMyRec& next = making();
    FPictureProgress = 0;
    FPictureRepeats = frameCount(next.PictureDelay);
    FEffectRepeats = frameCount(next.TransitionDelay);
    FDoTransition = true;
    if (next.AudioPaused && hooks_.pausedMusicStarts)
        hooks_.pausedMusicStarts(t, next.PictureDelay + next.TransitionDelay);
    LastImageBreaked = isLastImage;
}

bool FrameRenderer::advanceToNextItem()
{
    if (!advanceList())
        return false;
    const model::TMyRec& next = making();
    // The last item's clip is not set up again when the list stays on it.
    if (next.isVideo && !isLastImage)
        setUpClip();
    if (next.AudioPaused && hooks_.pausedMusicAdvanced)
        hooks_.pausedMusicAdvanced();
    return true;
}

bool FrameRenderer::advanceList()
{
    // Without looping, the list stays on the current item and isLastImage is set.
    nextNodeTemp_ = making_;
    int next = making_ + 1;
    if (next >= static_cast<int>(pictures_.size())) {
        if (setup_.loopImage) {
            next = 0;
        } else {
            isLastImage = true;
            next = nextNodeTemp_;
        }
    }
    making_ = next;
    // Missing items are removed as they are reached. For example, in [A, B, C] moving from A to a
    // missing B, B is erased and lost is 1, which is not 0, so making_ becomes 1, which is C.
    while (!platform::isMediaFile(making().ImageFileName)) {
        notifier_.warn(platform::missingFileMessage(making().ImageFileName));
        droppedIds_ << making().Id;
        const int lost = making_;
        pictures_.erase(pictures_.begin() + lost);
        if (pictures_.empty()) {
            // Every remaining file has gone: nothing is left to show.
            listExhausted_ = true;
            making_ = 0;
            return false;
        }
        if (lost < nextNodeTemp_)
            --nextNodeTemp_;
        // The item after NextNodeTemp, or the first when there is none.
        const int after = lost == nextNodeTemp_ ? lost : nextNodeTemp_ + 1;
        making_ = after < static_cast<int>(pictures_.size()) ? after : 0;
    }
    return true;
}

} // namespace vexa::render
