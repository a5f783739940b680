#pragma once

#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

#include "model/layer_codec.h"
#include "platform/bitmap.h"

// Timed texts on the frames of a run: each text enters through a transition
// of the catalogue, stays, and leaves through another (`AnimateTimedTexts`).
namespace vexa::overlay {

// `ApplyTextEffect`: `target` (frame-sized) becomes the text layer `layer`
// (frame-sized, transparent around the text) at `progress` percent of
// catalogue entry `effect` over nothing: nothing at 0, the whole layer at 100.
// `seed` keeps random patterns of one animation still.
void ApplyTextEffect(platform::Bitmap& target, const platform::Bitmap& layer, int effect, int progress,
                     std::uint32_t seed);

class TimedTextAnimator {
public:
    // Texts are laid out on frames of `frame` size; animations last at most
    // `frameRate` frames.
    TimedTextAnimator(QSize frame, int frameRate);

    // Draws `texts` at frame f (1 .. total) of their time in `mode`. `key`
    // names the list (one per picture or segment): its texts are drawn once
    // and kept while the same key is asked for.
    void paint(platform::Bitmap& canvas, std::int64_t key, const std::vector<model::ShownText>& texts, int total,
               int f, int mode);

private:
    struct Drawn {
        platform::Bitmap picture;  // the text at full strength, cut to its box
        QPoint at;                 // where the box lies on the frame
    };

    const Drawn& drawn(std::int64_t key, const std::vector<model::ShownText>& texts, size_t i);
    void drawFaded(platform::Bitmap& canvas, const model::ShownText& text, int progress);
    void drawThroughEffect(platform::Bitmap& canvas, const std::vector<const Drawn*>& texts, int effect,
                           int progress, std::uint32_t seed);

    QSize frame_;
    int rate_;
    std::int64_t key_ = -1;
    std::vector<Drawn> texts_;        // of key_, by index
    std::vector<bool> ready_;
    platform::Bitmap layer_;          // the texts of one effect placed on the frame, transparent elsewhere
    QRect layerDirty_;                // the part of layer_ that may not be transparent
    platform::Bitmap effect_;         // the text after its effect
};

} // namespace vexa::overlay
