#pragma once

#include <cstdint>

namespace vexa::platform {

// The position an AVIOContext seek callback moves to for SEEK_SET, SEEK_CUR
// or SEEK_END (AVSEEK_FORCE ignored), given the current position and the
// size (negative: not known yet, so SEEK_END is refused). A negative
// AVERROR for a refused seek; AVSEEK_SIZE is the caller's to answer.
std::int64_t ioSeekTarget(std::int64_t position, std::int64_t size, std::int64_t offset, int whence);

} // namespace vexa::platform
