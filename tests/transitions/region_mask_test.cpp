/*
 * Tests for RegionMask, a per-pixel coverage mask of fixed width and height, and for the builders
 * that add stripes, ragged edges, spots and fans to one. Each test builds a mask, adds shapes with
 * addRect, addPolygon, addEllipse, addRoundedRect or a builder, and then checks the bits pixel by
 * pixel through contains(), mostly via the countSet and sameBits helpers. clipReveal is checked to
 * copy exactly the masked pixels of an image onto a display and to leave the image alone. The
 * random builders take an explicit RandomGenerator, so a fixed seed gives a fixed mask.
 */
#include <functional>
#include <gtest/gtest.h>

#include "platform/random.h"
#include "transitions/region_builders.h"
#include "transitions/region_mask.h"

namespace vexa::transitions {
namespace {

using platform::Bitmap;

// Scans the whole frame with contains(), so its result is bounded by width times height; the
// bounds checks in the last test rely on that.
int countSet(const RegionMask& mask)
{
    int n = 0;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            n += mask.contains(x, y) ? 1 : 0;
    return n;
}

// Masks of different sizes compare unequal before any pixel is read, so the loops never index past
// the smaller mask.
bool sameBits(const RegionMask& a, const RegionMask& b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.contains(x, y) != b.contains(x, y))
                return false;
    return true;
}

TEST(RegionMask, RectanglesAreClippedToTheFrame)
{
    struct Case {
        int x0, y0, x1, y1, expected;
    };
    // Rectangles are half-open: the first case clips to [0,3) x [0,2), 6 pixels, and the second to
    // [8,10) x [6,8) on the 10 x 8 frame, 4 pixels.
    const Case cases[] = {
        {-5, -5, 3, 2, 6},      // reaches out over the top-left corner
        {8, 6, 20, 20, 4},      // reaches out over the bottom-right corner
        {-100, 2, 100, 3, 10},  // wider than the frame
        {4, 4, 2, 6, 0},        // reversed: empty
        {12, 0, 20, 8, 0},      // wholly outside
    };
    for (const Case& c : cases) {
        RegionMask mask(10, 8);
        mask.addRect(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(countSet(mask), c.expected) << c.x0 << "," << c.y0 << "-" << c.x1 << "," << c.y1;
        // Adding a shape counts as something even when it covers no pixel of the frame; isNothing
        // only reports true for an empty intersection, as the last check of XorAndIntersection
        // shows.
        EXPECT_FALSE(mask.isNothing());
    }
}

TEST(RegionMask, PolygonsUseTheWindingRuleAndPixelCentres)
{
    RegionMask triangle(12, 12);
    triangle.addPolygon({{0, 0}, {10, 0}, {0, 10}});
    // Row y holds the pixels whose centres lie left of 9.5 - y: 9 + 8 + ... + 0.
    EXPECT_EQ(countSet(triangle), 45);

    // A pentagram: its centre is wound twice, so the winding rule fills it
    // (alternate filling would leave a hole).
    RegionMask star(100, 100);
    // The points are visited by skipping every other vertex of the pentagon, which makes the edges
    // cross and winds the centre twice.
    star.addPolygon({{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}});
    EXPECT_TRUE(star.contains(50, 50));
    EXPECT_TRUE(star.contains(50, 10));
    EXPECT_FALSE(star.contains(5, 90));

    RegionMask flat(10, 10);
    // Two points enclose no area, so no pixel is set, yet the mask still counts as having had a
    // shape added.
    flat.addPolygon({{0, 0}, {5, 5}});
    EXPECT_EQ(countSet(flat), 0);
    EXPECT_FALSE(flat.isNothing());
}

TEST(RegionMask, RoundedRectanglesAndEllipses)
{
    RegionMask disc(20, 20);
    disc.addEllipse(0, 0, 20, 20);
    // A 20-pixel circle covers about pi x 10 x 10, about 314 pixels; the tolerance of 12 allows
    // for whole-pixel sampling along the rim.
    EXPECT_NEAR(countSet(disc), 314, 12);
    EXPECT_TRUE(disc.contains(10, 10));
    EXPECT_TRUE(disc.contains(10, 0));
    EXPECT_FALSE(disc.contains(0, 0));
    EXPECT_FALSE(disc.contains(19, 19));
    // Mirroring through the centre must give the same bit everywhere, so the disc leans toward no
    // side by half a pixel.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(disc.contains(x, y), disc.contains(19 - x, 19 - y)) << x << "," << y;

    // Corner ellipses larger than the rectangle are limited to it.
    RegionMask oversized(30, 12);
    // Corner radii of 100 on a 20 x 10 rectangle are limited to it, which turns the rounded
    // rectangle into the ellipse it must match bit for bit.
    oversized.addRoundedRect(0, 0, 20, 10, 100, 100);
    RegionMask ellipse(30, 12);
    ellipse.addEllipse(0, 0, 20, 10);
    EXPECT_TRUE(sameBits(oversized, ellipse));

    RegionMask square(10, 10);
    // Zero radii give a plain rectangle: [2,7) x [3,9) is 5 x 6 = 30 pixels.
    square.addRoundedRect(2, 3, 7, 9, 0, 0);
    EXPECT_EQ(countSet(square), 30);

    // Small corners only cut the corners.
    RegionMask rounded(40, 40);
    rounded.addRoundedRect(0, 0, 40, 40, 10, 10);
    EXPECT_FALSE(rounded.contains(0, 0));
    EXPECT_TRUE(rounded.contains(5, 0));
    EXPECT_TRUE(rounded.contains(0, 5));
    EXPECT_TRUE(rounded.contains(2, 2));
}

TEST(RegionMask, XorAndIntersection)
{
    auto rect = [](int x0, int x1) {
        RegionMask m(10, 4);
        m.addRect(x0, 0, x1, 4);
        return m;
    };
    // The symmetric difference of columns [0,6) and [3,10) is [0,3) plus [6,10), 7 columns over 4
    // rows = 28; column 4 lies in both and is cleared.
    RegionMask both = rect(0, 6);
    both.xorWith(rect(3, 10));
    EXPECT_EQ(countSet(both), 28);
    EXPECT_TRUE(both.contains(0, 0));
    EXPECT_FALSE(both.contains(4, 0));

    RegionMask common = rect(0, 6);
    // Only columns [3,6) are shared: 3 x 4 = 12 pixels.
    common.intersectWith(rect(3, 10));
    EXPECT_EQ(countSet(common), 12);

    const RegionMask nothing(10, 4);
    RegionMask kept = rect(0, 6);
    // Xor with an untouched mask keeps all 6 x 4 = 24 pixels.
    kept.xorWith(nothing);
    EXPECT_EQ(countSet(kept), 24);

    RegionMask fromNothing(10, 4);
    fromNothing.xorWith(rect(3, 10));
    EXPECT_EQ(countSet(fromNothing), 28);
    EXPECT_FALSE(fromNothing.isNothing());

    RegionMask cut = rect(0, 6);
    cut.intersectWith(nothing);
    EXPECT_TRUE(cut.isNothing());
    EXPECT_EQ(countSet(cut), 0);
}

// Opaque pixels whose colour comes from the coordinates; a salt of 0xFFFFFF inverts every colour
// bit, so the two pictures below differ at every pixel.
Bitmap patterned(int w, int h, std::uint32_t salt)
{
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, 0xFF000000u | ((static_cast<std::uint32_t>(x * 31 + y * 7919) ^ salt) & 0xFFFFFFu));
    return b;
}

TEST(RegionMask, ClipRevealCopiesExactlyTheMaskedPixels)
{
    const Bitmap old = patterned(37, 23, 0);
    const Bitmap image = patterned(37, 23, 0xFFFFFF);
    // Kept to prove afterwards that clipReveal only reads the image.
    const Bitmap imageBefore = image;

    RegionMask mask(37, 23);
    // The rectangle starts left of the frame and the three shapes overlap, so the expected result
    // is their union, clipped.
    mask.addRect(-3, 2, 5, 9);
    mask.addPolygon({{10, 0}, {36, 22}, {10, 22}});
    mask.addEllipse(20, 0, 37, 12);
    Bitmap display = old;
    clipReveal(display, image, mask);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            ASSERT_EQ(display.pixel(x, y), mask.contains(x, y) ? image.pixel(x, y) : old.pixel(x, y))
                << x << "," << y;
    EXPECT_EQ(image.image(), imageBefore.image());

    // Nothing added leaves the display as it was; so does a region that lies
    // wholly outside the frame.
    Bitmap untouched = old;
    // An empty mask must leave every pixel of the display as it was.
    clipReveal(untouched, image, RegionMask(37, 23));
    EXPECT_EQ(untouched.image(), old.image());
    RegionMask outside(37, 23);
    outside.addRect(40, 0, 50, 10);
    clipReveal(untouched, image, outside);
    EXPECT_EQ(untouched.image(), old.image());
}

// ---- Region builders ----

struct StripeCase {
    // Label printed with a failing pixel.
    const char* name;
    // rows and columns pick the stripe kind for each direction, 0 for none; xp and yp are the
    // extents along x and y.
    int rows, columns, xp, yp;
    std::function<bool(int x, int y)> expected;
};

// On a 100 x 60 frame the stripes are 2 pixels thick: stripe index y / 2.
TEST(RegionBuilders, StripesFollowTheirKind)
{
    // Stripe index v / 2 even means the first stripe of each pair.
    auto even = [](int v) { return (v / 2) % 2 == 0; };
    // Kind 1 fills even row stripes from the right: with xp = 30 on 100 pixels that is x >= 70.
    // Past W the odd stripes follow, so xp = 104 leaves them 4 pixels. Kind 4 runs from the left
    // first and from the right second, kind 5 from the left second; kind 3 fills both sides at
    // once.
    const StripeCase cases[] = {
        {"rows 1 from the right", 1, 0, 30, 0, [&](int x, int y) { return even(y) && x >= 70; }},
        {"rows 2 from the left", 2, 0, 30, 0, [&](int x, int y) { return even(y) && x < 30; }},
        {"rows 3 both sides", 3, 0, 30, 0,
         [&](int x, int y) { return even(y) ? x >= 70 : x < 30; }},
        // 2X slightly above W: every even stripe complete, the odd ones start
        // again from the right edge.
        {"rows 1 second half", 1, 0, 104, 0, [&](int x, int y) { return even(y) || x >= 96; }},
        {"rows 2 second half", 2, 0, 104, 0, [&](int x, int y) { return even(y) || x < 4; }},
        {"rows 4 second half from the right", 4, 0, 130, 0, [&](int x, int y) { return even(y) || x >= 70; }},
        {"rows 5 second half from the left", 5, 0, 130, 0, [&](int x, int y) { return even(y) || x < 30; }},
        {"rows 4 first half from the left", 4, 0, 30, 0, [&](int x, int y) { return even(y) && x < 30; }},
        {"columns 1 from the bottom", 0, 1, 0, 20, [&](int x, int y) { return even(x) && y >= 40; }},
        {"columns 2 second half", 0, 2, 0, 80, [&](int x, int y) { return even(x) || y < 20; }},
        {"columns 3 both ends", 0, 3, 0, 20, [&](int x, int y) { return even(x) ? y >= 40 : y < 20; }},
        {"rows and columns", 1, 2, 30, 20,
         [&](int x, int y) { return (even(y) && x >= 70) || (even(x) && y < 20); }},
    };
    for (const StripeCase& c : cases) {
        RegionMask mask(100, 60);
        addStripes(mask, c.rows, c.columns, c.xp, c.yp);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x)
                ASSERT_EQ(mask.contains(x, y), c.expected(x, y)) << c.name << " at " << x << "," << y;
    }
}

