#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

namespace vexa::platform {

struct PlayerFrame {
    std::int64_t timeUs = 0;
    QImage image;
};

// What a stream player's decoding threads hand to it, under one lock. A seek
// raises `generation`; a feed that sees a new generation goes to
// `seekTargetUs` and drops whatever it decoded for the old one.
struct PlayerBuffers {
    // Decoded pictures kept ahead of the clock: a quarter second at 25 fps.
    static constexpr std::size_t kFramesAhead = 6;
    // Decoded sound kept ahead of the clock (it is small), which also tells
    // how far the stream is buffered.
    static constexpr std::int64_t kSoundAheadUs = 4'000'000;

    std::mutex mutex;
    std::condition_variable changed;
    bool stopping = false;
    std::uint64_t generation = 0;
    std::int64_t seekTargetUs = 0;

    // Pictures, oldest first, all later than the picture last shown.
    std::deque<PlayerFrame> frames;
    bool videoOpened = false;
    bool hasVideo = true;
    bool videoEnded = false;
    std::int64_t videoEndUs = 0;        // after the last frame, once ended
    std::int64_t frameDurationUs = 40000;
    QSize videoSize;

    // Interleaved s16 44100 Hz stereo, starting at the clock.
    std::deque<std::uint8_t> sound;
    bool soundOpened = false;
    bool hasSound = true;
    bool soundEnded = false;
    std::int64_t soundEndUs = 0;        // after the last sample decoded

    QString error;                      // why a feed could not open or decode
};

} // namespace vexa::platform
