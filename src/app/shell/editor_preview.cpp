/*
 * Draws the editor's preview. `layoutPreview` sizes the bitmap; the picture is turned, stretched,
 * coloured and mirrored into it, and an edge picture is drawn over it. Shown stickers and texts
 * follow at `layout.rate`, then reference layers with no selection. LayerDrawing writes the
 * selected layer's boxes and any lifted layer back into the EditorPreview, so the result carries
 * both the image and the hit geometry. Undecodable sticker files are reported through the notifier
 * and skipped.
 */
#include "shell/editor_preview.h"

#include <QPainter>
#include <cmath>

#include "model/layer_codec.h"
#include "overlay/sticker_painter.h"
#include "overlay/text_painter.h"
#include "platform/bitmap_turns.h"
#include "platform/notifier.h"
#include "platform/picture_decoder.h"
#include "platform/picture_probe.h"
#include "render/image_effect.h"
#include "render/picture_loader.h"

namespace vexa::app {

namespace {

int rounded(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}

bool isQuarterTurn(int turn)
{
    return turn == 90 || turn == 270;
}

// The surface turned, coloured and mirrored, stretched into the preview bitmap.
platform::Bitmap pictureAtPreviewSize(const EditorPicture& picture, QSize bitmap)
{
    // Turning comes first so the turned size that `layoutPreview` used matches what is stretched;
    // a turn of 0 skips rotation.
    platform::Bitmap turned = picture.turn == 0 ? *picture.surface
                                                : platform::rotatedClockwise(*picture.surface, picture.turn);
    platform::Bitmap preview(bitmap);
    // The black fill shows through transparent pixels of the picture.
    preview.fill(platform::kOpaqueBlack);
    {
        QPainter painter(&preview.image());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(preview.rect(), turned.image());
    }
    // The effect works on the preview-size bitmap, after scaling and before mirroring.
    if (picture.effect != 0)
        render::ApplyImageEffect(preview, preview, picture.effect);
    if (picture.mirror)
        preview = platform::mirrored(preview);
    if (picture.flip)
        preview = platform::flippedVertically(preview);
    return preview;
}

// A sticker lying wholly outside the picture is shown in its middle until it
// is next changed.
model::StickerLayer broughtBack(model::StickerLayer layer, QSize natural, QSize picture)
{
    // Example: on a 1000-wide picture with a 200-wide sticker, left 1000 or -200 moves to 500,
    // while -199 stays because a column still shows.
    if (layer.left >= picture.width() || layer.left <= -natural.width())
        layer.left = picture.width() / 2;
    if (layer.top >= picture.height() || layer.top <= -natural.height())
        layer.top = picture.height() / 2;
    return layer;
}

class LayerDrawing {
public:
    LayerDrawing(EditorPreview& preview, const PreviewSelection& selection, platform::Notifier& notifier)
        : preview_(preview), selection_(selection), notifier_(notifier)
    {
    }

    void stickers(QPainter& painter, const QString& list)
    {
        const std::vector<model::LayerEntry> shown = model::shownLayers(list);
        // Indices count shown layers only, matching `selection_.sticker`; a skipped unreadable
        // file still uses up its index.
        for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
            const platform::DecodedPicture picture = platform::decodePicture(shown[i].name);
            if (!picture.ok()) {
                notifier_.warn(platform::pictureProblemMessage(picture.status, shown[i].name));
                continue;
            }
            const bool selected = i == selection_.sticker;
            model::StickerLayer layer = model::ParseStickerLayer(shown[i].parameters);
            if (selected) {
                layer = broughtBack(layer, picture.bitmap.size(), preview_.picture);
                // Boxes are recorded only for the selected sticker, at its brought-back position.
                recordSticker(layer, picture.bitmap.size());
            }
            QPainter* target = &painter;
            // A lifted painter lives for one pass of the loop; its destructor ends painting on the
            // lifted layer.
            QPainter lifted;
            if (selected && selection_.stickerLifted)
                target = liftedPainter(lifted);
            overlay::drawSticker(*target, picture.bitmap.image(), layer, preview_.layout.rate);
        }
    }

