/*
 * Computes the absolute offset an FFmpeg AVIO seek request asks for, or a negative AVERROR when
 * whence is unknown, SEEK_END comes without a known size, or the target falls below zero.
 */
#include "platform/io_seek.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
}

#include <cerrno>
#include <cstdio>

namespace vexa::platform {

std::int64_t ioSeekTarget(std::int64_t position, std::int64_t size, std::int64_t offset, int whence)
{
    std::int64_t target;
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
        target = offset;
        break;
    case SEEK_CUR:
        target = position + offset;
        break;
    case SEEK_END:
        if (size < 0)
            return AVERROR(ENOSYS);
        target = size + offset;
        break;
    default:
        return AVERROR(EINVAL);
    }
    return target < 0 ? AVERROR(EINVAL) : target;
}

} // namespace vexa::platform
