/*
 * Tests overlay::drawSticker pixel by pixel on fresh surfaces: border place and colour, shape
 * masks, opacity, mirroring, stretching, rotation and the editor scale that divides stored
 * numbers. The fixture pictures have one colour per quarter, so the colour at a probe tells which
 * part of the picture landed there and whether it was flipped or turned. near() allows a small
 * tolerance per channel.
 */
#include <QPainter>
#include <array>
#include <gtest/gtest.h>

#include "overlay/sticker_painter.h"
#include "sticker_fixtures.h"

using namespace vexa;
using namespace vexa::test;

namespace {

// Transparent black is what a new surface reads where nothing was drawn.
const QColor kUntouched(0, 0, 0, 0);
const QColor kWhite(255, 255, 255);

platform::Bitmap drawn(QSize surfaceSize, const QImage& picture, const model::StickerLayer& layer,
                       double scale = 1.0)
{
    platform::Bitmap surface(surfaceSize);
    QPainter painter(&surface.image());
    overlay::drawSticker(painter, picture, layer, scale);
    return surface;
}

TEST(StickerPainter, RectangleWithBorderFramesTheWholePictureFromOutside)
{
    model::StickerLayer layer = stickerAt(50, 60);
    layer.border = 6;
    // A 40x40 picture at (50, 60) covers x 50..89 and y 60..99.
    const platform::Bitmap surface = drawn({200, 200}, quarteredSticker(40, 40), layer);

    // The whole picture, corner to corner: nothing clipped, nothing covered.
    expectPixels(surface, {{50, 60, kTopLeft}, {89, 60, kTopRight}, {50, 99, kBottomLeft}, {89, 99, kBottomRight}});
    // Six pixels of white around it, square at the corners, then nothing.
    for (int d = 1; d <= 6; ++d)
        expectPixels(surface, {{50 - d, 80, kWhite}, {89 + d, 80, kWhite}, {70, 60 - d, kWhite}, {70, 99 + d, kWhite}});
    // (44, 54) and (95, 105) are the outer corners of the band, so the band has square corners.
    // Seven pixels out, nothing is drawn.
    expectPixels(surface, {{44, 54, kWhite}, {95, 105, kWhite}, {43, 80, kUntouched}, {96, 80, kUntouched},
                           {70, 53, kUntouched}, {70, 106, kUntouched}});
}

TEST(StickerPainter, BorderTakesItsColourAndTheStickersOpacity)
{
    model::StickerLayer layer = stickerAt(20, 20);
    layer.border = 4;
    layer.borderColour = 0x0000ff;  // red in the low byte
    layer.opacity = 40;
    // The pixel lies three pixels left of the sticker, inside the 4-pixel border. Opacity 40 gives
    // alpha 255 × 0.4 = 102.
    expectPixels(drawn({80, 80}, quarteredSticker(20, 20), layer), {{17, 30, QColor(255, 0, 0, 102)}});
}

TEST(StickerPainter, CircleOfAWideStickerIsItsMiddleSquare)
{
    model::StickerLayer layer = stickerAt(10, 10);
    // On a 400x200 picture at (10, 10), the middle square spans x 110..310 and y 10..210. Points
    // outside the circle stay untouched, and points inside keep their quarter's colour.
    layer.shape = 2;
    // The circle inscribed in (110, 10, 200, 200).
    expectPixels(drawn({420, 220}, quarteredSticker(400, 200), layer),
                 {{60, 110, kUntouched}, {360, 110, kUntouched}, {114, 14, kUntouched}, {306, 206, kUntouched},
                  {107, 110, kUntouched}, {113, 100, kTopLeft}, {306, 100, kTopRight}, {210, 12, kTopRight},
                  {205, 207, kBottomLeft}});
}

// Which corners of the box each shape cuts away (top-left, top-right,
// bottom-left, bottom-right), and that its middle stays.
struct ShapeCase {
    int shape;
    const char* name;
    std::array<bool, 4> cut;
};

class StickerShapeMask : public testing::TestWithParam<ShapeCase> {};

// A 100x100 sticker at (10, 10) covers 10..109. Each probe lies two pixels in from a corner, the
// middle is always kept, and (0, 0) is off the sticker.
TEST_P(StickerShapeMask, CutsTheCornersItLeavesOut)
{
    const ShapeCase c = GetParam();
    model::StickerLayer layer = stickerAt(10, 10);
    layer.shape = c.shape;
    const QColor colour(40, 160, 90);
    const platform::Bitmap surface = drawn({120, 120}, plainSticker(100, 100, colour), layer);
    expectPixels(surface, {{60, 60, colour}, {0, 0, kUntouched}});
    const std::array<QPoint, 4> corners = {QPoint(12, 12), QPoint(107, 12), QPoint(12, 107), QPoint(107, 107)};
    for (size_t i = 0; i < corners.size(); ++i)
        expectPixels(surface, {{corners[i].x(), corners[i].y(), c.cut[i] ? kUntouched : colour}});
}

// Each shape code from 0 to 8 gets its corner pattern: the rectangle cuts none, the trapezoid only
// the bottom corners and the parallelogram top-left and bottom-right. The lambda names each test
// after its shape.
INSTANTIATE_TEST_SUITE_P(Shapes, StickerShapeMask,
                         testing::Values(ShapeCase{0, "rectangle", {false, false, false, false}},
                                         ShapeCase{1, "ellipse", {true, true, true, true}},
                                         ShapeCase{2, "circle", {true, true, true, true}},
                                         ShapeCase{3, "star", {true, true, true, true}},
                                         ShapeCase{4, "pentagon", {true, true, true, true}},
                                         ShapeCase{5, "hexagon", {true, true, true, true}},
                                         ShapeCase{6, "diamond", {true, true, true, true}},
                                         ShapeCase{7, "trapezoid", {false, false, true, true}},
                                         ShapeCase{8, "parallelogram", {true, false, false, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StickerPainter, HalfOpacityHalvesAnOpaqueStickersAlpha)
{
    model::StickerLayer layer = stickerAt(0, 0);
    layer.opacity = 50;
    const platform::Bitmap surface = drawn({20, 20}, plainSticker(20, 20, kWhite), layer);
    // Half of 255 is 127.5, so 128 is accepted within one step.
    EXPECT_NEAR(colourAt(surface, 10, 10).alpha(), 128, 1);
}

TEST(StickerPainter, MirrorsLeftRightAndTopBottom)
{
    model::StickerLayer layer = stickerAt(0, 0);
    // Mirror 1 swaps left and right, so the top-left pixel shows the top-right quarter. Mirror 2
    // swaps top and bottom.
    layer.mirror = 1;
    expectPixels(drawn({40, 40}, quarteredSticker(40, 40), layer), {{5, 5, kTopRight}, {35, 35, kBottomLeft}});
    layer.mirror = 2;
    expectPixels(drawn({40, 40}, quarteredSticker(40, 40), layer), {{5, 5, kBottomLeft}, {35, 35, kTopRight}});
}

TEST(StickerPainter, StretchesByTheScalePercentages)
{
    model::StickerLayer layer = stickerAt(0, 0);
    layer.widthScale = 150;
    layer.heightScale = 50;
    // 40x40 drawn as 60x20.
    expectPixels(drawn({80, 80}, quarteredSticker(40, 40), layer),
                 {{50, 15, kBottomRight}, {50, 5, kTopRight}, {30, 21, kUntouched}, {61, 10, kUntouched}});
}

// A 40x20 sticker at (50, 50) of the drawn surface turned a quarter
// clockwise about its centre (70, 60) covers x 60..80, y 40..80. At the
// editor's scale 2 the stored numbers are twice as large and must turn
// about the same drawn centre.
class StickerRotation : public testing::TestWithParam<double> {};

TEST_P(StickerRotation, TurnsAboutTheDrawnCentre)
{
    const double scale = GetParam();
    // Stored place and picture size are scale times the drawn ones, and the scale passed to
    // drawSticker brings them back. So both scales share one set of probes.
    model::StickerLayer layer = stickerAt(int(50 * scale), int(50 * scale));
    layer.rotation = 90;
    const QImage picture = quarteredSticker(int(40 * scale), int(20 * scale));
    expectPixels(drawn({140, 120}, picture, layer, scale),
                 {{75, 45, kTopLeft}, {75, 75, kTopRight}, {65, 45, kBottomLeft}, {65, 75, kBottomRight},
                  {55, 55, kUntouched}, {85, 55, kUntouched}});
}

INSTANTIATE_TEST_SUITE_P(EditorScales, StickerRotation, testing::Values(1.0, 2.0));

TEST(StickerPainter, EditorScaleShrinksPlaceSizeAndBorder)
{
    model::StickerLayer layer = stickerAt(40, 40);
    layer.border = 8;
    // Drawn at (20, 20), 20x20, with a border of 4.
    expectPixels(drawn({80, 80}, quarteredSticker(40, 40), layer, 2.0),
                 {{20, 20, kTopLeft}, {39, 39, kBottomRight}, {16, 30, kWhite}, {15, 30, kUntouched},
                  {40, 30, kWhite}});
}

} // namespace
