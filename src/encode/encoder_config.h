#pragma once

#include "encode/frame_bounds.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vexa::encode {

struct Fraction {
    int num = 0;
    int den = 1;
    bool isSet() const { return num > 0 && den > 0; }
    double value() const { return den ? double(num) / den : 0.0; }
    bool operator==(const Fraction&) const = default;
};

using OptionList = std::vector<std::pair<std::string, std::string>>;

// Everything the encoder needs to know about the output file, checked against
// this build of the libraries. Zero / empty means "the libraries' choice" or
// the default named beside the field.
struct EncoderConfig {
    std::string format;              // muxer name; empty: from the file name
    std::string videoCodec;          // encoder name; empty: the container's default
    std::string audioCodec;          // encoder name; empty: the container's default
    int width = 0;                   // output size; 0: the canvas size
    int height = 0;
    Fraction frameRate;              // unset: 25
    Fraction aspect;                 // display aspect; unset: square pixels
    std::optional<double> videoQuality; // fixed quantiser scale (-q:v)
    std::string pixelFormat;         // empty: yuv420p where the codec has it
    int threads = 0;
    int audioStrictness = 0;         // FF_COMPLIANCE_* for the audio encoder
    std::int64_t audioBitRate = 0;   // bit/s
    int sampleRate = 0;              // 0: 44100
    int channels = 0;                // 0: 2
    // Rate control a disc target imposes on the video (0: unset).
    std::int64_t videoBitRate = 0;
    std::int64_t videoMaxRate = 0;
    std::int64_t videoMinRate = 0;
    int videoBufferSize = 0;
    int gopSize = 0;
    OptionList videoCodecOptions;    // encoder's own options: crf, profile, preset, ...
    OptionList muxerOptions;         // container options: packetsize, muxrate, preload

    void setVideoCodecOption(const std::string& key, const std::string& value);
    bool hasVideoCodecOption(const std::string& key) const;
    void setMuxerOption(const std::string& key, const std::string& value);
};

struct ParsedConfig {
    EncoderConfig config;
    std::string error;               // empty when the text was accepted
    bool ok() const { return error.empty(); }
};

// Reads the output option text (" -q:v 3 -c:v libx264 -r 25/1 -s 1280x720 ...").
// Options apply in order and a later one overrides an earlier one, as with the
// command-line tool, so "-target pal-vcd" followed by "-s" keeps that size.
ParsedConfig parseEncoderOptions(std::string_view text);

// A display aspect text ("16:9", "2", "133:89") as a reduced fraction within
// 1:100 and 100:1; nothing for any other text.
std::optional<Fraction> displayAspectOf(const std::string& text);


} // namespace vexa::encode
