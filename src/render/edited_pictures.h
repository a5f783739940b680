#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "model/media_item.h"

namespace vexa::platform { class Notifier; }
namespace vexa::model { class Project; }

namespace vexa::render {

class BakeCache;

// True when the picture shows something its file does not: a crop, a turn,
// mirrors, a colour effect, an edge, stickers or texts.
bool hasPictureEdits(const model::TMyRec& item);

// The file that shows `item` with its edits, and whether it does.
struct ShownPicture {
    QString file;     // the baked picture, or the item's own file
    bool ok = true;   // false: the edits could not be baked (it was said why)
};

// Makes `item`'s edits ready to show: its baked picture is found in `cache`
// or baked into it now, and the item's size and edit marks follow the bake.
// An item without edits shows its own file. When the bake fails the item
// shows its own file, and the notifier was told why, naming the picture.
ShownPicture preparePicture(model::TMyRec& item, const BakeCache& cache, platform::Notifier& notifier);

// preparePicture() on a copy of `item`, for those that only show it: the file.
QString shownPictureFile(const model::TMyRec& item, const BakeCache& cache, platform::Notifier& notifier);

// The name of the file that shows `item` (its baked picture's name in `cache`,
// made or not, or its own file): a key that changes whenever what it shows does.
QString shownPictureName(const model::TMyRec& item, const BakeCache& cache);
// The file that shows `item` without baking anything: its baked picture when
// `cache` holds it, else its own file. For quick looks that must not stall.
QString shownPictureIfBaked(const model::TMyRec& item, const BakeCache& cache);

// Bakes every picture with edits into `cache` when it is not there yet, so
// the video shows them (a document carries the edits, not the baked
// pictures). A picture that cannot be baked is named and keeps showing its
// file. Returns how many pictures are ready with their edits.
int bakeEditedPictures(model::Project& project, const BakeCache& cache, platform::Notifier& notifier);

// A picture whose edits a run could not bake: it shows its own file.
struct BakeNote {
    QString file;   // the picture's own file
    QString said;   // what the bake said about it
};

// Points every edited picture of a run's copy of the list at its baked
// picture in `cache`, baking what is missing; the project's own items keep
// naming their files. Pictures that cannot be baked keep their own file and
// get a note.
void useBakedPictures(std::vector<model::TMyRec>& pictures, const BakeCache& cache, std::vector<BakeNote>* notes);

// Replaces the picture at `position` with `path` (model::replacePicture) and
// keeps its edits: a crop that does not lie wholly inside the new picture is
// reset, every other edit stays, and the picture is baked from the new file.
// True when replaced.
bool replaceEditedPicture(model::Project& project, int position, const QString& path,
                          const std::optional<QString>& sizeEntry, const BakeCache& cache,
                          platform::Notifier& notifier);

} // namespace vexa::render
