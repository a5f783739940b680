/*
 * Checks the two steps that place effect videos on a render. overlayTimelineOf turns a Schedule
 * into the frame spans where the overlay applies and into display phases. planEffectRuns takes
 * those phases with each video's start offset and frame count and returns runs, each a start frame
 * and the entry it plays. stepOf counts only frames inside the spans.
 */
#include <gtest/gtest.h>

#include "render/effect_video_runs.h"
#include "render/schedule.h"

namespace vexa::render {
namespace {

using Phase = OverlayTimeline::DisplayPhase;

OverlayTimeline timeline(std::vector<OverlayTimeline::Span> spans, std::vector<Phase> phases)
{
    return {std::move(spans), std::move(phases)};
}

TEST(OverlayTimeline, StepsSkipFramesWithoutTheOverlay)
{
    const OverlayTimeline t = timeline({{0, 4}, {10, 14}}, {});
    // Frame 10 is step 4 because the first span holds frames 0 to 3; a span's end frame lies
    // outside it.
    EXPECT_EQ(t.stepOf(0), 0);
    EXPECT_EQ(t.stepOf(3), 3);
    EXPECT_EQ(t.stepOf(4), -1);   // a clip frame
    EXPECT_EQ(t.stepOf(10), 4);
    EXPECT_EQ(t.stepOf(13), 7);
    EXPECT_EQ(t.stepOf(14), -1);
}

// A picture header, a picture, a clip, a picture and a picture trailer: the
// overlay runs on every picture-path frame, clips and video segments not.
TEST(OverlayTimeline, FollowsThePicturePathOfAPlan)
{
    Schedule plan;
    plan.headerFrames = 10;
    auto picture = [](std::int64_t first) {
        ScheduledItem item;
        item.firstFrame = first;
        item.transitionFrames = 5;
        item.displayFrames = 10;
        return item;
    };
    ScheduledItem clip;
    clip.isClip = true;
    clip.firstFrame = 25;
    clip.displayFrames = 10;
    plan.items = {picture(10), clip, picture(35)};
    plan.bodyEnd = 50;
    plan.trailerFirst = 50;
    plan.totalFrames = 60;

    OverlayTimeline t = overlayTimelineOf(plan);
    ASSERT_EQ(t.spans.size(), 2u);
    EXPECT_EQ(t.spans[0].first, 0);
    EXPECT_EQ(t.spans[0].end, 25);
    EXPECT_EQ(t.spans[1].first, 35);
    EXPECT_EQ(t.spans[1].end, 60);
    // Each display phase starts after its item's transition (10 + 5 = 15, 35 + 5 = 40), and the
    // clip gives no phase. The still header and trailer belong to the spans, which therefore run
    // from 0 and up to 60.
    ASSERT_EQ(t.phases.size(), 2u);
    EXPECT_EQ(t.phases[0].first, 15);
    EXPECT_EQ(t.phases[0].frames, 10);
    EXPECT_FALSE(t.phases[0].lastItem);
    EXPECT_EQ(t.phases[1].first, 40);
    EXPECT_TRUE(t.phases[1].lastItem);

    // Video header and trailer drop out of the spans, which then run from the body's first frame,
    // 10, to bodyEnd, 50.
    plan.setup.header.isVideo = true;
    plan.setup.trailer.isVideo = true;
    t = overlayTimelineOf(plan);
    ASSERT_EQ(t.spans.size(), 2u);
    EXPECT_EQ(t.spans[0].first, 10);
    EXPECT_EQ(t.spans[1].end, 50);
}

struct RunsCase {
    const char* what;
    std::vector<Phase> phases;
    std::vector<int> offsets;
    std::vector<int> frames;
    std::vector<std::int64_t> starts;   // start frames
    std::vector<int> entries;           // which video each run plays
};

TEST(EffectVideoRuns, StartBeforeThePhaseEndsAndTakeTurns)
{
    const RunsCase cases[] = {
        {"offset 2 of 10 display frames: after 8 frames, frame 7 of the phase",
         {{5, 10, false}, {20, 10, false}}, {2}, {4}, {12, 27}, {0, 0}},
        {"offset 0 and offsets beyond the phase start on its last frame",
         {{0, 10, false}, {20, 10, false}, {40, 10, false}}, {0, 10, 30}, {1, 1, 1}, {9, 29, 49}, {0, 1, 2}},
        {"a running effect holds back the next start until it has ended",
         {{0, 10, false}, {12, 10, false}, {30, 10, false}}, {5}, {20}, {4, 34}, {0, 0}},
        {"...but the last frame starts one when the effect ended in time",
         {{0, 10, false}, {12, 10, false}}, {5, 9}, {10, 1}, {4, 21}, {0, 1}},
        {"the list's last item starts nothing on its last frame",
         {{0, 5, false}, {10, 5, true}}, {0}, {1}, {4}, {0}},
        {"...though an offset before it still starts one",
         {{0, 5, false}, {10, 5, true}}, {0, 2}, {1, 1}, {4, 12}, {0, 1}},
        {"a video that does not decode takes its turn and ends at once: the last frame starts the next",
         {{0, 4, false}, {4, 4, false}, {8, 4, false}}, {1, 1}, {0, 2}, {2, 3, 6, 7, 10, 11}, {0, 1, 0, 1, 0, 1}},
    };
    // A run starts on frame first + display - offset - 1, e.g. 5 + 10 - 2 - 1 = 12, or on the
    // phase's last frame once the offset reaches the display length. In the holding case video 0
    // runs from 4 to 24, so the start at 12 + 10 - 5 - 1 = 16 is skipped. A zero-frame video
    // starts and ends on frame 2, so the last frame, 3, starts video 1.
    for (const RunsCase& c : cases) {
        const OverlayTimeline t = timeline({{0, 100}}, c.phases);
        const std::vector<EffectRun> runs = planEffectRuns(t, c.offsets, c.frames);
        std::vector<std::int64_t> starts;
        std::vector<int> entries;
        for (const EffectRun& r : runs) {
            starts.push_back(r.startFrame);
            entries.push_back(r.entry);
        }
        EXPECT_EQ(starts, c.starts) << c.what;
        EXPECT_EQ(entries, c.entries) << c.what;
    }
}

TEST(EffectVideoRuns, NoVideosNoRuns)
{
    // Without videos nothing is planned, even with a phase to fill.
    EXPECT_TRUE(planEffectRuns(timeline({{0, 20}}, {{0, 10, false}}), {}, {}).empty());
}

} // namespace
} // namespace vexa::render
