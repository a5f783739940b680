#pragma once

#include "sticker_design.h"

namespace vexa::tools {

// A price tag: a card with a pointed end and a hole, the price on it; with
// no text it stays blank for a text layer of the user's own.
QImage paintTag(const StickerDesign& d);

// A banner: a band with folded, notched ends behind it.
QImage paintBanner(const StickerDesign& d);

// A pill: a rounded band with a word on it.
QImage paintPill(const StickerDesign& d);

// A corner ribbon across the top-left corner, for the corner of a picture.
QImage paintCorner(const StickerDesign& d);

} // namespace vexa::tools
