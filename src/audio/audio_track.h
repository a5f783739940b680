#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "model/media_item.h"
#include "platform/sound_stream.h"
#include "render/schedule.h"

namespace vexa::platform { class Notifier; }

namespace vexa::audio {

using model::Micros;
using StreamFactory = std::function<std::unique_ptr<platform::SoundStream>()>;

// The header or trailer as the sound sees it.
struct SoundSegment {
    bool enabled = false;
    bool isVideo = false;     // a clip; otherwise a picture
    bool muted = true;        // the clip has no sound, or the music starts with it
};

// The spans of the output the run decides (all in µs of output time).
struct TrackSpans {
    Micros H = 0;                  // header length; the header is [0, H]
    Micros X = 0;                  // -H when the music starts with a picture header
    Micros D = 0;                  // FOutputDuration, the body
    Micros T = 0;                  // trailer length
    Micros TimeLength = 0;         // the sound never goes past it
    SoundSegment header;
    SoundSegment trailer;

    Micros bodyEnd() const { return D + H; }
    Micros trailerEnd() const { return D + H + T; }
};

// One clip whose own sound is mixed in, opened when its span comes.
struct ClipSoundSlot {
    QString file;
    std::unique_ptr<platform::SoundStream> decoder;   // null until opened
    Micros BeginDecodeTime = 0;
    Micros EndDecodeTime = 0;
    bool musicReading = true;
    bool clipReading = true;
    bool clipEnded = false;
    int musicVolume = 50;
    int clipVolume = 100;
};

// The sound of the output video, made block by block on demand: the music
// list chained file after file, cut to the run's length, with the sound of
// clips mixed in (or alone where they pause the music), header and trailer
// sound. The clip spans and music pauses come from the run's plan; the track
// runs on the encoder's source thread, one call at a time.
class AudioTrack {
public:
    // `clipSounds` and `pauses` in time order (the plan's); `music` the music
    // files in list order.
    AudioTrack(TrackSpans spans, const std::vector<render::ClipSoundSpan>& clipSounds,
               std::vector<render::MusicPause> pauses, QStringList music, StreamFactory makeStream,
               platform::Notifier& notifier);
    ~AudioTrack();
    AudioTrack(const AudioTrack&) = delete;
    AudioTrack& operator=(const AudioTrack&) = delete;

    // The run start: opens music row 0. False, with the decoder's reason in
    // error(), when the first music file cannot be opened.
    bool start();
    const QString& error() const { return error_; }

    // Header and trailer sound, opened by the run on a clip with sound.
    void setHeaderSound(std::unique_ptr<platform::SoundStream> stream) { header_ = std::move(stream); }
    void setTrailerSound(std::unique_ptr<platform::SoundStream> stream) { trailer_ = std::move(stream); }

    // Writes up to n bytes of the block at time t into AData; the count
    // written (a multiple of one sample frame, never 0) or -1 at the end.
    int WIAReadWaveData(std::uint8_t* AData, int n, Micros t);
    void WIAReadClose();
    bool finished() const { return WIAReadFinished; }

    // The encoder's pull: each request's time follows the bytes delivered.
    std::function<int(std::uint8_t*, int)> encoderPull();

    int MusicIndex = 0;
    int FRemainsSize = 0;
    int FRemainsSize1 = 0;
    int FRemainsSize2 = 0;
    int FRemainsSize3 = 0;

private:
    int withoutMusic(std::uint8_t* AData, int n, Micros t);
    int withMusic(std::uint8_t* AData, int n, Micros t);
    int mixClip(std::uint8_t* AData, int n, ClipSoundSlot& slot);
    int segmentSound(std::uint8_t* AData, int n, const SoundSegment& segment,
                     platform::SoundStream* stream, int& remains);
    // Moves on to the next music file; false when the music has ended.
    bool nextMusicFile();
    void endMusic(const QString& why);

    // The clip span now due or next, its sound opened; null after the last.
    ClipSoundSlot* currentSlot();
    const render::MusicPause* currentPause();
    void releaseSlot(ClipSoundSlot& slot);
    std::uint8_t* scratch(int bytes);

    TrackSpans spans_;
    QStringList music_;
    StreamFactory makeStream_;
    platform::Notifier& notifier_;
    std::unique_ptr<platform::SoundStream> FFDecoder;
    std::unique_ptr<platform::SoundStream> header_;
    std::unique_ptr<platform::SoundStream> trailer_;
    bool musicEnded_ = false;
    bool WIAReadFinished = false;
    QString error_;

    std::vector<ClipSoundSlot> slots_;
    std::size_t slotPlay_ = 0;
    std::vector<render::MusicPause> pauses_;
    std::size_t pausePlay_ = 0;
    std::vector<std::uint8_t> FBuffer;
};

// Silence: n zero bytes, answering n.
int silence(std::uint8_t* AData, int n);
// Whole sample frames, in bytes, from t up to `end` (0 when t is past it).
int bytesUntil(Micros t, Micros end);

} // namespace vexa::audio
