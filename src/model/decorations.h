#pragma once

#include <QString>

#include "model/layer_codec.h"
#include "model/media_item.h"

// The decorations of a whole video: a header and a trailer (a picture or a
// clip with its own texts, stickers and edge), a video edge over every frame,
// a background picture and colour under what no picture covers, and a
// watermark. Documents keep them in the sections Header, Trailer, VFrame, BG
// and Logo.
namespace vexa::model {

// A header or a trailer.
struct SegmentDecoration {
    enum Kind { Picture = 0, Clip = 1 };

    bool enabled = false;           // key 0
    int kind = Picture;             // key 1
    QString file;                   // key 2: the picture or clip
    QString texts;                  // key 3: timed text layers, with their effects
    QString stickers;               // key 4: sticker layers
    QString edge;                   // key 5: an edge picture drawn over it
    Micros duration = 5 * kSecond;  // key 7: how long it shows (a clip: its own length)
    // Key 8. A picture header: the music starts with the header. A clip: its
    // own sound is not kept.
    bool soundFlag = false;
    bool keptFlag = false;          // key 9: carried unchanged
    double clipAspect = 1.778;      // key 10: display aspect of a clip
    double clipRate = 25;           // key 11: frame rate of a clip

    bool isClip() const { return kind == Clip; }

    bool operator==(const SegmentDecoration&) const = default;
};

struct Decorations {
    SegmentDecoration header;
    SegmentDecoration trailer;

    bool showEdgeInHeader = false;       // VFrame 2
    bool showEdgeInTrailer = false;      // VFrame 3
    bool showWatermarkInHeader = true;   // Logo 30
    bool showWatermarkInTrailer = true;  // Logo 31

    QString videoEdgeFile;               // VFrame 0
    bool videoEdgeEnabled = false;       // VFrame 1

    QString backgroundFile;              // BG 0
    bool backgroundEnabled = false;      // BG 1
    ColourRef backgroundColour = 0xFFFFFF;  // BG 2: white
    QString backgroundVideoFile;         // kept by the dialog, used by nothing

    QString watermarkTexts;              // Logo 11
    QString watermarkStickers;           // Logo 21

    // `HeaderMusicOffset`: a picture header with its sound flag starts the
    // music that much before the first item (negative), else 0.
    Micros headerMusicOffset() const
    {
        return header.enabled && !header.isClip() && header.soundFlag ? -header.duration : 0;
    }
    // The time the header and the trailer add to the run (0 when off).
    Micros headerLength() const { return header.enabled ? header.duration : 0; }
    Micros trailerLength() const { return trailer.enabled ? trailer.duration : 0; }
    // The watermark has something to draw.
    bool hasWatermark() const { return HasShownLayers(watermarkTexts) || HasShownLayers(watermarkStickers); }

    bool operator==(const Decorations&) const = default;
};

} // namespace vexa::model
