/*
 * Plays the background videos as a sequence of decode steps, one step for every two output frames.
 * paint holds the mutex and restarts when nothing is open or an earlier frame is wanted; it then
 * calls advance until advances_ catches up. advance runs advanceAlone for a single looping video,
 * or advanceInList, which alternates two Source slots by the parity of index_ and cross-fades over
 * rate_ steps. Each Source pairs a decoder with the probed length and the last frame time that
 * nearItsEnd compares. The picture held in shown_ is finally resampled over the canvas.
 */
#include "render/background_video.h"

#include <cmath>

#include "platform/media_probe.h"
#include "platform/resample.h"
#include "platform/video_decoder.h"
#include "transitions/transition_step.h"

namespace vexa::render {

using platform::Bitmap;

namespace {

// A video hands over this long before its end.
constexpr std::int64_t kHandOverUs = 1'500'000;
// No change is running once the counter is past the rate.
constexpr int kNoChange = 100;

// Takes the video duration in milliseconds, else the general duration. A missing value gives 0,
// and then nearItsEnd holds for every frame.
std::int64_t streamLengthUs(const QString& file)
{
    const auto info = platform::probeMedia(file);
    if (!info)
        return 0;
    const auto ms = platform::mediaNumber(info->videoDuration.isEmpty() ? info->generalDuration : info->videoDuration);
    return ms ? static_cast<std::int64_t>(*ms * 1000.0) : 0;
}

} // namespace

struct BackgroundVideo::Source {
    platform::VideoDecoder decoder;
    std::int64_t lengthUs = 0;
    std::int64_t lastPtsUs = 0;
};

BackgroundVideo::BackgroundVideo(QString first, QStringList list, QRect window, double rate, QSize output)
    : first_(std::move(first)), list_(std::move(list)), window_(window),
      rate_(std::max(1, static_cast<int>(rate))), output_(output)
{
}

BackgroundVideo::~BackgroundVideo() = default;

bool BackgroundVideo::openSource(Source& source, const QString& file)
{
    source.decoder.close();
    source.lastPtsUs = 0;
    source.lengthUs = streamLengthUs(file);
    return source.decoder.open(file);
}

void BackgroundVideo::restart()
{
    // Fresh Sources replace any open decoders, so a replay starts every video from its beginning.
    for (auto& s : sources_)
        s = std::make_unique<Source>();
    index_ = 0;
    change_ = kNoChange;
    haveFrame_ = false;
    advances_ = 0;
    openSource(*sources_[0], first_);
    if (!list_.isEmpty())
        openSource(*sources_[1], list_.value(1 % list_.size()));
}

bool BackgroundVideo::decodeInto(Source& source, Bitmap& into)
{
    if (!source.decoder.isOpen() || !source.decoder.decode())
        return false;
    source.lastPtsUs = source.decoder.currentPtsUs();
    source.decoder.copyTo(into);
    return true;
}

bool BackgroundVideo::nearItsEnd(const Source& source) const
{
    return source.lastPtsUs >= source.lengthUs - kHandOverUs;
}

void BackgroundVideo::advanceAlone()
{
    Source& source = *sources_[0];
    if (decodeInto(source, shown_)) {
        haveFrame_ = true;
        return;
    }
    // The video loops.
    if (openSource(source, first_) && decodeInto(source, shown_))
        haveFrame_ = true;
}

void BackgroundVideo::advanceInList()
{
    Source& current = *sources_[static_cast<size_t>(index_ % 2)];
    Source& other = *sources_[static_cast<size_t>((index_ + 1) % 2)];
    // The current video plays until it is within kHandOverUs of its end or stops decoding; only
    // then does a change step run.
    if (!nearItsEnd(current) && decodeInto(current, shown_)) {
        haveFrame_ = true;
        return;
    }
    // change_ above rate_ means no change was running, so one starts here.
    if (change_ > rate_)
        change_ = 0;
    // Step 0 opens the next video in the other slot while the current one still supplies the
    // frame.
    if (change_ == 0) {
        openSource(other, list_.value(static_cast<int>((index_ + 1) % list_.size())));
        haveFrame_ = decodeInto(current, shown_) || haveFrame_;
    } else if (change_ < rate_) {
        const bool mine = decodeInto(current, shown_);
        haveFrame_ = mine || haveFrame_;
        // The next video fades in over this one; until either gives a
        // frame there is nothing to fade.
        if (decodeInto(other, next_) && haveFrame_) {
            Bitmap faded(next_.size());
            transitions::FadeOverAt(faded, shown_, next_, 0, 0, next_.width(), next_.height(),
                                    static_cast<double>(change_) / rate_);
            shown_ = std::move(faded);
        }
    } else {
        // At change_ == rate_ the other video takes over and index_ moves on, which swaps the
        // slots; change_ then becomes rate_ + 1, so the next hand-over starts a new change. With
        // rate 25 the fade uses weights 1/25 to 24/25.
        haveFrame_ = decodeInto(other, shown_) || haveFrame_;
        ++index_;
    }
    ++change_;
}

void BackgroundVideo::advance()
{
    list_.isEmpty() ? advanceAlone() : advanceInList();
    ++advances_;
}

void BackgroundVideo::paint(Bitmap& canvas, std::int64_t frame)
{
    const std::lock_guard lock(mutex_);
    // The sequence moves every second frame: it plays at half the frame
    // rate, from the first frame on.
    const std::int64_t wanted = std::max<std::int64_t>(frame, 0) / 2 + 1;
    // An earlier frame than the last one drawn replays from the start, so frame n always gets the
    // same pixels. An equal count just redraws shown_.
    if (!sources_[0] || wanted < advances_)
        restart();
    while (advances_ < wanted)
        advance();
    if (!haveFrame_)
        return;
    // A portrait output shows the template's window of the video, where the
    // window lies inside the frame.
    QRect source = shown_.rect();
    // Only an output no wider than it is tall is cropped to the window.
    if (window_.width() > 0 && output_.width() <= output_.height()) {
        const QRect inside = window_.intersected(shown_.rect());
        if (!inside.isEmpty())
            source = inside;
    }
    platform::resampleBicubic(shown_, QRectF(source), canvas, QRectF(canvas.rect()));
}

} // namespace vexa::render
