#pragma once

#include <QString>

#include "model/layer_codec.h"
#include "platform/bitmap.h"

class QPainter;
class QImage;

namespace vexa::platform { class Notifier; }

// Stickers: pictures laid over a picture, scaled, turned, mirrored, clipped to
// a shape, bordered and made translucent.
namespace vexa::overlay {

// Draws one decoded sticker picture as `layer` says, at `scale` (surface
// pixels per drawn pixel).
void drawSticker(QPainter& painter, const QImage& picture, const model::StickerLayer& layer, double scale = 1.0);

// `DrawStickerLayers`: every shown sticker of `list` in string order. A
// sticker whose file is missing or cannot be read is named to the user and
// left out; the others are drawn.
void DrawStickerLayers(platform::Bitmap& surface, const QString& list, platform::Notifier& notifier,
                       double scale = 1.0);

} // namespace vexa::overlay
