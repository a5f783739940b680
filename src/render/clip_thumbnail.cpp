/*
 * Makes a list thumbnail of a clip. It picks a moment by the clip's length and decodes the first
 * frame as a fallback. It then seeks to that moment and shapes the frame as playback does before
 * scaling it. The key joins the file, turn and crop fields into one string.
 */
#include "render/clip_thumbnail.h"

#include "platform/video_decoder.h"
#include "render/clip_drawing.h"

namespace vexa::render {

std::int64_t clipThumbnailTimeUs(std::int64_t lengthUs)
{
    constexpr std::int64_t s = 1000000;
    if (lengthUs > 30 * s)
        return 10 * s;
    if (lengthUs > 20 * s)
        return 5 * s;
    if (lengthUs > 10 * s)
        return 2 * s;
    if (lengthUs > 5 * s)
        return s;
    // A 3 s clip falls here and is sampled at 0.6 s.
    if (lengthUs > 2 * s)
        return 6 * s / 10;
    if (lengthUs > s / 2)
        return 4 * s / 10;
    return 0;
}

QImage clipThumbnail(const model::TMyRec& clip, int side)
{
    platform::VideoDecoder decoder;
    if (!decoder.open(clip.ImageFileName) || !decoder.decode())
        return {};
    platform::Bitmap frame;
    decoder.copyTo(frame);
    // A frame a little way in says more about the clip than its first one,
    // which is often black; the first frame stays when the seek finds none.
    const std::int64_t at = clipThumbnailTimeUs(clip.PictureDelay > 0 ? clip.PictureDelay
                                                                       : platform::videoLengthUs(clip.ImageFileName));
    // Frames are decoded after the seek until one lies within 1 ms before the target or later. If
    // the stream runs out first, the first frame stays.
    if (at > 0 && decoder.seek(at)) {
        while (decoder.decode()) {
            if (decoder.currentPtsUs() + 1000 >= at) {
                decoder.copyTo(frame);
                break;
            }
        }
    }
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
