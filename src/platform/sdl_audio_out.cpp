#include "platform/sdl_audio_out.h"

#include "platform/sound_stream.h"

#include <SDL.h>

#include <algorithm>

namespace vexa::platform {

namespace {
// About 23 ms a block: short enough to keep pictures and sound within a frame.
constexpr int kBlockSamples = 1024;
}

SdlAudioOut::SdlAudioOut(Pull pull) : pull_(std::move(pull)) {}

SdlAudioOut::~SdlAudioOut()
{
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);   // waits for a running callback
    if (subsystemStarted_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOut::open()
{
    if (device_ != 0)
        return true;
    if (!subsystemStarted_) {
        // The program handles its own signals (Ctrl-C stops a run cleanly).
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error_ = QStringLiteral("no sound output: %1").arg(QString::fromUtf8(SDL_GetError()));
            return false;
        }
        subsystemStarted_ = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kSoundRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kSoundChannels;
    wanted.samples = kBlockSamples;
    wanted.callback = &SdlAudioOut::callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // SDL converts to whatever the device takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        error_ = QStringLiteral("no sound output: %1").arg(QString::fromUtf8(SDL_GetError()));
        return false;
    }
    latencyUs_ = std::int64_t(obtained.samples) * 1000000 / std::max(1, obtained.freq);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOut::setRunning(bool running)
{
    if (device_ != 0)
        SDL_PauseAudioDevice(device_, running ? 0 : 1);
}

void SdlAudioOut::callback(void* opaque, std::uint8_t* stream, int bytes)
{
    static_cast<SdlAudioOut*>(opaque)->pull_(stream, bytes);
}

} // namespace vexa::platform
