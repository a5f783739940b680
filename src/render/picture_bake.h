#pragma once

#include <QString>

#include "model/media_item.h"
#include "platform/bitmap.h"

namespace vexa::platform { class Notifier; }

namespace vexa::render {

class BakeCache;

struct BakeOutcome {
    bool stored = false;          // `file` shows the item as edited
    bool thumbnailChanged = false;  // the picture list should reload the thumbnail
    QString file;                 // the baked picture, or the item's own file when nothing is edited
};

// `showPreviewPic`: applies the item's turn, effect, mirrors, edge picture,
// stickers and text layers, in that order, to the edit source (reloaded from
// the original file with the crop when `reload`), and stores the result in
// `cache` (JPEG, quality 100) under the name of what it was made from. The
// item keeps naming its own file; its size and edit marks follow the bake.
// `baked` receives the result. A failed write tells the user, naming the
// picture, and stores nothing.
BakeOutcome showPreviewPic(model::TMyRec& item, platform::Bitmap& editSource, bool reload, const BakeCache& cache,
                           platform::Notifier& notifier, platform::Bitmap* baked = nullptr);

} // namespace vexa::render
