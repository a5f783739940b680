/*
 * Paces sound pulls by the time elapsed since construction, so a pull-driven player advances
 * without any device.
 */
#include "platform/silent_sound_out.h"

#include "platform/sound_stream.h"

namespace vexa::platform {

SilentSoundOut::SilentSoundOut(SdlAudioOut::Pull pull) : pull_(std::move(pull))
{
    elapsed_.start();
}

void SilentSoundOut::pullDue()
{
    // Example: after 0.5 s, 22050 frames (88200 bytes) are due, and only the part beyond
    // pulledBytes_ is pulled.
    const std::int64_t frames = elapsed_.nsecsElapsed() * kSoundRate / 1000000000;
    const std::int64_t due = frames * kSoundFrameBytes;
    if (due <= pulledBytes_)
        return;
    scratch_.resize(static_cast<std::size_t>(due - pulledBytes_));
    pull_(scratch_.data(), static_cast<int>(scratch_.size()));
    pulledBytes_ = due;
}

} // namespace vexa::platform
