/*
 * Holds the clip editor's state between loading a clip and storing it back. The constructor reads
 * the clip's sound, mix, pre-conversion and crop fields, clamps them and forces the crop inside
 * the frame. The crop mode, the turn and typed values then change crop_ through layOut or
 * holdInside, and storeInto writes it all back. The crop stays inside frame_, whose height comes
 * from the coded width and the display aspect rather than from the stored height.
 */
#include "shell/clip_editor.h"

#include <algorithm>
#include <cmath>

namespace vexa::app {

namespace {

// These are the stored VideoAddEffect codes: fade-in when ticked, the cut otherwise. Any other
// stored code opens as unticked and is saved as a cut.
constexpr int kFadeInEffect = 151;
constexpr int kCutEffect = 177;
// The corner fields leave at least this much of the frame to keep.
constexpr int kKeptAtLeast = 100;

// Rounds half up, also for negatives: -1.5 gives -1.
int rounded(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}

// The frame the crop is given in: the coded width, and the height that
// gives the display aspect (as the video stretches the frame before cropping).
QSize cropFrameOf(const model::TMyRec& clip)
{
    const int w = std::max(1, clip.ImageSizeW);
    int h = std::max(1, clip.ImageSizeH);
    const double aspect = static_cast<double>(clip.AspectRatio);
    // Example: a 1440x1080 frame with aspect 16/9. Its ratio 1.333 differs from 1.778, so h
    // becomes round(1440/1.778) = 810. Within 0.01 of the aspect, the stored height stays.
    if (aspect > 0 && std::abs(double(w) / h - aspect) >= 0.01)
        h = std::max(1, rounded(w / aspect));
    return {w, h};
}

} // namespace

ClipEditor::ClipEditor(const model::TMyRec& clip, double outputAspect)
    : frame_(cropFrameOf(clip)), outputAspect_(outputAspect > 0 ? outputAspect : 16.0 / 9.0)
{
    hasAudio_ = clip.hasAudio;
    variableRate_ = clip.isVariableFrameRate;
    keepSound = clip.hasAudio && clip.keepAudio;
    // Stored volumes outside 0..100 are clamped, not rejected.
    volume = std::clamp(clip.Volume, 0, 100);
    musicVolume = std::clamp(clip.Volume0, 0, 100);
    showEdge = clip.VideoShowEdge;
    showLogo = clip.VideoShowLogo;
    needConvert_ = clip.NeedConvert;
    fadeIn = clip.VideoAddEffect == kFadeInEffect;
    // Stored modes beyond 0..2 open as the nearest end: 5 becomes Free, -1 becomes None.
    cropMode_ = static_cast<ClipCropMode>(std::clamp(clip.CutImageMode, 0, 2));
    rotateMode_ = std::clamp(static_cast<int>(clip.VideoRotateMode), 0, 3);
    // With no crop, the whole frame is the crop, so storeInto writes the full frame back.
    if (cropMode_ == ClipCropMode::None)
        crop_ = {0, 0, frame_.width(), frame_.height()};
    else
        crop_ = {clip.CutX, clip.CutY, static_cast<int>(clip.CutWidth), static_cast<int>(clip.CutHeight)};
    // Stored crop values may not fit this frame; holdInside pulls them back inside.
    holdInside();
}

double ClipEditor::maxX() const
{
    // A frame under 100 pixels wide gives 0, so X can only be 0.
    return std::max(0, frame_.width() - kKeptAtLeast);
}

double ClipEditor::maxY() const
{
    return std::max(0, frame_.height() - kKeptAtLeast);
}

double ClipEditor::keptAspect() const
{
    // Turned a quarter, the kept area must be the output's shape on its side.
    return quarterTurned() ? 1.0 / outputAspect_ : outputAspect_;
}

void ClipEditor::setCropMode(ClipCropMode mode)
{
    cropMode_ = mode;
    // Any earlier typed crop is dropped, because layOut starts again from the whole frame.
    layOut();
}

void ClipEditor::setRotateMode(int mode)
{
    rotateMode_ = std::clamp(mode, 0, 3);
    layOut();
}

void ClipEditor::layOut()
{
    const int w = frame_.width();
    const int h = frame_.height();
    // Every mode but OutputAspect ends as the whole frame, Free included.
    crop_ = {0, 0, w, h};
    if (cropMode_ != ClipCropMode::OutputAspect)
        return;
    const double aspect = keptAspect();
    if (std::abs(double(w) / h - aspect) < 0.01)
        return;
    // The largest centred area of that shape: a quarter-turned clip narrower
    // than it keeps its whole width instead of reaching beyond the frame.
    if (double(w) / h > aspect) {
        // Example: a 1920x1080 frame with a quarter turn makes the aspect 9/16 = 0.5625. Since
        // 1.778 > 0.5625, width = round(1080*0.5625) = 608 and x = (1920-608)/2 = 656.
        crop_.width = std::min(w, rounded(h * aspect));
        crop_.x = (w - crop_.width) / 2;
    } else {
        crop_.height = std::min(h, rounded(w / aspect));
        crop_.y = (h - crop_.height) / 2;
    }
}

void ClipEditor::holdInside()
{
    const int w = frame_.width();
    const int h = frame_.height();
    // The sizes are clamped first, so the corner ranges below use the clamped width and height.
    crop_.width = std::clamp(crop_.width, 1, w);
    crop_.height = std::clamp(crop_.height, 1, h);
    crop_.x = std::clamp(crop_.x, 0.0, double(w - crop_.width));
    crop_.y = std::clamp(crop_.y, 0.0, double(h - crop_.height));
}

void ClipEditor::typeWidth(int width)
{
    crop_.width = std::clamp(width, 1, frame_.width());
    if (cropMode_ == ClipCropMode::OutputAspect) {
        const double aspect = keptAspect();
        // Height follows width; if it overflows, height takes the frame's and width is recomputed.
        // Example: a 1920x1080 frame at aspect 0.5625 with width 1000 typed gives height 1778,
        // then height 1080 and width 608.
        crop_.height = rounded(crop_.width / aspect);
        if (crop_.height > frame_.height()) {
            crop_.height = frame_.height();
            crop_.width = std::max(1, rounded(crop_.height * aspect));
        }
    }
    holdInside();
}

void ClipEditor::typeHeight(int height)
{
    crop_.height = std::clamp(height, 1, frame_.height());
    if (cropMode_ == ClipCropMode::OutputAspect) {
        const double aspect = keptAspect();
        crop_.width = rounded(crop_.height * aspect);
        if (crop_.width > frame_.width()) {
            crop_.width = frame_.width();
            crop_.height = std::max(1, rounded(crop_.width / aspect));
        }
    }
    holdInside();
}

void ClipEditor::typeX(double x)
{
    crop_.x = std::clamp(x, 0.0, maxX());
    // A free crop gives up width to keep its corner; a shaped one moves back.
    if (cropMode_ == ClipCropMode::Free && crop_.x + crop_.width > frame_.width())
        crop_.width = std::max(1, frame_.width() - static_cast<int>(std::ceil(crop_.x)));
    holdInside();
}

void ClipEditor::typeY(double y)
{
    crop_.y = std::clamp(y, 0.0, maxY());
    if (cropMode_ == ClipCropMode::Free && crop_.y + crop_.height > frame_.height())
        crop_.height = std::max(1, frame_.height() - static_cast<int>(std::ceil(crop_.y)));
    holdInside();
}

std::optional<QString> ClipEditor::setNeedConvert(bool on)
{
    needConvert_ = on;
    // Only unticking warns, and only for a variable-rate clip whose sound is kept; ticking never
    // warns.
    if (!on && variableRate_ && keepSound)
        return QStringLiteral("取消此项选择可能会导致相册出现声音画面不同步的现象，除非您非常确定，否则建议勾选此项。");
    return std::nullopt;
}

void ClipEditor::storeInto(model::TMyRec& clip) const
{
    clip.NeedConvert = needConvert_;
    // keepSound set on a clip without audio is stored as false.
    clip.keepAudio = hasAudio_ && keepSound;
    clip.Volume = volume;
    clip.Volume0 = musicVolume;
    clip.VideoRotateMode = static_cast<std::uint8_t>(rotateMode_);
    clip.VideoShowEdge = showEdge;
    clip.VideoShowLogo = showLogo;
    clip.CutX = crop_.x;
    clip.CutY = crop_.y;
    clip.CutWidth = crop_.width;
    clip.CutHeight = crop_.height;
    clip.CutImageMode = static_cast<int>(cropMode_);
    // With fadeIn off, the cut code is always stored, whatever code the clip had before.
    clip.VideoAddEffect = fadeIn ? kFadeInEffect : kCutEffect;
}

} // namespace vexa::app
