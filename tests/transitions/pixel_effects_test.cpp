#include <gtest/gtest.h>

#include <thread>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/arith.h"
#include "transitions/catalogue.h"
#include "transitions/pixel_effects.h"
#include "transitions/pixel_mix.h"
#include "transitions/transition_identity.h"
#include "transitions/transition_step.h"

namespace vexa::transitions {
namespace {

using platform::Bitmap;

constexpr std::uint32_t kOldBlue = 0x10u;
constexpr std::uint32_t kNewBlue = 0xE0u;

// Red and green name the pixel's coordinates; blue tells old from new.
std::uint32_t coded(int x, int y, bool isNew)
{
    return 0xFF000000u | std::uint32_t(x & 0xFF) << 16 | std::uint32_t(y & 0xFF) << 8 | (isNew ? kNewBlue : kOldBlue);
}

Bitmap codedPicture(int w, int h, bool isNew)
{
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, coded(x, y, isNew));
    return b;
}

bool isNew(std::uint32_t px) { return (px & 0xFFu) == kNewBlue; }
bool isOld(std::uint32_t px) { return (px & 0xFFu) == kOldBlue; }
int codedX(std::uint32_t px) { return static_cast<int>((px >> 16) & 0xFF); }
int codedY(std::uint32_t px) { return static_cast<int>((px >> 8) & 0xFF); }

// Entry n on (old, next) at percent p with the transition seed given.
Bitmap step(int n, const Bitmap& old, const Bitmap& next, int p, std::uint32_t seed = 1)
{
    Bitmap target;
    TransitionStep(target, next, old, p, n, platform::kOpaqueBlack, seed);
    return target;
}

// Every pixel of the display against a rule; stops at the first mismatch.
void expectEveryPixel(const Bitmap& display, const std::function<std::uint32_t(int, int)>& expected,
                      const std::string& what)
{
    for (int y = 0; y < display.height(); ++y)
        for (int x = 0; x < display.width(); ++x)
            ASSERT_EQ(display.pixel(x, y), expected(x, y)) << what << " at " << x << "," << y;
}

// The packed fade of whole rows follows the byte rule of mixPixel exactly.
TEST(PixelEffects, PackedFadeMatchesTheByteRule)
{
    std::vector<std::uint32_t> olds, news;
    for (std::uint32_t o = 0; o < 256; o += 5)
        for (std::uint32_t n = 0; n < 256; n += 3) {
            olds.push_back(o << 24 | (255 - o) << 16 | n << 8 | o);
            news.push_back(n << 24 | o << 16 | (255 - n) << 8 | n);
        }
    // Lengths that leave no pixel and three pixels after the vector steps.
    for (const int count : {static_cast<int>(olds.size()), static_cast<int>(olds.size()) - 3})
        for (const int a : {0, 1, 77, 128, 129, 200, 255, 256}) {
            std::vector<std::uint32_t> out = olds;
            fadeRow(out.data(), news.data(), count, a);
            for (std::size_t i = 0; i < out.size(); ++i) {
                const std::uint32_t expected = int(i) < count ? mixPixel(olds[i], news[i], a) : olds[i];
                ASSERT_EQ(out[i], expected) << "a=" << a << " " << std::hex << olds[i] << " " << news[i];
            }
        }
}

constexpr int kW = 64;
constexpr int kH = 48;

// Pushes move the old picture by exactly X (or Y) and bring in the new
// picture's far edge; slides out move the old one over the whole new one.
TEST(PixelEffects, PushesAndSlidesMovePixelsExactly)
{
    struct Case {
        int n;
        std::function<std::uint32_t(int x, int y, int X, int Y)> expected;
    };
    const Case cases[] = {
        {129, [](int x, int y, int X, int) { return x < X ? coded(kW - X + x, y, true) : coded(x - X, y, false); }},
        {130, [](int x, int y, int X, int) { return x < kW - X ? coded(x + X, y, false) : coded(x - (kW - X), y, true); }},
        {133, [](int x, int y, int, int Y) { return y < Y ? coded(x, kH - Y + y, true) : coded(x, y - Y, false); }},
        {134, [](int x, int y, int, int Y) { return y < kH - Y ? coded(x, y + Y, false) : coded(x, y - (kH - Y), true); }},
        {173, [](int x, int y, int X, int) { return x < X ? coded(x, y, true) : coded(x - X, y, false); }},
        {174, [](int x, int y, int X, int) { return x < kW - X ? coded(x + X, y, false) : coded(x, y, true); }},
        {175, [](int x, int y, int, int Y) { return y < Y ? coded(x, y, true) : coded(x, y - Y, false); }},
        {176, [](int x, int y, int, int Y) { return y < kH - Y ? coded(x, y + Y, false) : coded(x, y, true); }},
    };
    const Bitmap old = codedPicture(kW, kH, false);
    const Bitmap next = codedPicture(kW, kH, true);
    for (const Case& c : cases)
        for (const int p : {1, 30, 99}) {
            const ProgressExtents e = progressExtents(kW, kH, p);
            expectEveryPixel(step(c.n, old, next, p), [&](int x, int y) { return c.expected(x, y, e.x, e.y); },
                             "entry " + std::to_string(c.n) + " at " + std::to_string(p));
        }
}

// Squeezes: the new part is exact; the old picture is squeezed whole into
// the rest, keeping its order, its ends and its rows (or columns).
TEST(PixelEffects, SqueezesKeepTheWholeOldPictureInOrder)
{
    const Bitmap old = codedPicture(kW, kH, false);
    const Bitmap next = codedPicture(kW, kH, true);
    for (const int n : {131, 132, 135, 136}) {
        const bool columns = n == 131 || n == 132;
        const bool oldAtEnd = n == 131 || n == 135; // old picture pushed right or down
        for (const int p : {10, 50, 90}) {
            const ProgressExtents e = progressExtents(kW, kH, p);
            const Bitmap d = step(n, old, next, p);
            const int length = columns ? kW : kH;
            const int moved = columns ? e.x : e.y;
            const int oldStart = oldAtEnd ? moved : 0;
            const int newStart = oldAtEnd ? 0 : length - moved;
            const std::string what = "entry " + std::to_string(n) + " at " + std::to_string(p);
            int previous = -1;
            for (int i = 0; i < length; ++i) {
                const std::uint32_t px = columns ? d.pixel(i, 7) : d.pixel(5, i);
                const int along = columns ? codedX(px) : codedY(px);
                const int across = columns ? codedY(px) : codedX(px);
                ASSERT_EQ(across, columns ? 7 : 5) << what;
                if (i >= newStart && i < newStart + moved) {
                    ASSERT_TRUE(isNew(px)) << what << " at " << i;
                    ASSERT_EQ(along, (oldAtEnd ? length - moved : 0) + i - newStart) << what << " at " << i;
                } else {
                    ASSERT_TRUE(isOld(px)) << what << " at " << i;
                    ASSERT_GE(along, previous) << what << " at " << i;
                    if (i == oldStart) {
                        ASSERT_LE(along, length / (2 * (length - moved))) << what << ": old start lost";
                    }
                    previous = along;
                }
            }
            EXPECT_GE(previous, length - 1 - length / (length - moved)) << what << ": old end lost";
        }
    }
}

// A transparent old picture (a text layer, say) slides out showing the new
// one wholly beneath.
TEST(PixelEffects, SlideOutShowsTheNewPictureThroughTransparency)
{
    const Bitmap next = codedPicture(kW, kH, true);
    const ProgressExtents e = progressExtents(kW, kH, 40);
    for (const int n : {173, 174, 175, 176}) {
        Bitmap display(kW, kH); // transparent
        effectByNumber(n)->Proc(display, next, StepContext{kW, kH, e.x, e.y, 40});
        expectEveryPixel(display, [&](int x, int y) { return next.pixel(x, y); }, "entry " + std::to_string(n));
    }
}

// The turning entries draw the new picture by nearest neighbour (no mixed
// pixels), nearly in place at 99 % and almost entirely outside at 1 %.
TEST(PixelEffects, TurnsSwingTheNewPictureInAboutACorner)
{
    struct Case {
        int n;
        int nearX, nearY; // a pixel next to the pivot
        int farX, farY;   // the opposite corner
    };
    const Case cases[] = {
        {120, 0, 0, kW - 1, kH - 1},
        {121, 0, kH - 1, kW - 1, 0},
        {122, kW - 1, 0, 0, kH - 1},
        {123, kW - 1, kH - 1, 0, 0},
    };
    const Bitmap old = codedPicture(kW, kH, false);
    const Bitmap next = codedPicture(kW, kH, true);
    for (const Case& c : cases) {
        const std::string what = "entry " + std::to_string(c.n);
        const Bitmap late = step(c.n, old, next, 99);
        EXPECT_EQ(late.pixel(c.nearX, c.nearY), next.pixel(c.nearX, c.nearY)) << what;
        int shown = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::uint32_t px = late.pixel(x, y);
                ASSERT_TRUE(isNew(px) || px == old.pixel(x, y)) << what << " at " << x << "," << y;
                if (isNew(px)) {
                    ++shown;
                    ASSERT_LE(std::abs(codedX(px) - x) + std::abs(codedY(px) - y), 3) << what;
                }
            }
        EXPECT_GT(shown, kW * kH * 9 / 10) << what;
        const Bitmap early = step(c.n, old, next, 1);
        EXPECT_EQ(early.pixel(c.farX, c.farY), old.pixel(c.farX, c.farY)) << what;
        EXPECT_EQ(early.pixel(kW / 2, kH / 2), old.pixel(kW / 2, kH / 2)) << what;
    }
}

