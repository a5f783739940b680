// What one redraw of the picture editor's preview costs: every change (a
// typed size, a step of the mouse) draws the whole preview anew from the
// editing surface, turned and coloured, with its edge, sticker and texts.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "model/layer_codec.h"
#include "platform/notifier.h"
#include "shell/editor_preview.h"

namespace {

using namespace vexa;

void BM_EditorPreviewRedraw(benchmark::State& state)
{
    // A working picture of 1600 x 1200 shown in a preview area of 760 x 640.
    QImage photo(1600, 1200, platform::Bitmap::kFormat);
    photo.fill(QColor(200, 180, 150));
    QPainter(&photo).fillRect(400, 300, 800, 600, QColor(30, 140, 120));
    const platform::Bitmap surface(photo);

    QTemporaryDir dir;
    QImage sticker(300, 300, QImage::Format_ARGB32);
    sticker.fill(QColor(220, 40, 40, 200));
    const QString stickerFile = dir.filePath(QStringLiteral("sticker.png"));
    sticker.save(stickerFile);

    model::TextLayer price;
    price.left = 80;
    price.top = 60;
    price.size = 120;
    price.stroke = 8;
    model::TextLayer note = price;
    note.top = 900;
    note.size = 72;
    note.rotation = 15;
    note.plate = true;
    model::StickerLayer placed;
    placed.left = 1100;
    placed.top = 100;
    placed.shape = 1;
    placed.border = 6;

    app::EditorPicture picture;
    picture.surface = &surface;
    picture.turn = state.range(0) ? 90 : 0;
    picture.effect = state.range(0) ? 1 : 0;
    picture.texts = model::SerializeLayerList({model::textEntry(QStringLiteral("¥99 新品"), price),
                                               model::textEntry(QStringLiteral("限时特价 包邮"), note)});
    picture.stickers = model::SerializeLayerList({model::stickerEntry(stickerFile, placed)});
    app::PreviewSelection selection;
    selection.text = 1;
    platform::SilentNotifier quiet;
    for (auto _ : state) {
        const app::EditorPreview preview = app::drawEditorPreview(picture, {760, 640}, selection, quiet);
        benchmark::DoNotOptimize(preview.image.constBits());
    }
}
// 0: as it is; 1: turned a quarter and in black and white.
BENCHMARK(BM_EditorPreviewRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
