#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <mutex>

#include "encode/encoder.h"
#include "model/clip_conversion_tasks.h"

namespace vexa::encode {

// The settings of a clip's constant-rate copy: MPEG-4 video at 8000 kbit/s
// and AAC sound at 128 kbit/s, 44100 Hz, in MP4, at `rate` frames a second.
EncoderConfig clipCopyConfig(double rate, int width, int height);

// Makes one clip's constant-rate copy on the calling thread: each output
// frame shows the clip frame its time stamp makes due, and the sound is kept
// as it is, so picture and sound stay in step. The copy is as long as the
// clip's planned length.
class ClipCopyMaker {
public:
    struct Result {
        Outcome outcome = Outcome::Failed;
        QString error;          // Failed: why, naming the clip
    };

    ClipCopyMaker(model::ClipCopyTask task, double rate);

    // Writes the copy to `output`; `progress` gets 0..100 on the encoder's
    // thread. A failed or stopped copy leaves no file behind.
    Result make(const QString& output, const std::function<void(double)>& progress);
    // Ends make() as Stopped; callable from any thread.
    void stop();

private:
    bool startUnlessStopped(Encoder& encoder);
    void forget();

    model::ClipCopyTask task_;
    double rate_;
    std::atomic<bool> stopped_{false};
    std::mutex mutex_;                // guards encoder_ against a stop from another thread
    Encoder* encoder_ = nullptr;      // the encoder while it runs
};

} // namespace vexa::encode
