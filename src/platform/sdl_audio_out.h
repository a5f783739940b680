#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace vexa::platform {

// The sound device, through SDL2: opened once, for s16 44100 Hz stereo, it
// pulls its sound from `pull` on SDL's own thread (a StreamPlayer's
// pullSound). SDL_AUDIODRIVER=dummy gives a device that pulls in real time
// without any sound hardware.
class SdlAudioOut {
public:
    using Pull = std::function<void(std::uint8_t* into, int bytes)>;

    explicit SdlAudioOut(Pull pull);
    ~SdlAudioOut();   // closes the device; `pull` is not called afterwards
    SdlAudioOut(const SdlAudioOut&) = delete;
    SdlAudioOut& operator=(const SdlAudioOut&) = delete;

    // Opens the device and starts pulling. False with error() when there is
    // no sound device; a second call does nothing.
    bool open();
    bool isOpen() const { return device_ != 0; }
    // Stops or restarts the pulling without closing the device.
    void setRunning(bool running);
    // How long the sound pulled last takes to be heard (the device's block).
    std::int64_t latencyUs() const { return latencyUs_; }
    QString error() const { return error_; }

private:
    static void callback(void* opaque, std::uint8_t* stream, int bytes);

    Pull pull_;
    std::uint32_t device_ = 0;
    bool subsystemStarted_ = false;
    std::int64_t latencyUs_ = 0;
    QString error_;
};

} // namespace vexa::platform
