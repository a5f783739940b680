#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "platform/random.h"
#include "transitions/catalogue.h"
#include "transitions/transition_step.h"

namespace vexa::transitions {
namespace {

using platform::Bitmap;

std::vector<int> clipFamily()
{
    std::vector<int> numbers;
    for (int n = 58; n <= 118; ++n)
        numbers.push_back(n);
    for (int n = 124; n <= 128; ++n)
        numbers.push_back(n);
    for (int n = 137; n <= 167; ++n)
        numbers.push_back(n);
    return numbers;
}

// Old and new differ in every pixel, so each pixel tells which picture it shows.
Bitmap oldPicture(int w, int h)
{
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, 0xFF000000u | (static_cast<std::uint32_t>(x * 31 + y * 7919) & 0xFFFFFFu));
    return b;
}

Bitmap newPicture(int w, int h)
{
    Bitmap b = oldPicture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, b.pixel(x, y) ^ 0x00FFFFFFu);
    return b;
}

// Which pixels show the new picture after one step of entry n.
class Step {
public:
    Step(int w, int h) : w_(w), h_(h), old_(oldPicture(w, h)), new_(newPicture(w, h)) {}

    Bitmap draw(int n, int percent, std::uint32_t seed = 7) const
    {
        const TEffect* entry = effectByNumber(n);
        EXPECT_TRUE(entry && entry->Proc) << "entry " << n << " has no procedure";
        Bitmap display = old_;
        if (!entry || !entry->Proc)
            return display;
        const ProgressExtents e = progressExtents(w_, h_, percent);
        entry->Proc(display, new_, StepContext{w_, h_, e.x, e.y, percent, seed});
        return display;
    }

    // The pixels taken from the new picture; fails on any pixel that is
    // neither picture's and on any change to the new picture.
    std::vector<bool> revealed(int n, int percent, std::uint32_t seed = 7) const
    {
        const Bitmap newBefore = new_;
        const Bitmap display = draw(n, percent, seed);
        EXPECT_EQ(new_.image(), newBefore.image()) << "entry " << n << " changed the new picture";
        std::vector<bool> out;
        out.reserve(static_cast<size_t>(w_) * h_);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const std::uint32_t p = display.pixel(x, y);
                EXPECT_TRUE(p == old_.pixel(x, y) || p == new_.pixel(x, y))
                    << "entry " << n << " at " << percent << "% drew a foreign pixel at " << x << "," << y;
                out.push_back(p == new_.pixel(x, y));
            }
        return out;
    }

    bool isNew(const std::vector<bool>& bits, int x, int y) const { return bits[static_cast<size_t>(y) * w_ + x]; }

private:
    int w_, h_;
    Bitmap old_, new_;
};

TEST(ClipEffects, TinyFramesAndExtremePercentsAreSafeForEveryEntry)
{
    for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {2, 3}, {5, 1}, {64, 48}, {47, 61}}) {
        const Step step(w, h);
        for (int n : clipFamily())
            for (int percent : {1, 37, 50, 99})
                step.revealed(n, percent);
    }
    // Empty bitmaps do not crash either.
    for (int n : clipFamily()) {
        Bitmap display, image;
        effectByNumber(n)->Proc(display, image, StepContext{0, 0, 0, 0, 50});
    }
}

// Entries whose revealed area only grows: a pixel shown at P is still shown
// at P + 10. The ragged and spot edges tremble and the blinds with a period,
// the bands and the turning shapes move, so they are not listed.
TEST(ClipEffects, GrowingEntriesNeverHideWhatTheyRevealed)
{
    std::vector<int> growing = {58, 59, 69, 70, 80, 81, 82, 83, 84, 85, 128, 137, 138, 143, 144, 145, 153};
    for (int n = 60; n <= 64; ++n)
        growing.push_back(n);
    for (int n = 71; n <= 75; ++n)
        growing.push_back(n);
    for (int n = 86; n <= 99; ++n)
        growing.push_back(n);
    for (int n = 110; n <= 118; ++n)
        growing.push_back(n);
    for (int n = 154; n <= 167; ++n)
        growing.push_back(n);

    for (auto [w, h] : {std::pair{120, 80}, {80, 120}, {101, 67}}) {
        const Step step(w, h);
        for (int n : growing) {
            std::vector<bool> before = step.revealed(n, 1);
            for (int percent = 11; percent <= 99; percent += 10) {
                const std::vector<bool> after = step.revealed(n, percent);
                int lost = 0;
                for (size_t i = 0; i < after.size(); ++i)
                    lost += before[i] && !after[i] ? 1 : 0;
                EXPECT_EQ(lost, 0) << "entry " << n << " hid pixels between " << percent - 10 << "% and "
                                   << percent << "% on " << w << "x" << h;
                before = after;
            }
        }
    }
}