std::set<int> newPixels(const Bitmap& d)
{
    std::set<int> at;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x)
            if (isNew(d.pixel(x, y)))
                at.insert(y * d.width() + x);
    return at;
}

bool includes(const std::set<int>& big, const std::set<int>& small)
{
    return std::includes(big.begin(), big.end(), small.begin(), small.end());
}

// Seeded entries: whatever is new at one percentage stays new at every later
// one of the same transition, and about P % of the picture is new.
TEST(PixelEffects, SeededEntriesOnlyEverAddToTheNewPart)
{
    const Bitmap old = codedPicture(kW, kH, false);
    const Bitmap next = codedPicture(kW, kH, true);
    for (const int n : {169, 170, 171}) {
        std::set<int> before;
        for (int p = 1; p <= 99; p += 7) {
            const Bitmap d = step(n, old, next, p, 0xC0FFEEu);
            const std::set<int> now = newPixels(d);
            ASSERT_TRUE(includes(now, before)) << "entry " << n << " lost pixels at " << p;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    ASSERT_TRUE(d.pixel(x, y) == old.pixel(x, y) || d.pixel(x, y) == next.pixel(x, y));
            before = now;
        }
        const double share = double(newPixels(step(n, old, next, 50, 0xC0FFEEu)).size()) / (kW * kH);
        EXPECT_NEAR(share, 0.5, 0.25) << "entry " << n;
    }
}

