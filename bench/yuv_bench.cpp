/*
 * Times the conversion of a BGRA frame to planar 4:2:0 YUV with the project's own bgraToYuv420,
 * once for each kernel choice, against swscale doing the same change of format at the same size.
 * Each benchmark builds a Frame: one filled BGRA buffer plus Y, U and V planes sized for its width
 * and height.
 */
#include <benchmark/benchmark.h>
#include <vector>

extern "C" {
#include <libswscale/swscale.h>
}

#include "encode/bgra_to_yuv.h"

// The canvas-to-encoder conversion of every frame, against the general
// scaler it replaces, at 720p and 1080p; the third argument picks the
// instructions (0 scalar, 1 SSE2, 2 AVX2).
namespace {

// The width and height are assumed even. Each chroma plane is a quarter of the luma plane; for
// 1280x720, Y is 921600 bytes and U and V are 230400 bytes each.
struct Frame {
    int w, h;
    std::vector<std::uint8_t> bgra, y, u, v;
    Frame(int width, int height)
        : w(width), h(height), bgra(static_cast<std::size_t>(4 * w * h)), y(static_cast<std::size_t>(w * h)),
          u(static_cast<std::size_t>(w * h / 4)), v(u.size())
    {
        // The source bytes vary from one byte to the next, so the conversion sees varied input
        // rather than a flat colour.
        for (std::size_t i = 0; i < bgra.size(); ++i)
            bgra[i] = static_cast<std::uint8_t>(i * 7 + i / 4099);
    }
};

void BM_BgraToYuv420(benchmark::State& state)
{
    Frame f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const auto kernels = static_cast<vexa::platform::RowKernels>(state.range(2));
    // Asking for kernels this processor lacks skips the benchmark, so it never runs them.
    if (!vexa::platform::canRun(kernels)) {
        state.SkipWithError("this processor does not run these instructions");
        return;
    }
    for (auto _ : state) {
        // The strides are 4 bytes per pixel for BGRA, one per pixel for Y, and half the width for
        // each chroma plane.
        vexa::encode::bgraToYuv420(f.bgra.data(), 4 * f.w, f.w, f.h, f.y.data(), f.w, f.u.data(), f.w / 2,
                                   f.v.data(), f.w / 2, kernels);
        benchmark::DoNotOptimize(f.y.data());
    }
    if (f.y[0] == 0 && f.y[f.y.size() - 1] == 0)
        state.SkipWithError("nothing was converted");
}
// The product gives 720p with each of the three kernel choices; 1080p is measured with kernel
// value 2 only.
BENCHMARK(BM_BgraToYuv420)
    ->ArgsProduct({{1280}, {720}, {0, 1, 2}})
    ->Args({1920, 1080, 2})
    ->Unit(benchmark::kMillisecond);

void BM_SwscaleBgraToYuv420(benchmark::State& state)
{
    Frame f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // The source and destination sizes are equal, so swscale only changes the pixel format.
    SwsContext* sws = sws_getContext(f.w, f.h, AV_PIX_FMT_BGRA, f.w, f.h, AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr,
                                     nullptr, nullptr);
    const std::uint8_t* src[1] = {f.bgra.data()};
    const int srcStride[1] = {4 * f.w};
    std::uint8_t* dst[3] = {f.y.data(), f.u.data(), f.v.data()};
    const int dstStride[3] = {f.w, f.w / 2, f.w / 2};
    for (auto _ : state) {
        sws_scale(sws, src, srcStride, 0, f.h, dst, dstStride);
        benchmark::DoNotOptimize(f.y.data());
    }
    sws_freeContext(sws);
}
BENCHMARK(BM_SwscaleBgraToYuv420)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

} // namespace
