#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct AVIOContext;

namespace vexa::platform {
class LiveStream;
}

namespace vexa::encode {

// A seekable AVIOContext that writes into a caller's growing byte buffer or
// live stream, so any container (an MP4 that rewrites its index at the end
// included) can be made in memory. The buffer or stream must outlive this
// object; closing a live stream is the caller's business.
class MemoryIo {
public:
    explicit MemoryIo(std::vector<std::uint8_t>& buffer);
    explicit MemoryIo(platform::LiveStream& stream);
    ~MemoryIo();
    MemoryIo(const MemoryIo&) = delete;
    MemoryIo& operator=(const MemoryIo&) = delete;

    AVIOContext* context() const { return io_; }
    bool isValid() const { return io_ != nullptr; }

    // Where the bytes go: stored at a position, growing the store as needed.
    class Store {
    public:
        virtual ~Store() = default;
        virtual bool writeAt(std::int64_t position, const std::uint8_t* data, std::size_t size) = 0;
        virtual std::int64_t size() const = 0;
    };

private:
    explicit MemoryIo(std::unique_ptr<Store> store);
    static int write(void* opaque, std::uint8_t* data, int size);
    static std::int64_t seek(void* opaque, std::int64_t offset, int whence);

    std::unique_ptr<Store> store_;
    std::int64_t position_ = 0;
    AVIOContext* io_ = nullptr;
};

} // namespace vexa::encode
