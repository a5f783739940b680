#pragma once

#include <QSize>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "encode/encoder.h"
#include "platform/live_stream.h"

namespace vexa::test {

// Holds a frame source before one frame until opened, so a test can look
// at a live stream while its writer is known to be mid-way. The wait is
// bounded (10 s) so a failing test cannot hang the encoder.
class FrameGate {
public:
    explicit FrameGate(std::int64_t gateFrame);
    encode::FrameSource wrap(encode::FrameSource source) const;
    void open() const;
    // Waits (at most 10 s) until the source stands at the gate.
    bool waitReached() const;

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool open = false;
        bool reached = false;
    };
    std::int64_t gateFrame_;
    std::shared_ptr<State> state_;
};

// The preview's settings at a small size, with sound.
inline constexpr const char* kLivePreviewOptions =
    " -q:v 3 -c:v mpeg4 -r 25/1 -s 160x120 -c:a aac -b:a 128k";

// Starts `encoder` writing `frames` frames of colourFrames (and as long a
// tone) as an MP4 into `stream`; `gate` (optional) holds it mid-way. An
// error text, empty when it started.
std::string startLiveEncoding(encode::Encoder& encoder, platform::LiveStream& stream, std::int64_t frames,
                              const FrameGate* gate = nullptr);

} // namespace vexa::test
