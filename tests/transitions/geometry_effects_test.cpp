/*
 * Checks geometry catalogue entries 1 to 57, and the drawing blocks beneath them, against
 * expectations rebuilt from the same X and Y extents. Test pictures encode each pixel's
 * coordinates, plus a flag for the new picture, so a display pixel tells where it came from. The
 * step helper runs one entry on a copy of the old picture with extents from progressExtents. Other
 * tests pin rollWidth and rollShadeOffsets with worked numbers, check the shaded mirror strip
 * drawn by the roll entries, check tiny and mismatched frames, and cover how the blocks blend,
 * skip empty rectangles and read a display that is also their source.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "transitions/catalogue.h"
#include "transitions/effect_blocks.h"
#include "transitions/geometry_effects.h"
#include "transitions/transition_step.h"

namespace vexa::transitions {
namespace {

using platform::Bitmap;

// Bit 23 lies above the x field in bits 12..18 and the y field in bits 0..6, so the flag never
// mixes with a coordinate.
constexpr std::uint32_t kNewFlag = 1u << 23;

// Every pixel names its coordinates (x in bits 12..18, y in bits 0..6); the
// new picture also carries a flag bit.
Bitmap codedPicture(int w, int h, bool isNew)
{
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, 0xFF000000u | (isNew ? kNewFlag : 0u) | std::uint32_t(x) << 12 | std::uint32_t(y));
    return b;
}

bool isNewPixel(std::uint32_t px) { return (px & kNewFlag) != 0; }
// Decoders for the codedPicture layout; they are meaningful only for pixels that were copied
// unchanged.
int codedX(std::uint32_t px) { return static_cast<int>((px >> 12) & 0x7F); }
int codedY(std::uint32_t px) { return static_cast<int>(px & 0x7F); }

Bitmap uniform(int w, int h, std::uint32_t argb)
{
    Bitmap b(w, h);
    b.fill(argb);
    return b;
}

struct Frame {
    int w;
    int h;
};
// A landscape frame and a portrait frame, so the horizontal and the vertical entries each meet
// both a long and a short side.
constexpr Frame kFrames[] = {{64, 36}, {36, 64}};
// The percentages leave out 0 and 100 and include odd values, so X and Y are often odd and the
// halving done by split entries is tested.
constexpr int kPercents[] = {1, 23, 50, 77, 99};

// Runs catalogue entry n on (old, new) at percent p and returns the display.
Bitmap step(int n, const Bitmap& old, const Bitmap& next, int p)
{
    // Extents and the StepContext frame size both come from the new picture, not from the display.
    const ProgressExtents e = progressExtents(next.width(), next.height(), p);
    Bitmap display = old;
    const TEffect* entry = effectByNumber(n);
    EXPECT_TRUE(entry && entry->Proc) << "entry " << n;
    // A missing entry leaves the display as the old picture, so the test fails on the comparison
    // instead of crashing.
    if (entry && entry->Proc)
        entry->Proc(display, next, StepContext{next.width(), next.height(), e.x, e.y, p});
    return display;
}

// A part of the new picture copied unscaled with its top-left at (dx, dy).
struct Placement {
    // Rectangle of the new picture to copy; the rules use an oversized 64x64 rectangle to mean the
    // whole picture.
    QRect source;
    // Destination of the source's top-left corner; it may be negative or beyond the frame, and
    // pixels that land outside are dropped.
    int dx;
    int dy;
};
using PlacementRule = std::function<std::vector<Placement>(int w, int h, int x, int y)>;

// A part of the new picture laid at its own position, which is what the reveal entries do.
Placement revealed(const QRect& r) { return {r, r.left(), r.top()}; }

struct PlacementCase {
    int number;
    PlacementRule rule;
};

// The reveal and place-at entries move pixels exactly: the display must equal
// the old picture with the listed parts of the new one laid on it in order.
TEST(GeometryEffects, RevealAndPlaceEntriesMovePixelsExactly)
{
    // spanRect takes left, top, right and bottom, with right and bottom exclusive. The slide
    // entries (3, 4, 20, 21, 39 to 42) shift the whole new picture by the remaining extent, while
    // the other entries reveal fixed regions.
    const std::vector<PlacementCase> cases = {
        {3, [](int w, int, int x, int) { return std::vector<Placement>{{QRect(0, 0, 64, 64), w - x, 0}}; }},
        {4, [](int w, int, int x, int) { return std::vector<Placement>{{QRect(0, 0, 64, 64), x - w, 0}}; }},
        {5, [](int, int h, int x, int) { return std::vector<Placement>{revealed(spanRect(0, 0, x, h))}; }},
        {6, [](int w, int h, int x, int) { return std::vector<Placement>{revealed(spanRect(w - x, 0, w, h))}; }},
        {11, [](int w, int h, int x, int) {
             // Entry 11 reveals a centred band X wide; with X = 32 on a 64-wide frame the band is
             // [16, 48).
             return std::vector<Placement>{revealed(spanRect((w - x) / 2, 0, (w - x) / 2 + x, h))};
         }},
        {12, [](int w, int h, int x, int) {
             // Entry 12 opens from both sides, each strip X / 2 wide, so an odd X loses one column
             // to the division: X = 33 gives two strips of 16.
             return std::vector<Placement>{revealed(spanRect(0, 0, x / 2, h)), revealed(spanRect(w - x / 2, 0, w, h))};
         }},
        {20, [](int, int h, int, int y) { return std::vector<Placement>{{QRect(0, 0, 64, 64), 0, h - y}}; }},
        {21, [](int, int h, int, int y) { return std::vector<Placement>{{QRect(0, 0, 64, 64), 0, y - h}}; }},
        {22, [](int w, int, int, int y) { return std::vector<Placement>{revealed(spanRect(0, 0, w, y))}; }},
        {23, [](int w, int h, int, int y) { return std::vector<Placement>{revealed(spanRect(0, h - y, w, h))}; }},
        {28, [](int w, int h, int, int y) {
             return std::vector<Placement>{revealed(spanRect(0, (h - y) / 2, w, (h - y) / 2 + y))};
         }},
        {29, [](int w, int h, int, int y) {
             return std::vector<Placement>{revealed(spanRect(0, 0, w, y / 2)), revealed(spanRect(0, h - y / 2, w, h))};
         }},
        {39, [](int w, int h, int x, int y) { return std::vector<Placement>{{QRect(0, 0, 64, 64), w - x, h - y}}; }},
        {40, [](int w, int h, int x, int y) { return std::vector<Placement>{{QRect(0, 0, 64, 64), w - x, y - h}}; }},
        {41, [](int w, int h, int x, int y) { return std::vector<Placement>{{QRect(0, 0, 64, 64), x - w, y - h}}; }},
        {42, [](int w, int h, int x, int y) { return std::vector<Placement>{{QRect(0, 0, 64, 64), x - w, h - y}}; }},
        {43, [](int, int, int x, int y) { return std::vector<Placement>{revealed(spanRect(0, 0, x, y))}; }},
        {44, [](int, int h, int x, int y) { return std::vector<Placement>{revealed(spanRect(0, h - y, x, h))}; }},
        {45, [](int w, int h, int x, int y) { return std::vector<Placement>{revealed(spanRect(w - x, h - y, w, h))}; }},
        {46, [](int w, int, int x, int y) { return std::vector<Placement>{revealed(spanRect(w - x, 0, w, y))}; }},
        {53, [](int w, int h, int x, int y) {
             return std::vector<Placement>{
                 revealed(spanRect((w - x) / 2, (h - y) / 2, (w - x) / 2 + x, (h - y) / 2 + y))};
         }},
        {54, [](int w, int h, int x, int y) {
             // Everything but the centre [x/2, w - x/2) x [y/2, h - y/2).
             return std::vector<Placement>{revealed(spanRect(0, 0, w, y / 2)), revealed(spanRect(0, h - y / 2, w, h)),
                                           revealed(spanRect(0, 0, x / 2, h)), revealed(spanRect(w - x / 2, 0, w, h))};
         }},
        {55, [](int w, int h, int x, int y) {
             const int mx = x / 2, my = y / 2;
             // Entry 55 reveals four corner blocks, each X / 2 by Y / 2, growing in from the
             // corners.
             return std::vector<Placement>{revealed(spanRect(0, 0, mx, my)), revealed(spanRect(w - mx, 0, w, my)),
                                           revealed(spanRect(w - mx, h - my, w, h)), revealed(spanRect(0, h - my, mx, h))};
         }},
        {57, [](int w, int h, int x, int y) {
             const int qw = w / 2, qh = h / 2, mx = x / 2, my = y / 2;
             // Entry 57 slides each quarter in from its own side: the top-left from the left,
             // top-right from the top, bottom-right from the right, bottom-left from the bottom.
             // With w = 64 and X = 32, mx = 16, so the top-left quarter sits at -16 and shows only
             // its right half.
             return std::vector<Placement>{{QRect(0, 0, qw, qh), mx - qw, 0},
                                           {QRect(qw, 0, qw, qh), qw, my - qh},
                                           {QRect(qw, qh, qw, qh), w - mx, qh},
                                           {QRect(0, qh, qw, qh), 0, h - my}};
         }},
    };
    for (const Frame f : kFrames) {
        const Bitmap old = codedPicture(f.w, f.h, false);
        const Bitmap next = codedPicture(f.w, f.h, true);
        for (const PlacementCase& c : cases) {
            for (const int p : kPercents) {
                const ProgressExtents e = progressExtents(f.w, f.h, p);
                Bitmap expected = old;
                // The expected image lays the parts on in list order, later ones overwriting
                // earlier ones where they overlap.
                for (const Placement& pl : c.rule(f.w, f.h, e.x, e.y)) {
                    // Clipping to the new picture keeps the oversized 64x64 source inside the
                    // picture's real pixels.
                    const QRect src = pl.source.intersected(next.rect());
                    for (int sy = src.top(); sy <= src.bottom(); ++sy)
                        for (int sx = src.left(); sx <= src.right(); ++sx) {
                            // A source pixel moves by the same amount as its rectangle's top-left:
                            // tx = sx - source.left + dx.
                            const int tx = sx - pl.source.left() + pl.dx;
                            const int ty = sy - pl.source.top() + pl.dy;
                            if (expected.rect().contains(tx, ty))
                                expected.setPixel(tx, ty, next.pixel(sx, sy));
                        }
                }
                const Bitmap got = step(c.number, old, next, p);
                // The whole image must match, so one stray or missing pixel anywhere fails the
                // case.
                EXPECT_TRUE(got.image() == expected.image())
                    << "entry " << c.number << " " << f.w << "x" << f.h << " at " << p << "%";
            }
        }
    }
}

// The scale-into entries draw the whole (or a part of the) new picture into
// their rectangles and leave every other pixel old.
TEST(GeometryEffects, ScaleIntoEntriesStayInsideTheirRectangles)
{
    using Rects = std::function<std::vector<QRect>(int w, int h, int x, int y)>;
    // Each rule lists the destination rectangles only; how the new picture is scaled into them is
    // checked in the next test.
    const std::vector<std::pair<int, Rects>> cases = {
        {1, [](int w, int h, int x, int) { return std::vector<QRect>{spanRect(w - x, 0, w, h)}; }},
        {2, [](int, int h, int x, int) { return std::vector<QRect>{spanRect(0, 0, x, h)}; }},
        {10, [](int w, int h, int x, int) { return std::vector<QRect>{spanRect((w - x) / 2, 0, (w - x) / 2 + x, h)}; }},
        {13, [](int w, int h, int x, int) {
             return std::vector<QRect>{spanRect(0, 0, x / 2, h), spanRect(w - x / 2, 0, w, h)};
         }},
        {18, [](int w, int h, int, int y) { return std::vector<QRect>{spanRect(0, h - y, w, h)}; }},
        {19, [](int w, int, int, int y) { return std::vector<QRect>{spanRect(0, 0, w, y)}; }},
        {27, [](int w, int h, int, int y) { return std::vector<QRect>{spanRect(0, (h - y) / 2, w, (h - y) / 2 + y)}; }},
        {30, [](int w, int h, int, int y) {
             return std::vector<QRect>{spanRect(0, 0, w, y / 2), spanRect(0, h - y / 2, w, h)};
         }},
        {35, [](int w, int h, int x, int y) { return std::vector<QRect>{spanRect(w - x, h - y, w, h)}; }},
        {36, [](int w, int, int x, int y) { return std::vector<QRect>{spanRect(w - x, 0, w, y)}; }},
        {37, [](int, int, int x, int y) { return std::vector<QRect>{spanRect(0, 0, x, y)}; }},
        {38, [](int, int h, int x, int y) { return std::vector<QRect>{spanRect(0, h - y, x, h)}; }},
        {52, [](int w, int h, int x, int y) {
             return std::vector<QRect>{spanRect((w - x) / 2, (h - y) / 2, (w - x) / 2 + x, (h - y) / 2 + y)};
         }},
        {56, [](int w, int h, int x, int y) {
             const int mx = x / 2, my = y / 2;
             return std::vector<QRect>{spanRect(0, 0, mx, my), spanRect(w - mx, 0, w, my),
                                       spanRect(w - mx, h - my, w, h), spanRect(0, h - my, mx, h)};
         }},
    };
    constexpr std::uint32_t kNewColour = 0xFF3366CCu;
    for (const Frame f : kFrames) {
        const Bitmap old = codedPicture(f.w, f.h, false);
        // A single new colour makes every pixel drawn from the new picture equal kNewColour
        // whatever it samples, so only the area is checked.
        const Bitmap next = uniform(f.w, f.h, kNewColour);
        for (const auto& [number, rects] : cases) {
            for (const int p : kPercents) {
                const ProgressExtents e = progressExtents(f.w, f.h, p);
                const std::vector<QRect> inside = rects(f.w, f.h, e.x, e.y);
                const Bitmap got = step(number, old, next, p);
                int wrong = 0;
                for (int y = 0; y < f.h; ++y)
                    for (int x = 0; x < f.w; ++x) {
                        bool in = false;
                        for (const QRect& r : inside)
                            in = in || (r.isValid() && r.contains(x, y));
                        wrong += got.pixel(x, y) != (in ? kNewColour : old.pixel(x, y));
                    }
                EXPECT_EQ(wrong, 0) << "entry " << number << " " << f.w << "x" << f.h << " at " << p << "%";
            }
        }
    }
}

// No. 1 squeezes the whole picture into its strip; No. 13 puts each half on
// its own side.
TEST(GeometryEffects, ScaleIntoShowsTheWholePictureOrItsHalves)
{
    // Left half blue and right half red, so a drawn pixel shows which half of the new picture it
    // came from.
    const int w = 64, h = 36;
    Bitmap next(w, h);
    next.fill(0xFF0000FFu);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            next.setPixel(x, y, 0xFFFF0000u);
    const Bitmap old = uniform(w, h, 0xFF00FF00u);

    const Bitmap unfolded = step(1, old, next, 50); // strip [32, 64)
    // The 32-column strip holds the whole 64-column picture, so its left part is blue and its
    // right part red, while column 31, just outside the strip, stays green.
    EXPECT_EQ(unfolded.pixel(33, 10), 0xFF0000FFu);
    EXPECT_EQ(unfolded.pixel(62, 10), 0xFFFF0000u);
    EXPECT_EQ(unfolded.pixel(31, 10), 0xFF00FF00u);

    const Bitmap halves = step(13, old, next, 50); // [0, 16) and [48, 64)
    // Each 16-column strip holds one 32-column half: blue on the left, red on the right.
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(halves.pixel(x, 5), 0xFF0000FFu) << x;
    for (int x = 48; x < 64; ++x)
        EXPECT_EQ(halves.pixel(x, 5), 0xFFFF0000u) << x;
}

// The stretch entries: inside the destination every pixel comes from the
// named source part of the new picture, in order (nearest neighbour keeps
// rows and columns monotonic); outside it the revealed part is exact and the
// rest stays old.
TEST(GeometryEffects, StretchEntriesSampleOnlyTheirSourceInOrder)
{
    // Source area of the new picture, the destination it is stretched over (which may reach past
    // the frame and is clipped), and an optional part copied exactly.
    struct Stretch {
        QRect from;
        QRect to;
        QRect revealedPart;
    };
    using Rule = std::function<Stretch(int w, int h, int x, int y)>;
    const std::vector<std::pair<int, Rule>> cases = {
        {7, [](int w, int h, int x, int) { return Stretch{spanRect(0, 0, x, h), spanRect(0, 0, 2 * w - x, h), {}}; }},
        {8, [](int w, int h, int x, int) { return Stretch{spanRect(w - x, 0, w, h), spanRect(x - w, 0, w, h), {}}; }},
        {9, [](int w, int h, int x, int) {
             const int l = (w - x) / 2;
             return Stretch{spanRect(l, 0, l + x, h), spanRect(x - w, 0, 2 * w - x, h), {}};
         }},
        {16, [](int w, int h, int x, int) {
             // Entry 16 stretches a slice at most a tenth of the width, just right of X, across
             // [X, w) and reveals [0, X) exactly; with w = 64 and X = 20 the slice is [20, 26).
             // The min keeps the slice inside the picture near the far edge.
             return Stretch{spanRect(x, 0, x + std::min(w - x, w / 10), h), spanRect(x, 0, w, h), spanRect(0, 0, x, h)};
         }},
        {17, [](int w, int h, int x, int) {
             // Entry 17 mirrors 16 from the right; the max keeps the slice's left edge from going
             // below 0 when X is close to w.
             return Stretch{spanRect(std::max(0, w - x - w / 10), 0, w - x, h), spanRect(0, 0, w - x, h),
                            spanRect(w - x, 0, w, h)};
         }},
        {24, [](int w, int h, int, int y) { return Stretch{spanRect(0, 0, w, y), spanRect(0, 0, w, 2 * h - y), {}}; }},
        {25, [](int w, int h, int, int y) { return Stretch{spanRect(0, h - y, w, h), spanRect(0, y - h, w, h), {}}; }},
        {26, [](int w, int h, int, int y) {
             const int t = (h - y) / 2;
             return Stretch{spanRect(0, t, w, t + y), spanRect(0, y - h, w, 2 * h - y), {}};
         }},
        {33, [](int w, int h, int, int y) {
             return Stretch{spanRect(0, y, w, y + std::min(h - y, h / 10)), spanRect(0, y, w, h), spanRect(0, 0, w, y)};
         }},
        {34, [](int w, int h, int, int y) {
             return Stretch{spanRect(0, std::max(0, h - y - h / 10), w, h - y), spanRect(0, 0, w, h - y),
                            spanRect(0, h - y, w, h)};
         }},
        {47, [](int w, int h, int x, int y) {
             return Stretch{spanRect(0, 0, x, y), spanRect(0, 0, 2 * w - x, 2 * h - y), {}};
         }},
        {48, [](int w, int h, int x, int y) {
             return Stretch{spanRect(0, h - y, x, h), spanRect(0, y - h, 2 * w - x, h), {}};
         }},
        {49, [](int w, int h, int x, int y) {
             return Stretch{spanRect(w - x, h - y, w, h), spanRect(x - w, y - h, w, h), {}};
         }},
        {50, [](int w, int h, int x, int y) {
             return Stretch{spanRect(w - x, 0, w, y), spanRect(x - w, 0, w, 2 * h - y), {}};
         }},
        {51, [](int w, int h, int x, int y) {
             const int l = (w - x) / 2, t = (h - y) / 2;
             return Stretch{spanRect(l, t, l + x, t + y), spanRect(x - w, y - h, 2 * w - x, 2 * h - y), {}};
         }},
    };
    for (const Frame f : kFrames) {
        const Bitmap old = codedPicture(f.w, f.h, false);
        const Bitmap next = codedPicture(f.w, f.h, true);
        for (const auto& [number, rule] : cases) {
            for (const int p : kPercents) {
                const ProgressExtents e = progressExtents(f.w, f.h, p);
                const Stretch s = rule(f.w, f.h, e.x, e.y);
                const Bitmap got = step(number, old, next, p);
                // The destination is clipped to the display, and an invalid destination gives an
                // empty area.
                const QRect area = s.to.isValid() ? s.to.intersected(got.rect()) : QRect();
                // When the source is invalid or the area is empty, every pixel must be either the
                // revealed part or the old picture.
                const bool drawn = s.from.isValid() && !area.isEmpty();
                int wrong = 0;
                for (int y = 0; y < f.h; ++y)
                    for (int x = 0; x < f.w; ++x) {
                        const std::uint32_t px = got.pixel(x, y);
                        if (drawn && area.contains(x, y)) {
                            // Only the decoded coordinates show where a pixel came from; it must
                            // be a new pixel whose origin lies inside the source rectangle.
                            const bool fromSource = isNewPixel(px) && s.from.contains(codedX(px), codedY(px));
                            // Nearest-neighbour sampling of an increasing map never reverses, so
                            // decoded x may not fall along a row of the area and decoded y may not
                            // fall down a column; the area's first column and row have no
                            // neighbour to compare.
                            const bool ordered = (x == area.left() || codedX(got.pixel(x - 1, y)) <= codedX(px))
                                                 && (y == area.top() || codedY(got.pixel(x, y - 1)) <= codedY(px));
                            wrong += !(fromSource && ordered);
                        } else if (s.revealedPart.isValid() && s.revealedPart.contains(x, y)) {
                            wrong += px != next.pixel(x, y);
                        } else {
                            wrong += px != old.pixel(x, y);
                        }
                    }
                EXPECT_EQ(wrong, 0) << "entry " << number << " " << f.w << "x" << f.h << " at " << p << "%";
            }
        }
    }
}

TEST(GeometryEffects, RollWidthFollowsTheRevealedExtent)
{
    struct Case {
        int extent, size, width;
    };
    // Every row fits width = min(extent, size / 10, (size - extent) / 2) with integer division;
    // for example 58 of 64 gives min(58, 6, 3) = 3.
    const Case cases[] = {
        {0, 64, 0},      // nothing revealed, no roll
        {1, 64, 1},      // narrower than a tenth: as wide as what is revealed
        {3, 64, 3},      //
        {30, 64, 6},     // a tenth of the side
        {58, 64, 3},     // near the far edge: half of what is left
        {60, 64, 2},     //
        {64, 64, 0},     //
        {640, 1280, 128}, //
        {1200, 1280, 40},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rollWidth(c.extent, c.size), c.width) << c.extent << " of " << c.size;
}

TEST(GeometryEffects, RollShadingRisesFromMinus64AtTheEdgesTowardZero)
{
    // Strips of 0 or 1 pixels get no shading at all, which the roll test relies on for a width-1
    // strip.
    EXPECT_TRUE(rollShadeOffsets(0).empty());
    EXPECT_TRUE(rollShadeOffsets(1).empty());
    // The offsets rise from -64 at the first column to the middle column, index r / 2, and mirror
    // back after it; for r = 3 the middle is index 1 and index 2 equals index 0.
    EXPECT_EQ(rollShadeOffsets(2), (std::vector<int>{-64, 0}));
    EXPECT_EQ(rollShadeOffsets(3), (std::vector<int>{-64, 0, -64}));
    // n = 3: steps of 64 div 3 = 21 up to column 3, then down again.
    EXPECT_EQ(rollShadeOffsets(6), (std::vector<int>{-64, -43, -22, -1, -22, -43}));
    EXPECT_EQ(rollShadeOffsets(7), (std::vector<int>{-64, -43, -22, -1, -22, -43, -64}));

    // Wide strips rise by 1 every n div 64 columns.
    const std::vector<int> wide = rollShadeOffsets(256); // n = 128: 1 every 2 columns
    ASSERT_EQ(wide.size(), 256u);
    EXPECT_EQ(wide[0], -64);
    EXPECT_EQ(wide[1], -64);
    EXPECT_EQ(wide[2], -63);
    EXPECT_EQ(wide[127], -1);
    EXPECT_EQ(wide[128], 0);
    EXPECT_EQ(wide[129], -1);
    EXPECT_EQ(wide[255], -64);

    const std::vector<int> exact = rollShadeOffsets(128); // n = 64: 1 per column
    EXPECT_EQ(exact[0], -64);
    EXPECT_EQ(exact[32], -32);
    EXPECT_EQ(exact[64], 0);
    EXPECT_EQ(exact[127], -63);

    // Between multiples of 64 the middle stays at 0 rather than brightening.
    for (const int r : {2, 5, 40, 127, 128, 129, 192, 300, 1000}) {
        // Each length must give exactly r offsets that start at -64 and stay within [-64, 0], so
        // shading only ever darkens.
        const std::vector<int> offsets = rollShadeOffsets(r);
        ASSERT_EQ(static_cast<int>(offsets.size()), r);
        EXPECT_EQ(offsets.front(), -64) << r;
        for (int i = 0; i < r; ++i) {
            EXPECT_LE(offsets[static_cast<std::size_t>(i)], 0) << r << " @" << i;
            EXPECT_GE(offsets[static_cast<std::size_t>(i)], -64) << r << " @" << i;
        }
    }
}

// Channels sit well above 64 so the shading never clamps: red 128 + x,
// green 128 + y, blue 255.
Bitmap brightCodedPicture(int w, int h)
{
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, 0xFF0000FFu | std::uint32_t(128 + x) << 16 | std::uint32_t(128 + y) << 8);
    return b;
}

std::uint32_t shaded(std::uint32_t px, int offset)
{
    // Adds the offset to the red, green and blue bytes, flooring each at 0 and keeping alpha; no
    // upper clamp is needed because offsets are never positive.
    const auto lane = [&](int shift) { return std::uint32_t(std::max(0, int((px >> shift) & 0xFF) + offset)) << shift; };
    return (px & 0xFF000000u) | lane(16) | lane(8) | lane(0);
}

// The strip shows the mirrored columns (rows) beyond the revealed part,
// shaded; the revealed part is exact and the rest stays old.
TEST(GeometryEffects, RollsRevealMirrorAndShadeTheStrip)
{
    struct Case {
        int number;
        int w, h;
        // Set as X for entries 14 and 15 and as Y for 31 and 32; the other extent is passed as 0.
        int extent;           // X for the column rolls, Y for the row rolls
        int revealBegin, revealEnd;
        int stripBegin, width; // the strip [stripBegin, stripBegin + width)
        int mirrorBase;        // strip index i shows source index mirrorBase - i
    };
    // In the first row X = 20 reveals [0, 20) and leaves a 6-pixel strip [20, 26); strip index 0
    // shows column 31 and index 5 shows column 26, the columns just past the strip in reverse
    // order. For 15 and 32 the strip lies left of the revealed part, and the mirror base sits two
    // columns left of the strip.
    const Case cases[] = {
        {14, 64, 36, 20, 0, 20, 20, 6, 31},
        {14, 64, 36, 3, 0, 3, 3, 3, 8},   // roll no wider than X
        {14, 64, 36, 1, 0, 1, 1, 1, 2},   // width 1: mirrored but not shaded
        {14, 64, 36, 58, 0, 58, 58, 3, 63},
        {15, 64, 36, 20, 44, 64, 38, 6, 36},
        {15, 64, 36, 1, 63, 64, 62, 1, 60},
        {15, 64, 36, 60, 4, 64, 2, 2, 0}, // source clamped at the left edge
        {31, 36, 64, 20, 0, 20, 20, 6, 31},
        {31, 36, 64, 2, 0, 2, 2, 2, 5},
        {32, 36, 64, 20, 44, 64, 38, 6, 36},
    };
    for (const Case& c : cases) {
        const bool columns = c.number == 14 || c.number == 15;
        const Bitmap old = codedPicture(c.w, c.h, false);
        const Bitmap next = brightCodedPicture(c.w, c.h);
        Bitmap display = old;
        // The expectations are built from the extent alone; the percentage passed alongside takes
        // no part in them.
        effectByNumber(c.number)->Proc(display, next, StepContext{c.w, c.h, columns ? c.extent : 0, columns ? 0 : c.extent, 50});
        const std::vector<int> offsets = rollShadeOffsets(c.width);
        int wrong = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const int along = columns ? x : y;
                std::uint32_t expected = old.pixel(x, y);
                if (along >= c.revealBegin && along < c.revealEnd) {
                    expected = next.pixel(x, y);
                } else if (along >= c.stripBegin && along < c.stripBegin + c.width) {
                    const int i = along - c.stripBegin;
                    // The max holds the source at index 0 when the mirror would run past the
                    // picture's edge, as in the entry-15 row whose base is 0.
                    const int source = std::max(0, c.mirrorBase - i);
                    const std::uint32_t px = columns ? next.pixel(source, y) : next.pixel(x, source);
                    // An empty offset list, for a one-pixel strip, leaves the mirrored pixel
                    // unshaded.
                    expected = offsets.empty() ? px : shaded(px, offsets[static_cast<std::size_t>(i)]);
                }
                wrong += display.pixel(x, y) != expected;
            }
        EXPECT_EQ(wrong, 0) << "entry " << c.number << " extent " << c.extent;
    }
}

// Tiny and mismatched frames must neither crash nor write outside the
// display, and the new picture is never changed.
TEST(GeometryEffects, TinyAndMismatchedFramesAreSafe)
{
    struct Sizes {
        int dw, dh, iw, ih, w, h;
    };
    // Besides tiny frames, one case has a 6x4 new picture under a 10x10 display and frame size,
    // and one passes a 0x0 frame with real 5x5 pictures.
    const Sizes sizes[] = {{1, 1, 1, 1, 1, 1}, {2, 3, 2, 3, 2, 3}, {3, 2, 3, 2, 3, 2},
                           {7, 5, 7, 5, 7, 5}, {10, 10, 6, 4, 10, 10}, {5, 5, 5, 5, 0, 0}};
    for (const Sizes& s : sizes) {
        const Bitmap next = codedPicture(s.iw, s.ih, true);
        const Bitmap pristine = next;
        for (int n = 1; n <= 57; ++n)
            for (const int p : {1, 50, 99}) {
                const ProgressExtents e = progressExtents(s.w, s.h, p);
                Bitmap display = codedPicture(s.dw, s.dh, false);
                effectByNumber(n)->Proc(display, next, StepContext{s.w, s.h, e.x, e.y, p});
                // An entry may repaint the display but must never resize it.
                EXPECT_EQ(display.size(), QSize(s.dw, s.dh));
            }
        // Checked once after all 57 entries and three percentages have run, so any write to the
        // new picture is caught.
        EXPECT_TRUE(next.image() == pristine.image());
    }
}

TEST(EffectBlocks, SourceOverBlendsPremultipliedPixels)
{
    // Each expectation fits premultiplied source-over, result = source + display * (255 - source
    // alpha) / 255 per channel: an opaque source replaces the display and an all-zero source
    // leaves it, and for the half-transparent case alpha becomes 0x80 + 0x7F = 0xFF.
    EXPECT_EQ(sourceOver(0xFF123456u, 0xFF654321u), 0xFF123456u);
    EXPECT_EQ(sourceOver(0x00000000u, 0xFF654321u), 0xFF654321u);
    // Half-transparent red over opaque blue: blue keeps 127/255 of itself.
    EXPECT_EQ(sourceOver(0x80400000u, 0xFF0000FFu), 0xFF40007Fu);
    // Over a transparent display the layer stays as it is.
    EXPECT_EQ(sourceOver(0x80400000u, 0x00000000u), 0x80400000u);
}

// A transparent picture is laid over the display, not copied onto it (text
// layers enter this way); reveal copies it exactly.
TEST(EffectBlocks, LayeredBlocksCompositeWhileRevealCopies)
{
    const Bitmap old = uniform(16, 8, 0xFF0000FFu);
    const Bitmap clear = uniform(16, 8, 0x00000000u);

    Bitmap display = old;
    // Composited, a fully transparent layer leaves the display untouched; stretchOnto does this
    // when its last argument is true.
    scaleInto(display, clear, QRect(2, 2, 8, 4));
    placeAt(display, clear, 3, 1);
    stretchOnto(display, clear, QRect(0, 0, 4, 4), QRect(0, 0, 16, 8), true);
    EXPECT_TRUE(display.image() == old.image());

    // Reveal copies even transparent pixels, so inside the rectangle the display becomes 0 while
    // the column just left of it stays blue.
    reveal(display, clear, QRect(2, 2, 8, 4));
    EXPECT_EQ(display.pixel(2, 2), 0u);
    EXPECT_EQ(display.pixel(1, 2), 0xFF0000FFu);

    Bitmap stretched = old;
    // With the last argument false, stretchOnto copies the clear pixels instead of blending them.
    stretchOnto(stretched, clear, QRect(0, 0, 4, 4), QRect(0, 0, 16, 8), false);
    EXPECT_EQ(stretched.pixel(15, 7), 0u);
}

TEST(EffectBlocks, InvertedOrEmptyRectanglesDrawNothing)
{
    const Bitmap old = uniform(16, 8, 0xFF0000FFu);
    const Bitmap next = uniform(16, 8, 0xFFFF0000u);
    Bitmap display = old;
    // Right before left, or bottom equal to top, makes spanRect give an invalid rectangle.
    EXPECT_FALSE(spanRect(5, 0, 3, 8).isValid());
    EXPECT_FALSE(spanRect(0, 4, 8, 4).isValid());
    reveal(display, next, spanRect(5, 0, 3, 8));
    scaleInto(display, next, spanRect(5, 0, 3, 8));
    // An empty source, an inverted destination and an inverted source for placePartAt must each
    // draw nothing.
    stretchOnto(display, next, spanRect(0, 0, 0, 8), QRect(0, 0, 16, 8), false);
    stretchOnto(display, next, QRect(0, 0, 4, 8), spanRect(9, 0, 2, 8), false);
    placePartAt(display, next, spanRect(4, 4, 2, 2), 0, 0);
    EXPECT_TRUE(display.image() == old.image());
}

// Blocks reading the display itself see it as it was before they started.
TEST(EffectBlocks, DisplayMayBeItsOwnSource)
{
    Bitmap display = codedPicture(16, 8, false);
    const Bitmap before = display;
    // Stretching the left half over the whole row doubles each column, so column x must read the
    // original column x / 2.
    stretchOnto(display, display, QRect(0, 0, 8, 8), QRect(0, 0, 16, 8), false);
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(display.pixel(x, 3), before.pixel(x / 2, 3)) << x;

    Bitmap shifted = before;
    // Shifting right by 4 onto itself: a copy that read pixels it had already written would repeat
    // the first four columns, so each pixel is compared with the original at x - 4.
    placeAt(shifted, shifted, 4, 0);
    for (int x = 4; x < 16; ++x)
        EXPECT_EQ(shifted.pixel(x, 2), before.pixel(x - 4, 2)) << x;
}

} // namespace
} // namespace vexa::transitions
