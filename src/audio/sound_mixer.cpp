/*
 * Converts a percentage into a 0..128 mixing volume and adds volume-scaled 16-bit samples into a
 * buffer, saturating each sum.
 */
#include "audio/sound_mixer.h"

#include <algorithm>

namespace vexa::audio {

int mixingVolume(int percent)
{
    // For example, 50 % gives 50 × 128 ÷ 100 = 64, and 150 % gives 192, which is clamped to 128.
    return std::clamp(percent * kFullVolume / 100, 0, kFullVolume);
}

void mixSamples(std::int16_t* target, const std::int16_t* source, int count, int volume)
{
    volume = std::clamp(volume, 0, kFullVolume);
    if (volume == 0)
        return;
    for (int i = 0; i < count; ++i) {
        // At full volume the multiply is skipped; at volume 64 a sample of 1000 adds 500.
        const int added = volume == kFullVolume ? source[i] : source[i] * volume / kFullVolume;
        target[i] = static_cast<std::int16_t>(std::clamp(target[i] + added, -32768, 32767));
    }
}

} // namespace vexa::audio