TEST(ClipEffects, RandomSquaresStayOnceShownAndLeaveTheSharedGeneratorAlone)
{
    const Step step(200, 150);
    std::vector<bool> before = step.revealed(128, 1, 4242);
    int shownAtHalf = 0;
    for (int percent = 2; percent <= 99; ++percent) {
        const std::vector<bool> after = step.revealed(128, percent, 4242);
        for (size_t i = 0; i < after.size(); ++i)
            ASSERT_FALSE(before[i] && !after[i]) << "square lost at " << percent << "%";
        if (percent == 50)
            for (bool b : after)
                shownAtHalf += b ? 1 : 0;
        before = after;
    }
    EXPECT_GT(shownAtHalf, 200 * 150 * 3 / 10);
    EXPECT_LT(shownAtHalf, 200 * 150 * 7 / 10);

    // Another transition draws another pattern.
    EXPECT_NE(step.revealed(128, 50, 4242), step.revealed(128, 50, 4243));

    // The process-wide sequence goes on as if the step had not run.
    platform::seedRandom(99);
    const int first = platform::randomBelow(1 << 30);
    step.draw(128, 50, 4242);
    const int second = platform::randomBelow(1 << 30);
    platform::seedRandom(99);
    EXPECT_EQ(platform::randomBelow(1 << 30), first);
    EXPECT_EQ(platform::randomBelow(1 << 30), second);
}

TEST(ClipEffects, TurningShapesKeepTheirDirectionWithinATransition)
{
    const Step step(160, 100);
    for (int n : {150, 151, 152}) {
        EXPECT_EQ(step.revealed(n, 10, 2), step.revealed(n, 10, 2)) << n;
        EXPECT_EQ(step.revealed(n, 10, 2), step.revealed(n, 10, 4)) << n;
        EXPECT_NE(step.revealed(n, 10, 2), step.revealed(n, 10, 3)) << n;
    }
    // The rectangle turned the other way is the mirror image (up to a few
    // boundary pixels).
    const std::vector<bool> even = step.revealed(150, 10, 2);
    const std::vector<bool> odd = step.revealed(150, 10, 3);
    int mismatched = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 160; ++x)
            mismatched += step.isNew(even, x, y) != step.isNew(odd, 159 - x, y) ? 1 : 0;
    EXPECT_LT(mismatched, 40);
}

// Entries made by cutting a shape out of the whole frame (or, for 167, one
// diamond out of another): the shape shows the old picture, the rest the new.
TEST(ClipEffects, CutOutEntriesShowTheNewPictureAroundTheShape)
{
    struct Probe {
        int n, percent, x, y;
        bool isNew;
    };
    const int w = 200, h = 120;
    const Probe probes[] = {
        {85, 10, w / 2, h / 2, false},
        {85, 30, w / 2, 0, false},
        {85, 50, w / 2, h / 2, false},
        {85, 50, 0, 0, true},
        {85, 90, w / 2, h / 2, false},
        {85, 90, w / 2, 20, true},
        {161, 10, 2, h / 2, false},
        {161, 10, w / 2, 2, false},
        {161, 10, w / 2, h / 2, true},
        {161, 50, 0, 0, true},
        {161, 50, 20, h / 2, false},
        {161, 90, 2, h / 2, false},
        {161, 90, 15, h / 2, true},
        {166, 10, w / 2, h / 2, false},
        {166, 10, 0, 0, true},
        {166, 50, w / 2, h / 2, false},
        {166, 50, 10, 10, true},
        {166, 90, w / 2 + 30, h / 2, true},
        {167, 50, w / 2, h / 2, false},
        {167, 50, 0, 0, false},
        {167, 50, w / 2, h / 8, true},
    };
    const Step step(w, h);
    for (const Probe& p : probes) {
        const std::vector<bool> bits = step.revealed(p.n, p.percent);
        EXPECT_EQ(step.isNew(bits, p.x, p.y), p.isNew)
            << "entry " << p.n << " at " << p.percent << "% at " << p.x << "," << p.y;
    }
}

TEST(ClipEffects, StripesFromTheRightRestartAfterHalfway)
{
    // 100 x 60: X = P, stripes 2 pixels thick. At 51 % the doubled extent is
    // 102: even stripes complete, odd stripes [98, 100).
    const Step step(100, 60);
    const std::vector<bool> bits = step.revealed(60, 51);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(step.isNew(bits, x, y), (y / 2) % 2 == 0 || x >= 98) << x << "," << y;
}

TEST(ClipEffects, PeriodicEntriesDrawNothingWithoutAPeriod)
{
    struct Case {
        int n, w, h, percent;
    };
    const Case cases[] = {
        {139, 10, 8, 1}, {140, 10, 8, 1}, {141, 8, 10, 1}, {142, 8, 10, 1},   // X or Y is 0
        {146, 10, 8, 1}, {148, 8, 10, 1},                                     // X or Y is 0
        {146, 200, 19, 50}, {147, 200, 19, 50}, {148, 19, 200, 50}, {149, 19, 200, 50},  // a twentieth is 0
    };
    for (const Case& c : cases) {
        const Step step(c.w, c.h);
        const std::vector<bool> bits = step.revealed(c.n, c.percent);
        EXPECT_EQ(std::count(bits.begin(), bits.end(), true), 0) << "entry " << c.n;
    }
}

TEST(ClipEffects, BlindsAndFragmentsCoverTheFrameNearTheEnd)
{
    const Step step(120, 80);
    for (int n : {137, 138, 143, 153, 164}) {
        const std::vector<bool> bits = step.revealed(n, 99);
        EXPECT_GT(std::count(bits.begin(), bits.end(), true), 120 * 80 * 9 / 10) << "entry " << n;
    }
}

} // namespace
} // namespace vexa::transitions
