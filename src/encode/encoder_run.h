#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "encode/encoder.h"
#include "encode/encoder_audio_stream.h"
#include "encode/encoder_source_queue.h"
#include "encode/encoder_video_stream.h"
#include "encode/ff_output.h"

namespace vexa::encode {

// One configured output and the two loops that fill it: the source loop pulls
// frames and sound in time order, the encoding loop encodes and muxes them.
class EncoderRun {
public:
    struct Inputs {
        FrameSource frames;
        QSize canvasSize;
        RepeatQuery repeatsPrevious;   // empty: every frame is drawn
        SoundSource sound;             // empty: no audio stream
        Encoder::ProgressHandler progress;
        bool removeOutputOnFailure = true;
    };

    explicit EncoderRun(Inputs inputs);
    ~EncoderRun();

    // Opens encoders and output and writes the header; an error text on failure
    // (the output is then discarded).
    std::string open(const EncoderConfig& config, const OutputTarget& target);
    QSize outputSize() const { return video_.size(); }
    Fraction frameRate() const;

    // The encoding thread's body: starts the source thread, encodes until the
    // end, joins the source thread and settles the output.
    EncoderEnd execute();
    // Discards the output of a run that was configured but never executed.
    void abandon();

    void setPaused(bool paused);
    bool isPaused() const;
    void requestStop();
    bool isSourceThread() const;
    EncoderProgress progress() const;

private:
    void pullSources();
    // Empty text: every item encoded; an error text; nothing: stopped.
    std::optional<std::string> encodeItems();
    void publishProgress();

    Inputs inputs_;
    FfOutput output_;
    VideoStream video_;
    std::optional<AudioStream> audio_;
    std::unique_ptr<SourceQueue> queue_;
    std::thread sourceThread_;
    std::atomic<std::thread::id> sourceThreadId_{};
    std::atomic<bool> userStop_{false};
    std::atomic<bool> paused_{false};
    std::atomic<std::int64_t> timeUs_{0};
    std::atomic<std::int64_t> bytes_{0};
    std::int64_t videoFrames_ = 0;
    std::int64_t soundFrames_ = 0;
    bool settled_ = false;
};

} // namespace vexa::encode
