#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

#include "model/layer_codec.h"
#include "platform/random.h"

// Where the pictures of the show-mode-2 collage lie: a square backdrop whose
// side is the output frame's diagonal, with 13 slots (the centre and a ring of
// twelve around it) that pictures are scattered over as turned stickers.
namespace vexa::render {

inline constexpr int kCollageSlots = 13;

// D = floor(sqrt(W^2 + H^2)): the side that covers the frame at any angle.
int collageSide(QSize outputFrame);

// The sticker scale f in percent for a picture `width` pixels wide on a
// collage of side D: shrunk from 100 until it is no wider than D/2, then grown
// until it is at least 0.49 D wide. A picture without width gets none.
std::optional<int> collageStickerScale(int width, int side);

// The centre of slot s: slot 0 (or below) the collage's centre; slots 1..12
// every 30 degrees around the output frame's centre (moved to the collage's
// centre), slots 4 and 9 at D div 5, the others at D div 3.
QPoint collageSlotCentre(int slot, int side, QSize outputFrame);

// The white border a collage picture gets, by the collage side.
int collageBorderWidth(int side);

// The sticker that places a picture of `picture` pixels in `slot`: scale,
// jittered centre, angle and border. Draws its random numbers from
// `random` (jitter x, jitter y, angle class, angle), so one seed gives one
// collage. Nothing for a picture without pixels.
std::optional<model::StickerLayer> collageSticker(QSize picture, int side, int slot, QSize outputFrame,
                                                  platform::RandomGenerator& random);

// `MakeCollageStickerEntry`: the same sticker as one entry of a sticker list
// for `file`.
std::optional<model::LayerEntry> MakeCollageStickerEntry(const QString& file, int side, int slot, QSize picture,
                                                         QSize outputFrame, platform::RandomGenerator& random);

} // namespace vexa::render
