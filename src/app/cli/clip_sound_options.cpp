/*
 * Reads the three clip sound options into optionals and applies only the ones given to a clip
 * record. readClipSoundOption returns false for any other argument so the caller can try its other
 * readers.
 */
#include "cli/clip_sound_options.h"

#include <cstdio>

#include "cli/option_reader.h"

namespace vexa::cli {

void ClipSoundOptions::applyTo(model::TMyRec& clip) const
{
    // keep has effect only on a clip with sound: keep on a silent clip still leaves keepAudio
    // false.
    if (keep)
        clip.keepAudio = clip.hasAudio && *keep;
    if (volume)
        clip.Volume = *volume;
    if (musicVolume)
        clip.Volume0 = *musicVolume;
}

bool readClipSoundOption(const QString& arg, OptionReader& reader, ClipSoundOptions& o, bool& bad)
{
    if (arg == QLatin1String("--clip-sound")) {
        QString value;
        OptionReader::take(reader.text("--clip-sound"), value, bad);
        if (value == QLatin1String("keep") || value == QLatin1String("mute")) {
            o.keep = value == QLatin1String("keep");
        } else if (!bad) {
            std::fprintf(stderr, "vexa-cli: --clip-sound: \"%s\" is not keep or mute\n", qUtf8Printable(value));
            bad = true;
        }
    } else if (arg == QLatin1String("--clip-volume")) {
        OptionReader::take(reader.wholeNumber("--clip-volume", 0, 100), o.volume, bad);
    } else if (arg == QLatin1String("--music-volume-under-clips")) {
        OptionReader::take(reader.wholeNumber("--music-volume-under-clips", 0, 100), o.musicVolume, bad);
    } else {
        return false;
    }
    // True even when the value was bad: the argument was recognised, and bad carries the failure.
    return true;
}

QByteArray clipSoundOptionsHelp()
{
    return "  --clip-sound keep|mute  keep or mute the sound of every clip\n"
           "  --clip-volume P       the clips' own sound in the mix, 0..100 % (default 100)\n"
           "  --music-volume-under-clips P  the music while a clip plays, 0..100 % (default 50)\n";
}

} // namespace vexa::cli
