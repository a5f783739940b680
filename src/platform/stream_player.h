#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <memory>
#include <thread>

namespace vexa::platform {

class LiveStream;
class MemorySource;
struct PlayerBuffers;

// Plays a video while it is written into a LiveStream, without any window:
// two threads of its own decode the pictures (to QImage) and the sound (to
// s16 44100 Hz stereo) a little ahead, and the callers pull. The sound
// output pulls the sound, which moves the clock; the window pulls the
// picture due at the clock. When the clock catches up with what the writer
// has written so far, the player is buffering: it gives silence and holds
// the clock until a few seconds are ready. Once the stream is finished,
// playback returns to the start within 0.1 s of the end, endlessly.
class StreamPlayer {
public:
    // Starts decoding at once; `name` names the stream in messages.
    StreamPlayer(std::shared_ptr<const LiveStream> stream, const QString& name);
    ~StreamPlayer();   // stops the threads, also while they wait for the writer
    StreamPlayer(const StreamPlayer&) = delete;
    StreamPlayer& operator=(const StreamPlayer&) = delete;

    // Fills `bytes` bytes with the sound due next and moves the clock on by
    // as much; silence while paused or buffering (the clock then stays).
    void pullSound(std::uint8_t* into, int bytes);

    struct Picture {
        QImage image;              // null before the first picture after a start or seek
        std::int64_t timeUs = -1;  // the picture's time
        std::int64_t clockUs = 0;  // the clock it was due at
    };
    // The latest picture whose time is not after the clock.
    Picture pictureDue();

    std::int64_t clockUs() const;
    void setPaused(bool paused);
    bool isPaused() const;
    // Goes to `timeUs` (clamped to the video once its length is known).
    void seek(std::int64_t timeUs);

    bool isBuffering() const;
    // A failure to open or decode the stream (empty when none).
    QString error() const;
    QSize videoSize() const;
    // The video's length, known once the finished stream was decoded to its end; 0 before.
    std::int64_t durationUs() const;
    // How often playback went back to the start at the end.
    int loops() const;

private:
    // Plays `samples` sound frames into `into` (silence already); true when
    // the buffers changed, so the feeds must look again.
    bool playLocked(std::uint8_t* into, int samples);
    void seekLocked(std::int64_t timeUs);
    bool atEndLocked() const;
    bool readyToResumeLocked() const;
    // Whether what is decoded reaches `timeUs`.
    bool soundReadyUntilLocked(std::int64_t timeUs) const;
    bool videoReadyUntilLocked(std::int64_t timeUs) const;
    std::int64_t clockLocked() const;
    void dropShownFramesLocked();

    std::shared_ptr<const LiveStream> stream_;
    std::unique_ptr<PlayerBuffers> buffers_;
    std::unique_ptr<MemorySource> videoSource_;
    std::unique_ptr<MemorySource> soundSource_;
    // Under the buffers' lock:
    std::int64_t clockBaseUs_ = 0;     // where the clock started (a seek)
    std::int64_t clockSamples_ = 0;    // sound frames played since then
    bool paused_ = false;
    bool buffering_ = true;
    std::int64_t durationUs_ = 0;
    int loops_ = 0;
    QImage shownImage_;                // the picture last due
    std::int64_t shownTimeUs_ = -1;
    std::thread videoThread_;
    std::thread soundThread_;
};

} // namespace vexa::platform
