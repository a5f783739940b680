/*
 * Checks effectSpansOf, which places effect-video spans on a schedule of items. The tests build
 * back-to-back items with itemsOf and compare each span's first frame through startsOf, plus the
 * video index and length where they matter. Each video timing is given as an offset before a
 * display end and a frame count.
 */
#include <gmock/gmock.h>

#include "render/effect_spans.h"
#include "render/schedule.h"

using namespace vexa::render;

namespace {

// Items of `transition` + `display` frames each, one after another.
std::vector<ScheduledItem> itemsOf(std::initializer_list<std::pair<int, int>> phases, int clipAt = -1)
{
    // Each item begins where the previous one ends, so {25, 75} phases end on frames 100, 200, 300
    // and 400; the default clipAt of -1 matches no index and leaves every item a picture.
    std::vector<ScheduledItem> items;
    std::int64_t frame = 0;
    for (const auto& [transition, display] : phases) {
        ScheduledItem item;
        item.firstFrame = frame;
        item.transitionFrames = transition;
        item.displayFrames = display;
        item.isClip = static_cast<int>(items.size()) == clipAt;
        frame = item.endFrame();
        items.push_back(item);
    }
    return items;
}

std::vector<std::int64_t> startsOf(const std::vector<EffectSpan>& spans)
{
    std::vector<std::int64_t> starts;
    for (const EffectSpan& s : spans)
        starts.push_back(s.firstFrame);
    return starts;
}

} // namespace

TEST(EffectSpans, EachVideoStartsItsOffsetBeforeADisplayEndsInTurnOneAtATime)
{
    // Items end at frames 100, 200, 300, 400; no effect after the last.
    const auto items = itemsOf({{25, 75}, {25, 75}, {25, 75}, {25, 75}});
    const auto spans = effectSpansOf(items, {{10, 30}, {5, 20}});
    ASSERT_EQ(startsOf(spans), (std::vector<std::int64_t>{90, 195, 290}));
    EXPECT_EQ(spans[0].video, 0);
    EXPECT_EQ(spans[1].video, 1);
    EXPECT_EQ(spans[2].video, 0);
    EXPECT_EQ(spans[1].frames, 20);
}

TEST(EffectSpans, LongVideosShortPhasesClipsAndBrokenVideos)
{
    struct Case {
        const char* what;
        std::vector<ScheduledItem> items;
        std::vector<EffectVideoTiming> videos;
        std::vector<std::int64_t> starts;
    } cases[] = {
        {"a video still running lets a display end pass", itemsOf({{25, 75}, {25, 75}, {25, 75}, {25, 75}}),
         {{10, 150}}, {90, 290}},
        {"an offset beyond the display starts at its end", itemsOf({{25, 5}, {25, 5}}), {{10, 5}}, {30}},
        {"clips start no effect", itemsOf({{25, 75}, {0, 100}, {25, 75}}, 1), {{10, 5}}, {90}},
        {"a broken video gives its turn to the next", itemsOf({{25, 75}, {25, 75}, {25, 75}}), {{10, 0}, {10, 5}},
         {190}},
        {"no videos, no effects", itemsOf({{25, 75}, {25, 75}}), {}, {}},
    };
    // In the first case video 0 runs from frame 90 for 150 frames, past 190, so the second item's
    // end passes with no start. In the broken-video case the zero-frame video uses the first turn
    // without a span, so video 1 starts at 200 - 10 = 190.
    for (const Case& c : cases)
        EXPECT_EQ(startsOf(effectSpansOf(c.items, c.videos)), c.starts) << c.what;
}
