#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "platform/bitmap.h"
#include "platform/ff_input.h"

namespace vexa::platform {

// Decodes the first video stream of a clip, frame by frame, through the
// FFmpeg libraries (file protocol only). Interlaced frames are deinterlaced.
// Every frame comes out as an opaque Bitmap at the stream's coded size; the
// display aspect and any rotation are the caller's business.
class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // False, with lastError() saying why, when the file cannot be opened or
    // has no decodable video stream.
    bool open(const QString& path);
    // The same for media already opened (openMediaStream); `name` names it
    // in messages.
    bool open(InputPtr input, const QString& name);
    void close();
    bool isOpen() const;

    // The first video stream's frame rate as a fraction (0/1 when unknown).
    int frameRateNumerator() const;
    int frameRateDenominator() const;
    // The coded frame size.
    QSize frameSize() const;

    // Decodes the next frame; false at the end of the stream or on a failure
    // (lastError() tells which; the end leaves it empty). Never throws.
    bool decode();
    // The last decoded frame's presentation time in microseconds from the
    // stream's start (0 when the stream gives none).
    std::int64_t currentPtsUs() const;
    // Copies the last decoded frame into `into` (resized to the frame size).
    void copyTo(Bitmap& into) const;
    // The same, keeping a picture's own alpha (premultiplied, as every
    // Bitmap is): videos made to be laid over frames. Frames without alpha
    // come out opaque.
    void copyWithAlphaTo(Bitmap& into) const;

    // Goes to the last keyframe at or before `timeUs` (from the stream's
    // start); decode() then goes on from there. False with lastError() when
    // the container cannot seek there (yet).
    bool seek(std::int64_t timeUs);

    QString lastError() const;

private:
    void copyFrame(Bitmap& into, bool keepAlpha) const;

    struct Libraries;
    std::unique_ptr<Libraries> ff_;
    QString error_;
};

// How long the first video stream of `path` plays, in microseconds, as the
// FFmpeg libraries see it: the stream's length, else the file's, else (a raw
// stream without either) the end of its last packet, read without decoding.
// 0 when the file cannot be opened or nothing tells.
std::int64_t videoLengthUs(const QString& path);

} // namespace vexa::platform
