/*
 * Times one pan or zoom step of the motion renderer at 720p and 1080p, from a working copy just
 * larger than the area and from the full 6000 x 4000 picture. Each table case is registered at
 * start-up as its own benchmark, run with thread arguments 1 and 0. An untimed step at the middle
 * of the motion must draw something or the case is skipped; timed steps then walk frames 0 to 99
 * in a loop and report steps per second.
 */
#include <benchmark/benchmark.h>

#include <QSize>
#include <cstdint>
#include <map>
#include <utility>

#include "platform/resample.h"
#include "resample_threads.h"
#include "render/motion.h"

using vexa::platform::Bitmap;
using namespace vexa::render;

namespace {

constexpr int kMotionFrames = 100;

// An opaque picture with detail in both directions, built once per size.
const Bitmap& pictureOfSize(QSize size)
{
    // Entries of a std::map keep their addresses, so a returned reference stays valid while later
    // sizes are added.
    static std::map<std::pair<int, int>, Bitmap> cache;
    auto [it, inserted] = cache.try_emplace({size.width(), size.height()});
    if (inserted) {
        Bitmap b(size);
        for (int y = 0; y < size.height(); ++y) {
            std::uint32_t* row = b.row(y);
            for (int x = 0; x < size.width(); ++x) {
                // Red rises across the width and green down the height: at width 1320, x = 660
                // gives 660 * 255 / 1320 = 127.
                const std::uint32_t r = static_cast<std::uint32_t>(x * 255 / size.width());
                const std::uint32_t g = static_cast<std::uint32_t>(y * 255 / size.height());
                const std::uint32_t bl = static_cast<std::uint32_t>(((x / 16) ^ (y / 16)) & 1 ? 220 : 40);
                row[x] = 0xFF000000u | (r << 16) | (g << 8) | bl;
            }
        }
        it->second = std::move(b);
    }
    return it->second;
}

bool hasContent(const Bitmap& b)
{
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) != 0u)
                return true;
    return false;
}

enum class Step { Zoom, Pan };

void runStep(Step step, const Bitmap& picture, Bitmap& area, double x)
{
    if (step == Step::Zoom)
        drawZoomStep(picture, area, {true, true}, ZoomKind::Push, 4, x, kMotionFrames);
    else
        drawPanStep(picture, area, {true, true}, 6, x, kMotionFrames);
}

// One motion frame per iteration, walking through the motion so the source
// window moves by a fraction of a pixel each time, as in a real video.
void BM_MotionStep(benchmark::State& state, Step step, QSize pictureSize, QSize areaSize)
{
    const ResampleThreads threads(static_cast<int>(state.range(0)));
    const Bitmap& picture = pictureOfSize(pictureSize);
    Bitmap area(areaSize);
    // The middle frame, 50 of 100, is drawn untimed as the check.
    runStep(step, picture, area, kMotionFrames / 2);
    if (!hasContent(area)) {
        state.SkipWithError("the motion step drew nothing");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        runStep(step, picture, area, frame);
        // The frame wraps from 99 back to 0, so the motion repeats instead of running past its
        // end.
        frame = (frame + 1) % kMotionFrames;
        benchmark::DoNotOptimize(area.row(0));
        benchmark::ClobberMemory();
    }
    // kIsRate divides the iteration count by the measured time, giving steps drawn per second.
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The working copies the loader makes from a 6000 x 4000 picture in speed
// mode (just above the area, even sides), and the whole picture in quality mode.
struct Case {
    const char* name;
    Step step;
    QSize picture;
    QSize area;
};
const Case kCases[] = {
    {"BM_MotionStep/zoom_720p_speed", Step::Zoom, {1320, 880}, {1280, 720}},
    {"BM_MotionStep/pan_720p_speed", Step::Pan, {1320, 880}, {1280, 720}},
    {"BM_MotionStep/zoom_1080p_speed", Step::Zoom, {1980, 1320}, {1920, 1080}},
    {"BM_MotionStep/pan_1080p_speed", Step::Pan, {1980, 1320}, {1920, 1080}},
    {"BM_MotionStep/zoom_720p_quality", Step::Zoom, {6000, 4000}, {1280, 720}},
    {"BM_MotionStep/pan_720p_quality", Step::Pan, {6000, 4000}, {1280, 720}},
    {"BM_MotionStep/zoom_1080p_quality", Step::Zoom, {6000, 4000}, {1920, 1080}},
    {"BM_MotionStep/pan_1080p_quality", Step::Pan, {6000, 4000}, {1920, 1080}},
};

const bool kRegistered = [] {
    for (const Case& c : kCases)
        benchmark::RegisterBenchmark(c.name, BM_MotionStep, c.step, c.picture, c.area)
            ->ArgName("threads")
            ->Arg(1)
            ->Arg(0)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
