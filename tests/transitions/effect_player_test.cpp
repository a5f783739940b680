/*
 * Drives an EffectPlayer through whole plays on uniformly filled pictures and checks the
 * percentages its frames show, the first and last frames, reversed play, the step floor, the
 * accepted style range, how the pictures are sized, and that nothing plays unless both pictures
 * are present. The play helper reads percent() before each next() call, so every recorded value is
 * the percentage the following frame was drawn for. In each test the style, step, pictures and
 * direction are set before playing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "transitions/effect_player.h"

namespace vexa::transitions {
namespace {

using platform::Bitmap;

Bitmap filled(int w, int h, std::uint32_t argb)
{
    Bitmap b(w, h);
    b.fill(argb);
    return b;
}

constexpr std::uint32_t kOld = 0xFF102030u;
constexpr std::uint32_t kNew = 0xFFE0D0C0u;

// Plays to the end and returns the percentages the frames showed.
std::vector<int> play(EffectPlayer& player, std::vector<Bitmap>* frames = nullptr)
{
    std::vector<int> shown;
    Bitmap frame;
    // The guard caps a play at 1000 frames, so a player that never reports its end fails the test
    // instead of hanging it.
    for (int guard = 0; guard < 1000; ++guard) {
        const int p = player.percent();
        if (!player.next(frame))
            break;
        shown.push_back(p);
        if (frames)
            frames->push_back(Bitmap(frame.image().copy()));
    }
    return shown;
}

TEST(EffectPlayer, PlaysFromOldToNewInSteps)
{
    EffectPlayer player;
    player.setStyle(119);
    player.setStep(30);
    player.setPictures(filled(8, 6, kOld), filled(8, 6, kNew));
    std::vector<Bitmap> frames;
    // With step 30 the percentages run 0, 30, 60 and 90, and then one last frame clamped to 100,
    // for five frames in all.
    EXPECT_EQ(play(player, &frames), (std::vector<int>{0, 30, 60, 90, 100}));
    EXPECT_TRUE(player.finished());
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames.front().pixel(2, 2), kOld);
    EXPECT_NE(frames[2].pixel(2, 2), kOld);
    EXPECT_NE(frames[2].pixel(2, 2), kNew);
    EXPECT_EQ(frames.back().pixel(2, 2), kNew);
    // Once finished, next() returns false and leaves the caller's bitmap exactly as it was.
    Bitmap after = filled(1, 1, 0xFF123456u);
    EXPECT_FALSE(player.next(after));
    EXPECT_EQ(after.pixel(0, 0), 0xFF123456u) << "no frame after the last";

    // After rewind() the same settings play the same five frames again.
    player.rewind();
    EXPECT_EQ(play(player).size(), 5u);
}

TEST(EffectPlayer, ReversedPlayRunsFromNewToOld)
{
    EffectPlayer player;
    player.setStep(40);
    player.setPictures(filled(8, 6, kOld), filled(8, 6, kNew));
    player.setReverse(true);
    std::vector<Bitmap> frames;
    // Reversed play counts down by the step, 100, 60, 20, and still ends on a frame at 0, so the
    // first frame shows the new picture and the last the old.
    EXPECT_EQ(play(player, &frames), (std::vector<int>{100, 60, 20, 0}));
    EXPECT_EQ(frames.front().pixel(0, 0), kNew);
    EXPECT_EQ(frames.back().pixel(0, 0), kOld);
}

TEST(EffectPlayer, StepsBelowOneCountAsOne)
{
    EffectPlayer player;
    player.setStep(0);
    EXPECT_EQ(player.step(), 1);
    player.setPictures(filled(2, 2, kOld), filled(2, 2, kNew));
    // A step of 0 is raised to 1, so the play shows every percentage from 0 to 100 inclusive: 101
    // frames.
    EXPECT_EQ(play(player).size(), 101u);
}

// Like the preview controls' Style: numbers outside the catalogue leave the
// style as it was.
TEST(EffectPlayer, StyleOutsideTheCatalogueIsIgnored)
{
    EffectPlayer player;
    player.setStyle(52);
    for (const int ignored : {0, -1, 178, 1000})
        player.setStyle(ignored);
    // Neither 0, -1, 178 nor 1000 replaces style 52, while 1 and 177, the ends of the range, are
    // accepted.
    EXPECT_EQ(player.style(), 52);
    player.setStyle(1);
    EXPECT_EQ(player.style(), 1);
    player.setStyle(177);
    EXPECT_EQ(player.style(), 177);
}

TEST(EffectPlayer, ScalesPicturesToOneSize)
{
    EffectPlayer player;
    player.setStep(50);
    player.setPictures(filled(40, 30, kOld), filled(8, 6, kNew));
    Bitmap frame;
    ASSERT_TRUE(player.next(frame));
    // With no size given, the frame takes the new picture's size of 8x6 and the larger old picture
    // is scaled to it.
    ASSERT_EQ(frame.size(), QSize(8, 6));
    EXPECT_EQ(frame.pixel(4, 3), kOld);

    // An explicit size overrides the sizes of both pictures.
    player.setPictures(filled(40, 30, kOld), filled(8, 6, kNew), QSize(20, 10));
    ASSERT_TRUE(player.next(frame));
    ASSERT_EQ(frame.size(), QSize(20, 10));
    EXPECT_EQ(frame.pixel(19, 9), kOld);
}

TEST(EffectPlayer, NothingToPlayWithoutBothPictures)
{
    EffectPlayer player;
    Bitmap frame;
    EXPECT_FALSE(player.next(frame));
    player.setPictures(Bitmap(), filled(4, 4, kNew));
    EXPECT_FALSE(player.next(frame));
    player.setPictures(filled(4, 4, kOld), Bitmap());
    EXPECT_FALSE(player.next(frame));
    EXPECT_TRUE(frame.isNull());
}

// A seeded entry keeps its pattern through one play: pixels once new stay new.
TEST(EffectPlayer, SeededStyleKeepsItsPatternThroughAPlay)
{
    Bitmap old = filled(32, 24, kOld);
    EffectPlayer player;
    player.setStyle(169);
    player.setStep(9);
    player.setPictures(old, filled(32, 24, kNew));
    std::vector<Bitmap> frames;
    play(player, &frames);
    // With step 9 the play has many frames, and any pixel that shows the new colour in one frame
    // must still show it in the next.
    for (std::size_t i = 1; i < frames.size(); ++i)
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x)
                if (frames[i - 1].pixel(x, y) == kNew) {
                    ASSERT_EQ(frames[i].pixel(x, y), kNew) << "frame " << i << " at " << x << "," << y;
                }
}

} // namespace
} // namespace vexa::transitions
