/*
 * Decodes an overlay video lazily. frameCount reads the whole file once with a separate decoder
 * and caches the count, size and error; frameSize and problem call it to make sure the values are
 * there. frameAt keeps one decoder just past the last decoded frame: it decodes forward, reopens
 * for an earlier frame, and caches the last frame it returned.
 */
#include "render/overlay_video_source.h"

#include <utility>

namespace vexa::render {

OverlayVideoSource::OverlayVideoSource(QString path, bool keepAlpha) : path_(std::move(path)), keepAlpha_(keepAlpha) {}

int OverlayVideoSource::frameCount()
{
    if (frameCount_ >= 0)
        return frameCount_;
    // Setting the count to 0 first means a failed probe is not tried again on later calls.
    frameCount_ = 0;
    platform::VideoDecoder counter;
    if (!counter.open(path_)) {
        problem_ = counter.lastError();
        return 0;
    }
    size_ = counter.frameSize();
    while (counter.decode())
        ++frameCount_;
    if (frameCount_ == 0)
        problem_ = counter.lastError();
    return frameCount_;
}

QSize OverlayVideoSource::frameSize()
{
    frameCount();
    return size_;
}

const QString& OverlayVideoSource::problem()
{
    frameCount();
    return problem_;
}

bool OverlayVideoSource::reopen()
{
    decoded_ = 0;
    frameIndex_ = -1;
    return decoder_.open(path_);
}

const platform::Bitmap* OverlayVideoSource::frameAt(int i)
{
    if (i < 0 || i >= frameCount())
        return nullptr;
    if (i == frameIndex_)
        return &frame_;
    // For example, after frames 0..4 have been decoded (decoded_ 5), asking for frame 3 reopens
    // the file and decodes four frames.
    if (!decoder_.isOpen() || i < decoded_) {
        if (!reopen())
            return nullptr;
    }
    while (decoded_ <= i) {
        if (!decoder_.decode()) {
            // Closing the decoder makes the next call reopen, because isOpen is then false.
            decoder_.close();
            return nullptr;
        }
        ++decoded_;
    }
    if (keepAlpha_)
        decoder_.copyWithAlphaTo(frame_);
    else
        decoder_.copyTo(frame_);
    frameIndex_ = i;
    return frame_.isNull() ? nullptr : &frame_;
}

} // namespace vexa::render
