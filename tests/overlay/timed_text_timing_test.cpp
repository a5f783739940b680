#include <gtest/gtest.h>

#include "overlay/timed_text_timing.h"

using vexa::overlay::timedTextSlot;
using vexa::overlay::timedTextStep;
using Phase = vexa::overlay::TimedTextStep::Phase;

namespace {

struct Case {
    int i, n, total, f, mode;
    Phase phase;
    int progress;
};

TEST(TimedTextTiming, ModesEnterStayAndLeaveAtTheirFrames)
{
    const Case cases[] = {
        // Mode 0, T = 30 at 25 fps: enter 1..15, leave 16..30, no still phase.
        {0, 1, 30, 1, 0, Phase::Entering, 6},
        {0, 1, 30, 15, 0, Phase::Entering, 100},
        {0, 1, 30, 16, 0, Phase::Leaving, 93},
        {0, 1, 30, 30, 0, Phase::Leaving, 0},
        // Mode 0, T = 100: still in the middle.
        {0, 2, 100, 50, 0, Phase::Still, 100},
        {1, 2, 100, 76, 0, Phase::Leaving, 96},
        // Mode 1, three texts, T = 100: all enter 1..25, then leave one by one.
        {2, 3, 100, 25, 1, Phase::Entering, 100},
        {0, 3, 100, 26, 1, Phase::Leaving, 96},
        {0, 3, 100, 50, 1, Phase::Leaving, 0},
        {0, 3, 100, 51, 1, Phase::Hidden, 0},
        {1, 3, 100, 50, 1, Phase::Still, 100},
        {1, 3, 100, 51, 1, Phase::Leaving, 96},
        {2, 3, 100, 76, 1, Phase::Leaving, 96},
        // Mode 2: one by one in, all out together.
        {1, 3, 100, 25, 2, Phase::Hidden, 0},
        {1, 3, 100, 26, 2, Phase::Entering, 4},
        {0, 3, 100, 26, 2, Phase::Still, 100},
        {0, 3, 100, 80, 2, Phase::Leaving, 80},
        // Mode 3, two texts, T = 100: L = 25; in 1..25 and 26..50, out 51..75 and 76..100.
        {1, 2, 100, 30, 3, Phase::Entering, 20},
        {0, 2, 100, 60, 3, Phase::Leaving, 60},
        {0, 2, 100, 80, 3, Phase::Hidden, 0},
        {1, 2, 100, 60, 3, Phase::Still, 100},
        // A one-frame picture shows its text whole instead of dividing by zero.
        {0, 1, 1, 1, 0, Phase::Entering, 100},
        {0, 3, 1, 1, 3, Phase::Entering, 100},
    };
    for (const Case& c : cases) {
        const auto step = timedTextStep(c.i, c.n, c.total, c.f, c.mode, 25);
        EXPECT_EQ(step.phase, c.phase) << "text " << c.i << " of " << c.n << ", frame " << c.f << "/" << c.total
                                       << ", mode " << c.mode;
        if (c.phase != Phase::Hidden) {
            EXPECT_EQ(step.progress, c.progress) << "frame " << c.f << ", mode " << c.mode;
        }
    }
}

TEST(TimedTextTiming, AnimationsLastAtMostOneSecond)
{
    EXPECT_EQ(timedTextSlot(1, 1000, 0, 25), 25);
    EXPECT_EQ(timedTextSlot(3, 100, 1, 30), 25);
    EXPECT_EQ(timedTextSlot(2, 40, 3, 25), 10);
    EXPECT_EQ(timedTextSlot(5, 3, 3, 25), 1);
}

} // namespace