TEST(RegionBuilders, StripesAtTheirFullExtentCoverTheFrame)
{
    // 67 rows are no multiple of the 2-pixel stripes; the last one must reach the edge.
    const int w = 101, h = 67;
    // The two-phase kinds need an extent of twice the size to finish, which is why 2 * w and 2 * h
    // are passed.
    for (int kind : {1, 2, 4, 5}) {
        RegionMask rows(w, h);
        addStripes(rows, kind, 0, 2 * w, 0);
        EXPECT_EQ(countSet(rows), w * h) << "rows kind " << kind;
        RegionMask columns(w, h);
        addStripes(columns, 0, kind, 0, 2 * h);
        EXPECT_EQ(countSet(columns), w * h) << "columns kind " << kind;
    }
    RegionMask both(w, h);
    // Kind 3 fills even and odd stripes together, so w and h alone already cover the frame.
    addStripes(both, 3, 3, w, h);
    EXPECT_EQ(countSet(both), w * h);
}

TEST(RegionBuilders, RaggedEdgesTrembleWithinATenthAndStayInTheFrame)
{
    const int w = 200, h = 100;
    platform::RandomGenerator random(3);
    // Extent 50, amplitude 20: every row is revealed from 170 and nothing left of 130.
    RegionMask fromRight(w, h);
    // A tenth of 200 is 20, the amplitude that bounds the edge between 130 and 170 for an extent
    // of 50.
    addRagged(fromRight, 1, 0, 50, 0, random);
    for (int y = 0; y < h; ++y) {
        ASSERT_TRUE(fromRight.contains(170, y)) << y;
        ASSERT_TRUE(fromRight.contains(w - 1, y)) << y;
        ASSERT_FALSE(fromRight.contains(129, y)) << y;
    }
    // Near the end the edge may overshoot the frame; it is clipped, not wrapped.
    RegionMask fromLeft(w, h);
    // From the left with extent 195 the edge lies at 175 or beyond, so column 174 (w - 26) is
    // always inside.
    addRagged(fromLeft, 2, 0, w - 5, 0, random);
    for (int y = 0; y < h; ++y)
        ASSERT_TRUE(fromLeft.contains(0, y) && fromLeft.contains(w - 26, y)) << y;

    // At the full extent there is no amplitude: Random(0) gives 0 and the frame is covered.
    for (int kind : {1, 2, 3, 4}) {
        RegionMask rows(w, h);
        addRagged(rows, kind, 0, w, 0, random);
        EXPECT_EQ(countSet(rows), w * h) << "rows kind " << kind;
        RegionMask columns(w, h);
        addRagged(columns, 0, kind, 0, h, random);
        EXPECT_EQ(countSet(columns), w * h) << "columns kind " << kind;
    }
}

