#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "encode/encoder.h"

// A 720p H.264 encode of 250 frames of which 80% repeat the frame before
// (a still shown for five frames), drawn in full against repeats that skip
// the drawing and the colour conversion. The CPU column counts every thread.
namespace {

using namespace vexa::encode;

constexpr std::int64_t kFrames = 250;
constexpr std::int64_t kStillFrames = 5;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A textured picture, shifted for each still so that every one differs;
// the drawing is a row copy, cheaper than the renderer's.
FrameSource shiftedPictures(const std::vector<std::uint32_t>& texture)
{
    return [&texture](vexa::platform::Bitmap& canvas, std::int64_t index, std::int64_t) {
        if (index >= kFrames)
            return false;
        const int shift = static_cast<int>(index / kStillFrames * 16 % kWidth);
        for (int y = 0; y < kHeight; ++y) {
            const std::uint32_t* from = texture.data() + static_cast<std::size_t>(y) * 2 * kWidth + shift;
            std::memcpy(canvas.row(y), from, kWidth * sizeof(std::uint32_t));
        }
        return true;
    };
}

void BM_Encode720pWithStills(benchmark::State& state)
{
    const bool withQuery = state.range(0) != 0;
    std::vector<std::uint32_t> texture(static_cast<std::size_t>(2 * kWidth * kHeight));
    for (std::size_t i = 0; i < texture.size(); ++i)
        texture[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8 & 0x3F3F3F) |
                     static_cast<std::uint32_t>(i % (2 * kWidth) / 10 * 0x010101 & 0xC0C0C0);
    const ParsedConfig parsed =
        parseEncoderOptions(" -c:v libx264 -f mp4 -r 25 -s 1280x720 -pix_fmt yuv420p -crf 23 -threads 2");
    std::vector<std::uint8_t> output;
    for (auto _ : state) {
        output.clear();
        Encoder encoder;
        RepeatQuery repeats;
        if (withQuery)
            repeats = [](std::int64_t index) { return index % kStillFrames != 0; };
        encoder.setVideoInput(shiftedPictures(texture), QSize(kWidth, kHeight), repeats);
        if (!parsed.ok() || !encoder.configure(parsed.config, OutputTarget::inMemory(output, "bench.mp4"))) {
            state.SkipWithError("the encoder was refused");
            return;
        }
        encoder.start();
        encoder.wait();
        if (!encoder.result() || encoder.result()->outcome != Outcome::Finished) {
            state.SkipWithError("the encode did not finish");
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(output.size());
}
BENCHMARK(BM_Encode720pWithStills)
    ->ArgName("repeatQuery")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
