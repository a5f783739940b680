#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "encode/encoder.h"

namespace vexa::test {

// Frames whose colour says which second they belong to (red, blue, green,
// ...), with a white bar moving across, for `frames` frames.
encode::FrameSource colourFrames(std::int64_t frames);
inline constexpr std::uint32_t kSecondColours[] = {0xFFFF0000u, 0xFF0000FFu, 0xFF00FF00u, 0xFFFFFF00u};

// A 440 Hz sine tone of the given length in the sources' format.
encode::SoundSource sineSound(std::int64_t durationUs);

// The encoder set up on generated input and run to its end.
struct RunResult {
    bool configured = false;
    std::string configureError;
    encode::EncoderEnd end;
};
RunResult encodeToEnd(encode::Encoder& encoder, const QString& options, const encode::OutputTarget& target);
// Configures the encoder from an option text, without starting it.
bool configure(encode::Encoder& encoder, const char* options, const encode::OutputTarget& target);

// ffprobe / ffmpeg, found on the path; empty when missing.
QString ffprobePath();
QString ffmpegPath();
// One ffprobe entry ("stream=codec_name") of the first stream of a kind ("v"/"a"),
// or of the format ("format=duration") with an empty kind.
QString probe(const QString& file, const QString& kind, const QString& entry);
// Frames the decoder reads from the first video stream.
int countVideoFrames(const QString& file);
// Decodes every video frame scaled to 8x8 RGB24 (nothing when decoding reports an error).
QByteArray decodeTinyFrames(const QString& file, QString* errors = nullptr);

} // namespace vexa::test
