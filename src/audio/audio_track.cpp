/*
 * Produces the output's PCM sound on request. WIAReadWaveData trims each request to whole sample
 * frames and sends it to withMusic or withoutMusic, which pick by time t whether the header,
 * trailer, a clip's sound, the music or silence fills the buffer. Each stream is read block by
 * block. An FRemainsSize counter holds what is left of the current decoded block, decodeBlock
 * refills it once it falls below 1, and copyWithRemainder takes whole frames from it. slotPlay_
 * and pausePlay_ only move forward, so a clip slot or pause once passed is never revisited.
 * encoderPull derives t from the bytes already delivered.
 */
#include "audio/audio_track.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "audio/sound_mixer.h"
#include "platform/notifier.h"

namespace vexa::audio {

using platform::kSoundFrameBytes;
using platform::SoundStream;

namespace {

// A copy with remainder R: the stream's next min(n, R) bytes. 0 when the
// stream has nothing left, and R is then spent.
int copyWithRemainder(SoundStream& stream, std::uint8_t* AData, int n, int& R)
{
    // Suppose a frame is 4 bytes, n is 4096 and R is 1002. If readable() answers 1002, k is cut to
    // 1000, R falls to 2, and the odd bytes stay in the stream.
    int k = stream.readable(std::min(n, R));
    k -= k % kSoundFrameBytes;
    // Setting R to 0 makes the caller decode a fresh block on its next call.
    if (k <= 0 || !stream.read(AData, k)) {
        R = 0;
        return 0;
    }
    R -= k;
    return k;
}

std::int16_t* samples(std::uint8_t* bytes)
{
    // mixClip passes A / 2 as the sample count, which relies on 16-bit samples.
    return reinterpret_cast<std::int16_t*>(bytes);
}

} // namespace

int silence(std::uint8_t* AData, int n)
{
    std::memset(AData, 0, static_cast<std::size_t>(n));
    return n;
}

int bytesUntil(Micros t, Micros end)
{
    if (end <= t)
        return 0;
    // The multiplication comes before the division, in 64 bits. If the rate were 48000, 500000 µs
    // left would give 24000 frames.
    const std::int64_t frames = (end - t) * platform::kSoundRate / model::kSecond;
    // The cap keeps the byte count within int.
    return static_cast<int>(std::min<std::int64_t>(frames * kSoundFrameBytes, INT_MAX - kSoundFrameBytes));
}

AudioTrack::AudioTrack(TrackSpans spans, const std::vector<render::ClipSoundSpan>& clipSounds,
                       std::vector<render::MusicPause> pauses, QStringList music, StreamFactory makeStream,
                       platform::Notifier& notifier)
    : spans_(spans), music_(std::move(music)), makeStream_(std::move(makeStream)), notifier_(notifier),
      pauses_(std::move(pauses))
{
    // There is one slot per span, in the plan's order. Each slot's decoder is opened only when
    // currentSlot reaches it.
    for (const render::ClipSoundSpan& span : clipSounds) {
        ClipSoundSlot& slot = slots_.emplace_back();
        slot.file = span.file;
        slot.BeginDecodeTime = span.begin;
        slot.EndDecodeTime = span.end;
        slot.musicVolume = mixingVolume(span.musicPercent);
        slot.clipVolume = mixingVolume(span.clipPercent);
    }
    // The music decoder is made even with an empty list, because WIAReadClose closes it in every
    // case.
    FFDecoder = makeStream_();
}

AudioTrack::~AudioTrack() = default;

bool AudioTrack::start()
{
    MusicIndex = 0;
    FRemainsSize = FRemainsSize1 = FRemainsSize2 = FRemainsSize3 = 0;
    musicEnded_ = false;
    WIAReadFinished = false;
    // With no music, start() succeeds and every request goes through withoutMusic.
    if (!music_.isEmpty() && FFDecoder->open(music_.front()) != platform::SoundOpen::Opened) {
        error_ = FFDecoder->lastError();
        return false;
    }
    return true;
}

int AudioTrack::WIAReadWaveData(std::uint8_t* AData, int n, Micros t)
{
    // A request is rounded down to whole frames: with 4-byte frames, 4099 becomes 4096.
    n -= n % kSoundFrameBytes;
    if (n <= 0)
        return 0;
    return music_.isEmpty() ? withoutMusic(AData, n, t) : withMusic(AData, n, t);
}

void AudioTrack::WIAReadClose()
{
    FFDecoder->close();
}

int AudioTrack::segmentSound(std::uint8_t* AData, int n, const SoundSegment& segment, SoundStream* stream,
                             int& remains)
{
    // Picture segments, muted clips and a missing stream give silence for the whole request.
    if (!segment.isVideo || segment.muted || !stream)
        return silence(AData, n);
    if (remains < 1) {
        if (!stream->decodeBlock()) {
            remains = 0;
            return silence(AData, n);
        }
        remains = stream->blockSize();
    }
    const int k = copyWithRemainder(*stream, AData, n, remains);
    return k > 0 ? k : silence(AData, n);
}

int AudioTrack::withoutMusic(std::uint8_t* AData, int n, Micros t)
{
    // The sound never goes past the run's length.
    const int room = bytesUntil(t, spans_.TimeLength);
    // -1 tells the caller the end came once t reaches TimeLength.
    if (room <= 0)
        return -1;
    n = std::min(n, room);
    if (spans_.header.enabled && t <= spans_.H + spans_.X)
        return segmentSound(AData, n, spans_.header, header_.get(), FRemainsSize2);
    // The trailer covers the span from just after D + H up to D + H + T.
    if (spans_.trailer.enabled && spans_.bodyEnd() < t && t <= spans_.trailerEnd())
        return segmentSound(AData, n, spans_.trailer, trailer_.get(), FRemainsSize3);

    ClipSoundSlot* s = currentSlot();
    if (!s)
        return silence(AData, n);
    // Before its span, a clip gives silence and its slot is kept. After its span, the slot is
    // released and the next clip is taken up on the following call.
    if (t < s->BeginDecodeTime || t > s->EndDecodeTime) {
        if (s->EndDecodeTime < t) {
            releaseSlot(*s);
            FRemainsSize = 0;
        }
        return silence(AData, n);
    }
    if (FRemainsSize < 1) {
        // A failed decode releases the slot, so the clips after it still get their turn.
        if (!s->decoder->decodeBlock()) {
            releaseSlot(*s);
            FRemainsSize = 0;
            return silence(AData, n);
        }
        FRemainsSize = s->decoder->blockSize();
    }
    if (FRemainsSize > 0) {
        const int k = copyWithRemainder(*s->decoder, AData, n, FRemainsSize);
        return k > 0 ? k : silence(AData, n);
    }
    // This is reached only when a freshly decoded block reports no bytes. The clip decoder is
    // closed, and finished() then answers true.
    s->decoder->close();
    WIAReadFinished = true;
    return -1;
}

int AudioTrack::withMusic(std::uint8_t* AData, int n, Micros t)
{
    // Once set, musicEnded_ ends every later request.
    if (musicEnded_)
        return -1;
    // The sound never goes past the run's length, even when a header or a
    // trailer takes all of it.
    const int room = bytesUntil(t, spans_.TimeLength);
    if (room <= 0)
        return -1;
    n = std::min(n, room);
    ClipSoundSlot* s = currentSlot();
    const render::MusicPause* e = currentPause();
    // The pause includes both of its ends.
    const bool paused = e && e->begin <= t && t <= e->end;

    if (s && s->BeginDecodeTime <= t && t <= s->EndDecodeTime) {
        if (!paused)
            return mixClip(AData, n, *s);
        // The clip plays alone, at its own level.
        if (FRemainsSize1 < 1) {
            if (!s->decoder->decodeBlock()) {
                releaseSlot(*s);
                FRemainsSize1 = 0;
                return silence(AData, n);
            }
            FRemainsSize1 = s->decoder->blockSize();
        }
        const int k = copyWithRemainder(*s->decoder, AData, n, FRemainsSize1);
        return k > 0 ? k : silence(AData, n);
    }

    if (s && s->EndDecodeTime < t)
        releaseSlot(*s);
    // The music decoder is not read here, so the music resumes from the same block.
    if (paused)
        return silence(AData, n);   // the music waits where it stopped
    // Once a pause lies behind t, the next one is checked from the following call on.
    if (e && e->end < t)
        ++pausePlay_;

    if (FRemainsSize < 1) {
        if (!FFDecoder->decodeBlock()) {
            // With no body (D <= 0), the track does not chain on to the next music file.
            if (spans_.D <= 0 || !nextMusicFile())
                return -1;
            if (!FFDecoder->decodeBlock()) {
                endMusic(QStringLiteral("Error : ") + FFDecoder->lastError());
                return -1;
            }
        }
        FRemainsSize = FFDecoder->blockSize();
    }
    // The music is decoded even in the header: its first block waits there.
    const bool headerTime = spans_.header.enabled && t <= spans_.H + spans_.X;
    const bool trailerTime = spans_.trailer.enabled && spans_.bodyEnd() < t && t <= spans_.trailerEnd();
    if (headerTime)
        return segmentSound(AData, n, spans_.header, header_.get(), FRemainsSize2);
    if (trailerTime)
        return segmentSound(AData, n, spans_.trailer, trailer_.get(), FRemainsSize3);
    const int k = copyWithRemainder(*FFDecoder, AData, n, FRemainsSize);
    return k > 0 ? k : silence(AData, n);
}

int AudioTrack::mixClip(std::uint8_t* AData, int n, ClipSoundSlot& slot)
{
    // Here each source's already buffered bytes are asked for with readable(), and no new block is
    // decoded.
    int m = slot.musicReading ? FFDecoder->readable(n) : 0;
    if (slot.musicReading && m <= 0) {
        // A false answer means the music list is used up, and -1 ends the track.
        if (!nextMusicFile())
            return -1;
        m = FFDecoder->readable(n);
    }
    const int c = slot.clipReading ? slot.decoder->readable(n) : 0;
    const bool clipEnds = c <= 0;
    if (clipEnds) {
        slot.clipEnded = true;
        slot.clipReading = false;
    }
    int A = m;
    // A is the smaller positive count: with m = 4096 and c = 1024, A is 1024 and both streams
    // advance by 1024. If the clip has nothing left, A is m, and the slot is released after this
    // block.
    if (c > 0 && (A <= 0 || c < A))
        A = c;
    if (A <= 0) {
        // Neither source has a byte: silence keeps the stream going.
        if (clipEnds)
            releaseSlot(slot);
        return silence(AData, n);
    }
    // The buffer is zeroed first, and mixSamples then mixes each source into it at the slot's
    // volume.
    std::memset(AData, 0, static_cast<std::size_t>(A));
    if (m > 0 && FFDecoder->read(scratch(A), A))
        mixSamples(samples(AData), samples(FBuffer.data()), A / 2, slot.musicVolume);
    if (c > 0 && slot.decoder->read(scratch(A), A))
        mixSamples(samples(AData), samples(FBuffer.data()), A / 2, slot.clipVolume);
    if (clipEnds)
        releaseSlot(slot);
    return A;
}

bool AudioTrack::nextMusicFile()
{
    ++MusicIndex;
    // The list is not looped: stepping past its last file ends the music.
    if (MusicIndex >= music_.size()) {
        musicEnded_ = true;
        return false;
    }
    // A file that cannot be opened ends the music as the last file would.
    if (FFDecoder->open(music_.at(MusicIndex % music_.size())) != platform::SoundOpen::Opened) {
        endMusic(QStringLiteral("Error : ") + FFDecoder->lastError());
        return false;
    }
    FRemainsSize = 0;
    return true;
}

void AudioTrack::endMusic(const QString& why)
{
    musicEnded_ = true;
    notifier_.warn(why);
}

ClipSoundSlot* AudioTrack::currentSlot()
{
    if (slotPlay_ >= slots_.size())
        return nullptr;
    ClipSoundSlot& slot = slots_[slotPlay_];
    if (!slot.decoder) {
        // A clip whose sound cannot be read is released at its first block.
        slot.decoder = makeStream_();
        slot.decoder->open(slot.file);
        FRemainsSize = FRemainsSize1 = 0;
    }
    return &slot;
}

const render::MusicPause* AudioTrack::currentPause()
{
    return pausePlay_ < pauses_.size() ? &pauses_[pausePlay_] : nullptr;
}

void AudioTrack::releaseSlot(ClipSoundSlot& slot)
{
    // Destroying the decoder closes the clip's stream, and the next slot becomes current.
    slot.decoder.reset();
    ++slotPlay_;
}

std::uint8_t* AudioTrack::scratch(int bytes)
{
    // The scratch buffer only grows and is reused for every later request.
    if (FBuffer.size() < static_cast<std::size_t>(bytes))
        FBuffer = std::vector<std::uint8_t>(static_cast<std::size_t>(bytes));
    return FBuffer.data();
}

std::function<int(std::uint8_t*, int)> AudioTrack::encoderPull()
{
    return [this, delivered = std::int64_t{0}](std::uint8_t* buffer, int bytes) mutable {
        // The bytes are divided into frames first, then the frames are turned into µs. At a rate
        // of 48000, 48000 frames give one second.
        const Micros t = delivered / kSoundFrameBytes * model::kSecond / platform::kSoundRate;
        const int written = WIAReadWaveData(buffer, bytes, t);
        // A -1 answer is not added, so t stays where the sound ended.
        if (written > 0)
            delivered += written;
        return written;
    };
}

} // namespace vexa::audio
