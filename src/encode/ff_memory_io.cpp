/*
 * Gives the libraries a seekable, write-only AVIOContext whose bytes land in a Store, which is
 * either a growing vector or a live stream. The libraries call the static write and seek callbacks
 * with this object as opaque. Both callbacks share position_: write advances it and seek moves it,
 * so a muxer can go back and rewrite earlier bytes. A failed allocation leaves io_ null, and
 * isValid reports that.
 */
#include "encode/ff_memory_io.h"

#include "platform/io_seek.h"
#include "platform/live_stream.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

#include <cstring>
#include <new>

namespace vexa::encode {

namespace {

constexpr int kIoBufferSize = 64 * 1024;

class VectorStore final : public MemoryIo::Store {
public:
    explicit VectorStore(std::vector<std::uint8_t>& buffer) : buffer_(buffer) {}
    bool writeAt(std::int64_t position, const std::uint8_t* data, std::size_t size) override
    {
        // A write past the end first grows the vector with zero bytes up to the new end. For
        // example, 10 bytes at position 100 of a 50-byte buffer resize it to 110.
        const auto end = static_cast<std::size_t>(position) + size;
        try {
            if (end > buffer_.size())
                buffer_.resize(end);
        } catch (const std::bad_alloc&) {
            return false;
        }
        if (size > 0)
            std::memcpy(buffer_.data() + position, data, size);
        return true;
    }
    std::int64_t size() const override { return static_cast<std::int64_t>(buffer_.size()); }

private:
    std::vector<std::uint8_t>& buffer_;
};

class LiveStore final : public MemoryIo::Store {
public:
    explicit LiveStore(platform::LiveStream& stream) : stream_(stream) {}
    bool writeAt(std::int64_t position, const std::uint8_t* data, std::size_t size) override
    {
        return stream_.writeAt(position, data, size);
    }
    std::int64_t size() const override { return stream_.size(); }

private:
    platform::LiveStream& stream_;
};

} // namespace

MemoryIo::MemoryIo(std::vector<std::uint8_t>& buffer) : MemoryIo(std::make_unique<VectorStore>(buffer)) {}

MemoryIo::MemoryIo(platform::LiveStream& stream) : MemoryIo(std::make_unique<LiveStore>(stream)) {}

MemoryIo::MemoryIo(std::unique_ptr<Store> store) : store_(std::move(store))
{
    auto* block = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    if (!block)
        return;
    // Write flag 1 and no read callback make the context write-only, and `this` comes back as
    // opaque in both callbacks.
    io_ = avio_alloc_context(block, kIoBufferSize, 1, this, nullptr, &MemoryIo::write, &MemoryIo::seek);
    if (!io_)
        av_free(block);
}

MemoryIo::~MemoryIo()
{
    if (io_) {
        // avio_context_free does not free the buffer, so the buffer the context holds at this
        // point is freed first.
        av_freep(&io_->buffer);
        avio_context_free(&io_);
    }
}

int MemoryIo::write(void* opaque, std::uint8_t* data, int size)
{
    auto* self = static_cast<MemoryIo*>(opaque);
    if (size < 0)
        return AVERROR(EINVAL);
    if (!self->store_->writeAt(self->position_, data, static_cast<std::size_t>(size)))
        return AVERROR(ENOMEM);
    self->position_ += size;
    return size;
}

std::int64_t MemoryIo::seek(void* opaque, std::int64_t offset, int whence)
{
    auto* self = static_cast<MemoryIo*>(opaque);
    const std::int64_t size = self->store_->size();
    // AVSEEK_SIZE, with or without the force bit, only asks for the total size and leaves the
    // position alone.
    if ((whence & ~AVSEEK_FORCE) == AVSEEK_SIZE)
        return size;
    const std::int64_t target = platform::ioSeekTarget(self->position_, size, offset, whence);
    // A negative target is an error and leaves the position unchanged.
    if (target >= 0)
        self->position_ = target;
    return target;
}

} // namespace vexa::encode
