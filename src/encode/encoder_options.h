#pragma once

#include "encode/encoder_config.h"
#include "encode/output_fields.h"
#include "encode/output_record.h"

#include <QString>
#include <QStringList>

namespace vexa::encode {

// The number of processors for "-threads"; at least 1.
int processorCount();

// What the run knows besides the profile when it builds the options.
struct EncoderContext {
    int frameWidth = 1280;        // the run's output frame (ScreenFrameWidth)
    int frameHeight = 720;        // ScreenFrameHeight
    bool singleClip = false;      // the picture list is one video clip and nothing else
    double frameInputRate = 25.0; // the run's frame-input rate, used for a single clip
    int cpuCount = processorCount();
};

struct EncoderOptions {
    QStringList args;             // one token per entry, in order
    QString LFrameAspectRatio;    // the "-aspect" value
    // The options as one text, each token after one space (" -q:v 3 ...").
    QString text() const;
};

// The encoder's output options for a run or the preview, in the product's
// fixed order: disc target, quality, codecs, container, rate, size, audio,
// aspect, threads and the H.264 rate factor.
EncoderOptions buildEncoderOptions(const OutputFields& fields, const EncoderContext& context);

// "-crf" value of a quality class for libx264.
QString crfForClass(const QString& qualityClass);

// The encoder's settings for a run or the preview: the profile's record on
// the run's frame. A disc target's settings come first and the profile's
// codecs, size and sound override them; H.264 gets the rate factor of the
// quality class and the profile its container implies ("ipod": baseline).
EncoderConfig encoderConfigFor(const OutputRecord& record, const EncoderContext& context);

// The H.264 rate factor of a quality class: 0 → 23, 3 → 25, 5 → 28, else 40.
int rateFactorForClass(int qualityClass);

} // namespace vexa::encode
