#pragma once

#include "encode/encoder_config.h"
#include "encode/output_record.h"

namespace vexa::encode {

// The number of processors for "-threads"; at least 1.
int processorCount();

// What the run knows besides the profile when it builds the encoder settings.
struct EncoderContext {
    int frameWidth = 1280;        // the run's output frame (ScreenFrameWidth)
    int frameHeight = 720;        // ScreenFrameHeight
    bool singleClip = false;      // the picture list is one video clip and nothing else
    double frameInputRate = 25.0; // the run's frame-input rate, used for a single clip
    int cpuCount = processorCount();
};

// The encoder's settings for a run or the preview: the profile's record on
// the run's frame. A disc target's settings come first and the profile's
// codecs, size and sound override them; H.264 gets the rate factor of the
// quality class and the profile its container implies ("ipod": baseline).
EncoderConfig encoderConfigFor(const OutputRecord& record, const EncoderContext& context);

// The H.264 rate factor of a quality class: 0 → 23, 3 → 25, 5 → 28, else 40.
int rateFactorForClass(int qualityClass);

} // namespace vexa::encode
