/*
 * Works out what the in-place editors of a picture row show and writes their edits back into the
 * item. rowEditorValues turns the item's microsecond delays and one-based transition id into the
 * seconds and list positions the editors show. Each setter does the reverse, clamps its input and
 * returns false when the stored value would not change. applyRowEdit picks the setter by field.
 * Row 0 is special throughout: its editors show and accept display time as picture plus transition
 * delay, with twice the minimum step.
 */
#include "shell/picture_row_edits.h"

#include <algorithm>
#include <cmath>

#include "render/motion_list.h"
#include "transitions/catalogue.h"

namespace vexa::app {

namespace {

// Rounds to the nearest microsecond rather than truncating, so 0.25 s becomes exactly 250000 and
// 0.2 does not fall one short.
model::Micros micros(double seconds)
{
    return static_cast<model::Micros>(std::llround(seconds * 1e6));
}

} // namespace

RowEditorValues rowEditorValues(const model::TMyRec& item, int row)
{
    RowEditorValues v;
    // The catalogue is one-based and the list zero-based, so id 5 shows at position 4; an id of 0
    // or past the catalogue is clamped into the list.
    v.transitionPosition = std::clamp(item.TransitionID - 1, 0, transitions::kEffectCount - 1);
    v.motionEntry = render::motionEntryIndex(item);
    v.transitionSeconds = static_cast<double>(item.TransitionDelay) / 1e6;
    // Example for row 0: PictureDelay 1800000 and TransitionDelay 200000 show as 2.0 s.
    v.displaySeconds = static_cast<double>(row == 0 ? item.PictureDelay + item.TransitionDelay : item.PictureDelay) / 1e6;
    v.displayMinimum = row == 0 ? 2 * kTimeStep : kTimeStep;
    return v;
}

bool setRowTransition(model::TMyRec& item, int transitionPosition)
{
    const int id = transitionPosition + 1;
    // An id outside 1..kEffectCount, or the current one, leaves the item untouched.
    if (id < 1 || id > transitions::kEffectCount || id == item.TransitionID)
        return false;
    item.TransitionID = id;
    return true;
}

bool setRowMotion(model::TMyRec& item, int motionEntry)
{
    // Selecting the entry already in force is not an edit, so it reports no change.
    if (motionEntry == render::motionEntryIndex(item))
        return false;
    return render::applyMotionEntry(item, motionEntry);
}

bool setRowTransitionSeconds(model::TMyRec& item, double seconds)
{
    // Values past the bounds are held to them: 12 s stores 10000000, 0.1 s stores 200000.
    const model::Micros d = micros(std::clamp(seconds, kMinTransitionSeconds, kMaxTransitionSeconds));
    if (d == item.TransitionDelay)
        return false;
    item.TransitionDelay = d;
    return true;
}

bool setRowDisplaySeconds(model::TMyRec& item, int row, double seconds)
{
    const double minimum = row == 0 ? 2 * kTimeStep : kTimeStep;
    // The first row needs twice the step because its entry time is taken out below.
    model::Micros d = micros(std::clamp(seconds, minimum, kMaxDisplaySeconds));
    // The first row shows its entry inside its display time; what is typed
    // there is that sum (its entry is the short 0.2 s one as a rule).
    if (row == 0)
        d -= item.TransitionDelay;
    // Example for row 0: typing 3.0 with TransitionDelay 200000 stores PictureDelay 2800000.
    if (d == item.PictureDelay)
        return false;
    item.PictureDelay = d;
    return true;
}

} // namespace vexa::app

namespace vexa::app {

bool applyRowEdit(model::TMyRec& item, int row, RowField field, double value)
{
    switch (field) {
    case RowField::Transition:
        // The list position arrives as a double and is truncated to its whole number.
        return setRowTransition(item, static_cast<int>(value));
    case RowField::Motion:
        return setRowMotion(item, static_cast<int>(value));
    case RowField::TransitionTime:
        return setRowTransitionSeconds(item, value);
    case RowField::DisplayTime:
        return setRowDisplaySeconds(item, row, value);
    }
    return false;
}

} // namespace vexa::app
