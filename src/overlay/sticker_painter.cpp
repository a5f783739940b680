/*
 * Draws sticker layers onto a bitmap. Each shown entry's file is decoded and its parameters
 * parsed. drawSticker then scales the box to painter pixels, turns it about its centre, and fills
 * the border band outside the shape. After that it clips to the shape and draws the mirrored
 * picture at the layer's opacity. Save and restore stop one sticker's transform and clip from
 * reaching the next.
 */
#include "overlay/sticker_painter.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "overlay/colour_ref.h"
#include "overlay/sticker_border.h"
#include "overlay/sticker_shapes.h"
#include "platform/notifier.h"
#include "platform/picture_decoder.h"
#include "platform/picture_probe.h"

namespace vexa::overlay {

namespace {

constexpr int kMirrorLeftRight = 1;
constexpr int kMirrorTopBottom = 2;

// ⌊value / scale + 0.5⌋: a stored number in the painter's pixels.
int scaled(double value, double scale)
{
    // For example, value 150 at scale 2 gives floor(75.5) = 75.
    return static_cast<int>(std::floor(value / scale + 0.5));
}

QImage mirrored(const QImage& picture, int mirror)
{
    // Any other value, including 0 and 3, draws the picture unmirrored.
    if (mirror == kMirrorLeftRight)
        return picture.mirrored(true, false);
    if (mirror == kMirrorTopBottom)
        return picture.mirrored(false, true);
    return picture;
}

} // namespace

void drawSticker(QPainter& painter, const QImage& picture, const model::StickerLayer& layer, double scale)
{
    if (picture.isNull())
        return;
    // A zero, negative, NaN or infinite scale falls back to 1, so scaled() never divides by it.
    if (!(scale > 0) || !std::isfinite(scale))
        scale = 1.0;
    // The scales are percentages of the decoded size; a 400-pixel-wide picture at 150 becomes 600.
    const double width = std::floor(picture.width() * double(layer.widthScale) / 100 + 0.5);
    const double height = std::floor(picture.height() * double(layer.heightScale) / 100 + 0.5);
    // Everything in the painter's pixels before the centre is taken, so the
    // sticker turns about its own middle at any preview scale.
    const QRect box(scaled(layer.left, scale), scaled(layer.top, scale), scaled(width, scale),
                    scaled(height, scale));
    const int border = scaled(layer.border, scale);

    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (layer.rotation != 0) {
        const QPointF centre(box.x() + box.width() / 2.0, box.y() + box.height() / 2.0);
        painter.translate(centre);
        painter.rotate(layer.rotation);
        painter.translate(-centre);
    }
    const QPainterPath outline = stickerOutline(layer.shape, box);
    if (border > 0) {
        // Opacity is a percentage mapped onto 0..255; 50 gives floor(127.5 + 0.5) = 128.
        const int alpha = static_cast<int>(std::floor(layer.opacity * 255.0 / 100 + 0.5));
        painter.fillPath(borderBand(outline, border), colourOf(layer.borderColour, alpha));
    }
    // The clip is set after the border is filled, because the band lies outside the outline and
    // would otherwise be clipped away.
    if (stickerShapeClips(layer.shape))
        painter.setClipPath(outline, Qt::IntersectClip);
    // The border already carries its own alpha, so the painter opacity is only set here for the
    // picture, multiplied into any opacity the caller set.
    painter.setOpacity(painter.opacity() * layer.opacity / 100.0);
    painter.drawImage(QRectF(box), mirrored(picture, layer.mirror));
    painter.restore();
}

void DrawStickerLayers(platform::Bitmap& surface, const QString& list, platform::Notifier& notifier, double scale)
{
    const std::vector<model::LayerEntry> stickers = model::shownLayers(list);
    if (stickers.empty() || surface.isNull())
        return;
    QPainter painter(&surface.image());
    for (const model::LayerEntry& sticker : stickers) {
        const platform::DecodedPicture picture = platform::decodePicture(sticker.name);
        if (!picture.ok()) {
            // A sticker that fails to decode is reported and skipped; the remaining stickers are
            // still drawn.
            notifier.warn(platform::pictureProblemMessage(picture.status, sticker.name));
            continue;
        }
        drawSticker(painter, picture.bitmap.image(), model::ParseStickerLayer(sticker.parameters), scale);
    }
}

} // namespace vexa::overlay
