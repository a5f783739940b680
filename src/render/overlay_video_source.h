#pragma once

#include <QSize>
#include <QString>

#include "platform/bitmap.h"
#include "platform/video_decoder.h"

namespace vexa::render {

// An effect or alpha video read by frame index. Asking for the frames in
// order decodes each once; asking for an earlier one reopens the file and
// decodes up to it, so any frame of a run can be drawn on its own (the
// videos are short).
class OverlayVideoSource {
public:
    // keepAlpha: frames keep the video's own alpha (for drawing it over a
    // frame); otherwise they are opaque.
    OverlayVideoSource(QString path, bool keepAlpha);

    const QString& path() const { return path_; }
    // How many frames decode, counted once by reading the file through; 0
    // when it cannot be opened or decoded.
    int frameCount();
    // The coded frame size (empty when the file does not open).
    QSize frameSize();
    // Frame i from 0, or null when there is no such frame. Valid until the
    // next call.
    const platform::Bitmap* frameAt(int i);
    // Why the file could not be read (empty when it could).
    const QString& problem();

private:
    bool reopen();

    QString path_;
    bool keepAlpha_;
    platform::VideoDecoder decoder_;
    int decoded_ = 0;      // frames decoded since the file was opened
    int frameIndex_ = -1;  // the frame in frame_
    platform::Bitmap frame_;
    int frameCount_ = -1;
    QSize size_;
    bool probed_ = false;
    QString problem_;
};

} // namespace vexa::render
