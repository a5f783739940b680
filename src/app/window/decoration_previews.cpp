#include "window/decoration_previews.h"

#include <QFileInfo>

#include "overlay/sticker_painter.h"
#include "overlay/text_painter.h"
#include "platform/bitmap.h"
#include "platform/picture_decoder.h"
#include "platform/resample.h"
#include "render/picture_loader.h"

namespace vexa::app {

namespace {

// The whole picture stretched over `frame` (its aspect is not kept).
platform::Bitmap stretchedPicture(const QString& file, QSize frame)
{
    if (file.isEmpty() || frame.isEmpty())
        return {};
    const platform::DecodedPicture picture = platform::decodePicture(file, {frame});
    if (!picture.ok())
        return {};
    platform::Bitmap out(frame);
    if (out.isNull())
        return {};
    out.fill(platform::kOpaqueBlack);
    platform::resampleBicubic(picture.bitmap, QRectF(picture.bitmap.rect()), out, QRectF(out.rect()));
    return out;
}

} // namespace

QImage segmentPreview(const model::SegmentDecoration& segment, QSize outputFrame, platform::Notifier& notifier)
{
    platform::Bitmap surface = stretchedPicture(segment.file, outputFrame);
    if (surface.isNull())
        return {};
    overlay::DrawStickerLayers(surface, segment.stickers, notifier);
    overlay::DrawTimedTextLayers(surface, segment.texts);
    if (!segment.edge.isEmpty() && QFileInfo(segment.edge).isFile())
        render::DrawEdgePicture(surface, segment.edge, notifier);
    return surface.image();
}

QImage backgroundPreview(const QString& file, QSize outputFrame)
{
    return stretchedPicture(file, outputFrame).image();
}

} // namespace vexa::app
