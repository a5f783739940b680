#include <QFileInfo>

#include "platform/notifier.h"
#include "platform/picture_probe.h"
#include "platform/video_decoder.h"
#include "render/frame_renderer.h"
#include "transitions/transition_step.h"

namespace vexa::render {

using model::Micros;
using platform::Bitmap;

namespace {

// The catalogue's fade, with which a clip may enter over what came before.
constexpr int kClipFadeIn = 151;
// Below one frame a second the drop and repeat periods cannot match rates.
constexpr double kSlowestCountedRate = 1.0;

} // namespace

FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::setUpClip()
{
    model::TMyRec& clip = pictures_[static_cast<size_t>(making_)];
    if (!clip.hasConvertedFileName.isEmpty() && !QFileInfo(clip.hasConvertedFileName).isFile()) {
        clip.hasConvertedFileName.clear();
        clip.hasConverted = false;
    }
    // No conversion task runs beside the renderer: a clip whose converted
    // copy is not there plays from its own file rather than waiting forever.
    const QString file = clip.NeedConvert && !clip.hasConvertedFileName.isEmpty() ? clip.hasConvertedFileName
                         : clip.OriginalImageFileName.isEmpty()                   ? clip.ImageFileName
                                                                                  : clip.OriginalImageFileName;
    MakingFFDecoder = std::make_unique<platform::VideoDecoder>();
    if (!MakingFFDecoder->open(file))
        notifier_.warn(platform::undecodableFileMessage(file));
    if (hooks_.clipBecameCurrent)
        hooks_.clipBecameCurrent(clip);
    const int den = MakingFFDecoder->frameRateDenominator();
    const double rate = den > 0 ? double(MakingFFDecoder->frameRateNumerator()) / den : 0.0;
    if (rate > 0)
        clip.ReadVideoFrameRate = rate;
    rate_ = clipRateMatch(rate, setup_.frameInputRate);
    VideoFrameIndex = -1;
    DoubleFrame = 0;
    clipSetUp_ = true;
    // Frames are matched by count only at a rate the periods can express
    // (hundredths of a frame per second, at least one a second); a clip that
    // needs a constant-rate copy it does not have, or whose frames lie
    // seconds apart, is shown by its time stamps instead.
    byTimeStamps_ = (clip.NeedConvert && file != clip.hasConvertedFileName) || rate < kSlowestCountedRate;
    clipStart_ = -1;
    nextClipPts_ = -1;
    clipStreamEnded_ = false;
    haveClipFrame_ = false;
}

bool FrameRenderer::decodeClipFrame()
{
    if (!MakingFFDecoder || !MakingFFDecoder->isOpen())
        return false;
    if (MakingFFDecoder->decode()) {
        FCurrentPTS = MakingFFDecoder->currentPtsUs();
        if (FCurrentPTS <= making().PictureDelay) {
            MakingFFDecoder->copyTo(LVFrame);
            haveClipFrame_ = true;
            return true;
        }
    }
    MakingFFDecoder->close();
    return false;
}

bool FrameRenderer::clipTimeRemains(Micros at) const
{
    return haveClipFrame_ && at < making().PictureDelay;
}

bool FrameRenderer::sampleClipAt(Micros at)
{
    if (at > making().PictureDelay || !MakingFFDecoder)
        return false;
    bool shownNow = false;
    for (;;) {
        if (nextClipPts_ < 0) {
            // A stream that ends early (cut, damaged) keeps its last frame
            // for the rest of the clip's length.
            if (clipStreamEnded_)
                return clipTimeRemains(at);
            if (!MakingFFDecoder->decode()) {
                clipStreamEnded_ = true;
                return shownNow || clipTimeRemains(at);
            }
            nextClipPts_ = MakingFFDecoder->currentPtsUs();
            MakingFFDecoder->copyTo(nextClipFrame_);
        }
        // The first frame shows at once; later ones when they are due.
        if (nextClipPts_ > at && haveClipFrame_)
            return true;
        std::swap(LVFrame, nextClipFrame_);
        FCurrentPTS = nextClipPts_;
        nextClipPts_ = -1;
        haveClipFrame_ = shownNow = true;
    }
}

void FrameRenderer::endClip()
{
    fadeInCounter_ = 0;
    endedLook_ = ClipLook::of(making());
    MakingFFDecoder.reset();
    clipSetUp_ = false;
    if (!advanceToNextItem())
        return;
    const model::TMyRec& next = making();
    FPictureRepeats = frameCount(next.PictureDelay);
    FEffectRepeats = frameCount(next.TransitionDelay);
}

void FrameRenderer::drawClipOrFadeIn(const Bitmap& frame, const ClipLook& look)
{
    const int N = std::max(1, static_cast<int>(setup_.frameInputRate));
    const bool afterHeader = FirstImage == 3 && setup_.sceneMode == 0;
    if (making().VideoAddEffect == kClipFadeIn && fadeInCounter_ <= N) {
        if (afterHeader)
            FDestination = setup_.header.picture;
        if (FirstImage == 1 || FirstImage == 2 || afterHeader) {
            ++fadeInCounter_;
            drawClipFrame(FSource, frame, look, fit_);
            transitions::TransitionStep(FTarget, FSource, FDestination, fadeInCounter_ * 100 / N, kClipFadeIn,
                                        platform::kTransparent, 0);
            LFrame = &FTarget;
            return;
        }
        // The very first item of the run has nothing to fade from.
        fadeInCounter_ = N + 1;
    }
    drawClipFrame(clipArea_, frame, look, fit_);
    LFrame = &clipArea_;
}

bool FrameRenderer::clipPath(Micros t)
{
    // The first item of the run is set up on its first frame; a last clip
    // that has ended is not played again while a trailer waits.
    if (!clipSetUp_ && !isLastImage)
        setUpClip();
    const model::TMyRec& clip = making();
    clipEdge_ = clip.VideoShowEdge;
    clipLogo_ = clip.VideoShowLogo;
    if (hooks_.clipFrameShown)
        hooks_.clipFrameShown(t, clip.PictureDelay);
    if (clip.AudioPaused && hooks_.pausedMusicStarts)
        hooks_.pausedMusicStarts(t, clip.PictureDelay + clip.TransitionDelay);
    if (clipArea_.size() != setup_.pictureArea)
        clipArea_ = Bitmap(setup_.pictureArea);

    if (clipStart_ < 0)
        clipStart_ = t;
    const Micros at = t - clipStart_;
    if (byTimeStamps_)
        return showClipFrame(sampleClipAt(at));
    // The clip lasts its planned length, whatever its stream holds.
    if (at >= clip.PictureDelay)
        return showClipFrame(false);
    if (DoubleFrame == 0)
        ++VideoFrameIndex;
    bool ended = false;
    const int periods[] = {rate_.DeleteIndex, rate_.DeleteIndex1, rate_.DeleteIndex2};
    if (rate_.MakingMod > 0) {
        // A faster clip: skip a frame on every period that falls here.
        for (int period : periods) {
            if (!ended && ClipRateMatch::falls(period, VideoFrameIndex)) {
                ++VideoFrameIndex;
                ended = !MakingFFDecoder || !MakingFFDecoder->decode();
            }
        }
    } else if (rate_.MakingMod < 0) {
        // A slower clip: show the last frame again instead of decoding.
        if (DoubleFrame > 0) {
            --DoubleFrame;
            drawClipOrFadeIn(LVFrame, ClipLook::of(clip));
            FirstImage = 2;
            BeginingImageVideo = false;
            return true;
        }
        for (int period : periods)
            if (ClipRateMatch::falls(period, VideoFrameIndex))
                ++DoubleFrame;
    }
    return showClipFrame((!ended && decodeClipFrame()) || clipTimeRemains(at));
}

bool FrameRenderer::showClipFrame(bool playing)
{
    if (playing) {
        drawClipOrFadeIn(LVFrame, ClipLook::of(making()));
    } else {
        endClip();
        // Its last frame stays on screen and is where the next transition starts.
        drawClipFrame(clipArea_, LVFrame, endedLook_, fit_);
        LFrame = &clipArea_;
        FDestination = clipArea_;
    }
    FirstImage = 2;
    BeginingImageVideo = false;
    IsTheFirstFile = false;
    if (isLastImage && !setup_.trailer.enabled)
        return false;
    return !listExhausted_;
}

} // namespace vexa::render
