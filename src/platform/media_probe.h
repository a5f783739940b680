#pragma once

#include <QString>
#include <optional>

namespace vexa::platform {

// The MediaInfo values the intake reads, each as trimmed text of stream 0 of
// its kind (empty when the file has no such stream or value). Numbers are
// left as text: the rules that read them decide what an unreadable one means.
struct MediaInfoText {
    int videoStreams = 0;
    int audioStreams = 0;
    QString generalDuration;     // milliseconds
    QString audioCount;          // general AudioCount
    QString videoDuration;       // milliseconds
    QString frameRate;
    QString frameRateMode;       // "CFR", "VFR"
    QString format;              // "AVC", "JPEG", "RealVideo 4", ...
    QString displayAspectRatio;
    QString rotation;            // degrees the frames turn clockwise to show upright
    QString width;
    QString height;
    QString audioDuration;       // milliseconds
    QString audioChannels;
};

// Reads the file's metadata with MediaInfo. Nothing when the file cannot be
// opened or MediaInfo recognises no media in it. Safe to call from several
// threads at once (each call has its own reader).
std::optional<MediaInfoText> probeMedia(const QString& path);

// A MediaInfo number as text, read in the C locale; nothing when it is not one.
std::optional<double> mediaNumber(const QString& text);

} // namespace vexa::platform
