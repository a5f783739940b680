#include "model/music_intake.h"

#include "model/item_templates.h"
#include "model/media_check.h"
#include "model/project.h"
#include "platform/notifier.h"
#include "platform/sound_decoder.h"

namespace vexa::model {

int addMusicFiles(Project& project, const QStringList& paths, platform::Notifier& notifier)
{
    int added = 0;
    for (const QString& path : paths) {
        platform::SoundDecoder decoder;
        const platform::SoundOpen opened = decoder.open(path);
        if (opened == platform::SoundOpen::Unreadable) {
            notifier.error(QStringLiteral("Error : ") + decoder.lastError());
            break;
        }
        if (opened == platform::SoundOpen::NoAudio) {
            notifier.error(QStringLiteral("No audio stream in the input file !"));
            break;
        }
        // A sound stream without a single sample (an empty WAV) would give a
        // silent video without a word: it is named and left out.
        if (!decoder.decodeBlock()) {
            notifier.warn(soundlessMusicMessage(path));
            continue;
        }
        // The media probe's audio duration will take precedence here once it exists.
        const Micros duration = decoder.durationUs();
        const QString format = decoder.codecDescription();
        decoder.close();
        project.AddMusicNodeToList(musicTemplate(path, duration, format));
        project.ProjectModified = true;
        ++added;
    }
    project.updateStatus();
    return added;
}

} // namespace vexa::model
