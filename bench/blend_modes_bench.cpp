#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/resample.h"
#include "render/blend_modes.h"

// One 1280x720 blend of an effect frame into a frame, per mode (the
// argument), as the effect and alpha videos mix every frame. Modes 11 and 12
// read the third image alongside. Run with --benchmark_filter=Blend.

namespace {

using vexa::platform::Bitmap;

constexpr int kW = 1280;
constexpr int kH = 720;

Bitmap picture(std::uint32_t seed)
{
    Bitmap b(kW, kH);
    for (int y = 0; y < kH; ++y) {
        std::uint32_t* row = b.row(y);
        for (int x = 0; x < kW; ++x) {
            seed = seed * 1664525u + 1013904223u;
            row[x] = 0xFF000000u | (seed >> 8);
        }
    }
    return b;
}

// The timing counts only if the blend really ran: sampled pixels hold what
// the formula gives (or the third image where modes 11 and 12 reveal it).
bool blended(const Bitmap& before, const Bitmap& overlay, const Bitmap& third, const Bitmap& after, int mode)
{
    if (after.size() != before.size())
        return false;
    for (int y = 0; y < kH; y += 97)
        for (int x = 0; x < kW; x += 101) {
            const std::uint32_t b = before.pixel(x, y), o = overlay.pixel(x, y);
            std::uint32_t e = 0xFF000000u;
            for (int s : {16, 8, 0})
                e |= std::uint32_t{vexa::render::blendChannel(mode, (b >> s) & 0xFF, (o >> s) & 0xFF)} << s;
            if ((mode == 11 && (e & 0xFFFFFF) == 0xFFFFFF) || (mode == 12 && (e & 0xFFFFFF) == 0))
                e = third.pixel(x, y);
            if (after.pixel(x, y) != e)
                return false;
        }
    return true;
}

void BlendModeFrame(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    vexa::platform::setResampleThreads(threads);
    static const Bitmap base = picture(1);
    static const Bitmap overlay = picture(2);
    static const Bitmap third = picture(3);
    Bitmap work = base;
    for (auto _ : state) {
        state.PauseTiming();
        work = base;
        work.image().detach();
        state.ResumeTiming();
        vexa::render::blendInto(work, overlay, {0, 0}, mode, {&third, {0, 0}});
        benchmark::DoNotOptimize(work.row(0));
    }
    vexa::platform::setResampleThreads(0);
    if (!blended(base, overlay, third, work, mode))
        state.SkipWithError("the blend did not give the formula's pixels");
}

} // namespace

BENCHMARK(BlendModeFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 12, 1), {1, 0}})
    ->ArgNames({"mode", "threads"})
    ->Unit(benchmark::kMillisecond);
