/*
 * Times the horizontal and then the vertical resampling pass for one 1280 x 720 output from a 1312
 * x 875 source, using the kernel set given as the argument. The horizontal pass turns each needed
 * source row into 16-bit values, and the vertical pass mixes y.taps of those rows for each output
 * row, so the second pass reads the buffer the first one fills.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/resample_rows.h"

// The two row passes of one 720p pan/zoom frame (from the 1312x875 working
// copy, 90% of it), on one core, for each instruction set this processor
// runs: 0 scalar, 1 SSE2, 2 AVX2. Run with --benchmark_filter=ResampleRowPasses.

namespace {

using namespace vexa::platform;

void ResampleRowPasses(benchmark::State& state)
{
    const auto kernels = static_cast<RowKernels>(state.range(0));
    if (!canRun(kernels)) {
        state.SkipWithError("this processor does not run these instructions");
        return;
    }
    constexpr int kCopyWidth = 1312, kCopyHeight = 875, kWidth = 1280, kHeight = 720;
    const ResampleAxis x = bicubicAxis({16.37, kCopyWidth * 0.9, kCopyWidth, 0, kWidth, kWidth}, 4);
    const ResampleAxis y = bicubicAxis({40.21, kCopyHeight * 0.9 * 0.93, kCopyHeight, 0, kHeight, kHeight}, 2);
    const std::vector<std::int32_t> xPairs = packTapPairs(x);
    const std::vector<std::int32_t> yPairs = packTapPairs(y);

    std::vector<std::uint32_t> source(static_cast<std::size_t>(kCopyWidth) * kCopyHeight);
    std::uint32_t seed = 12345;
    for (auto& p : source) {
        seed = seed * 1664525u + 1013904223u;
        p = 0xFF000000u | (seed >> 8);
    }
    // Each filtered row holds four 16-bit values for every padded output pixel, and source row r
    // lives at offset r * rowValues, so rows never overlap.
    const auto rowValues = 4 * static_cast<std::size_t>(paddedRowPixels(x.count()));
    std::vector<std::int16_t> filtered(rowValues * kCopyHeight);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(paddedRowPixels(x.count())) * kHeight);
    std::vector<const std::int16_t*> taps(static_cast<std::size_t>(y.taps));
    const int firstRow = y.first.front();
    const int lastRow = y.first.back() + y.taps;

    for (auto _ : state) {
        // Only rows from y.first's first entry up to its last entry plus the tap count are
        // filtered, which are the rows the vertical pass reads.
        for (int r = firstRow; r < lastRow; ++r)
            filterRowHorizontal(source.data() + static_cast<std::size_t>(r) * kCopyWidth, x, xPairs.data(),
                                filtered.data() + rowValues * static_cast<std::size_t>(r), kernels);
        for (int n = 0; n < y.count(); ++n) {
            const auto at = static_cast<std::size_t>(n) * static_cast<std::size_t>(y.taps);
            for (int k = 0; k < y.taps; ++k)
                taps[static_cast<std::size_t>(k)] =
                    filtered.data() + rowValues * static_cast<std::size_t>(y.first[static_cast<std::size_t>(n)] + k);
            filterRowsVertical(taps.data(), y.taps, y.weights.data() + at, yPairs.data() + 2 * at, x.count(),
                               out.data() + static_cast<std::size_t>(n) * static_cast<std::size_t>(paddedRowPixels(x.count())),
                               kernels);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(ResampleRowPasses)->ArgName("kernels")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