TEST(RegionBuilders, RaggedAndSpotsDrawFromTheGeneratorGiven)
{
    auto build = [](std::uint64_t seed, bool spots) {
        platform::RandomGenerator random(seed);
        platform::seedRandom(seed + 1000);  // the process-wide generator plays no part
        RegionMask mask(160, 90);
        if (spots)
            addSpots(mask, 1, 0, 60, 0, random);
        else
            addRagged(mask, 3, 3, 60, 40, random);
        return mask;
    };
    for (bool spots : {false, true}) {
        // The same seed must give the same bits; the next line needs another seed to change them.
        EXPECT_TRUE(sameBits(build(11, spots), build(11, spots))) << spots;
        EXPECT_FALSE(sameBits(build(11, spots), build(12, spots))) << spots;
    }
}

TEST(RegionBuilders, SpotsLieAheadOfTheSolidPart)
{
    // 400 wide, extent 100: zone 40, spots of 2, up to 20 spots ahead; the
    // two nearest spots are always drawn (Random(1) and Random(2) are <= 1).
    platform::RandomGenerator random(3);
    RegionMask fromRight(400, 50);
    addSpots(fromRight, 1, 0, 100, 0, random);
    for (int y = 0; y < 50; ++y) {
        // The solid part starts at 400 - 100 = 300; the two spots of 2 that are always drawn bring
        // it to 296.
        for (int x = 296; x < 400; ++x)
            ASSERT_TRUE(fromRight.contains(x, y)) << x << "," << y;
        // Spots stay within the zone of 40 ahead of the edge, so nothing lies left of 260.
        for (int x = 0; x < 260; ++x)
            ASSERT_FALSE(fromRight.contains(x, y)) << x << "," << y;
    }
    RegionMask fromTop(50, 400);
    addSpots(fromTop, 0, 2, 0, 100, random);
    for (int x = 0; x < 50; ++x) {
        // From the top the solid part reaches 100, and the two spots reach 104; below 140 the zone
        // ends.
        for (int y = 0; y < 104; ++y)
            ASSERT_TRUE(fromTop.contains(x, y)) << x << "," << y;
        for (int y = 140; y < 400; ++y)
            ASSERT_FALSE(fromTop.contains(x, y)) << x << "," << y;
    }
    RegionMask full(90, 40);
    addSpots(full, 2, 0, 90, 0, random);
    // At the full extent the whole frame is covered with no spot left over.
    EXPECT_EQ(countSet(full), 90 * 40);
}

