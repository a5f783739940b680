#include "render/clip_thumbnail.h"

#include "platform/video_decoder.h"
#include "render/clip_drawing.h"

namespace vexa::render {

QImage clipThumbnail(const model::TMyRec& clip, int side)
{
    platform::VideoDecoder decoder;
    if (!decoder.open(clip.ImageFileName) || !decoder.decode())
        return {};
    platform::Bitmap frame;
    decoder.copyTo(frame);
    const platform::Bitmap shown = shapedClipFrame(frame, ClipLook::of(clip));
    if (shown.isNull())
        return {};
    return shown.image().scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QString clipThumbnailKey(const model::TMyRec& clip)
{
    return QStringLiteral("%1|%2|%3|%4,%5,%6,%7")
        .arg(clip.ImageFileName)
        .arg(clip.VideoRotateMode)
        .arg(clip.CutImageMode)
        .arg(clip.CutX)
        .arg(clip.CutY)
        .arg(clip.CutWidth)
        .arg(clip.CutHeight);
}

} // namespace vexa::render
