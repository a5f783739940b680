#pragma once

#include <QSize>
#include <QString>
#include <vector>

#include "model/decorations.h"
#include "platform/bitmap.h"
#include "platform/picture_decoder.h"

// The pictures a run makes from the video's decorations when it starts: the
// background, the edge, the header and trailer pictures and the watermark.
namespace vexa::render {

// Something a decoration could not use; that part is off for the run (or, for
// a header or trailer, shows without its picture) and the run goes on.
struct DecorationNote {
    enum class Kind {
        PictureUnreadable,  // file: the picture; status: why
        ClipMissing,        // file: a header or trailer clip that is not there
        LayerProblem,       // said: a sticker layer's own message (it is left out)
    };
    Kind kind = Kind::PictureUnreadable;
    QString file;
    platform::DecodeStatus status = platform::DecodeStatus::Missing;
    QString said;
};

// The picture at `path` stretched to `size` (the aspect is not kept); as it
// is when `size` is empty. The status says why there is none.
platform::DecodedPicture stretchedPicture(const QString& path, QSize size);

// The background picture stretched to the output frame; a null bitmap, with a
// note, when it cannot be read.
platform::Bitmap LoadBGImage(const QString& file, QSize outputFrame, std::vector<DecorationNote>& notes);

// The edge picture at its own size (the painter stretches it to the edge
// rectangle); a null bitmap, with a note, when it cannot be read.
platform::Bitmap LoadEdgeImage(const QString& file, std::vector<DecorationNote>& notes);

// A header's or trailer's picture: the file stretched to the output frame,
// then its stickers, then its own edge stretched over the whole. Its texts
// are animated by the painter. A null bitmap, with a note, when the picture
// cannot be read.
platform::Bitmap LoadHeaderTrailerImage(const model::SegmentDecoration& segment, QSize outputFrame,
                                        std::vector<DecorationNote>& notes);

// The watermark on a transparent output-frame bitmap: its shown stickers,
// then its shown texts.
platform::Bitmap DrawWatermark(const QString& texts, const QString& stickers, QSize outputFrame,
                               std::vector<DecorationNote>& notes);

} // namespace vexa::render
