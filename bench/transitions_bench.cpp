#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/resample.h"
#include "transitions/transition_step.h"

// One transition step at 1280x720 through TransitionStep, as the renderer
// calls it, for a representative entry of each kind. The argument is the
// entry number. Run with --benchmark_filter=TransitionStep.

namespace {

using vexa::platform::Bitmap;

constexpr int kW = 1280;
constexpr int kH = 720;
constexpr int kPercent = 50;

// Opaque pictures with gradients and grain; the two differ everywhere.
Bitmap picture(std::uint32_t seed, int shift)
{
    Bitmap b(kW, kH);
    for (int y = 0; y < kH; ++y) {
        std::uint32_t* row = b.row(y);
        for (int x = 0; x < kW; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const std::uint32_t grain = seed >> 29;
            const std::uint32_t r = (std::uint32_t(x) * 255 / kW + grain + std::uint32_t(shift)) & 0xFF;
            const std::uint32_t g = (std::uint32_t(y) * 255 / kH + grain) & 0xFF;
            const std::uint32_t bl = (std::uint32_t(shift) * 3 + grain) & 0xFF;
            row[x] = 0xFF000000u | r << 16 | g << 8 | bl;
        }
    }
    return b;
}

const Bitmap& oldPicture()
{
    static const Bitmap b = picture(1, 0);
    return b;
}

const Bitmap& newPicture()
{
    static const Bitmap b = picture(2, 128);
    return b;
}

// The timing counts only if the step really drew: the frame has the full
// size, stays opaque, and differs from both pictures (halfway, every entry
// benchmarked here shows parts of both or a mix).
bool drawnProperly(const Bitmap& frame)
{
    if (frame.size() != oldPicture().size())
        return false;
    bool differsFromOld = false;
    bool differsFromNew = false;
    for (int y = 0; y < kH; y += 3) {
        const std::uint32_t* out = frame.row(y);
        const std::uint32_t* before = oldPicture().row(y);
        const std::uint32_t* after = newPicture().row(y);
        for (int x = 0; x < kW; x += 3) {
            if (out[x] >> 24 != 0xFFu)
                return false;
            differsFromOld = differsFromOld || out[x] != before[x];
            differsFromNew = differsFromNew || out[x] != after[x];
        }
    }
    return differsFromOld && differsFromNew;
}

void TransitionStepAt720p(benchmark::State& state)
{
    vexa::platform::setResampleThreads(1);
    const int entry = static_cast<int>(state.range(0));
    Bitmap target;
    for (auto _ : state) {
        vexa::transitions::TransitionStep(target, newPicture(), oldPicture(), kPercent, entry,
                                          vexa::platform::kOpaqueBlack, 7);
        benchmark::DoNotOptimize(target.row(0));
    }
    if (!drawnProperly(target))
        state.SkipWithError("the step did not draw a proper frame");
    vexa::platform::setResampleThreads(0);
}

// 5 reveal, 1 scale into, 60 stripe clip, 119 fade, 120 turn, 131 squeeze,
// 168 pixelate, 169 dissolve, 172 colour channels, 173 slide out.
BENCHMARK(TransitionStepAt720p)
    ->Arg(5)
    ->Arg(1)
    ->Arg(60)
    ->Arg(119)
    ->Arg(120)
    ->Arg(131)
    ->Arg(168)
    ->Arg(169)
    ->Arg(172)
    ->Arg(173)
    ->Unit(benchmark::kMillisecond);

} // namespace
