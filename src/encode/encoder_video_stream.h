#pragma once

#include <QSize>

#include <cstdint>
#include <string>

#include "encode/encoder_config.h"
#include "encode/ff_handles.h"
#include "platform/bitmap.h"

struct AVStream;

namespace vexa::encode {

class FfOutput;

// The video stream of an output: converts canvases (premultiplied BGRA) to the
// encoder's size and pixel format and hands the packets to the output.
class VideoStream {
public:
    // Opens the encoder and adds its stream; frames of `canvasSize` come in.
    // Returns an error text, empty on success.
    std::string open(const EncoderConfig& config, FfOutput& output, QSize canvasSize);

    QSize size() const;
    AVRational frameRate() const;
    std::int64_t frameDurationUs() const;
    std::string encoderName() const;

    // Converts a canvas into the encoder's frame; the canvas is free for the
    // next drawing once this returns, while the frame is being encoded.
    std::string takeCanvas(const platform::Bitmap& canvas, std::int64_t frameIndex);
    // Encodes the frame taken last.
    std::string sendTaken(FfOutput& output);
    // Encodes the frame taken last once more, as frame `frameIndex`: a still
    // picture costs no conversion. The encoder holds its own reference to
    // what it was sent, so only the time stamp changes here.
    std::string sendTakenAgain(std::int64_t frameIndex, FfOutput& output);
    // Drains the frames the encoder still holds.
    std::string flush(FfOutput& output);

private:
    std::string send(const AVFrame* frame, FfOutput& output);

    CodecContextPtr codec_;
    AVStream* stream_ = nullptr;
    FramePtr frame_;
    PacketPtr packet_;
    SwsPtr scaler_;
    bool taken_ = false;   // frame_ holds a converted canvas
    AVRational rate_{25, 1};
};

} // namespace vexa::encode
