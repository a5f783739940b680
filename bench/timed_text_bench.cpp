// What timed texts cost a 1920x1080 frame: three texts entering together
// (a Chinese one, one with outline and gradient, a vertical one), against the
// same frames without them. Each text is drawn once per picture and kept.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>

#include "model/item_templates.h"
#include "model/layer_codec.h"
#include "platform/notifier.h"
#include "platform/resample.h"
#include "render/frame_painter.h"
#include "render/schedule.h"

namespace {

using namespace vexa;

const QSize kFrame(1920, 1080);

// Arg 0: every text enters with the default effect; 1: each with its own
// (pulled in from the right, flying in, opening from the centre).
QString threeTexts(bool ownEffects)
{
    model::TextLayer chinese;
    chinese.left = 200;
    chinese.top = 820;
    chinese.font = QStringLiteral("黑体");
    chinese.size = 96;
    chinese.form = model::TextForm::Timed;
    model::TextLayer outlined = chinese;
    outlined.left = 200;
    outlined.top = 120;
    outlined.font = QStringLiteral("Tahoma");
    outlined.stroke = 8;
    outlined.colour1 = 0x00FFFF;
    outlined.colour2 = 0x0000FF;
    outlined.gradient = 2;
    outlined.enterEffect = ownEffects ? 3 : model::kDefaultEnterEffect;
    model::TextLayer vertical = chinese;
    vertical.left = 1700;
    vertical.top = 200;
    vertical.writing = 1;
    vertical.size = 72;
    vertical.enterEffect = ownEffects ? 52 : model::kDefaultEnterEffect;
    return model::SerializeLayerList({model::textEntry(QStringLiteral("新品上市 限时包邮"), chinese),
                                      model::textEntry(QStringLiteral("SALE -50%"), outlined),
                                      model::textEntry(QStringLiteral("正品保证"), vertical)});
}

// texts: 0 none, 1 three with the default effect, 2 three with their own.
std::shared_ptr<const render::Schedule> planWith(const QTemporaryDir& dir, int texts)
{
    QImage picture(2400, 1600, QImage::Format_RGB32);
    picture.fill(0xFF806040);
    const QString path = dir.filePath(QStringLiteral("p.jpg"));
    picture.save(path);
    model::TMyRec item = model::pictureTemplate(path, picture.width(), picture.height());
    item.Id = QStringLiteral("Pictrues1");
    item.PictureDelay = 4 * model::kSecond;
    item.TransitionDelay = 0;
    if (texts > 0)
        item.VideoAddTexts = threeTexts(texts == 2);
    render::RenderSetup setup;
    setup.outputFrame = setup.pictureArea = kFrame;
    return std::make_shared<const render::Schedule>(render::buildSchedule({item}, setup));
}

// Arg 0: without texts, 1: three texts with the default effect, 2: three
// texts with their own effects. Frames of the texts' entry (the first
// second of the picture), where every text goes through its effect.
void BM_TimedTextsEntering1080p(benchmark::State& state)
{
    platform::setResampleThreads(1);
    QTemporaryDir dir;
    const auto plan = planWith(dir, static_cast<int>(state.range(0)));
    const render::ScheduledItem& item = plan->items.at(0);
    const std::int64_t first = item.firstFrame + item.transitionFrames;
    platform::ConsoleNotifier notifier;
    render::FramePainter painter(plan, notifier);
    platform::Bitmap canvas, bare;
    // The texts must really be there: a still frame differs from the bare one.
    painter.frameAt(first + 50, canvas);
    render::FramePainter(planWith(dir, 0), notifier).frameAt(first + 50, bare);
    if ((canvas.image() != bare.image()) != (state.range(0) != 0)) {
        state.SkipWithError("the texts are not drawn as asked");
        return;
    }
    std::int64_t j = 0;
    for (auto _ : state) {
        painter.frameAt(first + j, canvas);
        j = (j + 1) % 24;
    }
    platform::setResampleThreads(0);
}
BENCHMARK(BM_TimedTextsEntering1080p)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
