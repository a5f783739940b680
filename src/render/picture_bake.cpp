/*
 * Bakes an item's edits into the picture the rest of the program shows. It can reload the edit
 * source through GetBitmap first, then applies the edit steps to a copy, and writes a cache file
 * only when some step changed the picture. The item's edit marks and pixel size are rewritten from
 * the result, so callers should read them after the call.
 */
#include "render/picture_bake.h"

#include "model/layer_codec.h"
#include "overlay/sticker_painter.h"
#include "overlay/text_painter.h"
#include "platform/bitmap_turns.h"
#include "platform/notifier.h"
#include "platform/text_format.h"
#include "render/bake_cache.h"
#include "render/image_effect.h"
#include "render/picture_loader.h"

namespace vexa::render {

using platform::Bitmap;

BakeOutcome showPreviewPic(model::TMyRec& item, Bitmap& editSource, bool reload, const BakeCache& cache,
                           platform::Notifier& notifier, Bitmap* baked)
{
    // Every early return hands back this default, with stored false and no file.
    BakeOutcome outcome;
    if (reload) {
        GetBitmapRequest rq;
        rq.fileName = item.OriginalImageFileName;
        rq.enableCut = item.CutImageMode >= 0;
        rq.cutRotateMode = item.CutRotateMode;
        rq.cut = QRectF(item.CutX, item.CutY, item.CutWidth, item.CutHeight);
        rq.rotated = item.Rotate;
        if (!GetBitmap(editSource, rq, notifier))
            return outcome;
    }

    // Working on a copy keeps editSource as the unedited crop, so a later call with reload false
    // starts from it again.
    Bitmap bake = editSource;
    bool edited = item.CutImageMode >= 0 && !item.isVideo;
    // Only the three quarter turns rotate; 0, 360 or any other value leaves the copy unturned.
    if (item.Rotate == 90 || item.Rotate == 180 || item.Rotate == 270) {
        bake = platform::rotatedClockwise(bake, item.Rotate);
        edited = true;
    }
    if (item.pictureEffect != 0) {
        ApplyImageEffect(bake, bake, item.pictureEffect);
        edited = true;
    }
    if (item.FlipHorizontal) {
        bake = platform::mirrored(bake);
        edited = true;
    }
    if (item.FlipVertical) {
        bake = platform::flippedVertically(bake);
        edited = true;
    }
    if (!item.AddEdgeImage.isEmpty()) {
        DrawEdgePicture(bake, item.AddEdgeImage, notifier);
        edited = true;
    }
    // The stored flag follows the layers, whatever a document said.
    item.hasAddImage = model::HasShownLayers(item.AddImages);
    if (item.hasAddImage) {
        overlay::DrawStickerLayers(bake, item.AddImages, notifier);
        edited = true;
    }
    if (model::HasShownLayers(item.AddTexts)) {
        overlay::DrawTextLayers(bake, item.AddTexts);
        edited = true;
    }
    item.beEdited = edited;

    // Checked after every step, so an empty result from any of them never reaches the cache or the
    // item's size.
    if (bake.width() == 0 || bake.height() == 0) {
        notifier.warn(platform::formatText(
            QStringLiteral("文件参数错误！文件 “ %s ” 需要移除，您需要重新添加到列表中。"
                           "(Height or Width is equal to 0.)"),
            {item.Text}));
        return outcome;
    }
    outcome.file = item.ownFile();
    if (edited) {
        const QString bakedFile = cache.fileFor(item);
        QString error;
        if (!cache.store(bakedFile, bake, &error)) {
            notifier.error(platform::formatText(QStringLiteral("保存图片 “%s” 编辑后的效果失败：%s"),
                                                {item.ownFile(), error}));
            return outcome;
        }
        outcome.file = bakedFile;
    }
    // Taken from the baked result, so a turn of 90 or 270 swaps the stored width and height.
    item.ImageSizeW = bake.width();
    item.ImageSizeH = bake.height();
    if (baked)
        *baked = std::move(bake);
    outcome.stored = outcome.thumbnailChanged = true;
    return outcome;
}

} // namespace vexa::render
