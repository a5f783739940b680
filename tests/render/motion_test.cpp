/*
 * Checks the frame drawing of picture motion. drawZoomStep and drawPanStep render frame x of total
 * into an area Bitmap, drawMotionFrame draws the motion an item's kind and direction select, and
 * drawFirstState draws the image a motion starts from. Synthetic pictures make the output
 * readable: a gradient encodes each source position in red and green, and a triangle ripple makes
 * small moves visible. The tests check fixed anchors, even change between frames, full coverage in
 * fill mode, transparent fit-mode margins, natural size for small pictures, and degenerate input.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "render/motion.h"

using namespace vexa::render;
using vexa::model::TMyRec;
using vexa::platform::Bitmap;

namespace {

// A picture whose pixels say where they came from: red grows to the right,
// green downward, blue constant; opaque.
Bitmap gradientPicture(int width, int height)
{
    Bitmap b(width, height);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = b.row(y);
        // Red and green scale the column and row to 0..255, so a pixel's colour shows where it
        // came from; blue stays 0x80 as a mark of picture pixels.
        const std::uint32_t g = static_cast<std::uint32_t>(std::lround(255.0 * y / (height - 1)));
        for (int x = 0; x < width; ++x) {
            const std::uint32_t r = static_cast<std::uint32_t>(std::lround(255.0 * x / (width - 1)));
            row[x] = 0xFF000000u | (r << 16) | (g << 8) | 0x80u;
        }
    }
    return b;
}

// Triangle waves across and down (period 64 pixels): steep enough that a
// sub-pixel move changes every pixel by several levels, smooth enough for
// bicubic scaling.
Bitmap ripplePicture(int width, int height)
{
    // The value rises by 8 per pixel over the first 32 of each 64 pixels and falls afterwards:
    // v=10 gives 80, v=32 gives 255 and v=40 gives 191.
    const auto wave = [](int v) { return static_cast<std::uint32_t>(v % 64 < 32 ? (v % 64) * 8 : (64 - v % 64) * 8 - 1); };
    Bitmap b(width, height);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = b.row(y);
        for (int x = 0; x < width; ++x)
            row[x] = 0xFF000000u | (std::min(wave(x), 255u) << 16) | (std::min(wave(y), 255u) << 8) | 0x80u;
    }
    return b;
}

int channel(std::uint32_t p, int shift)
{
    return static_cast<int>((p >> shift) & 0xFFu);
}

// Returns the largest per-channel difference, alpha included.
int colourDistance(std::uint32_t a, std::uint32_t b)
{
    int worst = 0;
    for (int shift : {0, 8, 16, 24})
        worst = std::max(worst, std::abs(channel(a, shift) - channel(b, shift)));
    return worst;
}

// Returns the mean absolute difference over all four channels of every pixel; b must be at least
// as large as a.
double meanAbsoluteDifference(const Bitmap& a, const Bitmap& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int shift : {0, 8, 16, 24})
                sum += std::abs(channel(a.pixel(x, y), shift) - channel(b.pixel(x, y), shift));
    return sum / (4.0 * a.width() * a.height());
}

bool sameBitmap(const Bitmap& a, const Bitmap& b)
{
    if (a.size() != b.size())
        return false;
    // Only the width pixels of each row are compared.
    for (int y = 0; y < a.height(); ++y)
        if (!std::equal(a.row(y), a.row(y) + a.width(), b.row(y)))
            return false;
    return true;
}

TMyRec itemWith(std::uint8_t kind, std::uint8_t direction)
{
    TMyRec item;
    item.motionKind = kind;
    item.motionDirection = direction;
    return item;
}

// An odd-sized area so that the centre and edge anchors fall on pixel centres.
const QSize kArea(161, 91);
constexpr int kFrames = 12;

} // namespace

TEST(MotionDraw, ZoomKeepsTheAnchoredPointFixedAtEveryFrame)
{
    const Bitmap picture = gradientPicture(400, 300);
    const QPointF anchors[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0.5, 0.5}, {0, 0.5}, {0.5, 1}, {1, 0.5}, {0.5, 0}};
    for (ZoomKind kind : {ZoomKind::Push, ZoomKind::Pull}) {
        for (int anchor = 0; anchor < 9; ++anchor) {
            const QPointF f = anchors[anchor];
            // The anchor's pixel, e.g. (80, 45) for the centre. The far pixel is the opposite
            // corner, or the top-left corner for the centre anchor, and must change by the last
            // frame.
            const QPoint fixedPixel(int(f.x() * (kArea.width() - 1)), int(f.y() * (kArea.height() - 1)));
            const QPointF far = anchor == 4 ? QPointF(0, 0) : QPointF(1 - f.x(), 1 - f.y());
            const QPoint farPixel(int(far.x() * (kArea.width() - 1)), int(far.y() * (kArea.height() - 1)));

            Bitmap area(kArea);
            std::uint32_t fixedAtStart = 0;
            std::uint32_t farAtStart = 0;
            for (int x = 0; x < kFrames; ++x) {
                drawZoomStep(picture, area, {true, true}, kind, anchor, x, kFrames);
                if (x == 0) {
                    fixedAtStart = area.pixel(fixedPixel.x(), fixedPixel.y());
                    farAtStart = area.pixel(farPixel.x(), farPixel.y());
                }
                // The anchored pixel may drift by at most 2 levels over all frames.
                EXPECT_LE(colourDistance(area.pixel(fixedPixel.x(), fixedPixel.y()), fixedAtStart), 2)
                    << "anchor " << anchor << " frame " << x;
            }
            EXPECT_GE(colourDistance(area.pixel(farPixel.x(), farPixel.y()), farAtStart), 8)
                << "anchor " << anchor << ": the far side should move";
        }
    }
}

TEST(MotionDraw, PushTowardTopLeftShowsThePictureCornerThroughout)
{
    // 400x225 has the area's aspect, so the cover crop is the whole picture and a top-left push
    // keeps the picture's corner pixel at (0,0).
    const Bitmap picture = gradientPicture(400, 225); // same aspect as 160 x 90: the crop is whole
    Bitmap area(160, 90);
    for (int x = 0; x < kFrames; ++x) {
        drawZoomStep(picture, area, {true, true}, ZoomKind::Push, 0, x, kFrames);
        EXPECT_LE(colourDistance(area.pixel(0, 0), picture.pixel(0, 0)), 3) << x;
    }
}

TEST(MotionDraw, ConsecutiveFramesChangeSmoothly)
{
    const Bitmap picture = ripplePicture(400, 300);
    struct Case {
        const char* name;
        TMyRec item;
    };
    const Case cases[] = {{"push centre", itemWith(2, 4)}, {"pull bottom-right", itemWith(1, 2)},
                          {"pan right", itemWith(3, 6)},   {"pan down-left", itemWith(3, 3)}};
    for (const Case& c : cases) {
        for (bool fill : {true, false}) {
            std::vector<double> steps;
            Bitmap previous(kArea);
            Bitmap current(kArea);
            drawMotionFrame(c.item, picture, previous, {fill, true}, 0, kFrames);
            for (int x = 1; x < kFrames; ++x) {
                drawMotionFrame(c.item, picture, current, {fill, true}, x, kFrames);
                steps.push_back(meanAbsoluteDifference(previous, current));
                // Swapping reuses both bitmaps: the frame just drawn becomes the one the next
                // frame is compared with.
                std::swap(previous, current);
            }
            // Every step must change the picture by more than one level on average, and the
            // largest step must stay within 1.2 times the smallest, so the motion advances evenly.
            const auto [least, most] = std::minmax_element(steps.begin(), steps.end());
            EXPECT_GT(*least, 1.0) << c.name << (fill ? " fill" : " fit") << ": every frame moves";
            EXPECT_LT(*most, 1.2 * *least) << c.name << (fill ? " fill" : " fit") << ": no jumps";
        }
    }
}

TEST(MotionDraw, FillModeReplacesEveryPixel)
{
    const Bitmap picture = gradientPicture(400, 300); // blue is 0x80 everywhere
    Bitmap area(kArea);
    for (const TMyRec& item : {itemWith(2, 2), itemWith(1, 4), itemWith(3, 5), itemWith(3, 0)}) {
        // After masking to alpha and blue, every picture pixel reads 0xFF000080, while this fill's
        // blue 0x03 would fail. So no pixel may keep the fill, including with the pan that has no
        // direction.
        area.fill(0xFF010203u);
        drawMotionFrame(item, picture, area, {true, true}, 5, kFrames);
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x)
                ASSERT_LE(colourDistance(area.pixel(x, y) & 0xFF0000FFu, 0xFF000080u), 1)
                    << int(item.motionKind) << "/" << int(item.motionDirection) << " at " << x << "," << y;
    }
}

TEST(MotionDraw, FitModeKeepsTheMarginsTransparent)
{
    const Bitmap picture = gradientPicture(400, 300);
    // 400 x 300 fitted into 161 x 91 lands at (20, 0, 121, 91).
    struct Case {
        const char* name;
        TMyRec item;
    };
    // At a height of 91, the width is 400*91/300 = 121.3, which rounds to 121; it is centred via
    // the even 120 at (161-120)/2 = 20, so columns 20 to 140 hold the picture.
    const Case cases[] = {{"pan right", itemWith(3, 6)}, {"pan up-left", itemWith(3, 1)},
                          {"push bottom-right", itemWith(2, 2)}, {"pull left", itemWith(1, 5)}};
    for (const Case& c : cases) {
        Bitmap area(kArea);
        for (int x : {0, kFrames / 2, kFrames - 1}) {
            area.fill(0xFF336699u);
            drawMotionFrame(c.item, picture, area, {false, true}, x, kFrames);
            for (int y = 0; y < area.height(); ++y) {
                for (int col = 0; col < area.width(); ++col) {
                    const std::uint32_t p = area.pixel(col, y);
                    // The margins must be cleared to fully transparent zero, not left holding the
                    // earlier fill.
                    if (col < 20 || col >= 141)
                        ASSERT_EQ(p, 0u) << c.name << " frame " << x << " at " << col << "," << y;
                    else
                        ASSERT_EQ(p >> 24, 0xFFu) << c.name << " frame " << x << " at " << col << "," << y;
                }
            }
        }
    }
}

TEST(MotionDraw, SmallPictureWithoutEnlargingStaysAtItsOwnSize)
{
    const Bitmap picture = gradientPicture(60, 40);
    Bitmap area(kArea); // drawn into (50.5, 25.5, 60, 40)
    // This draws direction 6 at frame 3; with enlarging off, the centring gives exact halves:
    // (161-60)/2 = 50.5 and (91-40)/2 = 25.5.
    drawPanStep(picture, area, {false, false}, 6, 3, kFrames);
    EXPECT_EQ(area.pixel(80, 45) >> 24, 0xFFu);
    EXPECT_EQ(area.pixel(49, 45), 0u);
    EXPECT_EQ(area.pixel(111, 45), 0u);
    EXPECT_EQ(area.pixel(80, 24), 0u);
    EXPECT_EQ(area.pixel(80, 66), 0u);
    // Pixel 50 is half inside the picture's left edge, so its alpha must fall between those of
    // covered and empty pixels.
    const int edgeAlpha = channel(area.pixel(50, 45), 24);
    EXPECT_GT(edgeAlpha, 64) << "half-covered edge pixel";
    EXPECT_LT(edgeAlpha, 192) << "half-covered edge pixel";
}

TEST(MotionDraw, SameAspectLooksAlikeInFillAndFitMode)
{
    // 320x180 matches the aspect of 160x90, so the cover crop is the whole picture and the fitted
    // rect is the whole area; both modes should draw nearly the same frame.
    const Bitmap picture = gradientPicture(320, 180);
    Bitmap filled(160, 90);
    Bitmap fitted(160, 90);
    drawZoomStep(picture, filled, {true, true}, ZoomKind::Push, 4, 5, kFrames);
    drawZoomStep(picture, fitted, {false, true}, ZoomKind::Push, 4, 5, kFrames);
    EXPECT_LT(meanAbsoluteDifference(filled, fitted), 0.5);
}

TEST(MotionDraw, FirstStateMatchesTheMotionsStart)
{
    const Bitmap picture = gradientPicture(400, 300);
    struct Case {
        TMyRec item;
        FirstState state;
    };
    // Push starts unzoomed and, like unknown kinds, counts as Still; pull starts as Zoom and pan
    // as Pan. hasMotion is true only for kinds 1 to 3.
    const Case cases[] = {{itemWith(0, 0), FirstState::Still}, {itemWith(2, 3), FirstState::Still},
                          {itemWith(1, 7), FirstState::Zoom},  {itemWith(3, 5), FirstState::Pan},
                          {itemWith(9, 1), FirstState::Still}};
    for (const Case& c : cases) {
        const int kind = c.item.motionKind;
        EXPECT_EQ(firstStateOf(c.item), c.state) << kind;
        EXPECT_EQ(hasMotion(c.item), kind >= 1 && kind <= 3) << kind;

        Bitmap first(kArea);
        first.fill(0xFF112233u);
        drawFirstState(c.item, picture, first, {true, true});
        if (c.state == FirstState::Still) {
            // For the Still state, drawFirstState leaves the area as it was.
            EXPECT_EQ(first.pixel(0, 0), 0xFF112233u) << "still items are left to the static draw, kind " << kind;
            continue;
        }
        // A pull starts fully zoomed in, a pan at its start: frame 0 of any length.
        Bitmap frameZero(kArea);
        // Frame 0 of 40 must match, so the first state does not depend on the motion's length.
        drawMotionFrame(c.item, picture, frameZero, {true, true}, 0, 40);
        EXPECT_TRUE(sameBitmap(first, frameZero)) << kind;
    }
}

TEST(MotionDraw, NothingToDrawLeavesTheAreaAlone)
{
    const Bitmap picture = gradientPicture(40, 30);
    Bitmap area(kArea);
    area.fill(0xFF112233u);
    // A null picture leaves the area untouched, and a null area stays null.
    drawZoomStep(Bitmap(), area, {true, true}, ZoomKind::Push, 0, 1, kFrames);
    drawPanStep(Bitmap(), area, {false, true}, 2, 1, kFrames);
    EXPECT_EQ(area.pixel(80, 45), 0xFF112233u);

    Bitmap none;
    drawZoomStep(picture, none, {true, true}, ZoomKind::Pull, 4, 1, kFrames);
    drawPanStep(picture, none, {true, true}, 4, 1, 0);
    EXPECT_TRUE(none.isNull());

    // Frames outside the motion and an empty motion still draw a sane picture.
    for (double x : {-5.0, 0.0, 1e9}) {
        for (int total : {-3, 0, 1}) {
            // Frames before, at and far past the motion, with totals of -3, 0 and 1, must still
            // cover the centre opaquely.
            drawPanStep(picture, area, {true, true}, 5, x, total);
            EXPECT_EQ(area.pixel(80, 45) >> 24, 0xFFu) << x << "/" << total;
        }
    }
}
