/*
 * Couples two decoding threads to a pull-driven clock through one PlayerBuffers whose mutex guards
 * both it and this player's clock state. pullSound consumes buffered sound and advances the clock
 * by the samples requested. pictureDue hands out the latest queued frame not after that clock.
 * Each change that frees room or invalidates queued data (playing, dropping frames, seeking)
 * notifies buffers.changed after the lock is released. seekLocked bumps the generation and resets
 * the buffers and clock, and it also serves the loop back to the start.
 */
#include "platform/stream_player.h"

#include "platform/live_stream.h"
#include "platform/memory_source.h"
#include "platform/player_buffers.h"
#include "platform/player_sound_feed.h"
#include "platform/player_video_feed.h"
#include "platform/sound_stream.h"

#include <algorithm>
#include <cstring>

namespace vexa::platform {

namespace {

// Sound ready ahead of the clock before playback starts or resumes: a few
// seconds while the writer is still at work, so a slow writer does not make
// playback stutter; little once everything is written.
constexpr std::int64_t kResumeAheadLiveUs = 1'500'000;
constexpr std::int64_t kResumeAheadClosedUs = 200'000;
// Playback returns to the start this close to the end.
constexpr std::int64_t kLoopBeforeEndUs = 100'000;

// 44100 samples give 1,000,000 µs; 1024 samples give 23,219 µs, truncated.
std::int64_t samplesUs(std::int64_t samples) { return samples * 1000000 / kSoundRate; }

} // namespace

StreamPlayer::StreamPlayer(std::shared_ptr<const LiveStream> stream, const QString& name)
    : stream_(std::move(stream)),
      buffers_(std::make_unique<PlayerBuffers>()),
      videoSource_(std::make_unique<MemorySource>(stream_)),
      soundSource_(std::make_unique<MemorySource>(stream_))
{
    // Without valid sources no thread starts; the error stays set, and the destructor's joinable
    // checks skip the joins.
    if (!videoSource_->isValid() || !soundSource_->isValid()) {
        buffers_->error = QStringLiteral("out of memory for playing \"%1\"").arg(name);
        return;
    }
    // The threads capture `this`; every member they use is built before them, and the destructor
    // joins them before members are destroyed.
    videoThread_ = std::thread([this, name] { runVideoFeed(*buffers_, *videoSource_, name); });
    soundThread_ = std::thread([this, name] { runSoundFeed(*buffers_, *soundSource_, name); });
}

StreamPlayer::~StreamPlayer()
{
    {
        // Set under the lock, then notified, so a feed waiting on `changed` cannot miss it;
        // cancel() releases feeds blocked on the sources.
        std::lock_guard lock(buffers_->mutex);
        buffers_->stopping = true;
    }
    buffers_->changed.notify_all();
    videoSource_->cancel();
    soundSource_->cancel();
    if (videoThread_.joinable())
        videoThread_.join();
    if (soundThread_.joinable())
        soundThread_.join();
}

// Example: a seek to 5 s followed by 88200 played samples gives 7,000,000 µs.
std::int64_t StreamPlayer::clockLocked() const { return clockBaseUs_ + samplesUs(clockSamples_); }

bool StreamPlayer::atEndLocked() const
{
    const PlayerBuffers& b = *buffers_;
    // At the end only when both feeds ended and at least one track exists; the end is the later
    // track's. With an end of 10 s, this is true from 9.9 s.
    if (!b.videoEnded || !b.soundEnded || !(b.hasVideo || b.hasSound))
        return false;
    const std::int64_t end = std::max(b.hasVideo ? b.videoEndUs : 0, b.hasSound ? b.soundEndUs : 0);
    return clockLocked() >= end - kLoopBeforeEndUs;
}

bool StreamPlayer::soundReadyUntilLocked(std::int64_t timeUs) const
{
    const PlayerBuffers& b = *buffers_;
    // Absent or ended sound counts as ready; otherwise buffered bytes, divided into frames, must
    // reach timeUs from the clock.
    return !b.hasSound || b.soundEnded
        || clockLocked() + samplesUs(static_cast<std::int64_t>(b.sound.size()) / kSoundFrameBytes) >= timeUs;
}

bool StreamPlayer::videoReadyUntilLocked(std::int64_t timeUs) const
{
    const PlayerBuffers& b = *buffers_;
    return !b.hasVideo || b.videoEnded
        || (!b.frames.empty() && b.frames.back().timeUs + b.frameDurationUs >= timeUs);
}

bool StreamPlayer::readyToResumeLocked() const
{
    const PlayerBuffers& b = *buffers_;
    if (!b.videoOpened || !b.soundOpened)
        return false;
    const bool closed = stream_->state() != LiveStream::State::Open;
    const std::int64_t ahead = closed ? kResumeAheadClosedUs : kResumeAheadLiveUs;
    // Resuming needs a full queue of frames and sound ahead by 1.5 s while the writer works, or
    // 0.2 s once it stopped.
    const bool video = !b.hasVideo || b.videoEnded || b.frames.size() >= PlayerBuffers::kFramesAhead;
    return video && soundReadyUntilLocked(clockLocked() + ahead) && videoReadyUntilLocked(clockLocked());
}

void StreamPlayer::dropShownFramesLocked()
{
    const std::int64_t clock = clockLocked();
    auto& frames = buffers_->frames;
    // Each frame at or before the clock is popped, and the last one popped becomes the shown
    // picture.
    while (!frames.empty() && frames.front().timeUs <= clock) {
        shownImage_ = std::move(frames.front().image);
        shownTimeUs_ = frames.front().timeUs;
        frames.pop_front();
    }
}

void StreamPlayer::pullSound(std::uint8_t* into, int bytes)
{
    if (bytes <= 0)
        return;
    // Zeroed first, so every early return in playLocked leaves silence.
    std::memset(into, 0, static_cast<std::size_t>(bytes));
    bool moved = false;
    {
        std::lock_guard lock(buffers_->mutex);
        // A trailing partial frame of `bytes` stays silent.
        moved = playLocked(into, bytes / kSoundFrameBytes);
    }
    if (moved)
        buffers_->changed.notify_all();
}

bool StreamPlayer::playLocked(std::uint8_t* into, int samples)
{
    PlayerBuffers& b = *buffers_;
    if (paused_ || b.stopping || !(b.hasVideo || b.hasSound))
        return false;
    if (atEndLocked()) {
        // The duration is learned the first time the end is reached.
        if (durationUs_ == 0)
            durationUs_ = std::max(b.hasVideo ? b.videoEndUs : 0, b.hasSound ? b.soundEndUs : 0);
        // A stream the writer gave up on is played once.
        if (stream_->state() != LiveStream::State::Finished)
            return false;
        ++loops_;
        // True because the seek emptied the buffers and the feeds must be woken; this pull stays
        // silent.
        seekLocked(0);
        return true;
    }
    // Once buffering, playback waits for the larger resume margin, not just this block, so it does
    // not stall again at once.
    if (buffering_ && !readyToResumeLocked())
        return false;
    buffering_ = false;
    const std::int64_t until = clockLocked() + samplesUs(samples);
    // A block not fully covered starts buffering; the clock does not move.
    if (!soundReadyUntilLocked(until) || !videoReadyUntilLocked(until)) {
        buffering_ = true;
        return false;
    }
    // Sound may be shorter than asked (ended or absent); the rest stays silent while the clock
    // still advances by all samples.
    const std::size_t take = std::min(b.sound.size(), static_cast<std::size_t>(samples) * kSoundFrameBytes);
    std::copy_n(b.sound.begin(), take, into);
    b.sound.erase(b.sound.begin(), b.sound.begin() + static_cast<std::ptrdiff_t>(take));
    clockSamples_ += samples;
    dropShownFramesLocked();
    return true;
}

StreamPlayer::Picture StreamPlayer::pictureDue()
{
    Picture picture;
    {
        std::lock_guard lock(buffers_->mutex);
        const std::size_t queued = buffers_->frames.size();
        dropShownFramesLocked();
        picture.image = shownImage_;
        picture.timeUs = shownTimeUs_;
        picture.clockUs = clockLocked();
        // Notifies only when frames were dropped, freeing queue room.
        if (queued == buffers_->frames.size())
            return picture;
    }
    buffers_->changed.notify_all();
    return picture;
}

std::int64_t StreamPlayer::clockUs() const
{
    std::lock_guard lock(buffers_->mutex);
    return clockLocked();
}

void StreamPlayer::setPaused(bool paused)
{
    std::lock_guard lock(buffers_->mutex);
    paused_ = paused;
}

bool StreamPlayer::isPaused() const
{
    std::lock_guard lock(buffers_->mutex);
    return paused_;
}

void StreamPlayer::seek(std::int64_t timeUs)
{
    {
        std::lock_guard lock(buffers_->mutex);
        seekLocked(timeUs);
    }
    buffers_->changed.notify_all();
}

void StreamPlayer::seekLocked(std::int64_t timeUs)
{
    PlayerBuffers& b = *buffers_;
    timeUs = std::max<std::int64_t>(timeUs, 0);
    // Example: with a 10 s duration, a seek to 12 s lands at 9.9 s, just before the loop
    // threshold.
    if (durationUs_ > 0)
        timeUs = std::min(timeUs, std::max<std::int64_t>(0, durationUs_ - kLoopBeforeEndUs));
    ++b.generation;
    b.seekTargetUs = timeUs;
    b.frames.clear();
    b.sound.clear();
    // A missing track counts as ended at once, so atEndLocked waits only on the tracks that exist.
    b.videoEnded = !b.hasVideo;
    b.soundEnded = !b.hasSound;
    b.videoEndUs = 0;
    b.soundEndUs = timeUs;
    clockBaseUs_ = timeUs;
    clockSamples_ = 0;
    shownImage_ = {};
    shownTimeUs_ = -1;
    // Playback after a seek waits for the resume margin.
    buffering_ = true;
}

bool StreamPlayer::isBuffering() const
{
    std::lock_guard lock(buffers_->mutex);
    // An error hides buffering.
    return buffering_ && buffers_->error.isEmpty();
}

QString StreamPlayer::error() const
{
    std::lock_guard lock(buffers_->mutex);
    return buffers_->error;
}

QSize StreamPlayer::videoSize() const
{
    std::lock_guard lock(buffers_->mutex);
    return buffers_->videoSize;
}

std::int64_t StreamPlayer::durationUs() const
{
    std::lock_guard lock(buffers_->mutex);
    return durationUs_;
}

int StreamPlayer::loops() const
{
    std::lock_guard lock(buffers_->mutex);
    return loops_;
}

} // namespace vexa::platform
