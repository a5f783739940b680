#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

struct AVIOContext;

namespace vexa::platform {

class LiveStream;

// Reads a LiveStream through the FFmpeg libraries: an AVIOContext with its
// own position, for one demuxer. At the written end of an unfinished stream
// a read waits for the writer until more bytes come, the stream closes, or
// cancel() is called; the end of a closed stream reads as AVERROR_EOF. The
// size is known once the stream is closed. Writing through it is refused.
class MemorySource {
public:
    explicit MemorySource(std::shared_ptr<const LiveStream> stream);
    ~MemorySource();
    MemorySource(const MemorySource&) = delete;
    MemorySource& operator=(const MemorySource&) = delete;

    AVIOContext* context() const { return io_; }
    bool isValid() const { return io_ != nullptr; }

    // Ends every wait now and makes later reads fail (AVERROR_EXIT), so a
    // demuxer blocked on the writer returns. Safe from any thread.
    void cancel();
    // True while a read waits at the written end for the writer.
    bool isWaiting() const { return waiting_; }

private:
    static int read(void* opaque, std::uint8_t* into, int size);
    static int write(void* opaque, std::uint8_t* data, int size);
    static std::int64_t seek(void* opaque, std::int64_t offset, int whence);

    std::shared_ptr<const LiveStream> stream_;
    std::int64_t position_ = 0;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> waiting_{false};
    AVIOContext* io_ = nullptr;
};

} // namespace vexa::platform
