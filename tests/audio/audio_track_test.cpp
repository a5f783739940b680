/*
 * Runs AudioTrack against fake decoders and checks every delivered sample. A fixture keeps a table
 * of fake files. Songs play one continuous ramp across file boundaries, while clips and header or
 * trailer files play a constant level. Each test builds TrackSpans, optional clip sound spans and
 * music pauses, starts the track and pulls it to its end with test::drive. It then compares each
 * block, chosen by its start time, with what should sound there: the ramp, silence, a constant, or
 * a mix worked out with scaled and clamp16.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio/audio_track.h"
#include "fake_sound.h"
#include "support/recording_notifier.h"

using namespace vexa;
using audio::TrackSpans;
using model::kSecond;
using model::Micros;

namespace {

// Seconds to microseconds, truncated: ms(2.5) is 2.5 * kSecond.
constexpr Micros ms(double seconds)
{
    return static_cast<Micros>(seconds * kSecond);
}

class AudioTrackTest : public testing::Test {
protected:
    // Songs of these lengths playing one continuous ramp, file after file.
    QStringList songs(const std::vector<double>& seconds)
    {
        QStringList names;
        std::int64_t start = 0;
        for (std::size_t i = 0; i < seconds.size(); ++i) {
            const QString name = QStringLiteral("/music/song%1.mp3").arg(i);
            // Each song's ramp starts where the previous one ended, so chained songs form one
            // unbroken ramp; for {5, 2.5, 4} the starts are framesOf 0, 5 and 7.5 seconds.
            files[name] = {test::framesOf(ms(seconds[i])), start, {}};
            start += test::framesOf(ms(seconds[i]));
            names << name;
        }
        return names;
    }

    static TrackSpans body(double seconds)
    {
        TrackSpans s;
        // A list with no header or trailer: the body length D and the whole run TimeLength are
        // both the list length.
        s.D = s.TimeLength = ms(seconds);
        return s;
    }

    std::unique_ptr<audio::AudioTrack> track(const TrackSpans& spans, const QStringList& music,
                                             const std::vector<render::ClipSoundSpan>& clipSounds = {},
                                             const std::vector<render::MusicPause>& pauses = {})
    {
        // Each stream the track opens is a new FakeStream over `files`, so the files a test lists
        // must be in place before start and stay until the drive ends; start must succeed for
        // every track built here.
        auto t = std::make_unique<audio::AudioTrack>(
            spans, clipSounds, pauses, music, [this] { return std::make_unique<test::FakeStream>(files); },
            notifier);
        EXPECT_TRUE(t->start());
        return t;
    }

    model::TMyRec clip(const QString& file, int volume0, int volume)
    {
        model::TMyRec c;
        // A video whose own sound is kept, shown for 3 seconds.
        c.isVideo = c.hasAudio = c.keepAudio = true;
        c.OriginalImageFileName = c.ImageFileName = file;
        c.Volume0 = volume0;
        c.Volume = volume;
        c.PictureDelay = ms(3);
        return c;
    }

    // The sound span of `clip` shown from `begin`, as the plan gives it.
    static render::ClipSoundSpan span(const model::TMyRec& clip, Micros begin)
    {
        return {clip.OriginalImageFileName, begin, begin + clip.PictureDelay, clip.Volume0, clip.Volume};
    }

    QHash<QString, test::FakeFile> files;
    test::RecordingNotifier notifier;
};

// Applies a mixing volume of 0..128 with truncation; volumes above 128 count as 128. Example:
// scaled(20000, 96) is 15000, and scaled(-7, 64) is -3.
std::int16_t scaled(int sample, int volume)
{
    return static_cast<std::int16_t>(std::trunc(sample * std::min(volume, 128) / 128.0));
}

// Keeps a mixed sum inside 16 bits: 15000 + 20000 gives 32767.
std::int16_t clamp16(int v)
{
    return static_cast<std::int16_t>(std::clamp(v, -32768, 32767));
}

} // namespace

TEST_F(AudioTrackTest, MusicIsChainedAndCutToTheListLength)
{
    const struct {
        const char* name;
        double list;
        std::vector<double> songs;
        // The expected length of delivered sound, the shorter of the list and the songs together:
        // 10, 10, 20 and 11.5 seconds for the cases below.
        double sound;
    } cases[] = {
        {"a 10 s list under a 30 s song ends at 10 s", 10, {30}, 10},
        {"a 30 s list with a 10 s song is silent after it", 30, {10}, 10},
        {"two 10 s songs under a 25 s list follow without a gap", 25, {10, 10}, 20},
        {"three short songs in list order", 25, {5, 2.5, 4}, 11.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty file table, so songs from an earlier case cannot be
        // opened.
        files.clear();
        auto t = track(body(c.list), songs(c.songs));
        const test::Drive d = test::drive(*t);
        EXPECT_TRUE(d.ended);
        EXPECT_FALSE(d.answeredZero);
        // Within one frame of the expected length; the track must also never answer 0 before it
        // ends.
        EXPECT_NEAR(static_cast<double>(d.frames()), static_cast<double>(test::framesOf(ms(c.sound))), 1);
        std::vector<std::int16_t> all;
        for (const test::Block& b : d.blocks)
            all.insert(all.end(), b.left.begin(), b.left.end());
        // The left samples of all blocks together must be one ramp from 0, so no frame is lost or
        // repeated where one song hands over to the next.
        EXPECT_TRUE(test::isRamp(all));
    }
}

TEST_F(AudioTrackTest, AClipMixesAtItsVolumesDuringItsSpan)
{
    // The percent volumes become mixing volumes as percent * 128 / 100, capped at 128: 50 gives
    // 64, 75 gives 96, 150 gives 128.
    const struct {
        const char* name;
        int volume0, volume;   // percent, as the clip record holds them
        int v0, v;             // the mixing volumes they make
        double clipSound;      // length of the clip's own sound
    } cases[] = {
        {"music at half, clip at full", 50, 100, 64, 128, 4},
        {"volumes above 100 % count as full", 150, 150, 128, 128, 4},
        {"music silenced under the clip", 0, 75, 0, 96, 4},
        {"a clip whose sound ends early leaves the music alone", 50, 100, 64, 128, 1},
    };
    constexpr std::int16_t kClipLevel = 20000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        files.clear();
        const QStringList music = songs({20});
        files["/clips/c.mp4"] = {test::framesOf(ms(c.clipSound)), 0, kClipLevel};
        const model::TMyRec item = clip("/clips/c.mp4", c.volume0, c.volume);
        const Micros begin = ms(5);
        auto t = track(body(12), music, {span(item, begin)});
        const test::Drive d = test::drive(*t);
        ASSERT_TRUE(d.ended);
        std::int64_t music_ = 0, clipFrames = 0, mixed = 0;
        bool ok = true;   // reports the first wrong sample only
        bool released = false;
        for (const test::Block& b : d.blocks) {
            // A block belongs to the clip's span when its start time lies between begin and the
            // end of the clip's 3 seconds, both ends included.
            const bool due = b.t >= begin && b.t <= begin + item.PictureDelay;
            // The block that finds the clip's sound ended still has the music
            // at the clip's level; the slot is released after it.
            const bool releaseBlock = due && !released && clipFrames >= test::framesOf(ms(c.clipSound));
            released = released || releaseBlock;
            for (std::int16_t sample : b.left) {
                std::int16_t expected = test::rampValue(music_++);
                if (releaseBlock)
                    expected = scaled(expected, c.v0);
                else if (due && !released && clipFrames < test::framesOf(ms(c.clipSound))) {
                    // Inside the span, while the clip still has frames, the music at v0 and the
                    // clip at v are added and clamped; in the first case a ramp sample of 30000
                    // becomes 15000 + 20000, clamped to 32767.
                    expected = clamp16(scaled(expected, c.v0) + scaled(kClipLevel, c.v));
                    ++clipFrames;
                    ++mixed;
                }
                // ok stops after the first mismatch so one wrong span does not flood the output.
                if (ok && sample != expected)
                    ADD_FAILURE() << "frame " << music_ - 1 << " at " << b.t << " us: " << sample << " != " << expected;
                ok = ok && sample == expected;
            }
        }
        // The mixed frames come to the clip's length or its 3-second span, whichever is shorter,
        // give or take one 1024-frame block, since the span begins and ends on block starts.
        EXPECT_NEAR(static_cast<double>(mixed),
                    static_cast<double>(test::framesOf(ms(std::min(3.0, c.clipSound)))), 1024);
        EXPECT_NEAR(static_cast<double>(d.frames()), static_cast<double>(test::framesOf(ms(12))), 1);
    }
}

TEST_F(AudioTrackTest, APausedSpanIsSilentAndTheMusicResumesWhereItStopped)
{
    const QStringList music = songs({30});
    model::TMyRec paused;
    paused.AudioPaused = true;
    paused.PictureDelay = ms(4);
    paused.TransitionDelay = ms(1);
    const Micros begin = ms(6);
    // The pause starts at 6 s and lasts PictureDelay plus TransitionDelay, 5 seconds.
    auto t = track(body(20), music, {}, {{begin, begin + paused.PictureDelay + paused.TransitionDelay}});
    const test::Drive d = test::drive(*t);
    ASSERT_TRUE(d.ended);
    // Exactly the blocks starting from 6 s through 11 s are silent; every other block carries
    // music.
    for (const test::Block& b : d.blocks)
        EXPECT_EQ(b.silent(), b.t >= begin && b.t <= begin + ms(5)) << b.t;
    const std::vector<std::int16_t> sounding = d.sounding();
    // The sounding samples continue the ramp without a jump, so the song resumes at the frame
    // where it stopped instead of skipping the paused time; about 15 of the 20 seconds sound, give
    // or take two blocks.
    EXPECT_TRUE(test::isRamp(sounding));
    EXPECT_NEAR(static_cast<double>(sounding.size()), static_cast<double>(test::framesOf(ms(15))), 2048);
    EXPECT_NEAR(static_cast<double>(d.frames()), static_cast<double>(test::framesOf(ms(20))), 1);
}

TEST_F(AudioTrackTest, AClipThatPausesTheMusicPlaysAloneAtItsOwnLevel)
{
    const QStringList music = songs({30});
    // The clip's sound is a constant 1000 and lasts longer than its 3-second span.
    files["/clips/c.mp4"] = {test::framesOf(ms(10)), 0, std::int16_t{1000}};
    model::TMyRec item = clip("/clips/c.mp4", 50, 10);
    item.AudioPaused = true;
    // The clip is the first item: its sound and its pause start with the run.
    auto t = track(body(10), music, {span(item, 0)}, {{0, item.PictureDelay + item.TransitionDelay}});
    const test::Drive d = test::drive(*t);
    ASSERT_TRUE(d.ended);
    std::vector<std::int16_t> after;
    for (const test::Block& b : d.blocks) {
        if (b.t > ms(3)) {
            after.insert(after.end(), b.left.begin(), b.left.end());
        } else {
            // Up to 3 s the output is the clip's 1000 exactly as in the file, not scaled by its
            // Volume of 10, and with no music under it.
            EXPECT_EQ(b.left, std::vector<std::int16_t>(b.left.size(), 1000)) << b.t;
        }
    }
    // The music after the clip begins its ramp at frame 0.
    EXPECT_TRUE(test::isRamp(after));
}

TEST_F(AudioTrackTest, HeaderAndTrailerRegions)
{
    enum Kind { Silence, Music, HeaderSound, TrailerSound };
    struct Region {
        double until;
        Kind kind;
    };
    const struct {
        const char* name;
        double H, X, T;
        bool headerClip, trailerClip;
        std::vector<Region> regions;
    } cases[] = {
        {"a picture header is silent, then the music", 3, 0, 0, false, false, {{3, Silence}, {13, Music}}},
        {"the music starts with the header when asked", 3, -3, 0, false, false, {{0, Silence}, {13, Music}}},
        {"a clip header plays its own sound", 3, 0, 0, true, false, {{3, HeaderSound}, {13, Music}}},
        {"a picture trailer is silent", 0, 0, 2, false, false, {{10, Music}, {12, Silence}}},
        {"a clip trailer plays its own sound", 0, 0, 2, false, true, {{10, Music}, {12, TrailerSound}}},
    };
    files["/h.mp4"] = {test::framesOf(ms(20)), 0, std::int16_t{7}};
    files["/t.mp4"] = {test::framesOf(ms(20)), 0, std::int16_t{9}};
    const QStringList music = songs({30});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrackSpans spans;
        spans.H = ms(c.H);
        spans.X = ms(c.X);
        spans.D = ms(10);
        spans.T = ms(c.T);
        spans.TimeLength = spans.trailerEnd();
        // A header or trailer exists only when its length is above zero; whether it is a clip
        // follows the case.
        spans.header = {c.H > 0, c.headerClip, !c.headerClip};
        spans.trailer = {c.T > 0, c.trailerClip, !c.trailerClip};
        auto t = track(spans, music);
        auto opened = [this](const char* file) {
            auto stream = std::make_unique<test::FakeStream>(files);
            stream->open(QString::fromLatin1(file));
            return stream;
        };
        // Clip headers and trailers get streams opened here and handed to the track after start,
        // each with its own constant: 7 for the header, 9 for the trailer.
        if (c.headerClip)
            t->setHeaderSound(opened("/h.mp4"));
        if (c.trailerClip)
            t->setTrailerSound(opened("/t.mp4"));
        const test::Drive d = test::drive(*t);
        ASSERT_TRUE(d.ended);
        std::vector<std::int16_t> music_;
        for (const test::Block& b : d.blocks) {
            // A block takes the kind of the region with the smallest `until` not before its start
            // time, and blocks past every region take the last kind. With {{3, Silence}, {13,
            // Music}} a block at 3 s is silent and one at 3.1 s is music.
            Kind kind = c.regions.back().kind;
            for (auto it = c.regions.rbegin(); it != c.regions.rend(); ++it)
                if (b.t <= ms(it->until))
                    kind = it->kind;
            const std::int16_t level = kind == HeaderSound ? 7 : kind == TrailerSound ? 9 : 0;
            if (kind == Music)
                music_.insert(music_.end(), b.left.begin(), b.left.end());
            else
                EXPECT_EQ(b.left, std::vector<std::int16_t>(b.left.size(), level)) << b.t;
        }
        // The music blocks across the run join into one ramp from 0, and the whole run lasts
        // trailerEnd within one frame.
        EXPECT_TRUE(test::isRamp(music_));
        EXPECT_NEAR(static_cast<double>(d.frames()), static_cast<double>(test::framesOf(spans.trailerEnd())), 1);
    }
}

TEST_F(AudioTrackTest, ANextMusicFileThatCannotBeOpenedEndsTheMusic)
{
    // One 10-second song, followed by a file the fake table does not hold.
    QStringList music = songs({10});
    music << QStringLiteral("/music/gone.mp3");
    auto t = track(body(25), music);
    const test::Drive d = test::drive(*t);
    EXPECT_TRUE(d.ended);
    // The sound stops with the song at 10 s rather than lasting the 25-second list, and the
    // failure to open is reported once through the notifier.
    EXPECT_NEAR(static_cast<double>(d.frames()), static_cast<double>(test::framesOf(ms(10))), 1);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_TRUE(notifier.messages[0].text.startsWith("Error : ")) << notifier.messages[0].text.toStdString();
}

TEST_F(AudioTrackTest, NeitherMusicNorClipWithDataGivesSilenceNotAnEmptyAnswer)
{
    files["/music/empty1.mp3"] = {0, 0, {}};
    files["/music/empty2.mp3"] = {0, 0, {}};
    files["/music/song.mp3"] = {test::framesOf(ms(10)), 0, {}};
    files["/clips/mute.mp4"] = {0, 0, {}};
    const model::TMyRec item = clip("/clips/mute.mp4", 50, 100);
    // Two empty songs and a clip with no frames, all at the start. The track must still answer a
    // full silent block of 1024 frames (4096 bytes at 4 bytes per frame) instead of 0. It then
    // plays the third song's ramp from its start.
    auto t = track(body(5), {"/music/empty1.mp3", "/music/empty2.mp3", "/music/song.mp3"}, {span(item, 0)});
    const test::Drive d = test::drive(*t);
    EXPECT_TRUE(d.ended);
    EXPECT_FALSE(d.answeredZero);
    ASSERT_FALSE(d.blocks.empty());
    EXPECT_TRUE(d.blocks.front().silent());
    EXPECT_EQ(d.blocks.front().left.size(), 1024u);
    EXPECT_TRUE(test::isRamp(d.sounding()));
    EXPECT_NEAR(static_cast<double>(d.frames()), static_cast<double>(test::framesOf(ms(5))), 1);
}

TEST_F(AudioTrackTest, WithoutMusicAClipPlaysInItsSpanAndTheSoundLastsTheRun)
{
    // With no music, the clip's 500 sounds unscaled within its span from 2 s to 5 s, and silence
    // fills the rest of the 10-second run.
    files["/clips/c.mp4"] = {test::framesOf(ms(10)), 0, std::int16_t{500}};
    const model::TMyRec item = clip("/clips/c.mp4", 50, 30);
    const Micros begin = ms(2);
    auto t = track(body(10), {}, {span(item, begin)});
    const test::Drive d = test::drive(*t);
    EXPECT_TRUE(d.ended);
    EXPECT_FALSE(d.answeredZero);
    for (const test::Block& b : d.blocks) {
        const bool due = b.t >= begin && b.t <= begin + item.PictureDelay;
        EXPECT_EQ(b.left, std::vector<std::int16_t>(b.left.size(), due ? 500 : 0)) << b.t;
    }
    EXPECT_NEAR(static_cast<double>(d.frames()), static_cast<double>(test::framesOf(ms(10))), 1);
}

TEST_F(AudioTrackTest, TheFirstMusicFileMustOpen)
{
    audio::AudioTrack t(body(10), {}, {}, {"/music/gone.mp3"},
                        [this] { return std::make_unique<test::FakeStream>(files); }, notifier);
    // A first music file that cannot be opened makes start fail and leaves an error text.
    EXPECT_FALSE(t.start());
    EXPECT_FALSE(t.error().isEmpty());
}
