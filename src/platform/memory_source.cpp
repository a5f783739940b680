#include "platform/memory_source.h"

#include "platform/io_seek.h"
#include "platform/live_stream.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

#include <cerrno>
#include <cstdio>

namespace vexa::platform {

namespace {
constexpr int kIoBufferSize = 32 * 1024;
// How often a waiting read looks at the cancel flag; cancel() also wakes it.
constexpr std::chrono::milliseconds kWaitSlice{200};
}

MemorySource::MemorySource(std::shared_ptr<const LiveStream> stream) : stream_(std::move(stream))
{
    if (!stream_)
        return;
    auto* block = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    if (!block)
        return;
    io_ = avio_alloc_context(block, kIoBufferSize, 0, this, &MemorySource::read, &MemorySource::write,
                             &MemorySource::seek);
    if (!io_) {
        av_free(block);
        return;
    }
    // A demuxer scans a seekable input to its end before giving the first
    // packet (MP4 looks for every fragment); a stream still being written
    // is offered as a sequential one. Seeks still reach the callback.
    if (stream_->state() == LiveStream::State::Open)
        io_->seekable = 0;
}

MemorySource::~MemorySource()
{
    if (io_) {
        av_freep(&io_->buffer);
        avio_context_free(&io_);
    }
}

void MemorySource::cancel()
{
    cancelled_ = true;
    if (stream_)
        stream_->wakeReaders();
}

int MemorySource::read(void* opaque, std::uint8_t* into, int size)
{
    auto* self = static_cast<MemorySource*>(opaque);
    for (;;) {
        if (self->cancelled_)
            return AVERROR_EXIT;
        if (self->position_ >= self->stream_->size() && self->stream_->state() == LiveStream::State::Open)
            self->waiting_ = true;
        const LiveStream::Read got = self->stream_->read(self->position_, into, size, kWaitSlice);
        switch (got.status) {
        case LiveStream::ReadStatus::Data:
            self->waiting_ = false;
            self->position_ += got.bytes;
            return got.bytes;
        case LiveStream::ReadStatus::End:
            self->waiting_ = false;
            return AVERROR_EOF;
        case LiveStream::ReadStatus::TimedOut:
            self->waiting_ = true;
            break;
        }
    }
}

int MemorySource::write(void*, std::uint8_t*, int)
{
    return AVERROR(EPERM);
}

std::int64_t MemorySource::seek(void* opaque, std::int64_t offset, int whence)
{
    auto* self = static_cast<MemorySource*>(opaque);
    // The size of a stream still being written is not known yet.
    const bool closed = self->stream_->state() != LiveStream::State::Open;
    const std::int64_t size = closed ? self->stream_->size() : -1;
    if ((whence & ~AVSEEK_FORCE) == AVSEEK_SIZE)
        return closed ? size : AVERROR(ENOSYS);
    const std::int64_t target = ioSeekTarget(self->position_, size, offset, whence);
    if (target >= 0)
        self->position_ = target;
    return target;
}

} // namespace vexa::platform
