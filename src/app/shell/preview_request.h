#pragma once

#include <QString>
#include <optional>

#include "model/media_item.h"

// What the preview ("效果预览") asks of a run before the player opens.
namespace vexa::app {

// The pictures may last two minutes at the most for a preview.
inline constexpr model::Micros kPreviewLengthLimit = 120 * model::kSecond;

// Why the pictures cannot be previewed (they last longer than the limit);
// nothing when they can.
std::optional<QString> previewRefusalText(model::Micros videoDuration);

// The profile of a preview: MP4 with MPEG-4 video at the output size, 25
// frames a second, AAC sound, quality class 3.
QString previewProfileText(const QString& outputResolution);

} // namespace vexa::app
