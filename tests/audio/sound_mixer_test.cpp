/*
 * Checks the two mixer helpers against tables: converting a percent to a volume clamped to 0..128,
 * and adding a source buffer into a target scaled by volume/128, truncated toward zero and
 * saturated to the int16 range.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio/sound_mixer.h"

using namespace vexa;

TEST(SoundMixer, PercentBecomesAVolumeWithinRange)
{
    // The table follows volume = percent * 128 / 100, truncated and clamped. For example, 50 %
    // gives 64 and 33 % gives 4224 / 100 = 42. Negative percents give 0, and anything past 100 %
    // gives 128.
    const struct {
        int percent;
        int volume;
    } cases[] = {{0, 0}, {50, 64}, {100, 128}, {150, 128}, {1000, 128}, {-20, 0}, {33, 42}};
    for (const auto& c : cases)
        EXPECT_EQ(audio::mixingVolume(c.percent), c.volume) << c.percent << " %";
}

TEST(SoundMixer, AddsScaledTowardZeroAndClamps)
{
    const struct {
        const char* name;
        std::int16_t target, source;
        int volume;
        std::int16_t expected;
    } cases[] = {
        {"volume 0 adds nothing", 100, 30000, 0, 100},
        {"volume 128 adds the sample", 100, -3, 128, 97},
        {"half of an odd positive", 0, 3, 64, 1},
        {"half of an odd negative rounds toward zero", 0, -3, 64, -1},
        {"a loud sum clamps high", 30000, 30000, 128, 32767},
        {"a loud sum clamps low", -30000, -30000, 128, -32768},
        {"above 128 counts as 128", 10, 20, 200, 30},
    };
    for (const auto& c : cases) {
        std::vector<std::int16_t> target(4, c.target);
        const std::vector<std::int16_t> source(4, c.source);
        audio::mixSamples(target.data(), source.data(), 4, c.volume);
        EXPECT_EQ(target, std::vector<std::int16_t>(4, c.expected)) << c.name;
    }
}
