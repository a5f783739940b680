/*
 * Runs a player's picture thread. openVideo records the frame rate and size, or the failure, in
 * the shared buffers. runVideoFeed then waits under the mutex for room in the frame queue, a seek
 * or a stop, and decodes and copies pictures with the lock released. A frame is queued only if its
 * seek generation is still current. Frames that end at or before a seek's target are decoded but
 * neither copied nor queued.
 */
#include "platform/player_video_feed.h"

#include "platform/bitmap.h"
#include "platform/ff_input.h"
#include "platform/memory_source.h"
#include "platform/player_buffers.h"
#include "platform/video_decoder.h"

#include <algorithm>

namespace vexa::platform {

namespace {

// Opens the decoder and tells the buffers what the stream holds.
bool openVideo(PlayerBuffers& buffers, MemorySource& source, const QString& name, VideoDecoder& decoder)
{
    QString error;
    InputPtr input = openMediaStream(source.context(), name, &error);
    const bool opened = input && decoder.open(std::move(input), name);
    if (!opened && error.isEmpty())
        error = decoder.lastError();
    {
        std::lock_guard lock(buffers.mutex);
        buffers.videoOpened = true;
        if (opened) {
            const int num = decoder.frameRateNumerator();
            const int den = decoder.frameRateDenominator();
            if (num > 0 && den > 0)
                buffers.frameDurationUs = std::max<std::int64_t>(1, std::int64_t(1000000) * den / num);
            buffers.videoSize = decoder.frameSize();
        } else {
            buffers.hasVideo = false;
            buffers.videoEnded = true;
            // Only the first error is kept, and none is recorded while stopping.
            if (buffers.error.isEmpty() && !buffers.stopping)
                buffers.error = error;
        }
    }
    buffers.changed.notify_all();
    return opened;
}

} // namespace

void runVideoFeed(PlayerBuffers& buffers, MemorySource& source, const QString& name)
{
    VideoDecoder decoder;
    if (!openVideo(buffers, source, name, decoder))
        return;
    std::uint64_t generation = 0;
    std::int64_t dropBeforeUs = 0;   // pictures that end before a seek's target are not shown
    std::int64_t lastTimeUs = 0;
    for (;;) {
        std::int64_t frameUs = 0;
        {
            std::unique_lock lock(buffers.mutex);
            // Wakes on a stop, on a new generation, or while the video has not ended and fewer
            // than kFramesAhead frames are queued. After the end, only a seek or a stop wakes it.
            buffers.changed.wait(lock, [&] {
                return buffers.stopping || buffers.generation != generation
                    || (!buffers.videoEnded && buffers.frames.size() < PlayerBuffers::kFramesAhead);
            });
            if (buffers.stopping)
                return;
            // Copied under the lock so that the unlocked decode below can use it.
            frameUs = buffers.frameDurationUs;
            if (buffers.generation != generation) {
                generation = buffers.generation;
                dropBeforeUs = buffers.seekTargetUs;
                // Restarting at the target means an end reached right after a seek is reported at
                // the target, not before it.
                lastTimeUs = dropBeforeUs;
                lock.unlock();
                // Where the container cannot seek, decoding goes on forward.
                decoder.seek(dropBeforeUs);
                continue;
            }
        }
        PlayerFrame frame;
        const bool got = decoder.decode();
        if (got) {
            frame.timeUs = decoder.currentPtsUs();
            // Example: with 40000 us frames and a target of 1,000,000 us, a frame at 960,000 ends
            // exactly at the target and is skipped, while one at 970,000 is kept.
            if (frame.timeUs + frameUs <= dropBeforeUs)
                continue;
            Bitmap bitmap;
            decoder.copyTo(bitmap);
            // The image is moved out of the local bitmap into the frame.
            frame.image = std::move(bitmap.image());
        }
        {
            std::lock_guard lock(buffers.mutex);
            if (buffers.stopping || buffers.generation != generation)
                continue;
            if (got) {
                // The end time is the end of the latest frame queued, so it never goes back.
                lastTimeUs = std::max(lastTimeUs, frame.timeUs + frameUs);
                buffers.frames.push_back(std::move(frame));
            } else {
                // A failed decode ends the video. The thread then waits only for a seek or a stop.
                buffers.videoEnded = true;
                buffers.videoEndUs = lastTimeUs;
                if (buffers.error.isEmpty())
                    buffers.error = decoder.lastError();
            }
        }
        buffers.changed.notify_all();
    }
}

} // namespace vexa::platform
