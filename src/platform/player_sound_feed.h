#pragma once

#include <QString>

namespace vexa::platform {

class MemorySource;
struct PlayerBuffers;

// The sound thread of a stream player: opens the stream through `source`,
// decodes its first audio stream to s16 44100 Hz stereo and keeps a few
// seconds of it ahead of the clock until the buffers stop. Follows seeks;
// at the end it waits for one.
void runSoundFeed(PlayerBuffers& buffers, MemorySource& source, const QString& name);

} // namespace vexa::platform
