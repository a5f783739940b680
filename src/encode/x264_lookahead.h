#pragma once

#include "encode/encoder_config.h"

namespace vexa::encode {

// libx264 keeps every frame of its look-ahead in memory, each with a
// half-size copy for its analysis: at the library's 40 frames that alone is
// some 300 MB at 1920x1080. The look-ahead is held to the pixels of 40 frames
// of 1280x720, so it stays 40 frames up to that size and shortens above it
// (17 frames at 1920x1080), never below 10.
int x264LookaheadFrames(int width, int height);

// The encoder options that keep libx264 within that budget. Above 1280x720
// the look-ahead also runs in step with the encoder instead of a few frames
// ahead in a thread of its own: the same decisions and the same stream, some
// 30 MB less at 1920x1080 for a few per cent more time.
OptionList x264MemoryOptions(int width, int height);

} // namespace vexa::encode
