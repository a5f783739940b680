// The sound's spans as a run's plan gives them: the header and trailer
// regions and where the music starts.
#include <gtest/gtest.h>

#include "audio/track_spans.h"
#include "fake_sound.h"
#include "support/recording_notifier.h"

using namespace vexa;
using model::kSecond;
using model::Micros;

namespace {

// The flags are listed in the order the aggregate initializers fill them. So {true} is an enabled
// picture, {true, true, false} is a muted clip, and {true, false, false, true} is a picture that
// starts the music.
struct Segment {
    bool enabled = false;
    bool clip = false;
    bool soundKept = false;
    bool musicFromStart = false;
};

// A clip gets a fixed clip path and isVideo; a picture gets an empty path. The duration is set
// even for a disabled segment, so callers must weight it by enabled themselves.
render::SegmentSetup segmentOf(const Segment& s, Micros duration)
{
    render::SegmentSetup out;
    out.enabled = s.enabled;
    out.isVideo = s.clip;
    out.duration = duration;
    out.clipFile = s.clip ? QStringLiteral("/clips/own.mp4") : QString();
    out.soundKept = s.soundKept;
    out.musicFromStart = s.musicFromStart;
    return out;
}

// A 4-second picture body between a 1-second header and trailer as set.
render::Schedule planWith(const Segment& header, const Segment& trailer)
{
    render::RenderSetup setup;
    setup.header = segmentOf(header, kSecond);
    setup.trailer = segmentOf(trailer, kSecond);
    // Each bool converts to 0 or 1, so a disabled segment adds no time. A header alone gives 1 + 4
    // = 5 seconds.
    setup.timeLength = setup.header.duration * header.enabled + 4 * kSecond + setup.trailer.duration * trailer.enabled;
    model::TMyRec picture;
    // 3 seconds shown plus a 1-second transition make the 4-second body that timeLength counts.
    picture.PictureDelay = 3 * kSecond;
    picture.TransitionDelay = kSecond;
    return render::buildSchedule({picture}, setup);
}

} // namespace

TEST(TrackSpans, TheRegionsFollowThePlansFrames)
{
    // off leaves every flag false. clipWithSound keeps its own sound; mutedClip does not.
    const Segment off, picture{true}, pictureWithMusic{true, false, false, true}, clipWithSound{true, true, true},
        mutedClip{true, true, false};
    const struct {
        const char* name;
        Segment header, trailer;
        bool musicFromStart;
        // The muted flag each span should carry: a header or trailer counts as muted unless it is
        // a clip that keeps its sound.
        bool headerMuted, trailerMuted;
    } cases[] = {
        {"no header or trailer", off, off, false, true, true},
        {"a picture header", picture, off, false, true, true},
        {"a picture header that starts the music", pictureWithMusic, off, true, true, true},
        {"a clip header with its sound", clipWithSound, off, false, false, true},
        {"a muted clip header", mutedClip, off, false, true, true},
        {"a clip trailer with its sound", off, clipWithSound, false, true, false},
        {"a picture trailer keeps no flag of the header", pictureWithMusic, pictureWithMusic, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const render::Schedule plan = planWith(c.header, c.trailer);
        const audio::TrackSpans spans = audio::trackSpansOf(plan);
        const render::FrameClock& clock = plan.setup.clock;
        EXPECT_EQ(spans.H, clock.timeOf(plan.headerFrames));
        EXPECT_EQ(spans.H > 0, c.header.enabled);
        // X is minus the header span when the header starts the music, and 0 otherwise. The last
        // case shows that a trailer's own musicFromStart flag does not change it.
        EXPECT_EQ(spans.X, c.musicFromStart ? -spans.H : 0);
        // The trailer's end and the total length both match the plan's length in every case, with
        // or without a trailer.
        EXPECT_EQ(spans.trailerEnd(), plan.length());
        EXPECT_EQ(spans.TimeLength, plan.length());
        EXPECT_EQ(spans.T > 0, c.trailer.enabled);
        if (c.trailer.enabled) {
            // Only when a trailer exists is the body's end compared with the time of the plan's
            // first trailer frame.
            EXPECT_EQ(spans.bodyEnd(), clock.timeOf(plan.trailerFirst));
        }
        EXPECT_EQ(spans.header.enabled, c.header.enabled);
        EXPECT_EQ(spans.header.isVideo, c.header.clip);
        // A picture header stays muted even when it starts the music.
        EXPECT_EQ(spans.header.muted, c.headerMuted);
        EXPECT_EQ(spans.trailer.muted, c.trailerMuted);
    }
}

// The music starts after a header, from its first sample, unless a picture
// header asks to start it with the header; a muted clip header leaves it so.
TEST(TrackSpans, WhereTheMusicStarts)
{
    const struct {
        const char* name;
        Segment header;
        Micros musicFrom;   // the first sounding block lies in [musicFrom, musicFrom + 0.1 s]
    } cases[] = {
        {"a picture header that starts the music", {true, false, false, true}, 0},
        {"a picture header", {true}, kSecond},
        {"a muted clip header", {true, true, false}, kSecond},
    };
    QHash<QString, test::FakeFile> files;
    // A 30-second song held in memory and served by the fake stream factory given to the track, so
    // no real file is read.
    files["/music/song.mp3"] = {test::framesOf(30 * kSecond), 0, {}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const render::Schedule plan = planWith(c.header, {});
        test::RecordingNotifier notifier;
        // The factory builds a new fake stream over the same file table on each call.
        audio::AudioTrack track(audio::trackSpansOf(plan), plan.clipSounds, plan.pauses, {"/music/song.mp3"},
                                [&files] { return std::make_unique<test::FakeStream>(files); }, notifier);
        ASSERT_TRUE(track.start());
        // drive pulls blocks until the track ends; each block carries its start time t.
        const test::Drive d = test::drive(track);
        ASSERT_TRUE(d.ended);
        // The first non-silent block marks where the music begins. Behind a plain picture header
        // it must start between 1 s and 1.1 s.
        const auto first = std::find_if(d.blocks.begin(), d.blocks.end(), [](const test::Block& b) { return !b.silent(); });
        ASSERT_NE(first, d.blocks.end());
        EXPECT_GE(first->t, c.musicFrom);
        EXPECT_LE(first->t, c.musicFrom + kSecond / 10);
        EXPECT_TRUE(test::isRamp(d.sounding()));   // from the song's first sample, without a gap
        // The frame count may differ by one from the plan's length in frames, to allow for
        // rounding.
        EXPECT_NEAR(static_cast<double>(d.frames()), static_cast<double>(test::framesOf(plan.length())), 1);
    }
}
