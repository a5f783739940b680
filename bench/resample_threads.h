#pragma once

#include "platform/resample.h"

// Holds the resampler's band workers to a thread count for one benchmark:
// 1 measures one core, 0 uses them all.
class ResampleThreads {
public:
    explicit ResampleThreads(int threads) { vexa::platform::setResampleThreads(threads); }
    ~ResampleThreads() { vexa::platform::setResampleThreads(0); }
    ResampleThreads(const ResampleThreads&) = delete;
    ResampleThreads& operator=(const ResampleThreads&) = delete;
};
