/*
 * Times three stages of the collage background at a 1280 x 720 output: blurring a square picture
 * of the collage's side, building a whole collage from thirteen JPEG files, and drawing the turned
 * scene into a frame. Each benchmark first runs its work once and skips with an error if the
 * result is wrong, so a broken stage never reports a time. The thread count is passed to
 * ResampleThreads from the argument, and all three benchmarks are registered by name at start-up.
 */
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <atomic>
#include <cstdint>

#include "resample_threads.h"
#include "render/collage_background.h"
#include "render/collage_layout.h"
#include "render/gaussian_blur.h"
#include "render/scene_turn.h"

using vexa::platform::Bitmap;
using namespace vexa::render;

namespace {

const QSize kOutput{1280, 720};

// A picture with detail, so the blur has something to smooth.
Bitmap detailed(QSize size)
{
    Bitmap b(size);
    for (int y = 0; y < size.height(); ++y) {
        std::uint32_t* row = b.row(y);
        for (int x = 0; x < size.width(); ++x) {
            // Cells of 8 x 8 pixels alternate between 220 and 40 in red and blue, while green
            // climbs with x: x = 10, y = 3 gives cell parity 1, so the pixel is 0xFFDC0ADC.
            const std::uint32_t v = ((x / 8) ^ (y / 8)) & 1 ? 220 : 40;
            row[x] = 0xFF000000u | (v << 16) | (static_cast<std::uint32_t>(x & 0xFF) << 8) | v;
        }
    }
    return b;
}

// Thirteen photos of a typical shop size, written once as JPEG files.
struct PictureFolder {
    QTemporaryDir dir;
    std::vector<CollageSource> pictures;

    PictureFolder()
    {
        for (int i = 0; i < 13; ++i) {
            QImage image(1200, 900, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(i * 27, 180, 220));
            QPainter p(&image);
            p.fillRect(100 + i * 20, 100, 400, 300, Qt::white);
            p.end();
            CollageSource s;
            s.file = dir.filePath(QStringLiteral("p%1.jpg").arg(i));
            image.save(s.file, "JPG", 90);
            pictures.push_back(s);
        }
    }
};

void BM_GaussianBlur(benchmark::State& state)
{
    const ResampleThreads threads(static_cast<int>(state.range(0)));
    const int side = collageSide(kOutput);
    const Bitmap source = detailed({side, side});
    Bitmap bmp = source;
    GaussianBlur(bmp, 6, 3.0);
    // Comparing against the untouched source catches a blur that left the pixels as they were.
    if (bmp.image() == source.image()) {
        state.SkipWithError("the blur changed nothing");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        bmp = source;
        // The copy and the detach happen while timing is paused, so each pass measures only the
        // blur.
        bmp.image().detach();
        state.ResumeTiming();
        GaussianBlur(bmp, 6, 3.0);
        benchmark::DoNotOptimize(bmp.row(0));
    }
}

void BM_CollageBuild(benchmark::State& state)
{
    const ResampleThreads threads(static_cast<int>(state.range(0)));
    // Static, so the thirteen files are written and encoded once per process and shared by both
    // thread arguments.
    static PictureFolder folder;
    CollageRequest request;
    request.outputFrame = kOutput;
    request.pictures = folder.pictures;
    request.seed = 1;
    const std::atomic<bool> cancel{false};
    CollageCursor cursor;
    const auto check = BuildCollageBackground(request, cursor, cancel);
    if (!check || check->stickers.size() != 13 || check->backdrop.width() != 1468) {
        state.SkipWithError("the collage is not 13 pictures on 1468 x 1468");
        return;
    }
    for (auto _ : state) {
        const auto collage = BuildCollageBackground(request, cursor, cancel);
        benchmark::DoNotOptimize(collage->backdrop.pixel(0, 0));
    }
}

// The per-frame cost of show mode 2: the full-diagonal scene turned into the frame.
void BM_TurnedScene(benchmark::State& state)
{
    const int side = collageSide(kOutput);
    const Bitmap scene = detailed({side, side});
    Bitmap frame(kOutput);
    DrawTurnedScene(frame, scene, -33.5);
    if (frame.pixel(640, 360) == 0u) {
        state.SkipWithError("the scene was not drawn");
        return;
    }
    double angle = -33.5;
    for (auto _ : state) {
        DrawTurnedScene(frame, scene, angle);
        // Each iteration turns the scene a little further, so no two timed frames use the same
        // angle; after 1000 iterations the angle reaches 6.5.
        angle += 0.04;
        benchmark::DoNotOptimize(frame.row(0));
    }
}

// The lambda runs during static initialisation, so the benchmarks exist before main hands control
// to the library; each name's suffix marks the size it uses.
const bool kRegistered = [] {
    benchmark::RegisterBenchmark("BM_GaussianBlur/1468", BM_GaussianBlur)
        ->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CollageBuild/720p", BM_CollageBuild)
        ->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_TurnedScene/720p", BM_TurnedScene)->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
