#pragma once

#include <QSize>
#include <QString>
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/layer_codec.h"
#include "model/media_item.h"
#include "platform/bitmap.h"
#include "platform/picture_decoder.h"
#include "render/clip_drawing.h"

// The backdrop of show mode 2. Show style 0: a blurred black-and-white collage
// of the project's own pictures, 13 of them scattered as turned, white-bordered
// stickers over a silver square whose side is the output frame's diagonal.
// Show style 1: a transparent square (the panorama shows through).
namespace vexa::render {

// One picture-list item as the collage reads it: taken from the list when the
// build starts, so the build never touches the list itself.
struct CollageSource {
    QString file;        // ImageFileName, or the baked picture of an edited one
    bool isClip = false;
    QSize itemSize;      // ImageSizeW x ImageSizeH: a clip's frame when it gives none
    ClipLook look;       // how a clip's frame is shown

    static CollageSource of(const model::TMyRec& item);
};

struct CollageRequest {
    QSize outputFrame;
    int showStyle = 0;
    std::vector<CollageSource> pictures;   // the picture list, in order
    QString backgroundPicture;             // show style 1: the template's background picture, if any
    std::uint64_t seed = 0;                // the stickers' jitter and angles
};

// What survives from one build to the next, so successive builds show other
// pictures in other slots: the cursor into the picture list (`BackgroundNode`)
// and the running count of placed pictures, whose value mod 13 is the next slot.
struct CollageCursor {
    int item = 0;
    std::uint64_t placed = 0;
};

// A file the collage could not show (it is left out; the build goes on).
struct CollageProblem {
    QString file;
    platform::DecodeStatus status = platform::DecodeStatus::Undecodable;
};

struct Collage {
    QSize builtFor;                    // the output frame it was built for
    int showStyle = 0;
    platform::Bitmap backdrop;         // D x D
    platform::Bitmap background;       // show style 1: the background picture at the output frame size
    std::vector<model::LayerEntry> stickers;   // what was placed, in drawing order
    std::vector<CollageProblem> problems;
};

// `BuildCollageBackground`: builds the backdrop for `request`, moving `cursor`
// on. Nothing, and the cursor unchanged, when `cancel` is set before it ends.
// Clip frames are decoded in memory; nothing is written to disk.
std::optional<Collage> BuildCollageBackground(const CollageRequest& request, CollageCursor& cursor,
                                              const std::atomic<bool>& cancel);

} // namespace vexa::render
