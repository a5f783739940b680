/*
 * Loads and composes the pictures a run needs from its decorations. Every load goes through
 * stretchedPicture, which decodes the file and, when a size is asked and differs, resamples it
 * bicubically to exactly that size. pictureOrNote turns a failed load into a PictureUnreadable
 * note and a null bitmap. Messages the sticker painter would show are caught by NoteCollector and
 * kept as LayerProblem notes, so drawing never stops to ask.
 */
#include "render/decoration_pictures.h"

#include <QPainter>

#include "overlay/sticker_painter.h"
#include "overlay/text_painter.h"
#include "platform/notifier.h"
#include "platform/resample.h"

namespace vexa::render {

using platform::Bitmap;

namespace {

// Keeps what the sticker painter would tell the user as notes, so the run's
// caller tells them with the other notes of its start.
class NoteCollector final : public platform::Notifier {
public:
    explicit NoteCollector(std::vector<DecorationNote>& notes) : notes_(notes) {}
    platform::Answer ask(platform::MessageKind, const QString& text, platform::Buttons,
                         platform::Answer fallback) override
    {
        // Answering with the fallback lets the painter go on as if the default button were chosen;
        // the note's file stays empty and its status Ok.
        notes_.push_back({DecorationNote::Kind::LayerProblem, {}, platform::DecodeStatus::Ok, text});
        return fallback;
    }

private:
    std::vector<DecorationNote>& notes_;
};

Bitmap pictureOrNote(const QString& file, QSize size, std::vector<DecorationNote>& notes)
{
    platform::DecodedPicture picture = stretchedPicture(file, size);
    if (!picture.ok()) {
        notes.push_back({DecorationNote::Kind::PictureUnreadable, file, picture.status, {}});
        return {};
    }
    return std::move(picture.bitmap);
}

void drawWhole(Bitmap& onto, const Bitmap& picture)
{
    QPainter painter(&onto.image());
    // The picture is drawn at its own size from the top-left, so callers pass one already
    // stretched to the target; the painter ends when it goes out of scope.
    painter.drawImage(0, 0, picture.image());
}

} // namespace

platform::DecodedPicture stretchedPicture(const QString& path, QSize size)
{
    platform::DecodeOptions options;
    // Handed to the decoder as the least size wanted; the resample below still makes the result
    // exactly `size`.
    options.atLeast = size;
    platform::DecodedPicture decoded = platform::decodePicture(path, options);
    // A failed decode, an empty size or an exact match is returned as decoded, with its status.
    if (!decoded.ok() || size.isEmpty() || decoded.bitmap.size() == size)
        return decoded;
    Bitmap sized(size);
    platform::resampleBicubic(decoded.bitmap, QRectF(decoded.bitmap.rect()), sized, QRectF(sized.rect()));
    decoded.bitmap = std::move(sized);
    return decoded;
}

Bitmap LoadBGImage(const QString& file, QSize outputFrame, std::vector<DecorationNote>& notes)
{
    return pictureOrNote(file, outputFrame, notes);
}

Bitmap LoadEdgeImage(const QString& file, std::vector<DecorationNote>& notes)
{
    // An empty size skips the stretch, so the edge keeps its own size.
    return pictureOrNote(file, {}, notes);
}

Bitmap LoadHeaderTrailerImage(const model::SegmentDecoration& segment, QSize outputFrame,
                              std::vector<DecorationNote>& notes)
{
    Bitmap picture = pictureOrNote(segment.file, outputFrame, notes);
    // Without the picture, its stickers and edge are not drawn either.
    if (picture.isNull())
        return picture;
    if (model::HasShownLayers(segment.stickers)) {
        NoteCollector collector(notes);
        overlay::DrawStickerLayers(picture, segment.stickers, collector);
    }
    if (!segment.edge.isEmpty()) {
        // The segment's edge is stretched to the frame and drawn over the picture and its
        // stickers.
        const Bitmap edge = pictureOrNote(segment.edge, outputFrame, notes);
        if (!edge.isNull())
            drawWhole(picture, edge);
    }
    return picture;
}

Bitmap DrawWatermark(const QString& texts, const QString& stickers, QSize outputFrame,
                     std::vector<DecorationNote>& notes)
{
    Bitmap watermark(outputFrame);
    watermark.fill(platform::kTransparent);
    NoteCollector collector(notes);
    overlay::DrawStickerLayers(watermark, stickers, collector);
    // Texts are drawn after the stickers, so they lie on top.
    overlay::DrawTextLayers(watermark, texts);
    return watermark;
}

} // namespace vexa::render
