#pragma once

namespace vexa::render {

// How a clip's frames are matched to the frame-input rate: frames are
// dropped (a faster clip) or repeated (a slower one) at up to three periods,
// counted in clip frames. A period of 0 or kNoPeriod corrects nothing.
struct ClipRateMatch {
    static constexpr int kNoPeriod = 100000;
    int MakingMod = 0;        // +1 drop, -1 repeat, 0 equal rates
    int DeleteIndex = 0;
    int DeleteIndex1 = kNoPeriod;
    int DeleteIndex2 = kNoPeriod;

    // True when frame `VideoFrameIndex` + 1 falls on period p.
    static bool falls(int period, int VideoFrameIndex)
    {
        return period > 0 && period != kNoPeriod && (VideoFrameIndex + 1) % period == 0;
    }
};

// The periods for a clip of `clipRate` frames per second played at
// `targetRate`, compared to the hundredth of a frame per second.
ClipRateMatch clipRateMatch(double clipRate, double targetRate);

} // namespace vexa::render
