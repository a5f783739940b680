#pragma once

#include <QString>

#include "model/media_item.h"
#include "platform/bitmap.h"

namespace vexa::platform { class Notifier; }

namespace vexa::render {

// The baked picture's path for an item: folder + Id + ".jpg". Empty when the
// Id is not a plain name (it comes from documents, so it is checked).
QString bakedPictureFile(const QString& bakeFolder, const QString& id);

struct BakeOutcome {
    bool stored = false;          // ImageFileName now names the right file
    bool thumbnailChanged = false;  // the picture list should reload the thumbnail
};

// `showPreviewPic`: applies the item's turn, effect, mirrors, edge picture,
// stickers and text layers, in that order, to the edit source (reloaded from
// the original file with the crop when `reload`), and stores the result as
// the item's baked JPEG (quality 100) in bakeFolder, or points the item back
// at its original file when nothing is edited. `baked` receives the result.
// A failed write keeps the item's previous ImageFileName and tells the user.
BakeOutcome showPreviewPic(model::TMyRec& item, platform::Bitmap& editSource, bool reload,
                           const QString& bakeFolder, platform::Notifier& notifier,
                           platform::Bitmap* baked = nullptr);

} // namespace vexa::render
