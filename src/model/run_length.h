#pragma once

#include <QString>
#include <vector>

#include "model/media_item.h"

namespace vexa::model {

struct Timeline;
struct LengthLimit;
struct SegmentDecoration;

// A header or a trailer as a run's length sees it (duration 0: none).
struct SegmentLength {
    Micros duration = 0;
    bool isClip = false;
    QString file;

    static SegmentLength of(const SegmentDecoration& segment);
};

// A length a run shows other than it was asked, for the shell to tell.
struct LengthChange {
    enum class Kind {
        OutOfRange,       // a picture header or trailer outside 2 to 100 s
        ClipOverMaximum,  // a header or trailer clip over 100 s
        ClipOverLimit,    // a header or trailer clip cut to what the limit leaves
        PicturesCut,      // the pictures give up their end to the limit
    };
    Kind kind = Kind::OutOfRange;
    bool header = true;   // the header, else the trailer (not for PicturesCut)
    QString file;         // the clip
    Micros asked = 0;     // PicturesCut: header + pictures + trailer
    Micros kept = 0;      // PicturesCut: the part of the pictures shown
};

// The lengths a conversion or preview run works with.
struct RunLengths {
    bool refused = false;      // the pictures alone exceed the limit
    QString refusal;           // the message shown instead of starting
    Micros FOutputDuration = 0;  // the picture part (what the music is cut to)
    Micros TimeLength = 0;       // header + pictures + trailer
    Micros headerDuration = 0;   // the header and the trailer as the run shows them
    Micros trailerDuration = 0;
    std::vector<LengthChange> changes;  // what was shortened or lengthened, and why
};

// How long a header or trailer may show: a picture from 2 to 100 s, a clip
// at most 100 s (never stretched).
inline constexpr Micros kMinSegment = 2 * kSecond;
inline constexpr Micros kMaxSegment = 100 * kSecond;

// The picture part lasts `VideoDuration`; header and trailer add to it. With
// the limit on, a picture part over the limit is refused, a header or
// trailer clip is cut to what the limit leaves beside the pictures and the
// other segment (at least 2 s), and the total is cut to the limit, the
// pictures giving up their end to a trailer.
RunLengths runLengths(const Timeline& timeline, const LengthLimit& limit, const SegmentLength& header,
                      const SegmentLength& trailer);
// The same for a picture header and trailer of the given durations.
RunLengths runLengths(const Timeline& timeline, const LengthLimit& limit, Micros headerDuration,
                      Micros trailerDuration);

} // namespace vexa::model
