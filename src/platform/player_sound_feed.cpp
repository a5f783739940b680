/*
 * Runs a player's sound thread. openSound records in the shared buffers whether there is sound.
 * runSoundFeed then loops: it waits under the buffers' mutex for room, a seek or a stop, and
 * decodes and seeks with the lock released. It adds a block only if the seek generation is
 * unchanged, so data decoded for an old seek is dropped. Position is a start time plus the bytes
 * decoded since then.
 */
#include "platform/player_sound_feed.h"

#include "platform/ff_input.h"
#include "platform/memory_source.h"
#include "platform/player_buffers.h"
#include "platform/sound_decoder.h"

#include <algorithm>
#include <array>

namespace vexa::platform {

namespace {

constexpr int kBlockBytes = 4096;

// Partial sample frames count as no time. Whole frames are multiplied by a million before dividing
// by the rate, so precision stays at microseconds.
std::int64_t soundUs(std::int64_t bytes)
{
    return bytes / kSoundFrameBytes * 1000000 / kSoundRate;
}

// Opens the decoder and tells the buffers whether the stream has sound.
bool openSound(PlayerBuffers& buffers, MemorySource& source, const QString& name, SoundDecoder& decoder)
{
    QString error;
    InputPtr input = openMediaStream(source.context(), name, &error);
    // If the stream cannot be opened, the result is Unreadable and the decoder is never called.
    const SoundOpen opened = input ? decoder.open(std::move(input), name) : SoundOpen::Unreadable;
    if (input == nullptr && error.isEmpty())
        error = decoder.lastError();
    {
        std::lock_guard lock(buffers.mutex);
        buffers.soundOpened = true;
        // Any result other than Opened marks the sound as absent and ended, so nothing waits for
        // it. Only Unreadable records an error, and only when no earlier error exists and the
        // player is not stopping.
        if (opened != SoundOpen::Opened) {
            buffers.hasSound = false;
            buffers.soundEnded = true;
            if (opened == SoundOpen::Unreadable && buffers.error.isEmpty() && !buffers.stopping)
                buffers.error = error.isEmpty() ? decoder.lastError() : error;
        }
    }
    // The notify comes after the lock is released, so woken threads do not block on the mutex at
    // once.
    buffers.changed.notify_all();
    return opened == SoundOpen::Opened;
}

} // namespace

void runSoundFeed(PlayerBuffers& buffers, MemorySource& source, const QString& name)
{
    SoundDecoder decoder;
    if (!openSound(buffers, source, name, decoder))
        return;
    std::uint64_t generation = 0;
    std::int64_t decodedBytes = 0;   // since `startUs`
    std::int64_t startUs = 0;        // where the decoder went last
    std::int64_t dropBeforeUs = 0;
    std::array<std::uint8_t, kBlockBytes> block{};
    for (;;) {
        {
            std::unique_lock lock(buffers.mutex);
            // Wakes on a stop, on a new seek generation, or while the sound has not ended and less
            // than kSoundAheadUs is buffered. After the end, only a seek or a stop wakes it.
            buffers.changed.wait(lock, [&] {
                return buffers.stopping || buffers.generation != generation
                    || (!buffers.soundEnded
                        && soundUs(static_cast<std::int64_t>(buffers.sound.size())) < PlayerBuffers::kSoundAheadUs);
            });
            if (buffers.stopping)
                return;
            // Both generations start at 0, so the first pass just decodes. On a seek, startUs and
            // decodedBytes are reset only if the decoder could seek. Otherwise timing goes on from
            // the old position, and the skip below drops audio up to the target.
            if (buffers.generation != generation) {
                generation = buffers.generation;
                dropBeforeUs = buffers.seekTargetUs;
                lock.unlock();
                // Where the container cannot seek, decoding goes on forward.
                if (decoder.seek(dropBeforeUs)) {
                    startUs = dropBeforeUs;
                    decodedBytes = 0;
                }
                continue;
            }
        }
        // A count of zero is taken below as the end of the sound.
        const int got = decoder.readable(kBlockBytes);
        if (got > 0)
            decoder.read(block.data(), got);
        // Taken before decodedBytes grows, so this is the block's own start time.
        const std::int64_t blockStartUs = startUs + soundUs(decodedBytes);
        decodedBytes += got;
        {
            std::lock_guard lock(buffers.mutex);
            // A seek or stop during decoding makes the block stale. It is dropped, and the loop
            // goes back to the wait, which sees the new generation.
            if (buffers.stopping || buffers.generation != generation)
                continue;
            if (got == 0) {
                buffers.soundEnded = true;
                if (buffers.error.isEmpty())
                    buffers.error = decoder.lastError();
            } else {
                // Bytes before a seek's target are skipped, a whole sample at a time.
                const std::int64_t early = (dropBeforeUs - blockStartUs) * kSoundRate / 1000000 * kSoundFrameBytes;
                // Example: a target of 1,000,000 us and a block start of 990,000 us is 10,000 us
                // early, which at 44100 Hz is 441 frames times kSoundFrameBytes. The clamp limits
                // skip to 0..got, so a block wholly before the target adds nothing and a block
                // after it adds everything.
                const int skip = static_cast<int>(std::clamp<std::int64_t>(early, 0, got));
                buffers.sound.insert(buffers.sound.end(), block.begin() + skip, block.begin() + got);
                // The end time covers the whole block, skipped bytes included, and max keeps it
                // from moving back.
                buffers.soundEndUs = std::max(buffers.soundEndUs, startUs + soundUs(decodedBytes));
            }
        }
        // Wakes the consumer for the new sound or the end.
        buffers.changed.notify_all();
    }
}

} // namespace vexa::platform
