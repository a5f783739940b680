#pragma once

#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>
#include <variant>

#include "encode/encoder_config.h"
#include "encode/output_profile.h"

namespace vexa::encode {

// An output profile as the encoder needs it: parsed and checked once, each
// value in its own type. The text form stays for the profile file, the
// settings and documents; a run opens its encoder from this record. The
// names the run used to carry these under are kept in the comments.
struct OutputRecord {
    QString caption;
    QString container;             // muxer name in lower case; empty: from the extension (LForceFormat)
    QString discTarget;            // "pal-vcd", "ntsc-dvd", ...; empty when the format is no disc
    QString extension;             // without the dot (LFileExt holds "." + it)
    std::optional<QSize> frameSize;// nullopt: the automatic size, worked out per run (LFrameSize)
    QString videoEncoder;          // "libx264", "mpeg4"; empty: the container's choice (LVideoCodec)
    Fraction frameRate{25, 1};     // exact: 30000/1001 for "29.97" (LFrameRate)
    int qualityClass = 0;          // the "-q:v" scale; with libx264 it picks the rate factor (LVClass)
    QString audioEncoder;          // "aac", "libmp3lame"; empty: the container's choice (LAudioCodec)
    std::int64_t audioBitRate = 128000; // bit/s (LAudioBitrate, in kbit/s)
    int sampleRate = 44100;        // Hz (LAudioSampleRate)
    int channels = 2;              // (LAudioChannels)

    bool isAutomaticSize() const { return !frameSize.has_value(); }
    bool isX264() const { return videoEncoder == u"libx264"; }
    bool isX265() const { return videoEncoder == u"libx265"; }
};

// Parses and checks a profile text into its record; the refusal names the
// field and what it held.
std::variant<OutputRecord, ProfileRefusal> outputRecord(const QString& profileText);
// The same for a split profile whose fields may have been changed since
// (the command line's overrides): checked again, then recorded.
std::variant<OutputRecord, ProfileRefusal> outputRecord(const OutputProfile& profile);

// "." + the extension of a valid profile; empty for any other text.
QString GetOutputFileExt(const QString& str);

} // namespace vexa::encode
