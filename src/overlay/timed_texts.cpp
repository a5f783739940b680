/*
 * Draws the timed texts of one frame. paint asks timedTextStep for each text's phase. Still or
 * fully entered texts are stamped from a cached cut-out, and fade effects are redrawn directly.
 * The rest are grouped by effect and progress, so each group goes once through ApplyTextEffect on
 * a shared frame-sized layer. texts_ caches the cut-outs per key, and layer_ and effect_ are
 * reused between calls.
 */
#include "overlay/timed_texts.h"

#include <QPainter>
#include <algorithm>

#include "overlay/text_painter.h"
#include "overlay/timed_text_timing.h"
#include "transitions/transition_step.h"

namespace vexa::overlay {

using platform::Bitmap;

namespace {

// Texts using this catalogue entry skip the cut-out and the effect pass: drawFaded redraws them
// with the step's progress where drawn() passes 100.
constexpr int kFadeEffect = 119;

// True when the row holds only transparent pixels; written without an early
// exit so that the compiler can check several pixels at a time.
bool rowIsEmpty(const quint32* row, int w)
{
    quint32 any = 0;
    for (int x = 0; x < w; ++x)
        any |= row[x];
    return any == 0;
}

// The box of the non-transparent pixels of a frame-sized bitmap.
QRect paintedBox(const Bitmap& bitmap)
{
    const QImage& image = bitmap.image();
    const int w = image.width(), h = image.height();
    const uchar* bits = image.constBits();
    // Rows are reached through bytesPerLine, and each pixel is read as one 32-bit word, so any
    // non-zero word counts as painted.
    const qsizetype stride = image.bytesPerLine();
    int top = -1, bottom = -1, left = w, right = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const quint32*>(bits + y * stride);
        if (rowIsEmpty(row, w))
            continue;
        int x0 = 0;
        while (row[x0] == 0)
            ++x0;
        int x1 = w - 1;
        while (row[x1] == 0)
            --x1;
        if (top < 0)
            top = y;
        bottom = y;
        left = std::min(left, x0);
        right = std::max(right, x1);
    }
    // QRect(QPoint, QPoint) is inclusive, so one painted pixel at (5,7) gives a 1×1 box.
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

void clearBox(Bitmap& bitmap, const QRect& box)
{
    if (box.isEmpty())
        return;
    QPainter p(&bitmap.image());
    // Source mode writes the transparent colour itself, whereas source-over would leave the old
    // pixels.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(box, Qt::transparent);
}

} // namespace

void ApplyTextEffect(Bitmap& target, const Bitmap& layer, int effect, int progress, std::uint32_t seed)
{
    transitions::TransitionOverNothing(target, layer, progress, effect, seed);
}

TimedTextAnimator::TimedTextAnimator(QSize frame, int frameRate) : frame_(frame), rate_(std::max(1, frameRate))
{
}

const TimedTextAnimator::Drawn& TimedTextAnimator::drawn(std::int64_t key, const std::vector<model::ShownText>& texts,
                                                         size_t i)
{
    // The whole cache is dropped when the key or the count changes, so an index never reads
    // another list's cut-out.
    if (key != key_ || texts_.size() != texts.size()) {
        key_ = key;
        texts_.assign(texts.size(), {});
        ready_.assign(texts.size(), false);
    }
    if (!ready_[i]) {
        Bitmap whole(frame_);   // transparent
        {
            QPainter p(&whole.image());
            drawTextLayer(p, texts[i].text, texts[i].layer, {1.0, frame_, OutsideRule::Timed, 100});
        }
        const QRect box = paintedBox(whole);
        // A text that paints nothing gets a null picture, which the callers skip.
        texts_[i] = {box.isEmpty() ? Bitmap() : Bitmap(whole.image().copy(box)), box.topLeft()};
        ready_[i] = true;
    }
    return texts_[i];
}

void TimedTextAnimator::drawFaded(Bitmap& canvas, const model::ShownText& text, int progress)
{
    QPainter p(&canvas.image());
    drawTextLayer(p, text.text, text.layer, {1.0, frame_, OutsideRule::Timed, progress});
}

void TimedTextAnimator::drawThroughEffect(Bitmap& canvas, const std::vector<const Drawn*>& texts, int effect,
                                          int progress, std::uint32_t seed)
{
    if (progress <= 0)
        return;
    if (layer_.size() != frame_) {
        layer_ = Bitmap(frame_);
        layerDirty_ = QRect();
    }
    // Only what the previous group painted is cleared, not the whole frame.
    clearBox(layer_, layerDirty_);
    layerDirty_ = QRect();
    {
        QPainter p(&layer_.image());
        for (const Drawn* text : texts) {
            if (text->picture.isNull())
                continue;
            p.drawImage(text->at, text->picture.image());
            layerDirty_ |= QRect(text->at, text->picture.size());
        }
    }
    if (layerDirty_.isEmpty())
        return;
    ApplyTextEffect(effect_, layer_, effect, progress, seed);
    // Only the painted part of the effect's output is then drawn onto the canvas.
    const QRect box = paintedBox(effect_);
    if (box.isEmpty())
        return;
    QPainter p(&canvas.image());
    p.drawImage(box.topLeft(), effect_.image(), box);
}

void TimedTextAnimator::paint(Bitmap& canvas, std::int64_t key, const std::vector<model::ShownText>& texts,
                              int total, int f, int mode)
{
    // Texts that go through the same effect at the same progress are moved
    // together, as one layer: one pass of the effect over the frame.
    struct Group {
        int effect, progress;
        std::vector<const Drawn*> texts;
        std::uint32_t seed;
    };
    std::vector<Group> groups;
    const int n = static_cast<int>(texts.size());
    for (int i = 0; i < n; ++i) {
        const TimedTextStep step = timedTextStep(i, n, total, f, mode, rate_);
        const model::ShownText& text = texts[static_cast<size_t>(i)];
        if (step.phase == TimedTextStep::Phase::Hidden)
            continue;
        // A text at the end of its entry is whole: drawn as when it stays.
        if (step.phase == TimedTextStep::Phase::Still || step.progress >= 100) {
            const Drawn& whole = drawn(key, texts, static_cast<size_t>(i));
            if (!whole.picture.isNull()) {
                QPainter p(&canvas.image());
                p.drawImage(whole.at, whole.picture.image());
            }
            continue;
        }
        const int effect =
            step.phase == TimedTextStep::Phase::Entering ? text.layer.enterEffect : text.layer.exitEffect;
        if (effect == kFadeEffect) {
            drawFaded(canvas, text, step.progress);
            continue;
        }
        const Drawn* whole = &drawn(key, texts, static_cast<size_t>(i));
        auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
            return g.effect == effect && g.progress == step.progress;
        });
        if (group == groups.end())
            groups.push_back({effect, step.progress, {whole}, static_cast<std::uint32_t>(key * 131 + i + 1)});
        else
            group->texts.push_back(whole);
    }
    // Groups are drawn after the still and faded texts, so animated texts lie above them.
    for (const Group& group : groups)
        drawThroughEffect(canvas, group.texts, group.effect, group.progress, group.seed);
}

} // namespace vexa::overlay
