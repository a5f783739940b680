#pragma once

#include <QString>

namespace vexa::platform {

class MemorySource;
struct PlayerBuffers;

// The picture thread of a stream player: opens the stream through `source`,
// decodes its first video stream and queues the pictures ahead of the clock
// until the buffers stop. Follows seeks; at the end it waits for one.
void runVideoFeed(PlayerBuffers& buffers, MemorySource& source, const QString& name);

} // namespace vexa::platform
