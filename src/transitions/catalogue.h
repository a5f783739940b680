#pragma once

#include <QString>
#include <QStringList>

#include "transitions/effect.h"

namespace vexa::transitions {

// The entry of effect number n (1..177), or nullptr.
const TEffect* effectByNumber(int n);

// The name of number n; empty when n names no entry.
QString effectName(int n);
// The first number whose name equals `name` (letter case ignored), or 0.
int effectNumber(const QString& name);
// "%.3d - %s": the label lists show ("001 - 从右展开").
QString effectLabel(int n);
// All 177 labels in catalogue order (list index i stands for number i + 1).
QStringList effectLabels();

} // namespace vexa::transitions
