// The frame clock alone: ten pictures at 1280x720 with pan/zoom and
// cross-fades, as a product video of 60 s is made. Reports frames per second.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "model/item_templates.h"
#include "platform/notifier.h"
#include "platform/random.h"
#include "platform/resample.h"
#include "render/frame_renderer.h"
#include "render/motion_list.h"

namespace {

using namespace vexa;

std::vector<model::TMyRec> benchItems(const QTemporaryDir& dir)
{
    std::vector<model::TMyRec> items;
    for (int i = 0; i < 10; ++i) {
        QImage img(2400, 1600, QImage::Format_RGB32);
        QPainter p(&img);
        QLinearGradient g(0, 0, 2400, 1600);
        g.setColorAt(0, QColor::fromHsv(i * 36, 200, 230));
        g.setColorAt(1, QColor::fromHsv((i * 36 + 120) % 360, 180, 120));
        p.fillRect(img.rect(), g);
        p.fillRect(600, 400, 1200, 800, QColor(250, 250, 245));
        p.end();
        const QString path = dir.filePath(QStringLiteral("p%1.jpg").arg(i));
        img.save(path, "JPEG", 90);
        model::TMyRec item = model::pictureTemplate(path, 2400, 1600);
        item.Id = QStringLiteral("Pictrues%1").arg(i + 1);
        item.TransitionID = 119;
        item.TransitionDelay = i == 0 ? 200000 : 1000000;
        item.PictureDelay = 5000000;
        render::applyMotionEntry(item, 1 + (i * 5) % 26);  // zooms and pans of every kind
        items.push_back(item);
    }
    return items;
}

void BM_RendererTenPictures720p(benchmark::State& state)
{
    platform::setResampleThreads(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const auto items = benchItems(dir);
    platform::ConsoleNotifier notifier;
    std::int64_t frames = 0;
    for (auto _ : state) {
        render::RenderSetup setup;
        render::FrameRenderer renderer(items, setup, notifier);
        platform::Bitmap canvas(setup.outputFrame);
        std::int64_t f = 0;
        while (renderer.readFrame(canvas, f * model::kSecond / 25, f) == render::FrameRenderer::Result::Frame)
            ++f;
        // 0.2 + 9 x 1 s of transitions and 10 x 5 s of display at 25 fps.
        if (f != 1480 || canvas.pixel(640, 360) == 0) {
            state.SkipWithError("the renderer did not produce the whole video");
            return;
        }
        frames += f;
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    platform::setResampleThreads(0);
}
BENCHMARK(BM_RendererTenPictures720p)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace
