#pragma once

#include <QString>
#include <cstdint>

namespace vexa::platform {

// The one sound format every decoder delivers: interleaved signed 16-bit,
// 44100 Hz, stereo.
inline constexpr int kSoundRate = 44100;
inline constexpr int kSoundChannels = 2;
inline constexpr int kSoundFrameBytes = kSoundChannels * 2;

enum class SoundOpen { Opened, Unreadable, NoAudio };

// A decoded sound over one buffer with one read position. Blocks are decoded
// into the buffer behind whatever is still unread, so the block interface and
// the stream interface can be mixed without losing or repeating a byte. A
// closed or failed stream answers every request with a clean failure.
class SoundStream {
public:
    virtual ~SoundStream() = default;

    virtual SoundOpen open(const QString& path) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Decodes the next block; true when unread bytes are then waiting (the
    // rest of the last block counts, so the end of a file still gives them).
    virtual bool decodeBlock() = 0;
    // The unread bytes of the buffer.
    virtual int blockSize() const = 0;
    // How many bytes, up to `limit`, can be read as one continuous stream;
    // decodes as much as needed. 0 at the end of the sound.
    virtual int readable(int limit) = 0;
    // Reads exactly `bytes` bytes; false (nothing read) when they are not there.
    virtual bool read(std::uint8_t* into, int bytes) = 0;
    virtual QString lastError() const = 0;
};

} // namespace vexa::platform
