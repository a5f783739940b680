#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

#include "model/media_item.h"

namespace vexa::platform { class Notifier; }

namespace vexa::model {

class Project;

// A batch of new pictures or clips as the picture window holds it while the
// thumbnails load. The lists cover the whole picture list, the new files
// at the end from `firstNew`; the frame rates and failure marks cover the
// new files only (index 0 is the file at `firstNew`).
struct MediaBatch {
    QStringList files;
    QStringList sizes;                // "W*H" per file, filled by the loading
    std::vector<long double> frameRates;
    std::vector<bool> failed;         // thumbnails that could not be loaded
    bool isClip = false;
    int firstNew = 0;
};

// A batch over the picture list as it stands, ready for new files at its end.
MediaBatch batchAfterList(const Project& project, bool isClip);

// The record a new picture-list item is built from: the picture defaults,
// and for a clip the probe, the buffer name and any converted copy.
TMyRec newItemRecord(const QString& path, const QString& sizeEntry, bool isClip,
                     long double readFrameRate, platform::Notifier& notifier);

// Turns the new files of `batch` into items, in order, with the preset in
// force. `CancelAdd` is cleared first and read before each file; files not
// yet turned into items when it is set are dropped from the batch, as are
// failed files (their items removed from the last to the first, silently).
// `beforeFile` runs before each file with its path (a window shows its
// progress text and processes pending events there). Then the status is
// refreshed and the automatic re-fit runs. Returns the number of items kept.
int AddImagesToList(Project& project, MediaBatch& batch, std::atomic<bool>& CancelAdd,
                    platform::Notifier& notifier,
                    const std::function<void(const QString& path)>& beforeFile = {});

// Replaces the file of the picture at `position` with `path`, whose load gave
// `sizeEntry` (nothing when the file could not be read: the message is shown
// and the item stays as it was). Clips are not replaced. The item keeps its
// edits; render::replaceEditedPicture also fits them to the new picture and
// bakes it. True when replaced.
bool replacePicture(Project& project, int position, const QString& path,
                    const std::optional<QString>& sizeEntry, platform::Notifier& notifier);

} // namespace vexa::model
