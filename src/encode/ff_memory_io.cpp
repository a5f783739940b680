#include "encode/ff_memory_io.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

#include <cstring>

namespace vexa::encode {

namespace {
constexpr int kIoBufferSize = 64 * 1024;
}

MemoryIo::MemoryIo(std::vector<std::uint8_t>& buffer) : buffer_(buffer)
{
    auto* block = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    if (!block)
        return;
    io_ = avio_alloc_context(block, kIoBufferSize, 1, this, nullptr, &MemoryIo::write, &MemoryIo::seek);
    if (!io_)
        av_free(block);
}

MemoryIo::~MemoryIo()
{
    if (io_) {
        av_freep(&io_->buffer);
        avio_context_free(&io_);
    }
}

int MemoryIo::write(void* opaque, std::uint8_t* data, int size)
{
    auto* self = static_cast<MemoryIo*>(opaque);
    if (size < 0)
        return AVERROR(EINVAL);
    const auto end = static_cast<std::size_t>(self->position_) + static_cast<std::size_t>(size);
    try {
        if (end > self->buffer_.size())
            self->buffer_.resize(end);
    } catch (const std::bad_alloc&) {
        return AVERROR(ENOMEM);
    }
    if (size > 0)
        std::memcpy(self->buffer_.data() + self->position_, data, static_cast<std::size_t>(size));
    self->position_ += size;
    return size;
}

std::int64_t MemoryIo::seek(void* opaque, std::int64_t offset, int whence)
{
    auto* self = static_cast<MemoryIo*>(opaque);
    const auto size = static_cast<std::int64_t>(self->buffer_.size());
    std::int64_t target;
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return size;
    case SEEK_SET:
        target = offset;
        break;
    case SEEK_CUR:
        target = self->position_ + offset;
        break;
    case SEEK_END:
        target = size + offset;
        break;
    default:
        return AVERROR(EINVAL);
    }
    if (target < 0)
        return AVERROR(EINVAL);
    self->position_ = target;
    return target;
}

} // namespace vexa::encode
