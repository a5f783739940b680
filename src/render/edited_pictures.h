#pragma once

#include <QString>

#include "model/media_item.h"

namespace vexa::platform { class Notifier; }
namespace vexa::model { class Project; }

namespace vexa::render {

// True when the picture shows something its file does not: a crop, a turn,
// mirrors, a colour effect, an edge, stickers or texts.
bool hasPictureEdits(const model::TMyRec& item);

// Bakes every picture with edits into bakeFolder, so the video shows them
// (a document's baked pictures are not part of it; they are made again when
// it is opened). A picture that cannot be baked is named and keeps showing
// its file. Returns how many pictures were baked.
int bakeEditedPictures(model::Project& project, const QString& bakeFolder, platform::Notifier& notifier);

} // namespace vexa::render
