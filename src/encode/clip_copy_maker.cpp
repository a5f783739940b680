/*
 * Makes a constant-rate MP4 copy of one clip. Clip frames are read by time and fed to an encoder
 * as its video input, and the clip's decoded sound, when it opens, is fed as its audio input. A
 * mutex-guarded pointer to the running encoder lets stop() on another thread end the encoder.
 * stop() also sets an atomic flag that the input callbacks and make() check.
 */
#include "encode/clip_copy_maker.h"

#include <cmath>
#include <numeric>

#include "platform/picture_probe.h"
#include "platform/sound_decoder.h"
#include "render/clip_reader.h"

namespace vexa::encode {

namespace {

constexpr std::int64_t kCopyVideoBitRate = 8'000'000;
constexpr std::int64_t kCopySoundBitRate = 128'000;
constexpr int kCopyThreads = 4;

Fraction fractionOf(double rate)
{
    // Whole rates exactly; others to the thousandth (29.97 = 29970/1000).
    const int whole = static_cast<int>(std::lround(rate));
    // Whole rates within 1e-6 are exact; others are reduced by the gcd, so 25.5 gives 25500/1000
    // and then 51/2.
    if (std::abs(rate - whole) < 1e-6)
        return {whole, 1};
    const int num = static_cast<int>(std::lround(rate * 1000));
    const int g = std::gcd(num, 1000);
    return {num / g, 1000 / g};
}

int framesOf(model::Micros length, double rate)
{
    // Rounds up so the copy covers the whole length (2 s at 25 gives 50 frames); the 1e-9 keeps an
    // exact product from gaining a frame through floating-point error, and there is at least one
    // frame.
    return std::max(1, static_cast<int>(std::ceil(static_cast<double>(length) * rate / 1e6 - 1e-9)));
}

} // namespace

EncoderConfig clipCopyConfig(double rate, int width, int height)
{
    EncoderConfig c;
    c.format = "mp4";
    c.videoCodec = "mpeg4";
    c.audioCodec = "aac";
    // The 4:2:0 samples of MPEG-4 need even sides.
    c.width = std::max(2, width & ~1);
    c.height = std::max(2, height & ~1);
    c.frameRate = fractionOf(rate);
    c.videoBitRate = kCopyVideoBitRate;
    c.audioBitRate = kCopySoundBitRate;
    c.sampleRate = platform::kSoundRate;
    c.channels = platform::kSoundChannels;
    c.threads = kCopyThreads;
    return c;
}

ClipCopyMaker::ClipCopyMaker(model::ClipCopyTask task, double rate) : task_(std::move(task)), rate_(rate) {}

void ClipCopyMaker::stop()
{
    const std::lock_guard lock(mutex_);
    // Setting the flag and stopping the encoder under the lock means a stop either comes before
    // startUnlessStopped and prevents the start, or it finds encoder_ set.
    stopped_ = true;
    if (encoder_)
        encoder_->stop(false);
}

bool ClipCopyMaker::startUnlessStopped(Encoder& encoder)
{
    const std::lock_guard lock(mutex_);
    // The stop check and the start happen under one lock, so no stop can slip in between them.
    if (stopped_ || !encoder.start())
        return false;
    encoder_ = &encoder;
    return true;
}

void ClipCopyMaker::forget()
{
    const std::lock_guard lock(mutex_);
    // Cleared after wait() so that stop() never reaches the encoder once make() returns and
    // destroys it.
    encoder_ = nullptr;
}

ClipCopyMaker::Result ClipCopyMaker::make(const QString& output, const std::function<void(double)>& progress)
{
    const int frames = framesOf(task_.length, rate_);
    render::ClipReader reader(task_.input, task_.length, frames, rate_, true);
    // Frame 0 is read first to learn the picture size the encoder is set up with.
    const platform::Bitmap* first = reader.open() ? reader.frameAt(0, 0) : nullptr;
    if (!first)
        return {Outcome::Failed, platform::unreadableFileMessage(task_.input)};
    const QSize size = first->size();

    Encoder encoder;
    encoder.setVideoInput(
        [&](platform::Bitmap& canvas, std::int64_t index, std::int64_t timeUs) {
            // Returning false ends the video at the planned frame count, on a stop, on an
            // unreadable frame or on a frame whose size changed.
            if (stopped_ || index >= frames)
                return false;
            const platform::Bitmap* frame = reader.frameAt(static_cast<int>(index), timeUs);
            if (!frame || frame->size() != canvas.size())
                return false;
            canvas = *frame;
            return true;
        },
        size);
    platform::SoundDecoder sound;
    if (sound.open(task_.input) == platform::SoundOpen::Opened) {
        encoder.setAudioInput([&](std::uint8_t* buffer, int bytes) {
            const int n = sound.readable(bytes);
            // Hands over only what is ready; no data or a failed read returns -1.
            return n > 0 && sound.read(buffer, n) ? n : -1;
        });
    }
    // The floor of 1 µs avoids dividing by zero for a zero-length clip.
    const double lengthUs = std::max<double>(1.0, static_cast<double>(task_.length));
    encoder.setProgressHandler([&](const EncoderProgress& p) {
        if (progress)
            progress(std::min(100.0, 100.0 * static_cast<double>(p.timeUs) / lengthUs));
    });
    if (!encoder.configure(clipCopyConfig(rate_, size.width(), size.height()), OutputTarget::file(output)))
        return {Outcome::Failed, QString::fromStdString(encoder.lastError())};
    if (!startUnlessStopped(encoder))
        return {stopped_ ? Outcome::Stopped : Outcome::Failed, QString::fromStdString(encoder.lastError())};
    encoder.wait();
    forget();
    const EncoderEnd end = encoder.result().value_or(EncoderEnd{Outcome::Failed, "no result", {}});
    // A stop during the run reports Stopped even if the encoder ended otherwise.
    if (stopped_)
        return {Outcome::Stopped, {}};
    return {end.outcome, QString::fromStdString(end.error)};
}

} // namespace vexa::encode
