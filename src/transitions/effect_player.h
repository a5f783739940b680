#pragma once

#include <QSize>
#include <cstdint>

#include "platform/bitmap.h"

namespace vexa::transitions {

// Steps one catalogue entry over a pair of pictures, a frame at a time, for
// the live previews. It keeps no timer and no thread: the caller asks for
// each frame (a window drives it from a timer).
//
// Frames run from 0 % (the old picture) by `step` percent per frame up to
// 100 % (the new picture), or from 100 down to 0 when reversed; the last
// frame is always exactly 100 (or 0).
class EffectPlayer {
public:
    static constexpr int kDefaultStyle = 119;
    static constexpr int kDefaultStep = 6;

    // A catalogue number 1..177. Any other number is ignored and the style
    // in force stays, as the preview controls' Style property behaves.
    void setStyle(int number);
    int style() const { return style_; }

    // Percent per frame; values below 1 count as 1.
    void setStep(int percentPerFrame);
    int step() const { return step_; }

    // Play from 100 down to 0 (or forward again). Rewinds.
    void setReverse(bool reverse);
    bool reverse() const { return reverse_; }

    // The ground under transparent pictures (opaque black unless set).
    void setBackground(std::uint32_t argb) { background_ = argb; }

    // The pictures to play between. Either one whose size differs from
    // `size` is scaled to it; an empty `size` takes the new picture's size.
    // Rewinds. A null picture leaves nothing to play.
    void setPictures(const platform::Bitmap& old, const platform::Bitmap& next, QSize size = {});

    // Back to the first frame (0 %, or 100 % when reversed).
    void rewind();

    // Draws the next frame into `out` (resized to the pictures' size) and
    // moves on; false, with `out` untouched, once the last frame has been
    // given or when there is nothing to play.
    bool next(platform::Bitmap& out);

    // The percentage the next frame will show.
    int percent() const { return percent_; }
    bool finished() const { return finished_; }

private:
    platform::Bitmap old_;
    platform::Bitmap new_;
    std::uint32_t seed_ = 0;
    std::uint32_t background_ = platform::kOpaqueBlack;
    int style_ = kDefaultStyle;
    int step_ = kDefaultStep;
    bool reverse_ = false;
    int percent_ = 0;
    bool finished_ = false;
};

} // namespace vexa::transitions
