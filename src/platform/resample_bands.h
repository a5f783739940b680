#pragma once

#include <functional>

namespace vexa::platform {

// Runs work(band) for every band in [0, bands) and returns when all are done.
// The calling thread takes bands too, so the call finishes even when no pool
// thread is free (no deadlock when called from a pool thread).
void runResampleBands(int bands, const std::function<void(int)>& work);

} // namespace vexa::platform
