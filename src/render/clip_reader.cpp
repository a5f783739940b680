#include "render/clip_reader.h"

#include "platform/video_decoder.h"

#include <cmath>

namespace vexa::render {

using model::Micros;
using platform::Bitmap;

std::vector<int> decodedFrameShown(const ClipRateMatch& rate, int frames)
{
    std::vector<int> shown;
    shown.reserve(static_cast<size_t>(std::max(0, frames)));
    const int periods[] = {rate.DeleteIndex, rate.DeleteIndex1, rate.DeleteIndex2};
    int index = -1;        // VideoFrameIndex: clip frames counted so far
    int repeats = 0;       // DoubleFrame: repeats still owed
    int decodes = 0;
    for (int j = 0; j < frames; ++j) {
        if (repeats == 0)
            ++index;
        if (rate.MakingMod > 0) {
            // A faster clip: a frame is skipped on every period that falls here.
            for (int period : periods)
                if (ClipRateMatch::falls(period, index)) {
                    ++index;
                    ++decodes;
                }
        } else if (rate.MakingMod < 0) {
            // A slower clip: the frame on screen is shown again.
            if (repeats > 0) {
                --repeats;
                shown.push_back(decodes - 1);
                continue;
            }
            for (int period : periods)
                if (ClipRateMatch::falls(period, index))
                    ++repeats;
        }
        shown.push_back(decodes++);
    }
    return shown;
}

bool keepsClipPace(const std::vector<int>& shown, double clipRate, double targetRate)
{
    if (!(clipRate > 0) || !(targetRate > 0))
        return false;
    if (shown.empty())
        return true;
    const double expected = static_cast<double>(shown.size()) * clipRate / targetRate;
    const double decoded = shown.back() + 1;
    return std::abs(decoded - expected) <= 1 + 0.02 * expected;
}

ClipReader::ClipReader(QString file, Micros length, int playFrames, double targetRate, bool byTimeStamps)
    : file_(std::move(file)), length_(length), playFrames_(playFrames), targetRate_(targetRate),
      byTimeStamps_(byTimeStamps)
{
}

ClipReader::~ClipReader() = default;

bool ClipReader::open()
{
    decoder_ = std::make_unique<platform::VideoDecoder>();
    if (!decoder_->open(file_))
        return false;
    const int den = decoder_->frameRateDenominator();
    const double rate = den > 0 ? double(decoder_->frameRateNumerator()) / den : 0.0;
    // Frames are matched by count only where the periods keep the clip's
    // pace; a clip without a rate, one whose frames lie seconds apart, or one
    // far faster than the video is shown by its time stamps.
    if (!byTimeStamps_) {
        shown_ = decodedFrameShown(clipRateMatch(rate, targetRate_), playFrames_);
        byTimeStamps_ = !keepsClipPace(shown_, rate, targetRate_);
    }
    if (byTimeStamps_) {
        shown_.clear();
    } else {
        isShown_.assign(shown_.empty() ? 0 : static_cast<size_t>(shown_.back() + 1), false);
        for (int d : shown_)
            isShown_[static_cast<size_t>(d)] = true;
    }
    return true;
}

bool ClipReader::reopen()
{
    decoder_->close();
    decoded_ = -1;
    ended_ = false;
    haveCurrent_ = false;
    currentPts_ = nextPts_ = lastAt_ = -1;
    lastJ_ = -1;
    return decoder_->open(file_);
}

const Bitmap* ClipReader::frameAt(int j, Micros at)
{
    if (!decoder_)
        return nullptr;
    return byTimeStamps_ ? byTime(at) : byCount(j);
}

const Bitmap* ClipReader::byCount(int j)
{
    if (j < 0 || shown_.empty())
        return haveCurrent_ ? &current_ : nullptr;
    const int target = shown_[static_cast<size_t>(std::min<size_t>(static_cast<size_t>(j), shown_.size() - 1))];
    if (j < lastJ_ && target < decoded_)
        reopen();
    lastJ_ = j;
    // Every decoded frame some output frame shows is kept as it passes, so
    // a stream that ends early leaves the frame the sequential walk would.
    while (decoded_ < target && !ended_) {
        if (!decoder_->decode()) {
            ended_ = true;
            break;
        }
        ++decoded_;
        if (decoded_ < static_cast<int>(isShown_.size()) && isShown_[static_cast<size_t>(decoded_)]) {
            // Frames past the clip's length are never shown.
            if (decoder_->currentPtsUs() > length_) {
                ended_ = true;
                break;
            }
            decoder_->copyTo(current_);
            haveCurrent_ = true;
        }
    }
    return haveCurrent_ ? &current_ : nullptr;
}

const Bitmap* ClipReader::byTime(Micros at)
{
    if (at < lastAt_)
        reopen();
    lastAt_ = at;
    for (;;) {
        if (nextPts_ < 0) {
            if (ended_ || !decoder_->decode()) {
                ended_ = true;
                break;
            }
            nextPts_ = decoder_->currentPtsUs();
            decoder_->copyTo(next_);
        }
        // The first frame shows at once; later ones when they are due.
        if (nextPts_ > at && haveCurrent_)
            break;
        std::swap(current_, next_);
        currentPts_ = nextPts_;
        nextPts_ = -1;
        haveCurrent_ = true;
    }
    return haveCurrent_ ? &current_ : nullptr;
}

} // namespace vexa::render
