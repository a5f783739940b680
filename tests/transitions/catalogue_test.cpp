#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/random.h"
#include "transitions/catalogue.h"
#include "transitions/transition_step.h"

// Properties every catalogue entry must have, checked over the whole table,
// and the catalogue's own numbers (extents, labels, names, look-ups).
namespace vexa::transitions {
namespace {

using platform::Bitmap;

// Old pixels carry blue 0x10, new ones blue 0xE0; red and green name the
// pixel's coordinates, so old and new are told apart and moves are visible.
Bitmap coordinatePicture(int w, int h, bool isNew)
{
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y,
                       0xFF000000u | std::uint32_t(x & 0xFF) << 16 | std::uint32_t(y & 0xFF) << 8 |
                           (isNew ? 0xE0u : 0x10u));
    return b;
}

bool samePixels(const Bitmap& a, const Bitmap& b)
{
    return a.size() == b.size() && a.image() == b.image();
}

std::string where(int n, int w, int h, int p)
{
    return "entry " + std::to_string(n) + " at " + std::to_string(w) + "x" + std::to_string(h) + ", P=" +
           std::to_string(p);
}

struct FrameSize {
    int w;
    int h;
};
// Ordinary frames both ways round, and the tiny ones that find divisions by
// zero and rectangles reaching outside the frame.
constexpr FrameSize kSizes[] = {{64, 48}, {48, 64}, {1, 1}, {2, 3}, {3, 2}, {7, 1}};
constexpr int kProgress[] = {1, 25, 50, 75, 99};

// Every entry, called directly as the renderer does: the new picture stays
// as it was, the display keeps its size, and opaque pictures give an opaque
// step (nothing is left half-drawn or transparent).
TEST(CatalogueTable, EveryEntryDrawsWithinTheContract)
{
    for (const FrameSize s : kSizes) {
        const Bitmap old = coordinatePicture(s.w, s.h, false);
        const Bitmap next = coordinatePicture(s.w, s.h, true);
        const Bitmap untouched(next.image().copy());
        for (int n = 1; n <= kEffectCount; ++n) {
            for (const int p : kProgress) {
                const TEffect* entry = effectByNumber(n);
                ASSERT_NE(entry, nullptr);
                if (!entry->Proc)
                    continue; // reported by AllEntriesHaveTheirOwnDrawing
                Bitmap display(old.image().copy());
                const ProgressExtents e = progressExtents(s.w, s.h, p);
                entry->Proc(display, next, StepContext{s.w, s.h, e.x, e.y, p});
                ASSERT_TRUE(samePixels(next, untouched)) << where(n, s.w, s.h, p) << ": new picture changed";
                ASSERT_EQ(display.size(), next.size()) << where(n, s.w, s.h, p);
                ASSERT_TRUE(display.isOpaque()) << where(n, s.w, s.h, p);
            }
        }
    }
}

// Halfway through, every transition shows something of the change.
TEST(CatalogueTable, EveryEntryChangesTheDisplayHalfway)
{
    const Bitmap old = coordinatePicture(64, 48, false);
    const Bitmap next = coordinatePicture(64, 48, true);
    for (int n = 1; n <= kEffectCount; ++n) {
        Bitmap target;
        TransitionStep(target, next, old, 50, n, platform::kOpaqueBlack, 7);
        EXPECT_FALSE(samePixels(target, old)) << "entry " << n;
    }
}

// TransitionStep shows the old picture at 0 % (the new one for the cut) and
// the new one from 100 % on, whatever the entry.
TEST(CatalogueTable, TransitionStepShowsTheEndsWithoutTheEntry)
{
    const Bitmap old = coordinatePicture(40, 30, false);
    const Bitmap next = coordinatePicture(40, 30, true);
    for (int n = 1; n <= kEffectCount; ++n) {
        Bitmap target;
        TransitionStep(target, next, old, 0, n, platform::kOpaqueBlack);
        EXPECT_TRUE(samePixels(target, n == kCutEffect ? next : old)) << "entry " << n << " at 0";
        TransitionStep(target, next, old, 100, n, platform::kOpaqueBlack);
        EXPECT_TRUE(samePixels(target, next)) << "entry " << n << " at 100";
        TransitionStep(target, next, old, 250, n, platform::kOpaqueBlack);
        EXPECT_TRUE(samePixels(target, next)) << "entry " << n << " at 250";
    }
}

TEST(CatalogueTable, TransitionStepSizesTheTargetToTheNewPicture)
{
    const Bitmap old = coordinatePicture(30, 20, false);
    const Bitmap next = coordinatePicture(40, 30, true);
    Bitmap target(5, 5);
    TransitionStep(target, next, old, 0, 5, 0xFF336699u);
    ASSERT_EQ(target.size(), next.size());
    EXPECT_EQ(target.pixel(10, 10), old.pixel(10, 10));
    EXPECT_EQ(target.pixel(35, 25), 0xFF336699u) << "the frame's background outside the old picture";
}

// Until all three families are complete this lists the numbers still falling
// back to the fade inside TransitionStep.
TEST(CatalogueTable, AllEntriesHaveTheirOwnDrawing)
{
    std::vector<int> missing;
    for (int n = 1; n <= kEffectCount; ++n)
        if (!effectByNumber(n)->Proc)
            missing.push_back(n);
    std::string list;
    for (const int n : missing)
        list += std::to_string(n) + " ";
    EXPECT_TRUE(missing.empty()) << "entries without a drawing: " << list;
}

// Seeded entries draw from a generator of their own: the shared one gives
// the same sequence as if they had never run.
TEST(CatalogueTable, SeededEntriesLeaveTheSharedGeneratorAlone)
{
    const Bitmap old = coordinatePicture(48, 32, false);
    const Bitmap next = coordinatePicture(48, 32, true);
    const auto draws = [] {
        std::vector<int> d;
        for (int i = 0; i < 8; ++i)
            d.push_back(platform::randomBelow(1 << 30));
        return d;
    };
    platform::seedRandom(4242);
    const std::vector<int> expected = draws();

    platform::seedRandom(4242);
    for (const int n : {128, 150, 151, 152, 169, 170, 171, 172})
        for (const int p : kProgress) {
            Bitmap target;
            TransitionStep(target, next, old, p, n, platform::kOpaqueBlack, 99);
        }
    EXPECT_EQ(draws(), expected);
}

TEST(CatalogueTable, ProgressExtentsRoundTheLongerSideFirst)
{
    struct Case {
        int w, h, p, x, y;
    };
    const Case cases[] = {
        {1280, 720, 50, 640, 360}, {720, 1280, 50, 360, 640}, {800, 800, 1, 8, 8},
        {1280, 720, 1, 13, 7},     {720, 1280, 99, 713, 1267}, {0, 0, 50, 0, 0},
        {64, 36, 23, 15, 8},       {36, 64, 23, 8, 15},
    };
    for (const Case& c : cases) {
        const ProgressExtents e = progressExtents(c.w, c.h, c.p);
        EXPECT_EQ(e.x, c.x) << c.w << "x" << c.h << " at " << c.p;
        EXPECT_EQ(e.y, c.y) << c.w << "x" << c.h << " at " << c.p;
    }
}

// No. 119 at 50 % moves every byte exactly halfway, rounded down: 0 -> 255
// and 255 -> 0 both give 127.
TEST(CatalogueTable, FadeHalfwayRoundsDown)
{
    Bitmap display(1, 1);
    display.setPixel(0, 0, 0xFF00FF00u);
    Bitmap next(1, 1);
    next.setPixel(0, 0, 0xFFFF00FFu);
    effectByNumber(kFadeEffect)->Proc(display, next, StepContext{1, 1, 1, 1, 50});
    EXPECT_EQ(display.pixel(0, 0), 0xFF7F7F7Fu);
}

TEST(CatalogueTable, LabelsRunInCatalogueOrder)
{
    const QStringList labels = effectLabels();
    ASSERT_EQ(labels.size(), kEffectCount);
    EXPECT_EQ(labels.first(), QStringLiteral("001 - 从右展开"));
    EXPECT_EQ(labels.last(), QStringLiteral("177 - 无"));
    EXPECT_EQ(labels[118], QStringLiteral("119 - 淡入"));
    EXPECT_EQ(effectLabel(21), QStringLiteral("021 - 从上滑入 "));
    EXPECT_TRUE(effectLabel(0).isEmpty());
    EXPECT_TRUE(effectLabel(178).isEmpty());
}

// Names keep their trailing blanks. The table puts "从上滑入 " at No. 21 (No. 20
// is "从下滑入" without a blank).
TEST(CatalogueTable, NamesKeepTheirTrailingBlanks)
{
    EXPECT_EQ(effectName(20), QStringLiteral("从下滑入"));
    EXPECT_EQ(effectName(21), QStringLiteral("从上滑入 "));
    EXPECT_EQ(effectName(130), QStringLiteral("向左推进 "));
    EXPECT_EQ(effectName(92), QStringLiteral("纵横交错式从右上角推开对角显现  "));
    EXPECT_EQ(effectNumber(QStringLiteral("从上滑入 ")), 21);
    EXPECT_EQ(effectNumber(QStringLiteral("从上滑入")), 0) << "no trimming in look-ups";
    EXPECT_TRUE(effectName(0).isEmpty());
    EXPECT_TRUE(effectName(178).isEmpty());
}

// Names that occur twice resolve to the lower number.
TEST(CatalogueTable, DuplicateNamesLookUpTheLowerNumber)
{
    struct Case {
        const char* name;
        int lower, higher;
    };
    const Case cases[] = {
        {"从下拉进", 24, 33},
        {"从上拉进", 25, 34},
        {"纵横交错式从左右下侧显示", 96, 98},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(effectName(c.lower), name);
        EXPECT_EQ(effectName(c.higher), name);
        EXPECT_EQ(effectNumber(name), c.lower) << c.name;
    }
    EXPECT_EQ(effectNumber(QStringLiteral("淡入")), 119);
    EXPECT_EQ(effectNumber(QStringLiteral("无")), 177);
    EXPECT_EQ(effectNumber(QStringLiteral("no such effect")), 0);
}

// FadeOverAt fades only where base and overlay both have pixels; the rest
// of the base is drawn unchanged at (left, top).
TEST(CatalogueTable, FadeOverAtFadesOnlyTheCommonArea)
{
    struct Case {
        int baseW, baseH, overW, overH, width, height;
    };
    const Case cases[] = {
        {8, 6, 4, 10, 8, 6},  // overlay narrower and taller
        {4, 10, 8, 6, 8, 10}, // base narrower and taller
        {8, 6, 8, 6, 3, 2},   // width and height smaller than both
        {8, 6, 8, 6, 20, 20}, // width and height larger than both
    };
    for (const Case& c : cases) {
        Bitmap base(c.baseW, c.baseH);
        base.fill(0xFF000000u);
        Bitmap overlay(c.overW, c.overH);
        overlay.fill(0xFFFFFFFFu);
        Bitmap canvas(30, 30);
        canvas.fill(0xFF0000FFu);
        FadeOverAt(canvas, base, overlay, 5, 7, c.width, c.height, 0.5);
        const int fadedW = std::min({c.baseW, c.overW, c.width});
        const int fadedH = std::min({c.baseH, c.overH, c.height});
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                const int bx = x - 5, by = y - 7;
                std::uint32_t expected = 0xFF0000FFu; // canvas
                if (bx >= 0 && by >= 0 && bx < c.baseW && by < c.baseH)
                    expected = bx < fadedW && by < fadedH ? 0xFF7F7F7Fu : 0xFF000000u;
                ASSERT_EQ(canvas.pixel(x, y), expected)
                    << "case " << c.baseW << "x" << c.baseH << " / " << c.overW << "x" << c.overH << " at " << x
                    << "," << y;
            }
    }
}

TEST(CatalogueTable, FadeOverAtIgnoresBadInput)
{
    Bitmap canvas(10, 10);
    canvas.fill(0xFF0000FFu);
    const Bitmap before(canvas.image().copy());
    Bitmap base(4, 4);
    base.fill(0xFF000000u);
    FadeOverAt(canvas, base, Bitmap(), 0, 0, 4, 4, 0.5);
    FadeOverAt(canvas, Bitmap(), base, 0, 0, 4, 4, 0.5);
    FadeOverAt(canvas, base, base, 0, 0, 4, 4, std::nan(""));
    EXPECT_TRUE(samePixels(canvas, before));
    Bitmap none;
    FadeOverAt(none, base, base, 0, 0, 4, 4, 0.5);
    EXPECT_TRUE(none.isNull());
}

} // namespace
} // namespace vexa::transitions
