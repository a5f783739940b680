#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "model/decorations.h"

namespace vexa::platform { class Notifier; }

namespace vexa::app {

// The header or trailer picture as the video shows it: stretched to the
// output frame, with its stickers, its texts and its edge over it. Null when
// the picture is missing or cannot be read (the preview stays empty).
QImage segmentPreview(const model::SegmentDecoration& segment, QSize outputFrame, platform::Notifier& notifier);

// The background picture stretched to the output frame; null when it is
// missing or cannot be read.
QImage backgroundPreview(const QString& file, QSize outputFrame);

} // namespace vexa::app