// Rows (170) and columns (171) are taken whole.
TEST(PixelEffects, RandomBarsTakeWholeRowsOrColumns)
{
    const Bitmap old = codedPicture(kW, kH, false);
    const Bitmap next = codedPicture(kW, kH, true);
    const Bitmap rows = step(170, old, next, 50, 5);
    for (int y = 0; y < kH; ++y)
        for (int x = 1; x < kW; ++x)
            ASSERT_EQ(isNew(rows.pixel(x, y)), isNew(rows.pixel(0, y))) << "row " << y;
    const Bitmap columns = step(171, old, next, 50, 5);
    for (int x = 0; x < kW; ++x)
        for (int y = 1; y < kH; ++y)
            ASSERT_EQ(isNew(columns.pixel(x, y)), isNew(columns.pixel(x, 0))) << "column " << x;
}

// The pattern belongs to the transition: the same seed repeats it, on any
// thread; another one draws a different one; 0 derives the seed from the
// picture.
TEST(PixelEffects, SeededPatternFollowsTheTransitionSeed)
{
    const Bitmap old = codedPicture(kW, kH, false);
    const Bitmap next = codedPicture(kW, kH, true);
    EXPECT_TRUE(step(169, old, next, 50, 11).image() == step(169, old, next, 50, 11).image());
    EXPECT_FALSE(step(169, old, next, 50, 11).image() == step(169, old, next, 50, 12).image());
    EXPECT_TRUE(step(169, old, next, 50, 0).image() == step(169, old, next, 50, 0).image());
    EXPECT_TRUE(includes(newPixels(step(169, old, next, 60, 0)), newPixels(step(169, old, next, 30, 0))));
    Bitmap elsewhere;
    std::thread([&] { elsewhere = step(169, old, next, 50, 11); }).join();
    EXPECT_TRUE(elsewhere.image() == step(169, old, next, 50, 11).image());
}

TEST(PixelEffects, PictureIdentityFollowsThePicture)
{
    const Bitmap a = codedPicture(kW, kH, false);
    const Bitmap b = codedPicture(kW, kH, true);
    const Bitmap c = codedPicture(kW + 1, kH, false);
    EXPECT_EQ(pictureIdentity(a), pictureIdentity(Bitmap(a.image().copy())));
    EXPECT_NE(pictureIdentity(a), pictureIdentity(b));
    EXPECT_NE(pictureIdentity(a), pictureIdentity(c));
    EXPECT_NE(pictureIdentity(Bitmap()), 0u);
}

