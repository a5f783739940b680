#include "render/frame_layers.h"

#include <algorithm>

#include "render/schedule.h"

namespace vexa::render {

bool LayerSpan::has(Layer layer) const
{
    return std::find(layers.begin(), layers.end(), layer) != layers.end();
}

namespace {

class SpanBuilder {
public:
    explicit SpanBuilder(const Schedule& plan) : plan_(plan), setup_(plan.setup) {}

    std::vector<LayerSpan> build()
    {
        segment(true, 0, plan_.headerFrames);
        for (const ScheduledItem& item : plan_.items) {
            if (item.firstFrame >= plan_.bodyEnd)
                break;
            if (item.isClip)
                clip(item);
            else
                picture(item);
        }
        // Frames the body leaves before the trailer hold its last frame.
        const std::int64_t trailer = plan_.trailerFirst >= 0 ? plan_.trailerFirst : plan_.totalFrames;
        if (plan_.bodyEnd > plan_.headerFrames && !spans_.empty())
            add(plan_.bodyEnd, trailer, std::vector<Layer>(spans_.back().layers));
        if (plan_.trailerFirst >= 0)
            segment(false, plan_.trailerFirst, plan_.totalFrames);
        return std::move(spans_);
    }

private:
    void add(std::int64_t first, std::int64_t end, std::vector<Layer> layers)
    {
        end = std::min(end, plan_.totalFrames);
        if (end > first)
            spans_.push_back({first, end, std::move(layers)});
    }

    void segment(bool header, std::int64_t first, std::int64_t end)
    {
        const SegmentSetup& s = header ? setup_.header : setup_.trailer;
        if (end <= first)
            return;
        if (s.isVideo) {
            // A clip shows alone: no edge, watermark or text over it.
            std::vector<Layer> layers;
            if (setup_.backgroundEnabled && setup_.sceneMode == 0)
                layers.push_back(Layer::Background);
            layers.push_back(Layer::SegmentClip);
            add(first, end, std::move(layers));
            return;
        }
        std::vector<Layer> layers{Layer::SegmentPicture};
        if (s.showEdge && setup_.sceneMode == 0 && edgeShown())
            layers.push_back(Layer::Edge);
        if (setup_.hasWatermark && s.showLogo)
            layers.push_back(Layer::Watermark);
        // Its timed texts run over its whole seconds.
        const std::int64_t texts =
            s.timedLayers.empty() ? 0 : static_cast<std::int64_t>(s.duration / model::kSecond) * setup_.OutFrameRate;
        std::vector<Layer> withTexts = layers;
        withTexts.push_back(Layer::TimedTexts);
        add(first, std::min(end, first + texts), std::move(withTexts));
        add(std::max(first, std::min(end, first + texts)), end, std::move(layers));
    }

    // The layers of a body span; `picture` is the item's own layer.
    std::vector<Layer> body(const ScheduledItem& item, bool transition, bool texts) const
    {
        std::vector<Layer> layers;
        // Show mode 1 keeps a scene's background video for its first style.
        const bool videoBehind = setup_.sceneMode == 2 && setup_.painters.sceneBackground &&
                                 !(setup_.showMode == 1 && setup_.showStyle != 0);
        if (videoBehind)
            layers.push_back(Layer::SceneVideo);
        // The background picture shows under fitted pictures; the first
        // transition after a header shows the fill colour instead. A scene's
        // still background stands in for its video only when the video cannot play.
        const bool backgroundInForce =
            (setup_.backgroundEnabled && setup_.sceneMode == 0) || (setup_.templateBackground && !videoBehind);
        const bool fillUnder = item.backgroundUnder && transition;
        if (backgroundInForce && !fillUnder &&
            ((setup_.sceneMode == 0 && !setup_.autoCutImage) || setup_.templateBackground))
            layers.push_back(Layer::Background);
        if (setup_.showMode == 2 && !setup_.panoramaPictures.empty() && !item.isClip)
            layers.push_back(Layer::Panorama);
        layers.push_back(Layer::Item);
        if (!setup_.foreground.isNull())
            layers.push_back(Layer::Foreground);
        // A scene's edge frames its clips too; without a scene a clip may leave it out.
        if (edgeShown())
            layers.push_back(!item.isClip || item.showEdge || setup_.sceneMode != 0 ? Layer::Edge : Layer::EdgeChange);
        if (texts)
            layers.push_back(Layer::TimedTexts);
        if (setup_.hasWatermark && (!item.isClip || item.showLogo))
            layers.push_back(Layer::Watermark);
        return layers;
    }

    void clip(const ScheduledItem& item)
    {
        add(item.firstFrame, item.endFrame(), body(item, false, !item.timedLayers.empty()));
    }

    // Timed texts run through the display phase, all frames but its last.
    void picture(const ScheduledItem& item)
    {
        const std::int64_t display = item.firstFrame + item.transitionFrames;
        const std::int64_t last = item.endFrame() - 1;
        add(item.firstFrame, display, body(item, true, false));
        add(display, last, body(item, false, !item.timedLayers.empty()));
        add(std::max(display, last), item.endFrame(), body(item, false, false));
    }

    bool edgeShown() const { return setup_.edgeActive && !setup_.edges.empty(); }

    const Schedule& plan_;
    const RenderSetup& setup_;
    std::vector<LayerSpan> spans_;
};

} // namespace

std::vector<LayerSpan> layerSpansOf(const Schedule& plan)
{
    return SpanBuilder(plan).build();
}

} // namespace vexa::render
