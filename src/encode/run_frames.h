#pragma once

#include <QSize>
#include <cstdint>
#include <variant>

#include "encode/encoder_config.h"
#include "encode/frame_size.h"
#include "encode/output_record.h"
#include "model/media_item.h"

namespace vexa::model { class Project; }

namespace vexa::encode {

// How the frames of a run are sized, timed and encoded. Decided once from the
// project and the output record, the same way for the video and for frames
// drawn on their own, so a frame written alone equals the video's frame.
struct RunFrames {
    QSize frame;                 // the output frame (FFrameWidth x FFrameHeight)
    int OutFrameRate = 25;       // whole frames a second, for frame counts
    double frameInputRate = 25;  // the rate frames are drawn at
    EncoderConfig config;        // the encoder's settings for the record

    // The video's frame rate as the encoder writes it.
    Fraction rate() const { return config.frameRate.isSet() ? config.frameRate : Fraction{25, 1}; }
    // The frame shown at `seconds` (the nearest).
    std::int64_t frameAt(double seconds) const;
    // The start of frame `frame` in seconds.
    double secondsOf(std::int64_t frame) const;
};

// The frames of a run of `project` with `record`; a refusal naming the field
// when the automatic size or a hand-made record lies beyond the bounds.
std::variant<RunFrames, ProfileRefusal> runFramesFor(const model::Project& project, const OutputRecord& record,
                                                     QSize screen = kDefaultScreenSize);

// The project is one video clip and nothing else.
bool isSingleClip(const model::Project& project);
// The rate frames are announced to the encoder at: the output rate, or for a
// project that is one clip, the clip's own (25, or 15 below 10 fps, for a
// clip that needs a constant-rate copy).
double frameInputRateOf(const model::Project& project, int OutFrameRate);

// The whole frames per second a profile rate stands for: 30 for
// 30000/1001, 24 for 24000/1001; 25 for an unset rate.
int outFrameRateOf(Fraction frameRate);

} // namespace vexa::encode
