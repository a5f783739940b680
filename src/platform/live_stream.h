#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace vexa::platform {

// A byte stream that one writer fills while readers follow it, each at its
// own position: a video is played while it is still being made. The writer
// appends and may go back to patch bytes (as muxers do); the written end is
// the furthest byte written. Readers that reach the written end of an open
// stream wait for more, for a bounded time per call.
class LiveStream {
public:
    enum class State { Open, Finished, Failed };

    enum class ReadStatus {
        Data,       // bytes were copied
        End,        // the position is at or past the end of a closed stream
        TimedOut,   // the stream is open and nothing came in time
    };
    struct Read {
        ReadStatus status = ReadStatus::End;
        int bytes = 0;
    };

    LiveStream() = default;
    LiveStream(const LiveStream&) = delete;
    LiveStream& operator=(const LiveStream&) = delete;

    // Stores `size` bytes at `position`, growing the stream as needed. False
    // (nothing stored) once the stream is closed, for a negative position,
    // or without memory.
    bool writeAt(std::int64_t position, const std::uint8_t* data, std::size_t size);
    // Closes the stream: readers then see the end after the last byte.
    void finish();
    // Closes the stream as incomplete: its bytes stay readable.
    void fail();

    State state() const;
    std::int64_t size() const;

    // Copies up to `size` bytes from `position`. At the written end of an
    // open stream it waits up to `timeout` for more bytes or the close.
    Read read(std::int64_t position, std::uint8_t* into, int size, std::chrono::milliseconds timeout) const;
    // Wakes every waiting reader at once (they answer TimedOut), so a reader
    // being cancelled never waits out its timeout.
    void wakeReaders() const;

private:
    void close(State state);

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::uint8_t> bytes_;
    State state_ = State::Open;
    mutable std::uint64_t wakeCount_ = 0;
};

} // namespace vexa::platform
