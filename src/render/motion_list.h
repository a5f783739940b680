#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

#include "model/media_item.h"

namespace vexa::render {

// One entry of the motion list the picture editor and the picture list offer.
// The index is permanent: the list shows the entries in this order.
struct MotionEntry {
    int index;
    const char* text;                        // UTF-8, shown as is
    std::uint8_t motionKind;
    std::optional<std::uint8_t> motionDirection; // empty: the entry keeps the item's value
};

inline constexpr int kMotionEntryCount = 27;

// All 27 entries in list order.
std::span<const MotionEntry> motionEntries();

// The entry's text, or an empty string for an index outside the list.
QString motionEntryText(int index);

// Sets the item's fields from list entry `index`. An index outside the list
// leaves the item unchanged and returns false.
bool applyMotionEntry(model::TMyRec& item, int index);

// The list entry that shows an item's current motion. Combinations no entry
// produces map to the entry that draws alike: a push or pull with an anchor
// above 8 draws toward the top-left (entry of anchor 0); a pan with direction
// 0 or above 8 holds a still window, and an unknown kind draws no motion at
// all, so both show as the static entry 0.
int motionEntryIndex(std::uint8_t motionKind, std::uint8_t motionDirection);
int motionEntryIndex(const model::TMyRec& item);

} // namespace vexa::render
