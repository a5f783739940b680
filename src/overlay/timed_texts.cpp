#include "overlay/timed_texts.h"

#include <QPainter>

#include "overlay/text_painter.h"
#include "overlay/timed_text_timing.h"
#include "transitions/transition_step.h"

namespace vexa::overlay {

using platform::Bitmap;

namespace {

constexpr int kFadeEffect = 119;

// The box of the non-transparent pixels of a frame-sized bitmap.
QRect paintedBox(const Bitmap& bitmap)
{
    const QImage& image = bitmap.image();
    int top = -1, bottom = -1, left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
        int x0 = 0;
        while (x0 < image.width() && row[x0] == 0)
            ++x0;
        if (x0 == image.width())
            continue;
        int x1 = image.width() - 1;
        while (row[x1] == 0)
            --x1;
        if (top < 0)
            top = y;
        bottom = y;
        left = std::min(left, x0);
        right = std::max(right, x1);
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

void clearBox(Bitmap& bitmap, const QRect& box)
{
    if (box.isEmpty())
        return;
    QPainter p(&bitmap.image());
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(box, Qt::transparent);
}

} // namespace

void ApplyTextEffect(Bitmap& target, const Bitmap& layer, int effect, int progress, std::uint32_t seed)
{
    const Bitmap nothing(layer.size());
    transitions::TransitionStep(target, layer, nothing, progress, effect, 0, seed);
}

TimedTextAnimator::TimedTextAnimator(QSize frame, int frameRate) : frame_(frame), rate_(std::max(1, frameRate))
{
}

const TimedTextAnimator::Drawn& TimedTextAnimator::drawn(std::int64_t key, const std::vector<model::ShownText>& texts,
                                                         size_t i)
{
    if (key != key_ || texts_.size() != texts.size()) {
        key_ = key;
        texts_.assign(texts.size(), {});
        ready_.assign(texts.size(), false);
    }
    if (!ready_[i]) {
        Bitmap whole(frame_);
        whole.fill(0);
        {
            QPainter p(&whole.image());
            drawTextLayer(p, texts[i].text, texts[i].layer, {1.0, frame_, OutsideRule::Timed, 100});
        }
        const QRect box = paintedBox(whole);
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

void TimedTextAnimator::drawThroughEffect(Bitmap& canvas, const Drawn& text, int effect, int progress,
                                          std::uint32_t seed)
{
    if (text.picture.isNull() || progress <= 0)
        return;
    if (layer_.size() != frame_) {
        layer_ = Bitmap(frame_);
        layer_.fill(0);
        layerDirty_ = QRect();
    }
    clearBox(layer_, layerDirty_);
    {
        QPainter p(&layer_.image());
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(text.at, text.picture.image());
    }
    layerDirty_ = QRect(text.at, text.picture.size());
    ApplyTextEffect(effect_, layer_, effect, progress, seed);
    const QRect box = paintedBox(effect_);
    if (box.isEmpty())
        return;
    QPainter p(&canvas.image());
    p.drawImage(box.topLeft(), effect_.image(), box);
}

void TimedTextAnimator::paint(Bitmap& canvas, std::int64_t key, const std::vector<model::ShownText>& texts,
                              int total, int f, int mode)
{
    const int n = static_cast<int>(texts.size());
    for (int i = 0; i < n; ++i) {
        const TimedTextStep step = timedTextStep(i, n, total, f, mode, rate_);
        const model::ShownText& text = texts[static_cast<size_t>(i)];
        const auto seed = static_cast<std::uint32_t>(key * 131 + i + 1);
        switch (step.phase) {
        case TimedTextStep::Phase::Hidden:
            break;
        case TimedTextStep::Phase::Still: {
            const Drawn& whole = drawn(key, texts, static_cast<size_t>(i));
            if (!whole.picture.isNull()) {
                QPainter p(&canvas.image());
                p.drawImage(whole.at, whole.picture.image());
            }
            break;
        }
        case TimedTextStep::Phase::Entering:
        case TimedTextStep::Phase::Leaving: {
            const int effect = step.phase == TimedTextStep::Phase::Entering ? text.layer.enterEffect
                                                                             : text.layer.exitEffect;
            if (effect == kFadeEffect)
                drawFaded(canvas, text, step.progress);
            else
                drawThroughEffect(canvas, drawn(key, texts, static_cast<size_t>(i)), effect, step.progress, seed);
            break;
        }
        }
    }
}

} // namespace vexa::overlay
