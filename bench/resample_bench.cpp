#include <benchmark/benchmark.h>

#include <QRectF>
#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "platform/resample.h"

// Picture fitting and pan/zoom frames through the bicubic resampler. Each
// benchmark's argument is the thread count (1 = one core, 0 = every core).
// Run with --benchmark_filter=Resample.

namespace {

using vexa::platform::Bitmap;

// A photo-like opaque picture: smooth gradients plus fine noise, made once
// per size.
const Bitmap& picture(int width, int height)
{
    static std::map<std::pair<int, int>, Bitmap> made;
    auto it = made.find({width, height});
    if (it != made.end())
        return it->second;
    Bitmap b(width, height);
    std::uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = b.row(y);
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = int(seed >> 28);
            const int r = (x * 255 / width + grain) & 0xFF;
            const int g = (y * 255 / height + grain) & 0xFF;
            const int bl = ((x + y) * 127 / (width + height) + 64 + grain) & 0xFF;
            row[x] = 0xFF000000u | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(bl);
        }
    }
    return made.emplace(std::make_pair(width, height), std::move(b)).first->second;
}

// The timing counts only if the frame was really drawn: the target filled
// with opaque, varied pixels and nothing outside it touched.
bool drawnProperly(const Bitmap& frame, const QRectF& target)
{
    const QRect inside = target.toAlignedRect();
    if (frame.isNull() || !frame.rect().contains(inside))
        return false;
    std::uint32_t first = frame.pixel(inside.left() + 1, inside.top() + 1);
    bool varied = false;
    for (int y = inside.top() + 1; y < inside.bottom(); y += 7)
        for (int x = inside.left() + 1; x < inside.right(); x += 7) {
            const std::uint32_t p = frame.pixel(x, y);
            if (p >> 24 != 0xFFu)
                return false;
            varied = varied || p != first;
        }
    if (inside.left() > 0 && frame.pixel(inside.left() - 1, inside.center().y()) != 0u)
        return false;
    return varied;
}

// The central 16:9 band of a picture, shrunk to `share` of its size about its
// centre and nudged by a fraction of a pixel, as one pan/zoom frame asks.
QRectF motionWindow(QSize picture, double share)
{
    const double bandHeight = picture.width() * 9.0 / 16.0;
    const double w = picture.width() * share;
    const double h = std::min<double>(bandHeight, picture.height()) * share;
    return QRectF((picture.width() - w) / 2 + 0.37, (picture.height() - h) / 2 + 0.21, w, h);
}

void run(benchmark::State& state, QSize sourceSize, QRectF source, QSize frameSize, QRectF target)
{
    vexa::platform::setResampleThreads(int(state.range(0)));
    const Bitmap& src = picture(sourceSize.width(), sourceSize.height());
    Bitmap frame(frameSize);
    vexa::platform::resampleBicubic(src, source, frame, target);
    if (!drawnProperly(frame, target)) {
        state.SkipWithError("the resampled frame is not a real picture");
        return;
    }
    for (auto _ : state) {
        vexa::platform::resampleBicubic(src, source, frame, target);
        benchmark::DoNotOptimize(frame.row(0));
        benchmark::ClobberMemory();
    }
    state.counters["threads"] = double(vexa::platform::resampleThreads());
    vexa::platform::setResampleThreads(0);
}

// 6000x4000 fitted whole (pillar-boxed) into the frame.
void ResampleFitWhole(benchmark::State& state, QSize frame)
{
    const double w = frame.height() * 6000.0 / 4000.0;
    run(state, {6000, 4000}, QRectF(0, 0, 6000, 4000), frame, QRectF((frame.width() - w) / 2, 0, w, frame.height()));
}

// 6000x4000 cropped to cover the frame (its central 16:9 band).
void ResampleFitCover(benchmark::State& state, QSize frame)
{
    run(state, {6000, 4000}, QRectF(0, 312.5, 6000, 3375), frame, QRectF(0, 0, frame.width(), frame.height()));
}

// One pan/zoom frame straight from the full photo.
void ResampleMotionFromPhoto(benchmark::State& state, QSize frame)
{
    run(state, {6000, 4000}, motionWindow({6000, 4000}, 0.9), frame, QRectF(0, 0, frame.width(), frame.height()));
}

// One pan/zoom frame from the working copy the loader prepares (the usual case).
void ResampleMotionFromWorkingCopy(benchmark::State& state, QSize frame, QSize copy)
{
    run(state, copy, motionWindow(copy, 0.9), frame, QRectF(0, 0, frame.width(), frame.height()));
}

void threadArgs(benchmark::internal::Benchmark* b)
{
    b->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK_CAPTURE(ResampleFitWhole, 720p, QSize(1280, 720))->Apply(threadArgs);
BENCHMARK_CAPTURE(ResampleFitWhole, 1080p, QSize(1920, 1080))->Apply(threadArgs);
BENCHMARK_CAPTURE(ResampleFitCover, 720p, QSize(1280, 720))->Apply(threadArgs);
BENCHMARK_CAPTURE(ResampleFitCover, 1080p, QSize(1920, 1080))->Apply(threadArgs);
BENCHMARK_CAPTURE(ResampleMotionFromPhoto, 720p, QSize(1280, 720))->Apply(threadArgs);
BENCHMARK_CAPTURE(ResampleMotionFromPhoto, 1080p, QSize(1920, 1080))->Apply(threadArgs);
BENCHMARK_CAPTURE(ResampleMotionFromWorkingCopy, 720p, QSize(1280, 720), QSize(1312, 875))->Apply(threadArgs);
BENCHMARK_CAPTURE(ResampleMotionFromWorkingCopy, 1080p, QSize(1920, 1080), QSize(1968, 1312))
    ->Apply(threadArgs);
