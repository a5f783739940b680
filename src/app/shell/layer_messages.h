#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "model/media_item.h"

namespace vexa::platform { class Notifier; }

// What the user hears about text layers and stickers.
namespace vexa::app {

// A picture shown longer for its timed texts: how many, and the time they need.
struct LengthenedPicture {
    int texts = 0;
    model::Micros need = 0;
};
// One note for each different case among the pictures.
void tellLengthenedPictures(platform::Notifier& notifier, const std::vector<LengthenedPicture>& pictures);

// One warning naming the fonts a document's texts use that this computer
// lacks, and the font they are shown in; nothing when none is missing.
void tellMissingFonts(platform::Notifier& notifier, const QStringList& fonts);

QString unreadableTextsFileText(const QString& file);
QString extraTextLinesText(const QString& file, int lines, int pictures);

} // namespace vexa::app
