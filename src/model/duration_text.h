#pragma once

#include <QString>
#include <limits>

#include "model/media_item.h"

namespace vexa::model {

// The "no time" value; its text is "N/A".
inline constexpr Micros kNoTime = std::numeric_limits<Micros>::min();

// A duration for the user: "1 时 2 分 5.0 秒", "1 分 1.2 秒", "0.0 秒". A
// negative duration counts as 0; tenths are truncated.
QString durationText(Micros d);

// Elapsed and remaining times: "mm:ss.zzz", or "hh:mm:ss.zzz" from an hour on.
QString clockText(Micros d);

// Whole hours, minutes and seconds "hh:mm:ss" (the music list's duration column).
QString hmsText(Micros d);

} // namespace vexa::model