// Pixelate at 50 %: the centre 2 x 2 pixels, half faded, blown up to four
// blocks of a quarter of the frame each.
TEST(PixelEffects, PixelateHalfwayShowsFourBlendedBlocks)
{
    const Bitmap old = codedPicture(kW, kH, false);
    const Bitmap next = codedPicture(kW, kH, true);
    // X = 32, Y = 24; f = 98; sx = 31, sy = 24: source [31, 33) x [24, 26).
    const Bitmap d = step(168, old, next, 50);
    expectEveryPixel(
        d,
        [&](int x, int y) {
            const int sx = x < kW / 2 ? 31 : 32;
            const int sy = y < kH / 2 ? 24 : 25;
            return mixPixel(old.pixel(sx, sy), next.pixel(sx, sy), 128);
        },
        "pixelate at 50");
}

// Before the crossing only the old picture is magnified, after it only the
// new one; blocks grow toward the middle.
TEST(PixelEffects, PixelateMagnifiesOldThenNew)
{
    const Bitmap old = codedPicture(kW, kH, false);
    const Bitmap next = codedPicture(kW, kH, true);
    const auto distinctColumns = [](const Bitmap& d) {
        std::set<std::uint32_t> seen;
        for (int x = 0; x < d.width(); ++x)
            seen.insert(d.pixel(x, d.height() / 2));
        return seen.size();
    };
    for (const int p : {5, 25, 40}) {
        const Bitmap d = step(168, old, next, p);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                ASSERT_TRUE(isOld(d.pixel(x, y))) << p;
    }
    for (const int p : {60, 75, 95}) {
        const Bitmap d = step(168, old, next, p);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                ASSERT_TRUE(isNew(d.pixel(x, y))) << p;
    }
    EXPECT_GT(distinctColumns(step(168, old, next, 5)), distinctColumns(step(168, old, next, 30)));
    EXPECT_LT(distinctColumns(step(168, old, next, 70)), distinctColumns(step(168, old, next, 95)));
}

// No. 172: one colour channel crosses over per third, in one order for the
// whole transition; alpha never moves.
TEST(PixelEffects, ColourChannelsCrossOneAfterAnother)
{
    const Bitmap black = [] {
        Bitmap b(8, 6);
        b.fill(0xFF000000u);
        return b;
    }();
    const Bitmap white = [] {
        Bitmap b(8, 6);
        b.fill(0xFFFFFFFFu);
        return b;
    }();
    const auto channels = [](std::uint32_t px) {
        return std::vector<int>{int(px & 0xFF), int((px >> 8) & 0xFF), int((px >> 16) & 0xFF)};
    };
    std::set<std::vector<int>> orders;
    for (std::uint32_t identity = 1; identity <= 40; ++identity) {
        const std::uint32_t first = step(172, black, white, 20, identity).pixel(3, 3);
        const std::uint32_t second = step(172, black, white, 50, identity).pixel(3, 3);
        const std::uint32_t third = step(172, black, white, 80, identity).pixel(3, 3);
        for (const std::uint32_t px : {first, second, third})
            ASSERT_EQ(px >> 24, 0xFFu);
        const int partly20 = (static_cast<int>(platform::MulDiv(256, 20, 33)) * 255) >> 8;
        const int partly50 = (static_cast<int>(platform::MulDiv(256, 17, 33)) * 255) >> 8;
        const int partly80 = (static_cast<int>(platform::MulDiv(256, 14, 33)) * 255) >> 8;
        std::vector<int> order(3, -1);
        for (int c = 0; c < 3; ++c) {
            const int a = channels(first)[c], b = channels(second)[c], d = channels(third)[c];
            if (a == partly20 && b == 255 && d == 255)
                order[0] = c;
            else if (a == 0 && b == partly50 && d == 255)
                order[1] = c;
            else if (a == 0 && b == 0 && d == partly80)
                order[2] = c;
        }
        ASSERT_TRUE(order[0] >= 0 && order[1] >= 0 && order[2] >= 0)
            << "identity " << identity << ": " << std::hex << first << " " << second << " " << third;
        orders.insert(order);
    }
    EXPECT_EQ(orders.size(), 6u) << "every order of the three channels occurs";
}

// Channels taken from an opaque picture into a half-transparent one are held
// to its alpha, so the result stays a valid premultiplied pixel.
TEST(PixelEffects, ColourChannelsStayPremultiplied)
{
    Bitmap old(4, 4);
    old.fill(0x80000000u);
    Bitmap next(4, 4);
    next.fill(0xFFFFFFFFu);
    Bitmap display(old.image().copy());
    effectByNumber(172)->Proc(display, next, StepContext{4, 4, 4, 4, 90});
    const std::uint32_t px = display.pixel(1, 1);
    EXPECT_EQ(px >> 24, 0x80u);
    for (int shift = 0; shift < 24; shift += 8)
        EXPECT_LE((px >> shift) & 0xFFu, 0x80u);
}

} // namespace
} // namespace vexa::transitions
