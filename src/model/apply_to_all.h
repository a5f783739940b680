#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "model/media_item.h"

// Copying groups of the edited picture's settings to every other picture of
// the list. Plain values in and out: it runs on a worker with a snapshot of
// the list, and the window writes the results back on its own thread.
namespace vexa::model {

enum class ApplyGroup : std::uint8_t {
    Texts, Stickers, Mirror, Flip, Rotation, Transition, Effect, DisplayMode, Edge, DisplayTime, TransitionTime
};
inline constexpr int kApplyGroupCount = 11;

// The ticked groups of the menu; "everything" ticks them all.
class ApplyGroups {
public:
    ApplyGroups() = default;
    ApplyGroups(std::initializer_list<ApplyGroup> groups);
    static ApplyGroups everything();

    ApplyGroups& add(ApplyGroup group);
    bool has(ApplyGroup group) const { return bits_.test(static_cast<std::size_t>(group)); }
    bool any() const { return bits_.any(); }
    // Only timing groups are ticked: no picture needs baking again.
    bool isLight() const;

private:
    std::bitset<kApplyGroupCount> bits_;
};

struct ApplyToAllRequest {
    ApplyGroups groups;
    // The texts group copies the timed texts and their display mode instead
    // of the static texts.
    bool timedTextMode = false;
    // A display time typed but not yet stored; 0 takes the edited item's own.
    Micros changedDisplayTime = 0;
};

// A changed item and its position in the list it was taken from.
struct AppliedItem {
    int position = 0;
    TMyRec item;
};

struct ApplyToAllResult {
    std::vector<AppliedItem> items;
    // Some pictures kept (or were held to) their own display time because of
    // their timed texts: the user is told once at the end.
    bool keptTimeForTimedTexts = false;
    // The changed pictures must be baked again (the run was not light).
    bool rebake = false;
};

// Applies the request's groups from items[editedPosition] to every other
// item that is not a clip. An edited position outside the list changes
// nothing.
ApplyToAllResult applyToAll(const std::vector<TMyRec>& items, int editedPosition, const ApplyToAllRequest& request);

// Texts and stickers are placed in pixels: copied onto pictures of other
// sizes they land elsewhere. True when the groups copy layers, the edited
// picture has shown ones, and the pictures (clips aside) differ in size.
bool layersLandElsewhere(const std::vector<TMyRec>& items, int editedPosition, const ApplyGroups& groups);

// The display time a target gets when `newTime` is applied to all, and
// whether its timed texts raised the note.
struct AppliedDisplayTime {
    Micros time = 0;
    bool noted = false;
};
AppliedDisplayTime displayTimeForTarget(const TMyRec& target, Micros newTime);

} // namespace vexa::model
