#pragma once

#include <cstdint>
#include <string>

#include "encode/encoder_config.h"
#include "encode/encoder_sound_format.h"
#include "encode/ff_handles.h"

struct AVStream;

namespace vexa::encode {

class FfOutput;

// The audio stream of an output: resamples source sound to the encoder's
// format and rate, and cuts it into the encoder's frame size.
class AudioStream {
public:
    std::string open(const EncoderConfig& config, FfOutput& output);

    std::string encoderName() const;
    int sampleRate() const;
    int channels() const;

    // `frames` sample frames of source sound.
    std::string push(const std::uint8_t* sound, int frames, FfOutput& output);
    // Resampler tail, a last short (or silence-padded) frame, encoder drain.
    std::string finish(FfOutput& output);

private:
    std::string encodeFromFifo(int samples, FfOutput& output);
    std::string send(const AVFrame* frame, FfOutput& output);
    std::string store(const std::uint8_t* const* sound, int frames);

    CodecContextPtr codec_;
    AVStream* stream_ = nullptr;
    SwrPtr resampler_;
    AudioFifoPtr fifo_;
    FramePtr frame_;
    FramePtr converted_;
    PacketPtr packet_;
    int frameSize_ = 0;
    std::int64_t samplesSent_ = 0;
};

} // namespace vexa::encode