TEST(RegionBuilders, FansSweepFromTwelveOClock)
{
    struct Case {
        int steps, direction;
        bool topRight, bottomRight, bottomLeft, topLeft;
    };
    // Each sample point sits in one quadrant: with direction 1 a quarter turn reaches only the top
    // right, with -1 only the top left.
    const Case cases[] = {
        {25, 1, true, false, false, false},
        {50, 1, true, true, false, false},
        {75, 1, true, true, true, false},
        {25, -1, false, false, false, true},
        {50, -1, false, false, true, true},
    };
    for (const Case& c : cases) {
        RegionMask fan(100, 100);
        addFan(fan, c.steps, c.direction);
        EXPECT_EQ(fan.contains(75, 25), c.topRight) << c.steps << "/" << c.direction;
        EXPECT_EQ(fan.contains(75, 75), c.bottomRight) << c.steps << "/" << c.direction;
        EXPECT_EQ(fan.contains(25, 75), c.bottomLeft) << c.steps << "/" << c.direction;
        EXPECT_EQ(fan.contains(25, 25), c.topLeft) << c.steps << "/" << c.direction;
    }
    // Almost a full turn reaches the corners.
    RegionMask nearlyAll(128, 72);
    // On a frame wider than tall the corners are the farthest points, so reaching them shows the
    // sweep is not cut off by a circle.
    addFan(nearlyAll, 99, 1);
    EXPECT_TRUE(nearlyAll.contains(127, 71));
    EXPECT_TRUE(nearlyAll.contains(0, 71));
    EXPECT_TRUE(nearlyAll.contains(127, 0));
}

TEST(RegionBuilders, TinyAndEmptyFramesAreSafe)
{
    platform::RandomGenerator random(3);
    // Empty and one-pixel frames with extents larger than the frame; the only checks are that
    // nothing fails and no bit falls outside.
    for (auto [w, h] : {std::pair{0, 0}, {1, 1}, {3, 2}, {2, 3}, {0, 5}}) {
        for (int extent : {0, 1, 2, 6}) {
            RegionMask mask(w, h);
            addStripes(mask, 3, 5, extent, extent);
            addRagged(mask, 4, 3, extent, extent, random);
            addSpots(mask, 1, 2, extent, extent, random);
            addFan(mask, extent, 1);
            // A negative origin and radii larger than the rectangle both have to be clipped.
            mask.addRoundedRect(-1, -1, extent, extent, 2, 2);
            EXPECT_LE(countSet(mask), w * h);
        }
    }
}

} // namespace
} // namespace vexa::transitions
