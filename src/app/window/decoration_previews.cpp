/*
 * Renders preview images: a header or trailer picture drawn with its timed texts, and a background
 * stretched to the output frame. Each returns a null image on an empty file or frame, or when
 * loading fails.
 */
#include "window/decoration_previews.h"

#include "overlay/text_painter.h"
#include "render/decoration_pictures.h"
#include "shell/decoration_messages.h"

namespace vexa::app {

QImage segmentPreview(const model::SegmentDecoration& segment, QSize outputFrame, platform::Notifier& notifier)
{
    if (segment.file.isEmpty() || outputFrame.isEmpty())
        return {};
    // The picture as the run loads it, with its texts shown whole.
    std::vector<render::DecorationNote> notes;
    platform::Bitmap surface = render::LoadHeaderTrailerImage(segment, outputFrame, notes);
    // Loading notes are reported even when the picture then turns out null.
    tellDecorationNotes(notifier, notes);
    if (surface.isNull())
        return {};
    overlay::DrawTimedTextLayers(surface, segment.texts);
    return surface.image();
}

QImage backgroundPreview(const QString& file, QSize outputFrame)
{
    if (file.isEmpty() || outputFrame.isEmpty())
        return {};
    const platform::DecodedPicture picture = render::stretchedPicture(file, outputFrame);
    return picture.ok() ? picture.bitmap.image() : QImage();
}

} // namespace vexa::app
