#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "model/decorations.h"
#include "model/media_list.h"
#include "model/param_grid.h"
#include "model/preset_rules.h"
#include "model/timeline.h"

namespace vexa::platform {
class Notifier;
class OwnedFolder;
} // namespace vexa::platform

namespace vexa::model {

// The project state the main window owns: the picture list (pictures and
// clips, in showing order), the music list, the item counters, the parameter
// table and the flags kept beside the lists. Only the user-interface thread
// changes it; workers get copies.
class Project {
public:
    MediaList pictures;
    MediaList music;
    ParamGrid PicPram;
    Timeline timeline;        // totals of the last status refresh
    LengthLimit lengthLimit;  // the 60-second limit and the length menu's mark
    Decorations decorations;  // header, trailer, edge, background and watermark

    // Never reset while the program runs: clearing a list keeps them.
    std::int32_t PicIdCount = 0;
    std::int32_t MusicIdCount = 0;

    bool ProjectModified = false;
    bool DocumentItemDropped = false;
    int CurrentPresetTag = kDefaultPresetTag;
    bool Converting = false;
    bool Opening = false;

    // The extraction folders of opened documents whose files the items use;
    // each is removed when no project (or copy of one) holds it any longer.
    std::vector<std::shared_ptr<platform::OwnedFolder>> documentFolders;

    // Appends a picture or clip built from the template record D with the
    // preset rule of `presetTag`, and returns it.
    TMyRec& AddNodeToList(const TMyRec& D, int presetTag);
    TMyRec& AddNodeToList(const TMyRec& D) { return AddNodeToList(D, CurrentPresetTag); }
    // Appends a music item built from D.
    TMyRec& AddMusicNodeToList(const TMyRec& D);

    // Removes the picture-list item at `position` (a position, not an Id);
    // the follower (unless a clip) gets the short 0.2 s entry. With
    // `notifier` the user is first told that a document item was dropped.
    void RemoveImageFromList(int position, platform::Notifier* notifier);

    // Moves the picture-list item at `selected` to `inserted`, keeping the
    // first item's short entry and the total length.
    void ChangeListItem(int selected, int inserted);

    // The first picture-list item with this task number, or nullptr.
    TMyRec* GetTaskNode(int taskId);
    // The picture-list item at a position, or nullptr.
    TMyRec* itemAt(int position) { return pictures.at(position); }

    // The status refresh over the lists: both scans and the totals.
    void updateStatus();
    // Called after every status refresh (the window redraws its labels).
    std::function<void()> onStatusChanged;
    // Called when the project became empty and the current document is to be
    // forgotten with the scene decorations reset.
    std::function<void()> onProjectEmptied;
};

// The short entry of the first picture, from an empty screen.
inline constexpr Micros kFirstEntry = 200000;

} // namespace vexa::model
