#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "model/media_item.h"

namespace vexa::cli {

class OptionReader;

// How a clip's sound plays, as the clip editor sets it.
struct ClipSoundOptions {
    std::optional<bool> keep;          // --clip-sound keep|mute (a clip without sound keeps none)
    std::optional<int> volume;         // --clip-volume: the clip's own sound in the mix, percent
    std::optional<int> musicVolume;    // --music-volume-under-clips: the music meanwhile, percent

    bool any() const { return keep || volume || musicVolume; }
    void applyTo(model::TMyRec& clip) const;
};

// Takes `arg` (and its value) when it is one of the clip sound options.
bool readClipSoundOption(const QString& arg, OptionReader& reader, ClipSoundOptions& options, bool& bad);
QByteArray clipSoundOptionsHelp();

} // namespace vexa::cli
