#pragma once

#include <QSize>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/bitmap.h"

namespace vexa::encode {

// What the source thread hands to the encoding thread, in time order.
struct SourceItem {
    enum class Kind { Frame, RepeatedFrame, VideoEnd, Sound, SoundEnd, Failure };
    Kind kind = Kind::Frame;
    int slot = -1;                      // Frame: the canvas slot holding it
    std::int64_t frameIndex = 0;        // Frame, RepeatedFrame
    std::vector<std::uint8_t> sound;    // Sound: source samples
    std::string error;                  // Failure
};

// The hand-over between the thread that pulls frames and sound and the thread
// that encodes them. A few canvases circulate, so the next frame is drawn
// while the last one is encoded, and nothing runs far ahead. Every wait also
// ends on stop; pause holds both sides.
class SourceQueue {
public:
    SourceQueue(int canvasCount, QSize canvasSize, std::size_t maxItems);

    // Source side. Each returns nothing / false once stopped.
    std::optional<int> takeCanvas();
    platform::Bitmap& canvas(int slot) { return canvases_[static_cast<std::size_t>(slot)]; }
    bool push(SourceItem item);

    // Encoding side.
    std::optional<SourceItem> pop();
    void giveBack(int slot);

    // Both sides: returns at once unless paused; false once stopped.
    bool waitWhilePaused();

    void setPaused(bool paused);
    bool isPaused() const;
    void stop();
    bool isStopped() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<platform::Bitmap> canvases_;
    std::vector<int> freeCanvases_;
    std::deque<SourceItem> items_;
    std::size_t maxItems_;
    bool paused_ = false;
    bool stopped_ = false;
};

} // namespace vexa::encode
