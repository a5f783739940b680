#pragma once

#include <cstdint>
#include <vector>

namespace vexa::render {

struct Schedule;

// What a frame is drawn from, bottom to top. Every frame of a run belongs to
// one span of frames with one list; the painter draws the list, and whether
// a frame repeats the one before is read from the same list.
enum class Layer : std::uint8_t {
    SceneVideo,      // the scene's background video
    Background,      // the background picture
    Panorama,        // photo show over wide pictures: the backdrop scrolling past
    Item,            // the picture area of the item: its transition, display or clip frame
    SegmentPicture,  // the header or trailer picture
    SegmentClip,     // the header or trailer clip
    Foreground,      // the scene's foreground picture
    Edge,            // the edge, faded over while it changes
    EdgeChange,      // only an edge change's fade: over a clip that leaves the edge out
    TimedTexts,      // the timed texts of the item or the segment
    Watermark,
    AlphaVideo,      // the scene's alpha video
    EffectVideo,     // the scene's effect videos, around transitions
};

struct LayerSpan {
    std::int64_t first = 0;
    std::int64_t end = 0;   // exclusive
    std::vector<Layer> layers;

    bool has(Layer layer) const;
};

// The spans of `plan`, in frame order, covering every frame.
std::vector<LayerSpan> layerSpansOf(const Schedule& plan);

} // namespace vexa::render
