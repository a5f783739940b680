#pragma once

#include "model/media_item.h"

namespace vexa::app {

// The in-place editors of a picture row and the values they show. Clips have
// none. The first row enters from an empty screen: it has no transition
// editors, and its display time includes its short entry.
struct RowEditorValues {
    int transitionPosition = 0;   // position in the 177 catalogue labels
    int motionEntry = 0;          // position in the 27 motion entries
    double transitionSeconds = 0;
    double displaySeconds = 0;
    double displayMinimum = 0.2;
};

inline constexpr double kTimeStep = 0.2;
inline constexpr double kMaxDisplaySeconds = 1000;
inline constexpr double kMinTransitionSeconds = 0.2;
inline constexpr double kMaxTransitionSeconds = 10;

// Which in-place editor changed.
enum class RowField { Transition, Motion, TransitionTime, DisplayTime };

RowEditorValues rowEditorValues(const model::TMyRec& item, int row);

// Each edit writes the item and returns true when it changed it.
bool setRowTransition(model::TMyRec& item, int transitionPosition);
bool setRowMotion(model::TMyRec& item, int motionEntry);
bool setRowTransitionSeconds(model::TMyRec& item, double seconds);
bool setRowDisplaySeconds(model::TMyRec& item, int row, double seconds);
// One of the above by field: list positions come as whole numbers.
bool applyRowEdit(model::TMyRec& item, int row, RowField field, double value);

} // namespace vexa::app
