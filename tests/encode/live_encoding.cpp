/*
 * Lets a test hold the encoder's picture source at one chosen frame and start a live encoding into
 * a LiveStream. FrameGate wraps a frame source so the callback blocks at its gate index until
 * open() is called. The flags live in State behind a shared_ptr, shared by the gate and every copy
 * of the wrapped callback. waitReached() lets the test block until the encoder has reached the
 * gate.
 */
#include "live_encoding.h"

#include "encoder_test_media.h"

#include <chrono>

namespace vexa::test {

namespace {
// Caps both the source's wait at the gate and waitReached(), so neither can block a test forever.
constexpr std::chrono::seconds kGateLimit{10};
}

FrameGate::FrameGate(std::int64_t gateFrame) : gateFrame_(gateFrame), state_(std::make_shared<State>()) {}

encode::FrameSource FrameGate::wrap(encode::FrameSource source) const
{
    // The callback holds its own reference to State, so the flags stay valid for as long as the
    // encoder keeps the callback.
    return [state = state_, gate = gateFrame_, source](platform::Bitmap& canvas, std::int64_t index,
                                                       std::int64_t timeUs) {
        // Only the exact gate index blocks. `reached` is set before waiting so that waitReached()
        // wakes. After opening, or after 10 s, the inner source runs as usual.
        if (index == gate) {
            std::unique_lock lock(state->mutex);
            state->reached = true;
            state->changed.notify_all();
            state->changed.wait_for(lock, kGateLimit, [&] { return state->open; });
        }
        return source(canvas, index, timeUs);
    };
}

void FrameGate::open() const
{
    std::lock_guard lock(state_->mutex);
    state_->open = true;
    state_->changed.notify_all();
}

bool FrameGate::waitReached() const
{
    std::unique_lock lock(state_->mutex);
    return state_->changed.wait_for(lock, kGateLimit, [&] { return state_->reached; });
}

std::string startLiveEncoding(encode::Encoder& encoder, platform::LiveStream& stream, std::int64_t frames,
                              const FrameGate* gate)
{
    encode::FrameSource source = colourFrames(frames);
    encoder.setVideoInput(gate ? gate->wrap(source) : source, QSize(160, 120));
    // At 25 fps each frame lasts 40,000 µs, so the tone matches the pictures. For 75 frames that
    // is 3,000,000 µs.
    encoder.setAudioInput(sineSound(frames * 40000));
    const encode::ParsedConfig parsed = encode::parseEncoderOptions(kLivePreviewOptions);
    if (!parsed.ok())
        return parsed.error;
    if (!encoder.configure(parsed.config, encode::OutputTarget::liveStream(stream, QStringLiteral("1.mp4"))))
        return encoder.lastError();
    return encoder.start() ? std::string() : "the encoder did not start";
}

} // namespace vexa::test
