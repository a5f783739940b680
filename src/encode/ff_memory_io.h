#pragma once

#include <cstdint>
#include <vector>

struct AVIOContext;

namespace vexa::encode {

// A seekable AVIOContext that writes into a caller's growing byte buffer, so
// any container (an MP4 that rewrites its index at the end included) can be
// made in memory. The buffer must outlive this object.
class MemoryIo {
public:
    explicit MemoryIo(std::vector<std::uint8_t>& buffer);
    ~MemoryIo();
    MemoryIo(const MemoryIo&) = delete;
    MemoryIo& operator=(const MemoryIo&) = delete;

    AVIOContext* context() const { return io_; }
    bool isValid() const { return io_ != nullptr; }

private:
    static int write(void* opaque, std::uint8_t* data, int size);
    static std::int64_t seek(void* opaque, std::int64_t offset, int whence);

    std::vector<std::uint8_t>& buffer_;
    std::int64_t position_ = 0;
    AVIOContext* io_ = nullptr;
};

} // namespace vexa::encode
