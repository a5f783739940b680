#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "encode/output_record.h"

namespace vexa::encode {

// The output fields a run or the preview reads from its profile.
struct OutputFields {
    QString LFileExt;            // "." + extension
    QString LForceFormat;        // container in lower case; empty for disc targets
    QString LFrameSize;          // size in lower case; the run replaces the automatic one
    QString LVideoCodec;         // encoder name
    QString LFrameRate;          // "25/1", "30000/1001", "24000/1001"
    QString LAudioCodec;         // encoder name
    QString LAudioBitrate;       // kbit/s
    QString LAudioSampleRate;    // Hz
    QString LAudioChannels;
    QString LVClass = QStringLiteral("0");
    // The options a disc target brings; they go first in the option text.
    QStringList targetOptions;
};

// Parses and checks a profile text into the output fields. Nothing, with the
// reason in *error, for a profile that parseProfile refuses.
std::optional<OutputFields> SetOutputOptions(const QString& str, QString* error = nullptr);

} // namespace vexa::encode
