#pragma once

#include <QElapsedTimer>
#include <cstdint>
#include <vector>

#include "platform/sdl_audio_out.h"

namespace vexa::platform {

// The stand-in for a sound device that cannot be opened: the sound is pulled
// in real time and dropped, so a player timed by its sound still plays.
// Nothing runs by itself: the owner calls pullDue() often (a timer, a loop).
class SilentSoundOut {
public:
    explicit SilentSoundOut(SdlAudioOut::Pull pull);

    // Pulls the sound that became due since the last call.
    void pullDue();

private:
    SdlAudioOut::Pull pull_;
    QElapsedTimer elapsed_;
    std::int64_t pulledBytes_ = 0;
    std::vector<std::uint8_t> scratch_;
};

} // namespace vexa::platform