    void texts(QPainter& painter, const QString& list, bool timed)
    {
        overlay::TextDrawOptions options;
        options.scale = preview_.layout.rate;
        options.surface = preview_.picture;
        options.outside = timed ? overlay::OutsideRule::Timed : overlay::OutsideRule::Static;
        const std::vector<model::LayerEntry> shown = model::shownLayers(list);
        for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
            const bool selected = i == selection_.text;
            QPainter* target = &painter;
            QPainter lifted;
            if (selected && selection_.textLifted)
                target = liftedPainter(lifted);
            const QRectF box =
                overlay::drawTextLayer(*target, shown[i].name, model::ParseTextLayer(shown[i].parameters), options);
            if (selected)
                preview_.boxes.text = box.toAlignedRect();
        }
    }

private:
    QPainter* liftedPainter(QPainter& painter)
    {
        // The lifted layer is created once per preview, transparent and at the image's size, and
        // stickers and texts share it.
        if (preview_.liftedLayer.isNull()) {
            preview_.liftedLayer = QImage(preview_.image.size(), platform::Bitmap::kFormat);
            preview_.liftedLayer.fill(Qt::transparent);
        }
        painter.begin(&preview_.liftedLayer);
        return &painter;
    }

    void recordSticker(const model::StickerLayer& layer, QSize natural)
    {
        const double rate = preview_.layout.rate;
        // The scaled size in surface pixels: a 400-pixel side at 50 % gives 200, or 100 preview
        // pixels at rate 2.
        const double w = std::floor(natural.width() * double(layer.widthScale) / 100 + 0.5);
        const double h = std::floor(natural.height() * double(layer.heightScale) / 100 + 0.5);
        const QRect own(rounded(layer.left / rate), rounded(layer.top / rate), rounded(w / rate), rounded(h / rate));
        preview_.boxes.stickerOwn = own;
        // `sticker` is the bounding box of the rotated frame, while `stickerOwn` stays unrotated.
        preview_.boxes.sticker = turnedBox(own.x(), own.y(), w / rate, h / rate, layer.rotation);
        preview_.boxes.stickerNatural = natural;
    }

    EditorPreview& preview_;
    const PreviewSelection& selection_;
    platform::Notifier& notifier_;
};

} // namespace

QSize turnedSize(QSize surface, int turn)
{
    // Only 90 and 270 swap the sides; 180 keeps the size.
    return isQuarterTurn(turn) ? surface.transposed() : surface;
}

void drawCropBands(QImage& image, const std::vector<QRect>& bands)
{
    QPainter painter(&image);
    for (const QRect& band : bands)
        painter.fillRect(band, QColor(0, 0, 0, 150));
}

QRect turnedBox(double x, double y, double w, double h, int degrees)
{
    // Multiples of 360, including 0, skip the trigonometry.
    if (degrees % 360 == 0)
        return QRect(rounded(x), rounded(y), rounded(w), rounded(h));
    const double a = degrees * M_PI / 180.0;
    const int boxW = rounded(w * std::abs(std::cos(a)) + h * std::abs(std::sin(a)));
    const int boxH = rounded(w * std::abs(std::sin(a)) + h * std::abs(std::cos(a)));
    // The bounding box keeps the frame's centre. For example, 100 × 50 at (0, 0) turned 90 degrees
    // gives (25, -25, 50, 100).
    return QRect(static_cast<int>(std::floor(x + 0.5 + w / 2 - boxW / 2.0)),
                 static_cast<int>(std::floor(y + 0.5 + h / 2 - boxH / 2.0)), boxW, boxH);
}

EditorPreview drawEditorPreview(const EditorPicture& picture, QSize panel, const PreviewSelection& selection,
                                platform::Notifier& notifier)
{
    EditorPreview preview;
    // With no picture, the default preview is returned with no image.
    if (picture.surface == nullptr || picture.surface->isNull())
        return preview;
    preview.picture = turnedSize(picture.surface->size(), picture.turn);
    preview.layout = layoutPreview(preview.picture, panel);
    // A panel too small for a bitmap leaves the image unset.
    if (preview.layout.bitmap.isEmpty())
        return preview;

    platform::Bitmap bitmap = pictureAtPreviewSize(picture, preview.layout.bitmap);
    if (!picture.edge.isEmpty())
        render::DrawEdgePicture(bitmap, picture.edge, notifier);
    preview.image = std::move(bitmap.image());
    {
        QPainter painter(&preview.image);
        LayerDrawing layers(preview, selection, notifier);
        layers.stickers(painter, picture.stickers);
        layers.texts(painter, picture.texts, picture.timedTexts);
        // Reference layers draw through a separate EditorPreview, so their boxes never overwrite
        // the selection's boxes, and they always use the static outside rule.
        if (!picture.referenceStickers.isEmpty() || !picture.referenceTexts.isEmpty()) {
            PreviewSelection none;
            EditorPreview reference;
            reference.layout = preview.layout;
            reference.picture = preview.picture;
            LayerDrawing watermark(reference, none, notifier);
            watermark.stickers(painter, picture.referenceStickers);
            watermark.texts(painter, picture.referenceTexts, false);
        }
    }
    return preview;
}

} // namespace vexa::app
