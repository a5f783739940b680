/*
 * Sizes libx264's look-ahead by frame area and turns that size into encoder options.
 */
#include "encode/x264_lookahead.h"

#include <algorithm>

namespace vexa::encode {

namespace {

constexpr long long kFullFrames = 40;
constexpr long long kShortestFrames = 10;

} // namespace

int x264LookaheadFrames(int width, int height)
{
    constexpr long long kBudgetPixels = kFullFrames * 1280 * 720;
    const long long pixels = static_cast<long long>(std::max(width, 1)) * std::max(height, 1);
    // A width or height below 1 counts as 1; 3840x2160 gives 4, which is raised to 10.
    return static_cast<int>(std::clamp(kBudgetPixels / pixels, kShortestFrames, kFullFrames));
}

OptionList x264MemoryOptions(int width, int height)
{
    const int frames = x264LookaheadFrames(width, height);
    OptionList options = {{"rc-lookahead", std::to_string(frames)}};
    // Even 1281x720 gives 39 frames and so takes this option.
    if (frames < kFullFrames)
        options.emplace_back("x264-params", "sync-lookahead=0");
    return options;
}

} // namespace vexa::encode
