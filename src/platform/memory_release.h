#pragma once

namespace vexa::platform {

// Frames and pictures are blocks of several megabytes, allocated and freed
// from several threads. By default the C library raises its threshold for
// giving such blocks back to the system each time one is freed, and then
// keeps them in per-thread heaps where they add up. Holding the threshold at
// 1 MiB hands every large block back when it is freed, so a run's peak is
// what it really holds. Called once, first thing in each program.
void releaseLargeBlocksWhenFreed();

} // namespace vexa::platform
