// Frames from the plan of a run at 1280x720: the whole video pulled in order
// (ten pictures with pan/zoom and cross-fades, as a product video of 60 s is
// made), single frames in any order with the source cached and from a cold
// 12-megapixel JPEG, and the plan built for a long list.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "model/item_templates.h"
#include "platform/notifier.h"
#include "platform/random.h"
#include "platform/resample.h"
#include "render/frame_painter.h"
#include "render/motion_list.h"
#include "render/schedule.h"
#include "render/template_scene.h"
#include "templates/scene_state.h"

namespace {

using namespace vexa;

QString benchPicture(const QTemporaryDir& dir, int i, QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor::fromHsv(i * 36 % 360, 200, 230));
    g.setColorAt(1, QColor::fromHsv((i * 36 + 120) % 360, 180, 120));
    p.fillRect(img.rect(), g);
    p.fillRect(size.width() / 4, size.height() / 4, size.width() / 2, size.height() / 2, QColor(250, 250, 245));
    p.end();
    const QString path = dir.filePath(QStringLiteral("p%1-%2.jpg").arg(i).arg(size.width()));
    img.save(path, "JPEG", 90);
    return path;
}

std::vector<model::TMyRec> benchItems(const QTemporaryDir& dir, int count, QSize size, bool motion)
{
    std::vector<model::TMyRec> items;
    for (int i = 0; i < count; ++i) {
        const QString path = benchPicture(dir, i, size);
        model::TMyRec item = model::pictureTemplate(path, size.width(), size.height());
        item.Id = QStringLiteral("Pictrues%1").arg(i + 1);
        item.TransitionID = 119;
        item.TransitionDelay = i == 0 ? 200000 : 1000000;
        item.PictureDelay = 5000000;
        if (motion)
            render::applyMotionEntry(item, 1 + (i * 5) % 26);  // zooms and pans of every kind
        items.push_back(item);
    }
    return items;
}

std::shared_ptr<const render::Schedule> planOf(std::vector<model::TMyRec> items)
{
    return std::make_shared<const render::Schedule>(render::buildSchedule(std::move(items), render::RenderSetup{}));
}

void BM_SequentialTenPictures720p(benchmark::State& state)
{
    platform::setResampleThreads(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const auto plan = planOf(benchItems(dir, 10, {2400, 1600}, true));
    platform::ConsoleNotifier notifier;
    std::int64_t frames = 0;
    for (auto _ : state) {
        render::FramePainter painter(plan, notifier);
        platform::Bitmap canvas;
        std::int64_t f = 0;
        while (painter.frameAt(f, canvas))
            ++f;
        // 0.2 + 9 x 1 s of transitions and 10 x 5 s of display at 25 fps.
        if (f != 1480 || canvas.pixel(640, 360) == 0) {
            state.SkipWithError("the painter did not produce the whole video");
            return;
        }
        frames += f;
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    platform::setResampleThreads(0);
}
BENCHMARK(BM_SequentialTenPictures720p)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// Frames asked for in a random order, from pictures whose prepared copies
// are in the cache (Arg 1: with motion, 0: still pictures).
void BM_RandomFrameCached720p(benchmark::State& state)
{
    platform::setResampleThreads(1);
    QTemporaryDir dir;
    const auto plan = planOf(benchItems(dir, 3, {2400, 1600}, state.range(0) != 0));
    platform::ConsoleNotifier notifier;
    render::FramePainter painter(plan, notifier);
    platform::Bitmap canvas;
    for (std::int64_t f = 0; f < plan->totalFrames; f += 10)
        painter.frameAt(f, canvas);   // fills the cache
    platform::RandomGenerator draw(7);
    for (auto _ : state)
        painter.frameAt(draw.between(0, static_cast<int>(plan->totalFrames) - 1), canvas);
    platform::setResampleThreads(0);
}
BENCHMARK(BM_RandomFrameCached720p)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Repetitions(5)->ReportAggregatesOnly(true);

// A frame of a 12-megapixel JPEG nothing has read yet: decoding, fitting and
// drawing from a new painter each time.
void BM_ColdFrameTwelveMegapixelJpeg720p(benchmark::State& state)
{
    platform::setResampleThreads(1);
    QTemporaryDir dir;
    const auto plan = planOf(benchItems(dir, 1, {4000, 3000}, false));
    platform::ConsoleNotifier notifier;
    platform::Bitmap canvas;
    for (auto _ : state) {
        render::FramePainter painter(plan, notifier);
        painter.frameAt(plan->totalFrames / 2, canvas);
    }
    platform::setResampleThreads(0);
}
BENCHMARK(BM_ColdFrameTwelveMegapixelJpeg720p)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A frame at 1920x1080 on a shipped stage (still background, edge, a window
// turned 6 degrees) with pan/zoom in the window, sources cached, one core.
void BM_TemplatedFrame1080p(benchmark::State& state)
{
    platform::setResampleThreads(1);
    QTemporaryDir dir;
    render::RenderSetup setup;
    setup.outputFrame = setup.pictureArea = QSize(1920, 1080);
    const templates::CurrentTemplate stage = templates::SetCurTemplate(
        QStringLiteral("polaroid-tilted.vxt"), templates::TemplateFolders(QStringLiteral(VEXA_SOURCE_DATA_DIR "/")),
        setup.outputFrame);
    render::applyTemplate(setup, stage);
    if (setup.sceneMode == 0) {
        state.SkipWithError("the template was not applied");
        return;
    }
    const auto plan = std::make_shared<const render::Schedule>(
        render::buildSchedule(benchItems(dir, 3, {2400, 1600}, true), setup));
    platform::ConsoleNotifier notifier;
    render::FramePainter painter(plan, notifier);
    platform::Bitmap canvas;
    for (std::int64_t f = 0; f < plan->totalFrames; f += 10)
        painter.frameAt(f, canvas);
    platform::RandomGenerator draw(5);
    for (auto _ : state)
        painter.frameAt(draw.between(0, static_cast<int>(plan->totalFrames) - 1), canvas);
    platform::setResampleThreads(0);
}
BENCHMARK(BM_TemplatedFrame1080p)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The plan of 1,000 items (the files are not read).
void BM_PlanOfAThousandItems(benchmark::State& state)
{
    std::vector<model::TMyRec> items;
    for (int i = 0; i < 1000; ++i) {
        model::TMyRec item = model::pictureTemplate(QStringLiteral("/pictures/p%1.jpg").arg(i), 1600, 1200);
        item.PictureDelay = 2000000;
        item.TransitionDelay = 700000;
        item.TransitionID = 1 + i % 176;
        render::applyMotionEntry(item, 1 + i % 26);
        items.push_back(item);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(render::buildSchedule(items, render::RenderSetup{}));
}
BENCHMARK(BM_PlanOfAThousandItems)->Unit(benchmark::kMillisecond);

} // namespace
