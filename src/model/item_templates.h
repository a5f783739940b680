#pragma once

#include <QString>
#include <optional>

#include "model/media_item.h"

namespace vexa::model {

// A "W*H" size text as whole numbers; each side is 0 when it does not read
// as a number. Nothing when the text has no "*".
struct SizeEntry {
    int width = 0;
    int height = 0;
};
std::optional<SizeEntry> parseSizeText(const QString& text);

// The template record of a picture or clip file about to enter the picture
// list: names, icon, Id prefix, size, no crop. The list adds the counter.
TMyRec pictureTemplate(const QString& path, int width, int height);

// The template record of a music file.
TMyRec musicTemplate(const QString& path, Micros duration, const QString& format);

} // namespace vexa::model
