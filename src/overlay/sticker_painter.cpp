#include "overlay/sticker_painter.h"

#include <QImage>
#include <QPainter>

#include "platform/notifier.h"

namespace vexa::overlay {

// A first drawing: the picture scaled into its place.
void drawSticker(QPainter& painter, const QImage& picture, const model::StickerLayer& layer, double scale)
{
    const int w = int(picture.width() * layer.widthScale / 100.0 + 0.5);
    const int h = int(picture.height() * layer.heightScale / 100.0 + 0.5);
    painter.drawImage(QRectF(layer.left / scale, layer.top / scale, w / scale, h / scale), picture);
}

void DrawStickerLayers(platform::Bitmap& surface, const QString& list, platform::Notifier&, double scale)
{
    QPainter painter(&surface.image());
    for (const model::LayerEntry& entry : model::shownLayers(list)) {
        const QImage picture(entry.name);
        if (!picture.isNull())
            drawSticker(painter, picture, model::ParseStickerLayer(entry.parameters), scale);
    }
}

} // namespace vexa::overlay
