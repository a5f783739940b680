#pragma once

#include <QString>

#include "model/media_item.h"

namespace vexa::model {

struct Timeline;
struct LengthLimit;

// The lengths a conversion or preview run works with.
struct RunLengths {
    bool refused = false;      // the pictures alone exceed the limit
    QString refusal;           // the message shown instead of starting
    Micros FOutputDuration = 0;  // the picture part (what the music is cut to)
    Micros TimeLength = 0;       // header + pictures + trailer
};

// The picture part lasts `VideoDuration`; header and trailer add to it. With
// the limit on, a picture part over 60 s is refused, and both lengths are cut
// to 60 s once header and trailer are added.
RunLengths runLengths(const Timeline& timeline, const LengthLimit& limit,
                      Micros headerDuration, Micros trailerDuration);

} // namespace vexa::model
