#pragma once

#include <QSize>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "encode/encoder_config.h"
#include "encode/encoder_sound_format.h"
#include "platform/bitmap.h"

namespace vexa::platform {
class LiveStream;
}

namespace vexa::encode {

// Draws frame `frameIndex` (shown at `timeUs`) into the canvas; false when the
// video has ended (the canvas is then not used). Called on the encoder's
// source thread, one call at a time, never while paused.
using FrameSource = std::function<bool(platform::Bitmap& canvas, std::int64_t frameIndex, std::int64_t timeUs)>;

// True when frame `frameIndex` (> 0) shows exactly the picture of the frame
// before it: the encoder then sends its last converted frame again instead of
// drawing and converting, and the FrameSource is not called for that frame.
// It must answer false past the video's last frame, since only the
// FrameSource can tell the end. Called on the same thread as the FrameSource.
using RepeatQuery = std::function<bool(std::int64_t frameIndex)>;

// Fills at most `bytes` bytes of interleaved s16 44100 Hz stereo sound and
// returns how many it wrote, or -1 at the end of the sound. An answer of 0
// counts as a block of silence, so a source with nothing to give cannot stall
// the stream. Called on the same thread as the FrameSource.
using SoundSource = std::function<int(std::uint8_t* buffer, int bytes)>;

enum class Outcome { Finished, Stopped, Failed };

struct EncoderProgress {
    std::int64_t timeUs = 0;   // media time handed to the encoders so far
    std::int64_t bytes = 0;    // output bytes written so far
};

struct EncoderEnd {
    Outcome outcome = Outcome::Finished;
    std::string error;         // Failed: the libraries' (or the source's) reason
    EncoderProgress progress;
};

// Where the output goes: a file (written through the file protocol only), a
// caller's byte buffer, or a live stream that is played while it is written
// (closed as finished or failed at the run's end), with a name whose
// extension chooses the container.
struct OutputTarget {
    QString name;
    std::vector<std::uint8_t>* memory = nullptr;
    platform::LiveStream* live = nullptr;

    static OutputTarget file(const QString& path) { return {path, nullptr, nullptr}; }
    static OutputTarget inMemory(std::vector<std::uint8_t>& buffer, const QString& name)
    {
        return {name, &buffer, nullptr};
    }
    static OutputTarget liveStream(platform::LiveStream& stream, const QString& name)
    {
        return {name, nullptr, &stream};
    }
};

class EncoderRun;

// One output made from a frame input and an optional sound input. Set the
// inputs, configure (opens encoders and output, reports errors at once),
// start; the run ends when both inputs have ended, on stop, or on failure,
// and then the end handler is called. Handlers run on the encoder's threads:
// they must not destroy the encoder or wait for it.
class Encoder {
public:
    using ProgressHandler = std::function<void(const EncoderProgress&)>;
    using EndHandler = std::function<void(const EncoderEnd&)>;

    Encoder();
    ~Encoder();   // stops a run and waits for it
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // The canvas size defaults to the output size; other sizes are scaled.
    void setVideoInput(FrameSource source, QSize canvasSize = {}, RepeatQuery repeatsPrevious = {});
    void setAudioInput(SoundSource source);
    void clearAudioInput();
    void setProgressHandler(ProgressHandler handler);
    void setEndHandler(EndHandler handler);
    // On by default: a run that fails or is stopped deletes its unfinished
    // file (or empties the memory buffer).
    void setRemoveOutputOnFailure(bool remove);

    // False with lastError() when the settings or the output are refused;
    // nothing is left on disk then.
    bool configure(const EncoderConfig& config, const OutputTarget& target);
    const std::string& lastError() const { return lastError_; }
    QSize outputSize() const;
    Fraction frameRate() const;

    bool start();
    void pause();
    void resume();
    bool isPaused() const;
    // Ends the run as Stopped. With `wait` it returns after the end handler.
    void stop(bool wait);
    void wait();
    bool isRunning() const { return running_; }

    EncoderProgress progress() const;
    std::optional<EncoderEnd> result() const;

private:
    bool onOwnThread() const;

    FrameSource frameSource_;
    QSize canvasSize_;
    RepeatQuery repeatsPrevious_;
    SoundSource soundSource_;
    ProgressHandler progressHandler_;
    EndHandler endHandler_;
    bool removeOutputOnFailure_ = true;
    std::string lastError_;

    std::unique_ptr<EncoderRun> run_;
    std::thread thread_;
    std::atomic<std::thread::id> threadId_{};
    std::atomic<bool> running_{false};
    mutable std::mutex resultMutex_;
    std::optional<EncoderEnd> result_;
};

} // namespace vexa::encode
